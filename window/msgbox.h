#pragma once

// The platform's modal message box, asked the classic way: a style value made of a button set
// and an icon, answered with the code of the button pressed.

#include <QString>

class QWidget;

namespace msgbox {

constexpr int kOkOnly = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;

constexpr int kCritical = 16;
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kAbort = 3;
constexpr int kRetry = 4;
constexpr int kIgnore = 5;
constexpr int kYes = 6;
constexpr int kNo = 7;

} // namespace msgbox

// Shows the box modally over `parent`; the first button is the default.
int MsgBox(const QString& text, int style, const QString& title, QWidget* parent = nullptr);
