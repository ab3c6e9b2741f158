#pragma once
// A path between Qt's text and the bytes the panel keeps: UTF-8 on every system. Qt's 8-bit
// conversions would take Windows' ANSI code page, where a folder with letters outside it
// loses them; the Windows back ends widen the UTF-8 bytes to UTF-16 themselves.

#include <string>
#include <string_view>

class QString;

std::string PathBytes(const QString& path);
// Bytes that are not UTF-8 (a name made on an older system) become U+FFFD: Qt keeps text only.
QString PathText(std::string_view path);
