// Every frame reaches the line through send_string.
#include <exception>

#include "link/frames.h"
#include "link/line_trace.h"
#include "ui/main.h"

// A write that fails ends the program: the window closes once the event under way is done,
// and the caller goes on as if the frame had been sent.
void TMainForm::send_string(const std::string& frame) {
    trace_sent(frame);
    try {
        CP->WriteStr(frame);
    } catch (const std::exception&) {
        Close();
    }
}

void TMainForm::send_data(std::int8_t address, char letter, std::int32_t value) {
    send_string(set_frame(address, letter, value));
}
