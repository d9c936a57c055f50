#include "cross_section/model/references/TverrprofilReferanser.h"

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LagskilleTabell.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"

#include <array>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace TverrprofilReferanser {

namespace {

constexpr std::array<std::string_view, 5> kLagskilleTagger = {"BDLD", "KALD", "NILD", "SKLD", "WALD"};

bool BegynnerMed(const std::string& tekst, std::string_view start) { return tekst.compare(0, start.size(), start) == 0; }

// The boundary whose point table the object is, or null.
const KorrigertLagskille* TabellensLagskille(const PersistentReference::Object* objekt) {
    if (const auto* t = dynamic_cast<const LagskilleTabell*>(objekt)) return t->GiLagskille();
    if (const auto* t = dynamic_cast<const SkraamaalLagskilleTabell*>(objekt)) return t->GiLagskille();
    if (const auto* t = dynamic_cast<const WaterstangLagskilleTabell*>(objekt)) return t->GiLagskille();
    return nullptr;
}

// The cross-section a reference's station names. Two sections may stand within the
// station tolerance of each other (the station decimals were changed after they were
// made, or a file held them so): the reference was made from one of them and names its
// station to fifteen digits, so the section at exactly that station answers first,
// and only when none stands there the nearest one within the tolerance (not merely the
// first within it, which may be the neighbour).
Tverrprofil* SeksjonVed(const Profilinndeling& tabell, double profilnummer) {
    Tverrprofil* naermeste = tabell.FinnNaermeste(profilnummer);
    if (naermeste && std::fabs(naermeste->GiProfilnummer() - profilnummer) <= Tverrprofil::Toleranse())
        return naermeste;
    return nullptr;
}

}  // namespace

std::optional<std::string> LagReferanse(const Profilinndeling& tabell, const PersistentReference::Object* objekt) {
    if (!objekt) return std::nullopt;
    if (objekt == static_cast<const PersistentReference::Object*>(&tabell)) return Profilinndeling::StaticTag();
    if (const auto* t = dynamic_cast<const Tverrprofil*>(objekt)) {
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
            if (&tabell.Element(i) == t) return EnkeltTverrprofil::StaticTag() + "#" + std::to_string(i);
        }
        return std::nullopt;
    }
    if (const KorrigertLagskille* b = TabellensLagskille(objekt)) {
        std::ostringstream tekst;
        tekst.imbue(std::locale::classic());
        tekst << b->Tag() << '#' << std::setprecision(15) << b->GiProfilnummer() << '#'
              << static_cast<unsigned>(b->GiFlate());
        return tekst.str();
    }
    return std::nullopt;
}

PersistentReference::Object& FinnElement(Profilinndeling& tabell, const std::string& referanse) {
    std::istringstream tekst(referanse.size() > 5 ? referanse.substr(5) : std::string());
    tekst.imbue(std::locale::classic());
    unsigned indeks = 0;
    // A sign would wrap round through the unsigned read: it is no row.
    if (referanse.size() <= 5 || referanse[5] == '-' || !(tekst >> indeks))
        throw std::logic_error("FinnElement: Korrupt referanse!");
    if (indeks >= tabell.GiAntall()) throw std::logic_error("FinnElement: Ukjent referanse!");
    return tabell.Element(indeks);
}

PersistentReference::Object& FinnLagskilleData(Profilinndeling& tabell, const std::string& referanse) {
    std::istringstream tekst(referanse.size() > 5 ? referanse.substr(5) : std::string());
    tekst.imbue(std::locale::classic());
    double profilnummer = 0.0;
    unsigned flate = 0;
    char skille = 0;
    if (!(tekst >> profilnummer) || !tekst.get(skille) || tekst.peek() == '-' || !(tekst >> flate))
        throw std::logic_error("FinnLagskilleData: Korrupt referanse!");
    auto* t = dynamic_cast<EnkeltTverrprofil*>(SeksjonVed(tabell, profilnummer));
    if (!t) throw std::logic_error("FinnLagskilleData: Ukjent tverrprofil!");
    KorrigertLagskille* b =
        flate < static_cast<unsigned>(kAntallFlater) ? t->GiLagskille(static_cast<int>(flate)) : nullptr;
    if (!b || !BegynnerMed(referanse, b->Tag())) throw std::logic_error("FinnLagskilleData: Ukjent lagskille!");
    auto* punkter = dynamic_cast<PersistentReference::Object*>(b->GiDokument());
    if (!punkter) throw std::logic_error("FinnLagskilleData: Ukjent lagskille!");
    return *punkter;
}

PersistentReference::Object* FinnObjekt(Profilinndeling& tabell, const std::string& referanse) {
    if (referanse == Profilinndeling::StaticTag()) return &tabell;
    if (BegynnerMed(referanse, EnkeltTverrprofil::StaticTag())) return &FinnElement(tabell, referanse);
    for (std::string_view tag : kLagskilleTagger) {
        if (BegynnerMed(referanse, tag)) return &FinnLagskilleData(tabell, referanse);
    }
    return nullptr;
}

}  // namespace TverrprofilReferanser
