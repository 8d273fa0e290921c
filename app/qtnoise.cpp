#include "qtnoise.h"

#include <QString>

#include <cstring>

namespace app {

// Qt 6.8's Wayland plugin (6.8.2 on GNOME Shell 48 checked; Qt 6.4 never logs it) destroys a
// window's surface when the window is deleted, as the Exit question is once answered, without
// telling its text-input object, which still holds it as the focused surface. The compositor's
// leave event then names a surface that no longer exists, which arrives as a null one, and Qt
// warns that it does not match. Nothing is wrong: the next enter event sets the focus afresh.
bool isQtNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    return type == QtWarningMsg && context.category &&
           std::strcmp(context.category, "qt.qpa.wayland.textinput") == 0 &&
           message.contains(QLatin1String("Got leave event for surface 0x0"));
}

} // namespace app
