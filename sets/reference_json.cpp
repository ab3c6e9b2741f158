/*
 * Turns a reference run into JSON and back. In the file the points are split into parallel arrays,
 * one of times and one for each channel, joined again by index on reading. Reading adds its
 * problems to the caller's list and goes on as far as it can, so that one attempt shows as many as
 * possible. It ends with check_reference, which judges the joined run's order and ranges.
 */
#include "sets/reference_json.h"

#include <cmath>

#include <QJsonArray>

#include "sets/limits_json.h"

namespace {

// JSON has no separate integer type, so 15.0 passes and 15.5, whose floor is 15, does not. The
// bound of 2e9 keeps the later casts within std::int32_t, whose highest value is 2147483647.
bool whole(const QJsonValue& v) {
    return v.isDouble() && std::floor(v.toDouble()) == v.toDouble() && std::abs(v.toDouble()) < 2e9;
}

// The whole numbers of an array; none, and the problem said, for anything else.
std::optional<std::vector<std::int32_t>> whole_numbers(const QJsonValue& value,
                                                       const std::string& field,
                                                       std::vector<SetProblem>& problems) {
    if (!value.isArray()) {
        problems.push_back(
            {field, json_shown(value), QT_TRANSLATE_NOOP("Sets", "an array of whole numbers")});
        return std::nullopt;
    }
    std::vector<std::int32_t> numbers;
    // The first bad element ends the reading, so an array adds one problem at most. An empty array
    // passes here; check_reference refuses too few points.
    for (const QJsonValue& v : value.toArray()) {
        if (!whole(v)) {
            problems.push_back({field,
                                {QT_TRANSLATE_NOOP("Sets", "%1 among them"), {json_shown(v)}},
                                QT_TRANSLATE_NOOP("Sets", "whole numbers only")});
            return std::nullopt;
        }
        numbers.push_back(std::int32_t(v.toDouble()));
    }
    return numbers;
}

}  // namespace

QJsonObject reference_json(const ReferenceRun& r) {
    QJsonObject tolerance;
    // A channel without a tolerance gets no key, which read_reference takes as none again.
    for (std::size_t c = 0; c < reference_channels.size(); ++c)
        if (r.tolerance[c]) tolerance.insert(reference_channels[c], *r.tolerance[c]);
    QJsonArray ms;
    // Element i of each channel's array belongs to element i of ms, so all of them must grow
    // together, one element for each point.
    std::array<QJsonArray, reference_channels.size()> readings;
    for (const ReferencePoint& p : r.points) {
        ms.append(p.ms);
        for (std::size_t c = 0; c < reference_channels.size(); ++c)
            readings[c].append(p.values[c]);
    }
    QJsonObject json{{"tolerance", tolerance}, {"ms", ms}};
    for (std::size_t c = 0; c < reference_channels.size(); ++c)
        json.insert(reference_channels[c], readings[c]);
    return json;
}

std::optional<ReferenceRun> read_reference(const QJsonValue& value,
                                           std::vector<SetProblem>& problems) {
    if (!value.isObject()) {
        problems.push_back(
            {"reference", json_shown(value),
             QT_TRANSLATE_NOOP("Sets",
                               "an object with the tolerance, the times and the readings")});
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    // The caller's list may already hold problems of other fields, so success is judged by whether
    // it has grown, not by whether it is empty.
    const std::size_t before = problems.size();
    for (const QString& key : object.keys()) {
        bool known = key == "tolerance" || key == "ms";
        for (const char* c : reference_channels)
            known = known || key == c;
        if (!known)
            problems.push_back(
                {"reference." + key.toStdString(), QT_TRANSLATE_NOOP("Sets", "present"),
                 QT_TRANSLATE_NOOP("Sets",
                                   "only tolerance, ms, phase, current and output_voltage")});
    }
    ReferenceRun reference;
    // This count and the one taken before the arrays enclose the tolerance's problems; their
    // difference tells later whether a tolerance was refused.
    const std::size_t tolerances = problems.size();
    const QJsonValue tolerance = object.value("tolerance");
    // A missing key gives an undefined value, which is no object, so the tolerance cannot be left
    // out altogether. An empty object passes here and is refused by check_reference.
    if (!tolerance.isObject()) {
        problems.push_back({"reference.tolerance", json_shown(tolerance),
                            QT_TRANSLATE_NOOP("Sets", "an object of a tolerance by channel")});
    } else {
        const QJsonObject by_channel = tolerance.toObject();
        for (const QString& key : by_channel.keys()) {
            // Ends as the channel's index, 2 for "output_voltage", or as the number of channels
            // for a key that names none of them.
            std::size_t c = 0;
            while (c < reference_channels.size() && key != reference_channels[c])
                ++c;
            const std::string field = "reference.tolerance." + key.toStdString();
            if (c == reference_channels.size())
                problems.push_back(
                    {field, QT_TRANSLATE_NOOP("Sets", "present"),
                     QT_TRANSLATE_NOOP("Sets", "only phase, current and output_voltage")});
            else if (!whole(by_channel.value(key)))
                problems.push_back({field, json_shown(by_channel.value(key)),
                                    QT_TRANSLATE_NOOP("Sets", "a whole number")});
            else
                reference.tolerance[c] = std::int32_t(by_channel.value(key).toDouble());
        }
    }
    const std::size_t arrays = problems.size();
    const auto ms = whole_numbers(object.value("ms"), "reference.ms", problems);
    std::array<std::optional<std::vector<std::int32_t>>, reference_channels.size()> readings;
    for (std::size_t c = 0; c < reference_channels.size(); ++c) {
        const std::string field = std::string("reference.") + reference_channels[c];
        readings[c] = whole_numbers(object.value(reference_channels[c]), field, problems);
        // Lengths are compared only where both arrays were read; one already refused is not
        // reported a second time for its length.
        if (ms && readings[c] && readings[c]->size() != ms->size())
            problems.push_back(
                {field,
                 {QT_TRANSLATE_NOOP("Sets", "%1 readings"), {std::to_string(readings[c]->size())}},
                 {QT_TRANSLATE_NOOP("Sets", "as many as the times, %1"),
                  {std::to_string(ms->size())}}});
    }
    // Without whole arrays of one length there are no points to check further.
    if (problems.size() != arrays) return std::nullopt;
    // Past the check above, every array is present and as long as ms, which the dereferences and
    // the shared index rely on. With ms 0, 150, 300 and phase 498, 499, 498, the second point is
    // 150 ms with phase 499.
    for (std::size_t i = 0; i < ms->size(); ++i) {
        ReferencePoint p{(*ms)[i], {}};
        for (std::size_t c = 0; c < reference_channels.size(); ++c)
            p.values[c] = (*readings[c])[i];
        reference.points.push_back(p);
    }
    // With {"phase": 1.5} as the only tolerance, the loop above adds one problem and leaves no
    // tolerance, so check_reference would complain of "none" as well.
    const bool tolerance_refused = arrays != tolerances;
    for (const SetProblem& found : check_reference(reference))
        // A tolerance refused above has been said: that none is left follows from it.
        if (!(tolerance_refused && found.field == "reference.tolerance")) problems.push_back(found);
    // An unknown key alone is enough to refuse the reference, even when all the rest was read.
    if (problems.size() != before) return std::nullopt;
    return reference;
}
