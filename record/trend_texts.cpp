/*
 * Gives its own copy of a font a pixel size and weight, and formats a time point as local time of
 * day.
 */
#include "record/trend_texts.h"

#include <ctime>

QFont sized_font(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

std::string clock_text(std::chrono::system_clock::time_point t, bool seconds) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
#ifdef _WIN32
    // The two platforms' functions take the same arguments in opposite order.
    localtime_s(&local, &tt);
#else
    localtime_r(&tt, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, seconds ? "%H:%M:%S" : "%H:%M", &local);
    return text;
}
