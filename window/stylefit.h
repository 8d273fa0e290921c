#pragma once

// The window's places and sizes are a floor under the widget style in use: where the style asks
// more room round a list's text than the twips give, the lists grow, and what lies below them and
// the window itself move on by as much.

#include <QSize>

#include <optional>

class QComboBox;
class QGroupBox;
class QWidget;

struct WindowControls {
    QWidget& client;
    QGroupBox& fraDate;
    QComboBox& lstMonth;
    QWidget& grdCal;
    QComboBox& lstyear;
    QWidget& lblCopy;
};

// Run once the lists hold their entries, whose widths the lists' size hints follow; a style whose
// hints the twips already meet leaves every place and size as it is.
void fitToStyle(const WindowControls& controls);

// A size no smaller than the list's minimumSizeHint(), for a list of numbers (entries of digits
// and spaces alone), found without shaping an entry; nothing for any other list.
std::optional<QSize> numberListBound(const QComboBox& list);

// The size both lists take: what the larger of their minimumSizeHint()s asks beyond `given`
// (more than a pixel), else `given`, with the numbers' entries measured only where their bound
// could change that answer.
QSize listsSize(const QComboBox& months, const QComboBox& numbers, QSize given);
