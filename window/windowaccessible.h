#pragma once

// What a screen reader meets of the window itself and of the plain widgets in it (its client
// area, the group box and the notice): what Qt's own interfaces give, but placed as the
// program's controls are (readerplaces.h), and with the child at a point found as a click finds
// it.

class QAccessibleInterface;
class QObject;
class QString;

// Qt's accessibility factory for CalendarWindow and its plain widgets.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object);
