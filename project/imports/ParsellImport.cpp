// Imports into the project: the background map, and the longitudinal-profile imports
// that do not exist.

#include "core/calc/Meldingskanal.h"
#include "project/document/Parsell.h"

#include <fstream>
#include <stdexcept>

void Parsell::ImporterKartDXF(const std::filesystem::path& fil, const FeatureCodeRanges& koder, double maksAvvik,
                              bool supplering) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterKartDXF: Parsellen er ikke åpen!");
    Kart::LesDxf(*kart_, fil, koder, maksAvvik, supplering);
    SettResultat(false);
    SetDirty(true);
    NotifyViews(kDataEndret);
}

void Parsell::ImporterKartSOSI(const std::filesystem::path& fil, const FeatureCodeRanges& koder,
                               const std::filesystem::path& temakodeMappe, double maksAvvik, bool supplering) {
    if (!IsOpen()) throw std::logic_error("Parsell::ImporterKartSOSI: Parsellen er ikke åpen!");
    std::ifstream in(fil, std::ios::binary);
    if (!in) throw std::runtime_error("Parsell::ImporterKartSOSI: Kan ikke åpne " + fil.string());
    Kart::LesSosi(*kart_, in, koder, temakodeMappe, maksAvvik, supplering);
    SettResultat(false);
    SetDirty(true);
    NotifyViews(kDataEndret);
}

void Parsell::ImporterLengdeprofilDXF(const std::filesystem::path&) {
    throw std::runtime_error("Parsell::ImporterLengdeprofilDXF: Not implemented!");
}

void Parsell::ImporterLengdeprofilSOSI(const std::filesystem::path&) {
    throw std::runtime_error("Parsell::ImporterLengdeprofilSOSI: Not implemented!");
}
