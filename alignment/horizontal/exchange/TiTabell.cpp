// The "10-tabell": two fixed-column lines per element, each starting with the record
// code 10 and holding five values right-aligned in 11 columns (columns 3-13, 14-24,
// 25-35, 36-46, 47-57):
//   A: element number, from-station, radius 1, radius 2, clothoid parameter
//   B: start north, start east, end north, end east, to-station
// Straights have both radii 0, arcs two equal radii, clothoids anything else.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "alignment/horizontal/exchange/Tekst.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/NumberText.h"

#include <array>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace hkurv {

namespace {

constexpr std::size_t kKodeBredde = 2;
constexpr std::size_t kFeltBredde = 11;
constexpr std::size_t kAntallFelt = 5;
constexpr std::size_t kLinjeslutt = kKodeBredde + kAntallFelt * kFeltBredde;  // 57

using Felt = std::array<double, kAntallFelt>;

bool ErBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool ErSiffer(char c) { return c >= '0' && c <= '9'; }

// A field that is one finite decimal number and nothing else, blanks around it
// allowed: the rule every reader of outside text keeps. For the fixed columns the
// field is the columns' text.
std::optional<double> Tall(std::string_view s) { return tkl::ParseFieldDecimal(s); }

// The fixed columns. Refused when a column is not one number, and when the last value
// runs on past column 57: some value was then wider than its columns and pushed the
// rest of the line to the right, so the columns no longer hold the values; or a
// character stuck to it ("100.000x") makes it no number. What follows column 57 after
// a blank is ignored.
std::optional<Felt> LesKolonner(std::string_view linje) {
    if (linje.size() > kLinjeslutt && !ErBlank(linje[kLinjeslutt])) return std::nullopt;
    Felt felt{};
    for (std::size_t k = 0; k < kAntallFelt; ++k) {
        const std::size_t start = kKodeBredde + k * kFeltBredde;
        if (start >= linje.size()) return std::nullopt;
        const auto v = Tall(linje.substr(start, kFeltBredde));
        if (!v) return std::nullopt;
        felt[k] = *v;
    }
    return felt;
}

// Values separated by white space, for lines that do not keep to the columns; what
// follows the fifth value is ignored, as beyond column 57.
std::optional<Felt> LesOrd(std::string_view linje) {
    Felt felt{};
    std::string_view rest = linje.substr(kKodeBredde);
    for (std::size_t k = 0; k < kAntallFelt; ++k) {
        while (!rest.empty() && ErBlank(rest.front())) rest.remove_prefix(1);
        std::size_t n = 0;
        while (n < rest.size() && !ErBlank(rest[n])) ++n;
        const auto v = Tall(rest.substr(0, n));
        if (!v) return std::nullopt;
        felt[k] = *v;
        rest.remove_prefix(n);
    }
    return felt;
}

// The writer's own rule: each value in fixed notation with exactly 3 decimals, after
// as many blanks as fill its 11 columns, or directly after the value before it when
// that was wider than its columns.
std::optional<Felt> LesSkrivemaaten(std::string_view linje) {
    Felt felt{};
    std::size_t i = kKodeBredde;
    for (std::size_t k = 0; k < kAntallFelt; ++k) {
        while (i < linje.size() && ErBlank(linje[i])) ++i;
        const std::size_t start = i;
        if (i < linje.size() && linje[i] == '-') ++i;
        const std::size_t heltall = i;
        while (i < linje.size() && ErSiffer(linje[i])) ++i;
        if (i == heltall || i >= linje.size() || linje[i] != '.') return std::nullopt;
        ++i;
        for (int d = 0; d < 3; ++d, ++i) {
            if (i >= linje.size() || !ErSiffer(linje[i])) return std::nullopt;
        }
        // The value ends at a blank, at the end of the line, or where the next value
        // begins; after the fifth only a blank or the end may follow.
        const bool neste = k + 1 < kAntallFelt && i < linje.size() && (ErSiffer(linje[i]) || linje[i] == '-');
        if (i < linje.size() && !ErBlank(linje[i]) && !neste) return std::nullopt;
        const auto v = Tall(linje.substr(start, i - start));
        if (!v) return std::nullopt;
        felt[k] = *v;
    }
    return felt;
}

// One line: the record code and five values. Lines that give no reading are refused
// with their number; a code other than 10 is a format error.
Felt LesLinje(std::string linje, long nr) {
    if (!linje.empty() && linje.back() == '\r') linje.pop_back();
    if (linje.size() <= kKodeBredde) throw XLesefeil(nr);
    const std::string_view tekst(linje);
    std::optional<Felt> felt = LesKolonner(tekst);
    if (!felt) felt = LesOrd(tekst);
    if (!felt) felt = LesSkrivemaaten(tekst);
    // The record code is written without a sign.
    const auto kode = tkl::ParseFieldInteger(tekst.substr(0, kKodeBredde), false);
    if (!felt || !kode) throw XLesefeil(nr);
    if (*kode != 10) throw X10Formatfeil(nr);
    return *felt;
}

// Line A: number, from-station, radius 1, radius 2, parameter; line B: start north,
// start east, end north, end east, to-station.
std::unique_ptr<Element> LagElement(const Felt& a, const Felt& b) {
    return makeElement(Point(b[1], b[0]), Point(b[3], b[2]), a[1], b[4], a[2], a[3], a[4]);
}

// Fixed notation with 3 decimals, right-aligned in 11 columns; a wider value is
// written whole.
std::string Felt11(double v) {
    std::string tekst = detail::Fast(v, 3);
    if (tekst.size() < kFeltBredde) tekst.insert(0, kFeltBredde - tekst.size(), ' ');
    return tekst;
}

void Skriv10Element(std::ostream& out, int nr, const Point& start, const Point& slutt, double fra, double til,
                    double r1, double r2, double parameter) {
    std::string linjer;
    linjer += "10" + Felt11(nr) + Felt11(fra) + Felt11(r1) + Felt11(r2) + Felt11(parameter) + '\n';
    linjer += "10" + Felt11(start.y) + Felt11(start.x) + Felt11(slutt.y) + Felt11(slutt.x) + Felt11(til) + '\n';
    out << linjer;
    out.flush();
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

class Skriv10Visitor : public ConstVisitor {
public:
    explicit Skriv10Visitor(std::ostream& out) : out_(out) {}

    void VisitRettlinje(const Rettlinje& e) override { Skriv(e, 0.0, 0.0, 0.0); }
    void VisitSirkelbue(const Sirkelbue& e) override { Skriv(e, e.radius(), e.radius(), 0.0); }
    void VisitKlotoide(const Klotoide& e) override { Skriv(e, e.startRadius(), e.endRadius(), e.parameter()); }

private:
    void Skriv(const Element& e, double r1, double r2, double parameter) {
        ++nr_;
        Skriv10Element(out_, nr_, e.startPoint(), e.endPoint(), e.fromStation(), e.toStation(), r1, r2, parameter);
    }

    std::ostream& out_;
    int nr_ = 0;
};

}  // namespace

Elementliste Les10Tabell(std::istream& in, Elementsteder* steder) {
    if (!in.good()) throw Horisontalkurvatur::XBadStream();
    tkl::SkipUtf8ByteOrderMark(in);
    tkl::busy::Section hele(100, 100);
    Elementliste elementer;
    long nr = 0;
    std::string a;
    std::string b;
    for (;;) {
        if (!std::getline(in, a)) {
            if (in.bad()) throw XLesefeil(nr + 1);
            break;  // the end after the last element's line B
        }
        ++nr;
        const Felt felt = LesLinje(a, nr);
        // Line B may end the file without a line break; a missing line B, also after
        // a last line A without one, is refused.
        if (!std::getline(in, b)) throw XLesefeil(nr + 1);
        ++nr;
        elementer.push_back(LagElement(felt, LesLinje(b, nr)));
        if (steder) (*steder)[elementer.back().get()] = nr - 1;
    }
    return elementer;
}

void Importer10Tabell(Horisontalkurvatur& kurvatur, std::istream& in) {
    Elementsteder linjer;
    Elementliste elementer = Les10Tabell(in, &linjer);
    ErstattElementer(kurvatur, SjekkElementer(std::move(elementer), &linjer));
}

void Eksporter10Tabell(const Horisontalkurvatur& kurvatur, std::ostream& out) {
    if (!out.good()) throw Horisontalkurvatur::XBadStream();
    Skriv10Visitor visitor(out);
    kurvatur.Aksepter(visitor);
    out.flush();
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

}  // namespace hkurv
