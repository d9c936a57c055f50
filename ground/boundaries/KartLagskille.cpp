/*
 * Keeps a boundary given directly as offsets and heights, and builds its polyline from them. The
 * points live in punkter_ until GiTabell is called, which moves them into a table that holds them
 * from then on. AntallPunkter and GiPunkt hide which of the two is in use, so calculation, report
 * and storage work without making a table.
 */
#include "ground/boundaries/KartLagskille.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/XLesefeil.h"
#include "core/report/ITable.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "ground/boundaries/LeseDokument.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <stdexcept>

KartLagskille::KartLagskille() : KartLagskille(0, kNotGiven, CurrentReadingDocument()) {}

// The parent is only remembered here and is used when GiTabell makes the table, so it must still
// exist then.
KartLagskille::KartLagskille(int flate, double profilnummer, platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), forelder_(parent) {}

KartLagskille::~KartLagskille() {
    Avregistrer();
    tabell_.reset();
}

KartLagskille::Tabell* KartLagskille::GiTabell() const {
    // Once the boundary is unregistered, a table not yet made stays unmade and the answer is null.
    if (tabell_ || IsUnregistered()) return tabell_.get();
    // The table goes with the boundary's group, as if it had been made with it.
    GruppeVakt gruppe(GiKomponentgruppe());
    // Filled through a local pointer first: if that throws, tabell_ is still null and punkter_
    // still holds the points. Only after the handover is punkter_ emptied, so the points have one
    // home.
    auto tabell = std::make_unique<Tabell>(const_cast<KartLagskille*>(this), kHendelsesbase, forelder_);
    tabell->Fyll(punkter_.Alle());
    tabell_ = std::move(tabell);
    punkter_.Toem();
    return tabell_.get();
}

unsigned KartLagskille::AntallPunkter() const {
    return tabell_ ? tabell_->GiAntall() : punkter_.Antall();
}

// Returned by value, since a later GiTabell call may empty punkter_.
KartLagskillePunkt KartLagskille::GiPunkt(unsigned i) const {
    return tabell_ ? tabell_->Element(i) : punkter_[i];
}

void KartLagskille::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    // Both branches must write the same layout, because Read picks its branch by whether a table
    // exists at that moment, not by how the object was written.
    const bool skrevet =
        tabell_ ? tabell_->SkrivAlle(out)
                : SkrivElementer(out, AntallPunkter(), [this](Persistent::TOStream& o, unsigned i) {
                      punkter_[i].Write(o);
                      return true;
                  });
    if (!skrevet) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

void KartLagskille::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    if (tabell_) {
        if (!tabell_->LesAlle(in)) throw tabell_->LestAvvisningsfeil(in);
    } else {
        std::string grunn;
        std::streamoff sted = -1;
        if (!LesPunkter(in, grunn, sted)) {
            // A known position points at the refused point itself; otherwise the error takes its
            // place from the stream.
            if (sted >= 0) throw Persistent::XLesefeil(sted, grunn);
            throw Persistent::XLesefeil(in, grunn);
        }
    }
    in.EndObject(header);
    SettResultat(false);
}

// On failure punkter_ is untouched. A failed read of the values leaves grunn empty and sted at -1;
// a refused point sets grunn and, where its start was recorded, sted.
bool KartLagskille::LesPunkter(Persistent::TIStream& in, std::string& grunn, std::streamoff& sted) {
    // As the table reads its body: all or nothing, with the same progress steps.
    tkl::busy::Section whole(100, 100);
    const std::uint64_t count = in.ReadCount();
    const int parts = LesDeler(count);
    std::vector<KartLagskillePunkt> lest;
    std::vector<std::streamoff> starter;
    if (!Tabell::LesVerdierMed(nullptr, in, count, parts, lest, &starter)) return false;
    std::size_t rad = 0;
    grunn = Tabell::LestFeil(lest, &rad);
    if (!grunn.empty()) {
        if (rad < starter.size()) sted = starter[rad];
        return false;
    }
    tkl::busy::Section step(1, parts);
    // Sorting must wait until after the check, because starter follows the order of reading and
    // rad would otherwise pick the wrong start.
    std::sort(lest.begin(), lest.end(),
              [](const KartLagskillePunkt& a, const KartLagskillePunkt& b) { return a.TableKey() < b.TableKey(); });
    punkter_.Sett(lest);
    return true;
}

bool KartLagskille::HarPunkter() const { return AntallPunkter() > 0; }

void KartLagskille::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(1062), tkl::LoadStringA(1063), "");
    r::SettFormat(tabell, 3, TallFormatType::Avstand);
    r::SettFormat(tabell, 4, TallFormatType::Hoeyde);
    const std::string metode = tkl::LoadStringA(1061);
    for (unsigned i = 0; i < AntallPunkter(); ++i) {
        const KartLagskillePunkt p = GiPunkt(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        tabell.Tall(p.Avstand(), "");
        tabell.Tall(p.Hoeyde(), "");
        tabell.Tekst("", "");
        tabell.AvsluttRad();
    }
}

platform::Document* KartLagskille::GiDokument() { return GiTabell(); }

bool KartLagskille::ErEnkeltverdi() const { return AntallPunkter() < 2; }

bool KartLagskille::SettVerdiISenter(double hoeyde) {
    const KartLagskillePunkt punkt(0.0, hoeyde);
    unsigned rad = 0;
    // A change goes through the table, so this makes one if needed. With points present row 0
    // becomes offset 0 at the new height; otherwise that point is inserted.
    Tabell* tabell = GiTabell();
    if (tabell->GiAntall() > 0) return tabell->Endre(punkt, rad);
    auto ny = std::make_unique<KartLagskillePunkt>(punkt);
    return tabell->Tilfoey(ny, rad);
}

// Gives the polyline's own points, not a copy, so the next UtfoerBeregning changes what the caller
// sees.
const std::vector<Skillelinje::Punkt>* KartLagskille::GiRegistrertePunkter() { return &GiPunkter(); }

bool KartLagskille::UtfoerBeregning() {
    // Emptied first, or a second calculation would add to the points of the one before.
    Toem();
    for (unsigned i = 0; i < AntallPunkter(); ++i) {
        const KartLagskillePunkt p = GiPunkt(i);
        TilfoeyPunkt(Punkt(p.Avstand(), p.Hoeyde()));
    }
    return KorrigertLagskille::UtfoerBeregning();
}

bool KartLagskille::BehandleMelding(const Melding& melding) {
    // Only a table that was made sends (asking for it here would make it).
    if (melding.code == kLayerBoundaryChanged && tabell_ && melding.sender == tabell_.get()) return true;
    // Changes sent by other boundaries' tables also end up here, for the base class to judge.
    return KorrigertLagskille::BehandleMelding(melding);
}
