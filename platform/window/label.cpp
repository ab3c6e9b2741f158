#include "platform/window/label.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

#include "platform/window/qt_color.h"

TLabel::TLabel(TWinControl* parent) : label_(new QLabel) {
    Attach(label_, parent);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setTextFormat(Qt::PlainText);
}

void TLabel::SetPosition(int left, int top) {
    label_->move(left, top);
    FitText();
}

std::string TLabel::Caption() const {
    return caption_.toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (caption_ == text) return;
    caption_ = text;
    ShowCaption();
}

void TLabel::SetElideWidth(int width) {
    elide_width_ = width;
    ShowCaption();
}

void TLabel::ShowCaption() {
    QString text = caption_;
    if (elide_width_ > 0) {
        text = label_->fontMetrics().elidedText(caption_, Qt::ElideRight, elide_width_);
        const QString whole = text == caption_ ? QString() : caption_;
        label_->setToolTip(whole);
        label_->setAccessibleName(whole);
    }
    if (label_->text() == text) return;
    const QFontMetrics metrics = label_->fontMetrics();
    const bool same_size = wrap_width_ == 0 && metrics.boundingRect(QRect(), 0, label_->text()).size() ==
                           metrics.boundingRect(QRect(), 0, text).size();
    label_->setText(text);
    if (!same_size) FitText();
}

void TLabel::SetWrapWidth(int width) {
    wrap_width_ = width;
    label_->setWordWrap(true);
    // Its lines stay readable over whatever stands behind them.
    label_->setAutoFillBackground(true);
    FitText();
}

void TLabel::SetAlignment(TAlignment alignment) {
    label_->setAlignment(alignment == TAlignment::taCenter ? Qt::AlignHCenter | Qt::AlignTop
                                                           : Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetFontColor(TColor color) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    label_->setPalette(palette);
}

void TLabel::SetFocusControl(TControl* control) {
    label_->setBuddy(control->Widget());
}

// A label's size is fixed to its text's: Qt asks the parent for a layout pass on every new
// text of a label whose size may vary, and a new text of the same size needs none. The fixed
// size is let go to take the new text's, since a label's size hint never falls below it.
void TLabel::FitText() {
    label_->setMinimumSize(0, 0);
    label_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wrap_width_ > 0)
        label_->setFixedSize(wrap_width_, std::max(0, label_->heightForWidth(wrap_width_)));
    else
        label_->setFixedSize(label_->sizeHint());
}
