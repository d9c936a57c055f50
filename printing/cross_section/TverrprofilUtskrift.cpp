/*
 * Lays the cross-sections of a station table out on pages, draws them, and stores the settings
 * behind the layout. Page breaks come from Legg: NesteSide runs it without callbacks to find where
 * the next page starts, and TegnSide runs it with callbacks that draw, so the two agree while no
 * setting changes in between. Legg takes its sizes from GiSpaltebredde and GiProfilhoeyde, and the
 * latter shares GiProfilvindu with TegnTverrprofil. The factor 10000 turns metres on paper into
 * page units. The job class supplies this drawer and wraps the base job's record in its own.
 */
#include "printing/cross_section/TverrprofilUtskrift.h"

#include "core/numformat/TallFormat.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "cross_section/model/documents/Tverrprofil.h"
#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "ground/boundaries/Lagskille.h"
#include "printing/job/PrintServices.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "toolkit/util/NumberText.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// The largest finite single-precision value. NesteSide uses it both as an upper bound that takes
// in the rest of the table and as its answer when no further page is needed.
constexpr double kStoerst = 3.4028234663852886e38;

// Cuts the decimals off and holds the result within int, because casting a double outside that
// range is undefined in C++. Not-a-number fails the test against itself and becomes 0.
int TilInt(double v) {
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(v), lo, hi));
}

TverrflateTegner Flate(unsigned skravur, platform::Colour farge, platform::Colour bakgrunn) {
    TverrflateTegner t;
    t.fyll = Fyll(skravur, farge, bakgrunn);
    return t;
}

// The rows of the table from the first whose station is not below a to the last whose
// station is not above b (first > last when there are none), found by halving: a walk
// from the table's ends would be repeated for every page of a long print. A bound that
// is not a number leaves its end of the range at the table's end.
struct Rader {
    int foerste;
    int siste;
};

// RadEtterSisteTil answers the row after the last one wanted, so the 1 taken off makes both ends
// inclusive, as Legg expects them.
Rader RaderMellom(const Profilinndeling& tabell, double a, double b) {
    return {static_cast<int>(tabell.FoersteRadFra(a)), static_cast<int>(tabell.RadEtterSisteTil(b)) - 1};
}

}  // namespace

// ---------------------------------------------------------------- TverrprofilUtskriftTegner

EnkeltTverrprofilTegner TverrprofilUtskriftTegner::Utskriftsstil() {
    using platform::RGB;
    const platform::Colour hvit = RGB(255, 255, 255), graa = RGB(128, 128, 128), svart = RGB(0, 0, 0);
    EnkeltTverrprofilTegner t;
    const TverrflateTegner fyllflate = Flate(platform::HS_FDIAGONAL, graa, RGB(223, 223, 223));
    const TverrflateTegner skjaering = Flate(platform::HS_BDIAGONAL, graa, hvit);

    KorrigertLagskilleTegner grense;
    grense.SettAlternativ(1, true);

    // Works on a copy of the layer drawer already in t, so settings not touched here carry over,
    // and the result counts only once it is handed back with SettLagTegner. The type must have a
    // KonstruertLagTegner in t, since the cast is dereferenced untested. A negative stil keeps the
    // pen that grense has.
    auto lag = [&](int type, platform::Colour fyll, int stil) {
        KonstruertLagTegner d = *dynamic_cast<KonstruertLagTegner*>(t.GiLagTegner(type));
        d.fyll = Fyll(fyll);
        KorrigertLagskilleTegner g = grense;
        if (stil >= 0) g.penn = Penn(static_cast<unsigned>(stil), svart, 0);
        d.SettNedretegner(g);
        return d;
    };
    KonstruertLagTegner luft = lag(kLuft, hvit, -1);
    luft.SettUtskiftningstegner(fyllflate);
    t.SettLagTegner(kLuft, luft);

    KonstruertLagTegner masse = lag(kMasseutskiftning, RGB(239, 239, 239), 2);
    masse.SettUtskiftningstegner(fyllflate);
    masse.SettSkjaeringstegner(skjaering);
    t.SettLagTegner(kMasseutskiftning, masse);

    KonstruertLagTegner jord = lag(kJord, RGB(223, 223, 223), 1);
    jord.SettSkjaeringstegner(skjaering);
    t.SettLagTegner(kJord, jord);

    // Rock has a drawer type of its own with three more surfaces to style, so it does not go
    // through the lambda, and its lower boundary drawer is left as it was.
    FjellLagTegner fjell = *dynamic_cast<FjellLagTegner*>(t.GiLagTegner(kFjell));
    fjell.fyll = Fyll(RGB(207, 207, 207));
    fjell.SettSkjaeringstegner(skjaering);
    fjell.SettFlaategner1(Flate(platform::HS_DIAGCROSS, svart, hvit));
    fjell.SettDyptegner(Flate(platform::HS_DIAGCROSS, svart, RGB(207, 207, 207)));
    fjell.SettFlaategner2(Flate(platform::HS_DIAGCROSS, svart, hvit));
    t.SettLagTegner(kFjell, fjell);

    VegprofilTegner veg;
    veg.SettAlternativ(1, false);
    t.SettKonstruksjonsprofilTegner(veg);
    // Layers are printed only when the user switches them on.
    t.SettAlternativ(1, false);
    return t;
}

TverrprofilUtskriftTegner::TverrprofilUtskriftTegner(Utskrift* utskrift)
    : UtskriftTegner(utskrift), tverrprofiltegner(Utskriftsstil()) {
    SettAlternativ(kRutenett, true);
    SettAlternativ(kAntallBestemmerBredde, true);
    // 0.005 is 1:200: one metre of terrain takes 0.005 * 10000 = 50 page units.
    maalestokk = XYMaalestokk(0.005, 0.005);
    // The scales 1:500, 1:300, 1:250, 1:200, 1:100 and 1:50, each the same in both directions.
    for (double s : {0.002, 1.0 / 300, 0.004, 0.005, 0.01, 0.02}) sisteMaalestokker.Tilfoey(XYMaalestokk(s, s));
    rutenett.SettAlternativ(0, true);
    rutenett.SettAlternativ(1, false);
    rutenett.SettAlternativ(2, false);
    rutenett.SettAlternativ(3, false);
}

// Null when the drawer has no job, the job no project or the project no table. The methods that
// call this test for it and then place or draw no cross-section.
Profilinndeling* TverrprofilUtskriftTegner::GiTabell() const {
    Utskrift* u = GiUtskrift();
    Parsell* p = u ? u->GiParsell() : nullptr;
    return p ? p->GiProfilinndeling() : nullptr;
}

platform::Rect TverrprofilUtskriftTegner::Tegneflate() const {
    // The drawing area hands the title block its info first; that is the job's own
    // and changes nothing that paging reads.
    return const_cast<TverrprofilUtskriftTegner*>(this)->GiTegneflate();
}

// Either shares the drawing area between the columns or scales the fixed terrain width. With an
// area 1900 wide, three columns and a spacing of 100, the first way gives (1900 - 200) / 3 = 566;
// a 20 m width at 1:200 gives 1000 the second way.
int TverrprofilUtskriftTegner::GiSpaltebredde() const {
    const platform::Rect f = Tegneflate();
    const long long W = static_cast<long long>(f.right) - f.left;
    long long w = 0;
    if (Bit(kAntallBestemmerBredde)) {
        const long long n = std::max(antallSpalter, 1);
        w = (W - (n - 1) * spaltemellomrom) / n;
    } else {
        w = TilInt(profilbredde * maalestokk.x.verdi * 10000.0);
    }
    // Never wider than the area, so that the first column in Legg finds room even when the user's
    // width is too large for the paper.
    return static_cast<int>(std::clamp<long long>(std::min(w, W), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// Turns the column width back into metres, 1000 units at 1:200 being 20 m, and centres it on
// offset 0. A positive side shift moves the window left, which moves the drawing right on paper.
// The terrain's height range is taken within these offsets only.
WorldBox TverrprofilUtskriftTegner::GiProfilvindu(Tverrprofil& t) const {
    const double c = GiSpaltebredde() / 10000.0 / maalestokk.x.verdi;
    const double L = -c / 2 - sideforskyvning;
    const double R = c / 2 - sideforskyvning;
    auto [lo, hi] = t.GiUtstrekningY(L, R);
    // No terrain height between the offsets: a window of the least height, standing on 0.
    if (hi < lo) return {L, 0.0, R, minProfilhoeyde};
    // A quarter of the profile's height beyond it on both sides, and at least the
    // strip the grid's offset labels take along that edge: the labels stand clear of
    // the terrain and the ditches.
    const double m = (hi - lo) * 0.25;
    double bunnstripe = 0.0;
    double toppstripe = 0.0;
    // The strips are page units and are divided by the vertical scale to give metres, hence the
    // test that the scale is above zero.
    if (Bit(kRutenett) && maalestokk.y.verdi > 0.0) {
        const RutenettSystemTegner::XEtikettstriper striper = rutenett.GiXEtikettstriper();
        bunnstripe = striper.bunn / 10000.0 / maalestokk.y.verdi;
        toppstripe = striper.topp / 10000.0 / maalestokk.y.verdi;
    }
    lo -= std::max(m, bunnstripe);
    hi += std::max(m, toppstripe);
    const double h = hi - lo;
    // The height is adjusted equally at both ends, so the middle stays put. A range from 0 to 4
    // with margins of 1 is 6 high; a least height of 8 then makes it -2 to 6, while a greatest
    // height of 5 would make it -0.5 to 4.5.
    if (minProfilhoeyde > h) {
        lo -= (minProfilhoeyde - h) / 2;
        hi += (minProfilhoeyde - h) / 2;
    }
    if (h > maksProfilhoeyde) {
        lo += (h - maksProfilhoeyde) / 2;
        hi -= (h - maksProfilhoeyde) / 2;
    }
    return {L, lo, R, hi};
}

// The window's height at the vertical scale: 6 m at 1:200 is 300 units. An index outside the
// table, or no table, gives 0.
int TverrprofilUtskriftTegner::GiProfilhoeyde(int indeks) const {
    Profilinndeling* tabell = GiTabell();
    if (!tabell || indeks < 0 || static_cast<unsigned>(indeks) >= tabell->GiAntall()) return 0;
    const WorldBox v = GiProfilvindu(tabell->Element(static_cast<unsigned>(indeks)));
    return TilInt(v.Height() * maalestokk.y.verdi * 10000.0);
}

// Here i and n count the whole table, not the page, so the first and last cross-sections of the
// road are printed whatever the interval. The others need a station that is an exact multiple:
// with interval 10, station 20 passes and 20.5 does not. An interval of 0 makes fmod give
// not-a-number, which equals nothing, so just the two ends pass.
bool TverrprofilUtskriftTegner::Passerer(int i, int n, double stasjon) const {
    if (!intervallfilter || i == 0 || i == n - 1) return true;
    return std::fmod(stasjon, intervall) == 0.0;
}

// Fills columns from left to right and each column from the bottom up, v being the height above
// the bottom of the area. With an area 2700 high, cross-sections of 300 and a spacing of 100, the
// seventh starts at 2400 and just fits, and the eighth opens a new column. Without a table it
// answers i unchanged.
int TverrprofilUtskriftTegner::Legg(int i, int j, const std::function<void(int x)>& ny,
                                    const std::function<void(int i, int x, int v, int p)>& plasser) const {
    Profilinndeling* tabell = GiTabell();
    if (!tabell) return i;
    const int n = static_cast<int>(tabell->GiAntall());
    const platform::Rect f = Tegneflate();
    const long long W = std::llabs(static_cast<long long>(f.right) - f.left);
    const long long H = std::llabs(static_cast<long long>(f.top) - f.bottom);
    const long long w = GiSpaltebredde();
    long long u = 0;
    while (i <= j) {
        // Tested before ny is called, so no separator lines are drawn for a column that does not
        // fit.
        if (u + w > W) return i;
        const int x = static_cast<int>(std::clamp<long long>(f.left + u, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
        if (ny) ny(x);
        long long v = 0;
        while (i <= j) {
            // A filtered row takes no space, not even the spacing, but still counts as passed.
            if (!Passerer(i, n, tabell->Profilnummer(static_cast<unsigned>(i)))) {
                ++i;
                continue;
            }
            long long p = GiProfilhoeyde(i);
            if (v + p > H) {
                // A cross-section too tall for what is left moves to the next column. At the foot
                // of a column moving would not help, so it gets the full height instead; without
                // this the loop would open columns without getting past the row.
                if (v > 0) break;
                p = H;
            }
            if (plasser) plasser(i, x, static_cast<int>(v), static_cast<int>(p));
            v += p + profilmellomrom;
            ++i;
        }
        u += w + spaltemellomrom;
    }
    return i;
}

// Lays out everything from s onwards without drawing and answers the station of the first row left
// over. With stations 0, 10 up to 190 and seven to a page, 0 gives 70, 70 gives 140, and 140 gives
// kStoerst because the last six fit.
double TverrprofilUtskriftTegner::NesteSide(double s) const {
    Profilinndeling* tabell = GiTabell();
    if (!tabell) return kStoerst;
    const auto [i, siste] = RaderMellom(*tabell, s, kStoerst);
    if (i > siste) return kStoerst;
    const int r = Legg(i, siste, {}, {});
    return r <= siste ? tabell->Profilnummer(static_cast<unsigned>(r)) : kStoerst;
}

void TverrprofilUtskriftTegner::TegnSide(platform::DC& dc, double a, double b) {
    Profilinndeling* tabell = GiTabell();
    if (tabell) {
        // The row at b is included. When b is the start of the next page that row is not drawn
        // twice, because Legg runs out of room at the same row as it did for NesteSide.
        const auto [i, j] = RaderMellom(*tabell, a, b);
        if (i <= j) {
            const platform::Rect f = GiTegneflate();
            const int w = GiSpaltebredde();
            Legg(
                i, j,
                [&](int x) {
                    if (!Bit(kSkillelinjer)) return;
                    ValgtPenn penn(dc, Penn(2, platform::RGB(0, 0, 0), 1));
                    dc.MoveTo({x, f.bottom});
                    dc.LineTo({x, f.top});
                    dc.MoveTo({x + w, f.bottom});
                    dc.LineTo({x + w, f.top});
                },
                [&](int k, int x, int v, int p) {
                    // The order is left, top, right, bottom; y points up, so the top is the larger
                    // value.
                    const platform::Rect r{x, f.bottom + v + p, x + w, f.bottom + v};
                    const int lagret = dc.SaveDC();
                    // Needed when Legg cut the height down to the area: the window stands on the
                    // bottom of r, so what sticks out at the top is cut away.
                    dc.IntersectClipRect(r);
                    TegnTverrprofil(dc, k, r);
                    dc.RestoreDC(lagret);
                    // The frame is drawn after the clipping is lifted, since a wide line lies
                    // partly outside r and would lose that part.
                    if (Bit(kInnramming)) {
                        ValgtPenn penn(dc, innrammingspenn);
                        // With the null brush the rectangle is an outline only; any other brush
                        // would paint over the finished cross-section.
                        const platform::Brush forrige = dc.SelectBrush(platform::Brush::null());
                        dc.Rectangle(r);
                        dc.SelectBrush(forrige);
                    }
                });
        }
    }
    // Frame, title block and stamp on top, also on a page without cross-sections.
    UtskriftTegner::TegnSide(dc, a, b);
}

void TverrprofilUtskriftTegner::TegnTverrprofil(platform::DC& dc, int indeks, const platform::Rect& r) {
    Profilinndeling* tabell = GiTabell();
    if (!tabell || indeks < 0 || static_cast<unsigned>(indeks) >= tabell->GiAntall()) return;
    Tverrprofil& t = tabell->Element(static_cast<unsigned>(indeks));
    TWorldDC w(dc);
    w.SettMaalestokk(maalestokk);
    const WorldBox vindu = GiProfilvindu(t);
    const double k = w.Faktor();
    // Places the window's lower left corner on that of r. Were Faktor 10000, a window from -10 at
    // r.left 100 and 1:200 would give -10 - 100 / 50 = -12 for page position 0.
    w.origo = {vindu.x0 - r.left / (maalestokk.x.verdi * k), vindu.y0 - r.bottom / (maalestokk.y.verdi * k)};

    bool terreng = false;
    const unsigned luft = t.FinnLag(kLuft);
    // An index not below the number of layers means that there is no air layer. Its lower boundary
    // is what counts as terrain here, and unless that exists and can be computed, only the grid
    // and the station are drawn.
    if (luft < t.GiAntall()) {
        Lagskille* nedre = t.GiLag(luft).GiNedreLagskille();
        terreng = nedre && nedre->Beregn();
    }
    if (terreng) {
        tverrprofiltegner.SettTverrprofil(&t);
        tverrprofiltegner.TegnLag(w, vindu);
    }
    // Between the two terrain steps on purpose: the grid covers the layer fills, and the
    // boundaries and the road construction are drawn over the grid.
    if (Bit(kRutenett)) rutenett.Tegn(w, vindu, maalestokk);
    if (terreng) {
        tverrprofiltegner.TegnLagskiller(w, vindu);
        tverrprofiltegner.TegnKonstruksjon(w, vindu);
    }
    // The drawer is a member and outlives this call, so it must not keep pointing at an element of
    // the table.
    tverrprofiltegner.SettTverrprofil(nullptr);

    // The station number format's decimals; a program without number formats
    // (a tool, a fuzz run) prints two.
    int desimaler = 2;
    try {
        if (const TallFormat* format = HentTallFormat(Profilnummer)) desimaler = std::max(format->Desimaler, 0);
    } catch (const std::logic_error&) {
    }
    const std::string tekst = tkl::FormatNumber(t.GiProfilnummer(), desimaler, true, 0);
    ValgtSkrift skrift(dc, profilnummerSkrift, 0, platform::TRANSPARENT);
    // Keeps a label at the left or right clear of the frame line, half of which lies inside r: a
    // pen 20 wide gives 10 + 5 = 15. A centred label does not use it.
    const int innrykk = Bit(kInnramming) ? innrammingspenn.GiBredde() / 2 + 5 : 0;
    int x = r.right - innrykk;
    unsigned justering = platform::TA_RIGHT;
    if (profilnummerPosisjon == kVenstre) {
        x = r.left + innrykk;
        justering = platform::TA_LEFT | platform::TA_TOP;
    } else if (profilnummerPosisjon == kSenter) {
        x = r.left + (r.right - r.left) / 2;
        justering = platform::TA_CENTER;
    }
    const unsigned forrige = dc.SetTextAlign(justering);
    dc.TextOut({x, r.top}, tekst);
    dc.SetTextAlign(forrige);
}

// The order of the values is the file format and must match Read. A new value needs a higher
// version and a test for it there.
void TverrprofilUtskriftTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    // A number the file cannot hold is named by its field on the sheet "Tverrprofil"
    // of the print job's options, where the user set it.
    const auto felt = [&](const char* navn, double verdi) {
        PSL::WriteNamed(Arkfelt(navn, "Tverrprofil"), [&] { out << verdi; });
    };
    out.BeginObject(header);
    UtskriftTegner::Write(out);
    out << tverrprofiltegner << profilnummerSkrift << profilnummerPosisjon;
    felt("Profilbredde", profilbredde);
    felt("Min. profilh\xF8yde", minProfilhoeyde);
    felt("Maks. profilh\xF8yde", maksProfilhoeyde);
    felt("Sideforskyvning", sideforskyvning);
    out << profilmellomrom << antallSpalter << spaltemellomrom << (intervallfilter ? 1 : 0);
    felt("Intervall", intervall);
    out << innrammingspenn;
    out.EndObject(header);
}

void TverrprofilUtskriftTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Reading goes into a copy that replaces this object in the last statement, so an exception on
    // the way leaves the drawer as it was.
    TverrprofilUtskriftTegner ny(*this);
    ny.UtskriftTegner::Read(in);
    in >> ny.tverrprofiltegner;
    if (versjon >= 4) {
        in >> ny.profilnummerSkrift >> ny.profilnummerPosisjon;
    } else {
        // Records before version 4 hold only the height of the label's font; the typeface, colour
        // and position are filled in here.
        int hoeyde = 0;
        in >> hoeyde;
        ny.profilnummerSkrift = Skrift("Arial", hoeyde, platform::RGB(0, 0, 0), 400, false, false, false);
        ny.profilnummerPosisjon = kHoeyre;
    }
    // Each value as the contents page types it: the spacings in tenths of a
    // millimetre, kept as lengths on the sheet.
    using Q = PSL::RoadQuantity;
    ny.profilbredde = PSL::ReadRoadValue(in, Q::Width, PSL::RoadValueRole::Alone);
    ny.minProfilhoeyde = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    ny.maksProfilhoeyde = 99.0;
    if (versjon >= 4) ny.maksProfilhoeyde = PSL::ReadRoadValue(in, Q::Height, PSL::RoadValueRole::Alone);
    ny.sideforskyvning = PSL::ReadRoadValue(in, Q::Offset, PSL::RoadValueRole::Alone);
    ny.profilmellomrom = PSL::ReadRoadWhole(in, Q::PaperLength, PSL::RoadValueRole::Alone, 0.1);
    ny.antallSpalter = PSL::ReadRoadWhole(in, Q::Count, PSL::RoadValueRole::Alone);
    ny.spaltemellomrom = PSL::ReadRoadWhole(in, Q::PaperLength, PSL::RoadValueRole::Alone, 0.1);
    // Set before the version test, so that a version 1 record gets these defaults and not the
    // values copied from this object.
    ny.intervallfilter = false;
    ny.intervall = 10.0;
    if (versjon >= 2) {
        int filter = 0;
        in >> filter;
        ny.intervall = PSL::ReadRoadValue(in, Q::Length, PSL::RoadValueRole::Alone);
        // Only 1 switches the filter on; any other number reads as off.
        ny.intervallfilter = filter == 1;
    }
    ny.innrammingspenn = Penn();
    if (versjon >= 3) in >> ny.innrammingspenn;
    in.EndObject(header);
    // A layout of no columns has no width to share out: one column.
    ny.antallSpalter = std::max(ny.antallSpalter, 1);
    *this = ny;
}

// ---------------------------------------------------------------- TverrprofilUtskrift


TverrprofilUtskrift::TverrprofilUtskrift() { SettTegner(TverrprofilUtskriftTegner(this)); }

TverrprofilUtskrift::TverrprofilUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver)
    : Utskrift(tittel, parsell, nullptr, skriver) {
    // The drawer is given this job, through which GiTabell finds the project's station table.
    SettTegner(TverrprofilUtskriftTegner(this));
}

TverrprofilUtskriftTegner& TverrprofilUtskrift::GiTverrprofilTegner() const {
    // A cast to a reference: it throws std::bad_cast if the job's drawer has been replaced by one
    // of another type.
    return dynamic_cast<TverrprofilUtskriftTegner&>(GiTegner());
}

int TverrprofilUtskrift::Egenskaper(QObject* parent) {
    return PrintServices::Required("TverrprofilUtskrift::Egenskaper").CrossSectionSheet(parent, *this);
}

void TverrprofilUtskrift::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Utskrift::Write(out);
    out.EndObject(header);
}

void TverrprofilUtskrift::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    // The version answered is not used, because the record holds nothing but the base job's.
    in.ReadHeader(header);
    Utskrift::Read(in);
    in.EndObject(header);
}

void InstallerTverrprofilUtskrift() {
    // The lambda captures nothing, so it can be kept and called at any later time. The printer is
    // left at its default of null.
    UtskriftBatch::RegistrerJobbtype(0, [](Parsell& parsell, const std::string& tittel) -> std::unique_ptr<Utskrift> {
        return std::make_unique<TverrprofilUtskrift>(tittel, &parsell);
    });
}

void AvinstallerTverrprofilUtskrift() { UtskriftBatch::RegistrerJobbtype(0, {}); }
