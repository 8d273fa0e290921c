#include "calendarwindow.h"

#include "accessibleevents.h"
#include "accessiblefactory.h"
#include "accessiblepresented.h"
#include "failure.h"
#include "fontfamily.h"
#include "msgbox.h"
#include "qtcolor.h"
#include "readablecolour.h"
#include "stylefit.h"
#include "twips.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace {

// The icon's two pictures, decoded at build time: a colour table and a colour index a pixel.
#include "the-calendar-16.h"
#include "the-calendar-32.h"

// Places and sizes in twips, from the top-left corner of the client area (lstyear's from the
// frame's).
constexpr int kClientWidth = 4920;
constexpr int kClientHeight = 3210;
constexpr QRect kMonthListPlace = twips(240, 240, 1335, 315);
constexpr QRect kGridPlace = twips(240, 720, 4455, 1815);
constexpr QRect kFramePlace = twips(120, 0, 4695, 2775);
constexpr QRect kYearListPlace = twips(3240, 240, 1335, 315);
constexpr QRect kNoticePlace = twips(240, 2880, 4455, 255);

constexpr qreal kSmallFontPoints = 8.25;

const char* const kCaption = "The Calendar - by its makers";

// The window has one size: its frame offers no maximize, which some window managers and frames
// would otherwise show on a window they cannot resize (Qt's default asks for every button).
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
const char* const kNotice = "\u00A9 2026 The Calendar's makers. MIT licence.";

// The classic dialog font the layout's twips were drawn for: a sans-serif of 8.25 points, named
// directly so that it is found without a fallback search of the font configuration. "Liberation
// Sans" is the metric-compatible free face the notice's "Arial" resolves to, so every text keeps
// the room the layout gives it. The wider "DejaVu Sans" would not fit "Novemeber" into the month
// list at this size, so no second family is named: without the first, the style hint stands in.
QFont dialogFont() {
    QFont font;
    font.setFamilies({"Liberation Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kSmallFontPoints);
    return font;
}

// The window takes its font before any control is made, so that none of them measures its text
// in the platform's default font first, which would cost that font's lookup for nothing.
QWidget* makeClient(QMainWindow* window) {
    // Before the client area is made, which may be asked for its interface at once.
    installAccessibleInterfaces();
    window->setFont(dialogFont());
    return new QWidget(window);
}

// The notice asks for "Arial" by the face the font configuration puts in its place where the
// family itself is not installed (Debian's metric-compatible free face), so that Qt finds it at
// once: the same face and the same pixels.
QFont noticeFont() {
    QFont font(heldFamilyFor("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kSmallFontPoints);
    font.setBold(true);
    return font;
}

// Made from the pictures compiled in: read from files, each would go through the image reader,
// which loads every image-format plugin to guess the files' format, and from XPM text each would
// be parsed and its colours looked up by name at every start.
template <std::size_t Colours, std::size_t Pixels>
QPixmap picture(int width, int height, const unsigned int (&colours)[Colours],
                const unsigned char (&pixels)[Pixels]) {
    static_assert(Colours <= 16, "the icon is drawn in sixteen colours at most");
    QImage image(pixels, width, height, width, QImage::Format_Indexed8);
    image.setColorTable(QList<QRgb>(std::begin(colours), std::end(colours)));
    return QPixmap::fromImage(image);
}

QIcon calendarIcon() {
    QIcon icon;
    icon.addPixmap(picture(the_calendar_16_width, the_calendar_16_height, the_calendar_16_colours,
                           the_calendar_16_pixels));
    icon.addPixmap(picture(the_calendar_32_width, the_calendar_32_height, the_calendar_32_colours,
                           the_calendar_32_pixels));
    return icon;
}

template <typename Widget> Widget* placed(Widget* widget, const char* name, QRect place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

ListControl* makeList(QWidget* parent, const char* name, QRect place, const char* tooltip,
                      const char* accessibleName) {
    auto* list = placed(new ListControl(parent), name, place);
    list->setEditable(false);
    list->setToolTip(tooltip);
    list->setAccessibleName(accessibleName);
    return list;
}

GridControl* makeGrid(QWidget* parent) {
    // Its font is the window's: the grid's classic dialog font is the window's default font.
    auto* grid = placed(new GridControl(parent), "grdCal", kGridPlace);
    grid->setAccessibleName("Days of the month");
    return grid;
}

QLabel* makeNotice(QWidget* parent) {
    auto* label = placed(new QLabel(kNotice, parent), "lblCopy", kNoticePlace);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(noticeFont());
    readable::keepReadable(label, QPalette::WindowText, toQColor(cal::kPurple), QPalette::Window);
    return label;
}

// No procedure traps errors: one that escapes a handler, or start-up, ends the program.
template <typename Procedure> void guarded(Procedure&& procedure) noexcept {
    try {
        procedure();
    } catch (const std::exception& error) {
        failure::endOnRunTimeError(error.what());
    } catch (...) {
        failure::endOnRunTimeError("an error of no known kind");
    }
}

// Compensation: a question asked from a menu entry (Orca 48.1 with Qt 6.8.2; Orca 43.1 with Qt
// 6.4.2). Orca 48 handles window events before the focus events queued ahead of them: when the
// question's window is activated while the focus on the chosen entry still waits in its queue,
// which it does whenever the desktop's own events keep Orca busy, Orca speaks the question, then
// the entry, and the question again, or never the entry. So while a reader listens, `ask` runs
// once the reader has taken the entry's focus from its queue (accessiblepresented.h): at once
// with a reader that keeps up, Orca 43.1 among them, whose queue keeps the order. A reader that
// never asks, or one far behind, waits no longer than kReaderPresentsFocusAtMost. Without a
// reader it runs at once. An assistive tool that never asks for an entry's keys, an on-screen
// keyboard or a reader that speaks no keys, would keep every question waiting for that whole
// bound; until some entry's keys have been asked, the wait is the shorter one the program gave
// every reader before it could tell (docs/performance.md, "The wait before a question from a
// menu").
constexpr std::chrono::milliseconds kReaderPresentsFocusAtMost{3000};
constexpr std::chrono::milliseconds kReaderKeepingUpPresentsFocus{500};

void askAfterMenu(QObject* context, std::function<void()> ask) {
    if (!QAccessible::isActive()) {
        ask();
        return;
    }
    afterFocusPresented(
        context, keysEverAsked() ? kReaderPresentsFocusAtMost : kReaderKeepingUpPresentsFocus,
        std::move(ask));
}

// Compensation: a menu closes before the action of the entry chosen from it runs, and the menu
// bar, which took the focus when the menu opened, gives it back to the window as the menu closes
// (Qt 6.4.2 and 6.8.2): the window's control announces its focus again, and the entry's action
// follows. Orca 43.1 speaks that focus between the entry and the question the entry asks; Orca
// 48.1, which takes window events before the focus events queued ahead of them, speaks it after
// the question, which moves its focus out of the question, and speaks the question again when the
// question's button takes the focus. So while the menu closes, announcements of the focus are held;
// the last goes out once every handler of the closing has run, unless the entry asks a question:
// then it is dropped, the question takes the focus from the menu (after the entry's own focus has
// been presented, askAfterMenu), and the window announces its focus when the question closes.
// Checked with Orca 43.1 on Qt 6.4.2 and Orca 48.1 on Qt 6.8.2.
bool menuCloses = false;
bool questionFollows = false;
struct HeldFocus {
    QPointer<QObject> object;
    int child = -1;
    QAccessible::Id id = 0; // of an interface with no object of its own
};
std::optional<HeldFocus> heldFocus;

bool heldWhileMenuCloses(QAccessibleEvent* event) {
    if (!menuCloses || event->type() != QAccessible::Focus)
        return false;
    QAccessibleInterface* focus = event->object() ? nullptr : event->accessibleInterface();
    heldFocus =
        HeldFocus{event->object(), event->child(), focus ? QAccessible::uniqueId(focus) : 0};
    return true;
}

void releaseFocus(bool announce) {
    menuCloses = false;
    const std::optional<HeldFocus> held = std::exchange(heldFocus, std::nullopt);
    if (!announce || !held)
        return;
    if (held->object) {
        QAccessibleEvent focus(held->object, QAccessible::Focus);
        focus.setChild(held->child);
        QAccessible::updateAccessibility(&focus);
    } else if (QAccessibleInterface* part = QAccessible::accessibleInterface(held->id)) {
        QAccessibleEvent focus(part, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace

CalendarWindow::CalendarWindow(const cal::Clock& clock, QWidget* parent)
    : QMainWindow(parent)
    , client(makeClient(this))
    // Created first so that it lies below the list and the grid that sit over its area.
    , fraDate(placed(new QGroupBox("&Date", client), "fraDate", kFramePlace))
    , lstMonth(makeList(client, "lstMonth", kMonthListPlace, "Change Month", "Month"))
    , grdCal(makeGrid(client))
    , lstyear(makeList(fraDate, "lstyear", kYearListPlace, "Changing Year", "Year"))
    , lblCopy(makeNotice(client))
    , calendarLogic(*grdCal, *lstMonth, *lstyear, clock) {
    setObjectName("frmCalendar");
    setWindowFlags(kWindowFlags);
    setWindowTitle(kCaption);
    setWindowIcon(calendarIcon());
    client->setFixedSize(twipsSize(kClientWidth, kClientHeight));
    setCentralWidget(client);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The frame and the label never take the focus and the grid only on a click, so Tab moves
    // between the two lists alone.
    setTabOrder(grdCal, lstMonth);
    setTabOrder(lstMonth, lstyear);

    grdCal->cells().setDescriber([this](int row, int col) { return describeCell(row, col); });
    connectHandlers();
    handle([this] {
        calendarLogic.Form_Load();
        lstMonth->showAdded();
        lstyear->showAdded();
    });
    fitToStyle({*client, *fraDate, *lstMonth, *grdCal, *lstyear, *lblCopy});
    centreOnScreen();
}

// ~QWidget deletes the controls only after the members, the calendar among them, are gone: from
// here on nothing of theirs may call into it.
CalendarWindow::~CalendarWindow() {
    disconnect(lstMonth, nullptr, this, nullptr);
    disconnect(lstyear, nullptr, this, nullptr);
    grdCal->cells().setDescriber({});
    // A close of the menu whose end was queued here ends with the window.
    questionFollows = false;
    releaseFocus(false);
}

void CalendarWindow::buildMenu() {
    QMenu* mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuOptions->menuAction()->setObjectName("mnuOptions");
    mnuOptions->addAction("&About")->setObjectName("mnuAbout");
    mnuOptions->addSeparator()->setObjectName("mnuSep1");
    QAction* mnuExit = mnuOptions->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");
    // A click on an entry closes the menu before the entry's action runs; an entry's action
    // taken without a click (a reader's, on Qt 6.4) leaves it open, so it is closed here too.
    connect(mnuOptions, &QMenu::triggered, mnuOptions, [mnuOptions] {
        if (mnuOptions->isVisible())
            mnuOptions->hide();
    });
    filterAccessibleEvents(heldWhileMenuCloses);
    connect(mnuOptions, &QMenu::aboutToHide, this, [this] {
        menuCloses = true;
        QMetaObject::invokeMethod(
            this, [this] { menuClosed(); }, Qt::QueuedConnection);
    });
    // A reader's action chooses the entry from the open menu, which then closes.
    connect(mnuExit, &QAction::triggered, this, [this, mnuOptions] {
        questionFollows = true;
        if (!menuCloses && !mnuOptions->isVisible())
            QMetaObject::invokeMethod(
                this, [this] { askToExit(); }, Qt::QueuedConnection);
    });
}

// Every handler of the menu's closing has run, the focus's return among them; a focus the
// window's controls announce once it is back was queued before this.
void CalendarWindow::menuClosed() {
    if (questionFollows)
        askAfterMenu(this, [this] { askToExit(); });
    else
        releaseFocus(true);
}

// After the choice's own handlers, so that whoever chose the entry, a screen reader's action among
// them, has its answer before the question waits for the user's. It writes nothing into the grid,
// so no batch stays open while the question waits.
void CalendarWindow::askToExit() {
    questionFollows = false;
    releaseFocus(false);
    guarded([this] { mnuExit_Click(); });
}

void CalendarWindow::connectHandlers() {
    connect(lstMonth, &QComboBox::currentIndexChanged, this,
            [this] { handle([this] { calendarLogic.lstMonth_Click(); }); });
    connect(lstyear, &QComboBox::currentIndexChanged, this,
            [this] { handle([this] { calendarLogic.lstyear_Click(); }); });
}

// The grid shows a handler's writes once it has returned, as one change: a month is redrawn by
// some eighty writes through the grid's cursor, and a screen reader would otherwise hear each.
// Handlers run nested inside others (a list's click inside Form_Load); the outermost publishes.
template <typename Procedure> void CalendarWindow::handle(Procedure&& procedure) {
    guarded([this, &procedure] {
        const GridControl::WriteBatch batch(*grdCal);
        procedure();
    });
}

void CalendarWindow::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    adjustSize();
    move(screen->availableGeometry().center() - rect().center());
}

QString CalendarWindow::describeCell(int row, int col) const {
    const auto date = calendarLogic.dateOfCell({row, col});
    return date ? QString::fromStdString(cal::spokenDate(*date)) : QString();
}

void CalendarWindow::mnuExit_Click() {
    if (msgbox::askYesNo("Sure, you wanna Quit", "Quitting Calendar", this))
        QCoreApplication::exit(EXIT_SUCCESS);
}
