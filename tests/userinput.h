#pragma once

// Drives the calendar's window the way a user does: real key and mouse events only.

#include "testhelpers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

// A machine under load, or one whose font caches are cold, can take seconds to show the first
// window on a real X server.
constexpr int kFirstShowTimeoutMs = 30000;
// Scrolling settles within a layout pass or two; a popup that keeps moving is a fault.
constexpr int kPopupSettleTimeoutMs = 5000;
// A message box closes as soon as it takes its answer.
constexpr int kAnswerTimeoutMs = 5000;
constexpr int kNoAnswer = -1; // what a box closed by the test returns: no button's value

// Opens the list with a click and clicks the item at `index` in its popup. The pointer travels
// along the item's row first, as a hand does: a release too close to the opening click would be
// taken for the end of that click.
inline void chooseWithMouse(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* popup = list->view();
    QVERIFY2(QTest::qWaitFor([popup] { return popup->isVisible(); }),
             "the list's popup did not open within 5 s of the click");
    QVERIFY2(QTest::qWaitForWindowExposed(popup->window()),
             "the list's popup was not exposed within 5 s");
    const QModelIndex item = list->model()->index(index, 0);
    // Scrolling lays the popup out anew: aim only once its rows have settled.
    QDeadlineTimer deadline(kPopupSettleTimeoutMs);
    QRect settled;
    do {
        settled = popup->visualRect(item);
        popup->scrollTo(item);
        QCoreApplication::processEvents();
    } while (popup->visualRect(item) != settled && !deadline.hasExpired());
    QVERIFY2(popup->visualRect(item) == settled,
             qPrintable(QString("the popup's item %1 did not settle within %2 ms")
                            .arg(index)
                            .arg(kPopupSettleTimeoutMs)));
    const QRect row = popup->visualRect(item);
    const QPoint target(popup->viewport()->width() / 2, row.center().y());
    QVERIFY(popup->viewport()->rect().contains(target));
    // On a real X server a release can still be taken for the end of the opening click; a user
    // would simply click again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::mouseMove(popup->viewport(), target - QPoint(target.x() / 2 + 10, 0));
        QTest::mouseMove(popup->viewport(), target);
        QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, target);
        if (QTest::qWaitFor([popup] { return !popup->isVisible(); }, 1000))
            break;
    }
    QVERIFY2(!popup->isVisible(), "the popup stayed open after three clicks on the item");
    QCOMPARE(list->currentIndex(), index);
}

// Presses a key in a widget that has the keyboard focus, as a user would after tabbing to it.
inline void pressIn(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    widget->setFocus(Qt::TabFocusReason);
    QTest::keyClick(widget, key, modifiers);
}

inline void clickCell(QTableView* grid, int row, int col) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Waits, inside whatever event loop runs, for a message box to open; lets `inspect` look at it
// and then answers it with `key`. The wait ends with `context` if no box comes. A box that the
// answer does not close would hold the test in its event loop: after a while it fails the test
// and is closed with a result that is no answer, so that the test goes on instead of hanging.
inline void answerNextMessageBox(QObject* context, Qt::Key key,
                                 std::function<void(QMessageBox*)> inspect = nullptr) {
    auto* poll = new QTimer(context);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, key, inspect] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (inspect)
            inspect(box);
        QTest::keyClick(box, key);
        QTimer::singleShot(kAnswerTimeoutMs, box, [box] {
            if (!box->isVisible())
                return;
            const QByteArray why = "the message box was still open " +
                                   QByteArray::number(kAnswerTimeoutMs) + " ms after its answer";
            QTest::qFail(why.constData(), __FILE__, __LINE__);
            box->done(kNoAnswer);
        });
    });
    poll->start(10);
}
