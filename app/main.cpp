#include "calendarwindow.h"
#include "commandline.h"
#include "gnomescaling.h"
#include "process.h"
#include "titlebar.h"
#include "windowsystem.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Whether the user named a window system: only then can it be anything but a missing display.
bool windowSystemNamed = false;

// Qt's Wayland plugin looks for a frame of GNOME's kind among its decoration plugins under these
// keys, in the folders it loads plugins from.
bool qtHasGnomeFrame() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts);
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& folder : folders) {
        const QStringList plugins = QDir(folder + "/wayland-decoration-client")
                                        .entryList({"*adwaita*", "*gnome*"}, QDir::Files);
        if (!plugins.isEmpty())
            return true;
    }
    return false;
}

// Before QApplication, which reads QT_QPA_PLATFORM when it starts. Whether the window is to draw
// its own title bar, should Qt start on Wayland.
bool chooseWindowSystem() {
    app::Desktop desktop{
        .windowSystemNamed = windowSystemNamed || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"),
        .sessionType = qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
        .currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString(),
        .x11Display = !qEnvironmentVariableIsEmpty("DISPLAY"),
        .decorationNamed = qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION") ||
                           qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"),
    };
    if (app::gnomeFrameMatters(desktop))
        desktop.gnomeFrame = qtHasGnomeFrame();
    // Read only where it decides the route: GSettings opens its database and the session bus.
    if (!app::windowSystemFor(desktop).empty())
        desktop.fractionalScaling = app::gnomeScalesFramebuffers();
    const std::string plugin = app::windowSystemFor(desktop);
    if (!plugin.empty())
        qputenv("QT_QPA_PLATFORM", plugin.c_str());
    return app::drawsOwnTitleBar(desktop);
}

int runWindow(int argc, char* argv[]) {
    const bool ownTitleBar = chooseWindowSystem();
    app::holdHeapThresholds();
    app::installMessageHandler(windowSystemNamed);
    const std::unique_ptr<QApplication> application = app::startQt(argc, argv);
    // Desktops match the window to its desktop entry and icon by this id, X11's WM_CLASS included.
    QCoreApplication::setApplicationName(app::applicationId());
    QGuiApplication::setDesktopFileName(app::applicationId());
    const cal::SystemClock clock;
    CalendarWindow frmCalendar(clock);
    // Qt leaves Wayland for X11 where it finds no compositor to talk to.
    if (ownTitleBar && QGuiApplication::platformName().startsWith("wayland"))
        new TitleBar(frmCalendar);
    frmCalendar.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const app::CommandLine commandLine = app::readCommandLine(argc, argv);
    switch (commandLine.action) {
    case app::Action::Help:
        std::fputs(app::usageText().c_str(), stdout);
        return EXIT_SUCCESS;
    case app::Action::Version:
        std::fputs(app::versionText().c_str(), stdout);
        return EXIT_SUCCESS;
    case app::Action::Refuse:
        std::fprintf(stderr, "the-calendar: %s\nTry 'the-calendar --help' for more information.\n",
                     commandLine.error.c_str());
        return app::kUsageError;
    case app::Action::Run:
        windowSystemNamed = commandLine.namesWindowSystem;
        break;
    }
    return runWindow(argc, argv);
}
