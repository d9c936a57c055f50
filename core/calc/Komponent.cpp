/*
 * Ties a calculated object to its message channel. Construction lists it there, Send stamps it as
 * sender, and BehandleMelding answers whether a message affects it, on which the channel
 * invalidates and later notifies it. Avregistrer unlists it before announcing its going away.
 */
#include "core/calc/Komponent.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"

Melding::~Melding() = default;

Komponent::Komponent(bool registrer, bool sender) : sender_(sender), kanal_(&MeldingskanalImp::Instans()) {
    if (registrer)
        kanal_->Registrer(this);
    else
        kanal_->MerkGruppe(this);
}

Komponent::Komponent(const Komponent& other)
    : Beregning(other), sender_(other.sender_), kanal_(&MeldingskanalImp::Instans()) {
    // A copy made on another channel than the original's joins the group current
    // there: a group's members share one channel.
    Komponentgruppe* gruppe = other.kanal_ == kanal_ ? other.gruppe_ : kanal_->GjeldendeGruppe();
    if (other.kanal_ && other.kanal_->ErRegistrert(&other))
        kanal_->Registrer(this, gruppe);
    else
        kanal_->MerkGruppe(this, gruppe);
}

MeldingskanalImp& Komponent::Kanal() const { return kanal_ ? *kanal_ : MeldingskanalImp::Instans(); }

Komponent& Komponent::operator=(const Komponent& other) {
    // Only the calculation state is copied; channel, group and sender flag stay this component's
    // own.
    Beregning::operator=(other);
    return *this;
}

Komponent::~Komponent() { Avregistrer(); }

void Komponent::Avregistrer() {
    // Also true once the channel's destructor has cleared kanal_, so Fjern is not reached through
    // null.
    if (avregistrert_) return;
    avregistrert_ = true;
    // Unlinks but keeps gruppe_, by which Broadcast picks who hears the message below.
    kanal_->Fjern(this);
    if (sender_) {
        Melding melding(kComponentGoingAway);
        Send(melding);
    }
}

void Komponent::ForlatKanal() {
    if (!avregistrert_) kanal_->Fjern(this);
}

void Komponent::GaarMed(Komponentgruppe& gruppe) { Kanal().FlyttTilGruppe(this, &gruppe); }

void Komponent::Send(Melding& melding) {
    if (!sender_ || !kanal_) return;
    melding.sender = this;
    Kanal().Send(melding);
}

bool Komponent::BehandleMelding(const Melding& melding) {
    switch (melding.code) {
    case kComponentGoingAway:
        return KomponentFjernet(melding.sender);
    case kInvalidateAll:
        SettResultat(false);
        return true;
    default:
        return false;
    }
}

bool Komponent::KomponentFjernet(Komponent*) { return false; }

void Komponent::Varsle(const Melding*) {}

// Whoever asked during the calculation got false; Varsle tells of the result, with no message
// behind it.
void Komponent::EtterRekursjon() { Varsle(nullptr); }

void Komponent::MarkWaiting() const { Kanal().MerkVenter(const_cast<Komponent*>(this)); }
