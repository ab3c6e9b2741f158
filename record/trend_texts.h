#pragma once
// The texts the trend page and the lists beside it share: the time of day, and the font they
// are drawn in.

#include <chrono>
#include <string>

#include <QFont>

// A font at a size in pixels, bold or not.
QFont sized_font(QFont font, int pixels, bool bold = false);
// The local time of day, with or without its seconds: "14:05:09", "14:05".
std::string clock_text(std::chrono::system_clock::time_point t, bool seconds = true);
