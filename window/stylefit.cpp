#include "stylefit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QtMath>

#include <algorithm>
#include <string_view>

namespace {

// A style's size hint is rounded up from what it draws: one pixel short of it still shows the
// whole frame and padding round the text (Fusion asks 22 pixels of height for the lists' 21).
constexpr int kHintTolerance = 1;

// The lists lie one pixel clear of the frame's caption, as the twips put them in Fusion's look.
constexpr int kBelowCaption = 1;

// What a list of numbers shows: digits, and the space before a number without a sign.
constexpr char16_t kNumberCharacters[] = u"0123456789 ";

// Shaping may move each character off its neighbour by kerning, which digits of one width rarely
// have, or by a contextual form: a quarter of the widest character each is well beyond either.
constexpr qreal kShapingSlackPerCharacter = 0.25;

bool isNumberCharacter(QChar c) {
    return std::u16string_view(kNumberCharacters).find(c.unicode()) != std::u16string_view::npos;
}

int grown(int given, int asked) {
    return asked - given > kHintTolerance ? asked : given;
}

// The style option QComboBox fills for its own size hint. Its initStyleOption() is protected, so
// it is named through a class derived from QComboBox, as the language allows.
QStyleOptionComboBox styleOptionOf(const QComboBox& list) {
    struct Named : QComboBox {
        static void fill(const QComboBox& list, QStyleOptionComboBox* option) {
            (list.*&Named::initStyleOption)(option);
        }
    };
    QStyleOptionComboBox option;
    Named::fill(list, &option);
    return option;
}

// QComboBox's measure round an entry of `textWidth` without an icon, in the list's style.
QSize hintAround(const QComboBox& list, int textWidth) {
    const int textHeight = std::max(qCeil(QFontMetricsF(list.fontMetrics()).height()), 14) + 2;
    const QStyleOptionComboBox option = styleOptionOf(list);
    return list.style()->sizeFromContents(QStyle::CT_ComboBox, &option, {textWidth, textHeight},
                                          &list);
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

// The widest ink of `length` characters: the widest one's advance before the last, the furthest
// ink right of its pen that any reaches, what any one's ink overhangs left of its pen, and the
// shaping slack, rounded up past the pixel the measure rounds to.
std::optional<QSize> numberListBound(const QComboBox& list) {
    // Either widens QComboBox's measure beyond its entries.
    if (list.minimumContentsLength() > 0 || !list.placeholderText().isEmpty())
        return std::nullopt;
    qsizetype length = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QString text = list.itemText(i);
        if (!std::all_of(text.cbegin(), text.cend(), isNumberCharacter) ||
            !list.itemIcon(i).isNull())
            return std::nullopt;
        length = std::max(length, text.size());
    }
    if (length == 0)
        return std::nullopt;
    const QFontMetricsF metrics(list.fontMetrics());
    qreal advance = 0;
    qreal right = 0;
    qreal overhang = 0;
    for (const char16_t c : std::u16string_view(kNumberCharacters)) {
        const QRectF ink = metrics.boundingRect(QChar(c));
        advance = std::max(advance, metrics.horizontalAdvance(QChar(c)));
        right = std::max(right, ink.right());
        overhang = std::max(overhang, -ink.left());
    }
    const qreal width = qreal(length - 1) * advance + right + overhang +
                        qreal(length) * kShapingSlackPerCharacter * advance;
    return hintAround(list, qCeil(width) + 1);
}

// A dimension of the numbers' exact hint changes the answer only where it exceeds both the
// months' hint and what the given size takes within the tolerance; below both, the months'
// hint decides or nothing grows, whichever the numbers' exact hint is.
QSize listsSize(const QComboBox& months, const QComboBox& numbers, QSize given) {
    QSize asked = months.minimumSizeHint();
    const QSize ceiling = asked.expandedTo(given.grownBy({0, 0, kHintTolerance, kHintTolerance}));
    const std::optional<QSize> bound = numberListBound(numbers);
    if (!bound || bound->width() > ceiling.width() || bound->height() > ceiling.height())
        asked = asked.expandedTo(numbers.minimumSizeHint());
    return {grown(given.width(), asked.width()), grown(given.height(), asked.height())};
}

// Both lists take the larger one's size, so that they stay a pair on one line. lstMonth keeps its
// left edge on the grid's and lstyear its right edge on the grid's right edge; everything below
// the lists moves down by what they grew, keeping the twips' spacing, and the frame and the
// client area grow by as much.
void fitToStyle(const WindowControls& c) {
    const QSize given = c.lstMonth.size();
    const QSize list = listsSize(c.lstMonth, c.lstyear, given);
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
