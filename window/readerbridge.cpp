#include "readerbridge.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string_view>

namespace readerbridge {

// --- Other pieces ------------------------------------------------------------------------------

namespace {

QtMessageHandler passOn = nullptr;

bool isQt(QVersionNumber qt, int minor) {
    return qt.majorVersion() == 6 && qt.minorVersion() == minor;
}

bool aboutTheReader(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtWarningMsg)
        return false;
    const QVersionNumber qt = QLibraryInfo::version();
    if (isQt(qt, 4))
        return message.startsWith(QLatin1String("QSpiApplication::keyEventError"));
    if (isQt(qt, 8) && context.category &&
        std::string_view(context.category) == "qt.accessibility.atspi")
        return message.startsWith(QLatin1String("Could not find accessible on path")) ||
               message.startsWith(QLatin1String("Subscription string not handled")) ||
               message.startsWith(QLatin1String("Received text event for invalid interface")) ||
               message.startsWith(QLatin1String("Invalid index for tableInterface"));
    return false;
}

void filtered(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!aboutTheReader(type, context, message))
        passOn(type, context, message);
}

} // namespace

void quietenBridgeWarnings() {
    static const bool installed = (passOn = qInstallMessageHandler(filtered), true);
    Q_UNUSED(installed);
}

void returnLargeBlocks() {
#ifdef __GLIBC__
    // glibc's starting mmap threshold, which is also its starting trim threshold.
    constexpr int kLargeBlock = 128 * 1024;
    static const bool held = (mallopt(M_MMAP_THRESHOLD, kLargeBlock) != 0 &&
                              mallopt(M_TRIM_THRESHOLD, kLargeBlock) != 0);
    Q_UNUSED(held);
#endif
}

} // namespace readerbridge
