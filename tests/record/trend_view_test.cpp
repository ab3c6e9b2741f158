// The strips drawn: the readings where their values are, a spike that survives an hour's span,
// the run state band in the indicator's colours, the event marks, at pixel ratios 1 and 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "platform/window/qt_color.h"
#include "poll/status_look.h"
#include "record/trend_view.h"
#include "tests/support/window_support.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const Stamp kNow{system_clock::time_point(1'777'000'000s), steady_clock::time_point(10'000s)};

// The strips from the top: poti, phase, current, tracking, AC current, output voltage.
enum Strip { poti, phase, current, tracking, acc, ov };

class TrendViewTest : public ::testing::TestWithParam<qreal> {
  protected:
    TrendViewTest() { view.resize(281, 250); }

    // A status reply some time before now.
    void Reading(milliseconds before, StatusReading status, bool has_acc = true) {
        Sample s;
        s.at = {now.wall - before, now.mono - before};
        s.status = status;
        s.poti = 50;
        s.has_acc = has_acc;
        history.OnSample(s);
    }
    // Status replies every 300 ms from `from` before now to `to` before now.
    void Readings(milliseconds from, milliseconds to, StatusReading status) {
        for (milliseconds t = from; t >= to; t -= 300ms)
            Reading(t, status);
    }

    // The picture at the pixel ratio of the test.
    QImage Picture() {
        const qreal dpr = GetParam();
        QImage image(QSize(int(view.width() * dpr), int(view.height() * dpr)),
                     QImage::Format_ARGB32);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::magenta);
        view.render(&image);
        return image;
    }
    // A rectangle of the view in device pixels.
    QRect Device(QRect r) const {
        const qreal dpr = GetParam();
        return {int(r.left() * dpr), int(r.top() * dpr), int(r.width() * dpr),
                int(r.height() * dpr)};
    }
    // The rows of a column of the image that have the colour.
    static std::vector<int> RowsOf(const QImage& image, int x, QRect in, const QColor& colour) {
        std::vector<int> rows;
        for (int y = in.top(); y <= in.bottom(); ++y)
            if (image.pixelColor(x, y) == colour) rows.push_back(y);
        return rows;
    }
    QColor Colour(Strip strip) const { return view.Strips()[std::size_t(strip)].colour; }

    Stamp now = kNow;
    TrendHistory history{16384, 50};
    TrendView view{history, [this] { return now; }};
};

// Each value at its height on its strip's scale, one pixel thick at the pixel ratio.
TEST_P(TrendViewTest, ReadingsAreDrawnWhereTheirValuesAre) {
    // phase 500 of 1000, current 350 of 700, tracking 30 shown as 0 of -30..30, output
    // voltage 200 of 1000: the middle three at half height, the voltage at a fifth.
    Readings(60s, 0ms, {500, 350, 30, 0, 200, '1'});
    const QImage image = Picture();
    for (Strip strip : {phase, current, tracking, ov}) {
        SCOPED_TRACE(view.Strips()[std::size_t(strip)].name);
        const QRect plot = Device(view.PlotRect(int(strip)));
        const double height_share = strip == ov ? 0.2 : 0.5;
        const int expected_y = plot.bottom() - int(height_share * plot.height());
        for (int x : {plot.left() + plot.width() / 4, plot.center().x(), plot.right() - 3}) {
            const std::vector<int> rows = RowsOf(image, x, plot, Colour(strip));
            ASSERT_EQ(rows.size(), std::size_t(GetParam())) << "x " << x;
            EXPECT_EQ(rows.back() - rows.front() + 1, int(rows.size())) << "x " << x;
            EXPECT_NEAR(rows[0], expected_y, 2 * GetParam()) << "x " << x;
        }
    }
}

TEST_P(TrendViewTest, ASpikeSurvivesAnHoursSpan) {
    view.SetSpan(minutes(60));
    Readings(3600s, 1801s, {0, 100, 30, 0, 0, '1'});
    Reading(1800s, {0, 700, 30, 0, 0, '1'});
    Readings(1799700ms, 0ms, {0, 100, 30, 0, 0, '1'});
    const QImage image = Picture();
    const QRect plot = Device(view.PlotRect(current));
    std::vector<int> spike_columns;
    for (int x = plot.left(); x <= plot.right(); ++x)
        if (RowsOf(image, x, {x, plot.top(), 1, plot.height() / 4}, Colour(current)).size() > 0)
            spike_columns.push_back(x);
    ASSERT_FALSE(spike_columns.empty()) << "one reading of 700 among 12000 of 100";
    EXPECT_LE(spike_columns.size(), 2u);
    EXPECT_NEAR(spike_columns.front(), plot.center().x(), 2);
}

TEST_P(TrendViewTest, TheRunStateBandInTheIndicatorsColours) {
    Readings(50s, 30100ms, {0, 0, 30, 0, 0, '1'});
    Readings(30s, 5200ms, {0, 0, 30, 0, 0, '0'});
    for (milliseconds t = 4900ms; t >= 0ms; t -= 300ms)
        history.OnStatusMissed({now.wall - t, now.mono - t});
    const QImage image = Picture();
    const QRect band = Device(view.BandRect());
    auto at = [&](double share) {
        return image.pixelColor(band.left() + int(share * band.width()), band.center().y());
    };
    EXPECT_EQ(at(0.05), QColor(246, 246, 246)) << "nothing read a minute ago";
    EXPECT_EQ(at(0.3), ToQColor(run_state_look('1').fill));
    EXPECT_EQ(at(0.75), ToQColor(run_state_look('0').fill));
    EXPECT_EQ(at(0.97), ToQColor(no_connection_look().fill));
    EXPECT_EQ(ToQColor(run_state_look('1').fill), QColor(0, 128, 0));
}

TEST_P(TrendViewTest, TheOutputVoltageTurnsRedWhereItsBarDoes) {
    Readings(60s, 10100ms, {0, 0, 30, 0, 600, '1'});
    Readings(10s, 0ms, {0, 0, 30, 0, 800, '1'});
    const QImage image = Picture();
    const QRect plot = Device(view.PlotRect(ov));
    const std::size_t thickness(GetParam());
    EXPECT_EQ(RowsOf(image, plot.left() + plot.width() / 2, plot, Colour(ov)).size(), thickness);
    EXPECT_TRUE(RowsOf(image, plot.left() + plot.width() / 2, plot, Qt::red).empty());
    EXPECT_EQ(RowsOf(image, plot.right() - 3, plot, Qt::red).size(), thickness);
}

TEST_P(TrendViewTest, EventsAreMarkedAtTheirMoments) {
    Readings(60s, 0ms, {0, 0, 30, 0, 0, '1'});
    for (const auto& [before, kind] :
         {std::pair{15s, EventKind::line_lost}, std::pair{45s, EventKind::action}}) {
        ProcessEvent e;
        e.at = {now.wall - before, now.mono - before};
        e.kind = kind;
        history.OnEvent(e);
    }
    const QImage image = Picture();
    const QRect band = Device(view.BandRect());
    const int y = band.top() - int(2 * GetParam());
    std::vector<std::pair<int, QColor>> marks;
    for (int x = band.left(); x <= band.right(); ++x)
        if (image.pixelColor(x, y) != Qt::white) marks.emplace_back(x, image.pixelColor(x, y));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].first, band.left() + band.width() / 4, 2);
    EXPECT_EQ(marks[0].second, QColor(40, 90, 200));
    EXPECT_NEAR(marks[1].first, band.left() + band.width() * 3 / 4, 2);
    EXPECT_EQ(marks[1].second, QColor(200, 0, 0));
}

TEST_P(TrendViewTest, PausedThePictureStaysWhileReadingsComeIn) {
    Readings(60s, 0ms, {0, 100, 30, 0, 0, '1'});
    view.Freeze(now);
    const QImage before = Picture();
    now.wall += 20s;
    now.mono += 20s;
    Readings(19700ms, 0ms, {0, 600, 30, 0, 0, '3'});
    EXPECT_EQ(Picture(), before);
    view.Freeze(std::nullopt);
    EXPECT_NE(Picture(), before);
}

// A held picture's latest values are drawn faint, as stale ones are: the operator does not
// take them for live readings. Only the values change colour; the strips stay as drawn.
TEST_P(TrendViewTest, PausedTheLatestValuesAreNotShownAsLive) {
    Readings(10s, 0ms, {0, 300, 30, 0, 0, '1'});
    auto count = [](const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    const QImage live = Picture();
    view.Freeze(now);
    const QImage paused = Picture();
    EXPECT_LT(count(paused, Colour(current)), count(live, Colour(current)));
    EXPECT_GT(count(paused, QColor(150, 150, 150)), count(live, QColor(150, 150, 150)));
    view.Freeze(std::nullopt);
    EXPECT_EQ(Picture(), live);
}

TEST(TrendViewStrips, TheAcCurrentOnlyWhereTheGeneratorHasIt) {
    TrendHistory history;
    TrendView view{history, [] { return kNow; }};
    EXPECT_EQ(view.Strips().size(), 6u);
    Sample s;
    s.at = kNow;
    s.has_acc = false;
    history.OnSample(s);
    std::vector<std::string> names;
    for (const auto& strip : view.Strips())
        names.push_back(strip.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Poti", "Phase", "Current", "Tracking", "Output voltage"}));
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, TrendViewTest, ::testing::Values(1.0, 2.0));

}  // namespace
