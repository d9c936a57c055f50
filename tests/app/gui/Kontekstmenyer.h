#pragma once
// The routed items of the shortcut menus a window shows, as a user meets them: each
// menu that shows is read (its enabler first) and closed again.

#include "platform/Text.h"
#include "platform/gui/RoutedActions.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <string>
#include <vector>

// Records the routed items of every shortcut menu that shows while it lives.
class Kontekstfanger : public QObject {
public:
    Kontekstfanger() : QObject(qApp) { qApp->installEventFilter(this); }
    ~Kontekstfanger() override { qApp->removeEventFilter(this); }
    struct Punkt {
        int id;
        QPointer<QWidget> opphav;
        std::string tekst;
    };
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* meny = qobject_cast<QMenu*>(o);
        if (e->type() != QEvent::Show || !meny || !meny->isWindow()) return false;
        emit meny->aboutToShow();
        Legg(meny);
        QPointer<QMenu> p(meny);
        QTimer::singleShot(0, this, [p] {
            if (p) p->close();
        });
        return false;
    }
    void Legg(QMenu* meny) {
        for (QAction* a : meny->actions()) {
            if (a->menu()) {
                Legg(a->menu());
            } else if (const int id = platform::RoutedCommandId(a)) {
                punkter.push_back({id, platform::RoutedCommandOrigin(a), platform::fromQt(a->text())});
            }
        }
    }
    std::vector<Punkt> punkter;
};

// The routed items of the shortcut menus of one view, by a shortcut-menu request to
// each of its widgets that handles one (the widgets of Qt's own editors have menus
// of their own and are left out).
inline std::vector<Kontekstfanger::Punkt> Kontekstmenyer(QWidget* visning) {
    Kontekstfanger fanger;
    QList<QWidget*> alle = visning->findChildren<QWidget*>();
    alle.prepend(visning);
    std::vector<QPointer<QWidget>> maal(alle.begin(), alle.end());
    for (const QPointer<QWidget>& w : maal) {
        if (!w || !w->isVisible()) continue;
        bool qtsEgen = false;
        for (QWidget* f = w; f && f != visning; f = f->parentWidget())
            if (qobject_cast<QLineEdit*>(f) || qobject_cast<QAbstractSpinBox*>(f) || qobject_cast<QComboBox*>(f) ||
                qobject_cast<QTextEdit*>(f) || qobject_cast<QPlainTextEdit*>(f))
                qtsEgen = true;
        if (qtsEgen) continue;
        const QPoint midt = w->rect().center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, midt, w->mapToGlobal(midt));
        const std::size_t foer = fanger.punkter.size();
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
        // The grids open theirs on the right button's press.
        if (w && fanger.punkter.size() == foer) {
            QTest::mouseClick(w, Qt::RightButton, {}, midt);
            QCoreApplication::processEvents();
        }
    }
    return fanger.punkter;
}
