/*
 * Routes event delivery through one catch and tunes the start of the program. notify hands each
 * event to Lever, which passes a thrown exception to the application object's Krasj and answers
 * false. The two functions that undo start-up settings hang a handler on the dispatcher's
 * aboutToBlock signal, which disconnects itself when its work is done. Without a dispatcher the
 * thread pool is left as it is, while the heap reserve ends at once.
 */
#include "app/gui/TavoApplication.h"

#include "app/gui/Tavo.h"

#include "platform/StartHeap.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

bool TavoApplication::notify(QObject* mottaker, QEvent* hendelse) {
    const bool maling = hendelse->type() == QEvent::Paint;
    // A count and not a flag, since one paint can be delivered inside another. Lever catches what
    // the handler throws, so the count comes down after a failed paint too, as long as Krasj
    // returns.
    if (maling) ++maling_;
    const bool svar = Lever([&] { return QApplication::notify(mottaker, hendelse); });
    if (maling) --maling_;
    return svar;
}

bool TavoApplication::Lever(const std::function<bool()>& levering) {
    try {
        return levering();
    } catch (const std::exception& e) {
        if (Tavo* app = Tavo::Instans()) app->Krasj(&e);
        else std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        if (Tavo* app = Tavo::Instans()) app->Krasj(nullptr);
    }
    return false;
}

void TavoApplication::TegnUtenHjelpetraader() {
    QThreadPool* traader = QThreadPool::globalInstance();
    // A pool of 8 is stored as 8 and cut to 1; a pool already at 1 stores nothing, so 0 means
    // there is nothing to give back.
    if (!traader || hjelpetraader_ != 0 || traader->maxThreadCount() <= 1) return;
    hjelpetraader_ = traader->maxThreadCount();
    traader->setMaxThreadCount(1);
}

void TavoApplication::HjelpetraaderVedNesteVenting() {
    QAbstractEventDispatcher* venter = QAbstractEventDispatcher::instance();
    if (hjelpetraader_ == 0 || !venter) return;
    // Shared, because the handler needs its own connection, which exists only after connect
    // returns.
    auto forbindelse = std::make_shared<QMetaObject::Connection>();
    *forbindelse = QObject::connect(venter, &QAbstractEventDispatcher::aboutToBlock, [forbindelse] {
        QObject::disconnect(*forbindelse);
        if (hjelpetraader_ == 0) return;
        QThreadPool::globalInstance()->setMaxThreadCount(hjelpetraader_);
        hjelpetraader_ = 0;
    });
}

void TavoApplication::EndStartHeapOnceDrawn(QWidget& hovedvindu) {
    if (!platform::StartHeapActive()) return;
    QAbstractEventDispatcher* venter = QAbstractEventDispatcher::instance();
    if (!venter) {
        platform::EndStartHeap();
        return;
    }
    constexpr int kSenest = 5000;  // ms; a window the system never shows keeps no reserve
    QTimer::singleShot(kSenest, [] { platform::EndStartHeap(); });
    const QPointer<QWidget> vindu(&hovedvindu);
    auto forbindelse = std::make_shared<QMetaObject::Connection>();
    *forbindelse = QObject::connect(venter, &QAbstractEventDispatcher::aboutToBlock, [forbindelse, vindu] {
        // A destroyed or hidden window ends the wait, as does one that is exposed.
        const bool venterPaaTegning =
            vindu && vindu->isVisible() && !(vindu->windowHandle() && vindu->windowHandle()->isExposed());
        if (venterPaaTegning && platform::StartHeapActive()) return;
        QObject::disconnect(*forbindelse);
        platform::EndStartHeap();
    });
}
