#pragma once

#include <QColor>

#include "platform/core/colors.h"

// The Qt colour of a 0x00BBGGRR colour; for the window layer's own drawing.
inline QColor ToQColor(TColor c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
