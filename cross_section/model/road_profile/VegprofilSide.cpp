// The calculation of a road profile: the checks, the centre line, the two sides
// (road surface, lower boundary lines, formation level, ditch, slopes, rock cut,
// break and construction line), the cut at the break, and the pavement layers.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "cross_section/model/road_profile/VegprofilData.h"
#include "typical_section/model/Normalprofil.h"
#include "toolkit/util/Laant.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace vegparameter;

using Point = tkl::geometry::Point;
using Vector = tkl::geometry::Vector;
using Line = tkl::geometry::Line;

constexpr double kIkke = Vegprofil::kIkkeSatt;
// Width of a vertical face: every line stays a function of the offset.
constexpr double kFlate = 1e-4;
constexpr double kHoeydeToleranse = 1e-10;
constexpr int kKolonner = 7;

[[noreturn]] void ParameterUnderNull() { throw Beregning::XError("Parameter < 0"); }
[[noreturn]] void ParameterUnderK() { throw Beregning::XError("Parameter < k"); }

double IkkeNegativ(double v) {
    if (v < -kHoeydeToleranse) ParameterUnderNull();
    return v;
}

bool ErSatt(const Point& p) { return p.x != kIkke || p.y != kIkke; }

// One zone of the road surface as it was walked, so the lower lines can follow it.
struct ZoneRecord {
    enum Art { Segment, KantsteinIndre, KantsteinYtre, KantsteinGroeft };
    Art art = Segment;
    Point start;         // surface at the zone's inner end
    Point etterOvergang; // surface after the zone's 1e-4 transition (= start without one)
    bool overgang = false;
    Point slutt;         // surface at the zone's outer end
    double c = 0.0;      // crossfall of a segment
    int kolonne = 2;     // thickness column of the zone (after the stone for kerbs)
    double h = 0.0;      // kerb: the larger of height and reveal
    double r = 0.0;      // kerb: reveal
};

// A typical-section parameter at the profile's station.
class Parametre {
public:
    Parametre(Normalprofil& np, double profilnummer) : np_(np), s_(profilnummer) {}
    double operator()(int id, int side) const { return np_.GiParameterVerdi(id, side, s_); }

private:
    Normalprofil& np_;
    double s_;
};

// The parameter ids of the thickness table: row r (layer), column c (zone: median,
// median shoulder, carriageway, shoulder, sidewalk verge, sidewalk, sidewalk
// shoulder). The layers below the wearing course are shared by the median shoulder,
// the carriageway and the shoulder, and by the sidewalk and its shoulder.
constexpr int kTykkelseId[5][kKolonner] = {
    {MidtrabattDekkeTykkelse, MidtrabattSkulderDekkeTykkelse, KjoerebaneDekkeTykkelse, SkulderDekkeTykkelse,
     FortauRabattDekkeTykkelse, FortauDekkeTykkelse, FortauSkulderDekkeTykkelse},
    {MidtrabattBaerelag1Tykkelse, KjoerebaneBaerelag1Tykkelse, KjoerebaneBaerelag1Tykkelse,
     KjoerebaneBaerelag1Tykkelse, FortauRabattBaerelag1Tykkelse, FortauBaerelag1Tykkelse, FortauBaerelag1Tykkelse},
    {MidtrabattBaerelag2Tykkelse, KjoerebaneBaerelag2Tykkelse, KjoerebaneBaerelag2Tykkelse,
     KjoerebaneBaerelag2Tykkelse, FortauRabattBaerelag2Tykkelse, FortauBaerelag2Tykkelse, FortauBaerelag2Tykkelse},
    {MidtrabattForsterkningslag1Tykkelse, KjoerebaneForsterkningslag1Tykkelse, KjoerebaneForsterkningslag1Tykkelse,
     KjoerebaneForsterkningslag1Tykkelse, FortauRabattForsterkningslag1Tykkelse, FortauForsterkningslag1Tykkelse,
     FortauForsterkningslag1Tykkelse},
    {MidtrabattForsterkningslag2Tykkelse, KjoerebaneForsterkningslag2Tykkelse, KjoerebaneForsterkningslag2Tykkelse,
     KjoerebaneForsterkningslag2Tykkelse, FortauRabattForsterkningslag2Tykkelse, FortauForsterkningslag2Tykkelse,
     FortauForsterkningslag2Tykkelse},
};

// The growing lists of one side's calculation. A side borrows them from the thread's
// pool (Laant) and gives them back emptied but with their storage, so that the road
// profiles of a project calculation grow them once between them rather than point by
// point in every profile.
struct SideLister {
    std::vector<Point> linje[6];
    std::vector<Point> konstruksjon;
    std::vector<ZoneRecord> soner;

    void clear() {
        for (auto& v : linje) v.clear();
        konstruksjon.clear();
        soner.clear();
    }
};

class SideBuilder {
    // First, so that the lists below refer to it from the start.
    Laant<SideLister> lister_;

public:
    SideBuilder(Vegprofil::Data& data, const Parametre& par, int side)
        : D(data), R(*data.deler), P(par), s(side), d(side == 0 ? -1.0 : 1.0) {}
    SideBuilder(const SideBuilder&) = delete;
    SideBuilder& operator=(const SideBuilder&) = delete;

    // The centre points of the lines (index 0..4 boundary lines, 5 formation level).
    Point senter[6];
    bool harKonstruksjonslinje = false;
    Point konstruksjonSenter;
    bool median = false;

    // Outward point lists of this side.
    std::vector<Point> (&linje)[6] = lister_->linje;
    std::vector<Point>& konstruksjon = lister_->konstruksjon;

    void Bygg();

private:
    Vegprofil::Data& D;
    Vegprofil::Data::Deler& R;
    const Parametre& P;
    int s;
    double d;

    // Surface cursor.
    Point cur;
    double tCur = 0.0;
    double kSist = 0.0;
    int kolonne = 2;
    std::vector<ZoneRecord>& soner = lister_->soner;
    // The thickness table of this side (row: layer, column: zone) and the pavement
    // side slope: through the outer edge of the surface, direction (1, -d *
    // "Overbygning, helling"). Needed only while the side is built, so they are not
    // kept with the profile.
    double tykkelse[5][kKolonner] = {};
    Line skraaning{};
    bool groeftekantstein = false;
    Point C;
    bool terrengNaadd = false;

    double p(int id) const { return P(id, s); }
    Point& Tema(int i) { return R.tema[static_cast<std::size_t>(Vegprofil::Posisjon(i, s))]; }
    double T(int rad, int kol) const { return tykkelse[rad][kol]; }
    double Dybde(int kol, int k) const {
        double sum = 0.0;
        for (int r = 0; r < k && r < 5; ++r) sum += T(r, kol);
        return sum;
    }
    bool Utenfor(double x, double ref) const { return (x - ref) * d > 0; }
    double Avbrudd() const {
        const double b = IkkeNegativ(p(AvbruddAvstand));
        return P(Sideforskyvning, 0) + d * b;
    }

    void Legg(std::vector<Point>& v, const Point& q) {
        // A point that does not lie further out would make the line fold back or
        // stand vertical: the line stays a function of the offset.
        if (!v.empty() && (q.x - v.back().x) * d <= 0) return;
        v.push_back(q);
    }
    void LeggFlate(const Point& q) {
        cur = q;
        Legg(linje[0], q);
    }

    bool SoneSteg(double w, double c, double steg, int tema, int kol, double tNy);
    void KantsteinIndre(double hoeyde, double vis, double bredde, int tema, int kolEtter);
    bool KantsteinYtre(double hoeyde, double vis, double bredde, int tema, int kolEtter, ZoneRecord::Art art);
    void Vegoverflate();
    void FyllTykkelser();
    void GroeftOgFylling(const Point& kant, double Ttot, double k);
    void NedreLinje(int k);
    void GroeftebunnOgBakskraaning();
    Point Fjellskjaering(const Point& S);
    void AvbruddOgFullfoering();
    void Konstruksjonslinje();

    const Skillelinje& Flate(int n) {
        const Skillelinje* l = D.tverrprofil ? D.tverrprofil->GiFlate(n) : nullptr;
        if (!l || l->GiPunkter().empty()) throw Vegprofil::XLagskilleUdefinert();
        return *l;
    }
    int Fyllingsfotflate() {
        const double f = p(FyllingsfotType);
        auto har = [&](int n) {
            const Skillelinje* l = D.tverrprofil ? D.tverrprofil->GiFlate(n) : nullptr;
            return l && !l->GiPunkter().empty();
        };
        if (f < 0.5) return 0;
        if (f >= 1.5 && har(2)) return 2;
        return har(1) ? 1 : 0;
    }
    // 1 below the surface, 0 above it, 2 on it.
    int Posisjon(const Point& q, int n) {
        double g;
        if (n == 2) {
            const Skillelinje* l = D.tverrprofil ? D.tverrprofil->GiFlate(2) : nullptr;
            g = (l && !l->GiPunkter().empty()) ? l->GiHoeyde(q.x) : -kIkke;
        } else {
            g = Flate(n).GiHoeyde(q.x);
        }
        if (g > q.y + kHoeydeToleranse) return 1;
        if (g < q.y - kHoeydeToleranse) return 0;
        return 2;
    }
    Point Straale(const Point& S, const Vector& dir, int n) {
        const Skillelinje::Intersection hit = Flate(n).GiSkjaeringspunkt(Line(S, dir));
        if (hit.funnet) return Point(hit.x, hit.y);
        const int sideAvDir = dir.x > 0 ? 1 : 0;
        const double b = IkkeNegativ(P(AvbruddAvstand, sideAvDir));
        const double xb = sideAvDir == 1 ? P(Sideforskyvning, 0) + b : P(Sideforskyvning, 0) - b;
        const double sgn = dir.x > 0 ? 1.0 : (dir.x < 0 ? -1.0 : 0.0);
        if ((xb - S.x) * sgn > 0) {
            if (dir.x == 0) throw Line::XVertical();
            const double t = (xb - S.x) / dir.x;
            return Point(xb, S.y + dir.y * t);
        }
        return S;
    }
};

bool SideBuilder::SoneSteg(double w, double c, double steg, int tema, int kol, double tNy) {
    if (w <= 0) return false;
    ZoneRecord z;
    z.start = cur;
    if (std::fabs(steg) >= kFlate) {
        w -= kFlate;
        if (w <= 0) return false;
        LeggFlate(Point(cur.x + d * kFlate, cur.y + steg - kFlate * c));
        z.overgang = true;
    }
    z.etterOvergang = cur;
    LeggFlate(Point(cur.x + d * w, cur.y - w * c));
    if (tema >= 0) Tema(tema) = cur;
    z.slutt = cur;
    z.c = c;
    z.kolonne = kol;
    soner.push_back(z);
    kolonne = kol;
    tCur = tNy;
    kSist = c;
    return true;
}

void SideBuilder::KantsteinIndre(double hoeyde, double vis, double bredde, int tema, int kolEtter) {
    const double h = std::max(hoeyde, vis);
    if (h - vis < -kHoeydeToleranse) ParameterUnderNull();
    double w = bredde - kFlate;
    if (w < -kHoeydeToleranse) ParameterUnderNull();
    ZoneRecord z;
    z.art = ZoneRecord::KantsteinIndre;
    z.start = cur;
    if (w > 0) {
        if (h >= kFlate) {
            w -= kFlate;
            if (w > 0) {
                LeggFlate(Point(cur.x + d * kFlate, cur.y - h));
                LeggFlate(Point(cur.x + d * w, cur.y));
            }
        } else {
            LeggFlate(Point(cur.x + d * w, cur.y));
        }
    }
    LeggFlate(Point(cur.x + d * kFlate, cur.y + h - vis));
    Tema(tema) = cur;
    z.slutt = cur;
    z.etterOvergang = z.start;
    z.kolonne = kolEtter;
    z.h = h;
    z.r = vis;
    soner.push_back(z);
    kolonne = kolEtter;
}

bool SideBuilder::KantsteinYtre(double hoeyde, double vis, double bredde, int tema, int kolEtter, ZoneRecord::Art art) {
    const double h = std::max(hoeyde, vis);
    if (h - vis < -kHoeydeToleranse) ParameterUnderNull();
    double w = bredde - kFlate;
    const double steg = -(h - vis);
    if (w <= 0) return false;
    ZoneRecord z;
    z.art = art;
    z.start = cur;
    if (std::fabs(steg) >= kFlate) {
        w -= kFlate;
        if (w <= 0) return false;
        LeggFlate(Point(cur.x + d * kFlate, cur.y + steg));
    }
    LeggFlate(Point(cur.x + d * w, cur.y));
    LeggFlate(Point(cur.x + d * kFlate, cur.y + h));
    Tema(tema) = cur;
    z.slutt = cur;
    z.etterOvergang = z.start;
    z.kolonne = kolEtter;
    z.h = h;
    z.r = vis;
    soner.push_back(z);
    kolonne = kolEtter;
    return true;
}

void SideBuilder::FyllTykkelser() {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < kKolonner; ++c) tykkelse[r][c] = IkkeNegativ(p(kTykkelseId[r][c]));
}

void SideBuilder::Vegoverflate() {
    cur = senter[0];
    kolonne = median ? 0 : 2;
    tCur = median ? P(MidtrabattDekkeTykkelse, s) : P(KjoerebaneDekkeTykkelse, s);
    kSist = 0.0;

    // 1. Median.
    bool midtKantstein = false;
    std::size_t kantsteinSone = 0;
    if (median) {
        tCur = p(MidtrabattDekkeTykkelse);
        double w = p(MidtrabattBredde);
        midtKantstein = p(MidtrabattKantsteinVis) > 0.0005 && w >= p(MidtrabattKantsteinBredde);
        if (midtKantstein) w = IkkeNegativ(w - p(MidtrabattKantsteinBredde));
        if (w > 0) {
            ZoneRecord z;
            z.start = z.etterOvergang = cur;
            LeggFlate(Point(cur.x + d * w, cur.y - w * p(MidtrabattTverrfall) / 100));
            Tema(temapunkt::Midtrabatt) = cur;
            z.slutt = cur;
            z.c = p(MidtrabattTverrfall) / 100;
            z.kolonne = 0;
            soner.push_back(z);
            kSist = z.c;
        }
        if (midtKantstein) {
            KantsteinIndre(p(MidtrabattKantsteinHoeyde), p(MidtrabattKantsteinVis), p(MidtrabattKantsteinBredde),
                           temapunkt::MidtrabattKantstein, 2);
            kantsteinSone = soner.size() - 1;
        }
    }
    // 2.-3. The median's guard-rail space and shoulder.
    bool sone2 = false, sone3 = false;
    if (median) {
        sone2 = SoneSteg(p(MidtrabattRekkverksromBredde), p(MidtrabattRekkverksromTverrfall) / 100,
                         !midtKantstein ? p(MidtrabattSkulderDekkeTykkelse) - tCur : 0.0,
                         temapunkt::MidtrabattRekkverksrom, 1, p(MidtrabattSkulderDekkeTykkelse));
        sone3 = SoneSteg(p(MidtrabattSkulderBredde), p(MidtrabattSkulderTverrfall) / 100,
                         (sone2 || !midtKantstein) ? p(MidtrabattSkulderDekkeTykkelse) - tCur : 0.0,
                         temapunkt::MidtrabattSkulder, 1, p(MidtrabattSkulderDekkeTykkelse));
        if (midtKantstein) soner[kantsteinSone].kolonne = (sone2 || sone3) ? 1 : 2;
    }
    // 4. Carriageway; without a median it starts at the centre line with no step.
    const bool steg4 = median && (!midtKantstein || sone2 || sone3);
    SoneSteg(p(KjoerebaneBredde), p(KjoerebaneTverrfall) / 100, steg4 ? p(KjoerebaneDekkeTykkelse) - tCur : 0.0,
             temapunkt::Kjoerebane, 2, p(KjoerebaneDekkeTykkelse));
    // 5.-7. Widening, shoulder, guard-rail space.
    SoneSteg(p(Breddeutvidelse), p(BreddeutvidelseTverrfall) / 100, p(KjoerebaneDekkeTykkelse) - tCur,
             temapunkt::Breddeutvidelse, 2, p(KjoerebaneDekkeTykkelse));
    const bool skulder = SoneSteg(p(SkulderBredde), p(SkulderTverrfall) / 100, p(SkulderDekkeTykkelse) - tCur,
                                  temapunkt::Skulder, 3, p(SkulderDekkeTykkelse));
    const bool rekkverk = SoneSteg(p(RekkverksromBredde), p(RekkverksromTverrfall) / 100,
                                   p(SkulderDekkeTykkelse) - tCur, temapunkt::Rekkverksrom, 3, p(SkulderDekkeTykkelse));
    // 8. The thickness table.
    FyllTykkelser();
    // 9. Sidewalk.
    bool fortau = false, fortauSkulder = false;
    const double fortauBredde = IkkeNegativ(p(FortauBredde));
    if (fortauBredde > 0) {
        fortau = true;
        double v1 = p(FortauRabatt1Bredde), v2 = p(FortauRabatt2Bredde), fb = fortauBredde;
        if (p(FortauKantsteinVis) >= 0.0005 && p(FortauKantsteinBredde) > 0) {
            const bool rabattFoer = v1 > 0 || v2 > 0;
            if (KantsteinYtre(p(FortauKantsteinHoeyde), p(FortauKantsteinVis), p(FortauKantsteinBredde),
                              temapunkt::FortauKantstein, rabattFoer ? 4 : 5, ZoneRecord::KantsteinYtre)) {
                double* bredder[3] = {&v1, &v2, &fb};
                for (double* b : bredder) {
                    if (*b > 0) {
                        *b -= p(FortauKantsteinBredde);
                        break;
                    }
                    IkkeNegativ(*b);
                }
                const bool rabatt = v1 > 0 || v2 > 0;
                soner.back().kolonne = rabatt ? 4 : 5;
                kolonne = soner.back().kolonne;
                tCur = rabatt ? T(0, 4) : T(0, 5);
            }
        }
        const bool rabatt = v1 > 0 || v2 > 0;
        const bool rabattKantstein = p(FortauRabattKantsteinVis) > 0 && rabatt;
        if (rabattKantstein) {
            if (v2 > 0)
                v2 -= p(FortauRabattKantsteinBredde);
            else
                v1 -= p(FortauRabattKantsteinBredde);
        }
        SoneSteg(v1, p(FortauRabatt1Tverrfall) / 100, T(0, 4) - tCur, temapunkt::FortauRabatt1, 4, T(0, 4));
        SoneSteg(v2, p(FortauRabatt2Tverrfall) / 100, T(0, 4) - tCur, temapunkt::FortauRabatt2, 4, T(0, 4));
        if (rabattKantstein)
            KantsteinIndre(p(FortauRabattKantsteinHoeyde), p(FortauRabattKantsteinVis), p(FortauRabattKantsteinBredde),
                           temapunkt::FortauRabattKantstein, 5);
        SoneSteg(fb, p(FortauTverrfall) / 100, rabattKantstein ? 0.0 : T(0, 5) - tCur, temapunkt::Fortau, 5, T(0, 5));
        const bool a = SoneSteg(p(FortauSkulderBredde), p(FortauSkulderTverrfall) / 100, T(0, 6) - tCur,
                                temapunkt::FortauSkulder, 6, T(0, 6));
        const bool b = SoneSteg(p(FortauRekkverksromBredde), p(FortauRekkverksromTverrfall) / 100, T(0, 6) - tCur,
                                temapunkt::FortauRekkverksrom, 6, T(0, 6));
        fortauSkulder = a || b;
    }
    // 10. Ditch kerb.
    if (p(SidegroeftKantsteinVis) >= 0.0005 && p(SidegroeftKantsteinBredde) > 0)
        groeftekantstein =
            KantsteinYtre(p(SidegroeftKantsteinHoeyde), p(SidegroeftKantsteinVis), p(SidegroeftKantsteinBredde),
                          temapunkt::GroeftKantstein, kolonne, ZoneRecord::KantsteinGroeft);
    // 11. Pavement side slope.
    const double k = kSist;
    const double helling = p(OverbygningHelling);
    if (helling < k) ParameterUnderK();
    const Point kant = cur;
    skraaning = Line(kant, Vector(1.0, -d * helling));
    // 12. Total pavement thickness at the edge.
    double Ttot = 0.0;
    if (!groeftekantstein) {
        const int kol = fortau ? (fortauSkulder ? 6 : 5) : ((skulder || rekkverk) ? 3 : 2);
        for (int r = 0; r < 5; ++r) Ttot += T(r, kol);
    }
    // 13. Ditch or fill.
    GroeftOgFylling(kant, Ttot, k);
    // 14. The surface ends where the side slope reaches the bottom of the wearing course.
    if (tCur > 0) {
        if (helling - k <= 1e-12) ParameterUnderK();
        const double u = tCur / (helling - k);
        Point q(kant.x + d * u, kant.y - helling * u);
        if (Utenfor(q.x, C.x)) q = C;
        Legg(linje[0], q);
    }
}

void SideBuilder::GroeftOgFylling(const Point& P0, double Ttot, double k) {
    const double helling = p(OverbygningHelling);
    if (helling < k) ParameterUnderK();
    double w = 0.0;
    if (Ttot > 0) {
        // Equal slope and crossfall cannot carry a thickness down the side slope.
        if (helling - k <= 1e-12) ParameterUnderK();
        w = Ttot / (helling - k);
    }
    Point F(P0.x + d * w, P0.y - (k * w + Ttot));
    const double Dd = k * w + Ttot;
    const double o = p(SidegroeftDybde) + p(SidegroeftType) * Dd;
    Point B;
    if (Dd > o) {
        if (helling <= 0) ParameterUnderK();
        B = Point(P0.x + d * o / helling, P0.y - o);
    } else {
        const double q = p(SidegroeftHelling);
        if (q < 0.1) ParameterUnderK();
        B = Point(F.x + d * (o - Dd) / q, F.y - (o - Dd));
    }
    C = B;
    const int fot = Fyllingsfotflate();
    if (Posisjon(B, fot) != 1) {
        if (Dd <= o || Posisjon(F, fot) == 0)
            C = Straale(F, Vector(d, -p(FyllingHelling)), fot);
        else
            C = Straale(P0, Vector(d, -helling), fot);
    }
    terrengNaadd = Flate(0).GiHoeyde(C.x) <= C.y + kHoeydeToleranse;
    if (!Utenfor(C.x, F.x) && C.x != F.x) {
        F = Point(C.x, C.y);
        C.x += d * 0.0001000001;
    }
    Tema(temapunkt::Overbygning) = F;
    if (terrengNaadd)
        Tema(temapunkt::Terrengskjaering) = C;
    else
        Tema(temapunkt::Groefteskraaning) = C;
}

void SideBuilder::NedreLinje(int k) {
    std::vector<Point>& v = linje[k];
    int kol = median ? 0 : 2;
    Point L = senter[k];
    auto legg = [&](const Point& q) {
        Legg(v, q);
        L = q;
    };
    double c = 0.0;
    for (const ZoneRecord& z : soner) {
        switch (z.art) {
            case ZoneRecord::Segment: {
                const double dNy = Dybde(z.kolonne, k);
                const double dGml = Dybde(kol, k);
                if (z.overgang) {
                    legg(Point(z.etterOvergang.x, z.etterOvergang.y - dNy));
                } else if (std::fabs(dNy - dGml) > 1e-12 && std::fabs(z.slutt.x - z.start.x) > kFlate) {
                    legg(Point(z.start.x + d * kFlate, z.start.y - kFlate * z.c - dNy));
                }
                legg(Point(z.slutt.x, z.slutt.y - dNy));
                kol = z.kolonne;
                c = z.c;
                break;
            }
            case ZoneRecord::KantsteinIndre: {
                const double kb = z.start.y - z.h;
                const double Lt = z.slutt.y - Dybde(z.kolonne, k);
                const double x0 = z.start.x, x1 = z.slutt.x;
                const double niva = Lt > kb ? kb : Lt;
                legg(Point(x0 + d * kFlate, niva));
                legg(Point(x1 - d * kFlate, niva));
                legg(Point(x1, Lt));
                kol = z.kolonne;
                break;
            }
            case ZoneRecord::KantsteinYtre:
            case ZoneRecord::KantsteinGroeft: {
                const double kb = z.slutt.y - z.h;
                const double Lt = z.art == ZoneRecord::KantsteinGroeft ? z.slutt.y : z.slutt.y - Dybde(z.kolonne, k);
                const double x0 = z.start.x, x1 = z.slutt.x;
                double niva = L.y;
                if (L.y > kb) {
                    niva = kb;
                    legg(Point(x0 + d * kFlate, kb));
                }
                legg(Point(x1 - d * kFlate, niva));
                legg(Point(x1, Lt));
                if (z.art == ZoneRecord::KantsteinYtre) kol = z.kolonne;
                break;
            }
        }
    }
    // The outermost zone decides the thickness below the line.
    const double B = k < 5 ? T(k, kol) : 1000.0;
    const Line& skr = skraaning;
    const auto st = SkjaerLinjer(L, Vector(d, -c), skr.point, skr.direction);
    if (!st) throw Vegprofil::XIngenSkjaering();
    const Point I(L.x + d * st->first, L.y - c * st->first);
    if (Utenfor(I.x, C.x)) {
        if (std::fabs(C.x) > kFlate) {
            const double x = C.x - d * kFlate;
            legg(Point(x, L.y - c * (x - L.x) * d));
        }
        legg(C);
        return;
    }
    legg(I);
    if (groeftekantstein) {
        legg(C);
        return;
    }
    const double pp = std::fabs(skr.direction.y / skr.direction.x);
    if (!(pp > c)) throw Beregning::XError("overbygningshelling <= tverrfall");
    const double t = B / (pp - c);
    Point q(I.x + d * t, I.y - (t * c + B));
    if (Utenfor(q.x, C.x)) q = C;
    legg(q);
}

Point SideBuilder::Fjellskjaering(const Point& S) {
    std::vector<Point>& f = linje[5];
    const double r = p(SkjaeringFjellHelling);
    if (r < 0.1) ParameterUnderK();
    const Point R = Straale(S, Vector(d, r), 2);
    if (Utenfor(R.x, Avbrudd())) {
        Legg(f, R);
        return R;
    }
    if (R.y - S.y >= 0.5) {
        Legg(f, R);
        Tema(temapunkt::Fjellskjaering) = R;
        const double w = p(FjellhylleBredde);
        if (w > 0) {
            Point E(R.x + d * w, R.y);
            if (Posisjon(E, 0) == 0) E = Straale(E, Vector(-d, 0.0), 0);
            if ((E.x - R.x) * d > -1e-6) {
                Legg(f, E);
                Tema(temapunkt::Fjellhylle) = E;
                return E;
            }
        }
        return R;
    }
    const double jordhelling = p(SkjaeringJordHelling);
    if (jordhelling < 0.1) ParameterUnderK();
    const Point R2 = Straale(S, Vector(d, jordhelling), 2);
    Legg(f, R2);
    Tema(temapunkt::Fjellskjaering) = R2;
    return R2;
}

void SideBuilder::GroeftebunnOgBakskraaning() {
    std::vector<Point>& f = linje[5];
    const Point S = Tema(temapunkt::Groefteskraaning);
    const double b = IkkeNegativ(p(SidegroeftBunnBredde));
    const Skillelinje& terreng = Flate(0);
    Point X = S;
    Vector dir(d, 0.0);
    if (terreng.GiHoeyde(S.x + d * b) > S.y + kHoeydeToleranse) {
        if (b > 0) {
            X = Point(S.x + d * b, S.y);
            Legg(f, X);
            Tema(temapunkt::Groeftebunn) = X;
        }
        if (Posisjon(X, 2) == 1) X = Fjellskjaering(X);
        if (!Utenfor(Avbrudd(), X.x) && Avbrudd() != X.x) return;
        const double r = p(SkjaeringJordHelling);
        if (r < 0.1) ParameterUnderK();
        dir = Vector(d, r);
    }
    if (terreng.GiHoeyde(X.x) > X.y + kHoeydeToleranse) Legg(f, Straale(X, dir, 0));
}

void SideBuilder::AvbruddOgFullfoering() {
    const double c = Avbrudd();
    const double a = P(Sideforskyvning, 0);
    const auto& f = linje[5];
    const double ytre = f.empty() ? a : f.back().x;
    if (std::min(a, ytre) <= c && c <= std::max(a, ytre)) {
        auto hoeydePaa = [&](int k, double& h) {
            // The line from the centre out, in offset order, gathered in a buffer that
            // every profile uses in turn.
            thread_local std::vector<Point> pts;
            pts.clear();
            pts.push_back(senter[k]);
            pts.insert(pts.end(), linje[k].begin(), linje[k].end());
            if (d < 0) std::reverse(pts.begin(), pts.end());
            if (!(pts.front().x <= c && c <= pts.back().x)) return false;
            h = Skillelinje::Hoeyde(pts, c);
            return true;
        };
        double h = 0.0;
        bool funnet = false;
        for (int k = 0; k <= 5 && !funnet; ++k) funnet = hoeydePaa(k, h);
        Tema(temapunkt::Avbrudd) = Point(c, h);
        Tema(temapunkt::Terrengskjaering) = Point(c, Flate(0).GiHoeyde(c));
        for (int i = temapunkt::Midtrabatt; i <= temapunkt::Fjellhylle; ++i)
            if (ErSatt(Tema(i)) && Utenfor(Tema(i).x, c)) Tema(i) = Point(c, h);
    }
    // Completion from the centre outwards.
    if (!ErSatt(Tema(temapunkt::Midtrabatt))) Tema(temapunkt::Midtrabatt) = R.tema[temapunkt::Senterlinje];
    for (int i = temapunkt::MidtrabattKantstein; i <= temapunkt::GroeftKantstein; ++i)
        if (!ErSatt(Tema(i))) Tema(i) = Tema(i - 1);
    if (!ErSatt(Tema(temapunkt::Groefteskraaning)))
        Tema(temapunkt::Groefteskraaning) = Tema(temapunkt::Terrengskjaering);
    for (int i = temapunkt::Groeftebunn; i <= temapunkt::Fjellhylle; ++i)
        if (!ErSatt(Tema(i))) Tema(i) = Tema(i - 1);
    if (!ErSatt(Tema(temapunkt::Avbrudd))) Tema(temapunkt::Avbrudd) = Tema(temapunkt::Terrengskjaering);
}

void SideBuilder::Konstruksjonslinje() {
    const double a = P(Sideforskyvning, 0);
    const double z = konstruksjonSenter.y;
    const Point t17 = Tema(temapunkt::Groefteskraaning);
    const double e = std::fabs(t17.x - a);
    const double h = z - p(DypsprengningTverrfall) / 100 * e;
    if (t17.y > h) {
        Point sist(t17.x, h);
        Legg(konstruksjon, sist);
        const Point t18 = Tema(temapunkt::Groeftebunn);
        const auto st = SkjaerLinjer(sist, Vector(d, -p(DypsprengningDreneringsflateTverrfall) / 100), t18,
                                     Vector(-d, -p(SkjaeringFjellHelling)));
        if (st && st->first > 0 && st->second > 0) {
            const Point H(sist.x + d * st->first, sist.y - p(DypsprengningDreneringsflateTverrfall) / 100 * st->first);
            if (std::fabs(H.x) > std::fabs(t17.x) && t18.y > H.y) {
                Legg(konstruksjon, H);
                sist = H;
            }
        }
        if (std::fabs(t18.x) > std::fabs(sist.x)) Legg(konstruksjon, t18);
        return;
    }
    std::vector<Point> pts{senter[5]};
    pts.insert(pts.end(), linje[5].begin(), linje[5].end());
    if (d < 0) std::reverse(pts.begin(), pts.end());
    const RoadProfileLine planum(std::move(pts));
    const auto q = planum.GiSkjaeringspunkt(Point(a, z), Vector(t17.x - a, h - z));
    if (!q) throw Vegprofil::XIngenSkjaering();
    Legg(konstruksjon, *q);
}

void SideBuilder::Bygg() {
    for (int i = temapunkt::Midtrabatt; i <= temapunkt::Terrengskjaering; ++i) Tema(i) = Point(kIkke, kIkke);
    Vegoverflate();
    for (int k = 1; k <= 5; ++k) NedreLinje(k);
    if (!terrengNaadd) {
        GroeftebunnOgBakskraaning();
        Tema(temapunkt::Terrengskjaering) = linje[5].empty() ? senter[5] : linje[5].back();
    }
    AvbruddOgFullfoering();
    if (harKonstruksjonslinje) Konstruksjonslinje();
}

// Sets a line from the left side's outward points, the centre point and the right
// side's outward points.
// Replaces a line's points; the line answers again from its new points.
void Fyll(Lagskille& l, const std::vector<Point>& v) {
    l.Toem();
    l.Reserver(v.size());
    for (const Point& q : v) l.TilfoeyPunkt(q);
    l.SettResultat(false);
}

// Keeps what lies in [lo, hi], as RoadProfileLine::Kutt does: a point is added at lo
// and hi where they lie strictly inside the offset range and no point has that offset,
// its height interpolated on the line as it was. Cut in a buffer that every line of
// every cross-section uses in turn, so that cutting allocates nothing once the buffer
// has grown to the longest line.
void Kutt(Lagskille& l, double lo, double hi) {
    const std::vector<Point>& punkter = l.GiPunkter();
    if (punkter.empty()) return;
    thread_local std::vector<Point> v;
    v.assign(punkter.begin(), punkter.end());
    auto settInn = [&](double x) {
        if (!(v.front().x < x && x < v.back().x)) return;
        if (l.HarPunkt(Point(x, 0.0))) return;
        // The plain line's height: the boundary answers only once calculated.
        const double y = l.Skillelinje::GiHoeyde(x);
        auto pos = std::upper_bound(v.begin(), v.end(), x, [](double a, const Point& p) { return a < p.x; });
        v.insert(pos, Point(x, y));
    };
    settInn(lo);
    settInn(hi);
    std::erase_if(v, [&](const Point& p) { return p.x < lo || p.x > hi; });
    Fyll(l, v);
}

void Sett(Lagskille& l, const std::vector<Point>& venstre, const Point& senter, const std::vector<Point>& hoeyre) {
    // Gathered in one buffer that every line of every cross-section uses in turn
    // (filling a line calls back into nothing that gathers), so that a calculation
    // allocates it once rather than once a line.
    thread_local std::vector<Point> v;
    v.clear();
    v.reserve(venstre.size() + hoeyre.size() + 1);
    for (auto it = venstre.rbegin(); it != venstre.rend(); ++it) v.push_back(*it);
    if (v.empty() || senter.x > v.back().x) v.push_back(senter);
    for (const Point& q : hoeyre)
        if (q.x > v.back().x) v.push_back(q);
    // Room for the two points the cut at the break may add, so that it finds it.
    l.Reserver(v.size() + 2);
    Fyll(l, v);
}

}  // namespace

bool Vegprofil::Data::Beregn() {
    profilnummer = tverrprofil ? tverrprofil->GiProfilnummer() : 0.0;
    // Preconditions: answered false, not raised.
    if (!tverrprofil) return false;
    const Skillelinje* terreng = tverrprofil->GiFlate(FlateTerreng);
    if (!terreng || terreng->GiPunkter().empty()) return false;
    if (!normalprofil || !normalprofil->Beregn() || !normalprofil->InnenforUtstrekning(profilnummer)) return false;
    if (!vertikalkurvatur || !vertikalkurvatur->Beregn()) return false;

    Deler& R = GiDeler();
    for (auto& l : R.linjer) Fyll(l, {});
    Fyll(R.planum, {});
    Fyll(R.konstruksjonslinje, {});

    const Parametre P(*normalprofil, profilnummer);
    const double a = P(Sideforskyvning, 0);
    const double z = vertikalkurvatur->GiHoeyde(profilnummer);
    R.tema[23] = Point(a, z);

    const bool median = P(MidtrabattBredde, 0) > 0 || IkkeNegativ(P(MidtrabattBredde, 1)) > 0;
    const int forste = median ? 2 : 18;
    Point senter[6];
    double sum = 0.0;
    for (int k = 0; k < 5; ++k) {
        senter[k] = Point(a, z - sum);
        sum += IkkeNegativ(P(forste + k, 0));
    }
    senter[5] = Point(a, z - sum);
    const double e = z - P(DypsprengningDybde, 0);
    const bool harKonstruksjon = senter[5].y > e;

    SideBuilder sider[2] = {SideBuilder(*this, P, 0), SideBuilder(*this, P, 1)};
    for (SideBuilder& b : sider) {
        std::copy(std::begin(senter), std::end(senter), std::begin(b.senter));
        b.median = median;
        b.harKonstruksjonslinje = harKonstruksjon;
        b.konstruksjonSenter = Point(a, e);
        b.Bygg();
    }
    for (int k = 0; k < 5; ++k)
        Sett(R.linjer[static_cast<std::size_t>(k)], sider[0].linje[k], senter[k], sider[1].linje[k]);
    Sett(R.planum, sider[0].linje[5], senter[5], sider[1].linje[5]);
    if (harKonstruksjon) Sett(R.konstruksjonslinje, sider[0].konstruksjon, Point(a, e), sider[1].konstruksjon);

    // Cut at the break.
    const double lo = a - IkkeNegativ(P(AvbruddAvstand, 0));
    const double hi = a + IkkeNegativ(P(AvbruddAvstand, 1));
    for (auto& l : R.linjer) Kutt(l, lo, hi);
    Kutt(R.planum, lo, hi);
    Kutt(R.konstruksjonslinje, lo, hi);

    // Layer ranges.
    auto x = [&](int i, int s) { return R.tema[static_cast<std::size_t>(Posisjon(i, s))].x; };
    const bool fortauV = eier->HarTemapunkt(12, 0);
    const bool fortauH = eier->HarTemapunkt(12, 1);
    const double grenser[3][2] = {{fortauV ? x(8, 0) : x(16, 0), fortauH ? x(8, 1) : x(16, 1)},
                                  {x(16, 0), x(8, 0)},
                                  {x(8, 1), x(16, 1)}};
    bool ok = true;
    for (int del = 0; del < kAntallDeler; ++del)
        for (int r = 0; r < kAntallLag; ++r) {
            AvgrensetLag& lag = R.lag[static_cast<std::size_t>(del * kAntallLag + r)];
            lag.SettGrenser(grenser[del][0], grenser[del][1]);
            lag.SettResultat(false);
            if (!lag.Beregn()) ok = false;
        }
    return ok;
}

double Vegprofil::GiLagtykkelse(int side, int rad, int kolonne) const {
    // Zero before the first calculation. The table is not kept with the profile: it
    // is read again from the typical section at the station of the last calculation,
    // as the calculation read it.
    if (!data_.deler || !data_.normalprofil) return 0.0;
    const Parametre P(*data_.normalprofil, data_.profilnummer);
    return IkkeNegativ(P(kTykkelseId[rad][kolonne], side != 0 ? 1 : 0));
}
