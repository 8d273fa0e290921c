#pragma once

// The program's own accessible interfaces stand for parts of a control (cells, list entries),
// not for objects of their own. They are made on a reader's first question and registered with
// Qt under an id kept for the life of their control, so that each keeps one path on the bus.
// Qt's cache may still drop one, when its object goes or a client asks it to; it is then made
// again, never answered with a null for good.

#include "readerplaces.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QWidget>

// What every such part shares: no object of its own, nothing a reader may rename, the window of
// the control it is part of, and, unless it says otherwise, no children and no place on the
// screen.
class AccessiblePart : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        const QAccessibleInterface* whole = parent();
        return whole ? whole->window() : nullptr;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QRect rect() const override { return {}; }
};

// A widget of the program's own, placed on the screen as readers place things (readerplaces.h),
// as its parts and the widgets in it are.
class PlacedWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override {
        return readerplaces::onScreen(*widget(), QAccessibleWidget::rect());
    }
    // The child widget shown at the point, the topmost where children overlap, as a click finds
    // it: Qt's own answer takes the first child whose place holds the point, which in the
    // window's client area is the group box under the grid.
    QAccessibleInterface* childAt(int x, int y) const override {
        return shownChildAt(*widget(), {x, y});
    }

    static QAccessibleInterface* shownChildAt(const QWidget& whole, QPoint atOnScreen) {
        QWidget* shown =
            whole.childAt(whole.mapFromGlobal(readerplaces::fromScreen(whole, atOnScreen)));
        while (shown && shown->parentWidget() != &whole)
            shown = shown->parentWidget();
        return shown ? QAccessible::queryAccessibleInterface(shown) : nullptr;
    }
};

// A selection for readers to take a control's chosen part from. Qt's AT-SPI bridge asks for one
// from Qt 6.5 on (QAccessibleSelectionInterface); a program built against an older Qt has no
// such interface to give, whatever Qt it runs on, and one built against 6.5 or later runs on no
// older Qt. So the Qt the program is built against decides, here alone: before 6.5 the same
// class stands in, and nobody is given it.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
inline constexpr bool kPartsOfferSelection = true;
using PartSelection = QAccessibleSelectionInterface;

// The selection as Qt asks for it through interface_cast().
inline void* selectionCast(QAccessible::InterfaceType type, PartSelection& selection) {
    return type == QAccessible::SelectionInterface ? &selection : nullptr;
}
#else
inline constexpr bool kPartsOfferSelection = false;
class PartSelection {
public:
    virtual ~PartSelection() = default;
    virtual int selectedItemCount() const = 0;
    virtual QList<QAccessibleInterface*> selectedItems() const = 0;
    virtual bool select(QAccessibleInterface* childItem) = 0;
    virtual bool unselect(QAccessibleInterface* childItem) = 0;
    virtual bool selectAll() = 0;
    virtual bool clear() = 0;
};

inline void* selectionCast(QAccessible::InterfaceType, PartSelection&) {
    return nullptr;
}
#endif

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
