#pragma once

// The platform's modal question box, answered with the classic codes of its two buttons.

#include <QString>

class QWidget;

namespace msgbox {

constexpr int kYes = 6;
constexpr int kNo = 7;

// Asks `text` modally over `parent` with the buttons Yes and No and the question-mark icon (the
// classic style value 36); Yes is the default button. Escape, like the close box, answers No.
int askYesNo(const QString& text, const QString& title, QWidget* parent);

} // namespace msgbox
