/*
 * Turns a line edit's signals and events into the box's own events, each run through Dispatch.
 * Text changes arrive by the textChanged signal; Enter, Escape and the loss of the focus arrive by
 * an event filter, which sees them before the widget does. Both paths reach back into the TEdit,
 * so its destructor cuts them first.
 */
#include "platform/window/edit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/window/dispatch.h"
#include "platform/window/qt_color.h"

namespace {

// Hands the box's keys and its loss of the focus to its events.
class EditWatch : public QObject {
  public:
    // The line edit is the filter's parent, so the filter is deleted with it at the latest.
    EditWatch(TEdit& edit, QLineEdit* line) : QObject(line), edit_(edit) {
        line->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            char pressed = key == Qt::Key_Return || key == Qt::Key_Enter ? '\r'
                           : key == Qt::Key_Escape                       ? '\x1b'
                                                                         : 0;
            if (!pressed || !edit_.OnKeyPress) return false;
            // The key is captured by reference, so the handler's change can be read once Dispatch
            // returns: 0 gives true, which keeps the key from the line edit. If the handler
            // throws, the value it left counts.
            Dispatch([this, &pressed](TObject* sender) { edit_.OnKeyPress(sender, pressed); },
                     &edit_);
            return pressed == 0;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                Dispatch(edit_.OnExit, &edit_);
        }
        return false;
    }

  private:
    TEdit& edit_;
};

}  // namespace

TEdit::TEdit(TWinControl* parent) : edit_(new QLineEdit) {
    Attach(edit_, parent);
    watch_ = new EditWatch(*this, edit_);
    changed_ = QObject::connect(edit_, &QLineEdit::textChanged, edit_,
                                [this] { Dispatch(OnChange, this); });
}

TEdit::~TEdit() {
    // The base destructor deletes the widget only after OnChange and OnExit have been destroyed; a
    // loss of the focus on the way would otherwise reach them.
    delete watch_.data();
    QObject::disconnect(changed_);
}

std::string TEdit::Text() const {
    return edit_->text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    // Compared with what the box shows, typed text included, so a write still replaces that.
    const QString shown = QString::fromStdString(text);
    // Equal text alone is not enough to skip the write: setText also clears the mark that
    // Modified() reads, and the cursor must end at the start.
    if (edit_->text() == shown && edit_->cursorPosition() == 0 && !edit_->isModified()) return;
    // A changed text runs OnChange from within this call, before the cursor is moved to the start.
    edit_->setText(shown);
    edit_->setCursorPosition(0);
}

bool TEdit::Modified() const {
    return edit_->isModified();
}

void TEdit::SetReadOnly(bool read_only) {
    edit_->setReadOnly(read_only);
}

void TEdit::SetTabStop(bool tab_stop) {
    tab_stop_ = tab_stop;
    edit_->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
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
