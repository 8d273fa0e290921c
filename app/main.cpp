#include "calendarwindow.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <thread>

int main(int argc, char* argv[]) {
    // The program's few threads share one heap: a heap of its own for each would cost the
    // thread below some 0.4 MiB for a few hundred kilobytes of font configuration.
    mallopt(M_ARENA_MAX, 1);
    // Reading the system's font configuration is the largest single cost of start-up and needs
    // nothing from Qt, so it runs while Qt loads its platform and connects to the display. Qt's
    // own call then finds the configuration loaded.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    QGuiApplication::setDesktopFileName("the-calendar");
    const cal::SystemClock clock;
    CalendarWindow frmCalendar(clock);
    frmCalendar.show();
    return QApplication::exec();
}
