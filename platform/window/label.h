#pragma once

#include <string>

#include <QString>

#include "platform/core/colors.h"
#include "platform/window/control.h"

class QLabel;

enum class TAlignment { taLeftJustify, taCenter };

// A caption that sizes itself to its text and keeps its left edge when the text changes.
class TLabel : public TControl {
  public:
    explicit TLabel(TWinControl* parent);

    void SetPosition(int left, int top);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetAlignment(TAlignment alignment);
    // The colour of the text, as Font->Color; the style's own until set.
    void SetFontColor(TColor color);
    // The control the label names: a screen reader reads the label as that control's caption.
    void SetFocusControl(TControl* control);
    // The text wraps at this width, and the label takes the height its lines need, on the
    // window's own ground.
    void SetWrapWidth(int width);
    // A text wider than this is cut short with an ellipsis where the label has no more room;
    // its tooltip and its accessible name then hold it whole. Caption stays the whole text.
    void SetElideWidth(int width);

  private:
    void ShowCaption();
    void FitText();

    QLabel* label_;
    QString caption_;
    int wrap_width_ = 0;   // none
    int elide_width_ = 0;  // none
};
