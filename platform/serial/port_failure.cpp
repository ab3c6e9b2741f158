/*
 * Builds the port's failure messages as marked templates with their arguments, a reason from
 * StepFailure or SlowLine fitting as %2 of PortFailureText.
 */
#include "platform/serial/port_failure.h"

Message PortFailureText(PortUse use, const std::string& port, Message reason) {
    const char* text = "";
    switch (use) {
        case PortUse::open:
            text = QT_TRANSLATE_NOOP("Errors", "Cannot open %1: %2");
            break;
        case PortUse::read:
            text = QT_TRANSLATE_NOOP("Errors", "Cannot read from %1: %2");
            break;
        case PortUse::write:
            text = QT_TRANSLATE_NOOP("Errors", "Cannot write to %1: %2");
            break;
    }
    return Message(text, {port, std::move(reason)}).In("Errors");
}

Message StepFailure(const char* step, const std::string& why) {
    // Null is tested before the first character is read; without a step the reason stands alone,
    // with no "failed:".
    if (!step || !*step) return verbatim(why);
    return {QT_TRANSLATE_NOOP("Errors", "%1 failed: %2"), {Message(step), why}};
}

Message SlowLine(std::size_t done, std::size_t size, long long ms) {
    // For 10, 64 and 500: "the line took 10 of 64 bytes in 500 ms".
    return {QT_TRANSLATE_NOOP("Errors", "the line took %1 of %2 bytes in %3 ms"),
            {std::to_string(done), std::to_string(size), std::to_string(ms)}};
}
