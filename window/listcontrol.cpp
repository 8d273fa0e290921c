#include "listcontrol.h"

#include "accessiblepart.h"
#include "readerbridge.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <stdexcept>

namespace {

// Asked without view(), which would build the drop-down part of a list never opened. The
// drop-down is a window of its own, child of the list, so it is found by its parents and not by
// isAncestorOf(), which stops at a window.
bool popupOpen(const QComboBox* list) {
    for (const QWidget* popup = QApplication::activePopupWidget(); popup;
         popup = popup->parentWidget())
        if (popup == list)
            return true;
    return false;
}

// Where the open drop-down shows its entries, on the screen; nothing while it is closed.
QRect shownEntries(const QComboBox* list) {
    if (!popupOpen(list))
        return {};
    const QWidget* viewport = list->view()->viewport();
    return QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
}

// Where the open drop-down shows an entry, on the screen, clipped to its scrolling view: nothing
// for an entry scrolled out of it or a closed list's.
QRect shownEntry(const QComboBox* list, int index) {
    const QRect entries = shownEntries(list);
    if (entries.isEmpty())
        return {};
    const QAbstractItemView* view = list->view();
    const QRect entry = view->visualRect(list->model()->index(index, list->modelColumn()));
    return QRect(view->viewport()->mapToGlobal(entry.topLeft()), entry.size()) & entries;
}

// What a reader is told an entry reads: the year without its sign space.
QString entryName(const QComboBox* list, int index) {
    return list->itemText(index).trimmed();
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// The shown entry as the one selected child of the list and of its entries, where Qt has a
// selection interface: selecting an entry chooses it.
class EntrySelection : public QAccessibleSelectionInterface {
public:
    explicit EntrySelection(ListControl* list)
        : chooser(list) {}

    int selectedItemCount() const override { return shown() ? 1 : 0; }
    QList<QAccessibleInterface*> selectedItems() const override {
        QAccessibleInterface* entry = shown();
        return entry ? QList<QAccessibleInterface*>{entry} : QList<QAccessibleInterface*>{};
    }
    bool select(QAccessibleInterface* childItem) override {
        const int index = indexOf(childItem);
        if (index < 0)
            return false;
        chooser->choose(index);
        return true;
    }
    // A list that only lets the user choose cannot be left with none or with more than one.
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }

private:
    QAccessibleInterface* shown() const {
        return chooser ? chooser->accessibleEntry(chooser->currentIndex()) : nullptr;
    }
    int indexOf(QAccessibleInterface* childItem) const {
        return chooser ? chooser->indexOfEntry(childItem) : -1;
    }

    QPointer<ListControl> chooser;
};
#else
// Before Qt 6.5 there is no selection interface to offer.
class EntrySelection {
public:
    explicit EntrySelection(ListControl*) {}
};
#endif

void* selectionCast(EntrySelection* selection, QAccessible::InterfaceType type) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (type == QAccessible::SelectionInterface)
        return static_cast<QAccessibleSelectionInterface*>(selection);
#else
    Q_UNUSED(selection);
    Q_UNUSED(type);
#endif
    return nullptr;
}

// Qt's own combo box interface names a list after its selection on Linux and expects a label to
// carry the name; these lists have no label, so they say their own name. Like Qt's and GTK's
// combo boxes they hold a list of their entries, open or closed, in which the shown entry is the
// selected one: readers take the shown entry and its place from there, and switch or voice
// control chooses an entry through it.
class AccessibleList final : public QAccessibleWidget, public EntrySelection {
public:
    explicit AccessibleList(ListControl* list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
        , EntrySelection(list) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (void* selection = selectionCast(this, type))
            return selection;
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return entryName(list(), list()->currentIndex());
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? list()->accessibleEntries() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child == list()->accessibleEntries() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        return readerbridge::entryTakesTheFocus() && list()->hasFocus() && !popupOpen(list())
                   ? list()->accessibleEntry(list()->currentIndex())
                   : nullptr;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        // Both open a closed list and close an open one, as Qt's own combo box does.
        if (action == showMenuAction() || action == pressAction())
            popupOpen(list()) ? list()->hidePopup() : list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    ListControl* list() const { return static_cast<ListControl*>(widget()); }
};

// The entries of a list, as the child of the list that holds them; shown on screen only while
// the list is open, when the drop-down part shows them.
class AccessibleEntries final : public AccessiblePart, public EntrySelection {
public:
    explicit AccessibleEntries(ListControl* list)
        : EntrySelection(list)
        , owner(list) {}

    bool isValid() const override { return owner; }
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return selectionCast(this, type);
    }

    QAccessibleInterface* parent() const override {
        return owner ? QAccessible::queryAccessibleInterface(owner.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        return owner ? owner->accessibleEntry(index) : nullptr;
    }
    int childCount() const override { return owner ? owner->count() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return owner ? owner->indexOfEntry(child) : -1;
    }

    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return owner ? shownEntries(owner) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override {
        QAccessible::State st;
        st.invisible = rect().isEmpty();
        st.offscreen = st.invisible;
        return st;
    }

private:
    QPointer<ListControl> owner;
};

// One entry: its text as shown, selected while it is the shown one, and an action that chooses it.
class AccessibleEntry final : public AccessiblePart, public QAccessibleActionInterface {
public:
    AccessibleEntry(ListControl* list, int place)
        : owner(list)
        , index(place) {}

    bool isValid() const override { return owner && index < owner->count(); }
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return owner ? owner->accessibleEntries() : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? entryName(owner, index) : QString();
    }
    QRect rect() const override { return isValid() ? shownEntry(owner, index) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Shown while the open drop-down shows it, as an item view's rows are.
    QAccessible::State state() const override {
        QAccessible::State st;
        if (!isValid())
            return st;
        const bool open = popupOpen(owner);
        st.selectable = true;
        st.selected = index == owner->currentIndex();
        st.invisible = rect().isEmpty();
        st.offscreen = st.invisible;
        st.focusable = readerbridge::entryTakesTheFocus();
        st.focused = st.focusable && st.selected && !open && owner->hasFocus();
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

// Drops the list down below the box as a short scrolling list, instead of a menu as tall as
// the screen over it: two hundred years are easier to scan that way.
class DropDownStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One for every list: each proxy makes a base style of its own, a second instance of the
// application's style. It belongs to the application, which outlives the lists.
QStyle* dropDownStyle() {
    static QPointer<DropDownStyle> shared;
    if (!shared) {
        shared = new DropDownStyle;
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

QAccessibleInterface* accessibleList(const QString& className, QObject* object) {
    if (className == QLatin1String(ListControl::staticMetaObject.className()))
        return new AccessibleList(static_cast<ListControl*>(object));
    return nullptr;
}

} // namespace

ListControl::ListControl(QWidget* parent)
    : QComboBox(parent) {
    static const bool installed = (QAccessible::installFactory(accessibleList), true);
    Q_UNUSED(installed);
    connect(this, &QComboBox::currentIndexChanged, this, &ListControl::tellReaders);
}

ListControl::~ListControl() {
    for (const QAccessible::Id id : entryIds)
        releaseInterface(id);
    releaseInterface(entriesId);
}

QAccessibleInterface* ListControl::accessibleEntries() const {
    return keptInterface(entriesId,
                         [this] { return new AccessibleEntries(const_cast<ListControl*>(this)); });
}

QAccessibleInterface* ListControl::accessibleEntry(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    if (entryIds.size() < static_cast<std::size_t>(count()))
        entryIds.resize(static_cast<std::size_t>(count()), 0);
    return keptInterface(entryIds[static_cast<std::size_t>(index)], [this, index] {
        return new AccessibleEntry(const_cast<ListControl*>(this), index);
    });
}

int ListControl::indexOfEntry(const QAccessibleInterface* entry) const {
    const auto* own = dynamic_cast<const AccessibleEntry*>(entry);
    return own && own->list() == this ? own->place() : -1;
}

// As the drop-down's click does: the choice, the list shut, then the signal of a chosen entry.
void ListControl::choose(int index) {
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    if (popupOpen(this))
        hidePopup();
    emit activated(index);
    emit textActivated(itemText(index));
}

// Qt tells readers of a new choice itself, as a change of the list's value; where a reader needs
// more, the bridge's compensations add it.
void ListControl::tellReaders() {
    if (QAccessible::isActive() && readerbridge::entryTakesTheFocus() && isVisible() &&
        !popupOpen(this))
        readerbridge::focusEntry(*this, accessibleEntry(currentIndex()));
}

void ListControl::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // After the list's own focus announcement, which Qt makes once this has returned.
    if (QAccessible::isActive() && readerbridge::entryTakesTheFocus())
        QMetaObject::invokeMethod(
            this, [this] { readerbridge::focusEntry(*this, accessibleEntry(currentIndex())); },
            Qt::QueuedConnection);
}

// The style is set when the list first drops down: a change of style makes a combo box build its
// popup at once, which a list that is never opened would carry for nothing. A combo box turns the
// scroll bar of its drop-down off while the style makes it a menu, and a later style does not turn
// it on again; Qt 6.8 builds the drop-down before the style changes here (Qt 6.4 after), so the
// scrolling list asks for its scroll bar itself.
void ListControl::showPopup() {
    if (style() != dropDownStyle()) {
        setStyle(dropDownStyle());
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    QComboBox::showPopup();
}

void ListControl::addItem(std::string_view text) {
    // A combo box selects the first item appended to it; appending here selects nothing.
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    QComboBox::addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (currentIndex() != selected)
        setCurrentIndex(selected);
}

cal::Integer ListControl::listIndex() const {
    return cal::toInteger(currentIndex());
}

void ListControl::setListIndex(cal::Integer index) {
    // -1 clears the selection; any other index must name an item.
    if (index < -1 || index >= count())
        throw std::out_of_range("Invalid property value");
    setCurrentIndex(index);
}
