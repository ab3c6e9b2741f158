#pragma once

#include <string>

#include "sets/parameter_set.h"

class QWidget;

// What the operator sees of a set before it is applied.
struct Comparison {
    std::string file;
    std::string saved_at;
    std::string set_version;        // the version code the set was saved from
    std::string generator_version;  // the connected generator's, empty when none answered
    Values now{};                   // the sliders' positions
    Values set{};
    // The process windows the set brings; its runs are judged by them once it is applied.
    RunLimits limits{};
    // The reference run the set brings, if any.
    std::optional<ReferenceRun> reference{};
    // The set will wait for the read-back of a read pass before it is applied.
    bool waits_for_read_pass = false;
};

// The line that tells a set from another generator; empty when the version codes agree.
std::string version_note(const std::string& set_version, const std::string& generator_version);

// Shows the comparison, parameter by parameter (the value now, the set's value, and a mark
// where they differ), in a modal dialog; true when the operator chose Apply.
bool confirm_set(QWidget* parent, const Comparison& comparison);
