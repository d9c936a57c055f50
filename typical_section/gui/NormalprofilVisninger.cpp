/*
 * Keeps one opener for the whole program and hands it each new view; without an opener, the view
 * becomes a window that deletes itself when closed.
 */
#include "typical_section/gui/NormalprofilVisninger.h"

#include <QWidget>

namespace NormalprofilVisninger {

namespace {
Aapner& Installert() {
    static Aapner aapner;
    return aapner;
}
}  // namespace

void SettAapner(Aapner aapner) { Installert() = std::move(aapner); }

void Aapne(QWidget* visning, const std::string& klassenavn) {
    if (!visning) return;
    if (const Aapner& aapner = Installert()) {
        aapner(visning, klassenavn);
        return;
    }
    visning->setAttribute(Qt::WA_DeleteOnClose);
    visning->show();
}

}  // namespace NormalprofilVisninger
