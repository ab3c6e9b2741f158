#pragma once

#include <string>

#include "platform/core/colors.h"
#include "platform/window/control.h"

class QLineEdit;

// A one-line edit box. The operator may type into it; the program only writes it.
class TEdit : public TControl {
  public:
    explicit TEdit(TWinControl* parent);

    std::string Text() const;
    void SetText(const std::string& text);
    // The colour of the text, as Font->Color; the style's own until set.
    void SetFontColor(TColor color);
    TColor FontColor() const;

    bool TabStop() const override { return true; }

  private:
    QLineEdit* edit_;
};
