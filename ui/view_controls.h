#pragma once

#include <array>
#include <cstddef>

#include "platform/window/edit.h"
#include "platform/window/label.h"
#include "platform/window/progress_bar.h"
#include "platform/window/shape.h"
#include "platform/window/track_bar.h"
#include "poll/descriptions.h"

// A parameter's slider and edit box, and the caption over them, as the layout made them.
struct ParameterControls {
    char letter = 0;
    TTrackBar* slider = nullptr;
    TEdit* box = nullptr;
    TLabel* caption = nullptr;
};

// A live channel's row of the right-hand column, as the layout made it.
struct ChannelControls {
    Channel channel{};
    TLabel* caption = nullptr;
    TProgressBar* bar = nullptr;
    TEdit* box = nullptr;
};

// What the layout hands the view: the rows of the parameters and the channels, in the orders
// of parameter_table and channel_table, and the controls that show the generator's version and
// the state of the line.
struct ViewControls {
    std::array<ParameterControls, parameter_table.size()> parameters;
    std::array<ChannelControls, channel_table.size()> channels;
    TShape* Sh = nullptr;    // the run-state indicator
    TLabel* Lerr = nullptr;  // its caption
    TEdit* Esr = nullptr;    // the version code
    TLabel* Lcpb = nullptr;  // "COM port busy"
    TLabel* Lwhy = nullptr;  // why the last Connect failed
    TLabel* Lnote = nullptr; // what the operator is told of an act that did not happen

    const ParameterControls& parameter(char letter) const {
        return parameters[std::size_t(parameter_index(letter))];
    }
    const ChannelControls& row(Channel c) const { return channels[std::size_t(c)]; }
};
