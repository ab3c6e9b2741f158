#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QWidget>

#include "record/trend_history.h"
#include "record/trend_texts.h"

class QPainter;

// The strips of the trend page: one per measurement with its name, its latest value and its
// scale, the run state as a band in the indicator's colours, the moments of events marked, and
// the time below. Each picture reduces the readings of the span shown to pixel columns afresh
// and draws them with QPainter in device pixels, so that lines stay sharp at any pixel ratio.
class TrendView : public QWidget {
  public:
    explicit TrendView(const TrendHistory& history, std::function<Stamp()> clock,
                       QWidget* parent = nullptr);

    std::chrono::seconds Span() const { return span_; }
    void SetSpan(std::chrono::seconds span);
    // Holds the picture at a moment while the history goes on filling; nullopt follows the
    // clock again.
    void Freeze(std::optional<Stamp> at);
    bool Frozen() const { return frozen_.has_value(); }

    // How a strip is drawn: its series, name, scale and colour; the output voltage turns red
    // where its bar does.
    struct Strip {
        Channel series;
        const char* name;
        std::int32_t min, max;
        QColor colour;
    };
    // The latest value of each strip as the picture shows it, in words for a screen reader:
    // "Poti 45, Phase 320, ..."; a value older than two seconds, or held, is told as old.
    QString LatestValues() const;
    // A latest value older than this, in microseconds, is shown grey and told as old.
    static constexpr std::int64_t kStaleUs = 2'000'000;

    // The strips shown now, top to bottom: the AC current only where the generator has it.
    std::vector<Strip> Strips() const;
    // Where a strip's readings are drawn, in the widget's coordinates.
    QRect PlotRect(int strip) const;
    QRect BandRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The names, scales and latest values, in the widget's coordinates.
    void DrawTexts(QPainter& p, const std::vector<Strip>& strips, std::int64_t end_us);
    // A strip on its ground; the band with the row of event marks above it. In device pixels,
    // a column of the grid one wide.
    void DrawStrip(QPainter& p, const Strip& strip, QRect plot, const ColumnGrid& grid,
                   int thickness);
    void DrawBand(QPainter& p, QRect band, int marks, const ColumnGrid& grid);
    // The row of times, its marks at the grid's columns from left on, in device pixels.
    void DrawTimes(QPainter& p, int left, const Stamp& end, const ColumnGrid& grid, qreal dpr);
    // The moment the picture ends at: the held one, or now.
    Stamp End() const { return frozen_ ? *frozen_ : clock_(); }
    int StripCount() const;
    int StripHeight() const;

    void ProvideTrendAccessible();

    const TrendHistory& history_;
    std::function<Stamp()> clock_;
    std::chrono::seconds span_{std::chrono::minutes(1)};
    std::optional<Stamp> frozen_;
};
