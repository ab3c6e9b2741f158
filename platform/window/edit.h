#pragma once

#include <functional>
#include <string>

#include "platform/core/colors.h"
#include "platform/window/control.h"

class QLineEdit;

// A one-line edit box. The operator may type into it; the program writes it.
class TEdit : public TControl {
  public:
    explicit TEdit(TWinControl* parent);
    ~TEdit() override;

    std::string Text() const;
    // Puts the text in, typed text included, with the cursor at its start.
    void SetText(const std::string& text);
    // Whether the operator has typed into it since the program last wrote it.
    bool Modified() const;
    // The colour of the text, as Font->Color; the style's own until set.
    void SetFontColor(TColor color);
    TColor FontColor() const;

    // A read-only box shows what the program writes: its text can be selected and copied,
    // not typed over.
    void SetReadOnly(bool read_only);
    // Off the Tab order, the box still takes the focus from a click, so that Ctrl+C copies.
    void SetTabStop(bool tab_stop);
    bool TabStop() const override { return tab_stop_; }

    // Its text changed, typed or written.
    TNotifyEvent OnChange;
    // Enter ('\r') or Escape ('\x1b') pressed in it. A handler that sets the key to 0 takes
    // it: it goes no further.
    std::function<void(TObject* Sender, char& Key)> OnKeyPress;
    // The focus left it for another control; not for a menu or popup, nor for another window.
    TNotifyEvent OnExit;

  private:
    QLineEdit* edit_;
    // What hands the widget's keys, focus and changes to the events, let go before they go.
    QPointer<QObject> watch_;
    QMetaObject::Connection changed_;
    bool tab_stop_ = true;
};
