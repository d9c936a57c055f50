#include "app/gui/TavoApplication.h"

#include "app/gui/Tavo.h"

#include <cstdio>

bool TavoApplication::notify(QObject* mottaker, QEvent* hendelse) {
    return Lever([&] { return QApplication::notify(mottaker, hendelse); });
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
