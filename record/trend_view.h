#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QWidget>

#include "record/trend_history.h"

// The strips of the trend page: one per measurement with its name, its latest value and its
// scale, the run state as a band in the indicator's colours, the moments of events marked, and
// the time below. Drawn in device pixels, so lines stay sharp at any pixel ratio: each strip is
// reduced to its pixel columns when it is painted, over the span shown only, and its columns
// are set straight into an image over a ground drawn once per size; QPainter puts the image
// and the changing texts on the widget.
class TrendView : public QWidget {
  public:
    explicit TrendView(const TrendHistory& history, std::function<Stamp()> clock,
                       QWidget* parent = nullptr);
    ~TrendView() override;

    std::chrono::seconds Span() const { return span_; }
    void SetSpan(std::chrono::seconds span);
    // Holds the picture at a moment while the history goes on filling; nullopt follows the
    // clock again.
    void Freeze(std::optional<Stamp> at);
    bool Frozen() const { return frozen_.has_value(); }
    // Asks for a picture if it would show something the last one did not: when the strips
    // have moved on by a column, the columns that came in and the edges (or all of it where
    // the picture cannot be moved), the newest edge alone when a reading or run state
    // changed, an event came or a value went stale. Frozen, nothing.
    void Refresh();
    // The part of the widget that a new reading changes while the strips stand.
    QRect NewestRect() const;

    // How a strip is drawn: its series, name, scale and colour; the output voltage turns red
    // where its bar does.
    struct Strip {
        Channel series;
        const char* name;
        std::int32_t min, max;
        QColor colour;
    };
    // The strips shown now, top to bottom: the AC current only where the generator has it.
    std::vector<Strip> Strips() const;
    // Where a strip's readings are drawn, in the widget's coordinates.
    QRect PlotRect(int strip) const;
    QRect BandRect() const;
    // The row of event marks with the band beneath it; the row of times.
    QRect MarksAndBandRect() const;
    QRect AxisRect() const;
    // The row of times across the whole width, with the labels that reach beyond the strips.
    QRect TimeRow() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Moves the picture on the screen with the strips when they have moved on by whole pixels
    // of the widget and asks for what the move cannot carry: on an X server the moved part is
    // copied there rather than sent again. False where a whole picture is needed.
    bool MoveOn(const ColumnGrid& grid);
    // What changes only with the size, the pixel ratio or the strips shown: names, scales,
    // the strips' ground and frames.
    void PaintBackground(const std::vector<Strip>& strips, qreal dpr);
    // Into the canvas, in device pixels.
    class Pixels;
    static std::pair<int, int> ReachedColumns(const Pixels& pixels, QRect plot,
                                              const ColumnGrid& grid, int join_columns);
    void DrawStrip(Pixels& pixels, const Strip& strip, QRect plot, const ColumnGrid& grid,
                   int thickness);
    void DrawBand(Pixels& pixels, QRect band, const ColumnGrid& grid);
    void DrawMarks(Pixels& pixels, QRect row, const ColumnGrid& grid);
    void DrawValues(Pixels& pixels, const std::vector<Strip>& strips, std::int64_t end_us,
                    qreal dpr);
    void DrawTimes(Pixels& pixels, QRect axis, const Stamp& end, const ColumnGrid& grid, qreal dpr);
    // The time between two marks of the time row, and how many have passed by a moment.
    std::chrono::seconds TickStep() const;
    std::int64_t TicksUpTo(const Stamp& end) const;
    int StripCount() const;
    int StripHeight() const;
    // Which series' latest reading is too old to be shown in its colour, one bit each.
    int StaleSeries(std::int64_t end_us) const;
    // The fonts of names, values and scales, from the widget's.
    void TakeFont();
    class Glyphs;
    // The characters in the value font (or the small one) and an ink, drawn on first use.
    const Glyphs& GlyphsOf(const QFont& font, const QColor& ink, qreal dpr);

    const TrendHistory& history_;
    std::function<Stamp()> clock_;
    std::chrono::seconds span_{std::chrono::minutes(1)};
    std::optional<Stamp> frozen_;
    QFont name_font_, value_font_, small_font_;
    std::map<std::pair<bool, QRgb>, std::unique_ptr<Glyphs>> glyphs_;
    QImage background_, canvas_;
    // What the last picture showed.
    struct Painted {
        ColumnGrid grid{0, 1, 0};
        std::uint64_t changes = 0;
        int stale = 0;
        std::int64_t ticks = 0;
    };
    std::optional<Painted> painted_;
    std::size_t background_strips_ = 0;
    std::array<ColumnCache<Column>, TrendHistory::series_count> strip_columns_;
    ColumnCache<std::int32_t> state_columns_;
};

// A font at a size in pixels, bold or not.
QFont sized_font(QFont font, int pixels, bool bold = false);
// The local time of day, with or without its seconds: "14:05:09", "14:05".
std::string clock_text(std::chrono::system_clock::time_point t, bool seconds);
