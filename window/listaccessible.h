#pragma once

// What a screen reader meets of a list: a combo box that says its own name, whose value is the
// shown entry, holding the list of its entries, open or closed, in which the shown entry is the
// selected one. An entry is shown on the screen, and placed, only while the open drop-down shows
// it; its action chooses it, as a click on it does.

class ListControl;
class QAccessibleInterface;

// The list's interface, for the program's accessibility factory.
QAccessibleInterface* accessibleList(ListControl* list);

// Compensation: Qt's AT-SPI bridge answers a combo box's ValueChanged, which QComboBox sends on
// every change of its entry, with a change of the box's accessible-name before the change of its
// selection (Qt 6.4.2 and 6.8.2, and Qt's development branch): Qt's own combo box is named after
// its entry. A list keeps its name here, and a reader that has just cleared its cache (Orca 48.1
// does whenever a program joins the desktop) takes the unchanged name for news and speaks the
// whole list again. So a list's change goes to the bridge as the change of its selection alone,
// as the bridge sends it for any other object, and a name change only when its name changes.
// Qt 6.4.2's bridge sends nothing for that event; readers hear of the change there by the entry
// taking the focus (listaccessible.cpp). Checked with Orca 43.1 on Qt 6.4.2 and Orca 48.1 on
// Qt 6.8.2.
void announceChangesAsSelection();
