// The ring of readings and its reduction to pixel columns: the minimum and maximum of each
// column, so that a spike survives any span.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "record/columns.h"

namespace {

// Six pushes into a ring of four drop 1 and 2, so index 0 is the oldest value still held, 3, and
// back() is the newest.
TEST(Ring, KeepsTheLatestOldestFirst) {
    Ring<int> ring(4);
    EXPECT_TRUE(ring.empty());
    for (int i = 1; i <= 6; ++i)
        ring.push(i);
    ASSERT_EQ(ring.size(), 4u);
    std::vector<int> seen;
    for (std::size_t i = 0; i < ring.size(); ++i)
        seen.push_back(ring[i]);
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(ring.back(), 6);
    seen.clear();
    // The walk starts at index 1, which holds 4, and stops at the first false. The callback stores
    // 5 before it returns false for it, so 5 is seen and 6 is not.
    ring.ForEachFrom(1, [&](int v) {
        seen.push_back(v);
        return v < 5;
    });
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
}

TEST(ColumnGrid, ColumnsStartAtMultiplesOfTheirWidthAndTheLastHoldsTheEnd) {
    // A span of 1000 us over 10 columns gives 100 us each. The end, 1'000'050, falls in the column
    // that starts at 1'000'000; as that is the last one, the grid begins nine columns earlier, at
    // 999'100.
    const ColumnGrid grid = grid_ending_at(1'000'050, 1000, 10);
    EXPECT_EQ(grid.width_us, 100);
    EXPECT_EQ(grid.count, 10);
    EXPECT_EQ(grid.begin_us, 999'100);
    EXPECT_EQ(grid.ColumnOf(1'000'050), 9);
    EXPECT_EQ(grid.ColumnOf(999'100), 0);
    // Time moving on within a column keeps the grid; into the next one moves it by one column.
    EXPECT_EQ(grid_ending_at(1'000'099, 1000, 10).begin_us, grid.begin_us);
    EXPECT_EQ(grid_ending_at(1'000'100, 1000, 10).begin_us, grid.begin_us + 100);
}

TEST(ReduceColumns, MinimumMaximumFirstAndLastPerColumn) {
    Ring<Point> ring(64);
    // Columns of 100 us from 0: readings before the grid, in it with a spike, after it.
    for (Point p : std::vector<Point>{{-50, 999},
                                      {0, 10},
                                      {30, 12},
                                      {60, 500},
                                      {99, 11},
                                      {250, -7},
                                      {310, 4},
                                      {399, 4},
                                      {400, 888}})
        ring.push(p);
    // The grid covers 0 up to but not including 400: -50 and 400 fall outside, 99 is still in
    // column 0, 250 goes to column 2, and 310 and 399 share column 3.
    const ColumnGrid grid{0, 100, 4};
    std::vector<Column> columns(4);
    reduce_columns(ring, grid, columns);

    ASSERT_TRUE(columns[0].any);
    EXPECT_EQ(columns[0].min, 10);
    EXPECT_EQ(columns[0].max, 500) << "the spike survives";
    EXPECT_EQ(columns[0].first, 10);
    EXPECT_EQ(columns[0].last, 11);
    // No reading lies from 100 to 199; `any` tells such a column from one whose readings are 0.
    EXPECT_FALSE(columns[1].any);
    ASSERT_TRUE(columns[2].any);
    EXPECT_EQ(columns[2].min, -7);
    EXPECT_EQ(columns[2].max, -7);
    ASSERT_TRUE(columns[3].any);
    EXPECT_EQ(columns[3].min, 4);
    EXPECT_EQ(columns[3].max, 4);
}

// An hour of readings every 300 ms, with the ring already wrapped, into the 289 columns of a
// strip: each column against the readings counted one by one.
TEST(ReduceColumns, AnHourIntoAStripAgainstEveryReading) {
    // The loop below makes 13'334 readings, so the oldest 1'334 are overwritten; the 12'000 kept
    // span an hour at 0.3 s apiece.
    Ring<Point> ring(12'000);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> value(0, 1000);
    std::vector<Point> all;
    for (std::int64_t t = 0; t < 4'000'000'000; t += 300'000) {
        const Point p{t, value(random)};
        ring.push(p);
        all.push_back(p);
    }
    const ColumnGrid grid = grid_ending_at(all.back().t_us, 3'600'000'000, 289);
    std::vector<Column> columns(289);
    reduce_columns(ring, grid, columns);

    std::vector<Column> expected(289);
    for (const Point& p : std::vector<Point>(all.end() - 12'000, all.end())) {
        if (p.t_us < grid.begin_us || p.t_us >= grid.end_us()) continue;
        Column& c = expected[std::size_t((p.t_us - grid.begin_us) / grid.width_us)];
        // The first reading sets all four figures, so that min and max do not start from a
        // default; `first` is not touched again.
        if (!c.any) c = {true, p.v, p.v, p.v, p.v};
        c.min = std::min(c.min, p.v);
        c.max = std::max(c.max, p.v);
        c.last = p.v;
    }
    int filled = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(columns[i].any, expected[i].any);
        if (!columns[i].any) continue;
        ++filled;
        EXPECT_EQ(columns[i].min, expected[i].min);
        EXPECT_EQ(columns[i].max, expected[i].max);
        EXPECT_EQ(columns[i].first, expected[i].first);
        EXPECT_EQ(columns[i].last, expected[i].last);
    }
    // Columns empty on both sides pass the loop above, so this count keeps the test from passing
    // on a nearly empty strip.
    EXPECT_GT(filled, 280);
}

TEST(ReduceStates, TheStateThatMostNeedsToBeSeen) {
    struct Case {
        std::vector<std::int32_t> states;
        std::int32_t shown;
    };
    for (const Case& c : std::vector<Case>{
             {{'0'}, '0'},
             {{'0', '1', '0'}, '1'},
             {{'1', status_missed, '1'}, status_missed},
             {{'1', 'x', '1'}, 'x'},
             {{'1', '2', status_missed}, '2'},
             {{'2', '3', '1'}, '3'},
             {{}, no_state},
         }) {
        Ring<Point> ring(8);
        std::int64_t t = 0;
        for (std::int32_t s : c.states)
            ring.push({t++, s});
        std::vector<std::int32_t> out(1);
        // The times 0, 1, 2 fall in the one column of 100 us, so the states compete for a single
        // answer. The cases rank '1' over '0', a missed reply and 'x' over '1', '2' over a missed
        // reply, and '3' over '2'.
        reduce_states(ring, {0, 100, 1}, out);
        EXPECT_EQ(out[0], c.shown);
    }
}

}  // namespace
