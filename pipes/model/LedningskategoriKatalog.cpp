/*
 * Keeps one process-wide list of category providers and merges what they report into a single
 * sorted set whenever it is asked. The list holds plain pointers it does not own, so a provider
 * must be taken out before it is destroyed.
 */
#include "pipes/model/LedningskategoriKatalog.h"

#include "toolkit/util/LoadString.h"

#include <algorithm>

namespace {

// String ids of the standard categories, in their fixed order.
constexpr int kForsteStandardkategori = 5618;
constexpr int kAntallStandardkategorier = 4;

}  // namespace

LedningskategoriKatalog::Leverandoer::~Leverandoer() = default;

std::vector<LedningskategoriKatalog::Leverandoer*>& LedningskategoriKatalog::Leverandoerer() {
    // Built at the first call, so even a provider created during static initialisation finds a
    // ready list.
    static std::vector<Leverandoer*> leverandoerer;
    return leverandoerer;
}

void LedningskategoriKatalog::LeggTil(Leverandoer* leverandoer) { Leverandoerer().push_back(leverandoer); }

void LedningskategoriKatalog::Fjern(Leverandoer* leverandoer) {
    auto& liste = Leverandoerer();
    // Only the first match goes; a provider added twice stays listed once.
    const auto it = std::find(liste.begin(), liste.end(), leverandoer);
    if (it != liste.end()) liste.erase(it);
}

std::set<std::string> LedningskategoriKatalog::GiKategorier() {
    std::set<std::string> kategorier;
    for (const Leverandoer* leverandoer : Leverandoerer()) {
        const std::set<std::string> egne = leverandoer->GiKategorier();
        kategorier.insert(egne.begin(), egne.end());
    }
    return kategorier;
}

const std::vector<std::string>& LedningskategoriKatalog::Standardkategorier() {
    static const std::vector<std::string> kategorier = [] {
        std::vector<std::string> navn;
        // Ids 5618 to 5621, loaded once and kept.
        for (int i = 0; i < kAntallStandardkategorier; ++i) navn.push_back(tkl::LoadStringA(kForsteStandardkategori + i));
        return navn;
    }();
    return kategorier;
}
