// Which window system the program starts on, for the sessions users run it in.

#include "gnomescaling.h"
#include "windowsystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QTest>

// Feeds made-up desktop sessions to app::windowSystemFor and compares the platform plugin it picks
// with the expected one. The data function fills a table of sessions and answers, and Qt Test runs
// the test function once for each row. A session is a plain value, so the outcome does not hang on
// the desktop the test runs on.
Q_DECLARE_METATYPE(app::Desktop)

class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    void choosesForTheDesktop_data();
    void choosesForTheDesktop();
    void drawsItsOwnTitleBarWhereQtHasOnlyItsGenericFrame_data();
    void drawsItsOwnTitleBarWhereQtHasOnlyItsGenericFrame();
    void fractionalScalingIsReadFromGnomesSettings();
};

void WindowSystemTest::choosesForTheDesktop_data() {
    QTest::addColumn<app::Desktop>("desktop");
    QTest::addColumn<QString>("plugin");

    const app::Desktop gnomeWithoutFrame{
        .sessionType = "wayland", .currentDesktop = "GNOME", .x11Display = true};
    QTest::newRow("GNOME on Wayland without a frame of its kind goes through XWayland")
        << gnomeWithoutFrame << "xcb";
    app::Desktop variant = gnomeWithoutFrame;
    variant.currentDesktop = "ubuntu:GNOME";
    QTest::newRow("a distribution's GNOME session is GNOME") << variant << "xcb";
    app::Desktop withFrame = gnomeWithoutFrame;
    withFrame.gnomeFrame = true;
    QTest::newRow("GNOME on Wayland with a frame of its kind stays on Wayland") << withFrame << "";
    app::Desktop named = gnomeWithoutFrame;
    named.windowSystemNamed = true;
    QTest::newRow("a window system the user names is kept") << named << "";
    app::Desktop noXWayland = gnomeWithoutFrame;
    noXWayland.x11Display = false;
    QTest::newRow("without XWayland the program stays on Wayland") << noXWayland << "";
    app::Desktop plasma = gnomeWithoutFrame;
    plasma.currentDesktop = "KDE";
    QTest::newRow("KDE on Wayland, which draws the frame itself, stays on Wayland") << plasma << "";
    app::Desktop lookalike = gnomeWithoutFrame;
    lookalike.currentDesktop = "GNOME-Flashback";
    QTest::newRow("a desktop whose name only begins with GNOME is not GNOME") << lookalike << "";
    app::Desktop fractional = gnomeWithoutFrame;
    fractional.fractionalScaling = true;
    QTest::newRow("GNOME stretching X11 clients to a fractional scale keeps the window on Wayland")
        << fractional << "";
    app::Desktop x11 = gnomeWithoutFrame;
    x11.sessionType = "x11";
    QTest::newRow("GNOME on X11 is left to Qt") << x11 << "";
}

void WindowSystemTest::choosesForTheDesktop() {
    QFETCH(app::Desktop, desktop);
    QFETCH(QString, plugin);
    QCOMPARE(QString::fromStdString(app::windowSystemFor(desktop)), plugin);
}

void WindowSystemTest::drawsItsOwnTitleBarWhereQtHasOnlyItsGenericFrame_data() {
    QTest::addColumn<app::Desktop>("desktop");
    QTest::addColumn<bool>("ownTitleBar");

    const app::Desktop fractional{.sessionType = "wayland",
                                  .currentDesktop = "GNOME",
                                  .x11Display = true,
                                  .fractionalScaling = true};
    QTest::newRow("GNOME stretching X11 clients, with Qt's generic frame alone")
        << fractional << true;
    app::Desktop noXWayland = fractional;
    noXWayland.x11Display = false;
    noXWayland.fractionalScaling = false;
    QTest::newRow("GNOME without XWayland, with Qt's generic frame alone") << noXWayland << true;
    app::Desktop throughXWayland = fractional;
    throughXWayland.fractionalScaling = false;
    QTest::newRow("through XWayland GNOME frames the window") << throughXWayland << false;
    app::Desktop withFrame = fractional;
    withFrame.gnomeFrame = true;
    QTest::newRow("Qt's frame of GNOME's kind frames the window") << withFrame << false;
    app::Desktop decorationNamed = fractional;
    decorationNamed.decorationNamed = true;
    QTest::newRow("a frame the user chooses for Qt is kept") << decorationNamed << false;
    app::Desktop named = fractional;
    named.windowSystemNamed = true;
    QTest::newRow("a window system the user names is framed as Qt frames it") << named << false;
    app::Desktop plasma = fractional;
    plasma.currentDesktop = "KDE";
    QTest::newRow("KDE frames the window itself") << plasma << false;
}

void WindowSystemTest::drawsItsOwnTitleBarWhereQtHasOnlyItsGenericFrame() {
    QFETCH(app::Desktop, desktop);
    QFETCH(bool, ownTitleBar);
    QCOMPARE(app::drawsOwnTitleBar(desktop), ownTitleBar);
}

// As GNOME's Settings turn fractional scaling on, in a settings file of the session's own (GLib
// reads its backend and folders once, so this case alone sets them).
void WindowSystemTest::fractionalScalingIsReadFromGnomesSettings() {
    const QByteArray schemas =
        qgetenv("XDG_DATA_DIRS").isEmpty() ? "/usr/share" : qgetenv("XDG_DATA_DIRS");
    bool installed = false;
    for (const QByteArray& dir : schemas.split(':'))
        installed =
            installed || QFile::exists(dir + "/glib-2.0/schemas/org.gnome.mutter.gschema.xml");
    if (!installed)
        QSKIP("GNOME's compositor settings are not installed (mutter-common)");
    const QTemporaryDir config;
    QVERIFY(QDir(config.path()).mkpath("glib-2.0/settings"));
    QFile keyfile(config.path() + "/glib-2.0/settings/keyfile");
    QVERIFY(keyfile.open(QIODevice::WriteOnly));
    keyfile.write("[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n");
    keyfile.close();
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QVERIFY(app::gnomeScalesFramebuffers());
}

// No application object is made, so the test runs without a display.
QTEST_APPLESS_MAIN(WindowSystemTest)
#include "windowsystem_test.moc"
