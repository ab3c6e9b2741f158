/*
 * Turns alarms, messages and durations into display text, looking up words marked elsewhere in the
 * context "Alarms".
 */
#include "alarms/alarm_texts.h"

#include <cstdio>

#include "platform/window/translated.h"

QString AlarmText(const char* text) {
    return Alarms::tr(text);
}

QString AlarmText(const Message& message) {
    return Translated("Alarms", message);
}

QString alarm_line_text(const AlarmBook& book) {
    const Alarm* alarm = book.Headline();
    if (!alarm) return {};
    const QString at = QString::fromStdString(clock_text(alarm->last_raised.wall));
    const QString condition = AlarmText(condition_caption(alarm->condition));
    const QString state = AlarmText(state_word(alarm->state));
    // A headline means at least one alarm stands, so the subtraction cannot go below zero.
    const std::size_t others = book.Standing().size() - 1;
    // Each form is a whole text for the translator. A later arg fills the lowest number left, so
    // the count takes %4 and the others %5; without a count the others take %4.
    if (alarm->count > 1 && others > 0)
        return Alarms::tr("%1  %2: %3 (%4×)  +%5 more")
            .arg(at, condition, state)
            .arg(alarm->count)
            .arg(others);
    if (alarm->count > 1)
        return Alarms::tr("%1  %2: %3 (%4×)").arg(at, condition, state).arg(alarm->count);
    if (others > 0) return Alarms::tr("%1  %2: %3  +%4 more").arg(at, condition, state).arg(others);
    return Alarms::tr("%1  %2: %3").arg(at, condition, state);
}

std::string duration_text(std::chrono::nanoseconds duration) {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(duration).count();
    char text[32];
    // Part seconds are dropped and hours run on past a day: 90061 s gives "25:01:01".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}
