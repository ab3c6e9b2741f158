#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "poll/descriptions.h"
#include "sets/reference_run.h"
#include "sets/run_limits.h"
#include "sets/set_problem.h"

// A parameter set: the eight generator parameters as one panel held them, kept in a JSON file
// of its own format:
//   {
//       "format": "quorvane-parameter-set",
//       "format_version": 2,
//       "generator_version": "SR014",
//       "saved": "2026-03-14T09:26:53+01:00",
//       "parameters": {
//           "frequency": {"unit": "Hz", "value": 35000},
//           ...the other seven by their keys in parameters (poll/descriptions.h)
//       },
//       "limits": {...}   the process windows, in version 2 only (sets/limits_json.h)
//       "reference": {...}   the reference run, in version 2 only (sets/reference_json.h)
//   }
// Each value is the number the protocol carries (the PWM period in units of 10 ms).

// One value or range for each parameter, in the order of parameters (f p w m s d r u).
using Values = std::array<std::int32_t, 8>;
using Ranges = std::array<Range, 8>;

// The ranges of the sliders as the window starts, before any generator gave its own.
constexpr Ranges layout_ranges() {
    Ranges ranges{};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = parameter_table[i].layout_range;
    return ranges;
}

inline constexpr std::string_view set_format_name = "quorvane-parameter-set";
// The second version adds the process windows ("limits", sets/limits_json.h) and the
// reference run ("reference", sets/reference_json.h); the first, without them, is read as it
// always was and still written for a set with neither.
inline constexpr int set_format_version = 2;

struct ParameterSet {
    // Of the generator the set was saved from; empty when none had answered yet.
    std::string version_code;
    // ISO 8601 with the offset from UTC.
    std::string saved_at;
    Values values{};
    // The process windows its runs are judged by; none in a set of the first version.
    RunLimits limits{};
    // The run that later runs are compared with, in version 2 only (sets/reference_json.h).
    std::optional<ReferenceRun> reference{};
};

std::string set_json(const ParameterSet& set);

// "field: value; allowed: allowed"
std::string problem_line(const SetProblem& problem);
// Each problem's line, indented by two blanks and ended by a newline.
std::string problem_lines(const std::vector<SetProblem>& problems);

// A set is taken whole or not at all: either it comes with no problem, or every problem
// found is listed and no set comes.
struct SetCheck {
    std::optional<ParameterSet> set;
    std::vector<SetProblem> problems;
};

// The text of a set file, judged against each slider's range. A file of another format or
// format version is judged no further.
SetCheck check_set(std::string_view text, const Ranges& ranges);
// A checked set's values against ranges that may have changed since.
std::vector<SetProblem> check_values(const Values& values, const Ranges& ranges);

// Reads and checks the file; a file that cannot be read is a problem of its own.
SetCheck read_set_file(const std::string& path, const Ranges& ranges);

// The ranges a set is checked against before any generator has answered: the layout's, but
// for the frequency the range of the generator the set was saved from, where its version code
// has a row in the version table.
Ranges ranges_before_connect(const std::string& version_code);
// Reads and checks the file against the ranges before connect of the version code it names.
SetCheck read_set_file_before_connect(const std::string& path);
// Writes the set to a temporary file in the same folder and renames it over path, so that a
// crash leaves the old file or the new one, never half of one. False with the reason.
bool write_set_file(const std::string& path, const ParameterSet& set, std::string& error);

// "SR014-2026-03-14.json" for a version code and an ISO date; characters of the code that do
// not belong in a file name become '_', and with no code the name starts with "set".
std::string suggested_set_name(std::string_view version_code, std::string_view date);
