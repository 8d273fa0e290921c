#include "msgbox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QShowEvent>

namespace msgbox {
namespace {

// A question waits for its answer over its window: nothing to minimize or maximize.
constexpr Qt::WindowFlags kQuestionFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowCloseButtonHint;

// Room beside the title, in device-independent pixels, for what a frame draws there: an icon and
// the minimize and close buttons, at some 30 pixels each, and the frame's margins.
constexpr int kFrameControlsWidth = 120;

// QMessageBox sizes itself to its text in its own font, the window's small one, and gives its
// title only a little more: a desktop that draws the title in its larger bold font has to cut it.
// An empty row across the box keeps it as wide as the title needs in the desktop's title font.
void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                      kFrameControlsWidth - grid->contentsMargins().left() -
                      grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// QMessageBox takes its size only as it is shown, after QDialog has placed it by its size before
// that, and places its client area rather than its frame: it opens off the window's centre. It is
// placed again once it has its size, before it reaches the screen, with its frame centred on the
// window's; its frame is taken to be as wide as the window's, drawn by the same desktop. A
// desktop that places windows itself (Wayland) centres it over its window on its own.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
        if (!window || event->spontaneous())
            return;
        const QRect windowFrame = window->frameGeometry();
        const QMargins frame(window->geometry().left() - windowFrame.left(),
                             window->geometry().top() - windowFrame.top(),
                             windowFrame.right() - window->geometry().right(),
                             windowFrame.bottom() - window->geometry().bottom());
        const QSize frameSize = size().grownBy(frame);
        // The box exists on the screen by now: it is moved by its client area's corner.
        move(windowFrame.topLeft() + QPoint(frame.left(), frame.top()) +
             QPoint((windowFrame.width() - frameSize.width()) / 2,
                    (windowFrame.height() - frameSize.height()) / 2));
    }
};

} // namespace

bool askYesNo(const QString& text, const QString& title, QWidget* parent) {
    QuestionBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent,
                    kQuestionFlags);
    box.setObjectName("msgbox");
    box.setDefaultButton(QMessageBox::Yes);
    makeRoomForTitle(box);
    return box.exec() == QMessageBox::Yes;
}

} // namespace msgbox
