#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QRect>

#include "poll/descriptions.h"
#include "record/columns.h"
#include "sets/reference_run.h"

class QPainter;

// The index in reference_channels of a live channel; none for a channel a reference lacks.
std::optional<std::size_t> reference_channel(Channel channel);

// The reference's band of a channel behind its strip while a run goes on: for each column of
// the grid from the run's start (in the trend's time) on, the reference's reading there plus
// and minus the channel's tolerance, in a pale tint of the strip's colour. row gives a
// value's row in the strip, in device pixels; d is the strip's frame in device pixels.
void draw_reference_band(QPainter& p, const ReferenceRun& reference, Channel channel,
                         std::int64_t run_start_us, QRect d, const ColumnGrid& grid,
                         const QColor& colour, const std::function<int(double)>& row);
