/*
 * Wraps a push button whose clicked signal runs OnClick through Dispatch, so that mouse, keys and
 * Click() share one path.
 */
#include "platform/window/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/window/dispatch.h"

namespace {
// Outside dialogs Qt presses a focused button with Space only; Enter presses it too.
class ButtonWidget : public QPushButton {
  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Repeats of a held Enter do not click here; they go to the base class with the other
        // keys.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            click();
            e->accept();
            return;
        }
        QPushButton::keyPressEvent(e);
    }
};
}  // namespace

TButton::TButton(TWinControl* parent) : button_(new ButtonWidget) {
    Attach(button_, parent);
    // The button is the connection's context as well, so the connection ends with the widget.
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Dispatch(OnClick, this); });
}

std::string TButton::Caption() const {
    return button_->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
    button_->setText(QString::fromStdString(caption));
}

void TButton::Click() {
    button_->click();
}
