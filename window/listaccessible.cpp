#include "listaccessible.h"

#include "accessibleevents.h"
#include "accessiblepart.h"
#include "listcontrol.h"
#include "readerplaces.h"

#include <QAbstractItemView>
#include <QPointer>

#include <vector>

namespace {

// Compensation: Qt before 6.5 has no AT-SPI Selection interface (it came with
// QAccessibleSelectionInterface in 6.5). Orca finds a closed combo box's shown entry, and its place
// in the list, through that interface alone, both when the box takes the focus and when a key
// changes it (the bridge's selection-changed sends Orca to ask for the selected child); without it
// Orca 43 says "Month combo box" and nothing on a change, and Orca 48 on Qt 6.8 "Month combo box
// Month.". What both speak with its place is a focused entry, as in an open list, so where the
// lists offer no selection the shown entry takes the focus after the list does and on every change
// while the closed list has the focus. Whether they offer one is decided by the Qt the program is
// built against, alone (accessiblepart.h), so this is needed exactly where they do not: a build
// against Qt 6.4, on Qt 6.4 or on any later Qt it runs on. Checked with Qt 6.4.2 and Orca 43.1,
// Qt 6.8.2 and Orca 48.1, and a build against Qt 6.4.2 run on Qt 6.8.2 with Orca 48.1.
// The list (listcontrol.h) tells readers of the shown entry's focus whenever the entry says it
// has it.
bool entryTakesTheFocus() {
    return !kPartsOfferSelection;
}

// Where the open drop-down shows its entries, on the screen; nothing while it is closed, when
// the drop-down, which view() would build, is not asked for.
QRect shownEntries(const ListControl& list) {
    if (!list.isOpen())
        return {};
    const QWidget* viewport = list.view()->viewport();
    return readerplaces::onScreenOf(*viewport, viewport->rect());
}

// Where the open drop-down shows an entry, on the screen, clipped to its scrolling view: nothing
// for an entry scrolled out of it or a closed list's.
QRect shownEntry(const ListControl& list, int index) {
    const QRect entries = shownEntries(list);
    if (entries.isEmpty())
        return {};
    const QWidget* viewport = list.view()->viewport();
    const QRect entry = list.view()->visualRect(list.model()->index(index, list.modelColumn()));
    return readerplaces::onScreenOf(*viewport, entry) & entries;
}

// What a reader is told an entry reads: the year without its sign space.
QString entryName(const ListControl& list, int index) {
    return list.itemText(index).trimmed();
}

class AccessibleList;

// The list's own interface, which keeps its entries'.
AccessibleList* accessibleListOf(const ListControl* list);

// The shown entry as the one selected child of the list and of its entries, where Qt has a
// selection interface: selecting an entry chooses it.
class EntrySelection : public PartSelection {
public:
    explicit EntrySelection(ListControl* list)
        : chooser(list) {}

    int selectedItemCount() const override { return shown() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedItems() const override {
        QAccessibleInterface* entry = shown();
        return entry ? QList<QAccessibleInterface*>{entry} : QList<QAccessibleInterface*>{};
    }
    bool select(QAccessibleInterface* childItem) override;
    // A list that only lets the user choose cannot be left with none or with more than one.
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }

private:
    QAccessibleInterface* shown() const;

    QPointer<ListControl> chooser;
};

// Qt's own combo box interface names a list after its selection on Linux and expects a label to
// carry the name; these lists have no label, so they say their own name. Like Qt's and GTK's
// combo boxes they hold a list of their entries, open or closed, in which the shown entry is the
// selected one: readers take the shown entry and its place from there, and switch or voice
// control chooses an entry through it. The entries' interfaces are made when a reader first asks
// for them and go with this one, as a table's cells go with QAccessibleTable.
class AccessibleList final : public PlacedWidget, public EntrySelection {
public:
    explicit AccessibleList(ListControl* list)
        : PlacedWidget(list, QAccessible::ComboBox)
        , EntrySelection(list) {}
    ~AccessibleList() override {
        for (const QAccessible::Id id : entryIds)
            releaseInterface(id);
        releaseInterface(entriesId);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (void* selection = selectionCast(type, *this))
            return selection;
        return PlacedWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return entryName(*list(), list()->currentIndex());
        default:
            return PlacedWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? entries() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == entries() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        return entryTakesTheFocus() && list()->hasFocus() && !list()->isOpen()
                   ? entry(list()->currentIndex())
                   : nullptr;
    }
    QStringList actionNames() const override {
        return PlacedWidget::actionNames() << showMenuAction();
    }
    // Both open a closed list and close an open one, as Qt's own combo box does.
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            list()->isOpen() ? list()->hidePopup() : list()->showPopup();
        else
            PlacedWidget::doAction(action);
    }

    QAccessibleInterface* entries() const;
    QAccessibleInterface* entry(int index) const;
    int indexOfEntry(const QAccessibleInterface* entry) const; // -1 for none of this list's

private:
    ListControl* list() const { return static_cast<ListControl*>(widget()); }

    mutable QAccessible::Id entriesId = 0;
    mutable std::vector<QAccessible::Id> entryIds; // by index; 0 for one never asked for
};

// The entries of a list, as the child of the list that holds them; shown on screen only while
// the list is open, when the drop-down part shows them.
class AccessibleEntries final : public AccessiblePart, public EntrySelection {
public:
    explicit AccessibleEntries(ListControl* list)
        : EntrySelection(list)
        , owner(list) {}

    bool isValid() const override { return owner; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return selectionCast(type, *this);
    }

    QAccessibleInterface* parent() const override { return whole(); }
    QAccessibleInterface* child(int index) const override {
        return owner ? whole()->entry(index) : nullptr;
    }
    int childCount() const override { return owner ? owner->count() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return owner ? whole()->indexOfEntry(child) : -1;
    }

    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return owner ? shownEntries(*owner) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.invisible = rect().isEmpty();
        st.offscreen = st.invisible;
        return st;
    }

private:
    AccessibleList* whole() const { return owner ? accessibleListOf(owner) : nullptr; }

    QPointer<ListControl> owner;
};

// One entry: its text as shown, selected while it is the shown one, and an action that chooses it.
class AccessibleEntry final : public AccessiblePart, public QAccessibleActionInterface {
public:
    AccessibleEntry(ListControl* list, int place)
        : owner(list)
        , index(place) {}

    bool isValid() const override { return owner && index < owner->count(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return owner ? accessibleListOf(owner)->entries() : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? entryName(*owner, index) : QString();
    }
    QRect rect() const override { return isValid() ? shownEntry(*owner, index) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Shown while the open drop-down shows it, as an item view's rows are.
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid())
            return st;
        st.selectable = true;
        st.selected = index == owner->currentIndex();
        st.invisible = rect().isEmpty();
        st.offscreen = st.invisible;
        st.focusable = entryTakesTheFocus();
        st.focused = st.focusable && st.selected && !owner->isOpen() && owner->hasFocus();
        return st;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && isValid())
            owner->choose(index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const ListControl* list() const { return owner; }
    int place() const { return index; }

private:
    QPointer<ListControl> owner;
    int index;
};

AccessibleList* accessibleListOf(const ListControl* list) {
    return static_cast<AccessibleList*>(
        QAccessible::queryAccessibleInterface(const_cast<ListControl*>(list)));
}

bool EntrySelection::select(QAccessibleInterface* childItem) {
    const int index = chooser ? accessibleListOf(chooser)->indexOfEntry(childItem) : -1;
    if (index < 0)
        return false;
    chooser->choose(index);
    return true;
}

QAccessibleInterface* EntrySelection::shown() const {
    return chooser ? accessibleListOf(chooser)->entry(chooser->currentIndex()) : nullptr;
}

QAccessibleInterface* AccessibleList::entries() const {
    return keptInterface(entriesId, [this] { return new AccessibleEntries(list()); });
}

QAccessibleInterface* AccessibleList::entry(int index) const {
    if (index < 0 || index >= list()->count())
        return nullptr;
    if (entryIds.size() < static_cast<std::size_t>(list()->count()))
        entryIds.resize(static_cast<std::size_t>(list()->count()), 0);
    return keptInterface(entryIds[static_cast<std::size_t>(index)],
                         [this, index] { return new AccessibleEntry(list(), index); });
}

int AccessibleList::indexOfEntry(const QAccessibleInterface* entry) const {
    const auto* own = dynamic_cast<const AccessibleEntry*>(entry);
    return own && own->list() == list() ? own->place() : -1;
}

} // namespace

QAccessibleInterface* accessibleList(ListControl* list) {
    return new AccessibleList(list);
}

namespace {

bool announcedAsSelection(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ValueChanged ||
        !qobject_cast<const ListControl*>(event->object()))
        return false;
    QAccessibleEvent selection(event->object(), QAccessible::SelectionWithin);
    passAccessibleEvent(&selection);
    return true;
}

} // namespace

void announceChangesAsSelection() {
    filterAccessibleEvents(announcedAsSelection);
}
