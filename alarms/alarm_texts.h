#pragma once
// The alarm line's and the Alarms page's texts, functions of the book.

#include <chrono>
#include <string>

#include <QCoreApplication>
#include <QString>

#include "alarms/alarm_book.h"
#include "record/trend_texts.h"

// The context the alarms' texts are translated in.
struct Alarms {
    Q_DECLARE_TR_FUNCTIONS(Alarms)
};
// A text of the alarms (a caption, a state, a message) in the window's language.
QString AlarmText(const char* text);
QString AlarmText(const Message& message);

// The alarm line, in the window's language: the newest alarm that needs the operator, its
// time, its state and how many others stand: "14:03:22  Line lost: active  +2 more". Empty
// when none stands.
QString alarm_line_text(const AlarmBook& book);
// A duration as hours, minutes and seconds: "0:03:12".
std::string duration_text(std::chrono::nanoseconds duration);
