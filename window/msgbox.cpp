#include "msgbox.h"

#include <QMessageBox>

namespace msgbox {

bool askYesNo(const QString& text, const QString& title, QWidget* parent) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName("msgbox");
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

} // namespace msgbox
