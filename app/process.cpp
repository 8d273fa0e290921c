#include "process.h"

#include "failure.h"
#include "qtnoise.h"

#include <atomic>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

namespace {

// Qt may log from its own threads while QApplication is being built.
std::atomic<bool> startingQt = false;
QtMessageHandler qtHandler = nullptr;

// Whether the user named a window system: only then can it be anything but a missing display.
std::atomic<bool> windowSystemNamed = false;

bool displayNamed() {
    return windowSystemNamed || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

// Qt ends a start without a usable window system with qFatal, which aborts with a core dump and
// advice to reinstall. Only while QApplication is being built, a fatal message means just that, so
// the user gets one plain line and the failure status instead, the way every error ends the
// program. What Qt says only about its own bookkeeping (qtnoise.h) is dropped first.
void reportFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isQtNoise(type, context, message))
        return;
    if (type != QtFatalMsg || !startingQt) {
        qtHandler(type, context, message);
        return;
    }
    failure::endProgram(displayNamed() ? "cannot open a window: Qt's window-system plugin did not "
                                         "start (see above)"
                                       : "cannot open a window: no display (neither DISPLAY nor "
                                         "WAYLAND_DISPLAY is set)");
}

} // namespace

void installMessageHandler(bool named) {
    windowSystemNamed = named;
    qtHandler = qInstallMessageHandler(reportFailedStart);
}

std::unique_ptr<QApplication> startQt(int& argc, char** argv) {
    startingQt = true;
    auto application = std::make_unique<QApplication>(argc, argv);
    startingQt = false;
    return application;
}

// Compensation: Qt's AT-SPI bridge answers EditableText.InsertText on any object, editable or
// not, by building the object's text with the client's string inserted at the client's position,
// padded with spaces up to there: a position of a million makes a string of 2 MiB for a moment,
// one of 2^31 a string of 4 GiB (Qt 6.4.2; the first checked with 6.8.2 too). Once such a block
// is freed, glibc's malloc raises its mmap and trim thresholds to its size and keeps that much
// freed heap ever after, so each new largest position a client sends steps the program's memory
// up for good. Holding the thresholds where glibc starts them hands such blocks back to the
// system when they are freed.
void holdHeapThresholds() {
#ifdef __GLIBC__
    // glibc's starting mmap threshold, which is also its starting trim threshold.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
#endif
}

} // namespace app
