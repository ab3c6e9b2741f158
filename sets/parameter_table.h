#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "poll/generator_model.h"

// A slider's range, both ends included.
struct Range {
    std::int32_t min;
    std::int32_t max;
};

// The eight generator parameters, in the order of parameter_letters (f p w m s d r u), as a
// parameter set names them.
struct ParameterInfo {
    char letter;
    const char* name;     // the key in a set file
    const char* caption;  // as the window's label shows it
    const char* unit;     // of the number on the wire; empty where that number has none
    Range layout_range;   // the slider's range as the window starts
};

inline constexpr std::array<ParameterInfo, 8> parameter_info = {{
    {'f', "frequency", "Frequency", "Hz", {21435, 40560}},
    {'p', "power", "Power", "%", {0, 100}},
    {'w', "pwm_period", "PWM period", "10 ms", {1, 100}},
    {'m', "pwm_ratio", "PWM ratio", "%", {0, 100}},
    {'s', "fast_sweeping", "Fast sweeping", "", {0, 255}},
    {'d', "sweeping", "Sweeping", "", {0, 255}},
    {'r', "tracking_range", "Tracking range", "", {0, 30}},
    {'u', "ultrasonic_power", "Ultrasonic power", "", {0, 4095}},
}};

consteval bool same_order_as_the_write_step() {
    for (std::size_t i = 0; i < parameter_info.size(); ++i)
        if (parameter_info[i].letter != parameter_letters[i]) return false;
    return true;
}
static_assert(same_order_as_the_write_step());

// One value or range for each parameter, in that order.
using Values = std::array<std::int32_t, 8>;
using Ranges = std::array<Range, 8>;

// The ranges of the sliders as the window starts, before any generator gave its own.
constexpr Ranges layout_ranges() {
    Ranges ranges{};
    for (std::size_t i = 0; i < ranges.size(); ++i)
        ranges[i] = parameter_info[i].layout_range;
    return ranges;
}
