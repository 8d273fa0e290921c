#pragma once

// Compensation: Qt's AT-SPI bridge gives a reader every place as the object's rect(), in Qt's
// device-independent pixels, and takes a reader's points in them (Qt 6.4.2 and 6.8.2, and Qt's
// development branch). On X11 readers, magnifiers and the pointer work in the X server's pixels,
// which at a scale factor (QT_SCALE_FACTOR=2, or Xft.dpi at 192) are the factor times Qt's: at 2
// the window Qt reports at (93,86) 328x232 is X's (185,172) 656x464, and a magnifier following a
// focused cell would show the screen's top-left quarter. So the program's own interfaces (the
// window, every widget in it, the lists' entries and the grid's cells) give and take places in
// X's pixels there, and so do Qt's own for the menu bar, its menu and its entries, and the Exit
// question and what is in it, each wrapped with only its place changed (windowaccessible.cpp).
// Elsewhere nothing changes: on Wayland readers work in the compositor's logical pixels, which
// are Qt's at the desktop's own scale, and at no scale factor X's pixels are Qt's. Decided by the
// platform and the version of the Qt the program runs on: only Qt 6.4 to 6.8, whose bridge was
// checked, is given X's pixels, so that a later Qt whose bridge gives them itself does not have
// every place scaled twice.

class QPoint;
class QRect;
class QWidget;

namespace readerplaces {

// A place on the screen in Qt's pixels, as mapToGlobal() gives it, of a part of `widget`, in a
// reader's.
QRect onScreen(const QWidget& widget, const QRect& place);
// A part of `widget`, placed in the widget's own pixels, on the screen in a reader's.
QRect onScreenOf(const QWidget& widget, const QRect& inWidget);
// A reader's point on the screen, asked about `widget`, in Qt's pixels.
QPoint fromScreen(const QWidget& widget, const QPoint& point);

} // namespace readerplaces
