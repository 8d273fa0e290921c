// The colours the program fixes, on the backgrounds users' schemes give them: where they read
// they stay, where they do not they reach WCAG's AA ratio in their own hue.

#include "colourcheck.h"
#include "readablecolour.h"

#include <QTest>

#include <cmath>

namespace {

const QColor kPurple{0x80, 0x00, 0x80};
const QColor kRed{0xFF, 0x00, 0x00};
const QColor kBlack{0x00, 0x00, 0x00};
const QColor kGridGrey{0xC0, 0xC0, 0xC0};

// Breeze Dark's button, window and view backgrounds.
const QColor kDarkButton{0x31, 0x36, 0x3B};
const QColor kDarkWindow{0x2A, 0x2E, 0x32};
const QColor kDarkView{0x1B, 0x1E, 0x20};

} // namespace

class ReadableColourTest : public QObject {
    Q_OBJECT
private slots:
    void theRatioIsWcagsWhicheverColourIsLighter_data();
    void theRatioIsWcagsWhicheverColourIsLighter();
    void aColourThatReadsIsKept_data();
    void aColourThatReadsIsKept();
    void aColourThatDoesNotReadReachesTheRatioInItsOwnHue_data();
    void aColourThatDoesNotReadReachesTheRatioInItsOwnHue();
    void aGreyStaysGrey_data();
    void aGreyStaysGrey();
    void theNearerOfLighterAndDarkerIsTaken_data();
    void theNearerOfLighterAndDarkerIsTaken();
    void aRatioNoColourReachesGivesTheNearestThere();
    void everyFixedColourReachesItsRatioOnEveryBackground();
    void onWhiteTheChosenColoursStayAsChosen();
};

void ReadableColourTest::theRatioIsWcagsWhicheverColourIsLighter_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white is the largest") << kBlack << QColor(Qt::white) << 21.0;
    QTest::newRow("a colour on itself is the smallest") << kPurple << kPurple << 1.0;
    QTest::newRow("the red on white falls short of AA") << kRed << QColor(Qt::white) << 3.998;
    QTest::newRow("the purple on the default button face") << kPurple << QColor(0xEFEFEF) << 8.191;
    QTest::newRow("the purple on black") << kPurple << kBlack << 2.230;
}

void ReadableColourTest::theRatioIsWcagsWhicheverColourIsLighter() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY(std::abs(readable::contrastRatio(a, b) - ratio) < 0.001);
    QVERIFY(std::abs(readable::contrastRatio(b, a) - ratio) < 0.001);
}

void ReadableColourTest::aColourThatReadsIsKept_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("the purple on the default button face")
        << kPurple << QColor(0xEFEFEF) << readable::kTextRatio;
    QTest::newRow("the red on black") << kRed << kBlack << readable::kTextRatio;
    QTest::newRow("the grid lines' grey on a dark view")
        << kGridGrey << kDarkView << readable::kLineRatio;
    QTest::newRow("the header rule's black on a light button")
        << kBlack << QColor(0xFCFCFC) << readable::kLineRatio;
}

void ReadableColourTest::aColourThatReadsIsKept() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QCOMPARE(readable::atContrast(colour, background, ratio), colour);
}

void ReadableColourTest::aColourThatDoesNotReadReachesTheRatioInItsOwnHue_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("the day names' purple on a dark button")
        << kPurple << kDarkButton << readable::kTextRatio;
    QTest::newRow("the notice's purple on a dark window")
        << kPurple << kDarkWindow << readable::kTextRatio;
    QTest::newRow("the purple on black") << kPurple << kBlack << readable::kTextRatio;
    QTest::newRow("the red on a dark view") << kRed << kDarkView << readable::kTextRatio;
    QTest::newRow("the red on white") << kRed << QColor(Qt::white) << readable::kTextRatio;
    QTest::newRow("the red on a mid grey")
        << kRed << QColor(0x80, 0x80, 0x80) << readable::kTextRatio;
}

void ReadableColourTest::aColourThatDoesNotReadReachesTheRatioInItsOwnHue() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    const QColor readable = readable::atContrast(colour, background, ratio);
    QVERIFY2(readable::contrastRatio(readable, background) >= ratio, qPrintable(readable.name()));
    // Only just: a colour far past the ratio has moved further from the one chosen than it needs.
    QVERIFY2(readable::contrastRatio(readable, background) < ratio + 0.2,
             qPrintable(readable.name()));
    QVERIFY2(hueDistance(readable, colour) <= 10, qPrintable(readable.name()));
    // Still a colour, not a grey.
    QVERIFY2(readable.hsvSaturationF() > 0.3, qPrintable(readable.name()));
}

// The header rule's black and the grid lines' grey have no hue to keep: they stay grey.
void ReadableColourTest::aGreyStaysGrey_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::newRow("the header rule's black on a dark button") << kBlack << kDarkButton;
    QTest::newRow("the header rule's black on black") << kBlack << kBlack;
    QTest::newRow("the grid lines' grey on an off-white view") << kGridGrey << QColor(0xFCFCFC);
}

void ReadableColourTest::aGreyStaysGrey() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    const QColor readable = readable::atContrast(colour, background, readable::kLineRatio);
    QVERIFY2(readable.red() == readable.green() && readable.green() == readable.blue(),
             qPrintable(readable.name()));
    QVERIFY(readable::contrastRatio(readable, background) >= readable::kLineRatio);
}

void ReadableColourTest::theNearerOfLighterAndDarkerIsTaken_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("lighter");
    QTest::newRow("the purple on a dark button is lightened") << kPurple << kDarkButton << true;
    QTest::newRow("the red on white is darkened") << kRed << QColor(Qt::white) << false;
    // On a mid grey both ways reach 4.5:1, the dark purple's own way far sooner.
    QTest::newRow("the purple on a mid grey is darkened")
        << kPurple << QColor(0x76, 0x76, 0x76) << false;
    QTest::newRow("a pale pink on a mid grey is lightened")
        << QColor(0xFF, 0xC0, 0xCB) << QColor(0x76, 0x76, 0x76) << true;
}

void ReadableColourTest::theNearerOfLighterAndDarkerIsTaken() {
    QFETCH(QColor, colour);
    QFETCH(QColor, background);
    QFETCH(bool, lighter);
    const QColor readable = readable::atContrast(colour, background, readable::kTextRatio);
    QCOMPARE(readable.lightnessF() > colour.lightnessF(), lighter);
}

// 21:1 is black on white only: on a mid grey the nearest there is, white, is given.
void ReadableColourTest::aRatioNoColourReachesGivesTheNearestThere() {
    const QColor background(0x60, 0x60, 0x60);
    const QColor readable = readable::atContrast(kPurple, background, 21.0);
    QVERIFY(readable::contrastRatio(readable, background) >=
            readable::contrastRatio(kBlack, background));
    QVERIFY(readable::contrastRatio(readable, background) > 5.0);
}

// A coarse cube of backgrounds, every grey among them: each colour reaches its ratio as painted,
// rounded to 8 bits a channel. 4.5:1 is reachable on any background (by black or white at worst).
void ReadableColourTest::everyFixedColourReachesItsRatioOnEveryBackground() {
    const struct {
        QColor colour;
        readable::Use use;
        double ratio;
    } fixed[] = {{kPurple, readable::Use::Text, readable::kTextRatio},
                 {kRed, readable::Use::Text, readable::kTextRatio},
                 {kBlack, readable::Use::Line, readable::kLineRatio},
                 {kGridGrey, readable::Use::Line, readable::kLineRatio}};
    QList<QColor> backgrounds;
    for (int grey = 0; grey < 256; ++grey)
        backgrounds.append(QColor(grey, grey, grey));
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51)
                backgrounds.append(QColor(r, g, b));
    for (const auto& [colour, use, ratio] : fixed)
        for (const QColor& background : backgrounds) {
            if (background == Qt::white)
                continue; // where the chosen colours stay as chosen
            const QColor painted = readable::fixedColour(colour, background, use);
            QVERIFY2(readable::contrastRatio(painted, background) >= ratio,
                     qPrintable(QString("%1 on %2 painted %3")
                                    .arg(colour.name(), background.name(), painted.name())));
        }
}

// The calendar's own look, short of AA as it is: the red 4.0:1 and the grid lines 1.8:1. A
// background a shade off white is any other.
void ReadableColourTest::onWhiteTheChosenColoursStayAsChosen() {
    const QColor white(Qt::white);
    QCOMPARE(readable::fixedColour(kRed, white, readable::Use::Text), kRed);
    QCOMPARE(readable::fixedColour(kGridGrey, white, readable::Use::Line), kGridGrey);
    const QColor offWhite(0xFC, 0xFC, 0xFC);
    QVERIFY(readable::contrastRatio(readable::fixedColour(kRed, offWhite, readable::Use::Text),
                                    offWhite) >= readable::kTextRatio);
    QVERIFY(readable::contrastRatio(readable::fixedColour(kGridGrey, offWhite, readable::Use::Line),
                                    offWhite) >= readable::kLineRatio);
}

QTEST_APPLESS_MAIN(ReadableColourTest)
#include "readablecolour_test.moc"
