// The user's commands, end to end: real key and mouse events on the real widgets.

#include "calendarwindow.h"
#include "fakes.h"
#include "gridcheck.h"
#include "userinput.h"

#include <QMenu>
#include <QProcess>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

using namespace std::chrono;

namespace {
// How long an event loop may run before the test or the child gives up on it.
constexpr int kEndTimeoutMs = 10000;
// Differs from both 0 and EXIT_FAILURE, the two statuses the tests accept, so giving up cannot
// pass for a proper end.
constexpr int kGaveUpStatus = 99;
// A child process starts a window of its own, under the sanitizers on a loaded machine too.
constexpr int kChildTimeoutMs = 60000;

// The test runs the failing program in a child process, this same program started with this
// argument and the name of the failure.
constexpr std::string_view kFailArgument = "--fail";
// The child writes these marker lines to standard error and the parent looks for them there, so
// both sides share the constants.
const char* const kBoxSeen = "box seen: ";
const char* const kStaticsDestroyed = "a static destructor ran";

class BrokenClock final : public cal::Clock {
public:
    explicit BrokenClock(std::string why)
        : reason(std::move(why)) {}
    // Throws on every call, so the failure comes from whatever code first asks for the date.
    year_month_day today() const override { throw std::runtime_error(reason); }
    std::string reason;
};

// Stands for every static object of the program and of Qt: it says so if it is destroyed.
struct StaticWitness {
    // Runs when the process leaves through exit or a return from main, but not when it ends
    // through a call such as _Exit. The parent insists that this line is absent.
    ~StaticWitness() { std::fputs((std::string(kStaticsDestroyed) + '\n').c_str(), stderr); }
};

// The child: fails as `failure` says, with a user who answers the error box with Enter.
int runFailing(int argc, char* argv[], std::string_view failure) {
    // A function-local static is destroyed only at normal process exit, so its destructor reports
    // whether the failing program ended that way.
    static StaticWitness witness;
    QApplication application(argc, argv);
    // Armed before anything can fail, because the start-up error appears while the window is being
    // constructed, before this function reaches exec().
    answerNextMessageBox(&application, Qt::Key_Return, [](QMessageBox* box) {
        // One line whatever the box says, so that the test reads the error's own lines alone.
        std::fprintf(stderr, "%s%s\n", kBoxSeen, qPrintable(box->text().replace('\n', "\\n")));
    });
    if (failure == "start-up" || failure == "start-up, over lines") {
        const BrokenClock clock(failure == "start-up" ? "the clock broke"
                                                      : "the clock broke\nat noon\r\nand stopped");
        // The error should end the process inside this constructor. Reaching the return below
        // gives the parent the status 99, which it rejects.
        CalendarWindow window(clock);
        return kGaveUpStatus;
    }
    const FixedClock clock{year{2026} / 12 / 18};
    CalendarWindow window(clock);
    window.show();
    // An item past December, which the calendar has no month for.
    QComboBox* months = named<QComboBox>(window, "lstMonth");
    months->addItem("Thirteenth");
    // Delayed until exec() is running, so that the error is raised in a list's handler called from
    // the event loop and not directly from this function.
    QTimer::singleShot(0, months, [months] { months->setCurrentIndex(12); });
    // If the error does not end the program, the child stops by itself with the give-up status,
    // well within the time the parent waits.
    QTimer::singleShot(kEndTimeoutMs, &application, [] { QCoreApplication::exit(kGaveUpStatus); });
    return QApplication::exec();
}

} // namespace

// Qt Test calls init and cleanup around every test and every data row, so each row starts with a
// new window showing December 2026 with the 18th as today.
class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    // The window is destroyed here, while the application still exists, and any guard timer
    // belonging to it goes too.
    void cleanup() { window.reset(); }

    void choosingAYearThenAMonthShowsThatMonth_data();
    void choosingAYearThenAMonthShowsThatMonth();
    void eachListKeepsTheOthersHalf();
    void steppingAClosedListRedrawsAtEveryStep_data();
    void steppingAClosedListRedrawsAtEveryStep();
    void wheelOverAListStepsIt();
    void gridClickOrArrowMovesOnlyTheCurrentCellUntilTheNextRedraw();
    void exitAsksAndNoChangesNothing_data();
    void exitAsksAndNoChangesNothing();
    void exitAnsweredYesEndsTheProgram_data();
    void exitAnsweredYesEndsTheProgram();
    void closingTheWindowEndsWithoutAQuestion();
    void anErrorEndsTheProgramWithOneLineAndTheFailureStatus_data();
    void anErrorEndsTheProgramWithOneLineAndTheFailureStatus();

private:
    void openOptionsAndChooseExit();
    void guardEventLoop(const char* waitedFor);

    // Declared before the window, so it outlives the window that was given it. The date explains
    // the numbers used below: month index 11, year index 126 and day 18.
    FixedClock today{year{2026} / 12 / 18};
    std::unique_ptr<CalendarWindow> window;
};

void CommandsTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    window->activateWindow();
    // Key presses and the Alt shortcut need an active window, so no test may start before it is
    // one.
    QVERIFY(QTest::qWaitForWindowActive(window.get(), kFirstShowTimeoutMs));
}

void CommandsTest::choosingAYearThenAMonthShowsThatMonth_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("firstColumn");
    // firstColumn counts from 0 for Sunday, so a month that starts on a Tuesday has 2.
    QTest::newRow("2000 then February: 29 days from Tuesday") << 2000 << 2 << 29 << 2;
    QTest::newRow("1900 then February: 28 days from Thursday") << 1900 << 2 << 28 << 4;
    QTest::newRow("2099 then December, the last items") << 2099 << 12 << 31 << 2;
}

void CommandsTest::choosingAYearThenAMonthShowsThatMonth() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QFETCH(int, firstColumn);

    chooseWithMouse(named<QComboBox>(*window, "lstyear"), year - 1900);
    chooseWithMouse(named<QComboBox>(*window, "lstMonth"), month - 1);

    const cal::CalendarState& s = window->calendar().state();
    QCOMPARE(s.curyear, std::to_string(year));
    // std::get throws if the month is still held as text, so this also checks that a choice in the
    // list stored a number.
    QCOMPARE(std::get<cal::Integer>(s.curmonth), month);
    QTableView* grid = named<QTableView>(*window, "grdCal");
    QCOMPARE(grid->model()->index(1, firstColumn).data().toString(), " 1");
    // Counts cells from the Sunday of the first week. For February 2000 it is 2 + 29 - 1 = 30,
    // which puts the 29th in row 1 + 30 / 7 = 5, column 30 % 7 = 2.
    const int lastCell = firstColumn + days - 1;
    QCOMPARE(grid->model()->index(1 + lastCell / 7, lastCell % 7).data().toString(),
             QString(" %1").arg(days));
    verifyMonth(*grid, year, static_cast<unsigned>(month), 18);
}

void CommandsTest::eachListKeepsTheOthersHalf() {
    chooseWithMouse(named<QComboBox>(*window, "lstMonth"), 6); // July 2026
    verifyMonth(*named<QTableView>(*window, "grdCal"), 2026, 7, 18);
    // Index 99 is 1999. Only the year is chosen here, so the month must come from the earlier
    // choice.
    chooseWithMouse(named<QComboBox>(*window, "lstyear"), 1999 - 1900); // July stays
    verifyMonth(*named<QTableView>(*window, "grdCal"), 1999, 7, 18);
    QCOMPARE(named<QComboBox>(*window, "lstMonth")->currentText(), "July");
}

void CommandsTest::steppingAClosedListRedrawsAtEveryStep_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");
    QTest::newRow("Down through the months") << "lstMonth" << int(Qt::Key_Down) << 1;
    QTest::newRow("Up through the months") << "lstMonth" << int(Qt::Key_Up) << -1;
    QTest::newRow("Down through the years") << "lstyear" << int(Qt::Key_Down) << 1;
    QTest::newRow("Up through the years") << "lstyear" << int(Qt::Key_Up) << -1;
}

void CommandsTest::steppingAClosedListRedrawsAtEveryStep() {
    QFETCH(QString, list);
    QFETCH(int, key);
    QFETCH(int, step);

    QComboBox* stepped = named<QComboBox>(*window, qPrintable(list));
    const bool months = list == "lstMonth";
    // Starts from the end opposite to the direction of travel, so that the steps pass through the
    // whole list.
    pressIn(stepped, step > 0 ? Qt::Key_Home : Qt::Key_End);
    for (int i = 0; i < stepped->count(); ++i) {
        // Going down, the index equals i. Going up through twelve months, i = 0 is index 11 and i
        // = 11 is index 0.
        const int index = step > 0 ? i : stepped->count() - 1 - i;
        QCOMPARE(stepped->currentIndex(), index);
        // The list that is not being stepped keeps its start-up half: 2026 while months change,
        // December while years change.
        const int year = months ? 2026 : 1900 + index;
        const unsigned month = months ? static_cast<unsigned>(index + 1) : 12;
        verifyMonth(*named<QTableView>(*window, "grdCal"), year, month, 18);
        // Pressed after the checks, so the last press happens on the last item and must leave the
        // selection where it is.
        QTest::keyClick(stepped, static_cast<Qt::Key>(key));
    }
    QCOMPARE(stepped->currentIndex(), step > 0 ? stepped->count() - 1 : 0); // stops at the end
}

void CommandsTest::wheelOverAListStepsIt() {
    QComboBox* months = named<QComboBox>(*window, "lstMonth");
    const QPoint centre = months->rect().center();
    // An angle delta of 120 is one notch of an ordinary wheel, and a positive value turns it away
    // from the user, which moves the list towards its start.
    QWheelEvent up(centre, months->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(months, &up);
    QCOMPARE(months->currentText(), "Novemeber"); // one step back from December
    verifyMonth(*named<QTableView>(*window, "grdCal"), 2026, 11, 18);
}

void CommandsTest::gridClickOrArrowMovesOnlyTheCurrentCellUntilTheNextRedraw() {
    QTableView* grid = named<QTableView>(*window, "grdCal");
    const cal::CalendarState before = window->calendar().state();
    clickCell(grid, 1, 2);
    QCOMPARE(QApplication::focusWidget(), grid); // though no tab stop, a click gives it the focus
    verifyGrid(*grid, 2026, 12, {1, 2});
    QTest::keyClick(grid, Qt::Key_Right);
    verifyGrid(*grid, 2026, 12, {1, 3});
    QTest::keyClick(grid, Qt::Key_Up); // never onto the header
    verifyGrid(*grid, 2026, 12, {1, 3});
    clickCell(grid, 0, 5); // the header is fixed
    verifyGrid(*grid, 2026, 12, {1, 3});
    QCOMPARE(window->calendar().state().curmonth, before.curmonth);
    QCOMPARE(window->calendar().state().curyear, before.curyear);

    chooseWithMouse(named<QComboBox>(*window, "lstyear"),
                    2025 - 1900); // a redraw marks today again
    verifyMonth(*grid, 2025, 12, 18);
}

// Callers arrange the answer to the message box before calling this, because the last key brings
// up the question.
void CommandsTest::openOptionsAndChooseExit() {
    QTest::keyClick(window.get(), Qt::Key_O, Qt::AltModifier);
    // The open menu is a popup widget of its own, so the second key is sent to it and not to the
    // window.
    auto* options = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(options);
    QTest::keyClick(options, Qt::Key_X);
}

// Ends an exec() that the program should have ended itself, with a status no path of the
// program uses. The timer belongs to this row's window, so it cannot end a later row's exec().
void CommandsTest::guardEventLoop(const char* waitedFor) {
    QTimer::singleShot(kEndTimeoutMs, window.get(), [waitedFor] {
        qWarning("gave up after %d ms waiting for %s", kEndTimeoutMs, waitedFor);
        // The guarded tests compare the result of exec() with 0, so this status makes them fail
        // instead of hang.
        QCoreApplication::exit(kGaveUpStatus);
    });
}

void CommandsTest::exitAsksAndNoChangesNothing_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("N") << int(Qt::Key_N);
    // The box has no Cancel button, so Qt lets Escape stand for its only button with the No role.
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void CommandsTest::exitAsksAndNoChangesNothing() {
    QFETCH(int, answer);

    chooseWithMouse(named<QComboBox>(*window, "lstMonth"), 1); // February 2026
    QTableView* grid = named<QTableView>(*window, "grdCal");
    // February 2026 starts on a Sunday, so this is the 12th, while today's 18 would be at row 3,
    // column 3. A redraw caused by the refused exit would move the current cell there and be
    // noticed.
    clickCell(grid, 2, 4); // the current cell away from today's
    bool asked = false;
    answerNextMessageBox(window.get(), static_cast<Qt::Key>(answer), [&](QMessageBox* box) {
        asked = true;
        QCOMPARE(box->text(), "Sure, you wanna Quit");
        QCOMPARE(box->windowTitle(), "Quitting Calendar");
        QCOMPARE(box->icon(), QMessageBox::Question);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // defaultButton() returns a QPushButton pointer and button() a QAbstractButton pointer.
        // QCOMPARE wants one type on both sides, hence the cast.
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                 box->button(QMessageBox::Yes));
        QVERIFY(box->isModal());
    });
    openOptionsAndChooseExit();
    QTRY_VERIFY(asked);
    // The box must be gone before the window is examined, so this wait keeps events running until
    // no modal widget remains.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(window->isVisible());
    QCOMPARE(named<QComboBox>(*window, "lstMonth")->currentIndex(), 1);
    QCOMPARE(named<QComboBox>(*window, "lstyear")->currentIndex(), 126);
    verifyGrid(*grid, 2026, 2, {2, 4});
}

void CommandsTest::exitAnsweredYesEndsTheProgram_data() {
    QTest::addColumn<int>("answer");
    // Enter presses the default button, which is Yes, so no other key is needed to confirm.
    QTest::newRow("Enter, as the box opens") << int(Qt::Key_Return);
    QTest::newRow("Y") << int(Qt::Key_Y);
}

void CommandsTest::exitAnsweredYesEndsTheProgram() {
    QFETCH(int, answer);

    // The commands have to run inside exec(): a request to quit made before the loop starts would
    // have no effect on it.
    QTimer::singleShot(0, this, [this, answer] {
        answerNextMessageBox(window.get(), static_cast<Qt::Key>(answer));
        openOptionsAndChooseExit();
    });
    guardEventLoop("the program to end after Exit was answered Yes");
    QCOMPARE(QCoreApplication::exec(), 0);
}

void CommandsTest::closingTheWindowEndsWithoutAQuestion() {
    bool asked = false;
    // Expected never to fire. If a question did appear, N would dismiss it and asked would record
    // it.
    answerNextMessageBox(window.get(), Qt::Key_N, [&](QMessageBox*) { asked = true; });
    // Closes the native window instead of the widget, which is the way a close request from the
    // window system arrives.
    QTimer::singleShot(0, this, [this] { window->windowHandle()->close(); });
    guardEventLoop("the program to end after its window was closed");
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!asked);
    // The object itself lives on until cleanup, so closing must have hidden it.
    QVERIFY(!window->isVisible());
}

void CommandsTest::anErrorEndsTheProgramWithOneLineAndTheFailureStatus_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("box");
    QTest::newRow("an error at start-up, before the window is shown")
        << "start-up"
        << "the-calendar: run-time error: the clock broke"
        << "Run-time error: the clock broke";
    // In the report each line-break character becomes one space, so "\r\n" leaves two before
    // "and". The box keeps the breaks, and the child prints each newline as a backslash and an n,
    // leaving the carriage return as it is.
    QTest::newRow("an error whose reason runs over lines, still one line")
        << "start-up, over lines"
        << "the-calendar: run-time error: the clock broke at noon  and stopped"
        << "Run-time error: the clock broke\\nat noon\r\\nand stopped";
    QTest::newRow("an error in a list's handler, on a month the calendar does not have")
        << "handler"
        << "the-calendar: run-time error: Type mismatch"
        << "Run-time error: Type mismatch";
}

void CommandsTest::anErrorEndsTheProgramWithOneLineAndTheFailureStatus() {
    QFETCH(QString, failure);
    QFETCH(QString, report);
    QFETCH(QString, box);

    QProcess child;
    // Starts this same executable, whose main recognises the argument and runs the failing program
    // instead of the tests.
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kFailArgument.data(), kFailArgument.size()), failure});
    QVERIFY2(child.waitForFinished(kChildTimeoutMs), "the failing program did not end");
    const QString output = QString::fromLocal8Bit(child.readAllStandardError());
    const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
    // A crash would also end the child, so a normal exit is required before the status means
    // anything.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), EXIT_FAILURE);
    // Exactly one line may carry the program's prefix. Other output on standard error, such as
    // Qt's own warnings, is left out by the filter.
    QCOMPARE(lines.filter(QRegularExpression("^the-calendar: ")), QStringList{report});
    QVERIFY2(lines.contains(kBoxSeen + box), qPrintable(output));
    QVERIFY2(!lines.contains(kStaticsDestroyed), qPrintable(output));
}

// QTEST_MAIN's own set-up, once the child's argument has been looked for.
int main(int argc, char* argv[]) {
    // Checked before any QApplication exists, because runFailing creates its own and a process may
    // have only one. Comparing with a string_view compares the characters, not the pointers.
    if (argc == 3 && argv[1] == kFailArgument)
        return runFailing(argc, argv, argv[2]);
    QApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    CommandsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "commands_test.moc"
