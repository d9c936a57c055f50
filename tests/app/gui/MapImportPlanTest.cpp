// A map imported into the sample project through Fil/Import/Kart, as a user does it:
// - a map in another coordinate system than the road (national coordinates, the
//   road near the origin) lies thousands of kilometres away: the import says how
//   far, and the plan's "Zoom helt ut" from its shortcut menu shows the map and the
//   centre line together, each marked where it lies, and the view opens again;
// - a map that replaces the terrain the sample's cross-sections were made on: the
//   sections keep the old terrain (it is taken when they are made), and the import
//   says so and offers to make them again; Yes makes them on the new map, No leaves
//   them as they were.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/gui/Visninger.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/map/Kart.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/window/Visningsregning.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The sample's centre line: a straight north from the origin, an arc and a straight
// east, ending at (428.76, 700).
constexpr WorldBox kSenterlinje{0.0, 0.0, 428.761101961531, 700.0};

// A DXF map of lines on layer 2001 (the sample's terrain code), each at its height.
struct Linje {
    double x0, y0, x1, y1, z;
};
std::string DxfKart(const std::vector<Linje>& linjer) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    const auto tall = [](double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.3f", v);
        return std::string(b);
    };
    for (const Linje& l : linjer)
        dxf += "0\nLINE\n8\n2001\n10\n" + tall(l.x0) + "\n20\n" + tall(l.y0) + "\n30\n" + tall(l.z) + "\n11\n" +
               tall(l.x1) + "\n21\n" + tall(l.y1) + "\n31\n" + tall(l.z) + "\n";
    return dxf + "0\nENDSEC\n0\nEOF\n";
}

bool Innenfor(const WorldBox& indre, const WorldBox& ytre) {
    return indre.x0 >= ytre.x0 && indre.x1 <= ytre.x1 && indre.y0 >= ytre.y0 && indre.y1 <= ytre.y1;
}

class MapImportPlanTest : public ImportPaaEksempeletFixture {
protected:
    void SetUp() override {
        // The plan window comes from the Vis menu: the program's windows are known
        // before it starts.
        RegistrerProgrammetsVisninger();
        ImportPaaEksempeletFixture::SetUp();
    }
    // The plan window brought forward from the Vis menu, filling the frame.
    HorisontalplanView* Plan() {
        Frame()->resize(1280, 720);
        Frame()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        Kjoer(Meny("&Vis"), "H&orisontalplan");
        Vent();
        HorisontalplanView* vindu = Finn<HorisontalplanView>();
        if (!vindu) return nullptr;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
            if (b->widget() == vindu) b->showMaximized();
        Vent();
        return vindu;
    }
    // "Zoom helt ut" picked from the plan's shortcut menu, and the view's glide waited
    // out.
    void ZoomHeltUt(HorisontalplanView& vindu) {
        QMenu* meny = vindu.VisKontekstmeny(QPoint(vindu.viewport()->width() / 3, vindu.viewport()->height() / 3));
        ASSERT_NE(meny, nullptr);
        QAction* valg = Punkt(meny, "Zoom &helt ut");
        ASSERT_NE(valg, nullptr);
        ASSERT_TRUE(valg->isEnabled());
        valg->trigger();
        meny->close();
        QTRY_VERIFY(!vindu.AnimasjonPaagaar());
        Vent();
    }
    // The terrain heights of every cross-section, by station.
    std::map<double, std::vector<double>> Terrenghoeyder() {
        std::map<double, std::vector<double>> r;
        Profilinndeling& tabell = *P().GiProfilinndeling();
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
            auto* t = dynamic_cast<EnkeltTverrprofil*>(&tabell.Element(i));
            if (!t || !t->GiLagskille(0)) continue;
            KorrigertLagskille& terreng = *t->GiLagskille(0);
            if (!terreng.Beregn()) continue;
            if (const auto* punkter = terreng.GiRegistrertePunkter()) {
                for (const auto& q : *punkter) r[t->GiProfilnummer()].push_back(q.y);
                terreng.FrigiRegistrertePunkter();
            }
        }
        return r;
    }

    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja{bokser};
};

// Maps far from the road, imported one after the other (each replaces the one
// before): 141 km away, the national coordinates of a real delivery 6700 km north of
// the sample's road, and the far corners of the range of plan coordinates. The
// import says how far apart they lie, and "Zoom helt ut" shows the whole map and the
// whole centre line in the part of the window the rulers leave free, however far
// apart: a window's scale reaches as far out as that takes. The view of the map 6700
// km away is saved with the project and opens again.
TEST_F(MapImportPlanTest, ZoomAllShowsAMapThousandsOfKilometresFromTheRoad) {
    HorisontalplanView* vindu = Plan();
    ASSERT_NE(vindu, nullptr);
    const auto tekst = [](const WorldBox& b) {
        return ::testing::Message() << b.x0 << " " << b.y0 << " " << b.x1 << " " << b.y1;
    };
    struct Tilfelle {
        const char* hva;
        WorldBox kart;
        const char* avstand;
    } tilfeller[] = {
        {"the north-east corner of the range", {99998000.0, 99998500.0, 99999500.0, 99999900.0}, "141418 km"},
        {"the south-west corner of the range", {-99999900.0, -99999000.0, -99998000.0, -99997000.0}, "141418 km"},
        {"141 km north-east", {100000.0, 100000.0, 101000.0, 101200.0}, "141 km"},
        {"national coordinates", {575029.0, 6675669.0, 576452.0, 6677124.0}, "6700 km"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const WorldBox& k = t.kart;
        // A contour across the box and one along its edge: the box is the map's.
        Velg(Fil("langt-unna.dxf", DxfKart({{k.x0, k.y0, k.x1, k.y1, 140.0}, {k.x0, k.y1, k.x1, k.y1, 142.0}})));
        bokser.Clear();
        // The sample's cross-sections keep their terrain: asked, and left.
        bokser.Answer(platform::IDNO);
        FilImport("&Kart...");
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_NE(bokser.Shown()[0].text.find("Kartet ligger " + std::string(t.avstand) +
                                              " fra senterlinjen. Sjekk at kartet og senterlinjen har samme "
                                              "koordinatsystem."),
                  std::string::npos)
            << bokser.Shown()[0].text;
        const Kart::Omraade o = P().GiKart()->GiUtstrekning();
        const WorldBox kart{o.minX, o.minY, o.maxX, o.maxY};
        EXPECT_EQ(kart, k);

        ZoomHeltUt(*vindu);
        const WorldBox synlig = vindu->GiFrittUtsnitt();
        EXPECT_TRUE(Innenfor(kart, synlig)) << tekst(synlig);
        EXPECT_TRUE(Innenfor(kSenterlinje, synlig)) << tekst(synlig);
        ForventHeleInnholdet(*vindu);
        EXPECT_TRUE(GrafiskVindu::GyldigMaalestokk(vindu->GiMaalestokk()));
    }
    // The map and the road are points thousands of kilometres apart: each is marked
    // where it lies.
    const std::filesystem::path bilde = tavo::test::artifactDir() / "kart-langt-unna.png";
    vindu->viewport()->grab().save(QString::fromStdString(bilde.string()));
    const QImage skjerm = vindu->viewport()->grab().toImage();
    for (const auto& [hva, b] : {std::pair{"the map", WorldBox{575029.0, 6675669.0, 576452.0, 6677124.0}},
                                 std::pair{"the centre line", kSenterlinje}}) {
        SCOPED_TRACE(hva);
        const QPoint midt = vindu->VerdenTilKlient(GrafiskVindu::Punkt{0.5 * (b.x0 + b.x1), 0.5 * (b.y0 + b.y1)});
        // The mark's circle crosses the row of its middle kMerke pixels to each side.
        int merket = 0;
        for (int dx : {-HorisontalplanTegner::kMerke, HorisontalplanTegner::kMerke})
            for (int d = -1; d <= 1; ++d) {
                const QColor c = skjerm.pixelColor(midt + QPoint(dx + d, 0));
                merket += c.lightness() < 200 ? 1 : 0;
            }
        EXPECT_GE(merket, 2) << midt.x() << " " << midt.y();
    }

    // Saved with the project and opened again: the same view, both in it.
    const XYMaalestokk lagret = vindu->GiMaalestokk();
    const std::filesystem::path fil = P().GetDocPath();
    bokser.Clear();
    ASSERT_TRUE(app_->CmFilLagre());
    app_->LukkParsell();
    app_->AapneParsell(fil);
    Vent();
    ASSERT_EQ(P().GetDocPath(), fil);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    HorisontalplanView* igjen = Finn<HorisontalplanView>();
    ASSERT_NE(igjen, nullptr);
    QTRY_VERIFY(!igjen->AnimasjonPaagaar());
    // A view that shows all of its content goes on fitting it as the window gets its
    // size: a scale beyond the print scales, as the one saved.
    EXPECT_LT(lagret.x.verdi, PSL::kSmallestScale);
    EXPECT_LT(igjen->GiMaalestokk().x.verdi, PSL::kSmallestScale);
    const WorldBox synlig = igjen->GiFrittUtsnitt();
    EXPECT_TRUE(Innenfor(WorldBox{575029.0, 6675669.0, 576452.0, 6677124.0}, synlig)) << tekst(synlig);
    EXPECT_TRUE(Innenfor(kSenterlinje, synlig)) << tekst(synlig);
    vindu = igjen;

    // A map under the road is no news: nothing is said about where it lies.
    Velg(Fil("naer.dxf", DxfKart({{-50.0, -50.0, 500.0, 750.0, 100.0}})));
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    FilImport("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.find("Kartet ligger"), std::string::npos) << bokser.Shown()[0].text;
    ZoomHeltUt(*vindu);
    EXPECT_TRUE(Innenfor(kSenterlinje, vindu->GiFrittUtsnitt()));
}

// A map of one flat terrain at height 150 over the whole road, where the sample's
// terrain lies near 100: a grid of contour lines every 10 m, so that every
// cross-section crosses some within its 25 m.
std::string FlatKart() {
    std::vector<Linje> linjer;
    for (double x = -40.0; x <= 470.0; x += 10.0) linjer.push_back({x, -40.0, x, 740.0, 150.0});
    for (double y = -40.0; y <= 740.0; y += 10.0) linjer.push_back({-40.0, y, 470.0, y, 150.0});
    return DxfKart(linjer);
}

// The import's message says that the sections and quantities keep the old terrain and
// asks whether to make them again: No leaves every section's terrain as it was; Yes
// runs Verktøy/Opprett tverrprofiler (its dialog, then its own message), and the
// sections take the new terrain.
TEST_F(MapImportPlanTest, ANewMapOffersToMakeTheCrossSectionsAgain) {
    const auto foer = Terrenghoeyder();
    ASSERT_FALSE(foer.empty());
    for (const auto& [stasjon, hoeyder] : foer)
        for (double z : hoeyder) ASSERT_GT(std::fabs(z - 150.0), 10.0) << stasjon;
    const std::string spoersmaal =
        "Tverrprofilene og mengdene er fortsatt beregnet p\xE5 det gamle terrenget: terrenget tas fra kartet n\xE5r "
        "tverrprofilene opprettes.\nVil du opprette tverrprofilene p\xE5 nytt?";

    // No: the question, and the sections as they were.
    Velg(Fil("flat.dxf", FlatKart()));
    bokser.Answer(platform::IDNO);
    FilImport("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Import av kart");
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Kart er vellykket importert.\n", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_NE(bokser.Shown()[0].text.find("\n\n" + spoersmaal), std::string::npos) << bokser.Shown()[0].text;
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_YESNO, platform::MB_YESNO);
    EXPECT_EQ(Terrenghoeyder(), foer);

    // Yes: the tool's dialog, the sections made on the new map.
    bokser.Clear();
    bool dialog = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        dialog = true;
        EXPECT_EQ(platform::fromQt(w->windowTitle()), "Opprett tverrprofiler");
        static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
    });
    Velg(Fil("flat.dxf", FlatKart()));
    bokser.Answer(platform::IDYES);
    FilImport("&Kart...");
    Vent();
    EXPECT_TRUE(dialog);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_NE(bokser.Shown()[0].text.find(spoersmaal), std::string::npos) << bokser.Shown()[0].text;
    EXPECT_EQ(bokser.Shown()[1].caption, "Tverrprofilering");
    EXPECT_EQ(bokser.Shown()[1].text, "Tverrprofilering er utf\xF8rt.");
    const auto etter = Terrenghoeyder();
    ASSERT_FALSE(etter.empty());
    unsigned samme = 0;
    for (const auto& [stasjon, hoeyder] : etter) {
        ASSERT_FALSE(hoeyder.empty()) << stasjon;
        for (double z : hoeyder) EXPECT_NEAR(z, 150.0, 1e-6) << stasjon;
        samme += foer.count(stasjon);
    }
    // The stations of the sample's sections are among them.
    EXPECT_GT(samme, 0u);
}

// A new map that reaches the road only as far as x = 350, made the sections again on
// (the tool's defaults: supplementing the sample's sections): every section on it has
// the new terrain, every section beyond it has none, the sample's own among them, and
// none keeps the old map's; the tool names exactly those without, as lying outside the
// map.
TEST_F(MapImportPlanTest, SectionsANewMapDoesNotReachKeepNoOldTerrain) {
    std::vector<Linje> linjer;
    for (double x = -40.0; x <= 350.0; x += 10.0) linjer.push_back({x, -40.0, x, 740.0, 150.0});
    for (double y = -40.0; y <= 740.0; y += 10.0) linjer.push_back({-40.0, y, 350.0, y, 150.0});
    bool dialog = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        dialog = true;
        static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(w, StandardDialog::IDOK))->click();
    });
    Velg(Fil("delvis.dxf", DxfKart(linjer)));
    bokser.Answer(platform::IDYES);
    FilImport("&Kart...");
    Vent();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(bokser.Shown().size(), 2u);

    // The sections beyond the map: those whose centre-line point lies east of x = 350.
    Profilinndeling& tabell = *P().GiProfilinndeling();
    Horisontalkurvatur& senterlinje = *P().GiHorisontalkurvatur();
    std::vector<double> uten;
    std::string liste;
    for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
        const double s = tabell.Profilnummer(i);
        if (senterlinje.GiKoordinat(s).x <= 350.0) continue;
        uten.push_back(s);
        if (uten.size() > 5) continue;  // a few named, then how many more
        char tekst[32];
        std::snprintf(tekst, sizeof tekst, "%s%.2f", liste.empty() ? "" : ", ", s);
        liste += tekst;
    }
    ASSERT_GE(uten.size(), 3u);
    if (uten.size() > 5) liste += " og " + std::to_string(uten.size() - 5) + " til";
    const auto hoeyder = Terrenghoeyder();
    for (unsigned i = 0; i < tabell.GiAntall(); ++i) {
        const double s = tabell.Profilnummer(i);
        const bool utenfor = std::find(uten.begin(), uten.end(), s) != uten.end();
        const auto* t = dynamic_cast<const EnkeltTverrprofil*>(&tabell.Element(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GiLagskille(0) == nullptr, utenfor) << s;
        if (utenfor) continue;
        ASSERT_TRUE(hoeyder.count(s)) << s;
        for (double z : hoeyder.at(s)) EXPECT_NEAR(z, 150.0, 1e-6) << s;
    }
    // They lie outside the new map, and the tool says so.
    EXPECT_EQ(bokser.Shown()[1].text, "Tverrprofilering er utf\xF8rt.\n" + std::to_string(uten.size()) + " av " +
                                          std::to_string(tabell.GiAntall()) + " tverrprofiler kan ikke beregnes (profil " +
                                          liste +
                                          "): de ligger utenfor kartet: ingen kartlinje gir terrenget innenfor "
                                          "profilbredden. Se Fil | Import | Kart.");
    EXPECT_TRUE(bokser.Shown()[1].flags & platform::MB_ICONWARNING);
}

// A map imported into a project whose cross-sections have no terrain yet, or that had
// no map, asks nothing: there is no old terrain to keep.
TEST_F(MapImportPlanTest, AFirstMapAsksNothingAboutTheCrossSections) {
    P().GiKart()->TaKurver();
    Velg(Fil("flat.dxf", FlatKart()));
    FilImport("&Kart...");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.find("Tverrprofilene"), std::string::npos) << bokser.Shown()[0].text;
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_YESNO, 0u);
}

}  // namespace
