#include "accessiblefactory.h"

#include "calendarwindow.h"
#include "gridaccessible.h"
#include "gridcontrol.h"
#include "listaccessible.h"
#include "listcontrol.h"
#include "titlebar.h"
#include "windowaccessible.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

// Exactly the class named, so that nothing derived from it is taken for it.
template <typename Widget> bool isPlain(const QString& className, const QObject* object) {
    return className == QLatin1String(Widget::staticMetaObject.className()) &&
           object->metaObject() == &Widget::staticMetaObject;
}

template <typename Widget> bool is(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
}

// A menu of the window's menu bar, or the question the window asks.
bool opensFromTheWindow(const QWidget& window) {
    const QWidget* from = window.parentWidget();
    return from && qobject_cast<const CalendarWindow*>(from->window()) &&
           (qobject_cast<const QMenu*>(&window) || qobject_cast<const QMessageBox*>(&window));
}

} // namespace

QAccessibleInterface* accessibleInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (is<CalendarWindow>(className))
        return accessibleWindow(widget);
    if (is<ListControl>(className))
        return accessibleList(static_cast<ListControl*>(widget));
    if (is<GridControl>(className))
        return accessibleGrid(static_cast<GridControl*>(widget));
    if (is<TitleBar>(className))
        return accessibleTitleBar(widget);
    // Only those in the window itself and in the menus and question it opens, all placed alike,
    // so that nothing a reader meets from the window lies elsewhere than X shows it. They are
    // asked for as soon as they are made, already in their window, before it has placed them.
    const QWidget* window = widget->window();
    if (opensFromTheWindow(*window))
        return accessibleByQt(widget);
    if (widget->isWindow() || !qobject_cast<const CalendarWindow*>(window))
        return nullptr;
    if (isPlain<QWidget>(className, object))
        return accessibleArea(widget);
    if (isPlain<QGroupBox>(className, object) || isPlain<QMenuBar>(className, object))
        return accessibleByQt(widget);
    if (isPlain<QLabel>(className, object))
        return accessibleLabel(static_cast<QLabel*>(widget));
    return nullptr;
}

void installAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(accessibleInterface), true);
    Q_UNUSED(installed);
    announceChangesAsSelection();
}
