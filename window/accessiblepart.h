#pragma once

// The program's own accessible interfaces stand for parts of a control (cells, list entries),
// not for objects of their own. They are made on a reader's first question and registered with
// Qt under an id kept for the life of their control, so that each keeps one path on the bus.
// Qt's cache may still drop one, when its object goes or a client asks it to; it is then made
// again, never answered with a null for good.

#include <QAccessible>
#include <QAccessibleInterface>

// What every such part shares: no object of its own, nothing a reader may rename, and, unless
// it says otherwise, no children and no place on the screen.
class AccessiblePart : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return {}; }
};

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
