/*
 * Shows the one-label reference window and runs the event loop until it closes.
 */
#include "references.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    makeLabelWindow(window);
    window.show();
    return QApplication::exec();
}
