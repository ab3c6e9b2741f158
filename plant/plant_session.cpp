/*
 * Joins the publisher and the client: messages go straight to the client's queue, and its state
 * changes come back through Qt's event loop to Changed, which republishes after a connect before
 * the viewer is told.
 */
#include "plant/plant_session.h"

PlantSession::PlantSession(GeneratorModel& model, ProcessObserver& process,
                           const MqttConnection& connection, Viewer viewer,
                           MqttClient::Limits limits)
    : broker_(connection.address.Text()), viewer_(std::move(viewer)),
      receiver_(std::make_shared<Receiver>()),
      publisher_(model, process, connection.base_topic,
                 [this](OutMessage m) { client_.Send(std::move(m)); }),
      client_(connection, publisher_.Will(),
              [receiver = receiver_, this](const BrokerState& state) {
                  // Held by value, the receiver outlasts the session if the client's thread does,
                  // so the lock and the null context can still be read.
                  const std::lock_guard lock(receiver->mutex);
                  if (receiver->context)
                      QMetaObject::invokeMethod(
                          receiver->context, [this, state] { Changed(state); },
                          Qt::QueuedConnection);
              },
              limits) {
    receiver_->context = &context_;
    client_.Send(publisher_.Status());
}

PlantSession::~PlantSession() {
    {
        const std::lock_guard lock(receiver_->mutex);
        receiver_->context = nullptr;
    }
    // client_ is the last member and so goes first; its destructor sends this message.
    client_.SetLast(publisher_.Offline());
}

void PlantSession::Changed(const BrokerState& state) {
    if (state.kind == BrokerState::Kind::connected) publisher_.Republish(state);
    state_ = state;
    if (viewer_) viewer_(state_);
}
