#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel label("Qt's pixels or X's?");
    label.setWindowTitle("repro");
    label.resize(200, 50);
    label.show();
    return app.exec();
}
