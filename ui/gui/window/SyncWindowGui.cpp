#include "ui/gui/window/SyncWindowGui.h"

#include "ui/gui/window/Aapningsplass.h"

#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/SendeHold.h"

#include <cmath>
#include <map>
#include <vector>
#include <typeinfo>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

// The windows held from sending (SendeHold.h), with the number of holds on each. A
// window held since it opened keeps its widget beside it, so that one that went
// away before its hold ended is never taken for a new window at its address.
struct HoldtVindu {
    QPointer<QWidget> widget;
    bool medWidget = false;
    int antall = 0;
};

std::map<const SyncWindow*, HoldtVindu>& Holdt() {
    static std::map<const SyncWindow*, HoldtVindu> holdt;
    return holdt;
}

bool Borte(const HoldtVindu& h) { return h.medWidget && h.widget.isNull(); }

bool ErHoldt(const SyncWindow& vindu) {
    auto& holdt = Holdt();
    const auto it = holdt.find(&vindu);
    if (it == holdt.end()) return false;
    if (Borte(it->second)) {
        holdt.erase(it);
        return false;
    }
    return it->second.antall > 0;
}

void Hold(const SyncWindow& vindu, QWidget* widget) {
    static const bool installert = [] {
        SettSendeHold(&ErHoldt);
        return true;
    }();
    (void)installert;
    HoldtVindu& h = Holdt()[&vindu];
    if (Borte(h)) h = HoldtVindu{};
    if (widget) {
        h.widget = widget;
        h.medWidget = true;
    }
    ++h.antall;
}

void Slipp(const SyncWindow& vindu) {
    auto& holdt = Holdt();
    const auto it = holdt.find(&vindu);
    if (it != holdt.end() && --it->second.antall <= 0) holdt.erase(it);
}

// Holds the window while it lives.
class HoldVindu {
public:
    explicit HoldVindu(const SyncWindow& vindu) : vindu_(vindu) { Hold(vindu_, nullptr); }
    ~HoldVindu() { Slipp(vindu_); }
    HoldVindu(const HoldVindu&) = delete;
    HoldVindu& operator=(const HoldVindu&) = delete;

private:
    const SyncWindow& vindu_;
};

// A view whose document is gone: it went (replaced by a command, an import, a
// project closed) while the window waits to be removed with it. What the window
// would move in is gone with the document, so the window takes over no position:
// a synchronisation it posted before, or a stored station, reaches it no more.
bool DokumentBorte(const SyncWindow& vindu) {
    const auto* visning = dynamic_cast<const platform::View*>(&vindu);
    return visning && !visning->GetDocument();
}

}  // namespace

void BindSyncCommands(platform::CommandTarget& target, SyncWindow& window) {
    target.SetCommand(SyncWindow::kCmSynkroniser, [&window] {
        if (DokumentBorte(window)) return;
        // What the window moves to is where the others are already: nothing is sent.
        HoldVindu hold(window);
        window.Synkroniser();
    });
    target.SetCommand(SyncWindow::kCmFrysVindu, [&window] { window.SettFrosset(!window.ErFrosset()); },
                      [&window](platform::CommandEnabler& e) {
                          e.Enable(true);
                          e.SetCheck(window.ErFrosset());
                      });
}

namespace {

// Ends the hold of a new window once it has taken over where the others stand, or
// as soon as the user works in it: a key or a click there is the user's own lead.
class AapningsHold : public QObject {
public:
    AapningsHold(QWidget* vindu, SyncWindow& sync) : QObject(vindu), vindu_(vindu), sync_(sync) {
        Hold(sync_, vindu);
        qApp->installEventFilter(this);
    }
    ~AapningsHold() override { Slutt(); }

    void Slutt() {
        if (sluttet_) return;
        sluttet_ = true;
        qApp->removeEventFilter(this);
        if (vindu_) Slipp(sync_);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (watched->isWidgetType() && vindu_ &&
                (watched == vindu_ || vindu_->isAncestorOf(static_cast<QWidget*>(watched))))
                Slutt();
            break;
        default: break;
        }
        return false;
    }

private:
    QPointer<QWidget> vindu_;
    SyncWindow& sync_;
    bool sluttet_ = false;
};

// The property that marks a window placed by PlasserVedAapning: its station, or an
// invalid variant's stand-in (true) for none.
constexpr const char* kPlassert = "tavoPlassertVedAapning";

// The placement of the window or of the nearest window round it that has one.
QVariant Plassering(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(kPlassert);
        if (v.isValid()) return v;
    }
    return {};
}

// Takes the window to its stored station without a word to the others.
void GaaTil(QWidget* window, const QVariant& plassering) {
    auto* sync = dynamic_cast<SyncWindow*>(window);
    if (!sync || plassering.typeId() != QMetaType::Double || DokumentBorte(*sync)) return;
    HoldVindu hold(*sync);
    sync->Motta(SyncProfilnummer(plassering.toDouble()));
}

}  // namespace

void PlasserVedAapning(QWidget* window, std::optional<double> profilnummer) {
    if (!window) return;
    const QVariant plassering = profilnummer ? QVariant(*profilnummer) : QVariant(true);
    window->setProperty(kPlassert, plassering);
    // The window and the windows inside it send nothing until the opening is done:
    // a graphic window that settles on its stored view is not the user's lead.
    std::vector<QPointer<QWidget>> holdt;
    QList<QWidget*> alle = window->findChildren<QWidget*>();
    alle.prepend(window);
    for (QWidget* w : alle)
        if (auto* sync = dynamic_cast<SyncWindow*>(w)) {
            Hold(*sync, w);
            holdt.emplace_back(w);
        }
    GaaTil(window, plassering);
    // For the opening only: what the window posts later (a new table inside it)
    // takes over where the others stand, as anywhere.
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard, holdt] {
        if (guard) guard->setProperty(kPlassert, QVariant());
        for (const QPointer<QWidget>& w : holdt)
            if (w)
                if (auto* sync = dynamic_cast<SyncWindow*>(w.data())) Slipp(*sync);
    });
}

void PostSynkroniser(QWidget* window) {
    QPointer<QWidget> guard(window);
    auto* sync = dynamic_cast<SyncWindow*>(window);
    // Until it has taken over where the others stand, the new window sends nothing.
    QPointer<AapningsHold> hold = sync ? new AapningsHold(window, *sync) : nullptr;
    QTimer::singleShot(0, window, [guard, hold] {
        if (!guard) return;
        if (const QVariant plassering = Plassering(guard); plassering.typeId() == QMetaType::Double) {
            // Given back where the user left it: there it stays. A window given back
            // without a station (an arrangement saved before windows kept theirs)
            // takes over where the others stand, as it always did.
            if (guard->property(kPlassert).isValid()) GaaTil(guard, plassering);
        } else if (auto* g = dynamic_cast<GrafiskVindu::Vindu*>(guard.data()); !g || !g->FoelgerAapningsomfang()) {
            // A graphic window that has just opened on its content keeps that view
            // rather than moving to where the others stand.
            platform::CommandRouter::Instance().Route(SyncWindow::kCmSynkroniser, guard);
        }
        // Whether or not the command reached it, the window leads from now on.
        if (hold) delete hold.data();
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
