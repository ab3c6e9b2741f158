#include "ui/link_doctor_view.h"

#include <cstdio>

#include <QTimer>

#include "platform/core/shown_text.h"
#include "platform/serial/com_port.h"
#include "platform/serial/device_path.h"
#include "platform/window/application.h"
#include "platform/window/translated.h"

namespace {

QString Sentence(const QString& text) {
    return QString::fromStdString(ErrorBoxText(text.toStdString()));
}

}  // namespace

void LinkDoctorView::Connected(const std::string& port) {
    unnamed_ = FailingChecks(DevicePath(port), {"serial number"}, roots);
}

// A braille daemon that takes the adapter leaves the port missing or held.
void LinkDoctorView::ConnectFailed(const std::string& port, const Message& reason) {
    Say(reason, FailingChecks(DevicePath(port), {"brltty"}, roots));
}

// The adapter has gone when the line is lost: its serial number was looked at while it stood.
void LinkDoctorView::ConnectionLost(const Message& reason) {
    std::vector<LinkCheck> found = FailingChecks(DevicePath(port_.Port()), {"brltty"}, roots);
    found.insert(found.end(), unnamed_.begin(), unnamed_.end());
    Say(reason, found);
}

void LinkDoctorView::RepliesLate() {
    Say({QT_TRANSLATE_NOOP("Errors", "Replies on %1 come late"), {shown_text(port_.Port())}},
        FailingChecks(DevicePath(port_.Port()), {"latency"}, roots));
}

// The box in the window's language, each finding a sentence of its own; standard error keeps
// the findings in English.
void LinkDoctorView::Say(const Message& trouble, const std::vector<LinkCheck>& found) {
    if (found.empty()) return;
    QString text = Sentence(Translated("Errors", trouble));
    for (const LinkCheck& check : found) {
        QString said = Translated("Errors", check.said);
        if (!said.isEmpty()) said[0] = said[0].toUpper();
        text += "\n\n" + Sentence(said);
        std::fprintf(stderr, "quorvane: %s: %s\n", check.name.c_str(),
                     check.said.English().c_str());
    }
    QTimer::singleShot(0, &alive_, [this, text] {
        if (TApplication* application = ApplicationOf(&port_))
            application->HandleException(Exception(text.toStdString()));
    });
}
