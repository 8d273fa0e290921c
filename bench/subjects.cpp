/*
 * Puts the measured windows behind one interface. makeRedraw picks the subclass, whose constructor
 * builds its window and returns only once that window is exposed, so next() can be called straight
 * away and repeatedly. The constructors create widgets, so a QApplication must exist first. A
 * window that lacks the control it needs, or is never exposed, ends construction with a
 * runtime_error.
 */
#include "subjects.h"

#include "calendarwindow.h"
#include "references.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include <stdexcept>

namespace bench {

namespace {

constexpr int kMonths = 12;

// Shown and exposed, so that a repaint reaches the backing store as on a desktop.
void showAndWait(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the window was never exposed");
    // Handles what is still queued after exposure, so that it does not run during a later next().
    QCoreApplication::processEvents();
}

class CalendarRedraw final : public Redraw {
public:
    CalendarRedraw()
        : window(clock)
        , lstMonth(window.findChild<QComboBox*>("lstMonth")) {
        if (!lstMonth)
            throw std::runtime_error("lstMonth is missing");
        showAndWait(window);
    }

    void next() override {
        // Setting the index runs the list's click handler, which redraws the grid's numbers.
        lstMonth->setCurrentIndex((lstMonth->currentIndex() + 1) % kMonths);
        window.grid().repaint();
    }

private:
    // Members are initialised in this order: the window takes the clock, and the list is then
    // looked up inside the window.
    cal::SystemClock clock;
    CalendarWindow window;
    QComboBox* lstMonth;
};

class CalendarWidgetRedraw final : public Redraw {
public:
    CalendarWidgetRedraw()
        : calendar(makeCalendarWidgetWindow(window))
        , monthView(calendar->findChild<QTableView*>("qt_calendar_calendarview")) {
        if (!monthView)
            throw std::runtime_error("QCalendarWidget's month view is missing");
        showAndWait(window);
    }

    void next() override {
        // Only the month moves: December gives 12 % 12 + 1 = 1, January of the same year, so the
        // year shown never changes.
        calendar->setCurrentPage(calendar->yearShown(), calendar->monthShown() % kMonths + 1);
        monthView->repaint();
    }

private:
    // Comes first because initialising calendar already fills this window, which then owns the
    // calendar as its child.
    QWidget window;
    QCalendarWidget* calendar;
    QTableView* monthView;
};

class EmptyRedraw final : public Redraw {
public:
    EmptyRedraw() {
        makeEmptyWindow(window);
        showAndWait(window);
    }

    void next() override { window.repaint(); }

private:
    QWidget window;
};

} // namespace

std::string_view nameOf(Subject subject) {
    switch (subject) {
    case Subject::Calendar:
        return "calendar";
    case Subject::CalendarWidget:
        return "qcalendarwidget";
    case Subject::Empty:
        return "empty";
    }
    // Reached only by a value that is none of the enumerators; makeRedraw throws for the same
    // value.
    return "?";
}

std::unique_ptr<Redraw> makeRedraw(Subject subject) {
    switch (subject) {
    case Subject::Calendar:
        return std::make_unique<CalendarRedraw>();
    case Subject::CalendarWidget:
        return std::make_unique<CalendarWidgetRedraw>();
    case Subject::Empty:
        return std::make_unique<EmptyRedraw>();
    }
    throw std::invalid_argument("no such subject");
}

} // namespace bench
