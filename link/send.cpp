/*
 * The trace takes the frame before the port does, so a write that throws still leaves its trace.
 */
#include "link/send.h"

#include <string>

#include "link/line_trace.h"
#include "platform/serial/com_port.h"

void send_to_line(TComPort& port, std::string_view frame, int step, LineTrace* trace) {
    if (trace) trace->Sent(frame, step);
    port.WriteStr(std::string(frame));
}

void connect_port(TComPort& port, const std::string& name) {
    port.SetPort(name);
    port.Open();
}
