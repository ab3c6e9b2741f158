// The password file on Windows: a file whose access list lets no one but its owner, the
// system and the administrators read it (Everyone, Users and Authenticated Users may not).
#include "plant/mqtt_settings.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <fstream>

#include <QString>

namespace {

Secret Refused(Message why) {
    return {std::nullopt, std::move(why)};
}

// Whether an allowing entry of the list gives this well-known group read access.
bool GroupMayRead(PACL acl, WELL_KNOWN_SID_TYPE group) {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    if (!CreateWellKnownSid(group, nullptr, sid, &size)) return true;
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace)) continue;
        const auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        const ACCESS_MASK read = FILE_READ_DATA | GENERIC_READ | GENERIC_ALL;
        if ((allowed->Mask & read) && EqualSid(const_cast<DWORD*>(&allowed->SidStart), sid))
            return true;
    }
    return false;
}

}  // namespace

Secret read_secret_file(const std::string& path) {
    const std::wstring wide = QString::fromStdString(path).toStdWString();
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD rc = GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT,
                                           DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                                           nullptr, &descriptor);
    if (rc != ERROR_SUCCESS) return Refused({QT_TRANSLATE_NOOP("Plant", "the password file %1 cannot be read: error %2"),
                        {path, std::to_string(rc)}});
    // No list at all lets everyone in.
    const bool open = !acl || GroupMayRead(acl, WinWorldSid) ||
                      GroupMayRead(acl, WinBuiltinUsersSid) ||
                      GroupMayRead(acl, WinAuthenticatedUserSid);
    LocalFree(descriptor);
    if (open) return Refused({QT_TRANSLATE_NOOP("Plant", "the password file %1 is readable by others: let its "
                                                     "owner alone read it"),
                              {path}});
    std::ifstream in{std::filesystem::path(wide)};
    std::string text;
    if (!in || !std::getline(in, text)) return Refused({QT_TRANSLATE_NOOP("Plant", "the password file %1 cannot be read"), {path}});
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty())
        return Refused({QT_TRANSLATE_NOOP("Plant",
                                          "the password file %1 holds no password on its first line"),
                        {path}});
    return {text, {}};
}
