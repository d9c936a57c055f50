/*
 * Converts between stored drawing attributes and what the editors show: list rows, dash text and
 * font sizes. The functions are independent of each other, except that StiplingTekst and
 * LesStiplinger are counterparts; only the custom colours are shared, changeable state.
 */
#include "ui/attributes/Attributter.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

namespace attributter {

// The row is not the style number: style 7 is in row 5.
int PennStilRadFor(unsigned stil) {
    for (std::size_t i = 0; i < kPennStiler.size(); ++i)
        if (kPennStiler[i].stil == stil) return static_cast<int>(i);
    return -1;
}

int FyllStilRadFor(unsigned type, unsigned skravur) {
    if (type != 2) return 0;
    // Starts at 1 because row 0, the unhatched fill, also holds hatch 0 and would otherwise match
    // a horizontal hatch.
    for (std::size_t i = 1; i < kFyllStiler.size(); ++i)
        if (kFyllStiler[i].skravur == skravur) return static_cast<int>(i);
    return -1;
}

std::string StiplingTekst(const std::vector<int>& stiplinger) {
    std::string tekst;
    for (int d : stiplinger) {
        char buffer[32];
        // Four digits limit the round trip: 12344 is shown as 1234 and read back as 12340.
        std::snprintf(buffer, sizeof buffer, "%.4g ", d / 10.0);
        tekst += buffer;
    }
    return tekst;
}

std::vector<int> LesStiplinger(const std::string& tekst) {
    std::string punktum = tekst;
    for (char& c : punktum)
        if (c == ',') c = '.';
    std::istringstream in(punktum);
    in.imbue(std::locale::classic());
    std::vector<int> liste;
    double d = 0;
    while (in >> d) {
        // The limit keeps the cast to int in range. Numbers already read are kept.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) break;
        // The small bias keeps 2.3 mm at 23 although 2.3 * 10 is 22.999... in binary.
        const int tiendeler = static_cast<int>(d * 10 + (d >= 0 ? 1e-9 : -1e-9));
        liste.push_back(tiendeler);
    }
    return liste;
}

int TiendelerAvMillimeter(double millimeter) { return static_cast<int>(millimeter * 10 + 0.5); }

// Adding 0.5 before the cut rounds to nearest: 35 gives 9.92, then 10.42, then 10.
int PunktAvHoeyde(int hoeyde) { return static_cast<int>(hoeyde * 0.283464566929 + 0.5); }

int HoeydeAvTiendelsPunkt(int tiendelsPunkt) { return static_cast<int>(tiendelsPunkt / 10.0 / 0.283464566929 + 0.5); }

// Returns the shared array itself, so a change by one caller is seen by the next.
std::array<platform::Colour, 16>& EgendefinerteFarger() {
    static std::array<platform::Colour, 16> farger = [] {
        std::array<platform::Colour, 16> f{};
        for (unsigned i = 0; i < 16; ++i) f[i] = platform::RGB(255 - 16 * i, 255 - 16 * i, 255 - 16 * i);
        return f;
    }();
    return farger;
}

}  // namespace attributter
