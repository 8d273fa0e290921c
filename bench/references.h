#pragma once

// The two programs the calendar is measured against, built from Qt alone: the start-up
// programs and the redraw benchmarks make their windows here, so both measure the same windows.

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

// The calendar's client area in pixels: 4920 by 3210 twips.
constexpr int kClientWidth = 328;
constexpr int kClientHeight = 214;

// The floor of any Qt Widgets program: an empty window of the calendar's client size.
inline void makeEmptyWindow(QWidget& window) {
    window.setWindowTitle("Empty window");
    window.setFixedSize(kClientWidth, kClientHeight);
}

// The floor of a window that shows any text: the empty window with one label. What it costs
// beyond the empty window is the font system's, which no window with text can avoid.
inline void makeLabelWindow(QWidget& window) {
    makeEmptyWindow(window);
    window.setWindowTitle("Label window");
    new QLabel("Sun", &window);
}

// The floor of a window made of the calendar's own Qt control classes: the label window in a
// main window with a menu bar of one entry, two combo boxes of one item each, a group box and an
// empty table view, all built bare, with none of the calendar's code, texts or accessibility.
inline void makeBareControlsWindow(QMainWindow& window) {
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

// What a Qt user would pick instead: Qt's own month calendar in a plain window.
inline QCalendarWidget* makeCalendarWidgetWindow(QWidget& window) {
    window.setWindowTitle("QCalendarWidget");
    auto* layout = new QVBoxLayout(&window);
    auto* calendar = new QCalendarWidget(&window);
    layout->addWidget(calendar);
    return calendar;
}
