#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string_view>

#include "poll/poll_cycle.h"
#include "ui/main.h"

// A tick's reply buffer after a read that placed these bytes at its start: 100 bytes, the
// rest zero.
inline std::array<unsigned char, 100> reply_buffer(std::string_view bytes) {
    std::array<unsigned char, 100> buffer{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    return buffer;
}

// What step 3 (the version reply), step 17 (the poti) and step 19 (the status) do with the
// bytes of their read, on the window's model and so on its controls. The version reply is
// given as often as step 3 asks for it: a code counts once it was read the same twice.
inline void version_handling(std::span<const unsigned char> reply) {
    for (int asks = 0; judge_reply(MainForm->model, poll_steps[3], reply); ++asks)
        if (asks > GeneratorModel::kVersionAsks) throw std::logic_error("step 3 asks for ever");
}
inline void poti_display(std::span<const unsigned char> reply) {
    judge_reply(MainForm->model, poll_steps[17], reply);
}
inline void status_display(std::span<const unsigned char> reply) {
    judge_reply(MainForm->model, poll_steps[19], reply);
}
