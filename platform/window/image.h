#pragma once

#include <string>

#include "platform/window/control.h"

class ImageWidget;

// A picture drawn at its natural size from the control's top-left corner. A transparent
// picture leaves every pixel of its bottom-left pixel's colour undrawn.
class TImage : public TControl {
  public:
    explicit TImage(TWinControl* parent);

    // Loads a picture file (a path, or a built-in resource path starting with ":/").
    bool LoadFromFile(const std::string& path);
    void SetTransparent(bool transparent);
    bool Empty() const;

  private:
    ImageWidget* image_;
};
