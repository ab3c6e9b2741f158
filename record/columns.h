#pragma once
// The reduction of a series to the pixel columns of a strip: each column keeps the minimum and
// maximum of the readings that fall into it, so that a spike between two columns survives,
// and the first and last, to join a column to its neighbour.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "record/ring.h"

// A reading at a time in microseconds of the monotonic clock.
struct Point {
    std::int64_t t_us;
    std::int32_t v;
};

// count columns of width_us each, the first starting at begin_us.
struct ColumnGrid {
    std::int64_t begin_us;
    std::int64_t width_us;
    int count;

    std::int64_t end_us() const { return begin_us + width_us * count; }
    // The column of a time inside the grid.
    int ColumnOf(std::int64_t t_us) const { return int((t_us - begin_us) / width_us); }
};

// The grid of count columns over span_us whose last column holds end_us. Columns start at
// whole multiples of their width, so a reading stays in its column as time goes on and the
// picture moves by whole columns.
ColumnGrid grid_ending_at(std::int64_t end_us, std::int64_t span_us, int count);

// The latest reading at or before t, if there is one.
const Point* last_at_or_before(const Ring<Point>& ring, std::int64_t t_us);

struct Column {
    bool any = false;
    std::int32_t min = 0, max = 0, first = 0, last = 0;
};

// The readings of a time-ordered ring inside the grid into one column each of out (sized to
// the grid's count). Only the readings inside the grid are visited.
void reduce_columns(const Ring<Point>& ring, const ColumnGrid& grid, std::span<Column> out);
void fold_reading(Column& column, std::int32_t v);

// Run state points carry the state byte, or status_missed for a status step whose reply was
// not accepted.
inline constexpr std::int32_t status_missed = -1;
// A column with no status step in it.
inline constexpr std::int32_t no_state = -2;
// The run state in a column: the one that most needs to be seen (overvoltage, blocking, an
// unknown state or a missed reply, on, off, in that order), or no_state.
void reduce_states(const Ring<Point>& ring, const ColumnGrid& grid, std::span<std::int32_t> out);
void fold_state(std::int32_t& column, std::int32_t state);

// The index of the first item at or after t in a ring of items stamped t_us, oldest first.
template <class T>
std::size_t first_at_or_after(const Ring<T>& ring, std::int64_t t_us) {
    std::size_t lo = 0, hi = ring.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (ring[mid].t_us < t_us)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Folds the readings of the ring that fall into the grid's columns from `from` on into those
// cells of out, with a division only where a reading starts a new column.
template <class Cell, class Fold>
void reduce_from(const Ring<Point>& ring, const ColumnGrid& grid, int from, std::span<Cell> out,
                 Fold fold) {
    const std::int64_t end = grid.end_us();
    int column = from;
    std::int64_t column_end = grid.begin_us + std::int64_t(from) * grid.width_us;
    ring.ForEachFrom(first_at_or_after(ring, column_end), [&](const Point& p) {
        if (p.t_us >= end) return false;
        if (p.t_us >= column_end) {
            column = grid.ColumnOf(p.t_us);
            column_end = grid.begin_us + (column + 1) * grid.width_us;
        }
        fold(out[std::size_t(column)], p.v);
        return true;
    });
}

// The cells of a grid kept from one picture to the next. Readings only ever come at the end,
// so when the grid has moved on by whole columns, the columns before the last one reduced stay
// as they were and only the readings from there on are folded again: a picture costs the
// readings of its newest columns, whatever the span.
template <class Cell>
class ColumnCache {
  public:
    template <class Fold>
    std::span<const Cell> Update(const Ring<Point>& ring, const ColumnGrid& grid, Cell empty,
                                 Fold fold) {
        const std::int64_t moved = grid.begin_us - grid_.begin_us;
        const bool same_grid = !cells_.empty() && grid.width_us == grid_.width_us &&
                               grid.count == grid_.count && moved >= 0;
        const std::int64_t shift = same_grid ? moved / grid.width_us : grid.count;
        int from = 0;
        if (shift < grid.count) {
            std::move(cells_.begin() + shift, cells_.end(), cells_.begin());
            // The last column reduced may have taken readings since.
            from = std::max(0, int(grid.count - shift) - 1);
        } else {
            cells_.resize(std::size_t(grid.count));
        }
        std::fill(cells_.begin() + from, cells_.end(), empty);
        reduce_from(ring, grid, from, std::span<Cell>(cells_), fold);
        grid_ = grid;
        return cells_;
    }

  private:
    std::vector<Cell> cells_;
    ColumnGrid grid_{0, 1, 0};
};
