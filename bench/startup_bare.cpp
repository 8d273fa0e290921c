#include "references.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    makeBareControlsWindow(window);
    window.show();
    return QApplication::exec();
}
