#pragma once

// Keeps the colours the program fixes readable on whatever palette the user runs. Each keeps its
// hue; where it would read below WCAG's AA contrast on what it is painted on, it is drawn lighter
// or darker, at the nearest lightness (in OKLCH, a perceptual space) that reaches the ratio.
//
// The model keeps the colours as the program wrote them: only what is painted changes.

#include <QColor>
#include <QPalette>

class QWidget;

namespace readable {

// WCAG 2's AA minimums: 4.5:1 for text, 3:1 for lines and other marks that carry meaning.
constexpr double kTextRatio = 4.5;
constexpr double kLineRatio = 3.0;

// WCAG 2's contrast ratio of two colours, 1 to 21, whichever is lighter.
double contrastRatio(QColor a, QColor b);

// `colour` where it reaches `minimumRatio` against `background`; otherwise the same hue, with
// as much of its chroma as sRGB holds there, at the nearest lightness that reaches the ratio.
// Where no lightness does, the one that comes closest.
QColor atContrast(QColor colour, QColor background, double minimumRatio);

enum class Use { Text, Line };

// The one decision for every colour the program fixes, painted on `background`.
QColor fixedColour(QColor fixed, QColor background, Use use);

// Paints `widget`'s `role` in `fixed`, readable on the widget's `background` role in each colour
// group, now and after every change of palette, the desktop's change of scheme among them.
void keepReadable(QWidget* widget, QPalette::ColorRole role, QColor fixed,
                  QPalette::ColorRole background);

} // namespace readable
