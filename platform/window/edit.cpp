#include "platform/window/edit.h"

#include <QLineEdit>

TEdit::TEdit(TWinControl* parent) : edit_(new QLineEdit) {
    Attach(edit_, parent);
}

std::string TEdit::Text() const {
    return edit_->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    edit_->setText(QString::fromStdString(text));
    edit_->setCursorPosition(0);
}
