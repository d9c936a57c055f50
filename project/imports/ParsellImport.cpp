// Imports into the project: the background map, and the longitudinal-profile imports
// that do not exist.

#include "core/calc/Meldingskanal.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "ground/boundaries/KartLagskille.h"
#include "platform/InputFile.h"
#include "project/document/Parsell.h"
#include "project/imports/TverrprofilFiler.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

// Every point of the map read must be one a road's map has: plan coordinates of a
// national grid, heights of this world. A point far beyond would stretch the plan
// window's extent over a range no drawing can cover.
void SjekkKartpunkter(const Kart& lest) {
    for (std::size_t k = 0; k < lest.GiAntall(); ++k) {
        const Kart::Kurve& kurve = lest.GiKurve(k);
        for (std::size_t i = 0, n = kurve.GiAntallPunkter(); i < n; ++i) {
            const auto p = kurve.GiPunkt(i);
            PSL::CheckRoadValue(PSL::RoadQuantity::Coordinate, p.x);
            PSL::CheckRoadValue(PSL::RoadQuantity::Coordinate, p.y);
            PSL::CheckRoadValue(PSL::RoadQuantity::Height, p.z);
        }
    }
}

}  // namespace

std::size_t Parsell::ImporterKartDXF(const std::filesystem::path& fil, const FeatureCodeRanges& koder,
                                     double maksAvvik, bool supplering, tkl::PassedOver* forbigatt) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterKartDXF: Parsellen er ikke åpen!");
    platform::checkInputFile(fil, platform::maxsize::kDrawing);
    Kart lest;
    Kart::LesDxf(lest, fil, koder, maksAvvik, false, forbigatt);
    return TaKartkurver(lest, supplering);
}

std::size_t Parsell::ImporterKartSOSI(const std::filesystem::path& fil, const FeatureCodeRanges& koder,
                                      const std::filesystem::path& temakodeMappe, double maksAvvik, bool supplering,
                                      tkl::PassedOver* forbigatt) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterKartSOSI: Parsellen er ikke åpen!");
    platform::checkInputFile(fil, platform::maxsize::kDrawing);
    std::ifstream in(fil, std::ios::binary);
    if (!in) throw std::runtime_error("Filen \"" + platform::shownPath(fil) + "\" kan ikke åpnes.");
    Kart lest;
    Kart::LesSosi(lest, in, koder, temakodeMappe, maksAvvik, false, forbigatt);
    return TaKartkurver(lest, supplering);
}

std::size_t Parsell::TaKartkurver(Kart& lest, bool supplering) {
    const std::size_t antall = lest.GiAntall();
    // A file without a curve of the chosen codes leaves the map as it was.
    if (antall == 0) return 0;
    // Nothing the project could not save and open again comes in: the map reads its
    // values back one by one, so the check of each is the whole of it.
    PSL::CheckImport(lest);
    // Nor a point no map of a road has.
    SjekkKartpunkter(lest);
    kart_->TilfoeyKurver(lest.TaKurver(), supplering);
    SettResultat(false);
    SetDirty(true);
    NotifyViews(kDataEndret);
    return antall;
}

void Parsell::ImporterLengdeprofilDXF(const std::filesystem::path&) {
    throw std::runtime_error("Parsell::ImporterLengdeprofilDXF: Not implemented!");
}

void Parsell::ImporterLengdeprofilSOSI(const std::filesystem::path&) {
    throw std::runtime_error("Parsell::ImporterLengdeprofilSOSI: Not implemented!");
}

namespace {

// The cross-section's new map-taken boundary of the surface with the record's
// points; a point at an offset already there is dropped.
void SettKartLagskille(EnkeltTverrprofil& t, int flate, const tverrprofilfil::Profil& profil) {
    // Made in the cross-section's group, as the cross-section makes its own: its
    // going away then reaches that group alone, and closing a project with thousands
    // of imported cross-sections does not offer every one of them to all the others.
    GruppeVakt gruppe(t.GiGruppe());
    auto boundary = std::make_unique<KartLagskille>(flate, profil.profilnummer, &t);
    for (const auto& punkt : profil.punkter) {
        auto p = std::make_unique<KartLagskillePunkt>(punkt.avstand, punkt.hoeyde);
        unsigned at = boundary->GiTabell()->GiAntall();
        boundary->GiTabell()->Tilfoey(p, at);
    }
    t.SettLagskille(flate, boundary.get());
    boundary.release();
}

}  // namespace

void Parsell::ImporterLagskiller(std::istream& in, int flate) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterLagskiller: Parsellen er ikke \xE5pen!");
    if (flate < 0 || flate > 2) throw std::logic_error("Parsell::ImporterLagskiller: Ukjent flate!");
    const auto profiler = tverrprofilfil::LesPrv(in);
    tverrprofilfil::SjekkImport(profiler);
    StopGuard stopp(Meldingskanal::Instance());
    for (const auto& profil : profiler) {
        Tverrprofil* t = profilinndeling_->FinnTverrprofil(profil.profilnummer);
        if (t) {
            if (auto* e = dynamic_cast<EnkeltTverrprofil*>(t)) e->SettLagskille(flate, nullptr);
        } else {
            auto ny = skaper_.Ny();
            ny->SettProfilnummer(profil.profilnummer);
            unsigned at = profilinndeling_->GiAntall();
            if (!profilinndeling_->Tilfoey(ny, at)) throw XImportTilfoey(profil.profilnummer);
            t = profilinndeling_->FinnTverrprofil(profil.profilnummer);
        }
        if (auto* e = dynamic_cast<EnkeltTverrprofil*>(t)) SettKartLagskille(*e, flate, profil);
    }
}

void Parsell::ImporterTverrprofiler(std::istream& in) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterTverrprofiler: Parsellen er ikke \xE5pen!");
    const auto profiler = tverrprofilfil::LesVips(in);
    tverrprofilfil::SjekkImport(profiler);
    // Every record must have its place before the first goes in: a refusal half-way
    // would leave the cross-sections before it in the project.
    std::vector<double> stasjoner;
    stasjoner.reserve(profiler.size());
    for (const auto& profil : profiler) {
        if (!profilinndeling_->HarPlassTil(profil.profilnummer)) throw XImportTilfoey(profil.profilnummer);
        stasjoner.push_back(profil.profilnummer);
    }
    std::sort(stasjoner.begin(), stasjoner.end());
    for (std::size_t i = 1; i < stasjoner.size(); ++i)
        if (stasjoner[i] - stasjoner[i - 1] < Tverrprofil::Toleranse()) throw XImportTilfoey(stasjoner[i]);
    StopGuard stopp(Meldingskanal::Instance());
    for (const auto& profil : profiler) {
        auto ny = skaper_.Ny();
        ny->SettProfilnummer(profil.profilnummer);
        unsigned at = profilinndeling_->GiAntall();
        if (!profilinndeling_->Tilfoey(ny, at)) throw XImportTilfoey(profil.profilnummer);
        if (auto* e = dynamic_cast<EnkeltTverrprofil*>(profilinndeling_->FinnTverrprofil(profil.profilnummer)))
            SettKartLagskille(*e, 0, profil);
    }
}
