#pragma once

#include <string>
#include <vector>

#include "platform/window/control.h"

class QComboBox;

// A drop-down list whose text the operator may also type. Choosing or typing only changes
// the text; typed names are not added to the list.
class TComboBox : public TControl {
  public:
    explicit TComboBox(TWinControl* parent);

    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    // -1 when no item is selected.
    int ItemIndex() const;

    std::string Text() const;
    void SetText(const std::string& text);

    bool TabStop() const override { return true; }
    // Names the box where its text is typed too. The box itself is read by its text, as Qt
    // does on Linux.
    void SetAccessibleName(const QString& name) override;

    // Runs each time the list is about to open, by mouse or keyboard, before it shows; the
    // items it sets are the ones shown.
    TNotifyEvent OnDropDown;

  private:
    QComboBox* combo_;
};
