#pragma once

// A drop-down list that only lets the user choose one of its items. Its click is the combo box's
// currentIndexChanged, which fires for the program's own selections as for the user's.

#include "controls.h"

#include <QComboBox>

class ListControl final : public QComboBox, public cal::ListBox {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);

    void addItem(std::string_view text) override;
    cal::Integer listIndex() const override;
    void setListIndex(cal::Integer index) override;

    void showPopup() override;

private:
    void announceChoice();

    QString spokenChoice; // what readers were last told the list shows
};
