// The window under whatever widget style the user runs (QT_STYLE_OVERRIDE): every list and the
// frame get at least the room their style asks for round the text, and the controls keep their
// arrangement however much they grow. CTest runs it under each style Debian ships; where the
// style named is not installed, it says so and is skipped.

#include "calendarwindow.h"
#include "fakes.h"
#include "stylecheck.h"
#include "stylefit.h"
#include "userinput.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTest>

using namespace std::chrono;

namespace {

// A style's size hint is rounded up from what it draws: one pixel short of it still shows the
// whole frame round the text.
constexpr int kHintTolerance = 1;

// Each control's place in the client area.
QRect placeOf(QWidget& window, const char* name) {
    QWidget* widget = named(window, name);
    const QWidget* client = qobject_cast<QMainWindow*>(&window)->centralWidget();
    return {widget->mapTo(client, QPoint(0, 0)), widget->size()};
}

// Where the frame's style draws its caption and lets what it holds lie, in the client area.
QRect frameSubControl(QWidget& window, QStyle::SubControl part) {
    auto* frame = named<QGroupBox>(window, "fraDate");
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, part, frame)
        .translated(placeOf(window, "fraDate").topLeft());
}

QString described(QRect r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString described(QSize s) {
    return QString("%1x%2").arg(s.width()).arg(s.height());
}

// The years as the calendar lists them, a space before each.
QStringList yearTexts(int first, int last) {
    QStringList texts;
    for (int year = first; year <= last; ++year)
        texts << " " + QString::number(year);
    return texts;
}

std::unique_ptr<QComboBox> listOf(const QStringList& texts, const QFont& font) {
    auto list = std::make_unique<QComboBox>();
    list->setFont(font);
    list->addItems(texts);
    return list;
}

// The widest of the month list's names.
const QStringList kWideMonthNames{"September", "Novemeber", "December"};

// The lists' place in the twips, at one pixel to fifteen twips.
constexpr QSize kListPlace(89, 21);

QFont scaled(QFont font, qreal times) {
    font.setPointSizeF(font.pointSizeF() * times);
    return font;
}

} // namespace

class StyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { window.reset(); }

    void eachControlHasTheRoomItsStyleAsks_data();
    void eachControlHasTheRoomItsStyleAsks();
    void listsShareOneLineAtTheGridsEdges();
    void frameHoldsTheListsAndTheGridBelowItsCaption();
    void noticeSpansTheGridBelowTheFrame();
    void clientAreaHoldsEverythingAndIsCentred();
    void gridShowsEveryCellWhole();
    void numberBoundIsNoLessThanTheListsHint_data();
    void numberBoundIsNoLessThanTheListsHint();
    void listsTakeWhatTheirHintsAsk_data();
    void listsTakeWhatTheirHintsAsk();

private:
    QFont dialogFont() const { return named(*window, "lstyear")->font(); }

    FixedClock today{year{2025} / 11 / 30}; // November, the widest month name
    std::unique_ptr<CalendarWindow> window;
};

void StyleTest::initTestCase() {
    if (const QString missing = styleAskedIsMissing(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void StyleTest::init() {
    window = std::make_unique<CalendarWindow>(today);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get(), kFirstShowTimeoutMs));
}

void StyleTest::eachControlHasTheRoomItsStyleAsks_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("the month list") << "lstMonth";
    QTest::newRow("the year list") << "lstyear";
    QTest::newRow("the frame") << "fraDate";
}

void StyleTest::eachControlHasTheRoomItsStyleAsks() {
    QFETCH(QString, name);
    const QWidget* widget = named(*window, name);
    const QSize asked = widget->minimumSizeHint();
    qInfo("%s in %s: %dx%d, its style asks %dx%d", qPrintable(name),
          qPrintable(widget->style()->name()), widget->width(), widget->height(), asked.width(),
          asked.height());
    QVERIFY2(widget->width() >= asked.width() - kHintTolerance &&
                 widget->height() >= asked.height() - kHintTolerance,
             qPrintable(QString("%1x%2, asked %3x%4")
                            .arg(widget->width())
                            .arg(widget->height())
                            .arg(asked.width())
                            .arg(asked.height())));
}

void StyleTest::listsShareOneLineAtTheGridsEdges() {
    const QRect month = placeOf(*window, "lstMonth");
    const QRect year = placeOf(*window, "lstyear");
    const QRect grid = placeOf(*window, "grdCal");
    QCOMPARE(year.top(), month.top());
    QCOMPARE(year.size(), month.size());
    QVERIFY2(month.right() < year.left(),
             qPrintable(described(month) + " overlaps " + described(year)));
    QCOMPARE(month.left(), grid.left());
    QCOMPARE(year.right(), grid.right());
    // 165 twips between the lists and the grid, whatever their height.
    QCOMPARE(grid.top() - (month.bottom() + 1), 11);
}

void StyleTest::frameHoldsTheListsAndTheGridBelowItsCaption() {
    const QRect frame = placeOf(*window, "fraDate");
    const QRect caption = frameSubControl(*window, QStyle::SC_GroupBoxLabel);
    const QRect contents = frameSubControl(*window, QStyle::SC_GroupBoxContents);
    for (const char* name : {"lstMonth", "lstyear", "grdCal"}) {
        const QRect place = placeOf(*window, name);
        // Below the caption, with a pixel between, and within the frame's padding elsewhere.
        QVERIFY2(
            place.top() > caption.bottom() + 1 && place.left() >= contents.left() &&
                place.right() <= contents.right() && place.bottom() <= contents.bottom(),
            qPrintable(QString("%1 at %2, the caption at %3, the frame's room %4")
                           .arg(name, described(place), described(caption), described(contents))));
    }
    // As far round the grid at the sides as the frame is from the client area's left edge.
    const QRect grid = placeOf(*window, "grdCal");
    QCOMPARE(grid.left() - frame.left(), frame.right() - grid.right());
}

void StyleTest::noticeSpansTheGridBelowTheFrame() {
    const QRect notice = placeOf(*window, "lblCopy");
    const QRect grid = placeOf(*window, "grdCal");
    const QRect frame = placeOf(*window, "fraDate");
    QCOMPARE(notice.left(), grid.left());
    QCOMPARE(notice.width(), grid.width());
    QCOMPARE(notice.top() - (frame.bottom() + 1), 7); // 105 twips
}

void StyleTest::clientAreaHoldsEverythingAndIsCentred() {
    const QWidget* client = window->centralWidget();
    const QRect frame = placeOf(*window, "fraDate");
    const QRect notice = placeOf(*window, "lblCopy");
    QCOMPARE(client->width() - (frame.right() + 1), 7);    // 105 twips
    QCOMPARE(client->height() - (notice.bottom() + 1), 5); // 75 twips
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Centred as placed, before the platform adds its frame.
    const QPoint off =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    const QSize platformFrame = window->frameGeometry().size() - window->size();
    QVERIFY2(std::abs(off.x()) <= platformFrame.width() / 2 + 1 &&
                 std::abs(off.y()) <= platformFrame.height() / 2 + 1,
             qPrintable(QString("off by %1, %2").arg(off.x()).arg(off.y())));
}

void StyleTest::gridShowsEveryCellWhole() {
    auto* grid = named<QTableView>(*window, "grdCal");
    const QRect lastCell = grid->visualRect(grid->model()->index(6, 6));
    QVERIFY2(grid->viewport()->rect().contains(lastCell),
             qPrintable(described(lastCell) + " in " + described(grid->viewport()->rect())));
}

void StyleTest::numberBoundIsNoLessThanTheListsHint_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<qreal>("times");
    QTest::addColumn<QString>("family");
    QTest::newRow("the two hundred years in the window's font")
        << yearTexts(1900, 2099) << 1.0 << "";
    QTest::newRow("the years in a font five times as large") << yearTexts(1900, 2099) << 5.0 << "";
    QTest::newRow("the years in the wider DejaVu Sans")
        << yearTexts(1900, 2099) << 1.0 << "DejaVu Sans";
    QTest::newRow("numbers of twelve digits, ones and eights")
        << QStringList{" 111111111111", " 888888888888"} << 2.0 << "";
    QTest::newRow("numbers of one digit") << QStringList{" 1", " 7"} << 1.0 << "";
}

// The bound stands in for the list's own measure, so it may lie above the style's hint but never
// below it, under every style and font.
void StyleTest::numberBoundIsNoLessThanTheListsHint() {
    QFETCH(QStringList, texts);
    QFETCH(qreal, times);
    QFETCH(QString, family);

    QFont font = scaled(dialogFont(), times);
    if (!family.isEmpty())
        font.setFamilies({family});
    const auto list = listOf(texts, font);
    const std::optional<QSize> bound = numberListBound(*list);
    QVERIFY(bound);
    const QSize hint = list->minimumSizeHint();
    QVERIFY2(bound->width() >= hint.width() && bound->height() >= hint.height(),
             qPrintable(QString("bound %1 below the hint %2 in %3")
                            .arg(described(*bound), described(hint), list->style()->name())));
}

void StyleTest::listsTakeWhatTheirHintsAsk_data() {
    QTest::addColumn<QStringList>("months");
    QTest::addColumn<qreal>("monthsTimes");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<qreal>("numbersTimes");
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<bool>("numbersMeasured"); // the bound passes the room and the months' hint
    QTest::newRow("the window's lists at the twips' size")
        << kWideMonthNames << 1.0 << yearTexts(1900, 2099) << 1.0 << "" << false;
    QTest::newRow("month names in a font three times as large, past the room")
        << kWideMonthNames << 3.0 << yearTexts(1900, 2099) << 1.0 << "" << false;
    QTest::newRow("years in a font four times as large beside short names")
        << QStringList{"Jan", "Feb"} << 1.0 << yearTexts(1900, 2099) << 4.0 << "" << true;
    QTest::newRow("a list of roman numerals, not numbers, is measured")
        << kWideMonthNames << 1.0 << QStringList{"MCM", "MMXXVII"} << 1.0 << "" << true;
    QTest::newRow("years under a placeholder wider than any name are measured")
        << kWideMonthNames << 1.0 << yearTexts(1900, 2099) << 1.0
        << "Choose the year of the month shown" << true;
}

// Whichever way the numbers' list is measured, both lists come to the size the larger of the
// two hints asks beyond their place, or keep their place where that asks a pixel more at most.
void StyleTest::listsTakeWhatTheirHintsAsk() {
    QFETCH(QStringList, months);
    QFETCH(qreal, monthsTimes);
    QFETCH(QStringList, numbers);
    QFETCH(qreal, numbersTimes);
    QFETCH(QString, placeholder);
    QFETCH(bool, numbersMeasured);

    const QSize place = kListPlace;
    const auto monthList = listOf(months, scaled(dialogFont(), monthsTimes));
    const auto numberList = listOf(numbers, scaled(dialogFont(), numbersTimes));
    numberList->setPlaceholderText(placeholder);
    const QSize monthHint = monthList->minimumSizeHint();
    if (const std::optional<QSize> bound = numberListBound(*numberList); bound)
        QCOMPARE(bound->width() > std::max(monthHint.width(), place.width() + kHintTolerance),
                 numbersMeasured);
    else
        QVERIFY(numbersMeasured);

    const QSize asked = monthHint.expandedTo(numberList->minimumSizeHint());
    const auto taken = [](int given, int hint) {
        return hint - given > kHintTolerance ? hint : given;
    };
    QCOMPARE(listsSize(*monthList, *numberList, place),
             QSize(taken(place.width(), asked.width()), taken(place.height(), asked.height())));
}

QTEST_MAIN(StyleTest)
#include "style_test.moc"
