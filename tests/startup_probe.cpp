// Starts the calendar the way a user does, on the real system clock, and once the window is on
// screen prints what it shows: the locale it writes in, the lists' selections and items, the grid's
// texts, today's cell and which cells the screen paints in the highlight colour. The scripts that
// run it under a faked clock, in other time zones and in other locales compare these lines with a
// date they work out on their own. With --browse it then works the lists, the mouse and the keys
// through several years, repainting as it goes, for a memory checker to watch.

#include "calendarwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <clocale>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// Waits generous enough for a run under valgrind; a normal start takes a fraction of a second.
constexpr int kShowTimeoutMs = 120'000;

class PaintWatch final : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

std::string bracketed(const QString& text) {
    return '[' + text.toStdString() + ']';
}

std::string cellText(const QAbstractItemModel& model, int row, int col) {
    return bracketed(model.index(row, col).data(Qt::DisplayRole).toString());
}

void line(const std::string& name, const std::string& value) {
    std::printf("%s: %s\n", name.c_str(), value.c_str());
}

// The categories that decide how the program's texts read. The character type is not among them:
// Qt needs a UTF-8 one and, where the locale has none, Qt 6.8 moves it to C.UTF-8 (Qt 6.4 leaves
// it), which changes nothing the window shows.
std::string localeLine() {
    std::string names;
    for (const auto& [name, category] : {std::pair{"LC_NUMERIC", LC_NUMERIC},
                                         {"LC_TIME", LC_TIME},
                                         {"LC_COLLATE", LC_COLLATE},
                                         {"LC_MESSAGES", LC_MESSAGES}})
        names += (names.empty() ? "" : " ") + std::string(name) + '=' +
                 std::setlocale(category, nullptr);
    return names;
}

std::string listLine(const QComboBox& list) {
    return std::to_string(list.currentIndex()) + ' ' + bracketed(list.currentText());
}

// The cells whose lower-left inside corner is painted in the highlight colour. That corner is
// clear of the top-aligned day number and of the grid lines on the right and bottom edges.
std::string highlightedCells(const GridControl& grid, const QImage& shot) {
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    std::string cells;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        for (int col = 0; col < grid.model()->columnCount(); ++col) {
            const QRect rect = grid.visualRect(grid.model()->index(row, col));
            const QPoint inside =
                grid.viewport()->mapTo(grid.window(), rect.bottomLeft()) + QPoint(1, -2);
            if (shot.pixelColor(inside) == highlight)
                cells +=
                    (cells.empty() ? "" : " ") + std::to_string(row) + ',' + std::to_string(col);
        }
    return cells.empty() ? "none" : cells;
}

// Every month of a few years through the lists, with a click on a day and a few arrow keys in
// each, painted before moving on.
void browse(CalendarWindow& window, QComboBox& lstMonth, QComboBox& lstyear) {
    GridControl& grid = window.grid();
    for (const int year : {1900, 2000, 2024, 2099}) {
        lstyear.setCurrentIndex(year - 1900);
        for (int month = 0; month < 12; ++month) {
            lstMonth.setCurrentIndex(month);
            const QRect day = grid.visualRect(grid.model()->index(3, 3));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, day.center());
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up,
                                      Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_End})
                QTest::keyClick(grid.viewport(), key);
            window.repaint();
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const cal::SystemClock clock;
    CalendarWindow window(clock);
    GridControl& grid = window.grid();
    PaintWatch watch;
    grid.viewport()->installEventFilter(&watch);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, kShowTimeoutMs) ||
        !QTest::qWaitFor([&] { return watch.painted; }, kShowTimeoutMs)) {
        std::fputs("startup_probe: the window was never painted\n", stderr);
        return 2;
    }

    // What is on the screen, where the platform can tell; else what the window paints.
    QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    if (shot.isNull() || shot.size() != window.size())
        shot = window.grab().toImage();
    shot = shot.scaled(window.size()); // one pixel per device-independent pixel

    auto* lstMonth = window.findChild<QComboBox*>("lstMonth");
    auto* lstyear = window.findChild<QComboBox*>("lstyear");
    if (!lstMonth || !lstyear) {
        std::fputs("startup_probe: a list is missing\n", stderr);
        return 2;
    }

    line("locale", localeLine());
    line("lstMonth", listLine(*lstMonth));
    std::string months;
    for (int i = 0; i < lstMonth->count(); ++i)
        months += bracketed(lstMonth->itemText(i));
    line("lstMonth items", months);
    line("lstyear", listLine(*lstyear));
    line("lstyear items", std::to_string(lstyear->count()) + ' ' + bracketed(lstyear->itemText(0)) +
                              ' ' + bracketed(lstyear->itemText(lstyear->count() - 1)));
    const QAbstractItemModel& model = *grid.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        std::string texts;
        for (int col = 0; col < model.columnCount(); ++col)
            texts += cellText(model, row, col);
        line("grid row " + std::to_string(row), texts);
    }
    const QModelIndex current = grid.currentIndex();
    line("current", std::to_string(current.row()) + ',' + std::to_string(current.column()) + ' ' +
                        cellText(model, current.row(), current.column()));
    line("highlighted", highlightedCells(grid, shot));
    std::fflush(stdout);

    if (QCoreApplication::arguments().contains("--browse")) {
        browse(window, *lstMonth, *lstyear);
        const QModelIndex last = grid.currentIndex();
        line("browsed to", listLine(*lstMonth) + ' ' + listLine(*lstyear) + ' ' +
                               std::to_string(last.row()) + ',' + std::to_string(last.column()));
    }
    return 0;
}
