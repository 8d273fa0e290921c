#include "listcontrol.h"

#include "errors.h"
#include "listaccessible.h"
#include "readerbridge.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

#include <stdexcept>

namespace {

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

} // namespace

ListControl::ListControl(QWidget* parent)
    : QComboBox(parent) {
    static const bool installed = (QAccessible::installFactory(accessibleList), true);
    Q_UNUSED(installed);
    announceChangesAsSelection();
    readerbridge::followShownEntry(*this);
}

// Asked without view(), which would build the drop-down part of a list never opened. The
// drop-down is a window of its own, child of the list, so it is found by its parents and not by
// isAncestorOf(), which stops at a window.
bool ListControl::isOpen() const {
    for (const QWidget* popup = QApplication::activePopupWidget(); popup;
         popup = popup->parentWidget())
        if (popup == this)
            return true;
    return false;
}

// As the drop-down's click does: the choice, the list shut, then the signal of a chosen entry.
void ListControl::choose(int index) {
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    if (isOpen())
        hidePopup();
    emit activated(index);
    emit textActivated(itemText(index));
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
        throw cal::InvalidPropertyValue();
    setCurrentIndex(index);
}
