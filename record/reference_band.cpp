/*
 * Draws the tolerance band of a reference run behind a live strip, one device pixel column at a
 * time. The channel is first mapped to its index in the reference, then each column's time is
 * turned into time since the run's start to look up the reading there.
 */
#include "record/reference_band.h"

#include <QPainter>

std::optional<std::size_t> reference_channel(Channel channel) {
    switch (channel) {
        case Channel::phase:
            return 0;
        case Channel::current:
            return 1;
        case Channel::ov:
            return 2;
        default:
            return std::nullopt;
    }
}

void draw_reference_band(QPainter& p, const ReferenceRun& reference, Channel channel,
                         std::int64_t run_start_us, QRect d, const ColumnGrid& grid,
                         const QColor& colour, const std::function<int(double)>& row) {
    const std::optional<std::size_t> c = reference_channel(channel);
    if (!c || !reference.tolerance[*c]) return;
    const double tolerance = *reference.tolerance[*c];
    // Pale enough that the readings drawn over it keep their own colour.
    QColor band = colour;
    band.setAlpha(72);
    // A run that began left of the grid starts at column 0, and drawing stops at the grid's or the
    // frame's end, whichever comes first.
    for (int x = std::max(0, grid.ColumnOf(run_start_us)); x < std::min(grid.count, d.width());
         ++x) {
        // The column is looked up at its middle, in milliseconds: with begin_us 0, width_us
        // 2000000 and x 3 the middle is 7000000, which for a run started at 1000000 gives 6000.
        const std::int64_t middle_us = grid.begin_us + grid.width_us * x + grid.width_us / 2;
        const std::optional<double> centre =
            reference_at(reference, *c, (middle_us - run_start_us) / 1000);
        if (!centre) continue;
        const int top = row(*centre + tolerance), bottom = row(*centre - tolerance);
        // Both edge rows belong to the band, hence the added one: top 10 and bottom 14 fill five
        // rows.
        p.fillRect(QRect(d.left() + x, top, 1, bottom - top + 1), band);
    }
}
