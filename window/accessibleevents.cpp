#include "accessibleevents.h"

#include "accessiblepresented.h"

#include <QAccessible>

#include <algorithm>
#include <vector>

namespace {

QAccessible::UpdateHandler passOn = nullptr;

std::vector<AccessibleEventFilter>& filters() {
    static std::vector<AccessibleEventFilter> all;
    return all;
}

void filtered(QAccessibleEvent* event) {
    for (const AccessibleEventFilter filter : filters())
        if (filter(event))
            return;
    passAccessibleEvent(event);
}

} // namespace

void filterAccessibleEvents(AccessibleEventFilter filter) {
    static const bool installed = (passOn = QAccessible::installUpdateHandler(filtered), true);
    Q_UNUSED(installed);
    if (std::find(filters().begin(), filters().end(), filter) == filters().end())
        filters().push_back(filter);
}

// Qt's own route to the bridge runs only while no handler is installed.
void passAccessibleEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus)
        focusSent(event);
    if (passOn) {
        passOn(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filtered);
}
