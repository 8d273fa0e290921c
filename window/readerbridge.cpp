#include "readerbridge.h"

#include <QAccessible>
#include <QComboBox>
#include <QLibraryInfo>
#include <QVersionNumber>

namespace readerbridge {

// ---- Lists ------------------------------------------------------------------------------------

bool entryTakesTheFocus() {
    static const bool needed = QLibraryInfo::version() < QVersionNumber(6, 5);
    return needed;
}

void focusEntry(const QComboBox& list, QAccessibleInterface* entry) {
    if (!entryTakesTheFocus() || !entry || !QAccessible::isActive() || !list.hasFocus())
        return;
    QAccessibleEvent focus(entry, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace readerbridge
