#pragma once

// A drop-down list that only lets the user choose one of its items. Its click is the combo box's
// currentIndexChanged, which fires for the program's own selections as for the user's.

#include "controls.h"

#include <QAccessible>
#include <QComboBox>

#include <vector>

class ListControl final : public QComboBox, public cal::ListBox {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);
    ~ListControl() override;

    void addItem(std::string_view text) override;
    cal::Integer listIndex() const override;
    void setListIndex(cal::Integer index) override;

    void showPopup() override;

    // Chooses an entry as a click on it in the open list does: the list's click follows when the
    // choice is a change.
    void choose(int index);

    // What screen readers are given of the entries while the list is closed: the list of them
    // and each entry, made when a reader first asks and kept until the list goes.
    QAccessibleInterface* accessibleEntries() const;
    QAccessibleInterface* accessibleEntry(int index) const;
    int indexOfEntry(const QAccessibleInterface* entry) const; // -1 for none of this list's

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void tellReaders();

    mutable QAccessible::Id entriesId = 0;
    mutable std::vector<QAccessible::Id> entryIds; // by index; 0 for one never asked for
};
