#include "references.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>

// The calendar's window as a Qt programmer would build it with the same control classes and
// nothing else: the same places, texts, fonts, colours, icon, menu and month, the lists filled
// by addItem, the grid a plain QTableView over a QStandardItemModel, painted by Qt's own
// delegate. None of the calendar's code is in it: no calendar logic, no grid layer on the model,
// no accessibility pieces. What the calendar costs beyond it is its own code's.
namespace {

#include "the-calendar-16.xpm"
#include "the-calendar-32.xpm"

// The calendar's window in pixels: its cells, its fonts and its purple.
constexpr int kCellWidth = 42;
constexpr int kCellHeight = 17;
constexpr qreal kFontPoints = 8.25;
const QColor kPurple(0x80, 0x00, 0x80);

QFont font(const char* family, bool bold) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kFontPoints);
    font.setBold(bold);
    return font;
}

QComboBox* list(QWidget* parent, QRect place, const char* tooltip, const QStringList& texts,
                int current) {
    auto* list = new QComboBox(parent);
    list->setGeometry(place);
    list->setToolTip(tooltip);
    for (const QString& text : texts)
        list->addItem(text);
    list->setCurrentIndex(current);
    return list;
}

QTableView* grid(QWidget* parent, QDate today) {
    auto* model = new QStandardItemModel(7, 7, parent);
    for (int col = 0; col < 7; ++col) {
        auto* name =
            new QStandardItem(QLocale::c().dayName(col == 0 ? 7 : col, QLocale::ShortFormat));
        name->setFont(font("Liberation Sans", true));
        name->setForeground(kPurple);
        name->setBackground(QApplication::palette().button());
        name->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        model->setItem(0, col, name);
    }
    const QDate first(today.year(), today.month(), 1);
    const int lead = first.dayOfWeek() % 7;
    for (int day = 1; day <= today.daysInMonth(); ++day) {
        const int cell = lead + day - 1;
        auto* number = new QStandardItem(QString::number(day));
        number->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (cell % 7 == 0)
            number->setForeground(Qt::red);
        model->setItem(1 + cell / 7, cell % 7, number);
    }
    auto* view = new QTableView(parent);
    view->setGeometry(16, 48, 297, 121);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setModel(model);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 7; ++i) {
        view->setColumnWidth(i, kCellWidth);
        view->setRowHeight(i, kCellHeight);
    }
    const int cell = lead + today.day() - 1;
    view->setCurrentIndex(model->index(1 + cell / 7, cell % 7));
    return view;
}

void makeBareControlsWindow(QMainWindow& window, QDate today) {
    window.setWindowTitle("The Calendar - by its makers");
    window.setFont(font("Liberation Sans", false));
    QIcon icon;
    icon.addPixmap(QPixmap(the_calendar_16));
    icon.addPixmap(QPixmap(the_calendar_32));
    window.setWindowIcon(icon);
    auto* client = new QWidget(&window);
    client->setFixedSize(kClientWidth, kClientHeight);
    window.setCentralWidget(client);
    QMenu* options = window.menuBar()->addMenu("&Options");
    options->addAction("&About");
    options->addSeparator();
    options->addAction("E&xit");
    auto* frame = new QGroupBox("&Date", client);
    frame->setGeometry(8, 0, 313, 185);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QLocale::c().monthName(month);
    list(client, {16, 16, 89, 21}, "Change Month", months, today.month() - 1);
    grid(client, today);
    QStringList years;
    for (int year = 1900; year <= 2099; ++year)
        years << QString::number(year);
    list(frame, {216, 16, 89, 21}, "Changing Year", years, today.year() - 1900);
    auto* notice = new QLabel("\u00A9 2026 The Calendar's makers. MIT licence.", client);
    notice->setGeometry(16, 192, 297, 17);
    notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    notice->setFont(font("Arial", true));
    QPalette palette = notice->palette();
    palette.setColor(QPalette::WindowText, kPurple);
    notice->setPalette(palette);
}

// The same control classes empty, as the floor was first drawn: lists of one entry, a table with
// no model, no icon, one face. Kept to show what drawing the month itself costs (`--empty`).
void makeEmptyControlsWindow(QMainWindow& window) {
    window.setWindowTitle("Bare controls");
    auto* client = new QWidget(&window);
    client->setFixedSize(kClientWidth, kClientHeight);
    window.setCentralWidget(client);
    window.menuBar()->addMenu("&Options")->addAction("&About");
    new QLabel("Sun", client);
    auto* frame = new QGroupBox("&Date", client);
    frame->setGeometry(8, 0, 313, 185);
    for (const int left : {16, 224}) {
        auto* list = new QComboBox(left == 16 ? client : frame);
        list->addItem("December");
        list->setGeometry(left == 16 ? 16 : 216, 16, 89, 21);
    }
    (new QTableView(client))->setGeometry(16, 48, 297, 121);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (QApplication::arguments().contains("--empty"))
        makeEmptyControlsWindow(window);
    else
        makeBareControlsWindow(window, QDate::currentDate());
    window.show();
    return QApplication::exec();
}
