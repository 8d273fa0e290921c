#pragma once

// The platform's modal question box.

#include <QString>

class QWidget;

namespace msgbox {

// Asks `text` modally over `parent` with the buttons Yes and No and the question-mark icon (the
// classic style value 36); Yes is the default button. Escape, like the close box, answers No.
// True when the answer is Yes.
bool askYesNo(const QString& text, const QString& title, QWidget* parent);

} // namespace msgbox
