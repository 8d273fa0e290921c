#include "listcontrol.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// What a reader is told the list shows: the entry without the year's sign space.
QString spokenText(const QComboBox* list) {
    return list->currentText().trimmed();
}

// Asked without view(), which would build the drop-down part of a list never opened.
bool popupOpen(const QComboBox* list) {
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && list->isAncestorOf(popup);
}

// Qt's own combo box interface names a list after its selection on Linux and expects a label
// to carry the name; these lists have no label, so they say their own name and give the
// selection as their value and as their text, where a screen reader looks for a combo box's
// choice.
class AccessibleList final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleList(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return selection();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    // The drop-down part only while it is open: closed, its current item would still claim the
    // focus that the list itself has.
    int childCount() const override { return popupOpen(list()) ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && childCount() == 1
                   ? QAccessible::queryAccessibleInterface(list()->view())
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() == 1 && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            list()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The text is the entry shown, read only and selected as a whole, as in the field of a combo
    // box: a reader speaks a selected text that replaces what was there.
    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = selection();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = static_cast<int>(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(selection().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
    QString selection() const { return spokenText(list()); }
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
    connect(this, &QComboBox::currentIndexChanged, this, &ListControl::announceChoice);
}

// Qt 6.4 tells readers of a new choice only in ways they do not speak for a combo box: its new
// name, and a selection they cannot ask about. So the shown text is replaced as text is: the new
// entry inserted, selected, then the old one removed, and a reader speaks the new entry once.
// An open list has its own items to speak.
void ListControl::announceChoice() {
    const QString shown = spokenText(this);
    const QString before = std::exchange(spokenChoice, shown);
    if (!QAccessible::isActive() || !isVisible() || popupOpen(this) || shown == before)
        return;
    QAccessibleTextInsertEvent inserted(this, 0, shown);
    QAccessible::updateAccessibility(&inserted);
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(this, static_cast<int>(shown.size()), before);
        QAccessible::updateAccessibility(&removed);
    }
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
