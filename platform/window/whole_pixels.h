#pragma once

#include <cmath>

#include <QPainter>
#include <QPoint>

// The device pixels per logical pixel when the painter only scales, by a whole number, puts
// the point on a whole device pixel and lays pixels down as they are; 0 otherwise. Where it
// is not 0, a copy made at that scale lands on the same device pixels as drawing would.
inline int whole_scale(const QPainter& painter, QPoint corner) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22()) return 0;
    const qreal scale = device.m11();
    if (scale < 1 || scale != std::floor(scale)) return 0;
    const QPointF at = device.map(QPointF(corner));
    if (at.x() != std::floor(at.x()) || at.y() != std::floor(at.y())) return 0;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return 0;
    return int(scale);
}
