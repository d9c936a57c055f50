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
    // UTF-16 literals: a narrow one is Windows-1252 in this build, not UTF-8.
    for (const QString& navn : {QStringLiteral("&Fil"), QStringLiteral("&Rediger"), QStringLiteral("&Vis"),
                                QStringLiteral("V&erktøy"), QStringLiteral("Vi&ndu"), QStringLiteral("&Hjelp")})
        window.menuBar()->addMenu(navn)->addAction(QStringLiteral("Åpne..."));
    window.statusBar()->showMessage(QStringLiteral("Klar"));
    window.show();
    return app.exec();
}
