/*
 * Builds JSON objects as text and turns CSV lines of the record into them. A header and a line are
 * split the same way and paired by position, and each pair becomes a string, a number or null.
 * Every member is added through Raw, which alone places commas and escapes keys, so the object's
 * text lacks only its closing brace until Finish.
 */
#include "plant/json_payload.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/utf8.h"

namespace {

bool Among(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A number as JSON writes one: a sign, digits, and digits after a point.
bool JsonNumber(std::string_view text) {
    // A lone "-" is not taken as a sign, so it fails below for want of digits.
    std::size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    const std::size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    // JSON allows no leading zeros: "007" is refused, while "0", "-0" and "0.5" pass.
    if (i == digits || (text[digits] == '0' && i - digits > 1)) return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i == fraction) return false;
    }
    // Anything left unread, such as the exponent in "1e5", makes the text no number.
    return i == text.size();
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    char escaped[8];
    while (!text.empty()) {
        const std::size_t n = utf8_sequence(text);
        const auto c = static_cast<unsigned char>(text[0]);
        if (n == 0) {
            // A byte that is not UTF-8, written as the record writes it: \xHH.
            std::snprintf(escaped, sizeof escaped, "\\\\x%02X", c);
            out += escaped;
        } else if (n > 1) {
            out.append(text.substr(0, n));
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += char(c);
        }
        // A bad byte is passed alone, so the loop moves on and a valid sequence right after it is
        // still found.
        text.remove_prefix(n == 0 ? 1 : n);
    }
    return out + "\"";
}

// The text starts as "{", so a size above 1 means a member is already there and a comma is due.
// The value goes in unchecked and must be valid JSON; a repeated key is written twice.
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

// Callable only on an rvalue because it moves the text out; a named object needs std::move and is
// not to be used afterwards.
std::string JsonObject::Finish() && {
    return std::move(text_) + "}";
}

std::vector<std::string> csv_fields(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    // Starting with one field makes an empty line one empty field, and a closing comma adds an
    // empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // Inside quotes a comma is plain text and a doubled quote stands for one: "a ""b"",
            // c",5 gives the two fields a "b", c and 5.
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
    // Pairing stops at the shorter of the two, so columns the line does not reach are absent, not
    // null.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        const std::string& name = names[i];
        const std::string& value = values[i];
        if (Among(name, left_out)) continue;
        // A value that is no JSON number becomes a string even in a column not named in texts,
        // which keeps the object valid. In a column named there, 42 is written as "42".
        if (value.empty())
            object.Raw(name, "null");
        else if (Among(name, texts) || !JsonNumber(value))
            object.Text(name, std::string_view(value));
        else
            object.Raw(name, value);
    }
    return object;
}
