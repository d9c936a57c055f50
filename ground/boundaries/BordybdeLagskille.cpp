/*
 * Keeps depths measured below a reference boundary in a table and turns them into a polyline of
 * heights. The table holds the points and does their reading, writing and changing;
 * UtfoerBeregning subtracts the depths from the reference heights and then hands over to
 * KorrigertLagskille. The reference is a plain pointer, neither owned nor stored with the object,
 * so it must be set before a calculation can succeed. BehandleMelding and KomponentFjernet keep it
 * in step with the cross-section.
 */
#include "ground/boundaries/BordybdeLagskille.h"

#include "core/calc/Melding.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/XLesefeil.h"
#include "core/report/ITable.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "ground/boundaries/LeseDokument.h"
#include "toolkit/util/LoadString.h"

#include <stdexcept>

BordybdeLagskille::BordybdeLagskille() : BordybdeLagskille(0, kNotGiven, nullptr, CurrentReadingDocument()) {}

BordybdeLagskille::BordybdeLagskille(int flate, double profilnummer, Lagskille* referanse,
                                     platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), referanse_(referanse),
      tabell_(std::make_unique<BordybdeLagskilleTabell>(this, parent)) {}

BordybdeLagskille::~BordybdeLagskille() {
    // Others drop their pointers to this boundary first, then the table goes (and
    // announces that in turn).
    Avregistrer();
    // Done in the body, while the boundary's own members still exist; left to member destruction,
    // the table would go after registrerte_.
    tabell_.reset();
    registrerte_.reset();
}

void BordybdeLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!tabell_->SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void BordybdeLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    // The table builds the error itself, since it knows why it refused the body.
    if (!tabell_->LesAlle(in)) throw tabell_->LestAvvisningsfeil(in);
    in.EndObject(header);
    SettResultat(false);
}

bool BordybdeLagskille::HarPunkter() const { return tabell_->GiAntall() > 0; }

void BordybdeLagskille::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(1161), tkl::LoadStringA(1162), "");
    // Columns 3 and 4 are the two numbers each row adds after the station, the label and the
    // method.
    r::SettFormat(tabell, 3, TallFormatType::Avstand);
    r::SettFormat(tabell, 4, TallFormatType::Dybde);
    const std::string metode = tkl::LoadStringA(1160);
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const BordybdeLagskillePunkt& p = tabell_->Element(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        tabell.Tall(p.Avstand(), "");
        tabell.Tall(p.Dybde(), "");
        tabell.Tekst("", "");
        tabell.AvsluttRad();
    }
}

platform::Document* BordybdeLagskille::GiDokument() { return tabell_.get(); }

// An empty table counts as a single value too, because SettVerdiISenter can then insert the first
// point.
bool BordybdeLagskille::ErEnkeltverdi() const {
    return referanse_ && referanse_->Beregn() && tabell_->GiAntall() <= 1;
}

bool BordybdeLagskille::SettVerdiISenter(double hoeyde) {
    if (!referanse_ || !referanse_->Beregn())
        throw std::runtime_error("Bordybde kan ikke settes: terrenget i tverrprofilet kan ikke beregnes");
    // A height becomes a depth by subtraction: terrain at 102.5 and a wanted height of 100 give
    // depth 2.5 at offset 0.
    const BordybdeLagskillePunkt punkt(0.0, referanse_->GiHoeyde(0.0) - hoeyde);
    if (tabell_->GiAntall() > 0) {
        unsigned rad = 0;
        // Row 0 is replaced whole, so its old offset gives way to 0.
        return tabell_->Endre(punkt, rad);
    }
    auto ny = std::make_unique<BordybdeLagskillePunkt>(punkt);
    unsigned rad = 0;
    return tabell_->Tilfoey(ny, rad);
}

// Builds a fresh list at each call with points in the table. The pointer belongs to this object
// and lasts until the next such call, FrigiRegistrertePunkter or destruction.
const std::vector<Skillelinje::Punkt>* BordybdeLagskille::GiRegistrertePunkter() {
    if (tabell_->GiAntall() == 0) return nullptr;
    auto liste = std::make_unique<std::vector<Punkt>>();
    liste->reserve(tabell_->GiAntall());
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const double x = tabell_->Element(i).Avstand();
        liste->emplace_back(x, GiHoeyde(x));
    }
    registrerte_ = std::move(liste);
    return registrerte_.get();
}

void BordybdeLagskille::FrigiRegistrertePunkter() { registrerte_.reset(); }

void BordybdeLagskille::SettReferanse(Lagskille* referanse) {
    referanse_ = referanse;
    SettResultat(false);
}

bool BordybdeLagskille::UtfoerBeregning() {
    // Leaving before Toem keeps the old polyline points when there is nothing to calculate from.
    // The reference must have calculated before its heights are asked for below.
    if (!referanse_ || !referanse_->Beregn() || tabell_->GiAntall() == 0) return false;
    Toem();
    // The depths along the offset, held for 1000 m beyond the outermost points (and,
    // the end segments being extended, beyond that too).
    Skillelinje dybder;
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const BordybdeLagskillePunkt& p = tabell_->Element(i);
        dybder.TilfoeyPunkt(Punkt(p.Avstand(), p.Dybde()));
    }
    // Both ends are copied before anything is added, because TilfoeyPunkt changes the list they
    // come from. Depths 1.5 at -2 and 3.0 at 4 get helper points 1.5 at -1002 and 3.0 at 1004; a
    // reference vertex at offset 1 and height 100 then has depth 2.25 and gives 97.75.
    const Punkt foerste = dybder.GiPunkter().front();
    const Punkt siste = dybder.GiPunkter().back();
    dybder.TilfoeyPunkt(Punkt(foerste.x - 1000.0, foerste.y));
    dybder.TilfoeyPunkt(Punkt(siste.x + 1000.0, siste.y));
    for (const Punkt& d : dybder.GiPunkter()) TilfoeyPunkt(Punkt(d.x, referanse_->GiHoeyde(d.x) - d.y));
    // Every vertex of the reference, lowered by the depth there; a measured point at
    // the same offset wins.
    for (const Punkt& v : referanse_->GiPunkter()) {
        double d = dybder.GiHoeyde(v.x);
        // A negative depth would lift the boundary above its reference, so it counts as 0.
        if (d < 0) d = 0;
        const Punkt p(v.x, v.y - d);
        if (!HarPunkt(p)) TilfoeyPunkt(p);
    }
    return KorrigertLagskille::UtfoerBeregning();
}

bool BordybdeLagskille::BehandleMelding(const Melding& melding) {
    if (melding.code == kLayerBoundaryChanged) {
        // Any boundary of the same cross-section: the reference, this table, others.
        return static_cast<const LagskilleEndring&>(melding).profilnummer == GiProfilnummer();
    }
    if (melding.code == kCrossSectionChanged) {
        const auto& endring = static_cast<const TverrprofilEndring&>(melding);
        if (endring.fra != GiProfilnummer()) return false;
        // Only its own cross-section's terrain: one read for a moment at the same
        // station (a command's memento, a copy) is no terrain of this one, and goes
        // away without a word to it.
        if (endring.sender && endring.sender->GiKomponentgruppe() != GiKomponentgruppe()) return false;
        // The message carries the current terrain, so a changed pointer is taken over here; an
        // unchanged one falls through to the base class.
        if (endring.lagskille != referanse_) {
            // The terrain of this cross-section was replaced.
            referanse_ = endring.lagskille;
            return true;
        }
    }
    return KorrigertLagskille::BehandleMelding(melding);
}

bool BordybdeLagskille::KomponentFjernet(Komponent* komponent) {
    // Only the address is compared. Clearing the pointer makes later calculations answer false
    // instead of reaching a removed object.
    if (referanse_ && static_cast<Komponent*>(referanse_) == komponent) {
        referanse_ = nullptr;
        SettResultat(false);
        return true;
    }
    return false;
}
