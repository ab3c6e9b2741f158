#pragma once
// The process windows in a set file (format version 2), under "limits":
//   "limits": {
//       "current_mean": {"inner": {"min": 300, "max": 400}, "outer": {"min": 250, "max": 450}},
//       "duration_s": {"inner": {"min": 4.5}, "outer": {"min": 4}}
//   }
// Each limit by its name in limit_table, with both windows; an end left out is open.

#include <string>
#include <vector>

#include <QJsonObject>

#include "sets/run_limits.h"

// A value of a set file as a problem shows it: a number, a quoted text, "an object",
// "missing".
Message json_shown(const QJsonValue& value);

QJsonObject limits_json(const RunLimits& limits);

// The limits of a set file's "limits" value, every problem of the whole of them listed.
RunLimits read_limits(const QJsonValue& value, std::vector<SetProblem>& problems);
