#include "record/trend_view.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>

#include "platform/window/qt_color.h"
#include "poll/status_look.h"
#include "record/reference_band.h"
#include "record/trend_texts.h"

namespace {

using namespace std::chrono;

constexpr int kGutter = 30;  // the scale's numbers left of the strips
constexpr int kHeader = 12;  // a strip's name and value above its readings
constexpr int kMarks = 5;    // the row of event marks above the band
constexpr int kBand = 9;
constexpr int kAxis = 13;
// Readings further apart than this are not joined: the line was lost or not polled.
constexpr std::int64_t kJoinUs = 2'000'000;

const QColor kBackground(255, 255, 255);
const QColor kPlotBackground(246, 246, 246);
const QColor kFrame(208, 208, 208);
const QColor kText(64, 64, 64);
const QColor kFaint(150, 150, 150);
const QColor kOperatorMark(40, 90, 200);
const QColor kFaultMark(200, 0, 0);
const QColor kThreshold(255, 160, 160);

// How many columns a line may join across on the grid: at least the next one.
int JoinedColumns(const ColumnGrid& grid) {
    return int(std::max<std::int64_t>(1, kJoinUs / grid.width_us));
}

// A rectangle in logical coordinates in device pixels.
QRect DeviceRect(QRect r, qreal dpr) {
    const int left = int(std::lround(r.left() * dpr));
    const int top = int(std::lround(r.top() * dpr));
    const int right = int(std::lround((r.right() + 1) * dpr));
    const int bottom = int(std::lround((r.bottom() + 1) * dpr));
    return {left, top, right - left, bottom - top};
}

// The row of a value on a strip's scale in device pixels, for a line of the given thickness
// inside the frame d; values beyond the scale at its edge.
int PlotRow(const TrendView::Strip& strip, QRect d, int thickness, double v) {
    const double scale = double(d.height() - 2 - thickness) / double(strip.max - strip.min);
    return d.bottom() - thickness -
           int((std::clamp(v, double(strip.min), double(strip.max)) - strip.min) * scale + 0.5);
}

QColor StateColour(std::int32_t state) {
    const RunStateLook look =
        state == status_missed ? no_connection_look() : run_state_look((unsigned char)state);
    return ToQColor(look.fill);
}

// The time between two marks of the time row.
seconds TickStep(seconds span) {
    return span <= minutes(1) ? seconds(15) : span <= minutes(10) ? minutes(2) : minutes(15);
}

}  // namespace

TrendView::TrendView(const TrendHistory& history, std::function<Stamp()> clock, QWidget* parent)
    : QWidget(parent), history_(history), clock_(std::move(clock)) {
    // Every pixel is painted here, so nothing beneath has to be.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    ProvideTrendAccessible();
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
    std::vector<Strip> strips;
    for (const ChannelDescription& c : channel_table) {
        if (c.channel == Channel::acc && !history_.has_acc()) continue;
        strips.push_back({c.channel, c.name, c.range.min + c.shown_offset,
                          c.range.max + c.shown_offset, ToQColor(c.trend_colour)});
    }
    return strips;
}

int TrendView::StripCount() const {
    return history_.has_acc() ? TrendHistory::series_count : TrendHistory::series_count - 1;
}

int TrendView::StripHeight() const {
    return (height() - kMarks - kBand - kAxis) / StripCount();
}

QRect TrendView::PlotRect(int strip) const {
    const int h = StripHeight();
    return {kGutter, strip * h + kHeader, width() - kGutter - 1, h - kHeader - 2};
}

QRect TrendView::BandRect() const {
    return {kGutter, StripHeight() * StripCount() + kMarks, width() - kGutter - 1, kBand};
}

void TrendView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The pixel ratio of where the pixels go: the screen's, or an image's the widget is
    // rendered into.
    const qreal dpr = p.paintEngine()->paintDevice()->devicePixelRatioF();
    const std::vector<Strip> strips = Strips();
    p.fillRect(rect(), kBackground);
    const Stamp end = End();
    const std::int64_t end_us = trend_time(end.mono);
    const QRect band = DeviceRect(BandRect(), dpr);
    const ColumnGrid grid = grid_ending_at(end_us, duration_cast<microseconds>(span_).count(),
                                           std::max(1, band.width()));
    p.save();
    p.scale(1 / dpr, 1 / dpr);
    // One pixel of the widget thick.
    const int thickness = std::max(1, int(std::lround(dpr)));
    for (std::size_t i = 0; i < strips.size(); ++i)
        DrawStrip(p, strips[i], DeviceRect(PlotRect(int(i)), dpr), grid, thickness);
    DrawBand(p, band, int(std::lround(kMarks * dpr)), grid);
    p.restore();
    DrawTexts(p, strips, end_us);
    DrawTimes(p, band.left(), end, grid, dpr);
}

void TrendView::DrawTexts(QPainter& p, const std::vector<Strip>& strips, std::int64_t end_us) {
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const Strip& strip = strips[i];
        const QRect plot = PlotRect(int(i));
        const QRect header(2, plot.top() - kHeader, width() - 4, kHeader);
        p.setFont(sized_font(font(), 10));
        p.setPen(kText);
        p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                   QCoreApplication::translate("Panel", strip.name));
        p.setFont(sized_font(font(), 9));
        p.setPen(kFaint);
        const QRect scale(0, plot.top() - 1, kGutter - 3, plot.height() + 2);
        p.drawText(scale, Qt::AlignRight | Qt::AlignTop, QString::number(strip.max));
        p.drawText(scale, Qt::AlignRight | Qt::AlignBottom, QString::number(strip.min));
        const Point* latest = last_at_or_before(history_.series(strip.series), end_us);
        if (!latest) continue;
        const bool red = strip.series == Channel::ov && beyond_threshold(Channel::ov, latest->v);
        // A held picture's values are no live readings, and must not look like them.
        const bool faint = frozen_ || end_us - latest->t_us > TrendView::kStaleUs;
        p.setFont(sized_font(font(), 11, true));
        p.setPen(faint ? kFaint : red ? QColor(Qt::red) : strip.colour);
        p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QString::number(latest->v));
    }
    p.setFont(sized_font(font(), 9));
    p.setPen(kFaint);
    p.drawText(QRect(0, BandRect().top() - 2, kGutter - 3, kBand + 4),
               Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("Trend", "Run"));
}

void TrendView::DrawStrip(QPainter& p, const Strip& strip, QRect d, const ColumnGrid& grid,
                          int thickness) {
    const bool voltage = strip.series == Channel::ov;
    const auto y_of = [&](double v) { return PlotRow(strip, d, thickness, v); };
    // The ground and frame, the reference's band while a run goes on, and the output
    // voltage's threshold dashed in red.
    p.fillRect(d, kPlotBackground);
    if (history_.reference() && history_.open_run_start())
        draw_reference_band(p, *history_.reference(), strip.series, *history_.open_run_start(), d,
                            grid, strip.colour, y_of);
    p.fillRect(QRect(d.left(), d.top(), d.width(), 1), kFrame);
    p.fillRect(QRect(d.left(), d.bottom(), d.width(), 1), kFrame);
    for (int x = d.left(); voltage && x <= d.right(); x += 4)
        p.fillRect(
            QRect(x, y_of(channel(Channel::ov).threshold->from), std::min(2, d.right() + 1 - x), 1),
            kThreshold);
    std::vector<Column> columns(std::size_t(grid.count));
    reduce_columns(history_.series(strip.series), grid, columns);
    const int join_columns = JoinedColumns(grid);
    int previous = -1;
    for (int c = 0; c < std::min(grid.count, d.width()); ++c) {
        const Column& column = columns[std::size_t(c)];
        if (!column.any) continue;
        const QColor ink =
            voltage && beyond_threshold(Channel::ov, column.max) ? QColor(Qt::red) : strip.colour;
        int top = y_of(column.max), bottom = y_of(column.min);
        if (previous >= 0 && c - previous <= join_columns) {
            // The columns without a reading carry the line from the one before to this one.
            const int from = y_of(columns[std::size_t(previous)].last);
            const int to = y_of(column.first);
            int last_y = from;
            for (int k = previous + 1; k < c; ++k) {
                const int y = from + (to - from) * (k - previous) / (c - previous);
                p.fillRect(
                    QRect(d.left() + k, std::min(last_y, y), 1, std::abs(y - last_y) + thickness),
                    ink);
                last_y = y;
            }
            top = std::min(top, last_y);
            bottom = std::max(bottom, last_y);
        }
        p.fillRect(QRect(d.left() + c, top, 1, bottom - top + thickness), ink);
        previous = c;
    }
}

void TrendView::DrawBand(QPainter& p, QRect band, int marks, const ColumnGrid& grid) {
    p.fillRect(band, kPlotBackground);
    const Ring<TrendHistory::Mark>& ring = history_.marks();
    ring.ForEachFrom(first_at_or_after(ring, grid.begin_us), [&](const TrendHistory::Mark& mark) {
        if (mark.t_us >= grid.end_us()) return false;
        p.fillRect(QRect(band.left() + grid.ColumnOf(mark.t_us), band.top() - marks, 1, marks),
                   mark.fault ? kFaultMark : kOperatorMark);
        return true;
    });
    std::vector<std::int32_t> states(std::size_t(grid.count));
    reduce_states(history_.states(), grid, states);
    // A state holds until the next status step, unless the line was quiet for long.
    const int join_columns = JoinedColumns(grid);
    int previous = -1;
    QColor held;
    for (int c = 0; c < std::min(grid.count, band.width()); ++c) {
        const std::int32_t state = states[std::size_t(c)];
        if (state == no_state) continue;
        const int from = previous >= 0 && c - previous <= join_columns ? previous + 1 : c;
        p.fillRect(QRect(band.left() + from, band.top(), c - from, band.height()), held);
        held = StateColour(state);
        p.fillRect(QRect(band.left() + c, band.top(), 1, band.height()), held);
        previous = c;
    }
}

void TrendView::DrawTimes(QPainter& p, int left, const Stamp& end, const ColumnGrid& grid,
                          qreal dpr) {
    const seconds step = TickStep(span_);
    const bool with_seconds = step < minutes(1);
    const QFont font = sized_font(this->font(), 9);
    const QFontMetrics metrics(font);
    const int top = BandRect().bottom() + 1;
    p.setFont(font);
    p.setPen(kText);
    auto tick = ceil<seconds>(end.wall - span_);
    tick += (step - tick.time_since_epoch() % step) % step;
    const std::int64_t end_us = trend_time(end.mono);
    for (; tick <= end.wall; tick += step) {
        // The tick's place on the strips' grid, from its distance to the picture's end.
        const std::int64_t t_us = end_us - duration_cast<microseconds>(end.wall - tick).count();
        if (t_us < grid.begin_us) continue;
        const int x = left + grid.ColumnOf(t_us);
        p.save();
        p.scale(1 / dpr, 1 / dpr);
        p.fillRect(QRect(x, int(std::lround(top * dpr)), 1, int(std::lround(3 * dpr))), kFaint);
        p.restore();
        // The label is left out where it would reach beyond the widget.
        const QString label = QString::fromStdString(clock_text(tick, with_seconds));
        const int w = metrics.horizontalAdvance(label);
        const int label_left = int(std::lround(x / dpr)) - w / 2;
        if (label_left < 0 || label_left + w > width()) continue;
        p.drawText(QPoint(label_left, top + 2 + metrics.ascent()), label);
    }
}
