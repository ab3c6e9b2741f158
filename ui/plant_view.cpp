/*
 * Runs at most one publishing session and mirrors its state in a label on the page and in the
 * events record. Settings reach Use from the command line at start or from the dialog on OK; it
 * ends the old session, checks the new settings and starts a session whose callback leads to Show.
 * Show compares each state with connected_, so only changes of the connection are recorded.
 */
#include "ui/plant_view.h"

#include <cstdio>
#include <utility>

#include <QLabel>
#include <QShortcut>
#include <QSysInfo>

#include "platform/window/combo_box.h"
#include "platform/window/form.h"
#include "platform/window/key_hint.h"
#include "platform/window/translated.h"
#include "record/record_session.h"
#include "record/trend_page.h"
#include "sets/port_memory.h"
#include "ui/mqtt_dialog.h"

namespace {

QString OffText() {
    return WithKey(Plant::tr("MQTT off"), QKeySequence(PlantView::kKey));
}

}  // namespace

PlantView::PlantView(GeneratorModel& model, TForm& form, const TComboBox& port_box,
                     RecordSession& record, TrendPage& page)
    : model_(model), form_(form), port_box_(port_box), record_(record), line_(new QLabel) {
    line_->setObjectName("mqttState");
    line_->setAccessibleName(Plant::tr("MQTT publishing"));
    Say(OffText());
    page.AddStateLine(line_);
    QObject::connect(new QShortcut(QKeySequence(kKey), form.ClientWidget()), &QShortcut::activated,
                     line_, [this] { OpenDialog(); });
}

PlantView::~PlantView() = default;

// Reads the port box anew at each call, so the name follows the box's text of that moment.
std::string PlantView::DefaultName() const {
    return default_generator_name(QSysInfo::machineHostName().toStdString(), port_box_.Text());
}

void PlantView::Use(const MqttSettings& settings) {
    settings_ = settings;
    // The loss is noted before the reset below, as the old session must still name its broker.
    // Clearing connected_ lets the next session's first connected state count as a new connect.
    if (std::exchange(connected_, false))
        record_.Note(EventKind::mqtt_lost, "mqtt_lost", session_->Broker(),
                     Message(QT_TRANSLATE_NOOP("Plant", "publishing stopped")).In("Plant"));
    session_.reset();
    if (!settings.enabled()) {
        Say(OffText());
        return;
    }
    const ConnectionCheck check = check_connection(settings, DefaultName());
    if (!check.connection) {
        QStringList problems;
        for (const Message& problem : check.problems) {
            // Standard error gets the English text, the state line the translated one.
            std::fprintf(stderr, "quorvane: MQTT: %s\n", problem.English().c_str());
            problems << Translated("Plant", problem);
        }
        Say(Plant::tr("MQTT off: %1").arg(problems.join(Plant::tr("; "))));
        return;
    }
    session_ = std::make_unique<PlantSession>(model_, record_.Process(), *check.connection,
                                              [this](const BrokerState& state) { Show(state); });
    // Shows the state the session starts in; session_ must be set by now, because Show asks it for
    // the broker.
    Show(session_->State());
}

void PlantView::Show(const BrokerState& state) {
    const std::string broker = session_->Broker();
    Say(Translated("Plant", broker_state_text(state, broker)));
    const bool connected = state.kind == BrokerState::Kind::connected;
    if (connected && !connected_)
        record_.Note(EventKind::mqtt_connected, "mqtt_connected", broker, {});
    if (!connected && connected_)
        record_.Note(EventKind::mqtt_lost, "mqtt_lost", broker, state.reason.In("Plant"));
    // Updated last, since both tests above need the former value. Two connected states in a row
    // thus give one mqtt_connected.
    connected_ = connected;
}

void PlantView::Say(const QString& text) {
    // The line is as wide as the page: a long reason is cut there, and is whole in its tip.
    line_->setText(text);
    line_->setToolTip(text + "\n" +
                      WithKey(Plant::tr("The MQTT broker's connection; the key opens its settings"),
                              QKeySequence(kKey)));
}

void PlantView::OpenDialog() {
    // The dialog starts from the settings in force, including values the command line gave, so OK
    // passes those on to be remembered too.
    open_mqtt_dialog(form_.ClientWidget(), settings_, DefaultName(), [this](const MqttSettings& s) {
        remember_group("mqtt", as_kept(s));
        Use(s);
    });
}
