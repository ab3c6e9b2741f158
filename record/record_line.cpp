/*
 * Paints a label's text fitted to its width. Fitted works out both the string to draw and whether
 * it wraps; the height given to the layout and the painting both come from it, so they agree as
 * long as they are given the same width.
 */
#include "record/record_line.h"

#include <algorithm>

#include <QPainter>

RecordLine::RecordLine() {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RecordLine::Show(const QString& text, const QString& path) {
    path_ = path;
    setText(text);
    setToolTip(text);
    // The same text with another path can fit differently, so layout and painting are both asked
    // for whatever setText does.
    updateGeometry();
    update();
}

int RecordLine::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = Fitted(width - m.left() - m.right()).second ? 2 : 1;
    return lines * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

void RecordLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const auto [shown, wraps] = Shown();
    p.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | (wraps ? Qt::TextWordWrap : 0),
               shown);
}

std::pair<QString, bool> RecordLine::Fitted(int width) const {
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    const qsizetype at = path_.isEmpty() ? -1 : whole.indexOf(path_);
    if (at < 0 || metrics.horizontalAdvance(whole) <= width)
        return {whole, metrics.horizontalAdvance(whole) > width};
    const QString before = whole.left(at), after = whole.mid(at + path_.size());
    // At width 300 with 240 taken by the rest, the path gets max(60, 100) = 100; a path cut to
    // that fills 340, so the line wraps.
    const int room = std::max(width - metrics.horizontalAdvance(before + after), width / 3);
    const QString shown = before + metrics.elidedText(path_, Qt::ElideMiddle, room) + after;
    return {shown, metrics.horizontalAdvance(shown) > width};
}
