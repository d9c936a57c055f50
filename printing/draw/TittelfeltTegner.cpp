/*
 * Draws the title block of a printed sheet and works out how each text is fitted into its field.
 * Tegn keeps the given origin in origo_, which the drawing helpers add to block-relative
 * positions, then paints fill, revision table, grid with labels and texts, and last the frame. A
 * text goes from its place (GiPlass or GiRevisjonsplass) to Tekst, which calls Tilpass when it is
 * too wide; VisteTegn asks the same Tilpass, so its answer follows the drawing. Measuring uses the
 * font selected in the DC, so a font must be selected before its widths are asked for. Write and
 * Read store the appearance, and Read also takes two older layouts.
 */
#include "printing/draw/TittelfeltTegner.h"

#include "printing/info/UtskriftInfo.h"
#include "toolkit/util/LoadString.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/SynligTekst.h"

#include <algorithm>
#include <cstring>
#include <tuple>

using platform::DC;
using platform::Point;

namespace {

const platform::Colour kGraa = platform::RGB(128, 128, 128);
const platform::Colour kSvart = platform::RGB(0, 0, 0);

Skrift Arial(int hoeyde) { return Skrift("Arial", hoeyde, kSvart, 400, false, false, false); }

constexpr unsigned kVenstre = platform::TA_BASELINE | platform::TA_LEFT;    // 24
constexpr unsigned kSentrert = platform::TA_BASELINE | platform::TA_CENTER;  // 30

}  // namespace

TittelfeltTegner::TittelfeltTegner()
    : skillestrekPenn(kGraa, 2),
      rammePenn(kGraa, 4),
      bakgrunnFyll(platform::RGB(255, 255, 255)),
      revisjonsstrekPenn(kGraa, 1) {
    SettStandardSkrifter();
    SettAlternativ(0, true);
    SettAlternativ(1, false);
}

// Used by the constructor and by Read for stored versions that hold no fonts, so changing a height
// here also changes how those old blocks look.
void TittelfeltTegner::SettStandardSkrifter() {
    oppdragsgiverSkrift = Arial(50);
    prosjektnavnSkrift = Arial(40);
    tittelSkrift = Arial(30);
    konsulentnavnSkrift = Arial(40);
    konsulentdetaljerSkrift = Arial(20);
    felttittelSkrift = Arial(20);
    feltdataSkrift = Arial(30);
    revisjonstittelSkrift = Arial(20);
    revisjonsdataSkrift = Arial(20);
}

// Zero means no table at all: the option is off, no info is set or the list is empty. Both the
// block's height and the choice to draw the table rest on this number, so they agree.
int TittelfeltTegner::AntallRevisjonsrader() const {
    if (!Bit(0) || !info_) return 0;
    // No sheet holds a million rows; a damaged file cannot make the height overflow.
    return static_cast<int>(std::min<std::size_t>(info_->GiRevisjoner().size(), 1000000));
}

platform::Size TittelfeltTegner::GiStoerrelse() const {
    const int n = AntallRevisjonsrader();
    // The headings take 400 to 440 and each row 40 more, so three rows give 440 + 120 = 560.
    // Without rows the heading strip goes too and the height is 400.
    return {kBredde, n > 0 ? 440 + 40 * n : kHoeyde};
}

// Draws with whatever pen the caller has selected, in block-relative positions.
void TittelfeltTegner::Linje(DC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo({origo_.x + x1, origo_.y + y1});
    dc.LineTo({origo_.x + x2, origo_.y + y2});
}

void TittelfeltTegner::Tegn(DC& dc, Point origo) {
    // Must come first: the lines, labels and texts below are all placed from it.
    origo_ = origo;
    const int hoeyde = GiStoerrelse().cy;
    // With y upwards the top edge is the larger y, so the height is added to the second value and
    // the fourth is the origin itself.
    const platform::Rect ramme{origo.x, origo.y + hoeyde, origo.x + kBredde, origo.y};
    // The fill is painted before everything else, since it would cover what is already drawn. The
    // null pen keeps it from getting an outline of its own.
    if (Bit(1)) {
        ValgtFyll fyll(dc, bakgrunnFyll);
        const platform::Pen forrige = dc.SelectPen(platform::Pen{platform::PS_NULL, 0, 0, {}});
        dc.Rectangle(ramme);
        dc.SelectPen(forrige);
    }
    if (AntallRevisjonsrader() > 0) TegnRevisjonsfelt(dc);
    TegnFelter(dc);
    {
        // The frame comes last and so lies over the ends of the dividing lines. The null brush
        // leaves the inside alone; a filled rectangle here would wipe out the block's contents.
        ValgtPenn penn(dc, rammePenn);
        const platform::Brush forrige = dc.SelectBrush(platform::Brush::null());
        dc.Rectangle(ramme);
        dc.SelectBrush(forrige);
    }
}

// Draws the grid and its labels, then the texts through TegnTekster, so an override that leaves
// out that last call prints an empty form.
void TittelfeltTegner::TegnFelter(DC& dc) {
    ValgtPenn penn(dc, skillestrekPenn);
    Linje(dc, 850, 320, 1250, 320);
    Linje(dc, 850, 240, 1250, 240);
    // Stops at 1050 so that the field to its right stays undivided from 80 to 240: it holds both
    // scales, on the baselines 160 and 120.
    Linje(dc, 0, 160, 1050, 160);
    Linje(dc, 850, 80, 1250, 80);
    Linje(dc, 850, 400, 850, 0);
    Linje(dc, 1050, 400, 1050, 80);
    Linje(dc, 1150, 80, 1150, 0);
    {
        // Each label stands 10 right of and 10 below its field's upper left corner, as 860, 390
        // for the corner 850, 400. A moved grid line needs its labels moved here and its texts in
        // GiPlass. The count passed below must match the rows.
        static const Ledetekst felt[] = {
            {860, 390, 3320, false}, {1060, 390, 3321, false}, {860, 310, 3322, false},
            {1060, 310, 3323, false}, {860, 230, 3324, false}, {1060, 230, 3325, false},
            {860, 150, 3326, false}, {860, 70, 3327, false},   {1160, 70, 3328, false},
        };
        ValgtSkrift skrift(dc, felttittelSkrift);
        TegnLedetekster(dc, felt, 9);
    }
    TegnTekster(dc);
}

// The alignment is set for each label and left in the DC afterwards; Tekst sets its own before it
// writes. A left label hangs below its point, while a centred one stands on it with its baseline.
void TittelfeltTegner::TegnLedetekster(DC& dc, const Ledetekst* ledetekster, int antall) {
    for (int i = 0; i < antall; ++i) {
        const Ledetekst& l = ledetekster[i];
        dc.SetTextAlign(l.sentrert ? kSentrert : platform::TA_LEFT | platform::TA_TOP);
        dc.TextOut({origo_.x + l.x, origo_.y + l.y}, tkl::LoadStringA(l.streng));
    }
}

namespace {

// Works on a copy, so shrinking a text never changes the block's stored font.
Skrift MedHoeyde(Skrift skrift, int hoeyde) {
    skrift.SettHoeyde(hoeyde);
    return skrift;
}

int Bredde(const DC& dc, const std::string& tekst) { return dc.GetTextExtent(tekst).cx; }

// The most characters of the text's start that, with `etter` behind them, are no
// wider than `bredde`. The width grows with the start, so halving finds it in a few
// measures even for the longest text a field holds.
std::size_t LengsteStart(const DC& dc, const std::string& tekst, int bredde, const std::string& etter = {}) {
    // The answer stays at or above `passer` and below `over`. Starting `over` one past the size
    // lets the whole text be the answer. With 10 characters of which 6 fit, the tries are 5
    // (fits), 8 (too wide), 6 (fits) and 7 (too wide), which leaves 6. If not even one character
    // fits, the result is 0.
    std::size_t passer = 0;
    std::size_t over = tekst.size() + 1;
    while (over - passer > 1) {
        const std::size_t midt = passer + (over - passer) / 2;
        if (Bredde(dc, tekst.substr(0, midt) + etter) <= bredde)
            passer = midt;
        else
            over = midt;
    }
    return passer;
}

// The longest start of the text that is no wider than `bredde`, broken after a
// blank or hyphen when the start holds one (else anywhere); the rest, without the
// blanks at the break, goes to the next line.
std::pair<std::string, std::string> Bryt(const DC& dc, const std::string& tekst, int bredde) {
    std::size_t n = LengsteStart(dc, tekst, bredde);
    if (n == tekst.size()) return {tekst, {}};
    // Looks back from the longest start for a break just before a blank, or just after a blank or
    // hyphen. In "Bro over elva" with n = 6 the search stops at p = 4, giving "Bro" and "over
    // elva". Reading tekst[p] is within the text because n is less than its size here.
    for (std::size_t p = n; p > 0; --p)
        if (tekst[p] == ' ' || tekst[p - 1] == ' ' || tekst[p - 1] == '-') {
            n = p;
            break;
        }
    std::string resten = tekst.substr(n);
    // When only blanks remain the search gives npos, and the minimum turns that into the whole
    // length, so the rest becomes empty.
    resten.erase(0, std::min(resten.size(), resten.find_first_not_of(' ')));
    std::string linje = tekst.substr(0, n);
    // For a line of blanks only, npos + 1 wraps to 0 and everything is erased.
    linje.erase(linje.find_last_not_of(' ') + 1);
    return {linje, resten};
}

// The text cut with "..." at its end so that it is no wider than `bredde`; `vist`
// gets how many of its characters the cut text shows.
std::string Kutt(const DC& dc, const std::string& tekst, int bredde, std::size_t& vist) {
    vist = tekst.size();
    if (Bredde(dc, tekst) <= bredde) return tekst;
    std::string start = tekst.substr(0, LengsteStart(dc, tekst, bredde, "..."));
    // Blanks before the dots are dropped first and `vist` is taken after, so they do not count as
    // shown.
    start.erase(start.find_last_not_of(' ') + 1);
    vist = start.size();
    return start + "...";
}

// The edges of the revision table's columns, in the order of Revisjon's fields.
constexpr int kRevisjonskant[Revisjon::kAntallFelt + 1] = {0, 50, 100, 240, 850, 950, 1050, 1150, 1250};

}  // namespace

// Tries one line in ever smaller type, then two lines if the field has a band. The smallest height
// is accepted in any case, with the text cut, so the search ends with lines to draw. The points
// returned are relative to the block; Tekst adds the origin.
TittelfeltTegner::Plassering TittelfeltTegner::Tilpass(DC& dc, const Skrift& skrift, const Felt& felt,
                                                       const std::string& tekst) {
    const int satt = skrift.GiHoeyde();
    // Rounded up, so the type never goes below the percentage: a height of 21 gives 12.6 and thus
    // 13. The step is a twentieth of the set height, at least 1 so that the loops move.
    const int minste = std::max(1, (satt * kMinsteSkriftProsent + 99) / 100);
    const int steg = std::max(1, satt / 20);
    Plassering p;
    // One line, in the set type or smaller.
    for (int h = satt; h >= minste; h = h == minste ? minste - 1 : std::max(minste, h - steg)) {
        ValgtSkrift valgt(dc, MedHoeyde(skrift, h));
        // Without a band there is no second pass, so the smallest type is taken even when too wide
        // and Kutt shortens the text. With a band the loop runs out and two lines are tried.
        if (Bredde(dc, tekst) <= felt.bredde || (h == minste && felt.topp <= felt.bunn)) {
            p.hoeyde = h;
            p.linjer.push_back({{felt.x, felt.y}, Kutt(dc, tekst, felt.bredde, p.vist)});
            return p;
        }
    }
    // Two lines in the band, the largest type first.
    for (int h = satt; h >= minste; h = h == minste ? minste - 1 : std::max(minste, h - steg)) {
        ValgtSkrift valgt(dc, MedHoeyde(skrift, h));
        const platform::TextMetrics m = dc.GetTextMetrics();
        // Two full line heights must fit the band and the second line must fit the width;
        // otherwise a smaller type is tried. At the smallest height both tests are waived and the
        // second line is cut if needed.
        if (2 * m.height > felt.topp - felt.bunn && h > minste) continue;
        auto [foerste, andre] = Bryt(dc, tekst, felt.bredde);
        if (Bredde(dc, andre) > felt.bredde && h > minste) continue;
        // The pair centred in the band.
        const int topp = (felt.topp + felt.bunn) / 2 + m.height;
        // The pair's upper edge lies one line height above the band's middle, and the baseline one
        // ascent below that edge. For a band of 320 to 240, height 36 and ascent 29: middle 280,
        // edge 316, baselines 287 and 251.
        const int y1 = topp - m.ascent;
        p.hoeyde = h;
        p.linjer.push_back({{felt.x, y1}, foerste});
        // Blanks dropped at the break count as shown. For "Bro over elva" broken after "Bro", with
        // "over elva" whole, the sum is 13 - 9 + 9 = 13, the full length.
        std::size_t vistAvAndre = 0;
        p.linjer.push_back({{felt.x, y1 - m.height}, Kutt(dc, andre, felt.bredde, vistAvAndre)});
        // The second line is the end of the text, the blanks at the break left out.
        p.vist = tekst.size() - andre.size() + vistAvAndre;
        return p;
    }
    // Reached only when the set height is below 1: neither loop then runs, and the placement has
    // no lines.
    return p;
}

void TittelfeltTegner::Tekst(DC& dc, const Plass& plass, const std::string& helTekst) {
    if (helTekst.empty()) return;
    const Skrift& skrift = plass.skrift;
    const Felt& felt = plass.felt;
    // The user's texts are cut as every label is: a text of millions of characters
    // would hold up every drawing, and what lies beyond is fitted away anyway.
    const std::string tekst(synligtekst::Synlig(helTekst));
    {
        // A text that fits is drawn in its own type, as it always was.
        ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
        if (Bredde(dc, tekst) <= felt.bredde) {
            dc.SetTextAlign(felt.sentrert ? kSentrert : kVenstre);
            dc.TextOut({origo_.x + felt.x, origo_.y + felt.y}, tekst);
            return;
        }
    }
    const Plassering p = Tilpass(dc, skrift, felt, tekst);
    // Must be the height Tilpass measured with, or the lines would no longer match the field's
    // width.
    ValgtSkrift valgt(dc, MedHoeyde(skrift, p.hoeyde), 0, platform::TRANSPARENT);
    dc.SetTextAlign(felt.sentrert ? kSentrert : kVenstre);
    for (const auto& [punkt, linje] : p.linjer)
        if (!linje.empty()) dc.TextOut({origo_.x + punkt.x, origo_.y + punkt.y}, linje);
}

// The client's baseline is 330 and the title's 220, the same numbers as in GiPlass, and must
// change with them. A descent of 10 and an ascent of 24 give a band of 320 to 244. Fonts so large
// that the edges meet or cross leave no band, and Tilpass then keeps to one line.
std::pair<int, int> TittelfeltTegner::Prosjektnavnbaand(DC& dc) const {
    int topp = 0;
    int bunn = 0;
    {
        ValgtSkrift valgt(dc, oppdragsgiverSkrift);
        topp = 330 - dc.GetTextMetrics().descent;
    }
    {
        ValgtSkrift valgt(dc, tittelSkrift);
        bunn = 220 + dc.GetTextMetrics().ascent;
    }
    return {topp, bunn};
}

std::pair<std::string, std::string> TittelfeltTegner::DelTittel(const std::string& s, bool& toLinjer) {
    const auto cr = s.find('\r');
    if (cr != std::string::npos) {
        toLinjer = true;
        // A CR as the last character would put the start beyond the end, where substr throws; the
        // minimum gives an empty second line instead.
        const std::size_t etter = std::min(s.size(), cr + 2);
        return {s.substr(0, cr), s.substr(etter)};
    }
    if (s.size() > 50) {
        std::size_t a = 50;
        for (std::size_t p = 51; p-- > 0;) {
            if (s[p] == ' ' || s[p] == '-') {
                a = p + 1;
                break;
            }
        }
        toLinjer = true;
        return {s.substr(0, a), s.substr(a)};
    }
    toLinjer = false;
    return {s, {}};
}

std::size_t TittelfeltTegner::VisteTegn(DC& dc, const Plass& plass, const std::string& helTekst) {
    // As Tekst draws it: what lies beyond a label's longest line is never drawn.
    const std::string tekst(synligtekst::Synlig(helTekst));
    const std::size_t vist = std::min(Tilpass(dc, plass.skrift, plass.felt, tekst).vist, tekst.size());
    if (vist == tekst.size() && tekst.size() < helTekst.size()) return vist - 1;
    return vist;
}

TittelfeltTegner::Plass TittelfeltTegner::GiPlass(DC& dc, Tekstfelt tekst) const {
    // The left field runs from the block's left side to the first column of fields
    // (850); the fields on the right are 200 wide, the drawing number's 300 and the
    // revision's 100, each less the blank kept at its sides.
    const int venstre = 850 - 20 - kFeltmarg;
    // These fields are centred, so x is the middle of the field: the drawing number's runs from
    // 850 to 1150, hence 1000, and its text may be 300 - 20 = 280 wide.
    const auto data = [this](int x, int y, int bredde) {
        return Plass{feltdataSkrift, {x, y, true, bredde - 2 * kFeltmarg}};
    };
    switch (tekst) {
    case Tekstfelt::kOppdragsgiver: return {oppdragsgiverSkrift, {20, 330, false, venstre}};
    case Tekstfelt::kProsjektnavn: {
        // Only the project name gets a band. It depends on the client's and title's fonts, so it
        // is measured anew on the DC in use.
        Plass p{prosjektnavnSkrift, {20, 280, false, venstre}};
        std::tie(p.felt.topp, p.felt.bunn) = Prosjektnavnbaand(dc);
        return p;
    }
    case Tekstfelt::kTittel: return {tittelSkrift, {20, 220, false, venstre}};
    case Tekstfelt::kTittel2: return {tittelSkrift, {20, 185, false, venstre}};
    case Tekstfelt::kKonsulent: return {konsulentnavnSkrift, {20, 90, false, venstre}};
    case Tekstfelt::kKonsulentadresse: return {konsulentdetaljerSkrift, {20, 50, false, venstre}};
    case Tekstfelt::kKonsulentkontakt: return {konsulentdetaljerSkrift, {20, 20, false, venstre}};
    case Tekstfelt::kTegningsnummer: return data(1000, 15, 300);
    case Tekstfelt::kRevisjon: return data(1200, 15, 100);
    case Tekstfelt::kHorisontalMaalestokk: return data(1150, 160, 200);
    case Tekstfelt::kVertikalMaalestokk: return data(1150, 120, 200);
    case Tekstfelt::kTegnetAv: return data(950, 335, 200);
    case Tekstfelt::kSidemannskontroll: return data(950, 255, 200);
    case Tekstfelt::kDato: return data(950, 175, 200);
    case Tekstfelt::kSaksbehandler: return data(1150, 335, 200);
    case Tekstfelt::kProsjektansvarlig: return data(1150, 255, 200);
    case Tekstfelt::kProsjektnummer: return data(950, 95, 200);
    }
    return data(0, 0, 0);
}

TittelfeltTegner::Plass TittelfeltTegner::GiRevisjonsplass(int kolonne, int rad) const {
    // The clamp keeps both k and k + 1 inside the table of edges. Column 3 runs from 240 to 850,
    // so its text starts at 250 and may be 590 wide; the baseline of row 2 is 450 + 80 = 530.
    const auto k = static_cast<std::size_t>(std::clamp(kolonne, 0, Revisjon::kAntallFelt - 1));
    const int venstre = kRevisjonskant[k];
    const int bredde = kRevisjonskant[k + 1] - venstre - 2 * kFeltmarg;
    return {revisjonsdataSkrift, {venstre + kFeltmarg, 450 + 40 * rad, false, bredde}};
}

std::string TittelfeltTegner::Tegningsnummer(const UtskriftInfo& info) {
    const std::string& raa = info.GiTegningsnummer();
    const char* ws = " \t\r\n\v\f";
    const auto a = raa.find_first_not_of(ws);
    // A number of nothing but white space counts as empty.
    const std::string d = a == std::string::npos ? std::string() : raa.substr(a, raa.find_last_not_of(ws) - a + 1);
    const int f = info.GiFoersteSidenummer();
    if (f <= 0) return d;
    // Added in 64 bits so that large page numbers cannot overflow. First page 5 and current page 3
    // give 7: "B-101" becomes "B-101-7", and an empty number becomes just "7".
    const long long n = static_cast<long long>(f) + info.GiSidenummer() - 1;
    return d.empty() ? std::to_string(n) : d + "-" + std::to_string(n);
}

void TittelfeltTegner::TegnTekster(DC& dc) {
    // Used when no info is set, so the texts below need no null checks of their own.
    static const UtskriftInfo tom;
    const UtskriftInfo& info = info_ ? *info_ : tom;
    const int forrigeModus = dc.SetBkMode(platform::TRANSPARENT);
    // Empty texts are skipped before GiPlass, which saves measuring the project name's band for
    // nothing.
    const auto skriv = [&](Tekstfelt felt, const std::string& tekst) {
        if (!tekst.empty()) Tekst(dc, GiPlass(dc, felt), tekst);
    };
    skriv(Tekstfelt::kOppdragsgiver, info.GiOppdragsgiver());
    skriv(Tekstfelt::kProsjektnavn, info.GiProsjektnavn());
    bool toLinjer = false;
    const auto [linje1, linje2] = DelTittel(info.GiTittel(), toLinjer);
    skriv(Tekstfelt::kTittel, linje1);
    if (toLinjer) skriv(Tekstfelt::kTittel2, linje2);
    skriv(Tekstfelt::kKonsulent, info.GiKonsulent());
    skriv(Tekstfelt::kKonsulentadresse, info.GiKonsulentadresse());
    skriv(Tekstfelt::kKonsulentkontakt, info.GiKonsulentkontakt());
    skriv(Tekstfelt::kTegningsnummer, Tegningsnummer(info));
    skriv(Tekstfelt::kRevisjon, info.GiRevisjon());
    skriv(Tekstfelt::kHorisontalMaalestokk, info.GiHorisontalMaalestokk());
    // A drawing with one scale (the plan, the cross-sections) names it once; the
    // second line is for a vertical scale of its own (the longitudinal profile).
    if (info.GiVertikalMaalestokk() != info.GiHorisontalMaalestokk())
        skriv(Tekstfelt::kVertikalMaalestokk, info.GiVertikalMaalestokk());
    skriv(Tekstfelt::kTegnetAv, info.GiTegnetAv());
    skriv(Tekstfelt::kSidemannskontroll, info.GiSidemannskontroll());
    skriv(Tekstfelt::kDato, info.GiDato());
    skriv(Tekstfelt::kSaksbehandler, info.GiSaksbehandler());
    skriv(Tekstfelt::kProsjektansvarlig, info.GiProsjektansvarlig());
    skriv(Tekstfelt::kProsjektnummer, info.GiProsjektnummer());
    dc.SetBkMode(forrigeModus);
}

// Expects at least one row, as Tegn makes sure before calling.
void TittelfeltTegner::TegnRevisjonsfelt(DC& dc) {
    const int n = AntallRevisjonsrader();
    const int topp = 440 + 40 * n;
    {
        ValgtPenn penn(dc, revisjonsstrekPenn);
        // Only the inner edges are drawn; the outer two belong to the frame.
        for (int k = 1; k < Revisjon::kAntallFelt; ++k) Linje(dc, kRevisjonskant[k], topp, kRevisjonskant[k], 400);
    }
    {
        ValgtPenn penn(dc, skillestrekPenn);
        // Drawn after the column lines, so the thicker rule between table and grid covers their
        // lower ends.
        Linje(dc, 0, 400, kBredde, 400);
    }
    {
        ValgtPenn penn(dc, revisjonsstrekPenn);
        // One line under each row, the lowest parting it from the headings. With two rows they lie
        // at 440 and 480, and the top edge at 520 is left to the frame.
        for (int i = 0; i < n; ++i) Linje(dc, 0, 440 + 40 * i, kBredde, 440 + 40 * i);
    }
    {
        // Each x is the middle of its column, as (240 + 850) / 2 = 545, so these must follow when
        // the column edges change.
        static const Ledetekst titler[] = {
            {25, 410, 3301, true},  {75, 410, 3302, true},   {170, 410, 3303, true},  {545, 410, 3304, true},
            {900, 410, 3305, true}, {1000, 410, 3306, true}, {1100, 410, 3307, true}, {1200, 410, 3308, true},
        };
        ValgtSkrift skrift(dc, revisjonstittelSkrift);
        TegnLedetekster(dc, titler, 8);
    }
    TegnRevisjoner(dc);
}

void TittelfeltTegner::TegnRevisjoner(DC& dc) {
    if (!info_) return;
    // Each text in its own cell, fitted as every text of the block is: a long change
    // never runs over the signatures beside it.
    const auto& rader = info_->GiRevisjoner();
    // Row numbers rise with y, so the first revision in the list stands lowest and later ones are
    // stacked above it.
    for (std::size_t i = 0; i < rader.size(); ++i) {
        for (int k = 0; k < Revisjon::kAntallFelt; ++k) {
            const std::string& t = rader[i].tekst[static_cast<std::size_t>(k)];
            // The text ends at its first NUL character, whatever length the string itself has.
            Tekst(dc, GiRevisjonsplass(k, static_cast<int>(i)), std::string(t.c_str(), std::strlen(t.c_str())));
        }
    }
}

// The order here is the stored format, and the newest branch of Read must match it item by item.
// The info pointer and the origin belong to a drawing in progress and are not stored.
void TittelfeltTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Tegner::Write(out);
    out << oppdragsgiverSkrift << prosjektnavnSkrift << tittelSkrift << konsulentnavnSkrift << konsulentdetaljerSkrift
        << felttittelSkrift << feltdataSkrift;
    out << skillestrekPenn << rammePenn << bakgrunnFyll << revisjonsstrekPenn;
    out << revisjonstittelSkrift << revisjonsdataSkrift;
    out.EndObject(header);
}

void TittelfeltTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int versjon = in.ReadHeader(header);
    // Reading goes into a copy, so an exception on the way leaves this object as it was. The copy
    // also carries over the info pointer and the origin, which the stream does not hold.
    TittelfeltTegner ny(*this);
    ny.Tegner::Read(in);
    if (versjon >= 3) {
        in >> ny.oppdragsgiverSkrift >> ny.prosjektnavnSkrift >> ny.tittelSkrift >> ny.konsulentnavnSkrift >>
            ny.konsulentdetaljerSkrift >> ny.felttittelSkrift >> ny.feltdataSkrift;
        in >> ny.skillestrekPenn >> ny.rammePenn >> ny.bakgrunnFyll >> ny.revisjonsstrekPenn;
        in >> ny.revisjonstittelSkrift >> ny.revisjonsdataSkrift;
    } else {
        // Older layouts start with values no longer used: one float in version 2, two ints before
        // that. They must still be read to bring the stream to the pens, which come in another
        // order than in version 3.
        if (versjon == 2) {
            float ignorert = 0;
            in >> ignorert;
        } else {
            int a = 0, b = 0;
            in >> a >> b;
        }
        in >> ny.revisjonsstrekPenn >> ny.skillestrekPenn >> ny.rammePenn >> ny.bakgrunnFyll;
        // Those layouts hold no fonts; without this the block would keep the ones it had before
        // reading.
        ny.SettStandardSkrifter();
    }
    // The object's end is read before the copy is taken over, so the block changes only when the
    // whole object has been read.
    in.EndObject(header);
    *this = ny;
}
