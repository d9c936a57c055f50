// A second yardstick of the start benchmark: a Qt6 program that shows one main
// window with a menu bar and a status line of text, as the program's own main window
// has. Beside the bare window it shows what drawing any text costs at start (the
// fonts found, loaded and shaped), which no program with a menu can avoid.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 760);
    window.setWindowTitle(QStringLiteral("Meny"));
    for (const char* navn : {"&Fil", "&Rediger", "&Vis", "V&erktøy", "Vi&ndu", "&Hjelp"})
        window.menuBar()->addMenu(QString::fromUtf8(navn))->addAction(QStringLiteral("Åpne..."));
    window.statusBar()->showMessage(QStringLiteral("Klar"));
    window.show();
    return app.exec();
}
