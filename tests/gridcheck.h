#pragma once

// Checks the real grid's item data against the month's independent layout.

#include "controls.h"
#include "expected.h"

#include <QAbstractItemView>
#include <QColor>
#include <QTest>

// The day cells hold the month's numbers with Sundays red, every other cell " ", and the current
// cell is `current`.
inline void verifyGrid(const QAbstractItemView& grid, int year, unsigned month,
                       std::pair<int, int> current) {
    const ExpectedMonth expected = expectedMonth(year, month);
    const QAbstractItemModel& model = *grid.model();
    for (int row = cal::kFixedRows; row < cal::kGridRows; ++row)
        for (int col = 0; col < cal::kColumns; ++col) {
            const QModelIndex cell = model.index(row, col);
            const std::string want = expected.texts[static_cast<std::size_t>(row - cal::kFixedRows)]
                                                   [static_cast<std::size_t>(col)];
            QCOMPARE(cell.data(Qt::DisplayRole).toString(), QString::fromStdString(want));
            const QVariant foreground = cell.data(Qt::ForegroundRole);
            if (col != 0)
                QVERIFY(!foreground.isValid());
            else if (want != " ")
                QCOMPARE(foreground.value<QColor>(), QColor(Qt::red));
        }
    QCOMPARE(grid.currentIndex(), model.index(current.first, current.second));
}

// The same, with today's cell current, as after every redraw.
inline void verifyMonth(const QAbstractItemView& grid, int year, unsigned month, int today) {
    verifyGrid(grid, year, month, expectedTodayCell(expectedMonth(year, month), today));
}
