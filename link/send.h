#pragma once

#include <string>
#include <string_view>

class LineTrace;
class TComPort;

// Every frame reaches the line through here: it goes to the line trace, if any, with the poll
// step that sends it, then to the port. A failed write throws what the port throws.
void send_to_line(TComPort& port, std::string_view frame, int step, LineTrace* trace);

// The port box's text becomes the port name and the port opens; throws when it cannot.
void connect_port(TComPort& port, const std::string& name);
