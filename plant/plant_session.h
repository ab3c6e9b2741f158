#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include <QObject>

#include "plant/broker_state.h"
#include "plant/mqtt_client.h"
#include "plant/mqtt_settings.h"
#include "plant/publisher.h"

// The panel's bridge to the plant for as long as its settings stand: the publisher watching
// the model and the client that takes its messages to the broker. The client's news is taken
// over to the window's thread, where the publisher and the viewer hear it.
class PlantSession {
  public:
    // Told on the window's thread of each change of the broker's state.
    using Viewer = std::function<void(const BrokerState&)>;

    // The readings, events and runs are those that process makes (the record's).
    PlantSession(GeneratorModel& model, ProcessObserver& process, const MqttConnection& connection,
                 Viewer viewer, MqttClient::Limits limits = {});
    // The status offline goes out last, then the connection ends (MqttClient::kEndWait).
    ~PlantSession();
    PlantSession(const PlantSession&) = delete;
    PlantSession& operator=(const PlantSession&) = delete;

    const BrokerState& State() const { return state_; }
    // The broker as the operator's form gives it: mqtts://plant:8883.
    const std::string& Broker() const { return broker_; }
    MqttClient::Counts Counts() const { return client_.counts(); }

  private:
    void Changed(const BrokerState& state);

    // The window's side of the hand-over, cut off before the client goes: a client thread left
    // behind at the end then hands nothing to a session that has gone.
    struct Receiver {
        std::mutex mutex;
        QObject* context = nullptr;
    };

    std::string broker_;
    Viewer viewer_;
    BrokerState state_;
    QObject context_;
    std::shared_ptr<Receiver> receiver_;
    Publisher publisher_;
    MqttClient client_;
};
