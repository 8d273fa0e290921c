#include "accessiblefactory.h"

#include "calendarwindow.h"
#include "gridaccessible.h"
#include "gridcontrol.h"
#include "listaccessible.h"
#include "listcontrol.h"
#include "windowaccessible.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

namespace {

// Exactly the class named, so that nothing derived from it is taken for it.
template <typename Widget> bool isPlain(const QString& className, const QObject* object) {
    return className == QLatin1String(Widget::staticMetaObject.className()) &&
           object->metaObject() == &Widget::staticMetaObject;
}

template <typename Widget> bool is(const QString& className) {
    return className == QLatin1String(Widget::staticMetaObject.className());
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
    // Only those in the window itself, not in a question or box it opens, which are Qt's and keep
    // Qt's pixels with their own window. They are asked for as soon as they are made, before the
    // window has placed them.
    if (widget->isWindow() || !qobject_cast<CalendarWindow*>(widget->window()))
        return nullptr;
    if (isPlain<QWidget>(className, object))
        return accessibleArea(widget);
    if (isPlain<QGroupBox>(className, object))
        return accessibleGroup(static_cast<QGroupBox*>(widget));
    if (isPlain<QLabel>(className, object))
        return accessibleLabel(static_cast<QLabel*>(widget));
    return nullptr;
}

void installAccessibleInterfaces() {
    static const bool installed = (QAccessible::installFactory(accessibleInterface), true);
    Q_UNUSED(installed);
    announceChangesAsSelection();
}
