#include "calendarwindow.h"

#include <QApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

int main(int argc, char* argv[]) {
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
