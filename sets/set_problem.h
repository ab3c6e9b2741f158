#pragma once

#include <string>
#include <utility>

#include "platform/core/message.h"

// One reason why a set is refused: where, what was found there, and what is allowed. The
// field is the file's own name and stays as it is; what was found and what is allowed are
// texts of the context "Sets", shown in the window's language and in English on the
// standard error output.
struct SetProblem {
    std::string field;  // "parameters.power.value", "format", "limits.current_mean", ...
    Message value;      // as found, "missing", or what is wrong with it
    Message allowed;

    // The same problem when it reads the same in English.
    bool operator==(const SetProblem& other) const {
        return field == other.field && value.English() == other.value.English() &&
               allowed.English() == other.allowed.English();
    }
};

// The problem's line: "parameters.power: missing; allowed: a whole number in 0..100 %".
inline constexpr const char* kProblemLine = QT_TRANSLATE_NOOP("Sets", "%1: %2; allowed: %3");

// A value as the file has it (a number, a quoted text, a name of the format): not translated.
inline Message as_found(std::string text) {
    return verbatim(std::move(text));
}
