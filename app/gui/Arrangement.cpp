#include "app/gui/Arrangement.h"

#include "app/gui/TavoFrame.h"
#include "ui/gui/services/Visningsregister.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <climits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Hides a visible client for the duration, also when an error leaves.
class Skjult {
public:
    explicit Skjult(QWidget& w) : w_(w), synlig_(w.isVisible()) {
        if (synlig_) w_.setUpdatesEnabled(false);
    }
    ~Skjult() {
        if (synlig_) w_.setUpdatesEnabled(true);
    }

private:
    QWidget& w_;
    bool synlig_;
};

}  // namespace

Vindusarrangement TaArrangement(const QMdiArea& klient) {
    Vindusarrangement a;
    for (QMdiSubWindow* barn : klient.subWindowList(QMdiArea::CreationOrder))
        if (auto* v = dynamic_cast<ArrangertVindu*>(barn)) a.LeggTil(v->Klassenavn(), v->SomTekst());
    return a;
}

std::vector<std::string> Anvend(const Vindusarrangement& arrangement, QMdiArea& klient, const Vindusfabrikk& fabrikk) {
    Skjult skjult(klient);
    std::vector<QPointer<QMdiSubWindow>> gamle;
    for (QMdiSubWindow* barn : klient.subWindowList()) gamle.emplace_back(barn);
    klient.closeAllSubWindows();
    // The closed children go now, so that only the new ones are listed; nothing else
    // that waits to be deleted goes with them (the windows of a closed project wait
    // for the command that closed it to return).
    for (const QPointer<QMdiSubWindow>& barn : gamle)
        if (barn) QCoreApplication::sendPostedEvents(barn, QEvent::DeferredDelete);
    std::vector<std::string> standardvisning;
    for (const Vindusarrangement::Vindu& v : arrangement.Vinduer()) {
        // A class name that is no view of the program's (one that was damaged) is
        // part of the arrangement lost: passed over, three of four windows would come
        // without a word. A view the project cannot show now is passed over.
        if (!ErVisningsklasse(v.klassenavn)) throw std::runtime_error("Vinduet \"" + v.klassenavn + "\" finnes ikke.");
        ArrangertVindu* vindu = fabrikk ? fabrikk(v.klassenavn) : nullptr;
        if (!vindu) continue;
        if (std::optional<std::string> utenfor = vindu->LesTekst(v.tekst)) standardvisning.push_back(std::move(*utenfor));
    }
    return standardvisning;
}

void GjenskapAlleVinduer(KlientVindu& klient, const Vindusfabrikk& fabrikk) {
    Skjult skjult(klient);
    const bool tittel = klient.HarTittelfelt();
    Anvend(TaArrangement(klient), klient, fabrikk);
    for (QMdiSubWindow* barn : klient.subWindowList())
        if (auto* v = dynamic_cast<ArrangertVindu*>(barn)) v->SettTittelfelt(tittel);
    if (QMdiSubWindow* aktiv = klient.activeSubWindow(); aktiv && aktiv->widget()) aktiv->widget()->setFocus();
}

void TilpassVinduer(QMdiArea& klient) {
    long long venstre = INT_MAX, topp = INT_MAX, hoeyre = INT_MIN, bunn = INT_MIN;
    std::vector<ArrangertVindu*> vinduer;
    for (QMdiSubWindow* barn : klient.subWindowList(QMdiArea::CreationOrder)) {
        auto* v = dynamic_cast<ArrangertVindu*>(barn);
        if (!v) continue;
        vinduer.push_back(v);
        const QRect r = v->NormalRektangel();
        venstre = std::min<long long>(venstre, r.left());
        topp = std::min<long long>(topp, r.top());
        hoeyre = std::max<long long>(hoeyre, r.left() + r.width());
        bunn = std::max<long long>(bunn, r.top() + r.height());
    }
    if (venstre >= hoeyre || topp >= bunn) return;
    const QRect flate = klient.viewport()->rect();
    const double fx = static_cast<double>(flate.width()) / static_cast<double>(hoeyre - venstre);
    const double fy = static_cast<double>(flate.height()) / static_cast<double>(bunn - topp);
    for (ArrangertVindu* v : vinduer) {
        const QRect r = v->NormalRektangel();
        const int l = static_cast<int>((r.left() - venstre) * fx);
        const int h = static_cast<int>((r.left() + r.width() - venstre) * fx);
        const int t = static_cast<int>((r.top() - topp) * fy);
        const int b = static_cast<int>((r.top() + r.height() - topp) * fy);
        v->SettNormalRektangel(QRect(l, t, h - l, b - t));
    }
}
