#pragma once

// What a screen reader meets of a list: a combo box that says its own name, whose value is the
// shown entry, holding the list of its entries, open or closed, in which the shown entry is the
// selected one. An entry is shown on the screen, and placed, only while the open drop-down shows
// it; its action chooses it, as a click on it does.

class ListControl;
class QAccessibleInterface;

// The list's interface, for the program's accessibility factory.
QAccessibleInterface* accessibleList(ListControl* list);
