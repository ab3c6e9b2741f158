#pragma once
// A reference run in a set file (format version 2), under "reference":
//   "reference": {
//       "tolerance": {"current": 15, "phase": 20},
//       "ms": [0, 150, 300],
//       "phase": [498, 499, 498], "current": [320, 322, 321], "output_voltage": [404, 405, 404]
//   }
// The times since the run's first status reply and a reading of each channel at each of
// them; a tolerance per channel, one left out drawing no band.

#include <optional>
#include <vector>

#include <QJsonObject>

#include "sets/reference_run.h"

QJsonObject reference_json(const ReferenceRun& reference);

// The reference of a set file's "reference" value, every problem listed; none when it has one.
std::optional<ReferenceRun> read_reference(const QJsonValue& value,
                                           std::vector<SetProblem>& problems);
