#pragma once

// The window's places and sizes are a floor under the widget style in use: where the style asks
// more room round a list's text than the twips give, the lists grow, and what lies below them and
// the window itself move on by as much.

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
