#pragma once
// A small file of the program's own, such as its settings, read and replaced so that no name
// can make the program wait or write where it must not: only a regular file, or nothing yet,
// under the name itself (a link to anything is refused, since a link to a device would get
// the device replaced and a link elsewhere writes outside the program's folder), never a named
// pipe or a device (their open could wait for ever), never larger than the program writes.
// Linux only; Windows keeps the settings in the registry.

#include <cstddef>
#include <optional>
#include <string>

// The file's bytes; an empty text when nothing is there. Nothing, with problem set to why in
// the operator's words ("is a named pipe, not a file"), when the name cannot be read as above.
std::optional<std::string> ReadOwnFile(const std::string& path, std::size_t limit,
                                       std::string& problem);

// Puts text under path through a new file beside it that replaces the old one at once, and
// makes path's folder when missing; false with problem set when the name is not a regular
// file or nothing, or the system refuses.
bool WriteOwnFile(const std::string& path, const std::string& text, std::string& problem);
