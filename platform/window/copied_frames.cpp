#include "platform/window/copied_frames.h"

#include <cmath>

#include <QAbstractSpinBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>

namespace {

// Room for a shadow drawn a pixel or so outside the rectangle the style is given.
constexpr int kMargin = 2;

// The device pixels per logical pixel when the painter only scales by a whole number and puts
// the rectangle's corner on a whole device pixel; 0 otherwise.
int WholeScale(const QPainter& painter, const QRect& rect) {
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != device.m22()) return 0;
    const qreal scale = device.m11();
    if (scale < 1 || scale != std::floor(scale)) return 0;
    const QPointF corner = device.map(QPointF(rect.topLeft() - QPoint(kMargin, kMargin)));
    if (corner.x() != std::floor(corner.x()) || corner.y() != std::floor(corner.y())) return 0;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return 0;
    return int(scale);
}

// Lays down the copy of what draw paints for the option, made on first use.
template <class Draw>
void DrawCopied(const QString& what, const QStyleOption& option, QPainter& painter, int scale,
                Draw draw) {
    const QSize size = option.rect.size();
    const QString key = QStringLiteral("quorvane:%1:%2x%3@%4:%5:%6:%7")
                            .arg(what)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale)
                            .arg(uint(option.state))
                            .arg(option.palette.cacheKey())
                            .arg(int(option.direction));
    QPixmap copy;
    if (!QPixmapCache::find(key, &copy)) {
        copy = QPixmap((size + QSize(2 * kMargin, 2 * kMargin)) * scale);
        copy.setDevicePixelRatio(scale);
        copy.fill(Qt::transparent);
        QPainter on_copy(&copy);
        on_copy.translate(kMargin, kMargin);
        draw(on_copy, QRect(QPoint(0, 0), size));
        on_copy.end();
        QPixmapCache::insert(key, copy);
    }
    painter.drawPixmap(option.rect.topLeft() - QPoint(kMargin, kMargin), copy);
}

}  // namespace

CopiedFrames::CopiedFrames(QStyle* base) : QProxyStyle(base) {}

void CopiedFrames::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    // A spin box draws its edit's panel itself: the style skips it there.
    const bool in_spin_box =
        widget && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget());
    const int scale = frame && element == PE_PanelLineEdit && !in_spin_box &&
                              frame->palette.base().style() == Qt::SolidPattern
                          ? WholeScale(*painter, option->rect)
                          : 0;
    if (!scale) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QString what = QStringLiteral("edit:%1:%2:%3")
                             .arg(frame->lineWidth)
                             .arg(frame->midLineWidth)
                             .arg(int(frame->features));
    DrawCopied(what, *option, *painter, scale, [&](QPainter& on_copy, const QRect& rect) {
        QStyleOptionFrame moved = *frame;
        moved.rect = rect;
        QProxyStyle::drawPrimitive(element, &moved, &on_copy, widget);
    });
}
