#pragma once

// What a screen reader meets of the window itself and of the plain widgets in it (its client
// area, the group box and the notice): what Qt's own interfaces give, but placed as the
// program's controls are (readerplaces.h), and with the child at a point found as a click finds
// it.

class QAccessibleInterface;
class QGroupBox;
class QLabel;
class QWidget;

// The interfaces of the window and of the plain widgets in it, for the program's accessibility
// factory.
QAccessibleInterface* accessibleWindow(QWidget* window);
QAccessibleInterface* accessibleArea(QWidget* area); // a plain QWidget: the client area
QAccessibleInterface* accessibleGroup(QGroupBox* box);
QAccessibleInterface* accessibleLabel(QLabel* label);
