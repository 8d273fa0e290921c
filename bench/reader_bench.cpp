// CPU per month change, with or without a screen reader on the accessibility bus, of the
// calendar and of Qt's QCalendarWidget; scripts/bench-reader runs it under a reader and without.
//
//     reader_bench SUBJECT CHANGES
//     reader_bench SUBJECT serve
//
// SUBJECT is calendar, qcalendarwidget, or events: the calendar's window posting only the events
// a reader must get for one month change, the list's new value and one change of the grid's
// cells, without changing anything. Prints the process's CPU time per change in milliseconds,
// all threads counted (the accessibility bridge talks to the bus from its own), from the first
// change to the moment the process falls idle again, so that the reader's questions back about
// the events are answered inside the measurement. With "serve" it shows the subject's window and
// answers whoever asks until it is ended, for bench/reader_calls.py to measure its memory.

#include "calendarwindow.h"
#include "process.h"
#include "references.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

constexpr int kMonths = 12;
constexpr int kWarmUp = 12; // once round the year: caches and layouts warm
// Idle: less CPU than this in one quiet window; given up on after the limit.
constexpr double kIdleCpuMs = 1.0;
constexpr int kQuietWindowMs = 300;
constexpr int kSettleLimitMs = 180'000;
constexpr int kActiveLimitMs = 2'000;

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Lets every queued event, paint and bus message be handled until the process has been idle
// for one quiet window; false when it never fell idle.
bool settle() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kSettleLimitMs) {
        const double before = cpuMs();
        QEventLoop loop;
        QTimer::singleShot(kQuietWindowMs, &loop, &QEventLoop::quit);
        loop.exec();
        if (std::getenv("READER_BENCH_TRACE"))
            std::fprintf(stderr, "settle: %.2f ms in a quiet window\n", cpuMs() - before);
        if (cpuMs() - before < kIdleCpuMs)
            return true;
    }
    return false;
}

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the window was never exposed");
    // Without a window manager the window may never become active; the measurement holds then.
    if (!QTest::qWaitForWindowActive(&window, kActiveLimitMs))
        std::fprintf(stderr, "reader_bench: the window did not become active\n");
}

// One subject: a shown window and what one month change is in it.
struct Subject {
    std::unique_ptr<QWidget> window;
    std::function<void()> change;
};

QComboBox* monthList(QWidget& window) {
    auto* list = window.findChild<QComboBox*>("lstMonth");
    if (!list)
        throw std::runtime_error("lstMonth is missing");
    return list;
}

Subject calendar(const cal::Clock& clock) {
    auto window = std::make_unique<CalendarWindow>(clock);
    QComboBox* list = monthList(*window);
    // The month list has the keyboard focus, as when the user browses months with the arrows.
    list->setFocus();
    return {std::move(window),
            [list] { list->setCurrentIndex((list->currentIndex() + 1) % kMonths); }};
}

// What a reader must be told of one month change and nothing else: the list's new value, as
// Qt's combo box tells it (which Qt 6.5 and later send as the list's selection changed), where
// the Qt needs it the shown entry as the focus (window/listaccessible.cpp), and one change over all
// the grid's cells.
Subject requiredEvents(const cal::Clock& clock) {
    auto window = std::make_unique<CalendarWindow>(clock);
    auto* list = static_cast<ListControl*>(monthList(*window));
    list->setFocus();
    QTableView* grid = &static_cast<CalendarWindow*>(window.get())->grid();
    return {std::move(window), [list, grid] {
                QAccessibleValueChangeEvent value(list, list->currentText());
                QAccessible::updateAccessibility(&value);
                list->announceShownEntry();
                QAccessibleTableModelChangeEvent cells(
                    grid, QAccessibleTableModelChangeEvent::DataChanged);
                cells.setFirstRow(0);
                cells.setLastRow(grid->model()->rowCount() - 1);
                cells.setFirstColumn(0);
                cells.setLastColumn(grid->model()->columnCount() - 1);
                QAccessible::updateAccessibility(&cells);
            }};
}

Subject calendarWidget() {
    auto window = std::make_unique<QWidget>();
    QCalendarWidget* widget = makeCalendarWidgetWindow(*window);
    widget->setFocus();
    return {std::move(window), [widget] {
                widget->setCurrentPage(widget->yearShown(), widget->monthShown() % kMonths + 1);
            }};
}

Subject make(std::string_view name, const cal::Clock& clock) {
    if (name == "calendar")
        return calendar(clock);
    if (name == "events")
        return requiredEvents(clock);
    if (name == "qcalendarwidget")
        return calendarWidget();
    throw std::invalid_argument("no such subject");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: reader_bench calendar|qcalendarwidget|events CHANGES|serve\n");
        return 2;
    }
    // As the program's main() sets it; Qt's own calendar is measured as Qt leaves the heap.
    if (std::string_view(argv[1]) != "qcalendarwidget")
        app::holdHeapThresholds();
    try {
        if (std::string_view(argv[2]) == "serve") {
            const cal::SystemClock clock;
            Subject subject = make(argv[1], clock);
            showActive(*subject.window);
            std::printf("ready\n");
            std::fflush(stdout);
            return QApplication::exec();
        }
        const int changes = std::atoi(argv[2]);
        if (changes <= 0)
            throw std::invalid_argument("CHANGES must be a positive number");
        const cal::SystemClock clock;
        Subject subject = make(argv[1], clock);
        showActive(*subject.window);
        for (int i = 0; i < kWarmUp; ++i) {
            subject.change();
            QCoreApplication::processEvents();
        }
        if (!settle())
            throw std::runtime_error("the warm-up never fell idle");
        const double start = cpuMs();
        for (int i = 0; i < changes; ++i) {
            subject.change();
            QCoreApplication::processEvents();
        }
        if (!settle())
            throw std::runtime_error("the changes never fell idle");
        // The quiet window that ends the measurement costs almost nothing; it stays counted.
        std::printf("%s %.4f\n", argv[1], (cpuMs() - start) / changes);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "reader_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
