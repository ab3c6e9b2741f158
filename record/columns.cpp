#include "record/columns.h"

#include <algorithm>

namespace {

int StatePriority(std::int32_t state) {
    switch (state) {
        case '3':
            return 4;
        case '2':
            return 3;
        case '1':
            return 1;
        case '0':
            return 0;
        default:
            return 2;
    }
}

void FoldReading(Column& column, std::int32_t v) {
    if (!column.any) {
        column = {true, v, v, v, v};
        return;
    }
    column.min = std::min(column.min, v);
    column.max = std::max(column.max, v);
    column.last = v;
}

void FoldState(std::int32_t& column, std::int32_t state) {
    if (column == no_state || StatePriority(state) > StatePriority(column)) column = state;
}

// Folds the readings of the ring that fall into the grid into their cells of out, with a
// division only where a reading starts a new column.
template <class Cell, class Fold>
void Reduce(const Ring<Point>& ring, const ColumnGrid& grid, std::span<Cell> out, Cell empty,
            Fold fold) {
    std::fill(out.begin(), out.end(), empty);
    const std::int64_t end = grid.end_us();
    int column = 0;
    std::int64_t column_end = grid.begin_us;
    ring.ForEachFrom(first_at_or_after(ring, grid.begin_us), [&](const Point& p) {
        if (p.t_us >= end) return false;
        if (p.t_us >= column_end) {
            column = grid.ColumnOf(p.t_us);
            column_end = grid.begin_us + (column + 1) * grid.width_us;
        }
        fold(out[std::size_t(column)], p.v);
        return true;
    });
}

}  // namespace

const Point* last_at_or_before(const Ring<Point>& ring, std::int64_t t_us) {
    // Searching for t_us + 1 finds the first later item, so among equal stamps the newest is
    // returned.
    const std::size_t after = first_at_or_after(ring, t_us + 1);
    return after == 0 ? nullptr : &ring[after - 1];
}

ColumnGrid grid_ending_at(std::int64_t end_us, std::int64_t span_us, int count) {
    const std::int64_t width = std::max<std::int64_t>(1, span_us / std::max(1, count));
    // The column holding end_us ends at the next multiple of the width (floor division, so
    // that times before the clock's epoch fall the same way).
    const std::int64_t column = end_us / width - (end_us % width < 0);
    // With width 10, count 4 and end 25, column is 2 and the grid runs from -10 to 30.
    return {(column + 1 - count) * width, width, count};
}

void reduce_columns(const Ring<Point>& ring, const ColumnGrid& grid, std::span<Column> out) {
    Reduce(ring, grid, out, Column{}, FoldReading);
}

void reduce_states(const Ring<Point>& ring, const ColumnGrid& grid, std::span<std::int32_t> out) {
    Reduce(ring, grid, out, no_state, FoldState);
}
