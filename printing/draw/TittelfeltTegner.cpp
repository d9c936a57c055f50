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

int TittelfeltTegner::AntallRevisjonsrader() const {
    if (!Bit(0) || !info_) return 0;
    // No sheet holds a million rows; a damaged file cannot make the height overflow.
    return static_cast<int>(std::min<std::size_t>(info_->GiRevisjoner().size(), 1000000));
}

platform::Size TittelfeltTegner::GiStoerrelse() const {
    const int n = AntallRevisjonsrader();
    return {kBredde, n > 0 ? 440 + 40 * n : kHoeyde};
}

void TittelfeltTegner::Linje(DC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo({origo_.x + x1, origo_.y + y1});
    dc.LineTo({origo_.x + x2, origo_.y + y2});
}

void TittelfeltTegner::Tegn(DC& dc, Point origo) {
    origo_ = origo;
    const int hoeyde = GiStoerrelse().cy;
    const platform::Rect ramme{origo.x, origo.y + hoeyde, origo.x + kBredde, origo.y};
    if (Bit(1)) {
        ValgtFyll fyll(dc, bakgrunnFyll);
        const platform::Pen forrige = dc.SelectPen(platform::Pen{platform::PS_NULL, 0, 0, {}});
        dc.Rectangle(ramme);
        dc.SelectPen(forrige);
    }
    if (AntallRevisjonsrader() > 0) TegnRevisjonsfelt(dc);
    TegnFelter(dc);
    {
        ValgtPenn penn(dc, rammePenn);
        const platform::Brush forrige = dc.SelectBrush(platform::Brush::null());
        dc.Rectangle(ramme);
        dc.SelectBrush(forrige);
    }
}

void TittelfeltTegner::TegnFelter(DC& dc) {
    ValgtPenn penn(dc, skillestrekPenn);
    Linje(dc, 850, 320, 1250, 320);
    Linje(dc, 850, 240, 1250, 240);
    Linje(dc, 0, 160, 1050, 160);
    Linje(dc, 850, 80, 1250, 80);
    Linje(dc, 850, 400, 850, 0);
    Linje(dc, 1050, 400, 1050, 80);
    Linje(dc, 1150, 80, 1150, 0);
    {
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

void TittelfeltTegner::TegnLedetekster(DC& dc, const Ledetekst* ledetekster, int antall) {
    for (int i = 0; i < antall; ++i) {
        const Ledetekst& l = ledetekster[i];
        dc.SetTextAlign(l.sentrert ? kSentrert : platform::TA_LEFT | platform::TA_TOP);
        dc.TextOut({origo_.x + l.x, origo_.y + l.y}, tkl::LoadStringA(l.streng));
    }
}

namespace {

Skrift MedHoeyde(Skrift skrift, int hoeyde) {
    skrift.SettHoeyde(hoeyde);
    return skrift;
}

int Bredde(const DC& dc, const std::string& tekst) { return dc.GetTextExtent(tekst).cx; }

// The most characters of the text's start that, with `etter` behind them, are no
// wider than `bredde`. The width grows with the start, so halving finds it in a few
// measures even for the longest text a field holds.
std::size_t LengsteStart(const DC& dc, const std::string& tekst, int bredde, const std::string& etter = {}) {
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
    for (std::size_t p = n; p > 0; --p)
        if (tekst[p] == ' ' || tekst[p - 1] == ' ' || tekst[p - 1] == '-') {
            n = p;
            break;
        }
    std::string resten = tekst.substr(n);
    resten.erase(0, std::min(resten.size(), resten.find_first_not_of(' ')));
    std::string linje = tekst.substr(0, n);
    linje.erase(linje.find_last_not_of(' ') + 1);
    return {linje, resten};
}

// The text cut with "..." at its end so that it is no wider than `bredde`.
std::string Kutt(const DC& dc, const std::string& tekst, int bredde) {
    if (Bredde(dc, tekst) <= bredde) return tekst;
    std::string start = tekst.substr(0, LengsteStart(dc, tekst, bredde, "..."));
    start.erase(start.find_last_not_of(' ') + 1);
    return start + "...";
}

}  // namespace

TittelfeltTegner::Plassering TittelfeltTegner::Tilpass(DC& dc, const Skrift& skrift, const Felt& felt,
                                                       const std::string& tekst) {
    const int satt = skrift.GiHoeyde();
    const int minste = std::max(1, (satt * kMinsteSkriftProsent + 99) / 100);
    const int steg = std::max(1, satt / 20);
    Plassering p;
    // One line, in the set type or smaller.
    for (int h = satt; h >= minste; h = h == minste ? minste - 1 : std::max(minste, h - steg)) {
        ValgtSkrift valgt(dc, MedHoeyde(skrift, h));
        if (Bredde(dc, tekst) <= felt.bredde || (h == minste && felt.topp <= felt.bunn)) {
            p.hoeyde = h;
            p.linjer.push_back({{felt.x, felt.y}, Kutt(dc, tekst, felt.bredde)});
            return p;
        }
    }
    // Two lines in the band, the largest type first.
    for (int h = satt; h >= minste; h = h == minste ? minste - 1 : std::max(minste, h - steg)) {
        ValgtSkrift valgt(dc, MedHoeyde(skrift, h));
        const platform::TextMetrics m = dc.GetTextMetrics();
        if (2 * m.height > felt.topp - felt.bunn && h > minste) continue;
        auto [foerste, andre] = Bryt(dc, tekst, felt.bredde);
        if (Bredde(dc, andre) > felt.bredde && h > minste) continue;
        // The pair centred in the band.
        const int topp = (felt.topp + felt.bunn) / 2 + m.height;
        const int y1 = topp - m.ascent;
        p.hoeyde = h;
        p.linjer.push_back({{felt.x, y1}, foerste});
        p.linjer.push_back({{felt.x, y1 - m.height}, Kutt(dc, andre, felt.bredde)});
        return p;
    }
    return p;
}

void TittelfeltTegner::Tekst(DC& dc, const Skrift& skrift, const Felt& felt, const std::string& helTekst) {
    if (helTekst.empty()) return;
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
    ValgtSkrift valgt(dc, MedHoeyde(skrift, p.hoeyde), 0, platform::TRANSPARENT);
    dc.SetTextAlign(felt.sentrert ? kSentrert : kVenstre);
    for (const auto& [punkt, linje] : p.linjer)
        if (!linje.empty()) dc.TextOut({origo_.x + punkt.x, origo_.y + punkt.y}, linje);
}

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

std::size_t TittelfeltTegner::VisteTegn(DC& dc, int bredde, const std::string& helTekst) const {
    static_assert(kTegningsnummerbredde == 300 - 2 * kFeltmarg && kRevisjonsbredde == 100 - 2 * kFeltmarg &&
                  kDatafeltbredde == 200 - 2 * kFeltmarg);
    // As Tekst draws it: what lies beyond a label's longest line is never drawn.
    const std::string tekst(synligtekst::Synlig(helTekst));
    const Plassering p = Tilpass(dc, feltdataSkrift, {0, 0, true, bredde}, tekst);
    if (p.linjer.empty()) return 0;
    const std::string& linje = p.linjer.front().second;
    if (linje == tekst) return tekst.size() == helTekst.size() ? tekst.size() : tekst.size() - 1;
    return linje.size() >= 3 ? linje.size() - 3 : 0;
}

std::string TittelfeltTegner::Tegningsnummer(const UtskriftInfo& info) {
    const std::string& raa = info.GiTegningsnummer();
    const char* ws = " \t\r\n\v\f";
    const auto a = raa.find_first_not_of(ws);
    const std::string d = a == std::string::npos ? std::string() : raa.substr(a, raa.find_last_not_of(ws) - a + 1);
    const int f = info.GiFoersteSidenummer();
    if (f <= 0) return d;
    const long long n = static_cast<long long>(f) + info.GiSidenummer() - 1;
    return d.empty() ? std::to_string(n) : d + "-" + std::to_string(n);
}

void TittelfeltTegner::TegnTekster(DC& dc) {
    static const UtskriftInfo tom;
    const UtskriftInfo& info = info_ ? *info_ : tom;
    const int forrigeModus = dc.SetBkMode(platform::TRANSPARENT);
    // The left field runs from the block's left side to the first column of fields
    // (850); the fields on the right are 200 wide, the drawing number's 300 and the
    // revision's 100.
    const int venstre = 850 - 20 - kFeltmarg;
    const auto felt = [](int x, int y, int bredde) { return Felt{x, y, true, bredde - 2 * kFeltmarg}; };
    Tekst(dc, oppdragsgiverSkrift, {20, 330, false, venstre}, info.GiOppdragsgiver());
    Felt navnefelt{20, 280, false, venstre};
    if (!info.GiProsjektnavn().empty()) std::tie(navnefelt.topp, navnefelt.bunn) = Prosjektnavnbaand(dc);
    Tekst(dc, prosjektnavnSkrift, navnefelt, info.GiProsjektnavn());
    bool toLinjer = false;
    const auto [linje1, linje2] = DelTittel(info.GiTittel(), toLinjer);
    Tekst(dc, tittelSkrift, {20, 220, false, venstre}, linje1);
    if (toLinjer) Tekst(dc, tittelSkrift, {20, 185, false, venstre}, linje2);
    Tekst(dc, konsulentnavnSkrift, {20, 90, false, venstre}, info.GiKonsulent());
    Tekst(dc, konsulentdetaljerSkrift, {20, 50, false, venstre}, info.GiKonsulentadresse());
    Tekst(dc, konsulentdetaljerSkrift, {20, 20, false, venstre}, info.GiKonsulentkontakt());
    Tekst(dc, feltdataSkrift, felt(1000, 15, 300), Tegningsnummer(info));
    Tekst(dc, feltdataSkrift, felt(1200, 15, 100), info.GiRevisjon());
    Tekst(dc, feltdataSkrift, felt(1150, 160, 200), info.GiHorisontalMaalestokk());
    // A drawing with one scale (the plan, the cross-sections) names it once; the
    // second line is for a vertical scale of its own (the longitudinal profile).
    if (info.GiVertikalMaalestokk() != info.GiHorisontalMaalestokk())
        Tekst(dc, feltdataSkrift, felt(1150, 120, 200), info.GiVertikalMaalestokk());
    Tekst(dc, feltdataSkrift, felt(950, 335, 200), info.GiTegnetAv());
    Tekst(dc, feltdataSkrift, felt(950, 255, 200), info.GiSidemannskontroll());
    Tekst(dc, feltdataSkrift, felt(950, 175, 200), info.GiDato());
    Tekst(dc, feltdataSkrift, felt(1150, 335, 200), info.GiSaksbehandler());
    Tekst(dc, feltdataSkrift, felt(1150, 255, 200), info.GiProsjektansvarlig());
    Tekst(dc, feltdataSkrift, felt(950, 95, 200), info.GiProsjektnummer());
    dc.SetBkMode(forrigeModus);
}

void TittelfeltTegner::TegnRevisjonsfelt(DC& dc) {
    const int n = AntallRevisjonsrader();
    const int topp = 440 + 40 * n;
    {
        ValgtPenn penn(dc, revisjonsstrekPenn);
        for (int x : {50, 100, 240, 850, 950, 1050, 1150}) Linje(dc, x, topp, x, 400);
    }
    {
        ValgtPenn penn(dc, skillestrekPenn);
        Linje(dc, 0, 400, kBredde, 400);
    }
    {
        ValgtPenn penn(dc, revisjonsstrekPenn);
        for (int i = 0; i < n; ++i) Linje(dc, 0, 440 + 40 * i, kBredde, 440 + 40 * i);
    }
    {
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
    static const int x[Revisjon::kAntallFelt] = {10, 60, 110, 250, 860, 960, 1060, 1160};
    ValgtSkrift skrift(dc, revisjonsdataSkrift);
    dc.SetTextAlign(kVenstre);
    const auto& rader = info_->GiRevisjoner();
    for (std::size_t i = 0; i < rader.size(); ++i) {
        for (int k = 0; k < Revisjon::kAntallFelt; ++k) {
            const std::string& t = rader[i].tekst[static_cast<std::size_t>(k)];
            const std::string_view tekst(t.c_str(), std::strlen(t.c_str()));
            dc.TextOut({origo_.x + x[k], origo_.y + 450 + 40 * static_cast<int>(i)}, synligtekst::Synlig(tekst));
        }
    }
}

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
    TittelfeltTegner ny(*this);
    ny.Tegner::Read(in);
    if (versjon >= 3) {
        in >> ny.oppdragsgiverSkrift >> ny.prosjektnavnSkrift >> ny.tittelSkrift >> ny.konsulentnavnSkrift >>
            ny.konsulentdetaljerSkrift >> ny.felttittelSkrift >> ny.feltdataSkrift;
        in >> ny.skillestrekPenn >> ny.rammePenn >> ny.bakgrunnFyll >> ny.revisjonsstrekPenn;
        in >> ny.revisjonstittelSkrift >> ny.revisjonsdataSkrift;
    } else {
        if (versjon == 2) {
            float ignorert = 0;
            in >> ignorert;
        } else {
            int a = 0, b = 0;
            in >> a >> b;
        }
        in >> ny.revisjonsstrekPenn >> ny.skillestrekPenn >> ny.rammePenn >> ny.bakgrunnFyll;
        ny.SettStandardSkrifter();
    }
    in.EndObject(header);
    *this = ny;
}
