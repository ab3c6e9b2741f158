#include "record/trend_view.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>

#include "platform/window/qt_color.h"
#include "poll/status_display.h"

namespace {

using namespace std::chrono;

constexpr int kGutter = 30;  // the scale's numbers left of the strips
constexpr int kHeader = 12;  // a strip's name and value above its readings
constexpr int kMarks = 5;    // the row of event marks above the band
constexpr int kBand = 9;
constexpr int kAxis = 13;
// Readings further apart than this are not joined: the line was lost or not polled.
constexpr std::int64_t kJoinUs = 2'000'000;
// A latest value older than this is shown in grey.
constexpr std::int64_t kStaleUs = 2'000'000;

const QColor kBackground(255, 255, 255);
const QColor kPlotBackground(246, 246, 246);
const QColor kFrame(208, 208, 208);
const QColor kText(64, 64, 64);
const QColor kFaint(150, 150, 150);
const QColor kOperatorMark(40, 90, 200);
const QColor kFaultMark(200, 0, 0);

// The lowest output voltage whose bar shows red, found on the bar's own rule.
std::int32_t FirstRedVoltage() {
    std::int32_t lo = 0, hi = 1000;
    while (lo < hi) {
        const std::int32_t mid = (lo + hi) / 2;
        if (output_voltage_red(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

QFont SizedFont(QFont font, int pixels, bool bold = false) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A rectangle in logical coordinates in device pixels.
QRect DeviceRect(QRect r, qreal dpr) {
    const int left = int(std::lround(r.left() * dpr));
    const int top = int(std::lround(r.top() * dpr));
    const int right = int(std::lround((r.right() + 1) * dpr));
    const int bottom = int(std::lround((r.bottom() + 1) * dpr));
    return {left, top, right - left, bottom - top};
}

QColor StateColour(std::int32_t state) {
    const RunStateLook look = state == status_missed ? no_connection_look()
                                                     : run_state_look((unsigned char)state);
    return ToQColor(look.fill);
}

std::string LocalTime(system_clock::time_point t, bool seconds) {
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char text[16];
    std::strftime(text, sizeof text, seconds ? "%H:%M:%S" : "%H:%M", &tm);
    return text;
}

}  // namespace

TrendView::TrendView(const TrendHistory& history, std::function<Stamp()> clock, QWidget* parent)
    : QWidget(parent), history_(history), clock_(std::move(clock)) {
    // Every pixel is painted here, so nothing beneath has to be.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void TrendView::SetSpan(seconds span) {
    span_ = span;
    update();
}

void TrendView::Freeze(std::optional<Stamp> at) {
    frozen_ = at;
    update();
}

std::vector<TrendView::Strip> TrendView::Strips() const {
    std::vector<Strip> strips = {
        {TrendHistory::poti, "Poti", 0, 100, QColor(0, 128, 64)},
        {TrendHistory::phase, "Phase", 0, 1000, QColor(216, 80, 80)},
        {TrendHistory::current, "Current", 0, 700, QColor(40, 110, 190)},
        {TrendHistory::tracking, "Tracking", -30, 30, QColor(0, 0, 0)},
        {TrendHistory::acc, "AC current", 0, 1000, QColor(0, 128, 0)},
        {TrendHistory::ov, "Output voltage", 0, 1000, QColor(96, 96, 230)},
    };
    if (!history_.has_acc())
        std::erase_if(strips, [](const Strip& s) { return s.series == TrendHistory::acc; });
    return strips;
}

int TrendView::StripHeight() const {
    return (height() - kMarks - kBand - kAxis) / int(Strips().size());
}

QRect TrendView::PlotRect(int strip) const {
    const int h = StripHeight();
    return {kGutter, strip * h + kHeader, width() - kGutter - 1, h - kHeader - 2};
}

QRect TrendView::BandRect() const {
    return {kGutter, StripHeight() * int(Strips().size()) + kMarks, width() - kGutter - 1, kBand};
}

void TrendView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    // The pixel ratio of where the pixels go: the screen's, or an image's the widget is
    // rendered into.
    const qreal dpr = p.paintEngine()->paintDevice()->devicePixelRatioF();
    const Stamp end = frozen_ ? *frozen_ : clock_();
    const std::int64_t end_us = trend_time(end.mono);

    const QRect band = BandRect();
    const QRect band_device = DeviceRect(band, dpr);
    const ColumnGrid grid = grid_ending_at(
        end_us, duration_cast<microseconds>(span_).count(), std::max(1, band_device.width()));

    const std::vector<Strip> strips = Strips();
    for (std::size_t i = 0; i < strips.size(); ++i)
        PaintStrip(p, strips[i], PlotRect(int(i)), grid, dpr, end_us);
    PaintMarks(p, PlotRect(0).top(), band.bottom(), grid, dpr);
    PaintBand(p, band, grid, dpr);
    PaintTimes(p, {kGutter, band.bottom() + 1, band.width(), kAxis}, end, grid, dpr);
}

void TrendView::PaintStrip(QPainter& p, const Strip& strip, QRect plot, const ColumnGrid& grid,
                           qreal dpr, std::int64_t end_us) {
    const Ring<Point>& readings = history_.series(strip.series);
    const bool voltage = strip.series == TrendHistory::ov;

    // Name and latest value above, the scale to the left.
    p.setFont(SizedFont(font(), 10));
    p.setPen(kText);
    const QRect header(2, plot.top() - kHeader, width() - 4, kHeader);
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, strip.name);
    if (const Point* latest = last_at_or_before(readings, end_us)) {
        const bool stale = end_us - latest->t_us > kStaleUs;
        QColor colour = voltage && output_voltage_red(latest->v) ? QColor(255, 0, 0) : strip.colour;
        p.setFont(SizedFont(font(), 11, true));
        p.setPen(stale ? kFaint : colour);
        p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QString::number(latest->v));
    }
    p.setFont(SizedFont(font(), 9));
    p.setPen(kFaint);
    const QRect scale(0, plot.top() - 1, kGutter - 3, plot.height() + 2);
    p.drawText(scale, Qt::AlignRight | Qt::AlignTop, QString::number(strip.max));
    p.drawText(scale, Qt::AlignRight | Qt::AlignBottom, QString::number(strip.min));

    // The readings, in device pixels: one column of the grid a pixel column.
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    const QRect d = DeviceRect(plot, dpr);
    p.fillRect(d, kPlotBackground);
    p.fillRect(d.left(), d.top(), d.width(), 1, kFrame);
    p.fillRect(d.left(), d.bottom(), d.width(), 1, kFrame);
    // One pixel of the widget thick, one device pixel a column wide.
    const int thickness = std::max(1, int(std::lround(dpr)));
    auto y_of = [&](std::int32_t v) {
        const std::int32_t clamped = std::clamp(v, strip.min, strip.max);
        return d.bottom() - thickness -
               int(std::lround(double(clamped - strip.min) * (d.height() - 2 - thickness) /
                               double(strip.max - strip.min)));
    };
    const std::int32_t red_from = voltage ? FirstRedVoltage() : 0;
    if (voltage)
        for (int x = d.left(); x <= d.right(); x += 4)
            p.fillRect(x, y_of(red_from), 2, 1, QColor(255, 0, 0, 110));

    columns_.resize(std::size_t(grid.count));
    reduce_columns(readings, grid, columns_);
    const int join_columns = int(std::max<std::int64_t>(1, kJoinUs / grid.width_us));
    int previous = -1;
    for (int c = 0; c < grid.count && c < d.width(); ++c) {
        const Column& column = columns_[std::size_t(c)];
        if (!column.any) continue;
        const QColor colour = voltage && output_voltage_red(column.max) ? QColor(255, 0, 0)
                                                                        : strip.colour;
        int top = y_of(column.max), bottom = y_of(column.min);
        if (previous >= 0 && c - previous <= join_columns) {
            // The columns without a reading carry the line from the one before to this one.
            const int from = y_of(columns_[std::size_t(previous)].last);
            const int to = y_of(column.first);
            int last_y = from;
            for (int k = previous + 1; k < c; ++k) {
                const int y = from + (to - from) * (k - previous) / (c - previous);
                p.fillRect(d.left() + k, std::min(last_y, y), 1, std::abs(y - last_y) + thickness,
                           colour);
                last_y = y;
            }
            top = std::min(top, last_y);
            bottom = std::max(bottom, last_y);
        }
        p.fillRect(d.left() + c, top, 1, bottom - top + thickness, colour);
        previous = c;
    }
    p.restore();
}

void TrendView::PaintMarks(QPainter& p, int top, int bottom, const ColumnGrid& grid, qreal dpr) {
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    const int left = int(std::lround(kGutter * dpr));
    const int y0 = int(std::lround(top * dpr));
    const int marks_top = int(std::lround((bottom + 1 - kBand - kMarks) * dpr));
    const int y1 = int(std::lround((bottom + 1) * dpr));
    const Ring<TrendHistory::Mark>& marks = history_.marks();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const TrendHistory::Mark& mark = marks[i];
        if (mark.t_us < grid.begin_us || mark.t_us >= grid.end_us()) continue;
        const int x = left + grid.ColumnOf(mark.t_us);
        QColor colour = mark.fault ? kFaultMark : kOperatorMark;
        p.fillRect(x, marks_top, 1, y1 - marks_top, colour);
        colour.setAlpha(45);
        p.fillRect(x, y0, 1, marks_top - y0, colour);
    }
    p.restore();
}

void TrendView::PaintBand(QPainter& p, QRect band, const ColumnGrid& grid, qreal dpr) {
    p.setFont(SizedFont(font(), 9));
    p.setPen(kFaint);
    p.drawText(QRect(0, band.top() - 2, kGutter - 3, band.height() + 4),
               Qt::AlignRight | Qt::AlignVCenter, "Run");
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    const QRect d = DeviceRect(band, dpr);
    p.fillRect(d, kPlotBackground);
    states_.resize(std::size_t(grid.count));
    reduce_states(history_.states(), grid, states_);
    // A state holds until the next status step, unless the line was quiet for long.
    const int join_columns = int(std::max<std::int64_t>(1, kJoinUs / grid.width_us));
    int previous = -1;
    for (int c = 0; c < grid.count; ++c) {
        if (states_[std::size_t(c)] == no_state) continue;
        if (previous >= 0 && c - previous <= join_columns)
            std::fill(states_.begin() + previous + 1, states_.begin() + c,
                      states_[std::size_t(previous)]);
        previous = c;
    }
    // Neighbouring columns of one state are filled as one rectangle.
    for (int c = 0; c < grid.count && c < d.width();) {
        const std::int32_t state = states_[std::size_t(c)];
        int next = c + 1;
        while (next < grid.count && next < d.width() && states_[std::size_t(next)] == state)
            ++next;
        if (state != no_state) p.fillRect(d.left() + c, d.top(), next - c, d.height(), StateColour(state));
        c = next;
    }
    p.restore();
}

void TrendView::PaintTimes(QPainter& p, QRect axis, const Stamp& end, const ColumnGrid& grid,
                           qreal dpr) {
    const seconds step = span_ <= minutes(1) ? seconds(15) : span_ <= minutes(10) ? minutes(2)
                                                                                  : minutes(15);
    const bool with_seconds = step < minutes(1);
    p.setFont(SizedFont(font(), 9));
    const QFontMetrics metrics(p.font());
    const auto begin_wall = end.wall - span_;
    auto tick = ceil<seconds>(begin_wall);
    tick += (step - tick.time_since_epoch() % step) % step;
    const std::int64_t end_us = trend_time(end.mono);
    for (; tick <= end.wall; tick += step) {
        // The tick's place on the strips' grid, from its distance to the picture's end.
        const std::int64_t t_us = end_us - duration_cast<microseconds>(end.wall - tick).count();
        if (t_us < grid.begin_us) continue;
        const int x = axis.left() + int((t_us - grid.begin_us) / grid.width_us / dpr);
        p.fillRect(x, axis.top(), 1, 3, kFaint);
        const QString label = QString::fromStdString(LocalTime(tick, with_seconds));
        const int w = metrics.horizontalAdvance(label);
        if (x - w / 2 < 0 || x + w / 2 > width()) continue;
        p.setPen(kText);
        p.drawText(QRect(x - w / 2 - 1, axis.top() + 2, w + 2, axis.height() - 2),
                   Qt::AlignCenter, label);
    }
}
