#pragma once

#include <string>

#include "platform/window/control.h"

class ImageWidget;

// A picture drawn at its natural size from the control's top-left corner, never scaled; the
// rest of the control shows the parent. A transparent picture leaves every pixel of its
// bottom-left pixel's colour undrawn. Pictures are held as 24-bit colour; a vector picture
// (SVG) is drawn afresh for the pixel ratio of whatever it is painted on, so it stays sharp on
// high-density screens.
class TImage : public TControl {
  public:
    explicit TImage(TWinControl* parent);

    // Takes a picture file (a path, or a built-in resource path starting with ":/") and tells
    // whether it exists. The file is read when the picture is first painted or measured: a
    // picture on a page not shown yet costs nothing at start.
    bool LoadFromFile(const std::string& path);
    void SetTransparent(bool transparent);
    bool Empty() const;

    // The picture's natural size in logical pixels and its bits per pixel.
    int PictureWidth() const;
    int PictureHeight() const;
    int PictureDepth() const;

  private:
    ImageWidget* image_;
};
