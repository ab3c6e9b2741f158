#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "record/trend_history.h"

// The strips of the trend page: one per measurement with its name, its latest value and its
// scale, the run state as a band in the indicator's colours, the moments of events marked, and
// the time below. Drawn with QPainter in device pixels, so lines stay one pixel wide and sharp
// at any pixel ratio; each strip is reduced to its pixel columns when it is painted, over the
// span shown only.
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
        TrendHistory::Series series;
        const char* name;
        std::int32_t min, max;
        QColor colour;
    };
    // The strips shown now, top to bottom: the AC current only where the generator has it.
    std::vector<Strip> Strips() const;
    // Where a strip's readings are drawn, in the widget's coordinates.
    QRect PlotRect(int strip) const;
    QRect BandRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintStrip(QPainter& p, const Strip& strip, QRect plot, const ColumnGrid& grid,
                    qreal dpr, std::int64_t end);
    void PaintBand(QPainter& p, QRect band, const ColumnGrid& grid, qreal dpr);
    void PaintMarks(QPainter& p, int top, int bottom, const ColumnGrid& grid, qreal dpr);
    void PaintTimes(QPainter& p, QRect axis, const Stamp& end, const ColumnGrid& grid, qreal dpr);
    int StripHeight() const;

    const TrendHistory& history_;
    std::function<Stamp()> clock_;
    std::chrono::seconds span_{std::chrono::minutes(1)};
    std::optional<Stamp> frozen_;
    std::vector<Column> columns_;
    std::vector<std::int32_t> states_;
};
