#pragma once

// The program's accessible interfaces, mapped from its classes in one function as Qt's own
// factory maps its widgets, and installed once, before the window makes its first control.

class QAccessibleInterface;
class QObject;
class QString;

// Qt's accessibility factory for every class of the program's own: its window, the lists, the
// grid, and the plain widgets in the window.
QAccessibleInterface* accessibleInterface(const QString& className, QObject* object);

// Installs the factory, and the lists' route for their changes (listaccessible.h), once however
// often called.
void installAccessibleInterfaces();
