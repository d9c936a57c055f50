// Fuzzes the reading of drawing settings as a preset file holds them (a window's
// properties "Plan.GVES", the horizontal-alignment window's "HKES" and its drawer
// "HKTG", a grid setting, pens, fills, fonts, scales, the drawers of cross-sections
// with their nested sub-drawers): the input is
// PSL text read as one object through the registry. Whatever is read must then
// draw on a recording DC in bounded time: a grid read from a file may not make the
// spacing rule or the label loop run away; a vertical-alignment drawer ("VKTG", or
// inside window properties "VKES") draws a small crest and sag; the page drawer
// ("UTTG") and title block ("TFTG") of printed sheets draw a page and a block. Damage must end in an exception, never
// in a crash, a hang or a huge allocation.
#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "alignment/vertical/registration/VerticalRegistration.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/draw/HorisontalkurvaturVinduEgenskaper.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/registration/CoreRegistration.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/ui/registration/CrossSectionUiRegistration.h"
#include "ground/map/Kart.h"
#include "ground/map/KartTegner.h"
#include "ground/registration/GroundRegistration.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/draw/StikkrenneTegner.h"
#include "project/document/Parsell.h"
#include "project/profile/LengdeprofilTegner.h"
#include "project/profile/LengdeprofilVinduEgenskaper.h"
#include "project/registration/ProjectRegistration.h"
#include "typical_section/registration/TypicalSectionRegistration.h"
#include "pipes/registration/PipesRegistration.h"
#include "plan_view/draw/HorisontalplanTegner.h"
#include "plan_view/draw/KonstruksjonTegner.h"
#include "plan_view/registration/PlanViewRegistration.h"
#include "plan_view/window/HorisontalplanVinduEgenskaper.h"
#include "platform/RecordingDC.h"
#include "printing/draw/TittelfeltTegner.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/info/UtskriftInfo.h"
#include "printing/registration/PrintingRegistration.h"
#include "ui/draw/ValgtPenn.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/registration/UiRegistration.h"
#include "ui/window/GrafiskVinduEgenskaper.h"
#include "ui/world/TWorldDC.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool setUp() {
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterUiClasses, RegisterHorizontalClasses,
                         RegisterVerticalClasses, RegisterTypicalSectionClasses, RegisterPipesClasses,
                         RegisterGroundClasses, RegisterCrossSectionClasses, RegisterCrossSectionUiClasses,
                         RegisterProjectClasses, RegisterPlanViewClasses, RegisterPrintingClasses});
    // Projects with the empty drawing list, as a program without printing makes them.
    static tavo::test::FakeDrawingsService tegninger;
    return true;
}

void drawGrid(RutenettSystemTegner& grid, const XYMaalestokk& maalestokk) {
    platform::RecordingDC kilde;
    kilde.SetMapMode(platform::MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.SettMaalestokk(maalestokk);
    const WorldBox box{-50.0, -30.0, 50.0, 30.0};
    grid.Tegn(dc, box, maalestokk);
}

void drawAlignment(const VertikalkurvaturTegner& lest) {
    static Vertikalkurvatur* kurvatur = [] {
        auto* k = new Vertikalkurvatur();
        const double vps[][3] = {{0, 10, 0}, {100, 12, 2000}, {200, 11, 3000}, {300, 13, 0}};
        for (const auto& v : vps) {
            auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(v[0], v[1]), v[2]);
            unsigned at = 0;
            k->Tilfoey(vp, at);
        }
        return k;
    }();
    VertikalkurvaturTegner tegner(kurvatur, 50.0, 250.0);
    tegner = lest;
    platform::RecordingDC kilde;
    kilde.SetMapMode(platform::MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.01));
    tegner.Tegn(dc, WorldBox{-20.0, 0.0, 320.0, 20.0});
}

// A stored drawer draws a straight and an arc over a station range: a stored
// station interval must not make the label loop run away.
void drawAlignment(HorisontalkurvaturTegner& tegner) {
    static Horisontalkurvatur* hk = [] {
        auto* h = new Horisontalkurvatur();
        h->LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point{0, -100}, hkurv::Point{0, 0}, 0, 100));
        h->LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point{0, 0}, hkurv::Point{9.9667, 99.6671}, 100, 200,
                                                      500));
        return h;
    }();
    tegner.horisontalkurvatur = hk;
    tegner.SettIntervall(0, 200);
    tegner.SettAlternativ(0, true);
    tegner.SettAlternativ(1, true);
    tegner.SettAlternativ(2, true);
    platform::RecordingDC kilde;
    kilde.SetMapMode(platform::MM_LOMETRIC);
    TWorldDC dc(kilde);
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    tegner.Tegn(dc, WorldBox{-300.0, -300.0, 300.0, 300.0});
    tegner.horisontalkurvatur = nullptr;
}

platform::RecordingDC& profileDC(platform::RecordingDC& kilde) {
    kilde.SetMapMode(platform::MM_LOMETRIC);
    return kilde;
}

// A stored map drawer draws a few curves; a stored tolerance may not make the
// thinning run away.
void drawMap(KartTegner& tegner) {
    static Kart* kart = [] {
        auto* k = new Kart();
        k->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(
            2001, 10.0, std::vector<tkl::linear_algebra::Point>{{0, 0}, {50, 20}, {100, 0}, {150, 30}}));
        k->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(
            7, 20.0, std::vector<tkl::linear_algebra::Point>{{-50, -50}, {400, 300}}));
        return k;
    }();
    tegner.SettKart(kart);
    platform::RecordingDC kilde;
    TWorldDC dc(profileDC(kilde));
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    tegner.Tegn(dc, WorldBox{0.0, -10.0, 200.0, 100.0});
    tegner.SettKart(nullptr);
}

void drawCulverts(StikkrenneTegner& tegner) {
    static Stikkrenner* stikkrenner = [] {
        auto* s = new Stikkrenner();
        for (double st : {10.0, 60.0}) {
            auto c = std::make_unique<Stikkrenne>(st, 100.0, 12.0, 600, 0.01);
            unsigned at = 0;
            s->Tilfoey(c, at);
        }
        return s;
    }();
    tegner.SettStikkrenner(stikkrenner);
    platform::RecordingDC kilde;
    TWorldDC dc(profileDC(kilde));
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.005));
    tegner.Tegn(dc, WorldBox{0.0, 90.0, 100.0, 110.0});
    tegner.SettStikkrenner(nullptr);
}

// A small open project with VPIs and culverts.
void drawProfile(LengdeprofilTegner& tegner) {
    static Parsell* parsell = [] {
        auto* p = new Parsell();
        p->Open();
        for (const auto& [s, h] : {std::pair{0.0, 100.0}, std::pair{80.0, 103.0}}) {
            auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), 0.0);
            unsigned at = p->GiVertikalkurvatur()->GiAntall();
            p->GiVertikalkurvatur()->Tilfoey(vp, at);
        }
        auto c = std::make_unique<Stikkrenne>(40.0, 99.0, 12.0, 800, 0.01);
        unsigned at = 0;
        p->GiStikkrenner()->Tilfoey(c, at);
        return p;
    }();
    tegner.SettModell(parsell);
    platform::RecordingDC kilde;
    TWorldDC dc(profileDC(kilde));
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.005));
    tegner.Tegn(dc, WorldBox{-20.0, 90.0, 100.0, 110.0});
    tegner.SettModell(nullptr);
}

// A small open project with an alignment and a map, drawn through a stored plan
// drawer (the construction is not computed, so its drawer draws nothing).
void drawPlan(HorisontalplanTegner& tegner) {
    static Parsell* parsell = [] {
        auto* p = new Parsell();
        p->Open();
        p->GiHorisontalkurvatur()->LeggTil(
            std::make_unique<hkurv::Rettlinje>(hkurv::Point{0, 0}, hkurv::Point{0, 100}, 0, 100));
        return p;
    }();
    tegner.SettParsell(parsell);
    tegner.GiKonstruksjonTegner().SettParsell(parsell);
    tegner.SettAlternativ(HorisontalplanTegner::kTverrprofiler, true);
    platform::RecordingDC kilde;
    TWorldDC dc(profileDC(kilde));
    dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    try {
        tegner.Tegn(dc, WorldBox{-100.0, -10.0, 100.0, 110.0});
    } catch (const std::exception&) {
    }
    tegner.SettParsell(nullptr);
    tegner.GiKonstruksjonTegner().SettParsell(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    try {
        PSL::TIStream_PSL in(text);
        std::unique_ptr<Persistent::Class> object = Persistent::ReadObject(in);
        if (!object) return 0;
        // Bounded scales, so that the drawing itself stays small.
        const XYMaalestokk scale(0.001, 0.001);
        if (auto* lpes = dynamic_cast<LengdeprofilVinduEgenskaper*>(object.get())) {
            drawGrid(lpes->rutenett, scale);
            drawProfile(lpes->tegner);
        } else if (auto* lptg = dynamic_cast<LengdeprofilTegner*>(object.get())) {
            drawProfile(*lptg);
        } else if (auto* hpes = dynamic_cast<HorisontalplanVinduEgenskaper*>(object.get())) {
            drawGrid(hpes->rutenett, scale);
            drawPlan(hpes->tegner);
        } else if (auto* hptg = dynamic_cast<HorisontalplanTegner*>(object.get())) {
            drawPlan(*hptg);
        } else if (auto* kotg = dynamic_cast<KonstruksjonTegner*>(object.get())) {
            HorisontalplanTegner plan;
            plan.GiKonstruksjonTegner() = *kotg;
            drawPlan(plan);
        } else if (auto* katg = dynamic_cast<KartTegner*>(object.get())) {
            drawMap(*katg);
        } else if (auto* srtg = dynamic_cast<StikkrenneTegner*>(object.get())) {
            drawCulverts(*srtg);
        } else if (auto* hkes = dynamic_cast<HorisontalkurvaturVinduEgenskaper*>(object.get())) {
            drawGrid(hkes->rutenett, scale);
            drawAlignment(hkes->tegner);
        } else if (auto* hktg = dynamic_cast<HorisontalkurvaturTegner*>(object.get())) {
            drawAlignment(*hktg);
        } else if (auto* vk = dynamic_cast<VertikalkurvaturVinduEgenskaper*>(object.get())) {
            drawGrid(vk->rutenett, scale);
            drawAlignment(vk->tegner);
        } else if (auto* tegner = dynamic_cast<VertikalkurvaturTegner*>(object.get())) {
            drawAlignment(*tegner);
        } else if (auto* props = dynamic_cast<GrafiskVindu::Egenskaper*>(object.get())) {
            drawGrid(props->rutenett, scale);
        } else if (auto* grid = dynamic_cast<RutenettSystemTegner*>(object.get())) {
            grid->SettAlternativ(0, true);
            grid->SettAlternativ(1, true);
            grid->SettAlternativ(2, true);
            drawGrid(*grid, scale);
        } else if (auto* penn = dynamic_cast<Penn*>(object.get())) {
            platform::RecordingDC dc;
            dc.SetMapMode(platform::MM_HIMETRIC);
            ValgtPenn valgt(dc, *penn);
            dc.MoveTo(platform::Point{0, 0});
            dc.LineTo(platform::Point{100, 100});
        } else if (auto* side = dynamic_cast<UtskriftTegner*>(object.get())) {
            // A page drawer of a printed sheet: the stored page size and margins
            // place frame, title block and stamp.
            platform::RecordingDC dc;
            dc.SetMapMode(platform::MM_LOMETRIC);
            side->TegnSide(dc, 0.0, 100.0);
            side->GiTegneflate();
        } else if (auto* tittelfelt = dynamic_cast<TittelfeltTegner*>(object.get())) {
            // A title block with a long title and a few revisions.
            UtskriftInfo info;
            info.SettTittel(std::string(70, 'x') + " - " + std::string(20, 'y'));
            info.SettInnRevisjon(0, Revisjon{});
            info.SettInnRevisjon(1, Revisjon{});
            tittelfelt->SettInfo(&info);
            platform::RecordingDC dc;
            dc.SetMapMode(platform::MM_LOMETRIC);
            tittelfelt->Tegn(dc, platform::Point{100, 100});
            tittelfelt->SettInfo(nullptr);
        } else if (auto* skrift = dynamic_cast<Skrift*>(object.get())) {
            platform::RecordingDC dc;
            ValgtSkrift valgt(dc, *skrift, 900, platform::OPAQUE);
            dc.TextOut(platform::Point{0, 0}, "Tavo");
        }
        // Whatever was read writes and reads again.
        std::ostringstream again;
        PSL::TOStream_PSL out(again);
        Persistent::WritePointer(out, object.get());
    } catch (const std::exception&) {
    }
    return 0;
}
