// The NYLP (".nyl") and VIPS (".inv", ".ind") vertical-alignment formats: one VPI per
// line, station, elevation and radius separated by white space.
//
// Imports read the whole file into a scratch alignment first, so every VPI passes
// the table's checks in file order, and replace the alignment only when the whole
// file was read and this alignment took every VPI: a damaged file leaves the
// alignment as it was.
//
// An accepted file gives every VPI its lines hold. The lines a reader passes over
// (the NYLP header, the text before and after an ".inv" block, the line right after
// an ".ind" block) therefore must hold no record: a record there is one the alignment
// would lose, and is what a damaged or missing first record, a file whose parts were
// put in the wrong order or a block cut short look like. So is a VIPS block without
// its end record; a VIPS file holds at least its start and its end VPI. The head of
// an ".ind" file, up to its start record, is the file's own and may hold numbers: a
// damaged first record there leaves the block without its end and is refused as
// such. A record's numbers are each the whole of their field, and a line holds one
// record. A UTF-8 byte order mark before the first line is no part of the file's text.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/formats/NylpVipsFil.h"

#include "core/numformat/Stasjon.h"
#include "core/persistent/KastFeil.h"
#include "core/psl/Storable.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/Paths.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ios>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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

// The fields of a line: the runs of characters between white space.
std::vector<std::string_view> Felt(std::string_view linje, std::size_t maks) {
    std::vector<std::string_view> felt;
    std::size_t i = 0;
    while (felt.size() < maks) {
        while (i < linje.size() && std::isspace(static_cast<unsigned char>(linje[i]))) ++i;
        if (i == linje.size()) break;
        const std::size_t start = i;
        while (i < linje.size() && !std::isspace(static_cast<unsigned char>(linje[i]))) ++i;
        felt.push_back(linje.substr(start, i - start));
    }
    return felt;
}

// Whether a line holds a record: it begins with three numbers, in any form a number
// may take (also "nan", "inf" and values beyond the range of double), so that a
// record with a damaged value counts as well.
bool HarPost(std::string_view linje) {
    const auto felt = Felt(linje, 3);
    if (felt.size() < 3) return false;
    for (std::string_view f : felt) {
        const char* fra = f.data();
        const char* til = f.data() + f.size();
        if (*fra == '+') ++fra;
        double verdi = 0.0;
        const auto [ende, feil] = std::from_chars(fra, til, verdi);
        if (fra == til || ende != til || (feil != std::errc() && feil != std::errc::result_out_of_range)) return false;
    }
    return true;
}

// A record: station, elevation and radius, each a number that is the whole of its
// field and one a project file can hold. What follows the third number is passed
// over (a "!" remark, say), unless it holds another record: six numbers on a line are
// two records whose line break was lost, and reading the first would lose the second.
bool LesTre(const std::string& linje, double& s, double& h, double& r) {
    const auto felt = Felt(linje, 3);
    if (felt.size() < 3) return false;
    double* const verdier[] = {&s, &h, &r};
    for (std::size_t k = 0; k < 3; ++k) {
        const auto v = tkl::ParseFieldDecimal(felt[k]);
        if (!v || !PSL::IsStorable(*v)) return false;
        *verdier[k] = *v;
    }
    const std::size_t etter = static_cast<std::size_t>(felt[2].data() + felt[2].size() - linje.data());
    return !HarPost(std::string_view(linje).substr(etter));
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
    // Exactly three numbers, each the whole of its field, the third a marker radius.
    const auto felt = Felt(linje, 4);
    if (felt.size() != 3) return false;
    for (std::string_view f : felt)
        if (!tkl::ParseFieldDecimal(f)) return false;
    return *tkl::ParseFieldDecimal(felt[2]) > kVipsMarkoer;
}

void Vertikalkurvatur::ImporterNYLP(std::istream& in) {
    Vertikalkurvatur ny(nullptr, false, 0);
    const long nr = LesNYLP(in, ny);
    Erstatt(ny, kNylpFeil, nr);
}

void KontrollerNYLP(std::istream& in) {
    Vertikalkurvatur ny(nullptr, false, 0);
    SjekkVertikalImport(ny, kNylpFeil, LesNYLP(in, ny));
}

void Vertikalkurvatur::ImporterVIPS(std::istream& in, bool noekkelord) {
    Vertikalkurvatur ny(nullptr, false, 0);
    const long slutt = LesVIPS(in, noekkelord, ny);
    Erstatt(ny, kVipsFeil, slutt);
}

void KontrollerVIPS(std::istream& in, bool noekkelord) {
    Vertikalkurvatur ny(nullptr, false, 0);
    SjekkVertikalImport(ny, kVipsFeil, LesVIPS(in, noekkelord, ny));
}

long LesNYLP(std::istream& in, Vertikalkurvatur& ny) {
    long nr = 0;
    auto feil = [&nr]() { throw Vertikalkurvatur::XFormat(kNylpFeil, nr); };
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
    // The lines of the first and the last VPI, to name them.
    long foersteLinje = 0;
    long sisteLinje = 0;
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
        if (foersteLinje == 0) foersteLinje = nr;
        sisteLinje = nr;
        if (in.eof()) break;  // a last line without a line break
    }
    if (ny.GiAntall() == 0) feil();
    // The writer gives the station line and the records the same four decimals of the
    // same stations, so the two agree to those decimals; a looser match would take a
    // file that lost its last VPI for a sound one when the one before lies close by.
    const auto samme = [](double fil, double vpi) { return tkl::Round(fil, 4) == tkl::Round(vpi, 4); };
    // Which of the two differs, and from what: "linjen gir 300.000 som siste
    // profilnummer, men det siste vinkelpunktet (linje 9) står i 250.000".
    std::string grunn;
    const auto ulik = [&grunn](const char* hvilket, double fil, double vpi, long vpiLinje) {
        grunn += std::string(grunn.empty() ? "linjen gir " : ", og ") + Stasjonstekst(fil) + " som " + hvilket +
                 " profilnummer, men det " + hvilket + " vinkelpunktet (linje " + std::to_string(vpiLinje) +
                 ") st\xE5r i " + Stasjonstekst(vpi);
    };
    if (!samme(foerste, ny.Element(0).x)) ulik("f\xF8rste", foerste, ny.Element(0).x, foersteLinje);
    if (!samme(siste, ny.Element(ny.GiAntall() - 1).x))
        ulik("siste", siste, ny.Element(ny.GiAntall() - 1).x, sisteLinje);
    if (!grunn.empty()) throw Vertikalkurvatur::XFormat(kNylpFeil, stasjonslinje, grunn);
    return nr;
}

long LesVIPS(std::istream& in, bool noekkelord, Vertikalkurvatur& ny) {
    long nr = 0;
    auto feil = [&nr]() { throw Vertikalkurvatur::XFormat(kVipsFeil, nr); };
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
    // The lines before the start record are passed over. In ".inv" they are text before
    // the block, where a record would be lost; in ".ind" they are the rest of the head
    // after the keyword, whose lines may hold numbers of their own.
    for (;;) {
        if (!std::getline(in, linje)) feil();
        ++nr;
        if (Vertikalkurvatur::ErVipsStartpost(linje)) break;
        if (!noekkelord && HarPost(linje)) feil();
    }
    int markoerer = 0;
    for (;;) {
        double s = 0.0;
        double h = 0.0;
        double r = 0.0;
        if (!LesTre(linje, s, h, r)) feil();
        if (r > Vertikalkurvatur::kVipsMarkoer) {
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
    return slutt;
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

void Vertikalkurvatur::EksporterVIPS(std::ostream& out, bool noekkelord) const {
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
    if (noekkelord) out << "LINJPL\n";
    for (const Vinkelpunkt* vp : elementer_) {
        const bool midt = vp->GiForrige() && vp->GiNeste();
        out << vp->x << ' ' << vp->y << ' ' << (midt ? vp->GiRadius() : kVipsMarkoerRadius) << '\n';
    }
    if (!out.good()) KastFeil("Skrivefeil");
}

Vertikalformat VertikalformatForNavn(const std::filesystem::path& fil) {
    if (tkl::HasExtension(fil, ".inv")) return Vertikalformat::VIPS;
    if (tkl::HasExtension(fil, ".ind")) return Vertikalformat::VIPSMedNoekkelord;
    return Vertikalformat::NYLP;
}

void SkrivVertikal(const Vertikalkurvatur& kurvatur, std::ostream& out, Vertikalformat format) {
    if (format == Vertikalformat::NYLP)
        kurvatur.EksporterNYLP(out);
    else
        kurvatur.EksporterVIPS(out, format == Vertikalformat::VIPSMedNoekkelord);
}

void LesVertikal(Vertikalkurvatur& kurvatur, std::istream& in, Vertikalformat format) {
    if (format == Vertikalformat::NYLP)
        kurvatur.ImporterNYLP(in);
    else
        kurvatur.ImporterVIPS(in, format == Vertikalformat::VIPSMedNoekkelord);
}

void KontrollerVertikal(std::istream& in, Vertikalformat format) {
    if (format == Vertikalformat::NYLP)
        KontrollerNYLP(in);
    else
        KontrollerVIPS(in, format == Vertikalformat::VIPSMedNoekkelord);
}
