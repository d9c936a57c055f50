/*
 * Keeps a levelled boundary as a table of instrument heights, offsets and readings, and derives
 * its points of offset and height from them. The table is what gets stored and reported;
 * UtfoerBeregning rebuilds the points from it before the base class carries on. Changes in the
 * table come back as messages, which BehandleMelding picks out by their sender.
 */
#include "ground/boundaries/NivellementLagskille.h"

#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/XLesefeil.h"
#include "core/report/ITable.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "ground/boundaries/LeseDokument.h"
#include "toolkit/util/LoadString.h"

#include <stdexcept>

// The current reading document must be set before this runs, or the table gets a null parent.
NivellementLagskille::NivellementLagskille() : NivellementLagskille(0, kNotGiven, CurrentReadingDocument()) {}

NivellementLagskille::NivellementLagskille(int flate, double profilnummer, platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), tabell_(std::make_unique<Tabell>(this, kHendelsesbase, parent)) {}

NivellementLagskille::~NivellementLagskille() {
    // Unregisters first, because BehandleMelding compares senders with tabell_, which the next
    // line clears.
    Avregistrer();
    tabell_.reset();
}

void NivellementLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!tabell_->SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void NivellementLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // A refused body leaves the former points in the table, and the throw skips SettResultat as
    // well.
    if (!tabell_->LesAlle(in)) throw tabell_->LestAvvisningsfeil(in);
    in.EndObject(header);
    SettResultat(false);
}

bool NivellementLagskille::HarPunkter() const { return tabell_->GiAntall() > 0; }

void NivellementLagskille::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(1261), tkl::LoadStringA(1262), tkl::LoadStringA(1263));
    // StartRad fills columns 0 to 2, so the data starts at 3; header, formats and cells must keep
    // the same order.
    r::SettFormat(tabell, 3, TallFormatType::Hoeyde);
    r::SettFormat(tabell, 4, TallFormatType::Avstand);
    r::SettFormat(tabell, 5, TallFormatType::Hoeyde);
    const std::string metode = tkl::LoadStringA(1260);
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const NivellementLagskillePunkt& p = tabell_->Element(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        tabell.Tall(p.instrumenthoeyde, "");
        tabell.Tall(p.avstand, "");
        tabell.Tall(p.avlesning, "");
        tabell.AvsluttRad();
    }
}

platform::Document* NivellementLagskille::GiDokument() { return tabell_.get(); }

// True for an empty table too.
bool NivellementLagskille::ErEnkeltverdi() const { return tabell_->GiAntall() < 2; }

bool NivellementLagskille::SettVerdiISenter(double hoeyde) {
    // With a reading of 0 the point's height equals the instrument height: 100 - 0 = 100.
    const NivellementLagskillePunkt punkt(hoeyde, 0.0, 0.0);
    unsigned rad = 0;
    if (tabell_->GiAntall() > 0) return tabell_->Endre(punkt, rad);
    auto ny = std::make_unique<NivellementLagskillePunkt>(punkt);
    return tabell_->Tilfoey(ny, rad);
}

const std::vector<Skillelinje::Punkt>* NivellementLagskille::GiRegistrertePunkter() { return &GiPunkter(); }

bool NivellementLagskille::UtfoerBeregning() {
    // Without this, the points of the previous run would remain among the new ones.
    Toem();
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const NivellementLagskillePunkt& p = tabell_->Element(i);
        // An instrument height of 102.5 and a reading of 1.5 give the height 101.
        TilfoeyPunkt(Punkt(p.avstand, p.Hoeyde()));
    }
    return KorrigertLagskille::UtfoerBeregning();
}

bool NivellementLagskille::BehandleMelding(const Melding& melding) {
    if (melding.code == kLayerBoundaryChanged && melding.sender == tabell_.get()) return true;
    return KorrigertLagskille::BehandleMelding(melding);
}
