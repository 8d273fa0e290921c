/*
 * Shows the empty reference window and runs the event loop until it closes.
 */
#include "references.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    makeEmptyWindow(window);
    window.show();
    return QApplication::exec();
}
