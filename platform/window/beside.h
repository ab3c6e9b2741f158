#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a box of the given size stands so that it hides nothing of a window's frame: right of
// it, else left, else below, else above, each kept on the available area; where none of them
// fits, right of it as far as the area allows (the area is too small to spare the window).
QPoint beside_window(const QRect& frame, const QSize& box, const QRect& available);
