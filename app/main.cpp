#include "calendarwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("the-calendar");
    const cal::SystemClock clock;
    CalendarWindow frmCalendar(clock);
    frmCalendar.show();
    return QApplication::exec();
}
