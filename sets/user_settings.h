#pragma once
// The user's settings, one value under a key, kept where the system keeps a program's
// settings: on Linux $XDG_CONFIG_HOME/quorvane/quorvane.conf (~/.config/quorvane/quorvane.conf)
// in QSettings' own format, on Windows the registry (HKEY_CURRENT_USER\Software\quorvane).
// On Linux the file is read and replaced only when it is a regular file or missing, never
// through a link, a named pipe or a device, and never when larger than the few lines this
// program writes (platform/core/own_file.h); QSettings reads and writes a private copy.

#include <optional>
#include <string>

#include <QString>

// The value under key; nothing when none is kept or the settings cannot be read, which is
// said once on standard error.
std::optional<QString> user_setting(const char* key);
// Keeps the value under key; false with problem set (the file and why) when it cannot be kept.
bool keep_user_setting(const char* key, const QString& value, std::string& problem);
