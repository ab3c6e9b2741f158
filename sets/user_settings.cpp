#include "sets/user_settings.h"

#include <cstdio>
#include <utility>

#include <QSettings>

#ifndef _WIN32
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/core/own_file.h"
#include "platform/core/shown_text.h"
#endif

namespace {

// Named here rather than taken from the application object, so that they are the same in
// every program and test that reads them.
constexpr const char* kOrganisation = "quorvane";
constexpr const char* kApplication = "quorvane";

}  // namespace

#ifdef _WIN32

bool read_user_settings(const std::function<void(const QSettings&)>& read) {
    read(QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication));
    return true;
}

bool change_user_settings(const std::function<void(QSettings&)>& change, std::string& problem) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    change(settings);
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;
    problem = settings.fileName().toStdString();
    return false;
}

#else

namespace {

// More than the panel ever writes (a port name is at most a path), far less than a read that
// an operator would feel.
constexpr std::size_t kMostBytes = 64 * 1024;

// Where QSettings keeps the file on Linux, worked out without letting it open anything.
std::string SettingsPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + "/" + kOrganisation + "/" + kApplication + ".conf")
        .toStdString();
}

// The settings' bytes in a private copy that QSettings may open as it likes.
class PrivateCopy {
  public:
    explicit PrivateCopy(const std::string& bytes) : path_(folder_.filePath("copy.conf")) {
        QFile file(path_);
        ok_ = folder_.isValid() && file.open(QIODevice::WriteOnly) &&
              file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    }
    bool ok() const { return ok_; }
    const QString& path() const { return path_; }
    std::optional<std::string> Bytes() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        return file.readAll().toStdString();
    }

  private:
    QTemporaryDir folder_;
    QString path_;
    bool ok_ = false;
};

std::optional<std::string> ReadSettings(const std::string& path, std::string& problem) {
    std::string why;
    auto bytes = ReadOwnFile(path, kMostBytes, why);
    if (!bytes) problem = path + " " + why;
    return bytes;
}

}  // namespace

bool read_user_settings(const std::function<void(const QSettings&)>& read) {
    std::string problem;
    const auto bytes = ReadSettings(SettingsPath(), problem);
    if (!bytes) {
        static bool told = false;
        if (!std::exchange(told, true))
            std::fprintf(stderr, "quorvane: the settings are not read: %s\n",
                         shown_text(problem).c_str());
        return false;
    }
    const PrivateCopy copy(*bytes);
    if (!copy.ok()) return false;
    read(QSettings(copy.path(), QSettings::IniFormat));
    return true;
}

bool change_user_settings(const std::function<void(QSettings&)>& change, std::string& problem) {
    const std::string path = SettingsPath();
    const auto bytes = ReadSettings(path, problem);
    if (!bytes) return false;
    const PrivateCopy copy(*bytes);
    {
        QSettings settings(copy.path(), QSettings::IniFormat);
        change(settings);
        settings.sync();
        if (!copy.ok() || settings.status() != QSettings::NoError) {
            problem = path + " cannot be written: no private copy in " +
                      QDir::tempPath().toStdString();
            return false;
        }
    }
    const auto updated = copy.Bytes();
    std::string why;
    if (updated && WriteOwnFile(path, *updated, why)) return true;
    problem = path + " " + why;
    return false;
}

#endif
