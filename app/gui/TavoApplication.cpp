#include "app/gui/TavoApplication.h"

#include "app/gui/Tavo.h"

#include <cstdio>

bool TavoApplication::notify(QObject* mottaker, QEvent* hendelse) {
    const bool maling = hendelse->type() == QEvent::Paint;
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
