#pragma once
// Scripts the next modal dialog: runs `act` on it as soon as it is shown (polled
// from the event loop the modal dialog runs), so that tests never wait for a person.

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace modaltest {

inline void VedNesteModal(std::function<void(QWidget*)> act) {
    // A guarded pointer: a new dialog may be made where a closed one was.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != before.data() && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Saves a picture of the widget in the test artefacts.
inline std::filesystem::path Bilde(QWidget* w, const std::string& name) {
    const std::filesystem::path dir = tavo::test::artifactDir() / "presets";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".png");
    w->grab().save(QString::fromStdString(file.string()));
    return file;
}

}  // namespace modaltest
