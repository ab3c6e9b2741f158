#pragma once

#include <string>

// One reason why a set is refused: where, what was found there, and what is allowed.
struct SetProblem {
    std::string field;  // "parameters.power.value", "format", "limits.current_mean", ...
    std::string value;  // as found, "missing", or what is wrong with it
    std::string allowed;

    bool operator==(const SetProblem&) const = default;
};
