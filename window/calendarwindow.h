#pragma once

// The calendar's one window: it builds the controls and the Options menu, hands them to the
// calendar logic and turns the controls' signals into the calendar's handlers.

#include "calendar.h"
#include "gridcontrol.h"
#include "listcontrol.h"

#include <QMainWindow>

class QGroupBox;
class QLabel;
class QMenu;

class CalendarWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit CalendarWindow(const cal::Clock& clock, QWidget* parent = nullptr);
    ~CalendarWindow() override;

    const cal::Calendar& calendar() const { return calendarLogic; }
    GridControl& grid() const { return *grdCal; }

private:
    void buildMenu();
    void menuClosed();
    void askToExit();
    void connectHandlers();
    void centreOnScreen();
    QString describeCell(int row, int col) const;
    template <typename Procedure> void handle(Procedure&& procedure);

    void mnuExit_Click();

    QWidget* client;
    QGroupBox* fraDate;
    ListControl* lstMonth;
    GridControl* grdCal;
    ListControl* lstyear;
    QLabel* lblCopy;
    cal::Calendar calendarLogic;
};
