#pragma once

#include <string>

#include "platform/window/control.h"

class QLineEdit;

// A one-line edit box. The operator may type into it; the program only writes it.
class TEdit : public TControl {
  public:
    explicit TEdit(TWinControl* parent);

    std::string Text() const;
    void SetText(const std::string& text);

    bool TabStop() const override { return true; }

  private:
    QLineEdit* edit_;
};
