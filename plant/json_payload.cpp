#include "plant/json_payload.h"

#include <algorithm>
#include <cstdio>

#include "record/csv.h"

namespace {

bool Among(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A number as JSON writes one: a sign, digits, and digits after a point.
bool JsonNumber(std::string_view text) {
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == digits || (text[digits] == '0' && i - digits > 1)) return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fraction) return false;
    }
    return i == text.size();
}

}  // namespace

std::string json_string(std::string_view text) {
    const std::string valid = utf8_escaped(text);
    std::string out = "\"";
    for (const char c : valid) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

JsonObject& JsonObject::Raw(std::string_view key, std::string_view json) {
    if (text_.size() > 1) text_ += ',';
    text_ += json_string(key);
    text_ += ':';
    text_ += json;
    return *this;
}

JsonObject& JsonObject::Text(std::string_view key, std::string_view value) {
    return Raw(key, json_string(value));
}

JsonObject& JsonObject::MaybeText(std::string_view key, const std::optional<std::string>& value) {
    return value ? Text(key, std::string_view(*value)) : Raw(key, "null");
}

JsonObject& JsonObject::Number(std::string_view key, std::int64_t value) {
    return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Number(std::string_view key, std::optional<std::int64_t> value) {
    return value ? Number(key, *value) : Raw(key, "null");
}

std::string JsonObject::Finish() && {
    return std::move(text_) + "}";
}

std::vector<std::string> csv_fields(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

JsonObject record_object(std::string_view header, std::string_view line,
                         std::initializer_list<std::string_view> texts,
                         std::initializer_list<std::string_view> left_out) {
    const std::vector<std::string> names = csv_fields(header), values = csv_fields(line);
    JsonObject object;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        const std::string& name = names[i];
        const std::string& value = values[i];
        if (Among(name, left_out)) continue;
        if (value.empty())
            object.Raw(name, "null");
        else if (Among(name, texts) || !JsonNumber(value))
            object.Text(name, std::string_view(value));
        else
            object.Raw(name, value);
    }
    return object;
}
