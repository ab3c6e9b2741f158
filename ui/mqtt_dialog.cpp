/*
 * Builds a form from a table of text settings and a spin box, and on OK turns what was typed back
 * into an MqttSettings. One table serves both ways: a loop makes an edit box from each row, and
 * the OK handler walks the same rows to read the boxes back. Enabled settings go through
 * check_connection first, and problems found there keep the dialog open. Otherwise the caller's
 * callback gets the settings and the dialog closes, so Cancel has nothing to undo.
 */
#include "ui/mqtt_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/window/translated.h"

namespace {

// A field's caption is its accessible name; its description says what it takes.
struct Field {
    const char* name;
    const char* caption;
    // A pointer to member, so that one loop can read and write each of the string settings. The
    // keep-alive is a number and has its own spin box instead of a row.
    std::string MqttSettings::*value;
    const char* hint;
};
// The texts are only marked for translation here and looked up by Plant::tr when the dialog is
// built. The order of the rows is their order on the form.
constexpr Field kFields[] = {
    {"broker", QT_TRANSLATE_NOOP("Plant", "Broker"), &MqttSettings::broker,
     QT_TRANSLATE_NOOP("Plant", "mqtt://host:1883 or mqtts://host:8883; empty: off")},
    {"prefix", QT_TRANSLATE_NOOP("Plant", "Topic prefix"), &MqttSettings::prefix,
     QT_TRANSLATE_NOOP("Plant", "The topics' first levels, such as quorvane or plant/hall2")},
    {"name", QT_TRANSLATE_NOOP("Plant", "Generator name"), &MqttSettings::name,
     QT_TRANSLATE_NOOP("Plant",
                       "The generator's level in the topics; empty: the host's and the "
                       "port's name")},
    {"ca_file", QT_TRANSLATE_NOOP("Plant", "CA file"), &MqttSettings::ca_file,
     QT_TRANSLATE_NOOP("Plant", "for mqtts://: the CA of the broker")},
    {"cert_file", QT_TRANSLATE_NOOP("Plant", "Client certificate"), &MqttSettings::cert_file,
     QT_TRANSLATE_NOOP("Plant", "when the broker asks for one")},
    {"key_file", QT_TRANSLATE_NOOP("Plant", "Client key"), &MqttSettings::key_file,
     QT_TRANSLATE_NOOP("Plant", "The key of the client certificate")},
    {"user", QT_TRANSLATE_NOOP("Plant", "User"), &MqttSettings::user,
     QT_TRANSLATE_NOOP("Plant", "The user name the broker knows the panel by")},
    {"password_file", QT_TRANSLATE_NOOP("Plant", "Password file"), &MqttSettings::password_file,
     QT_TRANSLATE_NOOP("Plant", "readable by its owner alone")},
};

}  // namespace

void open_mqtt_dialog(QWidget* parent, const MqttSettings& settings,
                      const std::string& default_name,
                      std::function<void(const MqttSettings&)> done) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("mqtt_settings");
    dialog->setWindowTitle(Plant::tr("MQTT publishing"));
    // Nothing keeps the pointer after this function, so the dialog deletes itself once accept or
    // reject closes it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* column = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    // edits[i] belongs to kFields[i]; the OK handler relies on it, so each row must add exactly
    // one box.
    std::vector<QLineEdit*> edits;
    for (const Field& field : kFields) {
        auto* edit = new QLineEdit(QString::fromStdString(settings.*field.value));
        edit->setObjectName(field.name);
        edit->setMinimumWidth(280);
        const QString caption = Plant::tr(field.caption), hint = Plant::tr(field.hint);
        edit->setAccessibleName(caption);
        edit->setAccessibleDescription(hint);
        edit->setToolTip(hint);
        // The prefix's own example is its default; the name's is the one it stands for now.
        edit->setPlaceholderText(field.value == &MqttSettings::name
                                     ? QString::fromStdString(default_name)
                                 : field.value == &MqttSettings::prefix ? QStringLiteral("quorvane")
                                                                        : hint);
        form->addRow(caption, edit);
        edits.push_back(edit);
    }
    auto* keepalive = new QSpinBox;
    keepalive->setObjectName("keepalive");
    // Set before the value, because a QSpinBox starts with the range 0 to 99 and would cut a
    // keep-alive of 300 to 99. A value outside this range is clamped: 2 shows as 5.
    keepalive->setRange(5, 3600);
    keepalive->setSuffix(Plant::tr(" s"));
    keepalive->setValue(settings.keepalive);
    const QString keepalive_caption = Plant::tr("Keep-alive");
    keepalive->setAccessibleName(keepalive_caption);
    keepalive->setAccessibleDescription(
        Plant::tr("How often the broker and the panel tell each other that they are there, 5 to "
                  "3600 s"));
    keepalive->setToolTip(keepalive->accessibleDescription());
    form->addRow(keepalive_caption, keepalive);
    // The form had no parent while it was filled; here its widgets become the dialog's children
    // and are deleted with it.
    column->addLayout(form);
    auto* problems = new QLabel;
    problems->setObjectName("problems");
    problems->setWordWrap(true);
    problems->setStyleSheet("color: #b00000");
    problems->setAccessibleName(Plant::tr("Problems"));
    problems->hide();
    column->addWidget(problems);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Captured by value, since this runs after open_mqtt_dialog has returned and its reference
    // parameters may be gone.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [=] {
        // Starts from the defaults, not from the settings passed in, so a setting added to the
        // struct must also be read back here or OK resets it.
        MqttSettings typed;
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            typed.*kFields[i].value = edits[i]->text().trimmed().toStdString();
        typed.keepalive = keepalive->value();
        // Settings that are off skip the check, so a bad entry in another field cannot keep the
        // operator from turning publishing off.
        if (typed.enabled()) {
            const ConnectionCheck check = check_connection(typed, default_name);
            if (!check.connection) {
                QString text;
                for (const Message& problem : check.problems)
                    text += Translated("Plant", problem) + "\n";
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
