#include "titlebar.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// GNOME 43's frame of a window of one size, as its shell draws it at 100 %, in logical pixels.
constexpr int kHeight = 37;          // with its one-pixel highlight at the top and rule below
constexpr int kCrossSize = 8;        // the close button's cross
constexpr int kCrossFromRight = 22;  // its left edge, from the bar's right edge
constexpr int kCrossTop = 14;        // its top edge
constexpr int kButtonSize = 24;      // where the button answers the pointer, round the cross
constexpr int kButtonRadius = 5;     // of the button's hover and press
constexpr int kCaptionGap = 6;       // the least room either side of the caption
constexpr qreal kCaptionPoints = 11; // GNOME's title font: bold, 11 points
constexpr qreal kStroke = 2;         // the cross's lines

// How much darker than the window the title bar is, at its top and its bottom, and the close
// button under the pointer and pressed (percentages, as QColor::darker takes them).
constexpr int kBarTop = 106;
constexpr int kBarBottom = 109;
constexpr int kButtonHovered = 112;
constexpr int kButtonPressed = 124;

} // namespace

TitleBar::TitleBar(QWidget& window)
    : QWidget(&window) {
    setObjectName("titleBar");
    // A frame's part, which the keyboard never reaches: it moves and closes the window by pointer
    // alone, as the desktop's own frame does, and the window's menu and Alt+F4 stay the keyboard's.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Qt keeps no frameless hint beside hints for the frame's title and buttons, which the bar
    // shows in its place.
    window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    const QMargins margins = window.contentsMargins();
    window.setContentsMargins(margins.left(), margins.top() + kHeight, margins.right(),
                              margins.bottom());
    // The window takes its new size now, so that the window system is first given the whole.
    if (QLayout* layout = window.layout())
        layout->activate();
    setGeometry(0, 0, window.width(), kHeight);
    window.installEventFilter(this);
}

QRect TitleBar::closeButtonPlace() const {
    const QPoint crossCentre(width() - kCrossFromRight + kCrossSize / 2,
                             kCrossTop + kCrossSize / 2);
    return {crossCentre - QPoint(kButtonSize / 2, kButtonSize / 2),
            QSize(kButtonSize, kButtonSize)};
}

// Centred on the whole bar, as GNOME centres it, unless the close button leaves too little room on
// its right: then it moves left, and only where even the room left of the button is too narrow is
// it cut short.
QRect TitleBar::captionPlace() const {
    const int wanted = static_cast<int>(
        std::ceil(QFontMetricsF(captionFont()).horizontalAdvance(window()->windowTitle())));
    const int end = closeButtonPlace().left() - kCaptionGap;
    int left = std::min((width() - wanted) / 2, end - wanted);
    left = std::max(left, kCaptionGap);
    return {left, 0, std::max(std::min(wanted, end - left), 0), kHeight - 1};
}

QString TitleBar::shownCaption() const {
    return QFontMetricsF(captionFont())
        .elidedText(window()->windowTitle(), Qt::ElideRight, captionPlace().width());
}

QFont TitleBar::captionFont() const {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setPointSizeF(kCaptionPoints);
    font.setBold(true);
    return font;
}

bool TitleBar::event(QEvent* event) {
    switch (event->type()) {
    // The palette's active and inactive colours may be alike; the bar's are not.
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool TitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, parentWidget()->width(), kHeight);
        else if (event->type() == QEvent::WindowTitleChange)
            update();
    }
    return QWidget::eventFilter(watched, event);
}

void TitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = isActiveWindow();
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QColor ground = palette().color(group, QPalette::Window);
    const QRect bar(0, 0, width(), kHeight - 1);
    if (active) {
        QLinearGradient shade(0, 0, 0, bar.height());
        shade.setColorAt(0, ground.darker(kBarTop));
        shade.setColorAt(1, ground.darker(kBarBottom));
        painter.fillRect(bar, shade);
        painter.fillRect(0, 0, width(), 1, palette().color(group, QPalette::Light));
    } else {
        painter.fillRect(bar, ground);
    }
    painter.fillRect(0, kHeight - 1, width(), 1, palette().color(group, QPalette::Mid));

    const QColor ink =
        palette().color(group, active ? QPalette::WindowText : QPalette::PlaceholderText);
    painter.setPen(ink);
    painter.setFont(captionFont());
    painter.drawText(captionPlace(), Qt::AlignCenter, shownCaption());

    painter.setRenderHint(QPainter::Antialiasing);
    if (closeHovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground.darker(closePressed ? kButtonPressed : kButtonHovered));
        painter.drawRoundedRect(closeButtonPlace(), kButtonRadius, kButtonRadius);
    }
    // Square ends reach the cross's corners from strokes that start half a stroke inside them.
    painter.setPen(QPen(ink, kStroke, Qt::SolidLine, Qt::SquareCap));
    const QRectF cross = QRectF(width() - kCrossFromRight, kCrossTop, kCrossSize, kCrossSize)
                             .adjusted(kStroke / 2, kStroke / 2, -kStroke / 2, -kStroke / 2);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

void TitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (closeButtonPlace().contains(event->position().toPoint())) {
        closePressed = true;
        update();
        return;
    }
    // The desktop moves the window while the button is held, as it does by its own frames.
    if (QWindow* shown = window()->windowHandle())
        shown->startSystemMove();
}

void TitleBar::mouseMoveEvent(QMouseEvent* event) {
    setCloseHovered(closeButtonPlace().contains(event->position().toPoint()));
}

// A press that leaves the button before its release closes nothing, as with every button.
void TitleBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !closePressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    closePressed = false;
    update();
    if (closeButtonPlace().contains(event->position().toPoint()))
        window()->close();
}

void TitleBar::leaveEvent(QEvent*) {
    setCloseHovered(false);
}

void TitleBar::setCloseHovered(bool hovered) {
    if (hovered == closeHovered)
        return;
    closeHovered = hovered;
    update();
}
