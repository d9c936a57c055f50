// The NYLP (".nyl") and VIPS (".inv", ".ind") vertical-alignment formats: one VPI per
// line, station, elevation and radius separated by white space.
//
// Imports read the whole file into a scratch alignment first, so every VPI passes
// the table's checks in file order, and replace the alignment only when the whole
// file was read and this alignment took every VPI: a damaged file leaves the
// alignment as it was.
//
// An accepted file gives every VPI its lines hold. The lines a reader passes over
// (the NYLP header, the text before and after a VIPS block) therefore must hold no
// record: a record there is one the alignment would lose, and is what a damaged or
// missing first record, a file whose parts were put in the wrong order or a block
// cut short look like. So is a VIPS block without its end record; a VIPS file holds
// at least its start and its end VPI. A UTF-8 byte order mark before the first line
// is no part of the file's text.

#include "alignment/vertical/model/Vertikalkurvatur.h"

#include "core/persistent/KastFeil.h"
#include "core/psl/Storable.h"
#include "toolkit/util/ByteOrderMark.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace {

const char* const kNylpFeil = "Vertikalkurvatur::ImporterNYLP: Formatfeil";
const char* const kVipsFeil = "Lesefeil";

// Restores a stream's format flags and precision when the scope ends.
class FormatGuard {
public:
    explicit FormatGuard(std::ios_base& s) : s_(s), flags_(s.flags()), precision_(s.precision()) {}
    ~FormatGuard() {
        s_.flags(flags_);
        s_.precision(precision_);
    }
    FormatGuard(const FormatGuard&) = delete;
    FormatGuard& operator=(const FormatGuard&) = delete;

private:
    std::ios_base& s_;
    std::ios_base::fmtflags flags_;
    std::streamsize precision_;
};

// Three doubles from the start of a line, read in the "C" locale. The stream reads
// decimal numbers only and fails on a value beyond the range of double; nothing read
// may hold infinity or NaN, nor a number a project file cannot hold.
bool LesTre(const std::string& linje, double& s, double& h, double& r) {
    std::istringstream in(linje);
    in.imbue(std::locale::classic());
    return static_cast<bool>(in >> s >> h >> r) && PSL::IsStorable(s) && PSL::IsStorable(h) && PSL::IsStorable(r);
}

// Whether a line holds a record: it begins with three numbers, in any form a number
// may take (also "nan", "inf" and values beyond the range of double), so that a
// record with a damaged value counts as well.
bool HarPost(const std::string& linje) {
    std::size_t i = 0;
    for (int n = 0; n < 3; ++n) {
        while (i < linje.size() && std::isspace(static_cast<unsigned char>(linje[i]))) ++i;
        std::size_t slutt = i;
        while (slutt < linje.size() && !std::isspace(static_cast<unsigned char>(linje[slutt]))) ++slutt;
        const char* fra = linje.data() + i;
        const char* til = linje.data() + slutt;
        if (fra != til && *fra == '+') ++fra;
        double verdi = 0.0;
        const auto [ende, feil] = std::from_chars(fra, til, verdi);
        if (fra == til || ende != til || (feil != std::errc() && feil != std::errc::result_out_of_range)) return false;
        i = slutt;
    }
    return true;
}

bool ErBlank(const std::string& linje) {
    return linje.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::string Trim(const std::string& linje) {
    const auto b = linje.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos) return std::string();
    const auto e = linje.find_last_not_of(" \t\r\n\f\v");
    return linje.substr(b, e - b + 1);
}

// Inserts a VPI read from a file into the scratch alignment.
bool LeggTil(Vertikalkurvatur& v, double s, double h, double r) {
    auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), r);
    unsigned at = v.GiAntall();
    return v.Tilfoey(vp, at);
}

}  // namespace

bool Vertikalkurvatur::ErVipsStartpost(const std::string& linje) {
    std::istringstream in(linje);
    in.imbue(std::locale::classic());
    double s = 0.0;
    double h = 0.0;
    double r = 0.0;
    if (!(in >> s >> h >> r)) return false;
    std::string mer;
    if (in >> mer) return false;
    return r > kVipsMarkoer;
}

void Vertikalkurvatur::ImporterNYLP(std::istream& in) {
    long nr = 0;
    auto feil = [&nr]() { throw XFormat(kNylpFeil, nr); };
    if (!in.good()) feil();
    tkl::SkipUtf8ByteOrderMark(in);
    std::string linje;
    // Four header lines and the line of the first and last station, which holds
    // three numbers of its own; a record among the four would be lost.
    for (int k = 0; k < 5; ++k) {
        if (!std::getline(in, linje)) feil();
        ++nr;
        if (k < 4 && HarPost(linje)) feil();
    }
    // The station line names the first and the last VPI. Held against the VPIs read,
    // it tells a file that lost a line of its head (whose first VPI would have been
    // taken for the station line) or its last VPI from a sound one.
    double foerste = 0.0;
    double ti = 0.0;
    double siste = 0.0;
    if (!LesTre(linje, foerste, ti, siste)) feil();
    const long stasjonslinje = nr;
    Vertikalkurvatur ny(nullptr, false, 0);
    for (;;) {
        if (!std::getline(in, linje)) {
            if (in.bad()) feil();
            break;  // end of file after the last line break
        }
        ++nr;
        if (ErBlank(linje)) {
            if (in.eof()) break;
            continue;
        }
        double s = 0.0;
        double h = 0.0;
        double r = 0.0;
        if (!LesTre(linje, s, h, r) || !LeggTil(ny, s, h, r)) feil();
        if (in.eof()) break;  // a last line without a line break
    }
    if (ny.GiAntall() == 0) feil();
    const auto samme = [](double fil, double vpi) { return std::abs(fil - vpi) <= 1e-3 * std::max(1.0, std::abs(vpi)); };
    if (!samme(foerste, ny.Element(0).x) || !samme(siste, ny.Element(ny.GiAntall() - 1).x))
        throw XFormat(kNylpFeil, stasjonslinje);
    Erstatt(ny, kNylpFeil, nr);
}

void Vertikalkurvatur::ImporterVIPS(std::istream& in, bool noekkelord) {
    long nr = 0;
    auto feil = [&nr]() { throw XFormat(kVipsFeil, nr); };
    if (!in.good()) feil();
    tkl::SkipUtf8ByteOrderMark(in);
    std::string linje;
    if (noekkelord) {
        // Any text before the keyword.
        for (;;) {
            if (!std::getline(in, linje)) feil();
            ++nr;
            if (Trim(linje) == "LINJPL") break;
        }
    }
    for (;;) {
        if (!std::getline(in, linje)) feil();
        ++nr;
        if (ErVipsStartpost(linje)) break;
        if (HarPost(linje)) feil();
    }
    Vertikalkurvatur ny(nullptr, false, 0);
    int markoerer = 0;
    for (;;) {
        double s = 0.0;
        double h = 0.0;
        double r = 0.0;
        if (!LesTre(linje, s, h, r)) feil();
        if (r > kVipsMarkoer) {
            r = 0.0;
            ++markoerer;
        }
        if (!LeggTil(ny, s, h, r)) feil();
        if (markoerer == 2) break;
        // The end of the file before the end record: the block is cut short.
        if (!std::getline(in, linje)) feil();
        ++nr;
    }
    // After the block: in ".inv" only text that holds no record; in ".ind", where other
    // parts of the file may follow, no record right after the end record (the rest of
    // a block that a marker radius ended early).
    const long slutt = nr;
    while (std::getline(in, linje)) {
        ++nr;
        if (HarPost(linje)) feil();
        if (noekkelord && !ErBlank(linje)) break;
    }
    if (in.bad()) feil();
    Erstatt(ny, kVipsFeil, slutt);
}

void Vertikalkurvatur::EksporterNYLP(std::ostream& out) const {
    if (!out.good()) KastFeil("Skrivefeil");
    if (elementer_.empty()) KastFeil("Vertikalkurvatur::EksporterNYLP: Ingen vinkelpunkt");
    FormatGuard guard(out);
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(4);
    out << "\n\n\n\n";
    out << elementer_.front()->x << ' ' << 10.0 << ' ' << elementer_.back()->x << '\n';
    for (const Vinkelpunkt* vp : elementer_) out << vp->x << ' ' << vp->y << ' ' << vp->GiRadius() << '\n';
    if (!out.good()) KastFeil("Skrivefeil");
}

void Vertikalkurvatur::EksporterVIPS(std::ostream& out) const {
    if (!out.good()) KastFeil("Skrivefeil");
    // A VIPS block is its start and its end record: a lone VPI would be one marker
    // line, which no reader can tell from a block cut after its first line.
    if (elementer_.size() < 2) {
        KastFeil("Vertikalkurvatur::EksporterVIPS: VIPS-formatet trenger minst to vinkelpunkt (start og slutt)");
    }
    // A middle VPI with a marker radius would end the block when the file is read, and
    // the VPIs after it would be lost without a word: refuse before writing anything.
    for (std::size_t i = 1; i + 1 < elementer_.size(); ++i) {
        if (elementer_[i]->GiRadius() > kVipsMarkoer) {
            KastFeil(("Vertikalkurvatur::EksporterVIPS: Radius over 999998 i vinkelpunkt #" + std::to_string(i + 1) +
                      " kan ikke skrives i VIPS-format")
                         .c_str());
        }
    }
    FormatGuard guard(out);
    out.unsetf(std::ios::floatfield);
    out.precision(15);
    for (const Vinkelpunkt* vp : elementer_) {
        const bool midt = vp->GiForrige() && vp->GiNeste();
        out << vp->x << ' ' << vp->y << ' ' << (midt ? vp->GiRadius() : kVipsMarkoerRadius) << '\n';
    }
    if (!out.good()) KastFeil("Skrivefeil");
}
