#pragma once
// Scripts the next modal dialog: runs `act` on it from the modal loop it starts, so
// that tests never wait for a person. It waits for the dialog's show event, not for
// a time, so a busy machine only makes it later, never makes it miss.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace modaltest {

class NesteModal : public QObject {
public:
    explicit NesteModal(std::function<void(QWidget*)> act) : QObject(qApp), act_(std::move(act)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isModal()) return false;
        qApp->removeEventFilter(this);
        // Queued: it runs once the dialog's own loop runs.
        QPointer<QWidget> dialog(w);
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog && dialog->isVisible()) act_(dialog.data());
            deleteLater();
        });
        return false;
    }

private:
    std::function<void(QWidget*)> act_;
};

inline void VedNesteModal(std::function<void(QWidget*)> act) { new NesteModal(std::move(act)); }

// Saves a picture of the widget in the test artefacts.
inline std::filesystem::path Bilde(QWidget* w, const std::string& name) {
    const std::filesystem::path dir = tavo::test::artifactDir() / "presets";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / (name + ".png");
    w->grab().save(QString::fromStdString(file.string()));
    return file;
}

}  // namespace modaltest
