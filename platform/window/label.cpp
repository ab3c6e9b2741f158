#include "platform/window/label.h"

#include <QLabel>

TLabel::TLabel(TWinControl* parent) : label_(new QLabel) {
    Attach(label_, parent);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setTextFormat(Qt::PlainText);
}

void TLabel::SetPosition(int left, int top) {
    label_->move(left, top);
    label_->adjustSize();
}

std::string TLabel::Caption() const {
    return label_->text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    const QString text = QString::fromStdString(caption);
    if (label_->text() == text) return;
    label_->setText(text);
    label_->adjustSize();
}

void TLabel::SetAlignment(TAlignment alignment) {
    label_->setAlignment(alignment == TAlignment::taCenter ? Qt::AlignHCenter | Qt::AlignTop
                                                           : Qt::AlignLeft | Qt::AlignTop);
}
