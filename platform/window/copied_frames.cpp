/*
 * Keeps pixmaps of line-edit panels and lays them down in place of redrawing the frame. For each
 * primitive, drawPrimitive first settles whether a copy may stand in; if not, the base style
 * draws. Otherwise it looks for a copy with an equal Look, makes one if there is none, and paints
 * it.
 */
#include "platform/window/copied_frames.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "platform/window/whole_pixels.h"

namespace {

// Room for a shadow drawn a pixel or so outside the rectangle the style is given.
constexpr int kMargin = 2;

// How many looks are kept.
constexpr std::size_t kKept = 16;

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
                          ? whole_scale(*painter, option->rect.topLeft() - QPoint(kMargin, kMargin))
                          : 0;
    // A null frame also gives scale 0, so past this point frame can be dereferenced.
    if (!scale) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const Look look{option->rect.size(),    scale,
                    int(option->state),     option->palette.cacheKey(),
                    int(option->direction), frame->lineWidth,
                    frame->midLineWidth,    int(frame->features)};
    auto kept = std::find_if(copies_.begin(), copies_.end(),
                             [&](const auto& copy) { return copy.first == look; });
    if (kept == copies_.end()) {
        // The margin goes on both sides before scaling: a 100 by 20 panel at scale 2 needs a
        // pixmap of 208 by 48 device pixels.
        QPixmap copy((look.size + QSize(2 * kMargin, 2 * kMargin)) * scale);
        copy.setDevicePixelRatio(scale);
        copy.fill(Qt::transparent);
        QPainter on_copy(&copy);
        on_copy.translate(kMargin, kMargin);
        QStyleOptionFrame moved = *frame;
        moved.rect = QRect(QPoint(0, 0), look.size);
        QProxyStyle::drawPrimitive(element, &moved, &on_copy, widget);
        on_copy.end();
        // The front entry is the one made longest ago; a hit does not move an entry back.
        if (copies_.size() == kKept) copies_.erase(copies_.begin());
        copies_.emplace_back(look, copy);
        // The list may have moved in memory, so the iterator is taken afresh.
        kept = copies_.end() - 1;
    }
    painter->drawPixmap(option->rect.topLeft() - QPoint(kMargin, kMargin), kept->second);
}
