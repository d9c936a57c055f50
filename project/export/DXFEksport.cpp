#include "project/export/DXFEksport.h"

#include "toolkit/util/NumberText.h"

#include <cmath>
#include <charconv>
#include <locale>
#include <ostream>
#include <string>

namespace DXFEksport {

namespace {
bool ErBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The decimals a point's reals may be written with by std::to_chars, or -1. A large
// export writes millions of reals, and the stream's own << goes through printf for
// each. Where the stream asks for plain fixed notation (no width, sign, point or
// upper case of its own) in the export locale, << writes the
// value rounded by the program's rule with printf's "%.*f", and to_chars of the same
// rounded value writes the same bytes.
int RaskeDesimaler(const std::ostream& ut) {
    constexpr auto egne = std::ios::showpos | std::ios::showpoint | std::ios::uppercase;
    if ((ut.flags() & std::ios::floatfield) != std::ios::fixed || (ut.flags() & egne) || ut.width() != 0) return -1;
    if (ut.precision() < 0 || ut.precision() > 20 || ut.getloc() != tkl::ExportLocale()) return -1;
    return static_cast<int>(ut.precision());
}

// Room for a group code of any int, a real with its sign, up to 309 digits before
// the point and 20 after, and their line ends.
constexpr std::size_t kGruppeplass = 11 + 1 + (1 + 309 + 1 + 20) + 1;

// Writes one group of a point at `o`: the code, then the real as fixed with the
// decimals given, each on its own line.
char* Gruppe(char* o, char* slutt, int kode, double verdi, int desimaler) {
    o = std::to_chars(o, slutt, kode).ptr;
    *o++ = '\n';
    o = std::to_chars(o, slutt, std::isfinite(verdi) ? tkl::Round(verdi, desimaler) : verdi, std::chars_format::fixed,
                      desimaler)
            .ptr;
    *o++ = '\n';
    return o;
}

// The three groups of a point, as SkrivXYZ writes them, at `b`; their end.
char* XYZ(char (&b)[3 * kGruppeplass], const Punkt& p, int kode, int desimaler) {
    char* const slutt = b + sizeof b;
    char* o = Gruppe(b, slutt, kode, p.x, desimaler);
    o = Gruppe(o, slutt, kode + 10, p.y, desimaler);
    return Gruppe(o, slutt, kode + 20, p.z, desimaler);
}

void SkrivHjoernetall(std::ostream& ut, const std::vector<Punkt>& punkter, std::size_t n, std::string_view lag,
                      int flagg) {
    const int desimaler = RaskeDesimaler(ut);
    if (desimaler < 0) {
        for (std::size_t i = 0; i < n; ++i) {
            ut << "0\nVERTEX\n8\n" << lag << "\n";
            SkrivXYZ(ut, punkter[i], 10);
            ut << "70\n" << flagg << "\n";
        }
        return;
    }
    // The vertices gather in a piece of text that goes to the stream when it is full.
    const std::string foer = "0\nVERTEX\n8\n" + std::string(lag) + "\n";
    const std::string etter = "70\n" + std::to_string(flagg) + "\n";
    std::string tekst;
    tekst.reserve(1 << 16);
    for (std::size_t i = 0; i < n; ++i) {
        char b[3 * kGruppeplass];
        tekst += foer;
        tekst.append(b, XYZ(b, punkter[i], 10, desimaler));
        tekst += etter;
        if (tekst.size() >= (1 << 16) - 3 * kGruppeplass) {
            ut.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
            tekst.clear();
        }
    }
    ut.write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
}
}  // namespace

std::string Trimmet(std::string_view tekst) {
    std::size_t a = 0, b = tekst.size();
    while (a < b && ErBlank(tekst[a])) ++a;
    while (b > a && ErBlank(tekst[b - 1])) --b;
    return std::string(tekst.substr(a, b - a));
}

void SkrivXYZ(std::ostream& ut, const Punkt& p, int kode) {
    if (const int desimaler = RaskeDesimaler(ut); desimaler >= 0) {
        char b[3 * kGruppeplass];
        ut.write(b, XYZ(b, p, kode, desimaler) - b);
        return;
    }
    ut << kode << "\n" << p.x << "\n" << kode + 10 << "\n" << p.y << "\n" << kode + 20 << "\n" << p.z << "\n";
}

void SkrivLag(std::ostream& ut, std::string_view navn, std::string_view suffiks, int farge) {
    const std::string n = Trimmet(navn);
    if (n.empty()) return;
    ut << "0\nLAYER\n2\n" << n << Trimmet(suffiks) << "\n70\n0\n62\n" << farge << "\n6\nCONTINUOUS\n";
}

void SkrivPolylinje(std::ostream& ut, const std::vector<Punkt>& punkter, std::string_view lag) {
    ut << "0\nPOLYLINE\n8\n" << lag << "\n66\n1\n62\n256\n";
    SkrivXYZ(ut, Punkt{}, 10);
    ut << "70\n8\n";
    SkrivHjoernetall(ut, punkter, punkter.size(), lag, 32);
    ut << "0\nSEQEND\n";
}

void SkrivFlate(std::ostream& ut, const std::vector<Punkt>& ytre, const std::vector<Punkt>& indre,
                std::string_view lag) {
    const std::size_t n = std::min(ytre.size(), indre.size());
    if (ytre.size() < 2 || n < 2) return;
    ut << "0\nPOLYLINE\n8\n" << lag << "\n66\n1\n62\n256\n";
    SkrivXYZ(ut, Punkt{}, 10);
    ut << "70\n16\n71\n" << 2 << "\n72\n" << n << "\n";
    SkrivHjoernetall(ut, ytre, n, lag, 64);
    SkrivHjoernetall(ut, indre, n, lag, 64);
    ut << "0\nSEQEND\n";
}

void SkrivTekst(std::ostream& ut, const Punkt& p, std::string_view lag, double hoeyde, std::string_view tekst,
                double vinkel) {
    ut << "0\nTEXT\n8\n" << lag << "\n40\n" << hoeyde << "\n72\n4\n50\n" << vinkel << "\n1\n" << tekst << "\n";
    SkrivXYZ(ut, p, 10);
    SkrivXYZ(ut, p, 11);
}

void StrekTegner::Tegn(const Punkt& a, const Punkt& b) {
    if (a == b) return;
    ut_ << "0\nLINE\n8\n" << lag_ << "\n";
    SkrivXYZ(ut_, a, 10);
    SkrivXYZ(ut_, b, 11);
}

void SkrivHode(std::ostream& ut, const Punkt* min, const Punkt* max) {
    ut << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n";
    if (min && max) {
        ut << "9\n$EXTMIN\n";
        SkrivXYZ(ut, *min, 10);
        ut << "9\n$EXTMAX\n";
        SkrivXYZ(ut, *max, 10);
    }
    ut << "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
}

void SkrivEntitetStart(std::ostream& ut) { ut << "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"; }

void SkrivSlutt(std::ostream& ut) { ut << "0\nENDSEC\n0\nEOF\n"; }

}  // namespace DXFEksport
