#include "ground/boundaries/KartLagskille.h"

#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/XLesefeil.h"
#include "core/report/ITable.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "ground/boundaries/LeseDokument.h"
#include "toolkit/util/LoadString.h"

#include <stdexcept>

KartLagskille::KartLagskille() : KartLagskille(0, kNotGiven, CurrentReadingDocument()) {}

KartLagskille::KartLagskille(int flate, double profilnummer, platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), tabell_(std::in_place, this, kHendelsesbase, parent) {}

KartLagskille::~KartLagskille() {
    Avregistrer();
    tabell_.reset();
}

void KartLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!tabell_->SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void KartLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    if (!tabell_->LesAlle(in)) throw Persistent::XLesefeil(in);
    in.EndObject(header);
    SettResultat(false);
}

bool KartLagskille::HarPunkter() const { return tabell_->GiAntall() > 0; }

void KartLagskille::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(1062), tkl::LoadStringA(1063), "");
    r::SettFormat(tabell, 3, TallFormatType::Avstand);
    r::SettFormat(tabell, 4, TallFormatType::Hoeyde);
    const std::string metode = tkl::LoadStringA(1061);
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const KartLagskillePunkt& p = tabell_->Element(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        tabell.Tall(p.Avstand(), "");
        tabell.Tall(p.Hoeyde(), "");
        tabell.Tekst("", "");
        tabell.AvsluttRad();
    }
}

platform::Document* KartLagskille::GiDokument() { return GiTabell(); }

bool KartLagskille::ErEnkeltverdi() const { return tabell_->GiAntall() < 2; }

bool KartLagskille::SettVerdiISenter(double hoeyde) {
    const KartLagskillePunkt punkt(0.0, hoeyde);
    unsigned rad = 0;
    if (tabell_->GiAntall() > 0) return tabell_->Endre(punkt, rad);
    auto ny = std::make_unique<KartLagskillePunkt>(punkt);
    return tabell_->Tilfoey(ny, rad);
}

const std::vector<Skillelinje::Punkt>* KartLagskille::GiRegistrertePunkter() { return &GiPunkter(); }

bool KartLagskille::UtfoerBeregning() {
    Toem();
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const KartLagskillePunkt& p = tabell_->Element(i);
        TilfoeyPunkt(Punkt(p.Avstand(), p.Hoeyde()));
    }
    return KorrigertLagskille::UtfoerBeregning();
}

bool KartLagskille::BehandleMelding(const Melding& melding) {
    if (melding.code == kLayerBoundaryChanged && melding.sender == GiTabell()) return true;
    return KorrigertLagskille::BehandleMelding(melding);
}
