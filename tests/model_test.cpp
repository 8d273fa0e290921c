// Thousands of random user actions from a fixed seed, each checked against a model of what the
// window must show: the month of the two lists laid out, and today's cell current after every
// redraw, or the cell the user moved to since.

#include "calendarwindow.h"
#include "fakes.h"
#include "gridcheck.h"
#include "userinput.h"

#include <algorithm>
#include <random>

using namespace std::chrono;

namespace {

constexpr int kToday = 31; // absent from half the months
constexpr int kActions = 3000;
constexpr unsigned kSeed = 20261218;

struct Model {
    int yearIndex = 2026 - 1900;
    int monthIndex = 11;
    std::pair<int, int> current;

    void redraw() {
        current = expectedTodayCell(
            expectedMonth(1900 + yearIndex, static_cast<unsigned>(monthIndex + 1)), kToday);
    }
    // A list's selection changes only when another item is chosen, and only then is the month
    // redrawn.
    void select(int& index, int chosen) {
        if (chosen == index)
            return;
        index = chosen;
        redraw();
    }
    // The grid's own cursor keys stay on the day rows.
    void step(int dRow, int dCol) {
        int row = std::clamp(current.first + dRow, 0, 6);
        const int col = std::clamp(current.second + dCol, 0, 6);
        current = {std::max(row, 1), col};
    }
};

} // namespace

class ModelTest : public QObject {
    Q_OBJECT
private slots:
    void randomUserActionsKeepTheGridRight();
};

void ModelTest::randomUserActionsKeepTheGridRight() {
    const FixedClock today{year{2026} / 12 / kToday};
    CalendarWindow window(today);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window, kFirstShowTimeoutMs));
    QComboBox* months = named<QComboBox>(window, "lstMonth");
    QComboBox* years = named<QComboBox>(window, "lstyear");
    QTableView* grid = named<QTableView>(window, "grdCal");

    Model model;
    model.redraw();
    std::mt19937 random(kSeed);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    QString action;
    for (int i = 0; i < kActions; ++i) {
        switch (pick(0, 4)) {
        case 0: {
            const int chosen = pick(0, 11);
            action = QString("choose month %1").arg(chosen);
            chooseWithMouse(months, chosen);
            model.select(model.monthIndex, chosen);
            break;
        }
        case 1: {
            const int chosen = pick(0, 199);
            action = QString("choose year %1").arg(chosen);
            chooseWithMouse(years, chosen);
            model.select(model.yearIndex, chosen);
            break;
        }
        case 2: {
            const bool onMonths = pick(0, 1) == 0;
            const bool down = pick(0, 1) == 0;
            action =
                QString("%1 on the %2 list").arg(down ? "Down" : "Up", onMonths ? "month" : "year");
            pressIn(onMonths ? months : years, down ? Qt::Key_Down : Qt::Key_Up);
            int& index = onMonths ? model.monthIndex : model.yearIndex;
            model.select(index, std::clamp(index + (down ? 1 : -1), 0, onMonths ? 11 : 199));
            break;
        }
        case 3: {
            const int row = pick(0, 6);
            const int col = pick(0, 6);
            action = QString("click cell %1,%2").arg(row).arg(col);
            clickCell(grid, row, col);
            if (row > 0) // the header row is fixed
                model.current = {row, col};
            break;
        }
        default: {
            const std::pair<Qt::Key, std::pair<int, int>> keys[] = {{Qt::Key_Left, {0, -1}},
                                                                    {Qt::Key_Right, {0, 1}},
                                                                    {Qt::Key_Up, {-1, 0}},
                                                                    {Qt::Key_Down, {1, 0}}};
            const auto& [key, delta] = keys[pick(0, 3)];
            action = QString("grid key %1").arg(key);
            pressIn(grid, key);
            model.step(delta.first, delta.second);
            break;
        }
        }
        QCOMPARE(months->currentIndex(), model.monthIndex);
        QCOMPARE(years->currentIndex(), model.yearIndex);
        verifyGrid(*grid, 1900 + model.yearIndex, static_cast<unsigned>(model.monthIndex + 1),
                   model.current);
        if (QTest::currentTestFailed()) {
            qWarning("after action %d: %s", i, qPrintable(action));
            return;
        }
    }
}

QTEST_MAIN(ModelTest)
#include "model_test.moc"
