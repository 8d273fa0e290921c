#include "msgbox.h"

#include <QMessageBox>
#include <QPushButton>

#include <array>
#include <utility>
#include <vector>

namespace {

using Button = std::pair<QMessageBox::StandardButton, int>;

std::vector<Button> buttonsOf(int style) {
    using QMB = QMessageBox;
    switch (style & 0x7) {
    case msgbox::kOkCancel:
        return {{QMB::Ok, msgbox::kOk}, {QMB::Cancel, msgbox::kCancel}};
    case msgbox::kAbortRetryIgnore:
        return {{QMB::Abort, msgbox::kAbort},
                {QMB::Retry, msgbox::kRetry},
                {QMB::Ignore, msgbox::kIgnore}};
    case msgbox::kYesNoCancel:
        return {{QMB::Yes, msgbox::kYes}, {QMB::No, msgbox::kNo}, {QMB::Cancel, msgbox::kCancel}};
    case msgbox::kYesNo:
        return {{QMB::Yes, msgbox::kYes}, {QMB::No, msgbox::kNo}};
    case msgbox::kRetryCancel:
        return {{QMB::Retry, msgbox::kRetry}, {QMB::Cancel, msgbox::kCancel}};
    default:
        return {{QMB::Ok, msgbox::kOk}};
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case msgbox::kCritical:
        return QMessageBox::Critical;
    case msgbox::kQuestion:
        return QMessageBox::Question;
    case msgbox::kExclamation:
        return QMessageBox::Warning;
    case msgbox::kInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MsgBox(const QString& text, int style, const QString& title, QWidget* parent) {
    QMessageBox box(iconOf(style), title, text, QMessageBox::NoButton, parent);
    box.setObjectName("msgbox");
    const std::vector<Button> buttons = buttonsOf(style);
    for (const auto& [button, code] : buttons)
        box.addButton(button);
    box.setDefaultButton(buttons.front().first);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, code] : buttons)
        if (button == clicked)
            return code;
    // Closed without a button (Escape, close box): the answer of the box's escape button.
    return buttons.size() > 1 ? buttons.back().second : buttons.front().second;
}
