#include "qtnoise.h"

#include <QLibraryInfo>
#include <QString>
#include <QVersionNumber>

#include <cstring>

namespace app {

namespace {

bool isCategory(const QMessageLogContext& context, const char* category) {
    return context.category && std::strcmp(context.category, category) == 0;
}

// Compensation: Qt 6.8's Wayland plugin (6.8.2 on GNOME Shell 48 checked; Qt 6.4 never logs it)
// destroys a window's surface when the window is deleted, as the Exit question is once answered,
// without telling its text-input object, which still holds it as the focused surface. The
// compositor's leave event then names a surface that no longer exists, which arrives as a null
// one, and Qt warns that it does not match. Nothing is wrong: the next enter event sets the focus
// afresh.
bool aboutALeftSurface(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    return type == QtWarningMsg && isCategory(context, "qt.qpa.wayland.textinput") &&
           message.contains(QLatin1String("Got leave event for surface 0x0"));
}

bool isQt(QVersionNumber qt, int minor) {
    return qt.majorVersion() == 6 && qt.minorVersion() == minor;
}

// Compensation: Qt 6.8 on Wayland (6.8.2 on GNOME Shell 48.7 with fractional scaling checked;
// Qt 6.4 has no such check) can leave a new window's cached device pixel ratio behind the scale
// the compositor gives it: here as the Exit question opened once the monitor's scale had changed
// while the program ran, on a loaded machine, 2 of some 16 times. Qt finds it as it is about to
// paint the window, mends the ratio, so that paint is drawn at the right scale, and writes this.
bool aboutAStaleScale(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    return type == QtWarningMsg && isCategory(context, "default") &&
           isQt(QLibraryInfo::version(), 8) &&
           message.startsWith(
               QLatin1String("The cached device pixel ratio value was stale on window update."));
}

// Compensation: the warnings Qt's AT-SPI bridge writes about a reader's doings rather than the
// program's, each checked with Orca on the Qt version named:
// - Qt 6.4.2 and 6.8.2: "QSpiApplication::keyEventError", in the default category. Qt 6.4 writes
//   it with NoReply when Orca 43 takes longer than the bridge's 100 ms to answer a key it was
//   shown, and the bridge then delivers the key itself; Qt 6.8 on every key press and release
//   once the accessibility bus is gone or a reader that listens to keys has stopped.
// - Qt 6.4.2: "QSpiApplication::notifyKeyboardListenerCallback with no queued key called", in
//   the default category, when Orca 43 on a loaded machine answers a key after the bridge gave
//   up waiting for it.
// - Qt 6.8.2, in qt.accessibility.atspi: "Could not find accessible on path", when Orca 48 asks
//   again about a closed question and its buttons; "Subscription string not handled" for Orca's
//   "window:destroy" listener; "Received text event for invalid interface", which Qt's own
//   message box labels cause; and "Invalid index for tableInterface" when a client asks the grid
//   for a cell outside it. Qt's development branch writes these first three as debug messages
//   only.
bool aboutTheReader(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtWarningMsg)
        return false;
    const QVersionNumber qt = QLibraryInfo::version();
    if (!isQt(qt, 4) && !isQt(qt, 8))
        return false;
    if (isCategory(context, "default") &&
        message.startsWith(QLatin1String("QSpiApplication::keyEventError")))
        return true;
    if (isQt(qt, 4))
        return isCategory(context, "default") &&
               message == QLatin1String(
                              "QSpiApplication::notifyKeyboardListenerCallback with no queued key "
                              "called");
    if (isCategory(context, "qt.accessibility.atspi"))
        return message.startsWith(QLatin1String("Could not find accessible on path")) ||
               message.startsWith(QLatin1String("Subscription string not handled")) ||
               message.startsWith(QLatin1String("Received text event for invalid interface")) ||
               message.startsWith(QLatin1String("Invalid index for tableInterface"));
    return false;
}

} // namespace

bool isQtNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    return aboutALeftSurface(type, context, message) || aboutTheReader(type, context, message) ||
           aboutAStaleScale(type, context, message);
}

} // namespace app
