/*
 * Turns run limits into JSON and back. Reading goes from the outside in: read_limits takes each
 * named entry, read_window each of its two windows, and check_limit judges the finished pair.
 * Faults do not stop the reading but are added to one shared list of problems, each with its
 * field's path, what was found and what is allowed, so a single pass can report several. A limit
 * is stored only when both its windows were read and check_limit found nothing.
 */
#include "sets/limits_json.h"

#include <cmath>

#include <QLocale>

namespace {

std::string limit_names() {
    std::string names;
    for (const LimitDescription& d : limit_table)
        names += (names.empty() ? "" : ", ") + std::string(d.name);
    return names;
}

// An open end is left out instead of written as null, which read_window would refuse.
QJsonObject window_json(const Window& window) {
    QJsonObject json;
    if (window.low) json.insert("min", *window.low);
    if (window.high) json.insert("max", *window.high);
    return json;
}

// Only reports: the caller goes on reading the known keys. A limit can thus be returned although
// an extra key beside it was reported, so the list of problems has to be looked at as well as the
// result.
void unknown(const QJsonObject& object, std::initializer_list<const char*> known,
             const std::string& prefix, const char* allowed, std::vector<SetProblem>& problems) {
    for (const QString& key : object.keys()) {
        bool found = false;
        for (const char* k : known)
            found = found || key == k;
        if (!found)
            problems.push_back(
                {prefix + "." + key.toStdString(), QT_TRANSLATE_NOOP("Sets", "present"), allowed});
    }
}

// Gives nullopt only after a problem was added. An empty object is a window open at both ends.
std::optional<Window> read_window(const QJsonValue& value, const std::string& field,
                                  std::vector<SetProblem>& problems) {
    if (!value.isObject()) {
        problems.push_back({field, json_shown(value),
                            QT_TRANSLATE_NOOP("Sets", "an object with a min, a max or both")});
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    unknown(object, {"min", "max"}, field, QT_TRANSLATE_NOOP("Sets", "only min and max"), problems);
    Window window;
    bool whole = true;
    for (const auto& [key, end] : {std::pair{"min", &window.low}, std::pair{"max", &window.high}}) {
        const QJsonValue v = object.value(key);
        // A key left out means no limit at that end; an explicit null is not undefined and is
        // reported below.
        if (v.isUndefined()) continue;
        if (v.isDouble() && std::isfinite(v.toDouble())) {
            *end = v.toDouble();
            continue;
        }
        problems.push_back({field + "." + key, json_shown(v),
                            QT_TRANSLATE_NOOP("Sets", "a number, or left out for none")});
        // Noted instead of returning at once, so that a bad min does not hide a bad max.
        whole = false;
    }
    if (!whole) return std::nullopt;
    return window;
}

}  // namespace

// The quotes around a string tell the text "5" from the number 5. A key that is not there arrives
// as Undefined and is shown as missing.
Message json_shown(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::Null:
            return as_found("null");
        case QJsonValue::Bool:
            return as_found(value.toBool() ? "true" : "false");
        case QJsonValue::Double:
            return as_found(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)
                                .toStdString());
        case QJsonValue::String:
            return as_found('"' + value.toString().toStdString() + '"');
        case QJsonValue::Array:
            return QT_TRANSLATE_NOOP("Sets", "an array");
        case QJsonValue::Object:
            return QT_TRANSLATE_NOOP("Sets", "an object");
        case QJsonValue::Undefined:
            break;
    }
    return QT_TRANSLATE_NOOP("Sets", "missing");
}

// Limits not set are left out, while a limit that is set gets both windows, even an empty one,
// because read_limits asks for both.
QJsonObject limits_json(const RunLimits& limits) {
    QJsonObject json;
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (limits[i])
            json.insert(limit_table[i].name, QJsonObject{{"inner", window_json(limits[i]->inner)},
                                                         {"outer", window_json(limits[i]->outer)}});
    return json;
}

RunLimits read_limits(const QJsonValue& value, std::vector<SetProblem>& problems) {
    RunLimits limits{};
    if (!value.isObject()) {
        problems.push_back({"limits", json_shown(value),
                            QT_TRANSLATE_NOOP("Sets", "an object of limits by their names")});
        return limits;
    }
    const QJsonObject object = value.toObject();
    for (const QString& key : object.keys()) {
        const std::string name = key.toStdString();
        // Paths grow with the depth, as in "limits.relative_energy.inner.min".
        const std::string field = "limits." + name;
        const int index = limit_index(name);
        if (index < 0) {
            problems.push_back({field,
                                QT_TRANSLATE_NOOP("Sets", "no limit of the format"),
                                {QT_TRANSLATE_NOOP("Sets", "one of %1"), {limit_names()}}});
            continue;
        }
        const QJsonValue entry = object.value(key);
        if (!entry.isObject()) {
            problems.push_back(
                {field, json_shown(entry),
                 QT_TRANSLATE_NOOP("Sets", "an object with an inner and an outer window")});
            continue;
        }
        const QJsonObject windows = entry.toObject();
        unknown(windows, {"inner", "outer"}, field,
                QT_TRANSLATE_NOOP("Sets", "only inner and outer"), problems);
        // Both windows are read before either is tested, so the faults of both are reported.
        const auto inner = read_window(windows.value("inner"), field + ".inner", problems);
        const auto outer = read_window(windows.value("outer"), field + ".outer", problems);
        if (!inner || !outer) continue;
        const Limit limit{*inner, *outer};
        std::vector<SetProblem> found = check_limit(std::size_t(index), limit, field);
        if (found.empty()) limits[std::size_t(index)] = limit;
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return limits;
}
