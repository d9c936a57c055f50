#include "printing/plan/HorisontalplanUtskrift.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/RoadRange.h"
#include "printing/job/PrintServices.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Print pens are one tenth of a millimetre wide.
void Tynn(Penn& penn) { penn.SettBredde(1); }

}  // namespace

// ------------------------------------------------------------------ the page drawer

HorisontalplanUtskriftTegner::HorisontalplanUtskriftTegner(Utskrift* utskrift) : UtskriftTegner(utskrift) {
    SettAlternativ(kRutenett, true);
    SettAlternativ(kSentrert, true);
    SettAlternativ(kTilpasset, true);
    SettMaalestokk(XYMaalestokk(kStandardMaalestokk, kStandardMaalestokk));
    for (double s : {0.0002, 0.0005, 0.001, 0.002, 0.005, 0.01}) sisteMaalestokker.Tilfoey(XYMaalestokk(s, s));
    rutenett.SettAlternativ(0, true);
    rutenett.SettAlternativ(1, false);
    rutenett.SettAlternativ(2, false);
    rutenett.SettAlternativ(3, false);
    rutenett.SettAlternativ(4, true);
    Tynn(plan.GiKartTegner().GiStandardpenn());
    auto& kart = plan.GiKartTegner().GiTabell();
    if (auto it = kart.find(KartTegner::kStandardTemakode); it != kart.end()) Tynn(it->second.penn);
    Tynn(plan.GiKonstruksjonTegner().GiStandardpenn());
    Tynn(plan.GiKonstruksjonTegner().GiSymbolpenn());
    Tynn(plan.GiTverrprofilpenn());
}

double HorisontalplanUtskriftTegner::StandardNevner(double bredde, double hoeyde, double flateBredde,
                                                    double flateHoeyde) {
    if (!(flateBredde > 0) || !(flateHoeyde > 0) || !std::isfinite(bredde) || !std::isfinite(hoeyde)) return 0;
    // A hair of slack, so that a line that fits exactly is not pushed to the next
    // scale by rounding.
    constexpr double kSlakk = 1e-9;
    for (double tier = 100; tier <= 1e8; tier *= 10)
        for (double faktor : {1.0, 2.0, 5.0}) {
            const double nevner = faktor * tier;
            if (bredde <= flateBredde * nevner * (1 + kSlakk) && hoeyde <= flateHoeyde * nevner * (1 + kSlakk))
                return nevner;
        }
    return 0;
}

void HorisontalplanUtskriftTegner::VelgMaalestokk(const XYMaalestokk& xy) {
    if (!(xy == maalestokk)) SettAlternativ(kTilpasset, false);
    UtskriftTegner::VelgMaalestokk(xy);
}

WorldBox HorisontalplanUtskriftTegner::Plasser(TWorldDC& w, const platform::Rect& tegneflate, double a, double b) {
    w.SettMaalestokk(maalestokk);
    WorldBox X = w.RektangelTilVerden(tegneflate);
    // The printed part of the centre line: its stations and its box.
    std::optional<hkurv::Box> linje;
    std::optional<hkurv::Point> midt;
    if (Bit(kSentrert) || Bit(kTilpasset)) {
        Utskrift* jobb = GiUtskrift();
        Parsell* p = jobb ? jobb->GiParsell() : nullptr;
        Horisontalkurvatur* h = p ? p->GiHorisontalkurvatur() : nullptr;
        if (h) {
            try {
                const double fra = std::max(std::min(a, b), h->GiStartProfilnummer());
                const double til = std::min(std::max(a, b), h->GiSluttProfilnummer());
                if (fra <= til) {
                    // The point half way along the printed part of the centre line: the
                    // middle of its box lies off the road where the road bends.
                    const hkurv::Point m = h->GiKoordinat((fra + til) / 2.0);
                    if (std::isfinite(m.x) && std::isfinite(m.y)) midt = m;
                    const hkurv::Box boks = h->GiOmraade(fra, til);
                    if (!boks.isZero()) linje = boks;
                }
            } catch (const std::exception&) {
                // An alignment without points keeps the centre and scale it had.
            }
        }
    }
    // What a page is drawn at is no change of what is stored: a print changes nothing
    // of the project.
    if (Bit(kSentrert) && midt) {
        if (!lagretSenter_) lagretSenter_ = senter;
        senter = {midt->x, midt->y};
    }
    if (Bit(kTilpasset) && linje) {
        // The line must reach as far from the centre each way as it goes.
        const double bredde = 2 * std::max(senter.x - linje->minX, linje->maxX - senter.x);
        const double hoeyde = 2 * std::max(senter.y - linje->minY, linje->maxY - senter.y);
        const double papirBredde = X.Width() * std::abs(maalestokk.x.verdi);
        const double papirHoeyde = X.Height() * std::abs(maalestokk.y.verdi);
        if (const double nevner = StandardNevner(bredde, hoeyde, papirBredde, papirHoeyde); nevner > 0) {
            TegnMedMaalestokk(XYMaalestokk(1.0 / nevner, 1.0 / nevner));
            w.SettMaalestokk(maalestokk);
            X = w.RektangelTilVerden(tegneflate);
        }
    }
    const double hx = (X.x1 - X.x0) / 2.0;
    const double hy = (X.y1 - X.y0) / 2.0;
    w.origo.x += senter.x - hx - X.x0;
    w.origo.y += senter.y - hy - X.y0;
    return WorldBox{senter.x - hx, senter.y - hy, senter.x + hx, senter.y + hy};
}

void HorisontalplanUtskriftTegner::TegnSide(platform::DC& dc, double a, double b) {
    TWorldDC w(dc);
    const WorldBox vindu = Plasser(w, GiTegneflate(), a, b);
    // The title block gives the scale the page is drawn at.
    if (Utskrift* jobb = GiUtskrift(); jobb && Bit(kTilpasset)) jobb->SkrivMaalestokktekster();
    if (Bit(kRutenett)) {
        rutenett.SettAlternativ(4, true);
        rutenett.Tegn(w, vindu, maalestokk);
    }
    Utskrift* jobb = GiUtskrift();
    plan.SettParsell(jobb ? jobb->GiParsell() : nullptr);
    // The centre line's labels ("R = ..." and the stations) keep off the grid's
    // labels along the edges of the sheet.
    std::optional<WorldBox>& etikettflate = plan.GiSenterlinjeTegner().etikettflate;
    if (Bit(kRutenett)) etikettflate = rutenett.Etikettfri(w, vindu, maalestokk);
    struct Tilbake {
        std::optional<WorldBox>& flate;
        ~Tilbake() { flate.reset(); }
    } tilbake{etikettflate};
    plan.Tegn(w, vindu);
    UtskriftTegner::TegnSide(dc, a, b);
}

void HorisontalplanUtskriftTegner::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    UtskriftTegner::Write(out);
    const tkl::linear_algebra::Point c = lagretSenter_.value_or(senter);
    out << plan << PersistentVektor(tkl::linear_algebra::Vector{c.x, c.y});
    out.EndObject(header);
}

void HorisontalplanUtskriftTegner::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    HorisontalplanUtskriftTegner ny(*this);
    ny.UtskriftTegner::Read(in);
    in >> ny.plan;
    ny.lagretSenter_.reset();
    if (v >= 2) {
        PersistentVektor c;
        in >> c;
        // The plan's centre is a point of the map, typed as its coordinates.
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, c.x, PSL::RoadValueRole::Alone);
        PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, c.y, PSL::RoadValueRole::Alone);
        ny.senter = {c.x, c.y};
    } else {
        ny.senter = {0.0, 0.0};
        ny.SettAlternativ(kSentrert, true);
    }
    if (v < 3)
        ny.SettAlternativ(kTilpasset, ny.maalestokk.x.verdi == kStandardMaalestokk &&
                                          ny.maalestokk.y.verdi == kStandardMaalestokk);
    in.EndObject(header);
    *this = ny;
}

// ------------------------------------------------------------------ the job

HorisontalplanUtskrift::HorisontalplanUtskrift() { SettTegner(HorisontalplanUtskriftTegner(this)); }

HorisontalplanUtskrift::HorisontalplanUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver)
    : Utskrift(tittel, parsell, nullptr, skriver) {
    SettTegner(HorisontalplanUtskriftTegner(this));
}

HorisontalplanUtskriftTegner& HorisontalplanUtskrift::GiPlanTegner() const {
    return dynamic_cast<HorisontalplanUtskriftTegner&>(GiTegner());
}

int HorisontalplanUtskrift::Egenskaper(QObject* parent) {
    return PrintServices::Required("HorisontalplanUtskrift::Egenskaper").PlanSheet(parent, *this);
}

void HorisontalplanUtskrift::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    Utskrift::Write(out);
    out.EndObject(header);
}

void HorisontalplanUtskrift::Read(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    in.ReadHeader(header);
    Utskrift::Read(in);
    in.EndObject(header);
}

void InstallerHorisontalplanUtskrift() {
    UtskriftBatch::RegistrerJobbtype(2, [](Parsell& parsell, const std::string& tittel) -> std::unique_ptr<Utskrift> {
        return std::make_unique<HorisontalplanUtskrift>(tittel, &parsell);
    });
}

void AvinstallerHorisontalplanUtskrift() { UtskriftBatch::RegistrerJobbtype(2, {}); }
