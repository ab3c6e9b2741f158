#include "record/trend_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

#include <QBackingStore>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "platform/window/qt_color.h"
#include "poll/status_look.h"

namespace {

using namespace std::chrono;

constexpr int kGutter = 30;  // the scale's numbers left of the strips
constexpr int kHeader = 12;  // a strip's name and value above its readings
constexpr int kMarks = 5;    // the row of event marks above the band
constexpr int kBand = 9;
constexpr int kAxis = 13;
// Readings further apart than this are not joined: the line was lost or not polled.
constexpr std::int64_t kJoinUs = 2'000'000;
// The right-hand edge that a new reading changes while the strips stand: the latest values
// and the newest columns, with the line joining them to the readings before.
constexpr int kNewest = 48;
// The most rows filled at once.
constexpr int kBandRows = 40;
// A latest value older than this is shown in grey.
constexpr std::int64_t kStaleUs = 2'000'000;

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

// The row of a value on a strip's scale, in device pixels: a line of the given thickness
// inside the frame, values beyond the scale at its edge.
class PlotY {
  public:
    PlotY(const TrendView::Strip& strip, QRect d, int thickness)
        : min_(strip.min),
          max_(strip.max),
          base_(d.bottom() - thickness),
          scale_(double(d.height() - 2 - thickness) / double(strip.max - strip.min)) {}

    int operator()(std::int32_t v) const {
        return base_ - int(double(std::clamp(v, min_, max_) - min_) * scale_ + 0.5);
    }

  private:
    std::int32_t min_, max_;
    int base_;
    double scale_;
};

QColor StateColour(std::int32_t state) {
    const RunStateLook look =
        state == status_missed ? no_connection_look() : run_state_look((unsigned char)state);
    return ToQColor(look.fill);
}

}  // namespace

QFont sized_font(QFont font, int pixels, bool bold) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

std::string clock_text(system_clock::time_point t, bool seconds) {
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char text[16];
    std::strftime(text, sizeof text, seconds ? "%H:%M:%S" : "%H:%M", &tm);
    return text;
}

TrendView::~TrendView() = default;

TrendView::TrendView(const TrendHistory& history, std::function<Stamp()> clock, QWidget* parent)
    : QWidget(parent), history_(history), clock_(std::move(clock)) {
    // Every pixel is painted here, so nothing beneath has to be.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    TakeFont();
}

void TrendView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) TakeFont();
    QWidget::changeEvent(event);
}

void TrendView::TakeFont() {
    name_font_ = sized_font(font(), 10);
    value_font_ = sized_font(font(), 11, true);
    small_font_ = sized_font(font(), 9);
    glyphs_.clear();
    background_ = QImage();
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
                          c.range.max + c.shown_offset,
                          QColor(GetRValue(c.trend_colour), GetGValue(c.trend_colour),
                                 GetBValue(c.trend_colour))});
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

QRect TrendView::MarksAndBandRect() const {
    const QRect band = BandRect();
    return {band.left(), band.top() - kMarks, band.width(), kMarks + kBand};
}

QRect TrendView::TimeRow() const {
    const int top = BandRect().bottom() + 1;
    return {0, top, width(), height() - top};
}

QRect TrendView::AxisRect() const {
    const QRect band = BandRect();
    return {band.left(), band.bottom() + 1, band.width(), kAxis};
}

// The pixels of an image of 32 bits a pixel, written straight into its memory, inside a clip:
// a picture of part of the widget touches the memory of that part alone.
class TrendView::Pixels {
  public:
    Pixels(QImage& image, QRect clip)
        : bits_(image.bits()),
          stride_(image.bytesPerLine()),
          clip_(clip & QRect(QPoint(0, 0), image.size())) {}

    // A picture of the same format with its top-left corner at (x, y).
    void Blit(const QImage& image, int x, int y) {
        const QRect r = QRect(x, y, image.width(), image.height()) & clip_;
        for (int row = r.top(); row <= r.bottom(); ++row)
            std::memcpy(bits_ + row * stride_ + r.left() * 4,
                        image.constScanLine(row - y) + (r.left() - x) * 4,
                        std::size_t(r.width()) * 4);
    }

    // The columns a drawing reaches, in device pixels: those of its clip.
    int Left() const { return clip_.left(); }
    int Right() const { return clip_.right(); }
    bool Reaches(QRect r) const { return clip_.intersects(r); }

    // A vertical run of pixels.
    void FillColumn(int x, int top, int rows, QRgb colour) {
        if (x < clip_.left() || x > clip_.right()) return;
        const int to = std::min(top + rows, clip_.bottom() + 1);
        for (int y = std::max(top, clip_.top()); y < to; ++y)
            reinterpret_cast<QRgb*>(bits_ + y * stride_)[x] = colour;
    }

  private:
    uchar* bits_;
    qsizetype stride_;
    QRect clip_;
};

void TrendView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // The pixel ratio of where the pixels go: the screen's, or an image's the widget is
    // rendered into.
    const qreal dpr = p.paintEngine()->paintDevice()->devicePixelRatioF();
    const std::vector<Strip> strips = Strips();
    const QSize size(int(std::lround(width() * dpr)), int(std::lround(height() * dpr)));
    if (background_.size() != size || background_.devicePixelRatio() != dpr ||
        background_strips_ != strips.size())
        PaintBackground(strips, dpr);
    if (canvas_.size() != size) canvas_ = QImage(size, QImage::Format_RGB32);
    canvas_.setDevicePixelRatio(dpr);
    const Stamp end = frozen_ ? *frozen_ : clock_();
    const std::int64_t end_us = trend_time(end.mono);
    const QRect band = DeviceRect(BandRect(), dpr);
    const ColumnGrid grid = grid_ending_at(end_us, duration_cast<microseconds>(span_).count(),
                                           std::max(1, band.width()));
    // One pixel of the widget thick, one device pixel a column wide.
    const int thickness = std::max(1, int(std::lround(dpr)));
    std::vector<QRect> plots;
    for (std::size_t i = 0; i < strips.size(); ++i)
        plots.push_back(DeviceRect(PlotRect(int(i)), dpr));
    const QRect marks_and_band = DeviceRect(MarksAndBandRect(), dpr);
    const QRect axis = DeviceRect(AxisRect(), dpr);
    // Only the parts asked for are put on the widget, so only there is the ground laid.
    for (const QRect& part : event->region()) {
        const QRect dirty = DeviceRect(part, dpr) & QRect(QPoint(0, 0), size);
        uchar* canvas = canvas_.bits();
        for (int y = dirty.top(); y <= dirty.bottom(); ++y)
            std::memcpy(canvas + y * canvas_.bytesPerLine() + dirty.left() * 4,
                        background_.constScanLine(y) + dirty.left() * 4,
                        std::size_t(dirty.width()) * 4);
        Pixels pixels(canvas_, dirty);
        for (std::size_t i = 0; i < strips.size(); ++i)
            if (plots[i].intersects(dirty)) DrawStrip(pixels, strips[i], plots[i], grid, thickness);
        if (marks_and_band.intersects(dirty)) {
            DrawMarks(pixels, marks_and_band, grid);
            DrawBand(pixels, band, grid);
        }
        DrawValues(pixels, strips, end_us, dpr);
        if (axis.intersects(dirty)) DrawTimes(pixels, axis, end, grid, dpr);

        // Drawn in bands of rows: Qt spreads a picture of many rows over a thread pool, which
        // costs more than it saves on one this small.
        for (int top = dirty.top(); top <= dirty.bottom(); top += kBandRows) {
            const int rows = std::min(kBandRows, dirty.bottom() + 1 - top);
            p.drawImage(QRectF(dirty.left() / dpr, top / dpr, dirty.width() / dpr, rows / dpr),
                        canvas_, QRectF(dirty.left(), top, dirty.width(), rows));
        }
    }
    // What the screen shows: a picture rendered elsewhere, a grab, leaves that as it is.
    QBackingStore* store = window()->backingStore();
    if (store && p.paintEngine()->paintDevice() == store->paintDevice())
        painted_ = Painted{grid, history_.changes(), StaleSeries(end_us), TicksUpTo(end)};
}

void TrendView::Refresh() {
    if (frozen_) return;
    if (!painted_) {
        update();
        return;
    }
    const Stamp now = clock_();
    const std::int64_t end_us = trend_time(now.mono);
    const ColumnGrid grid =
        grid_ending_at(end_us, duration_cast<microseconds>(span_).count(), painted_->grid.count);
    if (grid.begin_us != painted_->grid.begin_us || grid.width_us != painted_->grid.width_us) {
        if (!MoveOn(grid)) update();
    } else if (history_.changes() != painted_->changes || StaleSeries(end_us) != painted_->stale)
        update(NewestRect());
    // A time mark comes in at the newest column as its moment passes, between moves.
    if (TicksUpTo(now) != painted_->ticks) update(TimeRow());
}

bool TrendView::MoveOn(const ColumnGrid& grid) {
    // Moved by whole pixels of the widget only: a column is a device pixel.
    const qreal dpr = devicePixelRatioF();
    const int whole = int(dpr);
    if (whole != dpr || grid.width_us != painted_->grid.width_us ||
        grid.count != painted_->grid.count)
        return false;
    const std::int64_t columns = (grid.begin_us - painted_->grid.begin_us) / grid.width_us;
    const std::vector<Strip> strips = Strips();
    if (columns <= 0 || columns % whole != 0 || columns > grid.count / 2 ||
        strips.size() != background_strips_)
        return false;
    const int dx = int(columns) / whole;
    for (std::size_t i = 0; i < strips.size(); ++i)
        scroll(-dx, 0, PlotRect(int(i)));
    scroll(-dx, 0, MarksAndBandRect());
    // What the moved picture cannot carry over. The newest columns, which may have taken
    // readings since they were drawn. The oldest, where a fresh picture starts its line
    // without the reading before the span. The threshold's dashes, which stand. The time row.
    const int joined = JoinedColumns(grid);
    update(QRect(kGutter, 0, joined / whole + 2, MarksAndBandRect().bottom() + 1));
    update(QRect(width() - kNewest - dx, 0, kNewest + dx, height()));
    update(TimeRow());
    for (std::size_t i = 0; i < strips.size(); ++i)
        if (strips[i].series == Channel::ov) {
            const int y = PlotY(strips[i], DeviceRect(PlotRect(int(i)), dpr),
                                whole)(channel(Channel::ov).threshold->from);
            update(QRect(kGutter, y / whole, width() - kGutter, 1));
        }
    painted_->grid = grid;
    return true;
}

QRect TrendView::NewestRect() const {
    return {width() - kNewest, 0, kNewest, height()};
}

int TrendView::StaleSeries(std::int64_t end_us) const {
    int stale = 0;
    for (int s = 0; s < TrendHistory::series_count; ++s) {
        const Ring<Point>& readings = history_.series(Channel(s));
        if (!readings.empty() && end_us - readings.back().t_us > kStaleUs) stale |= 1 << s;
    }
    return stale;
}

void TrendView::PaintBackground(const std::vector<Strip>& strips, qreal dpr) {
    background_ = QImage(QSize(int(std::lround(width() * dpr)), int(std::lround(height() * dpr))),
                         QImage::Format_RGB32);
    background_.setDevicePixelRatio(dpr);
    background_strips_ = strips.size();
    glyphs_.clear();
    background_.fill(kBackground);
    QPainter p(&background_);
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const Strip& strip = strips[i];
        const QRect plot = PlotRect(int(i));
        p.setFont(name_font_);
        p.setPen(kText);
        p.drawText(QRect(2, plot.top() - kHeader, width() - 4, kHeader),
                   Qt::AlignLeft | Qt::AlignVCenter, strip.name);
        p.setFont(small_font_);
        p.setPen(kFaint);
        const QRect scale(0, plot.top() - 1, kGutter - 3, plot.height() + 2);
        p.drawText(scale, Qt::AlignRight | Qt::AlignTop, QString::number(strip.max));
        p.drawText(scale, Qt::AlignRight | Qt::AlignBottom, QString::number(strip.min));
    }
    p.drawText(QRect(0, BandRect().top() - 2, kGutter - 3, kBand + 4),
               Qt::AlignRight | Qt::AlignVCenter, "Run");
    p.end();

    // The strips' ground and frames, and the output voltage's red threshold, in device pixels.
    const int thickness = std::max(1, int(std::lround(dpr)));
    Pixels pixels(background_, background_.rect());
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QRect d = DeviceRect(PlotRect(int(i)), dpr);
        for (int x = d.left(); x <= d.right(); ++x) {
            pixels.FillColumn(x, d.top(), d.height(), kPlotBackground.rgb());
            pixels.FillColumn(x, d.top(), 1, kFrame.rgb());
            pixels.FillColumn(x, d.bottom(), 1, kFrame.rgb());
        }
        if (strips[i].series != Channel::ov) continue;
        const int y = PlotY(strips[i], d, thickness)(channel(Channel::ov).threshold->from);
        for (int x = d.left(); x <= d.right(); x += 4) {
            pixels.FillColumn(x, y, 1, kThreshold.rgb());
            pixels.FillColumn(x + 1, y, 1, kThreshold.rgb());
        }
    }
    const QRect band = DeviceRect(BandRect(), dpr);
    for (int x = band.left(); x <= band.right(); ++x)
        pixels.FillColumn(x, band.top(), band.height(), kPlotBackground.rgb());
}

// The columns of a plot to visit for a drawing clipped to part of it: those inside the clip,
// with as many on each side as a line may join across, since a line into the clip starts or
// ends there.
std::pair<int, int> TrendView::ReachedColumns(const Pixels& pixels, QRect plot,
                                              const ColumnGrid& grid, int join_columns) {
    const int first = std::max(0, pixels.Left() - plot.left() - join_columns - 1);
    const int end =
        std::min({grid.count, plot.width(), pixels.Right() - plot.left() + join_columns + 2});
    return {first, end};
}

void TrendView::DrawStrip(Pixels& pixels, const Strip& strip, QRect d, const ColumnGrid& grid,
                          int thickness) {
    const bool voltage = strip.series == Channel::ov;
    const QRgb colour = strip.colour.rgb();
    const QRgb red = qRgb(255, 0, 0);
    const PlotY y_of(strip, d, thickness);

    const std::span<const Column> columns = strip_columns_[std::size_t(strip.series)].Update(
        history_.series(strip.series), grid, Column{}, fold_reading);
    const int join_columns = JoinedColumns(grid);
    int previous = -1;
    const auto [first, end] = ReachedColumns(pixels, d, grid, join_columns);
    for (int c = first; c < end; ++c) {
        const Column& column = columns[std::size_t(c)];
        if (!column.any) continue;
        const QRgb ink = voltage && beyond_threshold(Channel::ov, column.max) ? red : colour;
        int top = y_of(column.max), bottom = y_of(column.min);
        if (previous >= 0 && c - previous <= join_columns) {
            // The columns without a reading carry the line from the one before to this one.
            const int from = y_of(columns[std::size_t(previous)].last);
            const int to = y_of(column.first);
            int last_y = from;
            for (int k = previous + 1; k < c; ++k) {
                const int y = from + (to - from) * (k - previous) / (c - previous);
                pixels.FillColumn(d.left() + k, std::min(last_y, y),
                                  std::abs(y - last_y) + thickness, ink);
                last_y = y;
            }
            top = std::min(top, last_y);
            bottom = std::max(bottom, last_y);
        }
        pixels.FillColumn(d.left() + c, top, bottom - top + thickness, ink);
        previous = c;
    }
}

void TrendView::DrawMarks(Pixels& pixels, QRect row, const ColumnGrid& grid) {
    const Ring<TrendHistory::Mark>& marks = history_.marks();
    marks.ForEachFrom(first_at_or_after(marks, grid.begin_us), [&](const TrendHistory::Mark& mark) {
        if (mark.t_us >= grid.end_us()) return false;
        pixels.FillColumn(row.left() + grid.ColumnOf(mark.t_us), row.top(), row.height(),
                          (mark.fault ? kFaultMark : kOperatorMark).rgb());
        return true;
    });
}

void TrendView::DrawBand(Pixels& pixels, QRect band, const ColumnGrid& grid) {
    const std::span<const std::int32_t> states =
        state_columns_.Update(history_.states(), grid, no_state, fold_state);
    // A state holds until the next status step, unless the line was quiet for long.
    const int join_columns = JoinedColumns(grid);
    int previous = -1;
    QRgb held = 0;
    const auto [first, end] = ReachedColumns(pixels, band, grid, join_columns);
    for (int c = first; c < end; ++c) {
        const std::int32_t state = states[std::size_t(c)];
        if (state == no_state) continue;
        if (previous >= 0 && c - previous <= join_columns)
            for (int k = previous + 1; k < c; ++k)
                pixels.FillColumn(band.left() + k, band.top(), band.height(), held);
        held = StateColour(state).rgb();
        pixels.FillColumn(band.left() + c, band.top(), band.height(), held);
        previous = c;
    }
}

// The characters of numbers and times, each drawn once for a font and an ink on the white of
// the headers and the time row: a value changes with every reading, and laying its text out
// each time would cost more than all the rest of a picture.
class TrendView::Glyphs {
  public:
    Glyphs(const QFont& font, const QColor& ink, qreal dpr) {
        const QFontMetricsF metrics(font);
        height_ = int(std::ceil(metrics.height() * dpr));
        for (char c : kCharacters) {
            const QString text(QChar::fromLatin1(c));
            QImage glyph(std::max(1, int(std::lround(metrics.horizontalAdvance(text) * dpr))),
                         height_, QImage::Format_RGB32);
            glyph.fill(kBackground);
            glyph.setDevicePixelRatio(dpr);
            QPainter p(&glyph);
            p.setFont(font);
            p.setPen(ink);
            p.drawText(QPointF(0, metrics.ascent()), text);
            glyphs_.push_back(glyph);
        }
    }

    int Height() const { return height_; }
    // The text's width in device pixels; characters that are not a digit, '-' or ':' take none.
    int Width(std::string_view text) const {
        int width = 0;
        for (char c : text)
            if (const QImage* glyph = Of(c)) width += glyph->width();
        return width;
    }
    // Sets the text with its top-left corner at (x, y), in device pixels.
    void Draw(Pixels& pixels, int x, int y, std::string_view text) const {
        for (char c : text)
            if (const QImage* glyph = Of(c)) {
                pixels.Blit(*glyph, x, y);
                x += glyph->width();
            }
    }

  private:
    static constexpr std::string_view kCharacters = "0123456789-:";
    const QImage* Of(char c) const {
        const std::size_t i = kCharacters.find(c);
        return i == std::string_view::npos ? nullptr : &glyphs_[i];
    }

    int height_ = 0;
    std::vector<QImage> glyphs_;
};

const TrendView::Glyphs& TrendView::GlyphsOf(const QFont& font, const QColor& ink, qreal dpr) {
    auto& glyphs = glyphs_[{&font == &value_font_, ink.rgb()}];
    if (!glyphs) glyphs = std::make_unique<Glyphs>(font, ink, dpr);
    return *glyphs;
}

void TrendView::DrawValues(Pixels& pixels, const std::vector<Strip>& strips, std::int64_t end_us,
                           qreal dpr) {
    for (std::size_t i = 0; i < strips.size(); ++i) {
        const QRect header =
            DeviceRect({2, PlotRect(int(i)).top() - kHeader, width() - 4, kHeader}, dpr);
        if (!pixels.Reaches(header)) continue;
        const Strip& strip = strips[i];
        const Point* latest = last_at_or_before(history_.series(strip.series), end_us);
        if (!latest) continue;
        const bool red = strip.series == Channel::ov && beyond_threshold(Channel::ov, latest->v);
        // A held picture's values are no live readings, and must not look like them.
        const bool faint = frozen_ || end_us - latest->t_us > kStaleUs;
        const Glyphs& glyphs = GlyphsOf(value_font_,
                                        faint ? kFaint
                                        : red ? QColor(255, 0, 0)
                                              : strip.colour,
                                        dpr);
        char digits[16];
        const std::string_view text(digits,
                                    std::to_chars(digits, digits + sizeof digits, latest->v).ptr);
        glyphs.Draw(pixels, header.right() + 1 - glyphs.Width(text),
                    header.top() + (header.height() - glyphs.Height()) / 2, text);
    }
}

seconds TrendView::TickStep() const {
    return span_ <= minutes(1) ? seconds(15) : span_ <= minutes(10) ? minutes(2) : minutes(15);
}

std::int64_t TrendView::TicksUpTo(const Stamp& end) const {
    return duration_cast<seconds>(end.wall.time_since_epoch()) / TickStep();
}

void TrendView::DrawTimes(Pixels& pixels, QRect axis, const Stamp& end, const ColumnGrid& grid,
                          qreal dpr) {
    const seconds step = TickStep();
    const bool with_seconds = step < minutes(1);
    const Glyphs& glyphs = GlyphsOf(small_font_, kText, dpr);
    const auto begin_wall = end.wall - span_;
    auto tick = ceil<seconds>(begin_wall);
    tick += (step - tick.time_since_epoch() % step) % step;
    const std::int64_t end_us = trend_time(end.mono);
    for (; tick <= end.wall; tick += step) {
        // The tick's place on the strips' grid, from its distance to the picture's end.
        const std::int64_t t_us = end_us - duration_cast<microseconds>(end.wall - tick).count();
        if (t_us < grid.begin_us) continue;
        const int x = axis.left() + grid.ColumnOf(t_us);
        pixels.FillColumn(x, axis.top(), int(std::lround(3 * dpr)), kFaint.rgb());
        const std::string label = clock_text(tick, with_seconds);
        const int w = glyphs.Width(label);
        if (x - w / 2 < 0 || x + w - w / 2 > canvas_.width()) continue;
        glyphs.Draw(pixels, x - w / 2, axis.top() + int(std::lround(2 * dpr)), label);
    }
}
