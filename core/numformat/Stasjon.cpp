/*
 * Compares stations with one shared tolerance and writes them as text. SammeStasjon, StasjonFoer
 * and StasjonEtter exclude one another, because a gap counts as different from exactly the
 * tolerance upwards.
 */
#include "core/numformat/Stasjon.h"

#include "core/numformat/TallFormat.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>

bool WithinPointTolerance(double distance) { return distance < kStasjonToleranse; }

bool SammeStasjon(double a, double b) { return WithinPointTolerance(std::fabs(a - b)); }

bool StasjonFoer(double x, double grense) { return grense - x >= kStasjonToleranse; }

bool StasjonEtter(double x, double grense) { return x - grense >= kStasjonToleranse; }

// Written so that a station that is not a number lies nowhere.
bool StasjonInnenfor(double x, double fra, double til) { return fra - x < kStasjonToleranse && x - til < kStasjonToleranse; }

std::string Stasjonstekst(double x) {
    const TallFormat* format = HentTallFormat(Profilnummer);
    // A station format of 2 decimals is raised to 3 here; one of 4 is kept.
    return tkl::FormatNumber(x, std::max(3, format ? format->Desimaler : 0));
}

std::string Stasjonsliste(const std::vector<double>& stasjoner) {
    constexpr std::size_t kFlest = 20;
    const TallFormat* format = HentTallFormat(Profilnummer);
    const int desimaler = format ? format->Desimaler : 2;
    std::string tekst;
    for (std::size_t i = 0; i < stasjoner.size(); ++i) {
        // Reached only when there is a 21st station, so a list of exactly 20 is written in full.
        if (i == kFlest) return tekst + ", ...";
        if (i > 0) tekst += ", ";
        tekst += tkl::FormatNumber(stasjoner[i], desimaler);
    }
    return tekst;
}
