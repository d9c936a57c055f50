#pragma once
// Scripts the next modal dialog: runs `act` on it from the modal loop it starts, so
// that tests never wait for a person. It waits for the dialog's show event, not for
// a time, so a busy machine only makes it later, never makes it miss.

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace modaltest {

class NesteModal : public QObject {
public:
    explicit NesteModal(std::function<void(QWidget*)> act) : QObject(qApp), act_(std::move(act)) {
        qApp->installEventFilter(this);
        Ventende().insert(this);
    }
    ~NesteModal() override { Ventende().erase(this); }
    // The scripts still waiting for their dialog.
    static std::set<NesteModal*>& Ventende() {
        static std::set<NesteModal*> ventende;
        return ventende;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || !w->isModal()) return false;
        qApp->removeEventFilter(this);
        Ventende().erase(this);
        // Queued: it runs once the dialog's own loop runs. It acts once the dialog
        // is the active window, as a person's keys reach it only then: the window
        // system activates a new window later than it shows it, and until then the
        // keys go to the window that had the focus, whose shortcuts take them.
        QPointer<QWidget> dialog(w);
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog && dialog->isVisible()) {
                (void)QTest::qWaitFor([&dialog] { return !dialog || !dialog->isVisible() || dialog->isActiveWindow(); });
                if (dialog && dialog->isVisible()) act_(dialog.data());
            }
            deleteLater();
        });
        return false;
    }

private:
    std::function<void(QWidget*)> act_;
};

inline void VedNesteModal(std::function<void(QWidget*)> act) { new NesteModal(std::move(act)); }
// Removes the scripts whose dialog never showed (a guard against a dialog that must
// not show is one) and tells how many there were. Left in place, such a script would
// act on a later test's dialog, with what it took from its own test long gone.
inline std::size_t GlemVentende() {
    const std::set<NesteModal*> ventende = NesteModal::Ventende();
    for (NesteModal* m : ventende) delete m;
    return ventende.size();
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
