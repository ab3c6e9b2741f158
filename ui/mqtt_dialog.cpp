#include "ui/mqtt_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct Field {
    const char* name;
    const char* caption;
    std::string MqttSettings::*value;
    const char* hint;
};
constexpr Field kFields[] = {
    {"broker", "Broker", &MqttSettings::broker, "mqtt://host:1883 or mqtts://host:8883; empty: off"},
    {"prefix", "Topic prefix", &MqttSettings::prefix, "quorvane"},
    {"name", "Generator name", &MqttSettings::name, ""},
    {"ca_file", "CA file", &MqttSettings::ca_file, "for mqtts://: the CA of the broker"},
    {"cert_file", "Client certificate", &MqttSettings::cert_file, "when the broker asks for one"},
    {"key_file", "Client key", &MqttSettings::key_file, ""},
    {"user", "User", &MqttSettings::user, ""},
    {"password_file", "Password file", &MqttSettings::password_file,
     "readable by its owner alone"},
};

}  // namespace

void open_mqtt_dialog(QWidget* parent, const MqttSettings& settings, const std::string& default_name,
                      std::function<void(const MqttSettings&)> done) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("mqtt_settings");
    dialog->setWindowTitle("MQTT publishing");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    std::vector<QLineEdit*> edits;
    for (const Field& field : kFields) {
        auto* edit = new QLineEdit(QString::fromStdString(settings.*field.value));
        edit->setObjectName(field.name);
        edit->setMinimumWidth(280);
        edit->setPlaceholderText(field.value == &MqttSettings::name
                                     ? QString::fromStdString(default_name)
                                     : QString(field.hint));
        form->addRow(field.caption, edit);
        edits.push_back(edit);
    }
    auto* keepalive = new QSpinBox;
    keepalive->setObjectName("keepalive");
    keepalive->setRange(5, 3600);
    keepalive->setSuffix(" s");
    keepalive->setValue(settings.keepalive);
    form->addRow("Keep-alive", keepalive);
    column->addLayout(form);
    auto* problems = new QLabel;
    problems->setObjectName("problems");
    problems->setWordWrap(true);
    problems->setStyleSheet("color: #b00000");
    problems->hide();
    column->addWidget(problems);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [=] {
        MqttSettings typed;
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            typed.*kFields[i].value = edits[i]->text().trimmed().toStdString();
        typed.keepalive = keepalive->value();
        if (typed.enabled()) {
            const ConnectionCheck check = check_connection(typed, default_name);
            if (!check.connection) {
                QString text;
                for (const std::string& problem : check.problems)
                    text += QString::fromStdString(problem) + "\n";
                problems->setText(text.trimmed());
                problems->show();
                return;
            }
        }
        done(typed);
        dialog->accept();
    });
    dialog->open();
}
