#pragma once
// The payloads' JSON: UTF-8 objects on one line, numbers in the record's own formats.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JSON string: bytes that are not UTF-8 written as \xHH text (as the record writes them),
// quotes, backslashes and control characters escaped.
std::string json_string(std::string_view text);

// One JSON object, its members in the order added.
class JsonObject {
  public:
    JsonObject& Text(std::string_view key, std::string_view value);
    // null for a value not known.
    JsonObject& MaybeText(std::string_view key, const std::optional<std::string>& value);
    JsonObject& Number(std::string_view key, std::int64_t value);
    JsonObject& Number(std::string_view key, std::optional<std::int64_t> value);
    // A member whose value is JSON already (a number as the record wrote it, null, true).
    JsonObject& Raw(std::string_view key, std::string_view json);
    std::string Finish() &&;

  private:
    std::string text_ = "{";
};

// The fields of one CSV line of the record (csv.h), split as RFC 4180 reads them.
std::vector<std::string> csv_fields(std::string_view line);

// A line of the record under its header as a JSON object with the record's column names: an
// empty field is null, a field of a column named in texts a string, any other a number as the
// record wrote it. The columns named in left_out are left out.
JsonObject record_object(std::string_view header, std::string_view line,
                         std::initializer_list<std::string_view> texts,
                         std::initializer_list<std::string_view> left_out);
