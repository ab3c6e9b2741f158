#pragma once

#include <utility>
#include <vector>

#include <QPixmap>
#include <QProxyStyle>

// The window's style, with the panels of edit boxes drawn once for each look and copied after
// that: an edit box repaints whole for each new text, and its anti-aliased rounded frame cost
// most of a status cycle's painting. Copies are made and laid down on whole device pixels
// only, where they are the same pixels as the style's own drawing; anywhere else (a fractional
// scale, a turned painter, another composition mode) the style draws as it always does. A
// bar's groove is left to the style: copied, a corner pixel or two came out one step lighter.
class CopiedFrames : public QProxyStyle {
  public:
    // Takes the style it draws with.
    explicit CopiedFrames(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    // Everything that makes a panel look different.
    struct Look {
        QSize size;
        int scale;
        int state;
        qint64 palette;
        int direction;
        int line_width;
        int mid_line_width;
        int features;
        bool operator==(const Look&) const = default;
    };
    // The latest looks, newest last: a window holds a handful.
    mutable std::vector<std::pair<Look, QPixmap>> copies_;
};
