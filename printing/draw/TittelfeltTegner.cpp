#include "printing/draw/TittelfeltTegner.h"

#include "printing/info/UtskriftInfo.h"
#include "toolkit/util/LoadString.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/world/SynligTekst.h"

#include <algorithm>
#include <cstring>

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

void TittelfeltTegner::Tekst(DC& dc, const Skrift& skrift, int x, int y, bool sentrert, const std::string& tekst) {
    if (tekst.empty()) return;
    ValgtSkrift valgt(dc, skrift, 0, platform::TRANSPARENT);
    dc.SetTextAlign(sentrert ? kSentrert : kVenstre);
    // The user's texts are cut as every label is: what lies beyond runs off the
    // sheet, and a text of millions of characters would hold up every drawing.
    dc.TextOut({origo_.x + x, origo_.y + y}, synligtekst::Synlig(tekst));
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
    Tekst(dc, oppdragsgiverSkrift, 20, 330, false, info.GiOppdragsgiver());
    Tekst(dc, prosjektnavnSkrift, 20, 280, false, info.GiProsjektnavn());
    bool toLinjer = false;
    const auto [linje1, linje2] = DelTittel(info.GiTittel(), toLinjer);
    Tekst(dc, tittelSkrift, 20, 220, false, linje1);
    if (toLinjer) Tekst(dc, tittelSkrift, 20, 185, false, linje2);
    Tekst(dc, konsulentnavnSkrift, 20, 90, false, info.GiKonsulent());
    Tekst(dc, konsulentdetaljerSkrift, 20, 50, false, info.GiKonsulentadresse());
    Tekst(dc, konsulentdetaljerSkrift, 20, 20, false, info.GiKonsulentkontakt());
    Tekst(dc, feltdataSkrift, 1000, 15, true, Tegningsnummer(info));
    Tekst(dc, feltdataSkrift, 1200, 15, true, info.GiRevisjon());
    Tekst(dc, feltdataSkrift, 1150, 160, true, info.GiHorisontalMaalestokk());
    // A drawing with one scale (the plan, the cross-sections) names it once; the
    // second line is for a vertical scale of its own (the longitudinal profile).
    if (info.GiVertikalMaalestokk() != info.GiHorisontalMaalestokk())
        Tekst(dc, feltdataSkrift, 1150, 120, true, info.GiVertikalMaalestokk());
    Tekst(dc, feltdataSkrift, 950, 335, true, info.GiTegnetAv());
    Tekst(dc, feltdataSkrift, 950, 255, true, info.GiSidemannskontroll());
    Tekst(dc, feltdataSkrift, 950, 175, true, info.GiDato());
    Tekst(dc, feltdataSkrift, 1150, 335, true, info.GiSaksbehandler());
    Tekst(dc, feltdataSkrift, 1150, 255, true, info.GiProsjektansvarlig());
    Tekst(dc, feltdataSkrift, 950, 95, true, info.GiProsjektnummer());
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
