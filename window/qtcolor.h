#pragma once

// The calendar's colours, 0x00BBGGRR with red in the low byte, as Qt's colours.

#include "controls.h"

#include <QColor>

inline QColor toQColor(cal::Color bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}
