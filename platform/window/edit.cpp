#include "platform/window/edit.h"

#include <QLineEdit>

#include "platform/window/qt_color.h"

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

void TEdit::SetFontColor(TColor color) {
    QPalette palette = edit_->palette();
    if (palette.color(QPalette::Text) == ToQColor(color)) return;
    palette.setColor(QPalette::Text, ToQColor(color));
    edit_->setPalette(palette);
}

TColor TEdit::FontColor() const {
    const QColor c = edit_->palette().color(QPalette::Text);
    return RGB(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}
