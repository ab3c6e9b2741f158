/*
 * Tests four candidate places against the available area and returns the first that holds the
 * whole box.
 */
#include "platform/window/beside.h"

#include <algorithm>
#include <array>

namespace {

// With high below low, low wins: an oversized box starts at the area's top or left edge.
int Clamped(int v, int low, int high) {
    return std::max(low, std::min(v, high));
}

}  // namespace

QPoint beside_window(const QRect& frame, const QSize& box, const QRect& available) {
    // bottom() is the last row inside, hence the + 1: rows 0 to 1079 and a height of 100 allow a
    // top of 980 at most.
    const int top = Clamped(frame.top(), available.top(), available.bottom() + 1 - box.height());
    const int left = Clamped(frame.left(), available.left(), available.right() + 1 - box.width());
    const std::array<QPoint, 4> places = {
        QPoint(frame.right() + 1, top), QPoint(frame.left() - box.width(), top),
        QPoint(left, frame.bottom() + 1), QPoint(left, frame.top() - box.height())};
    for (const QPoint& p : places)
        if (available.contains(QRect(p, box))) return p;
    return {Clamped(frame.right() + 1, available.left(), available.right() + 1 - box.width()), top};
}
