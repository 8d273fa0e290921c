#include "listcontrol.h"

#include <QSignalBlocker>

#include <stdexcept>

void ListControl::addItem(std::string_view text) {
    // A combo box selects the first item appended to it; appending here selects nothing.
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    QComboBox::addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (currentIndex() != selected)
        setCurrentIndex(selected);
}

cal::Integer ListControl::listIndex() const { return cal::toInteger(currentIndex()); }

void ListControl::setListIndex(cal::Integer index) {
    // -1 clears the selection; any other index must name an item.
    if (index < -1 || index >= count())
        throw std::out_of_range("Invalid property value");
    setCurrentIndex(index);
}
