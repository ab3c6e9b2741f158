#include "ui/plant_view.h"

#include <cstdio>
#include <utility>

#include <QLabel>
#include <QShortcut>
#include <QSysInfo>

#include "platform/window/combo_box.h"
#include "platform/window/form.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "sets/port_memory.h"
#include "ui/mqtt_dialog.h"

PlantView::PlantView(GeneratorModel& model, TForm& form, const TComboBox& port_box,
                     RecordSession& record, TrendPage& page)
    : model_(model), form_(form), port_box_(port_box), record_(record), line_(new QLabel) {
    line_->setObjectName("mqttState");
    line_->setToolTip("The MQTT broker's connection (Ctrl+M to set it)");
    line_->setText("MQTT off (Ctrl+M)");
    page.AddStateLine(line_);
    QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), form.ClientWidget()),
                     &QShortcut::activated, line_, [this] { OpenDialog(); });
}

PlantView::~PlantView() = default;

std::string PlantView::DefaultName() const {
    return default_generator_name(QSysInfo::machineHostName().toStdString(), port_box_.Text());
}

void PlantView::Use(const MqttSettings& settings) {
    settings_ = settings;
    if (std::exchange(connected_, false))
        record_.Note(EventKind::mqtt_lost, "mqtt_lost", session_->Broker(), "publishing stopped");
    session_.reset();
    if (!settings.enabled()) {
        line_->setText("MQTT off (Ctrl+M)");
        return;
    }
    const ConnectionCheck check = check_connection(settings, DefaultName());
    if (!check.connection) {
        std::string problems;
        for (const std::string& problem : check.problems) {
            std::fprintf(stderr, "quorvane: MQTT: %s\n", problem.c_str());
            problems += (problems.empty() ? "" : "; ") + problem;
        }
        line_->setText(QString::fromStdString("MQTT off: " + problems));
        return;
    }
    session_ = std::make_unique<PlantSession>(model_, *check.connection,
                                              [this](const BrokerState& state) { Show(state); });
    Show(session_->State());
}

void PlantView::Show(const BrokerState& state) {
    const std::string broker = session_->Broker();
    line_->setText(QString::fromStdString(broker_state_text(state, broker)));
    const bool connected = state.kind == BrokerState::Kind::connected;
    if (connected && !connected_) record_.Note(EventKind::mqtt_connected, "mqtt_connected", broker, {});
    if (!connected && connected_)
        record_.Note(EventKind::mqtt_lost, "mqtt_lost", broker, state.reason);
    connected_ = connected;
}

void PlantView::OpenDialog() {
    open_mqtt_dialog(form_.ClientWidget(), settings_, DefaultName(), [this](const MqttSettings& s) {
        remember_group("mqtt", as_kept(s));
        Use(s);
    });
}
