#include "calendarwindow.h"
#include "commandline.h"
#include "failure.h"
#include "qtnoise.h"
#include "windowsystem.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>

#include <atomic>
#include <cstdio>
#include <cstdlib>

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
    if (app::isQtNoise(type, context, message))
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

// Before QApplication, which reads QT_QPA_PLATFORM when it starts.
void chooseWindowSystem() {
    app::Desktop desktop{
        .windowSystemNamed = windowSystemNamed || qEnvironmentVariableIsSet("QT_QPA_PLATFORM"),
        .sessionType = qEnvironmentVariable("XDG_SESSION_TYPE").toStdString(),
        .currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString(),
        .x11Display = !qEnvironmentVariableIsEmpty("DISPLAY"),
    };
    if (app::gnomeFrameMatters(desktop))
        desktop.gnomeFrame = qtHasGnomeFrame();
    const std::string plugin = app::windowSystemFor(desktop);
    if (!plugin.empty())
        qputenv("QT_QPA_PLATFORM", plugin.c_str());
}

int runWindow(int argc, char* argv[]) {
    chooseWindowSystem();
    qtHandler = qInstallMessageHandler(reportFailedStart);
    startingQt = true;
    QApplication application(argc, argv);
    startingQt = false;
    // Desktops match the window to its desktop entry and icon by this id, X11's WM_CLASS included.
    QCoreApplication::setApplicationName(app::applicationId());
    QGuiApplication::setDesktopFileName(app::applicationId());
    const cal::SystemClock clock;
    CalendarWindow frmCalendar(clock);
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
