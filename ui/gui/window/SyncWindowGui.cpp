#include "ui/gui/window/SyncWindowGui.h"

#include "ui/gui/window/GrafiskVindu.h"

#include <cmath>
#include <typeinfo>

#include <QPointer>
#include <QTimer>
#include <QWidget>

void BindSyncCommands(platform::CommandTarget& target, SyncWindow& window) {
    target.SetCommand(SyncWindow::kCmSynkroniser, [&window] { window.Synkroniser(); });
    target.SetCommand(SyncWindow::kCmFrysVindu, [&window] { window.SettFrosset(!window.ErFrosset()); },
                      [&window](platform::CommandEnabler& e) {
                          e.Enable(true);
                          e.SetCheck(window.ErFrosset());
                      });
}

void PostSynkroniser(QWidget* window) {
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (!guard) return;
        // A graphic window that has just opened on its content keeps that view
        // rather than moving to where the others stand.
        if (auto* g = dynamic_cast<GrafiskVindu::Vindu*>(guard.data()); g && g->FoelgerAapningsomfang()) return;
        platform::CommandRouter::Instance().Route(SyncWindow::kCmSynkroniser, guard);
    });
}

int NaermesteRad(unsigned antall, const RadProfilnummer& profilnummer, double s) {
    int best = -1;
    double avstand = 0.0;
    for (unsigned i = 0; i < antall; ++i) {
        const double d = std::fabs(profilnummer(i) - s);
        if (best < 0 || d < avstand) {
            best = static_cast<int>(i);
            avstand = d;
        }
    }
    return best;
}

bool SvarRadProfilnummer(SyncInfo& info, int valgt, unsigned antall, const RadProfilnummer& profilnummer) {
    // A station only: a cross-section point query wants an offset and a height
    // that a row of stations does not know.
    if (typeid(info) != typeid(SyncProfilnummer) || valgt < 0 || static_cast<unsigned>(valgt) >= antall) return false;
    static_cast<SyncProfilnummer&>(info).profilnummer = profilnummer(static_cast<unsigned>(valgt));
    return true;
}

int MottaRadProfilnummer(const SyncInfo& info, int valgt, unsigned antall, const RadProfilnummer& profilnummer) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p) return -1;
    const int rad = NaermesteRad(antall, profilnummer, p->profilnummer);
    return rad == valgt ? -1 : rad;
}

void SendRadProfilnummer(SyncWindow& vindu, int valgt, unsigned antall, const RadProfilnummer& profilnummer) {
    if (vindu.ErFrosset() || valgt < 0 || static_cast<unsigned>(valgt) >= antall) return;
    SyncProfilnummer p(profilnummer(static_cast<unsigned>(valgt)));
    vindu.SendSync(p);
}
