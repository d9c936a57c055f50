// Program entry. For now the main window is empty; the application shell fills it.
#include "app/StartUp.h"
#include "platform/Text.h"
#include "platform/gui/Application.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    tavo::StartUp();
    int result = 0;
    {
        QApplication app(argc, argv);
        platform::prepareApplication(app);
        QMainWindow frame;
        frame.setWindowTitle(platform::toQt("Tavo Oxa"));
        frame.resize(1024, 700);
        frame.show();
        result = app.exec();
    }
    tavo::ShutDown();
    return result;
}
