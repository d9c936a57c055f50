/*
 * Adds up steps outwards from the centre row of a two-part table to form a polyline, and passes
 * the same table on to the file stream and the report. The table holds the measurements; the
 * polyline is derived from it and rebuilt in the calculation. Without a centre height there is
 * nothing to start from, and the calculation fails.
 */
#pragma once
// The member definitions of KjedetLagskilleT, for the two kinds' source files.

#include "core/calc/Melding.h"
#include "core/persistent/XLesefeil.h"
#include "core/report/ITable.h"
#include "ground/boundaries/KjedetLagskille.h"
#include "ground/boundaries/LagskilleRapport.h"
#include "toolkit/util/LoadString.h"

#include <stdexcept>
#include <string>

template <class TabellT, class Traits>
KjedetLagskilleT<TabellT, Traits>::KjedetLagskilleT(int flate, double profilnummer, platform::Document* parent)
    : KorrigertLagskille(flate, profilnummer), tabell_(std::make_unique<Tabell>(this, parent)) {}

template <class TabellT, class Traits>
KjedetLagskilleT<TabellT, Traits>::~KjedetLagskilleT() {
    // Leaving the channel comes before the table is destroyed, so that no message arrives while
    // tabell_ is already gone.
    Avregistrer();
    tabell_.reset();
}

template <class TabellT, class Traits>
void KjedetLagskilleT<TabellT, Traits>::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    if (!tabell_->SkrivAlle(out)) throw std::runtime_error("Skrivefeil");
    out.EndObject(header);
}

template <class TabellT, class Traits>
void KjedetLagskilleT<TabellT, Traits>::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int stored = in.ReadHeader(header);
    // Stored version 2 holds the table body itself; otherwise the older table object is read,
    // under the tag the traits give.
    const bool ok = stored == 2 ? tabell_->LesAlle(in) : tabell_->LesGammelForm(in, std::string(Traits::kGammelTabell));
    if (!ok) throw tabell_->LestAvvisningsfeil(in);
    in.EndObject(header);
    // Reached only when the table took the new rows; a polyline calculated from the old ones no
    // longer counts.
    SettResultat(false);
}

template <class TabellT, class Traits>
bool KjedetLagskilleT<TabellT, Traits>::HarPunkter() const {
    return tabell_->GiAntall() > 1 || tabell_->GiSenterhoeyde() != kNotGiven;
}

template <class TabellT, class Traits>
void KjedetLagskilleT<TabellT, Traits>::SkrivRapport(const std::string& ledetekst, Report::ITable& tabell) const {
    namespace r = lagskille_rapport;
    r::SkrivHode(tabell, tkl::LoadStringA(Traits::kKolonne1), tkl::LoadStringA(Traits::kKolonne2), "");
    r::SettFormat(tabell, 3, TallFormatType::Avstand);
    r::SettFormat(tabell, 4, Traits::kFormatKolonne2);
    const std::string metode = tkl::LoadStringA(Traits::kMetode);
    const unsigned senter = static_cast<unsigned>(tabell_->GiSenterindeks());
    for (unsigned i = 0; i < tabell_->GiAntall(); ++i) {
        const PunktType& p = tabell_->Element(i);
        r::StartRad(tabell, GiProfilnummer(), ledetekst, metode);
        // The centre row's first value is a height and not a step, so it is marked CL= and its
        // second value is left out.
        if (i == senter) {
            tabell.Tekst("CL=", "");
            tabell.Tekst(r::Senterhoeyde(Traits::Foerste(p), Traits::kSenterhoeyde), "");
        } else {
            tabell.Tall(Traits::Foerste(p), "");
            tabell.Tall(Traits::Andre(p), "");
        }
        tabell.Tekst("", "");
        tabell.AvsluttRad();
    }
}

template <class TabellT, class Traits>
bool KjedetLagskilleT<TabellT, Traits>::SettVerdiISenter(double hoeyde) {
    // In the centre row, which is row 0 whenever the boundary is a single value.
    unsigned rad = static_cast<unsigned>(tabell_->GiSenterindeks());
    PunktType senter = tabell_->Element(rad);
    senter.SetFirstValue(hoeyde);
    return tabell_->Endre(senter, rad);
}

template <class TabellT, class Traits>
bool KjedetLagskilleT<TabellT, Traits>::UtfoerBeregning() {
    const double h = tabell_->GiSenterhoeyde();
    // Tested before Toem, so a missing height leaves the earlier points in place.
    if (h == kNotGiven) return false;
    Toem();
    TilfoeyPunkt(Punkt(0.0, h));
    double x = 0.0;
    double y = h;
    // The centre index equals the number of rows to the left of it. With h = 100 and left steps of
    // 5 with rise -1, then 3 with rise 0.5, the points become (-5, 99) and (-8, 99.5).
    for (unsigned i = 0; i < static_cast<unsigned>(tabell_->GiSenterindeks()); ++i) {
        const PunktType& p = *tabell_->GiVenstre(i);
        x -= p.HorizontalStep();
        y += p.Rise();
        TilfoeyPunkt(Punkt(x, y));
    }
    // The right side starts again from the centre; without the reset it would go on from the
    // outermost left point.
    x = 0.0;
    y = h;
    for (unsigned i = 0; i < tabell_->GiAntallHoeyre(); ++i) {
        const PunktType& p = *tabell_->GiHoeyre(i);
        x += p.HorizontalStep();
        y += p.Rise();
        TilfoeyPunkt(Punkt(x, y));
    }
    return KorrigertLagskille::UtfoerBeregning();
}

template <class TabellT, class Traits>
bool KjedetLagskilleT<TabellT, Traits>::BehandleMelding(const Melding& melding) {
    if (melding.code == kLayerBoundaryChanged && melding.sender == tabell_.get()) return true;
    return KorrigertLagskille::BehandleMelding(melding);
}
