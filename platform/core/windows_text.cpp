/*
 * Converts between UTF-8 and UTF-16 in two calls, the first to learn the length and the second to
 * fill a string of that size; SystemMessage uses Narrow to return system texts as UTF-8.
 */
#include "platform/core/windows_text.h"

#include <windows.h>

std::wstring Widen(std::string_view utf8) {
    // The conversion call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    // Given an explicit input length, the call counts no terminating null, so the size is exactly
    // that of the string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

std::string SystemMessage(unsigned long code) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address through the cast pointer; LocalFree
    // releases it after Narrow has made its copy.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text) return "error " + std::to_string(code);
    std::string message = Narrow(std::wstring_view(text, length));
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}
