#include "core/calc/Komponent.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"

Melding::~Melding() = default;

Komponent::Komponent(bool registrer, bool sender) : sender_(sender) {
    if (registrer)
        MeldingskanalImp::Instans().Registrer(this);
    else
        MeldingskanalImp::Instans().MerkGruppe(this);
}

Komponent::Komponent(const Komponent& other) : Beregning(other), sender_(other.sender_) {
    if (MeldingskanalImp::Instans().ErRegistrert(&other))
        MeldingskanalImp::Instans().Registrer(this, other.gruppe_);
    else
        MeldingskanalImp::Instans().MerkGruppe(this, other.gruppe_);
}

Komponent& Komponent::operator=(const Komponent& other) {
    Beregning::operator=(other);
    return *this;
}

Komponent::~Komponent() { Avregistrer(); }

void Komponent::Avregistrer() {
    if (avregistrert_) return;
    avregistrert_ = true;
    MeldingskanalImp::Instans().Fjern(this);
    if (sender_) {
        Melding melding(kComponentGoingAway);
        Send(melding);
    }
}

void Komponent::ForlatKanal() {
    if (!avregistrert_) MeldingskanalImp::Instans().Fjern(this);
}

void Komponent::GaarMed(Komponentgruppe& gruppe) { MeldingskanalImp::Instans().FlyttTilGruppe(this, &gruppe); }

void Komponent::Send(Melding& melding) {
    if (!sender_) return;
    melding.sender = this;
    MeldingskanalImp::Instans().Send(melding);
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

void Komponent::EtterRekursjon() { Varsle(nullptr); }

void Komponent::MarkWaiting() const { MeldingskanalImp::Instans().MerkVenter(const_cast<Komponent*>(this)); }
