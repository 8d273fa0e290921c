// What the program lets through of Qt's messages: each row starts this test again as a program
// that sets up its process as the calendar's main() does, starts Qt, and then logs the row's
// message. What Qt says only about its own bookkeeping or a screen reader's doings is dropped,
// on the Qt version each was seen on; every other message reaches Qt's own handler as it came,
// a fatal one after start-up included, which is Qt's failure and not a start that found no
// window system.

#include "process.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <QVersionNumber>

#include <sys/resource.h>

namespace {

constexpr int kFinishTimeoutMs = 60000;
const char* const kLogOption = "--log-after-start";
const char* const kBridge = "qt.accessibility.atspi";
const char* const kFailedStart = "cannot open a window";

QByteArray typeName(QtMsgType type) {
    switch (type) {
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    default:
        return "warning";
    }
}

// The program's side of a row: the process set up as main() sets it, then the message.
int logAfterStart(int argc, char* argv[]) {
    const QByteArray type = argv[2];
    const QByteArray category = argv[3];
    const QByteArray message = argv[4];
    app::installMessageHandler(false);
    const auto application = app::startQt(argc, argv);
    const QMessageLogger logger(__FILE__, __LINE__, Q_FUNC_INFO, category.constData());
    if (type == "fatal")
        logger.fatal("%s", message.constData());
    else if (type == "critical")
        logger.critical("%s", message.constData());
    else
        logger.warning("%s", message.constData());
    return EXIT_SUCCESS;
}

} // namespace

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void onlyQtsNoiseOnItsVersionIsDropped_data();
    void onlyQtsNoiseOnItsVersionIsDropped();
};

void MessagesTest::onlyQtsNoiseOnItsVersionIsDropped_data() {
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("droppedOn"); // the Qt versions it is dropped on

    const QStringList onBoth{"6.4", "6.8"};
    const QStringList on64{"6.4"};
    const QStringList on68{"6.8"};
    const QStringList never;
    const QString lateKey =
        "QSpiApplication::keyEventError  \"org.freedesktop.DBus.Error.NoReply\" "
        "\"Did not receive a reply.\"";
    const QString busGone = "QSpiApplication::keyEventError  "
                            "\"org.freedesktop.DBus.Error.Disconnected\" \"Not connected to D-Bus "
                            "server\"";
    const QString noQueuedKey =
        "QSpiApplication::notifyKeyboardListenerCallback with no queued key called";
    const QString noPath = "Could not find accessible on path \"/org/a11y/atspi/accessible/42\"";
    QTest::newRow("a key the reader answered late")
        << QtWarningMsg << QByteArray("default") << lateKey << onBoth;
    QTest::newRow("every key once the accessibility bus is gone")
        << QtWarningMsg << QByteArray("default") << busGone << onBoth;
    QTest::newRow("a key the reader answered after the bridge gave up, on Qt 6.4")
        << QtWarningMsg << QByteArray("default") << noQueuedKey << on64;
    QTest::newRow("an object the reader asks after once it is gone, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << noPath << on68;
    QTest::newRow("a listener the bridge does not know, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge)
        << "Subscription string not handled: \"window:destroy\"" << on68;
    QTest::newRow("a text event of a message box label, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << "Received text event for invalid interface."
        << on68;
    QTest::newRow("a cell a client asks for outside the grid, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge)
        << "Invalid index for tableInterface GetAccessibleAt ( 99 , 99 )" << on68;
    QTest::newRow("the leave event for a surface already destroyed, on Wayland")
        << QtWarningMsg << QByteArray("qt.qpa.wayland.textinput")
        << "Got leave event for surface 0x0 focused surface 0x0" << onBoth;
    QTest::newRow("a new window's stale scale, mended by Qt 6.8 before it paints")
        << QtWarningMsg << QByteArray("default")
        << "The cached device pixel ratio value was stale on window update.  Please file a "
           "QTBUG which explains how to reproduce."
        << on68;
    QTest::newRow("the bridge's text from another category is shown")
        << QtWarningMsg << QByteArray("default") << noPath << never;
    QTest::newRow("the bridge's key text from its own category is shown")
        << QtWarningMsg << QByteArray(kBridge) << busGone << never;
    QTest::newRow("the bridge's text as a message other than a warning is shown")
        << QtCriticalMsg << QByteArray("default") << lateKey << never;
    QTest::newRow("another warning of the bridge is shown")
        << QtWarningMsg << QByteArray(kBridge) << "Unknown method \"Frobnicate\"" << never;
    QTest::newRow("any other warning after start-up is shown as a warning")
        << QtWarningMsg << QByteArray("default")
        << "QPainter::begin: Paint device returned engine == 0" << never;
    QTest::newRow("a fatal message after start-up is Qt's own, not a failed start")
        << QtFatalMsg << QByteArray("default") << "ASSERT: \"d\" in file qwidget.cpp" << never;
}

void MessagesTest::onlyQtsNoiseOnItsVersionIsDropped() {
    QFETCH(QtMsgType, type);
    QFETCH(QByteArray, category);
    QFETCH(QString, message);
    QFETCH(QStringList, droppedOn);

    const QVersionNumber running = QLibraryInfo::version();
    const QString version =
        QString("%1.%2").arg(running.majorVersion()).arg(running.minorVersion());
    const bool dropped = droppedOn.contains(version);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The kind of each message, as Qt's own handler writes it.
    environment.insert("QT_MESSAGE_PATTERN", "%{type} %{category}: %{message}");
    program.setProcessEnvironment(environment);
    // A fatal message aborts, as Qt's handler ends it: no core dump for that.
    program.setChildProcessModifier([] {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
    });
    program.start(QCoreApplication::applicationFilePath(),
                  {kLogOption, typeName(type), category, message});
    QVERIFY(program.waitForFinished(kFinishTimeoutMs));
    const QString written = QString::fromUtf8(program.readAllStandardError());

    const QString asQtWritesIt = typeName(type) + ' ' + category + ": " + message;
    QCOMPARE(written.contains(asQtWritesIt), !dropped);
    QVERIFY2(!written.contains(kFailedStart), qPrintable(written));
    if (type == QtFatalMsg) {
        QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), EXIT_SUCCESS);
    }
}

int main(int argc, char* argv[]) {
    if (argc == 5 && qstrcmp(argv[1], kLogOption) == 0)
        return logAfterStart(argc, argv);
    QCoreApplication application(argc, argv);
    MessagesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "messages_test.moc"
