#pragma once

// A drop-down list that only lets the user choose one of its items. Its click is the combo box's
// currentIndexChanged, which fires for the program's own selections as for the user's.

#include "controls.h"

#include <QComboBox>

class ListControl final : public QComboBox, public cal::ListBox {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);

    // The calendar adds its entries one at a time, two hundred of them at start-up; each is held
    // until the calendar next sets the selection, or showAdded(), and all that are
    // held are then inserted in one call, one insertion for the combo box and its model to handle
    // instead of one for every entry.
    void addItem(std::string_view text) override;
    cal::Integer listIndex() const override;
    void setListIndex(cal::Integer index) override;
    void showAdded();

    void showPopup() override;
    bool isOpen() const; // whether the drop-down shows the entries

    // Chooses an entry as a click on it in the open list does: the list shuts, and the list's
    // click follows when the choice is a change.
    void choose(int index);

    // Tells readers that the shown entry has the focus, when its accessible interface says it
    // does (so only where the lists offer readers no selection, listaccessible.cpp): after the
    // list's own focus announcement and on every change while the closed list has the focus.
    void announceShownEntry() const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QStringList added; // held by addItem, not yet in the combo box
};
