#include "platform/window/edit.h"

#include <QLineEdit>

TEdit::TEdit(TWinControl* parent) : edit_(new QLineEdit) {
    Attach(edit_, parent);
}

std::string TEdit::Text() const {
    return edit_->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    // Compared with what the box shows, typed text included, so a write still replaces that.
    const QString shown = QString::fromStdString(text);
    if (edit_->text() == shown && edit_->cursorPosition() == 0) return;
    edit_->setText(shown);
    edit_->setCursorPosition(0);
}
