#pragma once
// The reduction of a series to the pixel columns of a strip: each column keeps the minimum and
// maximum of the readings that fall into it, so that a spike between two columns survives,
// and the first and last, to join a column to its neighbour.

#include <cstdint>
#include <span>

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

// Run state points carry the state byte, or status_missed for a status step whose reply was
// not accepted.
inline constexpr std::int32_t status_missed = -1;
// A column with no status step in it.
inline constexpr std::int32_t no_state = -2;
// The run state in a column: the one that most needs to be seen (overvoltage, blocking, an
// unknown state or a missed reply, on, off, in that order), or no_state.
void reduce_states(const Ring<Point>& ring, const ColumnGrid& grid, std::span<std::int32_t> out);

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
