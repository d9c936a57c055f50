// The project's own sections of the project report, written through the report
// document interface whatever the format. Tables are written in the fixed calling
// order the writers rely on: columns, StartInnhold, then exactly one cell per column
// in every row.

#include "alignment/horizontal/report/HorisontalkurvaturRapport.h"
#include "core/numformat/TallFormat.h"
#include "core/report/DocBase.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "project/document/Parsell.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cmath>
#include <ios>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tkl::LoadStringA;

constexpr int kSidefParameter = 78;  // the typical section's side offset
constexpr int kSenterlinje = 23;     // the theme point of the centre line
// Theme points 0 to this one exist per side and are asked for on both sides. The centre line, one
// number above, has no side of its own and is asked for once, as side 0.
constexpr int kSisteTemapunkt = 22;

const char kStrek[] = "-";

TallFormat Format(unsigned type) { return *HentTallFormat(type); }

// Cuts spaces, tabs and line ends from both ends: two spaces, "a b" and one more space give start
// 2, slutt 4 and a length of 3. Text of nothing but such characters must be caught before substr,
// which throws on a start of npos.
std::string Trim(const std::string& s) {
    const auto start = s.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return {};
    const auto slutt = s.find_last_not_of(" \t\r\n");
    return s.substr(start, slutt - start + 1);
}

// A value of blanks alone gives no entry, so the list shows no heading text without something
// beside it. What is written is the trimmed value.
void LeggTilOmIkkeTom(Report::IList& liste, int ledetekstId, const std::string& verdi) {
    const std::string trimmet = Trim(verdi);
    if (!trimmet.empty()) liste.LeggTil(LoadStringA(ledetekstId), trimmet);
}

// "-" in n cells.
void Streker(Report::ITable& t, int n) {
    for (int i = 0; i < n; ++i) t.Tekst(kStrek, "");
}

// Writes exactly one cell whichever way it goes, so a missing value cannot shift the cells after
// it into the wrong columns.
void TallEllerStrek(Report::ITable& t, const std::optional<double>& v) {
    if (v)
        t.Tall(*v, "");
    else
        t.Tekst(kStrek, "");
}

// The height of a boundary at an offset when the boundary exists, calculates, has
// points and can give one; nothing otherwise (a value that cannot be computed is
// shown as "-").
std::optional<double> HoeydeVed(Lagskille* linje, double x) {
    if (!linje) return std::nullopt;
    try {
        // The order matters: the boundary is calculated before its points are looked at, and
        // GiHoeyde is not asked about a boundary without points.
        if (!linje->Beregn() || linje->GiPunkter().empty()) return std::nullopt;
        return linje->GiHoeyde(x);
    } catch (const tkl::busy::Cancellation&) {
        // Cancellation has its own handler ahead of the general one, so that a cancelled report is
        // not taken for a missing value and carried on with.
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A value that may fail to compute: nothing then (shown as "-"). A cancellation of
// the report passes.
template <class F>
std::optional<double> Forsoek(F&& f) {
    try {
        // A plain number from f is wrapped in the optional here, so the radius lambdas can return
        // a double directly.
        return f();
    } catch (const tkl::busy::Cancellation&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The order of the arguments sets the sign, and one missing operand makes the result missing. A
// height of 100.0 minus one of 97.5 gives 2.5; with either of them absent the cell becomes a dash.
std::optional<double> Differanse(const std::optional<double>& a, const std::optional<double>& b) {
    if (a && b) return *a - *b;
    return std::nullopt;
}

// Curvature 0.004 gives radius 250, and -0.004 gives -250, so the direction of the bend survives.
// Zero curvature, a straight, is given as 0 instead of being divided by.
double Radius(double krumning) { return krumning == 0.0 ? 0.0 : 1.0 / krumning; }

// A station written in the station format: fixed, padded to its width.
std::string StasjonIFormat(double x) {
    std::ostringstream ut;
    SettTallFormat(ut, Format(Profilnummer));
    ut << x;
    return ut.str();
}

// The calculation range, when the typical section has a construction extent.
struct Beregningstrekning {
    bool finnes = false;
    double start = 0.0;
    double slutt = 0.0;
    // Both ends belong to the range: with 100 to 200, stations 100 and 200 are inside. Without an
    // extent the answer is false for every station, so the loops need not test finnes again.
    bool Inneholder(double x) const { return finnes && x >= start && x <= slutt; }
};

// A missing typical section and one without an extent come out the same: finnes stays false, and
// start and slutt keep zeros that mean nothing.
Beregningstrekning GiBeregningstrekning(const Normalprofil* n) {
    Beregningstrekning b;
    if (n && n->HarUtstrekning()) {
        b.finnes = true;
        b.start = n->GiStartprofil();
        b.slutt = n->GiSluttprofil();
    }
    return b;
}

// The caller must have checked finnes first; otherwise the two zeros of an absent range would be
// printed as stations.
void SkrivBeregningstrekning(Report::DocBase& doc, const Beregningstrekning& b) {
    doc.StartAvsnitt();
    doc.Tekst(LoadStringA(5117) + StasjonIFormat(b.start) + " - " + StasjonIFormat(b.slutt));
    doc.AvsluttAvsnitt();
}

// Typical-section parameter 78 on a side at a station; nothing without a typical
// section or where it has no value.
std::optional<double> Sidef(const Normalprofil* n, int side, double x) {
    if (!n) return std::nullopt;
    return Forsoek([&] { return n->GiParameterVerdi(kSidefParameter, side, x); });
}

// The tests run from cheap to costly, and the null test has to come first. The tables call
// GiKoordinat without Forsoek around it, so this answer is what stands between them and an
// alignment that is absent, empty, has a clothoid or does not calculate.
bool KanGiKoordinater(Horisontalkurvatur* h) { return h && h->GiAntall() > 0 && !h->HarKlotoide() && h->Beregn(); }

// One step of the enclosing progress section per item.
struct Fremdrift {
    // The count becomes the divisor of the progress weight, so zero items are counted as one.
    explicit Fremdrift(unsigned antall) : antall(static_cast<int>(antall > 0 ? antall : 1)) {}
    void Steg() { tkl::busy::Section steg(1, antall); }
    int antall;
};

}  // namespace

// Writes one report section, chosen by number. A number outside 0 to 10 writes nothing, and so
// does a section whose part of the project is absent: the pointer is tested here for 3, 4, 5 and
// 8, and inside the called method for 1, 2, 6, 7, 9 and 10.
void Parsell::GenererRapportdel(int del, Report::DocBase& doc) {
    switch (del) {
        case 0: GenererAdmInfoRapport(doc); break;
        case 1: GenererTverrprofilRapport(doc); break;
        case 2: GenererLengdeprofilRapport(doc); break;
        case 3:
            if (horisontal_) hkurv::Rapport(*horisontal_, doc);
            break;
        case 4:
            if (vertikal_) vertikal_->Rapport(doc);
            break;
        case 5:
            if (normalprofil_) {
                tkl::busy::Section s(100, 100);
                normalprofil_->GenererRapport(doc);
            }
            break;
        case 6: GenererKonstruksjonRapport(doc); break;
        case 7: GenererLedningRapport(doc); break;
        case 8:
            if (stikkrenner_) {
                tkl::busy::Section s(100, 100);
                stikkrenner_->GenererRapport(doc);
            }
            break;
        // Sections 9 and 10 are the same tables from one method: 9 with the total row alone, 10
        // with a row per cross-section above it.
        case 9: GenererMengdeRapport(doc, false); break;
        case 10: GenererMengdeRapport(doc, true); break;
        default: break;
    }
}

void Parsell::GenererAdmInfoRapport(Report::DocBase& doc) const {
    const AdmInfo& a = admInfo_;
    {
        // The block ends the list's life before the first contact heading goes to the same
        // document.
        Report::TList liste(doc.LagListe(20));
        LeggTilOmIkkeTom(liste, 7121, a.ProsjektNavn);
        LeggTilOmIkkeTom(liste, 7122, a.ProsjektNummer);
        LeggTilOmIkkeTom(liste, 7123, a.ProsjektAnsvarlig);
        LeggTilOmIkkeTom(liste, 7124, a.Saksbehandler);
    }
    const auto kontakt = [&doc](const AdmInfo::Kontakt& k, int overskrift) {
        // The name decides: a contact without one is left out whole, heading included, even where
        // an address or telephone number is filled in.
        if (Trim(k.Navn).empty()) return;
        doc.Overskrift(LoadStringA(overskrift), 3);
        Report::TList liste(doc.LagListe(20));
        LeggTilOmIkkeTom(liste, 7130, k.Navn);
        LeggTilOmIkkeTom(liste, 7131, k.GiAdresseSomEnLinje());
        LeggTilOmIkkeTom(liste, 7132, k.Telefon);
        LeggTilOmIkkeTom(liste, 7133, k.Telefax);
        LeggTilOmIkkeTom(liste, 7134, k.EPost);
        LeggTilOmIkkeTom(liste, 7135, k.WWW);
    };
    kontakt(a.Oppdragsgiver, 7125);
    kontakt(a.Konsulent, 7126);
    // Trimming serves only the test for an empty comment. The text itself goes out as it was
    // entered, with its blanks and line breaks.
    if (!Trim(a.Kommentar).empty()) {
        doc.Overskrift(LoadStringA(7127), 3);
        doc.StartAvsnitt();
        doc.Tekst(a.Kommentar);
        doc.AvsluttAvsnitt();
    }
}

void Parsell::GenererTverrprofilRapport(Report::DocBase& doc) const {
    if (!profilinndeling_ || profilinndeling_->GiAntall() == 0) return;
    tkl::busy::Section hele(100, 100);
    Report::TTable t(doc.LagTabell());
    t.Nullstill();
    t.LeggTilKolonne(Format(Profilnummer), 5124, "(m)", Report::kHoeyre);
    t.LeggTilKolonneUtenTittel({18, 0}, 5125, Report::kVenstre);
    t.LeggTilKolonneUtenTittel({12, 0}, 5126, Report::kVenstre);
    // These three bring the table to six columns. The cells come from
    // EnkeltTverrprofil::GenererRapport, so a column added or moved here needs the same change
    // there.
    for (int id : {5127, 5128, 5129}) t.LeggTilKolonne({13, 2}, id, "", Report::kHoeyre);
    t.StartInnhold();
    Fremdrift fremdrift(profilinndeling_->GiAntall());
    // Unlike the other tables by cross-section, this one does not look at the calculation range:
    // each cross-section of the project is handed to the row writer.
    for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i) {
        fremdrift.Steg();
        dynamic_cast<const EnkeltTverrprofil&>(profilinndeling_->Element(i)).GenererRapport(t);
    }
}

// One row per cross-section, also for those outside the calculation range. Out there just the
// slope length and the two radii are withheld for that reason; the other cells depend on what can
// be calculated at the station.
void Parsell::GenererLengdeprofilRapport(Report::DocBase& doc) const {
    if (!profilinndeling_ || profilinndeling_->GiAntall() == 0) return;
    tkl::busy::Section hele(100, 100);
    const Beregningstrekning trekning = GiBeregningstrekning(normalprofil_.get());
    if (trekning.finnes) SkrivBeregningstrekning(doc, trekning);

    Report::TTable t(doc.LagTabell());
    t.Nullstill();
    t.LeggTilKolonneUtenTittel({5, 0}, 5183, Report::kHoeyre);
    // The order here is the order in which the loop below writes its cells. With the running
    // number in front there are 14 columns, and each path through a row must write 14 cells.
    const std::pair<int, unsigned> kolonner[] = {
        {5184, Profilnummer}, {5185, Profilnummer}, {5146, Koordinat}, {5147, Koordinat},
        {5186, Hoeyde},       {5187, Hoeyde},       {5188, Hoeyde},    {7151, Dybde},
        {7152, Dybde},        {7153, Dybde},        {5189, Avstand},   {5190, RadiusHorisontal},
        {7155, RadiusVertikal}};
    for (const auto& [id, type] : kolonner) t.LeggTilKolonne(Format(type), id, "(m)", Report::kHoeyre);
    t.StartInnhold();

    Horisontalkurvatur* h = horisontal_.get();
    Vertikalkurvatur* v = vertikal_.get();
    const bool koordinater = KanGiKoordinater(h);
    // A weaker demand than the one for coordinates: an alignment with a clothoid shows dashes for
    // its coordinates but can still show its radius.
    const bool hBeregnet = h && h->Beregn();
    const bool vBeregnet = v && v->Beregn();

    // The stations rise down the table: one walk along the profile for all of them.
    std::optional<Vertikalkurvatur::Skraalengder> skraalengder;
    if (vBeregnet) skraalengder.emplace(*v);
    Fremdrift fremdrift(profilinndeling_->GiAntall());
    for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i) {
        fremdrift.Steg();
        auto& tp = dynamic_cast<EnkeltTverrprofil&>(profilinndeling_->Element(i));
        const double x = tp.GiProfilnummer();
        const bool iTrekning = trekning.Inneholder(x);
        // Calculated before the construction profile is fetched further down. When it fails, the
        // profile height and the formation height become dashes, while the terrain height is still
        // tried, since HoeydeVed calculates that boundary itself.
        const bool beregnet = tp.Beregn();

        t.NyRad("");
        t.Tall(static_cast<double>(i + 1), "");
        t.Tall(x, "");
        // skraalengder holds a value only when vBeregnet is true, so that test has to guard the
        // dereference.
        TallEllerStrek(t, vBeregnet && iTrekning ? Forsoek([&] { return skraalengder->Gi(x); }) : std::nullopt);
        if (koordinater) {
            const auto p = h->GiKoordinat(x, 0.0);
            // y is written before x, to match the two coordinate headings; the construction table
            // does the same.
            t.Tall(p.y, "");
            t.Tall(p.x, "");
        } else {
            Streker(t, 2);
        }
        // The heights in this table are taken at offset 0. This one is also the reference for the
        // three difference columns, so without it they are dashes as well.
        const std::optional<double> terreng = HoeydeVed(tp.GiLagskille(::kTerreng), 0.0);
        TallEllerStrek(t, terreng);
        TallEllerStrek(t, beregnet && v ? Forsoek([&] { return v->GiHoeyde(x); }) : std::nullopt);
        std::optional<double> planum;
        if (beregnet && tp.GiKonstruksjonsprofil()) planum = HoeydeVed(&tp.GiKonstruksjonsprofil()->GiPlanum(), 0.0);
        TallEllerStrek(t, planum);
        if (const auto relpl = Differanse(planum, terreng)) {
            // The sign is shown: above or below the terrain matters here.
            doc.strom.setf(std::ios_base::showpos);
            t.Tall(*relpl, "");
            // The flag stays set on the stream until it is cleared, and would otherwise put a plus
            // on later numbers written through it.
            doc.strom.unsetf(std::ios_base::showpos);
        } else {
            t.Tekst(kStrek, "");
        }
        // Terrain minus boundary, so a depth counts positive downwards: terrain at 100.0 and a
        // boundary at 97.5 give 2.5. The column before has the terrain as the subtrahend and
        // counts positive upwards.
        TallEllerStrek(t, Differanse(terreng, HoeydeVed(tp.GiLagskille(::kMasseutskiftningsbunn), 0.0)));
        TallEllerStrek(t, Differanse(terreng, HoeydeVed(tp.GiLagskille(::kFjelltopp), 0.0)));
        TallEllerStrek(t, Sidef(normalprofil_.get(), 0, x));
        // 0 and a dash mean different things here: 0 is a straight, a dash is a station outside
        // the range or a curvature that could not be computed.
        TallEllerStrek(t, hBeregnet && iTrekning ? Forsoek([&] { return Radius(h->GiKrumning(x)); }) : std::nullopt);
        TallEllerStrek(t, vBeregnet && iTrekning ? Forsoek([&] { return Radius(v->GiKrumning(x)); }) : std::nullopt);
        t.AvsluttRad();
    }
}

void Parsell::GenererKonstruksjonRapport(Report::DocBase& doc) const {
    if (!profilinndeling_ || profilinndeling_->GiAntall() == 0) return;
    const Beregningstrekning trekning = GiBeregningstrekning(normalprofil_.get());
    // The rows are limited to the range, so without one there is no heading and no table at all.
    if (!trekning.finnes) return;
    tkl::busy::Section hele(100, 100);
    SkrivBeregningstrekning(doc, trekning);

    Report::TTable t(doc.LagTabell());
    t.Nullstill();
    t.LeggTilKolonne(Format(Profilnummer), 5142, "(m)", Report::kHoeyre);
    t.LeggTilKolonneUtenTittel({18, 0}, 5143, Report::kVenstre);
    t.LeggTilKolonneUtenTittel({8, 0}, 5144, Report::kVenstre);
    t.LeggTilKolonne(Format(Avstand), 5145, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Avstand), 5159, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Koordinat), 5146, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Koordinat), 5147, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Hoeyde), 5148, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Hoeyde), 5186, "(m)", Report::kHoeyre);
    t.LeggTilKolonne(Format(Dybde), 5149, "(m)", Report::kHoeyre);
    t.StartInnhold();

    Horisontalkurvatur* h = horisontal_.get();
    const bool koordinater = KanGiKoordinater(h);
    const Normalprofil* n = normalprofil_.get();

    // The separator row goes between cross-sections, never after the last one the
    // table shows.
    unsigned siste = 0;
    // With stations 10, 20, 30 and 40 and the range 15 to 35, siste becomes 2, and a separator
    // follows index 1 but not index 2. If no station is inside, siste stays 0 and is not used, as
    // the loop below then writes no rows.
    for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i)
        if (trekning.Inneholder(profilinndeling_->Element(i).GiProfilnummer())) siste = i;

    Fremdrift fremdrift(profilinndeling_->GiAntall());
    for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i) {
        // Counted before the range test, so that skipped cross-sections also move the progress and
        // it reaches its end.
        fremdrift.Steg();
        Tverrprofil& element = profilinndeling_->Element(i);
        if (!trekning.Inneholder(element.GiProfilnummer())) continue;
        auto* tp = dynamic_cast<EnkeltTverrprofil*>(&element);
        if (!tp) throw std::runtime_error("Parsell::GenererKonstruksjonRapport: Error");
        if (!tp->Beregn()) {
            t.NyRad("");
            t.Tall(tp->GiProfilnummer(), "");
            // The station plus nine dashes fill the ten columns. The cross-section keeps its place
            // in the table, but gets no separator row after it.
            Streker(t, 9);
            t.AvsluttRad();
            continue;
        }
        KorrigertLagskille* terreng = tp->GiLagskille(::kTerreng);
        // Writes the row of theme point a on side s, 0 being the left. A point the profile does
        // not have gives no row, whereas a construction profile that is absent or not a Vegprofil
        // ends the section with an exception.
        const auto punkt = [&](int a, int s) {
            auto* vp = dynamic_cast<Vegprofil*>(tp->GiKonstruksjonsprofil());
            if (!vp)
                throw std::runtime_error("Parsell::GenererKonstruksjonRapport::<unnamed-tag>::SkrivPunkt: Error");
            if (!vp->HarTemapunkt(a, s)) return;
            const auto q = vp->GiTemapunkt(a, s);
            const double x = vp->GiProfilnummer();
            const double d = q.x;
            const double z = q.y;
            t.NyRad("");
            t.Tall(x, "");
            t.Tekst(Vegprofil::TemakodeNavn(a), "");
            t.Tekst(a == kSenterlinje ? std::string() : LoadStringA(s == 0 ? 5166 : 5167), "");
            t.Tall(d, "");
            // The distance with the side offset of the same side taken out: a point at 5.75 with a
            // side offset of 0.25 shows 5.5. Where the parameter has no value the cell is a dash,
            // not the uncorrected distance.
            TallEllerStrek(t, Differanse(d, Sidef(n, s, x)));
            if (koordinater) {
                const auto p = h->GiKoordinat(x, d);
                t.Tall(p.y, "");
                t.Tall(p.x, "");
            } else {
                Streker(t, 2);
            }
            t.Tall(z, "");
            // The terrain is taken at the point's own offset, not at the centre. Its height and
            // the point's height above it stand or fall together, hence two cells in both
            // branches.
            if (const auto th = HoeydeVed(terreng, d)) {
                t.Tall(*th, "");
                t.Tall(z - *th, "");
            } else {
                Streker(t, 2);
            }
            t.AvsluttRad();
        };
        // Left side from the highest number down, then the centre line, then the right side
        // upwards, so the rows mirror each other about the centre line.
        for (int a = kSisteTemapunkt; a >= 0; --a) punkt(a, 0);
        punkt(kSenterlinje, 0);
        for (int a = 0; a <= kSisteTemapunkt; ++a) punkt(a, 1);
        if (i != siste) {
            t.NyRad("delerad");
            Streker(t, 10);
            t.AvsluttRad();
        }
    }
}

void Parsell::GenererLedningRapport(Report::DocBase& doc) const {
    if (!ledninger_) return;
    tkl::busy::Section hele(100, 100);
    Fremdrift fremdrift(ledninger_->GiAntall());
    for (unsigned i = 0; i < ledninger_->GiAntall(); ++i) {
        fremdrift.Steg();
        const Ledning& l = ledninger_->Element(i);
        // Skipped before the heading is written, so that an empty one does not leave a heading
        // with nothing under it.
        if (l.GiAntall() == 0) continue;
        doc.Overskrift(l.GiNavn(), 3);
        l.GenererRapport(doc);
    }
}

namespace {

// What the quantity tables share: the document, the cross-sections in the range with
// their quantities (nothing where they cannot be computed) and the totals.
struct MengdeRapportKontekst {
    Report::DocBase& doc;
    bool detaljert;
    // Filled for the detailed report alone, in rising station order; otherwise it stays empty.
    std::vector<std::pair<double, std::optional<Massebalanse::Mengder>>> rader;
    Massebalanse::Mengder total;

    // The first column: the station of each row, or a column without heading that
    // holds only "Total".
    void FoersteKolonne(Report::ITable& t) const {
        if (detaljert)
            t.LeggTilKolonne(Format(Profilnummer), 5192, "(m)", Report::kHoeyre);
        else
            t.LeggTilKolonneUtenTittel({6, 0}, 0, Report::kVenstre);
    }

    // A table of the first column and the given columns (heading id, unit); a row
    // per cross-section when detailed, then the total row.
    template <class Verdier>
    void Tabell(const std::vector<std::pair<int, const char*>>& kolonner, Verdier verdier) const {
        // The callback verdier must write one cell for each entry of kolonner, as the dashes of a
        // row without quantities do. Rows are handed to it in station order with the total last,
        // which lets a callback keep a running sum; its last argument is true for the total row.
        Report::TTable t(doc.LagTabell());
        t.Nullstill();
        FoersteKolonne(t);
        const TallFormat mengde = Format(Mengde);
        for (const auto& [id, enhet] : kolonner) t.LeggTilKolonne(mengde, id, enhet, Report::kHoeyre);
        t.StartInnhold();
        const int n = static_cast<int>(kolonner.size());
        if (detaljert) {
            for (const auto& [x, q] : rader) {
                t.NyRad("");
                t.Tall(x, "");
                if (q)
                    verdier(t, *q, false);
                else
                    Streker(t, n);
                t.AvsluttRad();
            }
        }
        t.NyRad("");
        t.Tekst(LoadStringA(5133), "");
        verdier(t, total, true);
        t.AvsluttRad();
    }

    void Overbygning(const std::string& navn, std::size_t k) const {
        for (int areal = 0; areal < 2; ++areal) {
            doc.Overskrift(navn + ", " + LoadStringA(areal ? 7181 : 7180), 3);
            const char* enhet = areal ? "(m²)" : "(m³)";
            Tabell({{5156, enhet}, {5157, enhet}, {5165, enhet}, {5158, enhet}, {5168, enhet}},
                   [k, areal](Report::ITable& t, const Massebalanse::Mengder& q, bool) {
                       // Volumes and areas lie interleaved, a pair for each of the five columns:
                       // the volume table reads k, k+2 up to k+8, the area table k+1, k+3 up to
                       // k+9.
                       for (std::size_t l = 0; l < 5; ++l) t.Tall(q[k + static_cast<std::size_t>(areal) + 2 * l], "");
                   });
        }
    }
};

std::string Faktor(double verdi) {
    std::ostringstream ut;
    ut.setf(std::ios_base::fixed, std::ios_base::floatfield);
    ut.precision(2);
    ut << verdi;
    return ut.str();
}

}  // namespace

void Parsell::GenererMengdeRapport(Report::DocBase& doc, bool detaljert) {
    if (!profilinndeling_ || profilinndeling_->GiAntall() == 0) return;
    const Beregningstrekning trekning = GiBeregningstrekning(normalprofil_.get());
    // The sections the totals leave out are named before the totals are read.
    // One paragraph a line: the note, then each cause.
    const auto skrivMerknad = [&] {
        const std::string merknad = GiMerknadUtenMengder();
        for (std::size_t fra = 0; fra < merknad.size();) {
            // The last line has no line end after it, so npos is brought down to the size. For
            // "a\nb" the pieces are 0 to 1 and 2 to 3; fra then becomes 4 and the loop ends. An
            // empty note gives no paragraph.
            const std::size_t slutt = std::min(merknad.find('\n', fra), merknad.size());
            doc.StartAvsnitt();
            doc.Tekst(merknad.substr(fra, slutt - fra));
            doc.AvsluttAvsnitt();
            fra = slutt + 1;
        }
    };
    if (!trekning.finnes) {
        // No totals; an extent that ends before it starts is named as why.
        skrivMerknad();
        return;
    }
    tkl::busy::Section hele(100, 100);
    SkrivBeregningstrekning(doc, trekning);
    skrivMerknad();

    MengdeRapportKontekst k{doc, detaljert, {}, {}};
    {
        // The quantities of every cross-section are computed once for all tables.
        tkl::busy::Section steg(detaljert ? 50 : 1, 100);
        if (detaljert) {
            // If the horizontal alignment is absent or does not calculate, the stations are still
            // listed, with dashes for their quantities.
            const bool hBeregnet = horisontal_ && horisontal_->Beregn();
            Fremdrift fremdrift(profilinndeling_->GiAntall());
            for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i) {
                fremdrift.Steg();
                Tverrprofil& tp = profilinndeling_->Element(i);
                const double x = tp.GiProfilnummer();
                if (x < trekning.start) continue;
                // Stopping here relies on the cross-sections lying in rising station order. Both
                // ends of the range are included, as in Inneholder.
                if (x > trekning.slutt) break;
                std::optional<Massebalanse::Mengder> q;
                if (hBeregnet && tp.Beregn()) {
                    try {
                        q = GiProfilMengder(i);
                    } catch (const tkl::busy::Cancellation&) {
                        throw;
                    } catch (const std::exception&) {
                        q.reset();
                    }
                }
                k.rader.emplace_back(x, q);
            }
        }
        // The total is asked for separately, not summed from the rows, so the short report gets it
        // without computing rows.
        k.total = GiMengder();
    }

    // The weights complete those of the computing step: 50 and 50 when detailed, 1 and 99
    // otherwise.
    tkl::busy::Section tabeller(detaljert ? 50 : 99, 100);
    // One step for each of the five table groups below. The steps for the two pavements stand
    // outside their conditions, so the count is reached without them too.
    Fremdrift fremdrift(5);
    fremdrift.Steg();
    doc.Overskrift(LoadStringA(5191), 3);
    k.Tabell({{5193, "(m³)"}, {5194, "(m³)"}, {5195, "(m³)"}, {5196, "(m³)"}, {5199, "(m³)"}, {5197, "(m³)"},
              {5198, "(m²)"}},
             [](Report::ITable& t, const Massebalanse::Mengder& q, bool) {
                 // The headings above follow the index order of the first seven quantities; the
                 // seventh is an area, the others volumes.
                 for (std::size_t i = 0; i < 7; ++i) t.Tall(q[i], "");
             });

    fremdrift.Steg();
    const Massebalanse::Korreksjonsfaktorer& f = faktorer_;
    doc.Overskrift(LoadStringA(5155), 3);
    doc.StartAvsnitt();
    doc.Tekst(LoadStringA(5154) + ": " + LoadStringA(5193) + " = " + Faktor(f.fylling) + ", " + LoadStringA(5195) +
              " = " + Faktor(f.jord) + ", " + LoadStringA(5196) + " = " + Faktor(f.fjell) + ".");
    doc.AvsluttAvsnitt();
    // Lives outside the callback because it carries the sum from row to row. A row of dashes does
    // not call the callback and leaves the sum as it was.
    double akkumulert = 0.0;
    k.Tabell({{5193, "(m³)"}, {5151, "(m³)"}, {5195, "(m³)"}, {5196, "(m³)"}, {5152, "(m³)"}, {5153, "(m³)"}},
             [&f, &akkumulert](Report::ITable& t, const Massebalanse::Mengder& q, bool total) {
                 const Massebalanse::Balanse b = Massebalanse::BeregnBalanse(q, f);
                 akkumulert += b.balanse;
                 t.Tall(b.fylling, "");
                 t.Tall(b.skjaering, "");
                 t.Tall(b.jord, "");
                 t.Tall(b.fjell, "");
                 t.Tall(b.balanse, "");
                 // The total row passes through the addition above as well, so the running sum
                 // would count everything twice there. Rows of 10 and -4 show 10 and 6; the total
                 // of 6 lifts the sum to 12, but the cell shows 6.
                 t.Tall(total ? b.balanse : akkumulert, "");
             });

    fremdrift.Steg();
    k.Overbygning(LoadStringA(7183), Massebalanse::Mengder::Overbygning(0, 0));
    fremdrift.Steg();
    // normalprofil_ needs no test of its own: a range exists only when there is a typical section.
    // Side 0 goes with quantity group 1 and side 1 with group 2, group 0 being the one written
    // above.
    if (normalprofil_->HarFortau(0))
        k.Overbygning(LoadStringA(7182) + ", " + LoadStringA(7184), Massebalanse::Mengder::Overbygning(1, 0));
    fremdrift.Steg();
    if (normalprofil_->HarFortau(1))
        k.Overbygning(LoadStringA(7182) + ", " + LoadStringA(7185), Massebalanse::Mengder::Overbygning(2, 0));
}
