#pragma once

// How far apart two colours' hues are, in degrees, as HSV reads them: the checks of the colours
// the program keeps readable do not share the maths that chose them.

#include <QColor>

#include <algorithm>
#include <cstdlib>

inline int hueDistance(QColor a, QColor b) {
    const int d = std::abs(a.hsvHue() - b.hsvHue()) % 360;
    return std::min(d, 360 - d);
}
