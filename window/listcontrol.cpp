#include "listcontrol.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <stdexcept>

namespace {

// Qt's own combo box interface names a list after its selection on Linux and expects a label
// to carry the name; these lists have no label, so they say their own name and give the
// selection as their value.
class AccessibleList final : public QAccessibleWidget {
public:
    explicit AccessibleList(QComboBox* list)
        : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return list()->accessibleName();
        case QAccessible::Value:
            return list()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == list()->view() ? 0 : -1;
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

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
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
}

// The style is set when the list first drops down: a change of style makes a combo box build its
// popup at once, which a list that is never opened would carry for nothing.
void ListControl::showPopup() {
    if (style() != dropDownStyle())
        setStyle(dropDownStyle());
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
