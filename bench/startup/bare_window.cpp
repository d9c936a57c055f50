// The yardstick of the start benchmark: a bare Qt6 program that shows one main
// window and runs its event loop.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 760);
    window.setWindowTitle(QStringLiteral("Bare"));
    window.show();
    return app.exec();
}
