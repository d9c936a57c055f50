#include "core/calc/Meldingskanal.h"
#include "toolkit/busy/EventTurn.h"

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"

#include <algorithm>
#include <optional>

Meldingskanal::~Meldingskanal() = default;

namespace {

// The channel components join when made: the one channel unless a SeparateChannel
// lives.
MeldingskanalImp* gjeldendeKanal = nullptr;

}  // namespace

Meldingskanal* Meldingskanal::Instance() { return &MeldingskanalImp::Instans(); }

MeldingskanalImp& MeldingskanalImp::Instans() {
    if (gjeldendeKanal) return *gjeldendeKanal;
    // Made on first use, so components constructed during start-up find it ready.
    static MeldingskanalImp instance;
    return instance;
}

MeldingskanalImp::~MeldingskanalImp() {
    // Only a separate channel ends while the program runs, and its parts are gone by
    // then. One still listed is let go: it leaves as if it had already, so that it
    // never reaches into the channel that is gone.
    for (Komponent* k = foerste_; k; k = k->neste_) {
        k->avregistrert_ = true;
        k->kanal_ = nullptr;
    }
    ResetForTests();
}

namespace {

// While a long task turns the event loop, what the loop makes (a window's parts made
// when first painted) belongs to the open project: it joins the one channel, not the
// separate one the task may have set up for the parts it looks at and drops.
std::vector<MeldingskanalImp*> kanalerUtenforLoekka;

void VedLoekkeRunde(bool begynner) {
    if (begynner) {
        kanalerUtenforLoekka.push_back(gjeldendeKanal);
        gjeldendeKanal = nullptr;
    } else if (!kanalerUtenforLoekka.empty()) {
        gjeldendeKanal = kanalerUtenforLoekka.back();
        kanalerUtenforLoekka.pop_back();
    }
}

}  // namespace

SeparateChannel::SeparateChannel() : kanal_(new MeldingskanalImp()), forrige_(gjeldendeKanal) {
    tkl::busy::EventTurn::SetHook(&VedLoekkeRunde);
    gjeldendeKanal = kanal_;
}

SeparateChannel::~SeparateChannel() {
    gjeldendeKanal = forrige_;
    delete kanal_;
}

// --- walks -------------------------------------------------------------------------------

class MeldingskanalImp::Walk {
public:
    // A walk over the list of every subscriber (gruppe false) or over a group's list,
    // whose first entry `hode` names.
    Walk(MeldingskanalImp& channel, bool gruppe, Komponent* const* hode)
        : channel_(channel), gruppe_(gruppe), hode_(hode) {
        channel_.walks_.push_back(this);
    }
    ~Walk() {
        auto& w = channel_.walks_;
        w.erase(std::find(w.begin(), w.end(), this));
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // The entry the walk gives next, without taking it.
    Komponent* Peek() const {
        if (!sist_) return *hode_;
        return gruppe_ ? sist_->gruppeNeste_ : sist_->neste_;
    }
    Komponent* Next() {
        Komponent* k = Peek();
        if (k) sist_ = k;
        return k;
    }
    // The walk over the list of every subscriber goes on from `k`, which is in it
    // (null: from the first).
    void FraOgMed(Komponent* k) { sist_ = k ? k->forrige_ : nullptr; }
    // `k` is about to leave the lists.
    void Fjernes(Komponent* k) {
        if (sist_ == k) sist_ = gruppe_ ? k->gruppeForrige_ : k->forrige_;
    }
    // `k` is about to leave its group's list, staying in the list of every subscriber.
    void ForlaterGruppe(Komponent* k) {
        if (gruppe_ && sist_ == k) sist_ = k->gruppeForrige_;
    }

private:
    MeldingskanalImp& channel_;
    bool gruppe_;
    Komponent* const* hode_;
    Komponent* sist_ = nullptr;
};

// --- the lists ----------------------------------------------------------------------------

Komponent*& MeldingskanalImp::GruppeHode(Komponentgruppe* gruppe, bool stille) {
    if (stille) return gruppe->stilleFoerste_;
    return gruppe ? gruppe->foerste_ : ugruppertFoerste_;
}

Komponent*& MeldingskanalImp::GruppeHale(Komponentgruppe* gruppe, bool stille) {
    if (stille) return gruppe->stilleSiste_;
    return gruppe ? gruppe->siste_ : ugruppertSiste_;
}

void MeldingskanalImp::KobleInnIGruppe(Komponent* k, Komponentgruppe* gruppe) {
    // In joining order: after the last entry with a smaller number (nearly always the
    // tail, as components join with ever larger numbers; those that do not join have
    // number 0 and go to the tail of their list).
    Komponent*& hode = GruppeHode(gruppe, k->stille_);
    Komponent*& hale = GruppeHale(gruppe, k->stille_);
    Komponent* etter = hale;
    while (!k->stille_ && etter && etter->nummer_ > k->nummer_) etter = etter->gruppeForrige_;
    k->gruppe_ = gruppe;
    k->gruppeForrige_ = etter;
    k->gruppeNeste_ = etter ? etter->gruppeNeste_ : hode;
    if (k->gruppeNeste_)
        k->gruppeNeste_->gruppeForrige_ = k;
    else
        hale = k;
    if (etter)
        etter->gruppeNeste_ = k;
    else
        hode = k;
}

void MeldingskanalImp::KobleUtAvGruppe(Komponent* k) {
    Komponent*& hode = GruppeHode(k->gruppe_, k->stille_);
    Komponent*& hale = GruppeHale(k->gruppe_, k->stille_);
    if (k->gruppeForrige_)
        k->gruppeForrige_->gruppeNeste_ = k->gruppeNeste_;
    else
        hode = k->gruppeNeste_;
    if (k->gruppeNeste_)
        k->gruppeNeste_->gruppeForrige_ = k->gruppeForrige_;
    else
        hale = k->gruppeForrige_;
    k->gruppeForrige_ = nullptr;
    k->gruppeNeste_ = nullptr;
}

void MeldingskanalImp::Registrer(Komponent* komponent) { Registrer(komponent, gjeldendeGruppe_); }

void MeldingskanalImp::Registrer(Komponent* k, Komponentgruppe* gruppe) {
    if (k->nummer_ != 0) return;
    // A mark set while it had not joined is kept for no delivery.
    k->venter_ = false;
    k->nummer_ = nesteNummer_++;
    k->forrige_ = siste_;
    k->neste_ = nullptr;
    if (siste_)
        siste_->neste_ = k;
    else
        foerste_ = k;
    siste_ = k;
    KobleInnIGruppe(k, gruppe);
    ++antall_;
}

void MeldingskanalImp::MerkGruppe(Komponent* komponent) { MerkGruppe(komponent, gjeldendeGruppe_); }

void MeldingskanalImp::MerkGruppe(Komponent* k, Komponentgruppe* gruppe) {
    if (k->nummer_ != 0 || k->stille_ || !gruppe) return;
    k->stille_ = true;
    KobleInnIGruppe(k, gruppe);
}

void MeldingskanalImp::Fjern(Komponent* k) {
    // What it held back goes with it.
    holdere_.erase(std::remove(holdere_.begin(), holdere_.end(), k), holdere_.end());
    if (k->nummer_ == 0) {
        if (k->stille_) {
            // The group stays named: the going-away message that follows goes to it.
            Komponentgruppe* gruppe = k->gruppe_;
            KobleUtAvGruppe(k);
            k->stille_ = false;
            k->gruppe_ = gruppe;
        }
        return;
    }
    for (Walk* walk : walks_) walk->Fjernes(k);
    if (k->venter_) {
        --antallVenter_;
        if (!mangeVenter_) venter_.erase(k->nummer_);
    }
    if (antallVenter_ == 0) {
        foersteVenter_ = nullptr;
        mangeVenter_ = false;
    } else if (foersteVenter_ == k) {
        foersteVenter_ = k->neste_;
    }
    if (k->forrige_)
        k->forrige_->neste_ = k->neste_;
    else
        foerste_ = k->neste_;
    if (k->neste_)
        k->neste_->forrige_ = k->forrige_;
    else
        siste_ = k->forrige_;
    k->forrige_ = nullptr;
    k->neste_ = nullptr;
    // The group stays named: the going-away message that follows goes to it.
    Komponentgruppe* gruppe = k->gruppe_;
    KobleUtAvGruppe(k);
    k->gruppe_ = gruppe;
    k->nummer_ = 0;
    --antall_;
}

void MeldingskanalImp::FlyttTilGruppe(Komponent* k, Komponentgruppe* gruppe) {
    if (k->nummer_ == 0 || k->gruppe_ == gruppe) return;
    for (Walk* walk : walks_) walk->ForlaterGruppe(k);
    KobleUtAvGruppe(k);
    KobleInnIGruppe(k, gruppe);
}

bool MeldingskanalImp::ErRegistrert(const Komponent* komponent) const { return komponent->nummer_ != 0; }

void MeldingskanalImp::MerkVenter(Komponent* k) {
    if (k->venter_) return;
    k->venter_ = true;
    if (k->nummer_ == 0) return;
    ++antallVenter_;
    if (!foersteVenter_ || k->nummer_ < foersteVenter_->nummer_) foersteVenter_ = k;
    if (mangeVenter_) return;
    if (antallVenter_ > kMangeVenter) {
        // From now on the flags are the list, until none waits.
        venter_.clear();
        mangeVenter_ = true;
        return;
    }
    venter_.emplace(k->nummer_, k);
}

// --- delivery ---------------------------------------------------------------------------------

void MeldingskanalImp::Offer(Komponent* subscriber, const Melding& melding) {
    if (subscriber == melding.sender) return;
    if (melding.code == kComponentGoingAway) ++bortfallTilbud_;
    if (subscriber->BehandleMelding(melding)) {
        subscriber->SettResultat(false);
        MerkVenter(subscriber);
    }
}

void MeldingskanalImp::Broadcast(const Melding& melding) {
    Komponentgruppe* gruppe =
        melding.code == kComponentGoingAway && melding.sender ? melding.sender->gruppe_ : nullptr;
    if (!gruppe) {
        Walk walk(*this, false, &foerste_);
        while (Komponent* subscriber = walk.Next()) Offer(subscriber, melding);
        return;
    }
    if (gruppe->avvikles_) {
        Walk ugrupperte(*this, true, &ugruppertFoerste_);
        while (Komponent* subscriber = ugrupperte.Next()) Offer(subscriber, melding);
        return;
    }
    // The group and the components in no group, merged in joining order.
    Walk medlemmer(*this, true, &gruppe->foerste_);
    Walk ugrupperte(*this, true, &ugruppertFoerste_);
    for (;;) {
        Komponent* a = medlemmer.Peek();
        Komponent* b = ugrupperte.Peek();
        if (!a && !b) return;
        Komponent* neste = (!b || (a && a->nummer_ < b->nummer_)) ? medlemmer.Next() : ugrupperte.Next();
        Offer(neste, melding);
    }
}

void MeldingskanalImp::DeliverAll(const Melding* melding) {
    // In joining order; a component that is marked again behind the place reached
    // waits for the next delivery, one that is marked ahead of it is delivered now.
    std::uint64_t etter = 0;
    std::optional<Walk> walk;
    while (antallVenter_ != 0) {
        Komponent* k = nullptr;
        if (!mangeVenter_) {
            auto it = venter_.upper_bound(etter);
            if (it == venter_.end()) return;
            k = it->second;
            venter_.erase(it);
        } else {
            if (!walk) {
                walk.emplace(*this, false, &foerste_);
                walk->FraOgMed(foersteVenter_);
            }
            k = walk->Next();
            if (!k) return;
            // None waits before the next one now, unless this one waits behind the
            // place reached.
            const bool bak = k->venter_ && k->nummer_ <= etter;
            if (k == foersteVenter_ && !bak) foersteVenter_ = k->neste_;
            if (!k->venter_ || bak) continue;
        }
        etter = k->nummer_;
        // Cleared first: a message sent from inside Varsle delivers again, and must
        // not notify this component a second time.
        k->venter_ = false;
        if (--antallVenter_ == 0) {
            foersteVenter_ = nullptr;
            mangeVenter_ = false;
        }
        k->Varsle(melding);
    }
}

void MeldingskanalImp::Send(Melding& melding) {
    // A component going away is announced even while the channel is stopped: the
    // others must drop their pointers to it, or they would be left dangling.
    if (stopCount_ > 0 && melding.code != kComponentGoingAway) return;
    Broadcast(melding);
    if (pauseCount_ != 0 || stopCount_ > 0) return;
    DeliverAll(&melding);
}

void MeldingskanalImp::BroadcastInvalidateAll() {
    Melding melding(kInvalidateAll);
    Broadcast(melding);
    if (pauseCount_ == 0) DeliverAll(&melding);
}

void MeldingskanalImp::SendInvalider() {
    if (stopCount_ < 1) BroadcastInvalidateAll();
}

bool MeldingskanalImp::ErAapen() const { return pauseCount_ == 0 && stopCount_ == 0; }

void MeldingskanalImp::Stopp() { ++stopCount_; }

void MeldingskanalImp::Start() {
    const int before = stopCount_--;
    if (before == 1) BroadcastInvalidateAll();
}

void MeldingskanalImp::Pause() { ++pauseCount_; }

void MeldingskanalImp::Fortsett() {
    if (pauseCount_ == 1) {
        // Still paused while the held messages go out: they invalidate and mark, and
        // the delivery below notifies once, as for messages sent during the pause.
        try {
            SendTilbakeholdte();
        } catch (...) {
            --pauseCount_;
            throw;
        }
    }
    --pauseCount_;
    if (ErAapen()) DeliverAll(nullptr);
}

bool MeldingskanalImp::HoldTilbake(Komponent* komponent) {
    if (pauseCount_ == 0 || komponent->IsUnregistered() || !komponent->IsSender()) return false;
    if (std::find(holdere_.begin(), holdere_.end(), komponent) == holdere_.end()) holdere_.push_back(komponent);
    return true;
}

void MeldingskanalImp::SendTilbakeholdte() {
    while (!holdere_.empty()) {
        Komponent* k = holdere_.front();
        holdere_.erase(holdere_.begin());
        k->SendTilbakeholdte();
    }
}

void MeldingskanalImp::ResetForTests() {
    for (Komponent* k = foerste_; k;) {
        Komponent* neste = k->neste_;
        if (k->gruppe_) {
            k->gruppe_->foerste_ = nullptr;
            k->gruppe_->siste_ = nullptr;
        }
        k->nummer_ = 0;
        k->forrige_ = nullptr;
        k->neste_ = nullptr;
        k->gruppeForrige_ = nullptr;
        k->gruppeNeste_ = nullptr;
        k->gruppe_ = nullptr;
        k = neste;
    }
    foerste_ = nullptr;
    siste_ = nullptr;
    ugruppertFoerste_ = nullptr;
    ugruppertSiste_ = nullptr;
    antall_ = 0;
    venter_.clear();
    mangeVenter_ = false;
    antallVenter_ = 0;
    foersteVenter_ = nullptr;
    gjeldendeGruppe_ = nullptr;
    holdere_.clear();
    pauseCount_ = 0;
    stopCount_ = 0;
}

// --- groups -------------------------------------------------------------------------------------

Komponentgruppe::~Komponentgruppe() {
    MeldingskanalImp& gjeldende = MeldingskanalImp::Instans();
    if (gjeldende.gjeldendeGruppe_ == this) gjeldende.gjeldendeGruppe_ = nullptr;
    // The members' channel: a group's members share one.
    Komponent* medlem = foerste_ ? foerste_ : stilleFoerste_;
    MeldingskanalImp& kanal = medlem ? medlem->Kanal() : gjeldende;
    // Members still listed go over to the components in no group.
    while (Komponent* k = foerste_) {
        for (MeldingskanalImp::Walk* walk : kanal.walks_) walk->Fjernes(k);
        kanal.KobleUtAvGruppe(k);
        kanal.KobleInnIGruppe(k, nullptr);
    }
    while (Komponent* k = stilleFoerste_) {
        kanal.KobleUtAvGruppe(k);
        k->stille_ = false;
        k->gruppe_ = nullptr;
    }
}

GruppeVakt::GruppeVakt(Komponentgruppe* gruppe) : forrige_(MeldingskanalImp::Instans().gjeldendeGruppe_) {
    MeldingskanalImp::Instans().gjeldendeGruppe_ = gruppe;
}

GruppeVakt::~GruppeVakt() { MeldingskanalImp::Instans().gjeldendeGruppe_ = forrige_; }
