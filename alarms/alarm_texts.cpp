#include "alarms/alarm_texts.h"

#include <cstdio>
#include <ctime>

std::string clock_text(const Stamp& at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at.wall);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string alarm_line_text(const AlarmBook& book) {
    const Alarm* alarm = book.Headline();
    if (!alarm) return {};
    std::string text = clock_text(alarm->last_raised) + "  " + condition_caption(alarm->condition) +
                       ": " + state_word(alarm->state);
    if (alarm->count > 1) text += " (" + std::to_string(alarm->count) + "\u00d7)";
    if (const std::size_t others = book.Standing().size() - 1; others > 0)
        text += "  +" + std::to_string(others) + " more";
    return text;
}

std::string duration_text(std::chrono::nanoseconds duration) {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}
