#pragma once
// Every fact about the generator's eight parameters and its six live channels, written once.
// The window's layout and boxes, typed values, parameter sets, the record's columns, the
// trend's strips and the model all read them here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/colors.h"
#include "platform/core/translatable.h"

// A range of whole numbers, both ends included.
struct Range {
    std::int32_t min;
    std::int32_t max;

    constexpr bool contains(std::int64_t v) const { return v >= min && v <= max; }
    constexpr std::int32_t clamp(std::int32_t v) const { return std::clamp(v, min, max); }
    constexpr bool operator==(const Range&) const = default;
};

// One generator parameter. Its number travels on the wire in the wire's unit; the box, the
// record and a typed value show it times scale, in unit.
struct ParameterDescription {
    char letter;            // on the wire
    const char* key;        // in a parameter set file
    const char* column;     // in the record
    const char* caption;    // the window's label over the slider; translated where shown
    const char* wire_unit;  // of the number on the wire, as a set file names it; empty for none
    const char* unit;       // of the number shown; empty for none
    std::int32_t scale;     // shown = wire x scale
    int box_width;          // the box's number is zero-padded to this many characters
    const char* box_gap;    // between the box's number and its unit
    Range layout_range;     // the slider's range as the window starts
    std::int32_t start;     // the slider's position as the window starts
};

// In the order of the write step and of the read-back: f p w m s d r u.
// clang-format off
inline constexpr std::array<ParameterDescription, 8> parameter_table = {{
    // letter key                 column               caption             wire     unit  scale width gap   layout range  start
    {'f', "frequency",        "frequency_Hz",      QT_TRANSLATE_NOOP("Panel", "Frequency"), "Hz",    "Hz", 1,  5, "  ", {21435, 40560}, 21435},
    {'p', "power",            "power_percent",     QT_TRANSLATE_NOOP("Panel", "Power"), "%",     "%",  1,  1, " ",  {0, 100},       100},
    {'w', "pwm_period",       "pwm_period_ms",     QT_TRANSLATE_NOOP("Panel", "PWM period"), "10 ms", "ms", 10, 1, " ",  {1, 100},       100},
    {'m', "pwm_ratio",        "pwm_ratio_percent", QT_TRANSLATE_NOOP("Panel", "PWM ratio"), "%",     "%",  1,  1, " ",  {0, 100},       50},
    {'s', "fast_sweeping",    "fast_sweeping",     QT_TRANSLATE_NOOP("Panel", "Fast sweeping"), "",      "",   1,  1, " ",  {0, 255},       7},
    {'d', "sweeping",         "sweeping",          QT_TRANSLATE_NOOP("Panel", "Sweeping"), "",      "",   1,  1, " ",  {0, 255},       0},
    {'r', "tracking_range",   "tracking_range",    QT_TRANSLATE_NOOP("Panel", "Tracking range"), "",      "",   1,  1, " ",  {0, 30},        0},
    {'u', "ultrasonic_power", "ultrasonic_power",  QT_TRANSLATE_NOOP("Panel", "Ultrasonic power"), "",      "",   1,  1, " ",  {0, 4095},      0},
}};
// clang-format on

// The index of a letter in that order; -1 for a letter that names no parameter.
constexpr int parameter_index(char letter) {
    for (std::size_t i = 0; i < parameter_table.size(); ++i)
        if (parameter_table[i].letter == letter) return static_cast<int>(i);
    return -1;
}
// The description of a letter that names a parameter.
constexpr const ParameterDescription& parameter(char letter) {
    return parameter_table[static_cast<std::size_t>(parameter_index(letter))];
}

// The parameters as the window lays them out, page by page and top to bottom: Frequency,
// Ultrasonic power and Power on "Control", the other five on "Sweeping". The record's columns
// follow the same order.
inline constexpr std::array<char, 8> panel_order = {'f', 'u', 'p', 's', 'd', 'r', 'w', 'm'};

// The live channels: the poti reading and the five measurements of a status reply.
enum class Channel : std::uint8_t { poti, phase, current, tracking, acc, ov };

// Below from, a bar shows the colour below; from there on, the colour above.
struct Threshold {
    std::int32_t from;
    TColor below;
    TColor above;
};

struct ChannelDescription {
    Channel channel;
    const char* caption;        // the window's label over the bar, as laid out; translated
    const char* name;           // in the trend's strip and the record's words
    const char* column;         // in the record
    Range range;                // the bar's
    std::int32_t shown_offset;  // the box, the strip and the record show the reading plus this
    // The bar's from the window's start until a threshold colours it; none keeps the
    // platform's highlight colour.
    std::optional<TColor> bar_colour;
    std::optional<Threshold> threshold;
    TColor trend_colour;  // of the strip's readings
};

// In the order of the record's columns and the trend's strips.
// clang-format off
inline constexpr std::array<ChannelDescription, 6> channel_table = {{
    // channel          caption           name              column            range      offset
    //   bar colour         threshold: from, colour below, colour from it on;   the strip's colour
    {Channel::poti,     QT_TRANSLATE_NOOP("Panel", "Poti"),           QT_TRANSLATE_NOOP("Panel", "Poti"),           "poti",           {0, 100},  0,
     RGB(255, 0, 0),    Threshold{80, RGB(0, 128, 64), RGB(0, 166, 83)},       RGB(0, 128, 64)},
    {Channel::phase,    QT_TRANSLATE_NOOP("Panel", "Phase"),          QT_TRANSLATE_NOOP("Panel", "Phase"),          "phase",          {0, 1000}, 0,
     RGB(255, 128, 128), std::nullopt,                                         RGB(216, 80, 80)},
    // The window's label keeps the layout's spelling.
    {Channel::current,  QT_TRANSLATE_NOOP("Panel", "Curent"),         QT_TRANSLATE_NOOP("Panel", "Current"),        "current",        {0, 700},  0,
     std::nullopt,      std::nullopt,                                          RGB(40, 110, 190)},
    // A reading of 30, mid-bar, shows as 0.
    {Channel::tracking, QT_TRANSLATE_NOOP("Panel", "Tracking"),       QT_TRANSLATE_NOOP("Panel", "Tracking"),       "tracking",       {0, 60},   -30,
     RGB(0, 0, 0),      std::nullopt,                                          RGB(0, 0, 0)},
    {Channel::acc,      QT_TRANSLATE_NOOP("Panel", "AC current"),     QT_TRANSLATE_NOOP("Panel", "AC current"),     "ac_current",     {0, 1000}, 0,
     RGB(0, 128, 0),    std::nullopt,                                          RGB(0, 128, 0)},
    {Channel::ov,       QT_TRANSLATE_NOOP("Panel", "Output voltage"), QT_TRANSLATE_NOOP("Panel", "Output voltage"), "output_voltage", {0, 1000}, 0,
     std::nullopt,      Threshold{750, RGB(128, 128, 255), RGB(255, 0, 0)},    RGB(96, 96, 230)},
}};
// clang-format on

constexpr const ChannelDescription& channel(Channel c) {
    return channel_table[static_cast<std::size_t>(c)];
}

// A reading as the box, the strip and the record show it.
constexpr std::int32_t shown_reading(Channel c, std::int32_t reading) {
    return reading + channel(c).shown_offset;
}

// Whether a reading lies at or beyond its channel's threshold (the output voltage's red).
constexpr bool beyond_threshold(Channel c, std::int32_t reading) {
    const std::optional<Threshold>& t = channel(c).threshold;
    return t && reading >= t->from;
}
