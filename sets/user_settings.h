#pragma once
// The user's settings, kept where the system keeps a program's
// settings: on Linux $XDG_CONFIG_HOME/quorvane/quorvane.conf (~/.config/quorvane/quorvane.conf)
// in QSettings' own format, on Windows the registry (HKEY_CURRENT_USER\Software\quorvane).
// On Linux the file is read and replaced only when it is a regular file or missing, never
// through a link, a named pipe or a device, and never when larger than the few lines this
// program writes (platform/core/own_file.h); QSettings reads and writes a private copy.

#include <functional>
#include <string>

class QSettings;

// Reads the settings through a QSettings over them; false when they cannot be read, which is
// said once on standard error (no settings kept yet reads as empty settings).
bool read_user_settings(const std::function<void(const QSettings&)>& read);
// Changes the settings through a QSettings over them and keeps them; false with problem set
// (the file and why) when they cannot be kept.
bool change_user_settings(const std::function<void(QSettings&)>& change, std::string& problem);
