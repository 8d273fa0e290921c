#pragma once

// The program's own accessible interfaces (cells, list entries) are made on a reader's first
// question and registered with Qt under an id kept for the life of their control, so that each
// keeps one path on the bus. Qt's cache may still drop one, when its object goes or a client
// asks it to; it is then made again, never answered with a null for good.

#include <QAccessible>

template <typename Make> QAccessibleInterface* keptInterface(QAccessible::Id& id, Make&& make) {
    if (QAccessibleInterface* known = id ? QAccessible::accessibleInterface(id) : nullptr)
        return known;
    id = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(id);
}

// Deletes a kept interface; nothing for one never made or already dropped by Qt.
inline void releaseInterface(QAccessible::Id id) {
    if (id && QAccessible::accessibleInterface(id))
        QAccessible::deleteAccessibleInterface(id);
}
