#include "ui/link_doctor_view.h"

#include <cctype>
#include <cstdio>

#include <QTimer>

#include "platform/core/shown_text.h"
#include "platform/serial/com_port.h"
#include "platform/serial/device_path.h"
#include "platform/window/application.h"

void LinkDoctorView::Connected(const std::string& port) {
    unnamed_ = FailingChecks(DevicePath(port), {"serial number"}, roots);
}

// A braille daemon that takes the adapter leaves the port missing or held.
void LinkDoctorView::ConnectFailed(const std::string& port, const std::string& reason) {
    Say(reason, FailingChecks(DevicePath(port), {"brltty"}, roots));
}

// The adapter has gone when the line is lost: its serial number was looked at while it stood.
void LinkDoctorView::ConnectionLost(const std::string& reason) {
    std::vector<LinkCheck> found = FailingChecks(DevicePath(port_.Port()), {"brltty"}, roots);
    found.insert(found.end(), unnamed_.begin(), unnamed_.end());
    Say(reason, found);
}

void LinkDoctorView::RepliesLate() {
    Say("Replies on " + shown_text(port_.Port()) + " come late",
        FailingChecks(DevicePath(port_.Port()), {"latency"}, roots));
}

void LinkDoctorView::Say(const std::string& trouble, const std::vector<LinkCheck>& found) {
    if (found.empty()) return;
    std::string text = ErrorBoxText(trouble);
    for (const LinkCheck& check : found) {
        std::string said = check.said;
        if (!said.empty()) said[0] = char(std::toupper(static_cast<unsigned char>(said[0])));
        text += "\n\n" + ErrorBoxText(said);
        std::fprintf(stderr, "quorvane: %s: %s\n", check.name.c_str(), check.said.c_str());
    }
    QTimer::singleShot(0, &alive_, [this, text] {
        if (TApplication* application = ApplicationOf(&port_))
            application->HandleException(Exception(text));
    });
}
