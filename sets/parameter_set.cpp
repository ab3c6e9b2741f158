#include "sets/parameter_set.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>

#include "platform/core/file_kind.h"
#include "platform/core/files.h"
#include "platform/core/path_text.h"
#include "poll/version_table.h"
#include "sets/limits_json.h"
#include "sets/reference_json.h"

namespace {

// A set file is a few hundred bytes; anything far larger is not one, and is not read whole.
constexpr qint64 kMostBytes = 64 * 1024;

// Version codes are bytes from the line; Latin-1 carries each one through unchanged.
QString from_bytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

std::string value_field(std::size_t i) {
    return std::string("parameters.") + parameter_table[i].key + ".value";
}

Message allowed_values(std::size_t i, const Range& range) {
    const std::string min = std::to_string(range.min), max = std::to_string(range.max);
    const std::string unit = parameter_table[i].wire_unit;
    if (unit == "10 ms")
        return {QT_TRANSLATE_NOOP("Sets", "a whole number in %1..%2 (x 10 ms)"), {min, max}};
    if (!unit.empty())
        return {QT_TRANSLATE_NOOP("Sets", "a whole number in %1..%2 %3"), {min, max, unit}};
    return {QT_TRANSLATE_NOOP("Sets", "a whole number in %1..%2"), {min, max}};
}

// Keys of object that the format does not know, each as a problem.
void unknown_keys(const QJsonObject& object, const std::vector<std::string_view>& known,
                  const std::string& prefix, const Message& allowed,
                  std::vector<SetProblem>& problems) {
    for (const QString& key : object.keys())
        if (std::ranges::find(known, key.toStdString()) == known.end())
            problems.push_back(
                {prefix + key.toStdString(), QT_TRANSLATE_NOOP("Sets", "present"), allowed});
}

// Keys that an object of the document holds more than once, at any depth, by their path
// ("parameters.power"). A JSON parser keeps one of them and drops the other unseen; the
// document must be valid JSON. Keys are compared as the parser reads them, escapes decoded.
std::vector<std::string> repeated_keys(std::string_view json) {
    struct Level {
        bool object;
        std::string path;
        std::vector<QString> keys;
        bool want_key;
    };
    std::vector<Level> levels;
    std::vector<std::string> repeated;
    std::string last_key;
    auto child_path = [&] {
        if (levels.empty()) return std::string();
        const Level& parent = levels.back();
        const std::string name = parent.object ? last_key : "[]";
        if (parent.path.empty()) return name;
        return parent.object ? parent.path + "." + name : parent.path + name;
    };
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < json.size() && json[end] != '"')
                end += json[end] == '\\' ? 2 : 1;
            if (!levels.empty() && levels.back().object && levels.back().want_key) {
                Level& level = levels.back();
                const QByteArray token("[" + QByteArray(json.data() + i, qsizetype(end + 1 - i)) +
                                       "]");
                const QString key = QJsonDocument::fromJson(token).array().at(0).toString();
                last_key = key.toStdString();
                if (std::ranges::count(level.keys, key) == 1)
                    repeated.push_back(level.path.empty() ? last_key : level.path + "." + last_key);
                level.keys.push_back(key);
                level.want_key = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            levels.push_back({c == '{', child_path(), {}, c == '{'});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().want_key = true;
        }
    }
    return repeated;
}

// A string field at the top of the file; empty when it is missing or no string.
std::optional<QString> text_field(const QJsonObject& file, const char* key, const Message& allowed,
                                  std::vector<SetProblem>& problems) {
    const QJsonValue value = file.value(key);
    if (value.isString()) return value.toString();
    problems.push_back({key, json_shown(value), allowed});
    return std::nullopt;
}

// One parameter's entry: its value when it is a whole number in range.
std::optional<std::int32_t> parameter_value(std::size_t i, const QJsonValue& entry,
                                            const Range& range, std::vector<SetProblem>& problems) {
    const std::string name = std::string("parameters.") + parameter_table[i].key;
    if (!entry.isObject()) {
        problems.push_back({name, json_shown(entry),
                            QT_TRANSLATE_NOOP("Sets", "an object with a value and its unit")});
        return std::nullopt;
    }
    const QJsonObject object = entry.toObject();
    unknown_keys(object, {"value", "unit"}, name + ".",
                 QT_TRANSLATE_NOOP("Sets", "only value and unit"), problems);
    const QJsonValue unit = object.value("unit");
    if (!unit.isUndefined() &&
        (!unit.isString() || unit.toString() != parameter_table[i].wire_unit))
        problems.push_back(
            {name + ".unit", json_shown(unit), as_found(quoted(parameter_table[i].wire_unit))});

    const QJsonValue value = object.value("value");
    const double number = value.toDouble();
    if (!value.isDouble() || std::floor(number) != number || number < range.min ||
        number > range.max) {
        problems.push_back({value_field(i), json_shown(value), allowed_values(i, range)});
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

// Reads the file and checks it against the ranges that ranges_for gives for its text. A file
// that cannot be read, is not a regular file or is too large for a set is a problem of its
// own. The path is used as the bytes it is.
template <class RangesFor>
SetCheck read_and_check(const std::string& path, RangesFor ranges_for) {
    auto refused = [](Message value,
                      Message allowed = QT_TRANSLATE_NOOP("Sets", "a readable file")) {
        return SetCheck{std::nullopt, {{"file", std::move(value), std::move(allowed)}}};
    };
    const std::filesystem::path file = FilePath(path);
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(file, error).type();
    if (error)
        return refused({QT_TRANSLATE_NOOP("Sets", "cannot be read (%1)"), {error.message()}});
    // Looked at before it is opened: a pipe or a device would keep the panel waiting for a
    // writer for as long as none comes.
    if (type != std::filesystem::file_type::regular)
        return refused({QT_TRANSLATE_NOOP("Sets", "is %1, not a file"), {FileKindName(type)}},
                       QT_TRANSLATE_NOOP("Sets", "a regular file"));
    std::ifstream in(file, std::ios::binary);
    const auto unreadable = [] {
        return Message{QT_TRANSLATE_NOOP("Sets", "cannot be read (%1)"),
                       {std::system_category().message(errno)}};
    };
    if (!in) return refused(unreadable());
    QByteArray text(kMostBytes + 1, '\0');
    in.read(text.data(), kMostBytes + 1);
    if (in.bad()) return refused(unreadable());
    text.truncate(qsizetype(in.gcount()));
    if (text.size() > kMostBytes)
        return refused(
            {QT_TRANSLATE_NOOP("Sets", "larger than %1 bytes"), {std::to_string(kMostBytes)}},
            QT_TRANSLATE_NOOP("Sets", "a set of a few hundred bytes"));
    return check_set(std::string_view(text.constData(), std::size_t(text.size())),
                     ranges_for(text));
}

}  // namespace

std::string set_json(const ParameterSet& set) {
    QJsonObject parameters;
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        parameters.insert(
            parameter_table[i].key,
            QJsonObject{{"value", set.values[i]}, {"unit", parameter_table[i].wire_unit}});
    // A set without limits or reference stays in the first version, which panels before
    // them read.
    const bool limits = !no_limits(set.limits);
    const bool second = limits || set.reference;
    QJsonObject file{
        {"format", QString::fromUtf8(set_format_name.data(), qsizetype(set_format_name.size()))},
        {"format_version", second ? set_format_version : 1},
        {"generator_version", from_bytes(set.version_code)},
        {"saved", QString::fromStdString(set.saved_at)},
        {"parameters", parameters},
    };
    if (limits) file.insert("limits", limits_json(set.limits));
    if (set.reference) file.insert("reference", reference_json(*set.reference));
    return QJsonDocument(file).toJson(QJsonDocument::Indented).toStdString();
}

std::string problem_line(const SetProblem& problem) {
    return filled(kProblemLine,
                  {problem.field, problem.value.English(), problem.allowed.English()});
}

std::string problem_lines(const std::vector<SetProblem>& problems) {
    std::string lines;
    for (const SetProblem& problem : problems)
        lines += "  " + problem_line(problem) + "\n";
    return lines;
}

std::vector<SetProblem> check_values(const Values& values, const Ranges& ranges) {
    std::vector<SetProblem> problems;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] < ranges[i].min || values[i] > ranges[i].max)
            problems.push_back({value_field(i), as_found(std::to_string(values[i])),
                                allowed_values(i, ranges[i])});
    return problems;
}

SetCheck check_set(std::string_view text, const Ranges& ranges) {
    SetCheck check;
    std::vector<SetProblem>& problems = check.problems;

    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &error);
    if (error.error != QJsonParseError::NoError) {
        problems.push_back({"file",
                            {QT_TRANSLATE_NOOP("Sets", "not JSON (%1 at byte %2)"),
                             {error.errorString().toStdString(), std::to_string(error.offset)}},
                            QT_TRANSLATE_NOOP("Sets", "a JSON object")});
        return check;
    }
    if (!document.isObject()) {
        problems.push_back({"file", QT_TRANSLATE_NOOP("Sets", "a JSON array"),
                            QT_TRANSLATE_NOOP("Sets", "a JSON object")});
        return check;
    }
    // A field given twice is ambiguous: which copy counts is not the operator's to guess.
    for (const std::string& key : repeated_keys(text))
        problems.push_back({key, QT_TRANSLATE_NOOP("Sets", "given twice"),
                            QT_TRANSLATE_NOOP("Sets", "each field once")});
    if (!problems.empty()) return check;
    const QJsonObject file = document.object();

    // Without the format and its version nothing else in the file can be understood.
    const QJsonValue format = file.value("format");
    if (format.toString().toStdString() != set_format_name)
        problems.push_back({"format", json_shown(format), as_found(quoted(set_format_name))});
    const QJsonValue version = file.value("format_version");
    const bool second = version.isDouble() && version.toDouble() == 2;
    if (!version.isDouble() || (version.toDouble() != 1 && !second))
        problems.push_back(
            {"format_version", json_shown(version), QT_TRANSLATE_NOOP("Sets", "1 or 2")});
    if (!problems.empty()) return check;

    std::vector<std::string_view> fields = {"format", "format_version", "generator_version",
                                            "saved", "parameters"};
    if (second) fields.insert(fields.end(), {"limits", "reference"});
    unknown_keys(file, fields, "", QT_TRANSLATE_NOOP("Sets", "not a field of the format"),
                 problems);
    ParameterSet set;
    if (second && file.contains("limits")) set.limits = read_limits(file.value("limits"), problems);
    if (second && file.contains("reference"))
        set.reference = read_reference(file.value("reference"), problems);
    // The share outside the band means nothing without the band.
    if (set.limits[std::size_t(limit_index("reference_outside"))] && !file.contains("reference"))
        problems.push_back({"limits.reference_outside", QT_TRANSLATE_NOOP("Sets", "present"),
                            QT_TRANSLATE_NOOP("Sets", "with a reference only")});
    if (auto code = text_field(file, "generator_version",
                               QT_TRANSLATE_NOOP("Sets", "a text, empty for none"), problems))
        set.version_code = code->toLatin1().toStdString();
    if (auto saved = text_field(
            file, "saved", QT_TRANSLATE_NOOP("Sets", "a date and time in ISO 8601"), problems)) {
        if (QDateTime::fromString(*saved, Qt::ISODate).isValid())
            set.saved_at = saved->toStdString();
        else
            problems.push_back({"saved", json_shown(*saved),
                                QT_TRANSLATE_NOOP("Sets", "a date and time in ISO 8601")});
    }

    const QJsonValue parameters = file.value("parameters");
    if (!parameters.isObject()) {
        problems.push_back({"parameters", json_shown(parameters),
                            QT_TRANSLATE_NOOP("Sets", "an object of the eight parameters")});
        return check;
    }
    const QJsonObject entries = parameters.toObject();
    std::vector<std::string_view> names;
    for (const ParameterDescription& p : parameter_table)
        names.push_back(p.key);
    unknown_keys(entries, names, "parameters.",
                 QT_TRANSLATE_NOOP("Sets", "only the eight parameters"), problems);
    for (std::size_t i = 0; i < parameter_table.size(); ++i) {
        const QJsonValue entry = entries.value(parameter_table[i].key);
        if (entry.isUndefined()) {
            problems.push_back({std::string("parameters.") + parameter_table[i].key,
                                QT_TRANSLATE_NOOP("Sets", "missing"),
                                allowed_values(i, ranges[i])});
            continue;
        }
        if (auto value = parameter_value(i, entry, ranges[i], problems)) set.values[i] = *value;
    }
    if (problems.empty()) check.set = set;
    return check;
}

SetCheck read_set_file(const std::string& path, const Ranges& ranges) {
    return read_and_check(path, [&](const QByteArray&) { return ranges; });
}

Ranges ranges_before_connect(const std::string& version_code) {
    Ranges ranges = layout_ranges();
    // The version code is bytes 3 to 7 of the version reply that carried it.
    const std::string reply = "#02" + version_code;
    const auto* bytes = reinterpret_cast<const unsigned char*>(reply.data());
    if (const VersionRow* row = match_version_row({bytes, reply.size()}))
        ranges[0] = row->frequency;
    return ranges;
}

SetCheck read_set_file_before_connect(const std::string& path) {
    return read_and_check(path, [](const QByteArray& text) {
        const QJsonValue code = QJsonDocument::fromJson(text).object().value("generator_version");
        return ranges_before_connect(code.toString().toLatin1().toStdString());
    });
}

bool write_set_file(const std::string& path, const ParameterSet& set, std::string& error) {
    QSaveFile file(PathText(path));
    const std::string text = set_json(set);
    const auto size = qint64(text.size());
    // Unbuffered, so that every write's count is seen: a buffered one that the disk cut short
    // would still be committed. A short write is tried again for the rest, which either goes
    // on or fails with the system's reason.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < size;) {
        const qint64 n = file.write(text.data() + done, size - done);
        written = n > 0;
        done += n;
    }
    if (!written || !file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

std::string suggested_set_name(std::string_view version_code, std::string_view date) {
    std::string name = version_code.empty() ? "set" : std::string(version_code);
    for (char& c : name) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!fits) c = '_';
    }
    return name + "-" + std::string(date) + ".json";
}
