#pragma once

// What a screen reader meets of the window itself, of the plain widgets in it (its client area
// and the notice) and of what Qt's own interfaces stand for in it and in what it opens (the group
// box, the menu bar, its menu and the Exit question): what Qt's own interfaces give, but placed
// as the program's controls are (readerplaces.h), and with the child at a point found as a click
// finds it.

class QAccessibleInterface;
class QLabel;
class QWidget;

// The interfaces of the window and of the plain widgets in it, for the program's accessibility
// factory.
QAccessibleInterface* accessibleWindow(QWidget* window);
QAccessibleInterface* accessibleArea(QWidget* area); // a plain QWidget: the client area
// Qt's own interface for `widget`, with its place and its parts' given as the program's.
QAccessibleInterface* accessibleByQt(QWidget* widget);
QAccessibleInterface* accessibleLabel(QLabel* label);
// A title bar the window draws itself: named by the window's caption, with no parts of its own.
QAccessibleInterface* accessibleTitleBar(QWidget* bar);
