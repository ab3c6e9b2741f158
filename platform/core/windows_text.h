#pragma once
// Text across the Windows API (Windows builds only): the panel keeps UTF-8, Windows' wide calls
// take UTF-16.

#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The system's own words for an error code (FormatMessage), without the line end and the full
// stop that end them: "Access is denied". The number itself where the system has no text.
std::string SystemMessage(unsigned long code);
