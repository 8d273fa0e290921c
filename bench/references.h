#pragma once

// The windows the calendar is measured against that more than one benchmark makes, built from
// Qt alone: the start-up programs and the redraw benchmarks make them here, so both measure the
// same windows. The calendar's window built bare is the start-up floor alone's, in its program.

#include <QCalendarWidget>
#include <QLabel>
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

// What a Qt user would pick instead: Qt's own month calendar in a plain window.
inline QCalendarWidget* makeCalendarWidgetWindow(QWidget& window) {
    window.setWindowTitle("QCalendarWidget");
    auto* layout = new QVBoxLayout(&window);
    auto* calendar = new QCalendarWidget(&window);
    layout->addWidget(calendar);
    return calendar;
}
