#pragma once

// Everything the window does only because of how Qt's AT-SPI bridge or a screen reader behaves,
// and not because a standard control would do it. Each piece names the behaviour it
// compensates for and the Qt and Orca versions it was checked against; removing one is its
// deletion here and at its one caller.

#include <QAccessible>

#include <functional>

class ListControl;
class QAccessibleInterface;
class QObject;
class QPoint;
class QRect;
class QWidget;

namespace readerbridge {

// --- Lists -------------------------------------------------------------------------------------

// Qt before 6.5 has no AT-SPI Selection interface (it came with QAccessibleSelectionInterface
// in 6.5). Orca finds a closed combo box's shown entry, and its place in the list, through that
// interface alone, both when the box takes the focus and when a key changes it (the bridge's
// selection-changed sends Orca to ask for the selected child); without it Orca 43 says "Month
// combo box" and nothing on a change, and Orca 48 on Qt 6.8 "Month combo box Month.". What both
// speak with its place is a focused entry, as in an open list, so where the lists offer no
// selection the shown entry takes the focus after the list does and on every change while the
// closed list has the focus. Whether they offer one is decided by the Qt the program is built
// against, alone (accessiblepart.h), so this is needed exactly where they do not: a build
// against Qt 6.4, on Qt 6.4 or on any later Qt it runs on. Checked with Qt 6.4.2 and Orca 43.1,
// Qt 6.8.2 and Orca 48.1, and a build against Qt 6.4.2 run on Qt 6.8.2 with Orca 48.1.
bool entryTakesTheFocus();
// Makes the list's shown entry take the focus, as above, where it must; nothing elsewhere.
void followShownEntry(ListControl& list);
// The shown entry of a focused, closed list announced as the focus; nothing where not needed.
void focusEntry(const ListControl& list);

// --- Grid --------------------------------------------------------------------------------------

// Qt's AT-SPI bridge answers a table's GetRowExtentAt, GetColumnExtentAt, GetRowHeader and
// GetRowColumnExtentsAtIndex by calling tableCellInterface() on whatever cellAt() returns for the
// row and column the client sent, unchecked, so a null cell for row 99 ends the program (Qt 6.4.2
// and 6.8.2, and Qt's development branch alike). The stand-in answers such a question about
// `table`: it is invalid, unnamed, unselected and of no extent. Registered once, under `id`.
QAccessibleInterface* cellOutside(QAccessibleInterface* table, QAccessible::Id& id);

// --- Places ------------------------------------------------------------------------------------

// Qt's AT-SPI bridge gives a reader every place as the object's rect(), in Qt's device-independent
// pixels, and takes a reader's points in them (Qt 6.4.2 and 6.8.2, and Qt's development branch).
// On X11 readers, magnifiers and the pointer work in the X server's pixels, which at a scale
// factor (QT_SCALE_FACTOR=2, or Xft.dpi at 192) are the factor times Qt's: at 2 the window Qt
// reports at (93,86) 328x232 is X's (185,172) 656x464, and a magnifier following a focused cell
// would show the screen's top-left quarter. So the program's own interfaces (the window, every
// widget in it, the lists' entries and the grid's cells) give and take places in X's pixels
// there. Qt's menus and its question box cannot be reached, and keep Qt's pixels. Elsewhere
// nothing changes: on Wayland readers work in the compositor's logical pixels, which are Qt's at
// the desktop's own scale, and at no scale factor X's pixels are Qt's. Decided by the platform Qt
// runs on, alone.
// A place on the screen in Qt's pixels, as mapToGlobal() gives it, of a part of `widget`, in a
// reader's.
QRect onScreen(const QWidget& widget, const QRect& place);
// A reader's point on the screen, asked about `widget`, in Qt's pixels.
QPoint fromScreen(const QWidget& widget, const QPoint& point);

// --- Other pieces ------------------------------------------------------------------------------

// Drops the warnings Qt's AT-SPI bridge writes about a reader's doings rather than the program's,
// each checked with Orca on the Qt version named, and passes every other message on:
// - Qt 6.4.2: "QSpiApplication::keyEventError" with NoReply, when Orca 43 takes longer than the
//   bridge's 100 ms to answer a key it was shown; the bridge then delivers the key itself.
// - Qt 6.8.2: "Could not find accessible on path", when Orca 48 asks again about a closed question
//   and its buttons; "Subscription string not handled" for Orca's "window:destroy" listener;
//   "Received text event for invalid interface", which Qt's own message box labels cause; and
//   "Invalid index for tableInterface" when a client asks the grid for a cell outside it. Qt's
//   development branch writes the first three as debug messages only.
// Installed once, however often it is called.
void quietenBridgeWarnings();

// Qt's AT-SPI bridge answers EditableText.InsertText on any object, editable or not, by building
// the object's text with the client's string inserted at the client's position, padded with
// spaces up to there: a position of a million makes a string of 2 MiB for a moment, one of 2^31 a
// string of 4 GiB (Qt 6.4.2; the first checked with 6.8.2 too). Once such a block is freed,
// glibc's malloc raises its mmap and trim thresholds to its size and keeps that much freed heap
// ever after, so each new largest position a client sends steps the program's memory up for
// good. Holding the thresholds where glibc starts them hands such blocks back to the system when
// they are freed. Set once, however often called.
void returnLargeBlocks();

// A question asked from a menu entry: Orca 48 handles window events before the focus events
// queued ahead of them, so the focus on the chosen entry, sent a moment before the question's
// window is activated, is presented after the question and moves Orca's focus out of it; the
// question's default button then brings it back, and Orca speaks the question twice. While a
// reader listens, `ask` runs once the entry has had the focus for a moment a reader needs to
// present it (Orca 48.1 with Qt 6.8.2; Orca 43.1, whose queue keeps the order, with Qt 6.4.2
// needs no wait but is given the same). Without a reader it runs at once.
void askAfterMenu(QObject* context, std::function<void()> ask);

} // namespace readerbridge
