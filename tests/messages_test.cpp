// What the program lets through of Qt's messages: the accessibility bridge's warnings about a
// screen reader's doings are dropped, on the Qt version each was seen on; every other message
// still reaches the handler before it, the one that writes standard error.

#include "process.h"

#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTest>
#include <QVersionNumber>

namespace {

const char* const kBridge = "qt.accessibility.atspi";

} // namespace

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    // After Qt Test's own handler, which stands for the one writing standard error.
    void initTestCase() { app::installMessageHandler(false); }
    void onlyTheBridgesWarningsOnTheirVersionAreDropped_data();
    void onlyTheBridgesWarningsOnTheirVersionAreDropped();
};

void MessagesTest::onlyTheBridgesWarningsOnTheirVersionAreDropped_data() {
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QByteArray>("category"); // empty: the default category
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("droppedOn"); // the Qt version it is dropped on; empty: none

    const QString keyEvent = "QSpiApplication::keyEventError "
                             "QDBusError(\"org.freedesktop.DBus.Error.NoReply\", \"Did not receive "
                             "a reply.\")";
    const QString noPath = "Could not find accessible on path \"/org/a11y/atspi/accessible/42\"";
    const QString subscription = "Subscription string not handled: \"window:destroy\"";
    const QString textEvent = "Received text event for invalid interface.";
    const QString outsideCell = "Invalid index for tableInterface GetAccessibleAt ( 99 , 99 )";
    QTest::newRow("a key the reader answered late, on Qt 6.4")
        << QtWarningMsg << QByteArray() << keyEvent << "6.4";
    QTest::newRow("an object the reader asks after once it is gone, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << noPath << "6.8";
    QTest::newRow("a listener the bridge does not know, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << subscription << "6.8";
    QTest::newRow("a text event of a message box label, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << textEvent << "6.8";
    QTest::newRow("a cell a client asks for outside the grid, on Qt 6.8")
        << QtWarningMsg << QByteArray(kBridge) << outsideCell << "6.8";
    QTest::newRow("the bridge's text from another category is shown")
        << QtWarningMsg << QByteArray() << noPath << "";
    QTest::newRow("the bridge's text as a message other than a warning is shown")
        << QtCriticalMsg << QByteArray() << keyEvent << "";
    QTest::newRow("another warning of the bridge is shown")
        << QtWarningMsg << QByteArray(kBridge) << "Unknown method \"Frobnicate\""
        << "";
    QTest::newRow("any other warning is shown")
        << QtWarningMsg << QByteArray() << "QPainter::begin: Paint device returned engine == 0"
        << "";
}

void MessagesTest::onlyTheBridgesWarningsOnTheirVersionAreDropped() {
    QFETCH(QtMsgType, type);
    QFETCH(QByteArray, category);
    QFETCH(QString, message);
    QFETCH(QString, droppedOn);

    const QVersionNumber running = QLibraryInfo::version();
    const bool dropped =
        !droppedOn.isEmpty() && QVersionNumber::fromString(droppedOn) ==
                                    QVersionNumber(running.majorVersion(), running.minorVersion());
    if (dropped)
        QTest::failOnWarning(qPrintable(message));
    else
        QTest::ignoreMessage(type, qPrintable(message));

    const QMessageLogger logger(__FILE__, __LINE__, Q_FUNC_INFO,
                                category.isEmpty() ? "default" : category.constData());
    if (type == QtCriticalMsg)
        logger.critical("%s", qPrintable(message));
    else
        logger.warning("%s", qPrintable(message));
}

QTEST_GUILESS_MAIN(MessagesTest)
#include "messages_test.moc"
