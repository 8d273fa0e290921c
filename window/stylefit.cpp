#include "stylefit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {

// A style's size hint is rounded up from what it draws: one pixel short of it still shows the
// whole frame and padding round the text (Fusion asks 22 pixels of height for the lists' 21).
constexpr int kHintTolerance = 1;

// The lists lie one pixel clear of the frame's caption, as the twips put them in Fusion's look.
constexpr int kBelowCaption = 1;

int grown(int given, int asked) {
    return asked - given > kHintTolerance ? asked : given;
}

// Where the style draws the frame's caption, in the frame's coordinates.
QRect captionOf(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &frame);
}

void moveDown(QWidget& widget, int by) {
    widget.move(widget.x(), widget.y() + by);
}

} // namespace

// Both lists take the larger one's size, so that they stay a pair on one line. lstMonth keeps its
// left edge on the grid's and lstyear its right edge on the grid's right edge; everything below
// the lists moves down by what they grew, keeping the twips' spacing, and the frame and the
// client area grow by as much.
void fitToStyle(const WindowControls& c) {
    const QSize given = c.lstMonth.size();
    const QSize asked = c.lstMonth.minimumSizeHint().expandedTo(c.lstyear.minimumSizeHint());
    const QSize list(grown(given.width(), asked.width()), grown(given.height(), asked.height()));
    const int lower =
        std::max(0, captionOf(c.fraDate).bottom() + 1 + kBelowCaption - c.lstyear.y());
    const int down = lower + list.height() - given.height();

    const int yearRight = c.lstyear.geometry().right();
    c.lstMonth.setGeometry(c.lstMonth.x(), c.lstMonth.y() + lower, list.width(), list.height());
    c.lstyear.setGeometry(yearRight + 1 - list.width(), c.lstyear.y() + lower, list.width(),
                          list.height());
    moveDown(c.grdCal, down);
    moveDown(c.lblCopy, down);
    c.fraDate.resize(
        c.fraDate.size().grownBy({0, 0, 0, down}).expandedTo(c.fraDate.minimumSizeHint()));
    c.client.setFixedSize(c.client.size().grownBy({0, 0, 0, down}));
}
