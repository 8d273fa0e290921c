#pragma once

// Messages Qt writes on stderr about its own bookkeeping or a screen reader's doings, which tell
// the user nothing.

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace app {

bool isQtNoise(QtMsgType type, const QMessageLogContext& context, const QString& message);

} // namespace app
