// A new project built as a user builds it, through the program's own commands:
// Fil/Ny, a 10-tabell centre line and a DXF map from Fil/Import, cross-sections and
// a vertical alignment from the Verktøy menu. The windows the program opened by
// itself still show their opening view, so each change of what they show fits them
// again, quietly: the longitudinal profile ends on the road's stations and heights,
// the plan on the map and the centre line. A zoom in the profile or bringing it
// forward moves no other window.

#include "app/gui/Visninger.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "platform/RecordingDC.h"
#include "platform/RecordingPrinter.h"
#include "platform/gui/QtPrinter.h"
#include "printing/job/Skriver.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/LabelBoxes.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/Synkronisering.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Named, not anonymous: the test files are compiled several to a unit.
namespace nytt_prosjekt {

std::string Tekst(const WorldBox& b) {
    std::ostringstream out;
    out << "{" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "}";
    return out.str();
}

// Hears every station the windows send, as any view of the project does.
class Lytter : public platform::View, public SyncWindow {
public:
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        return BehandleVisningsmelding(event, item, svar) ? svar : false;
    }
    void Motta(const SyncInfo& info) override {
        if (const auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) sendt.push_back(s->profilnummer);
    }
    std::vector<double> sendt;
};

QWidget* Kontroll(QWidget* w, int id) { return tkl::owl::GetDlgItem(w, id); }
void Klikk(QWidget* w, int id) { QTest::mouseClick(static_cast<QAbstractButton*>(Kontroll(w, id)), Qt::LeftButton); }

class NewProjectViewsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        LeggTemakoderVedProgrammet();
        if (Oppsett::Finnes(Oppsett::kStandard, "VARR")) Oppsett::Slett(Oppsett::kStandard, "VARR");
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        VisAlternativerVedImport = false;
        Frame()->resize(1400, 900);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    void TearDown() override {
        if (platform::Document* dok = lytter_.GetDocument()) dok->DetachView(lytter_);
        VisAlternativerVedImport = true;
        TavoFixture::TearDown();
    }
    // A command of a menu, as the menu runs it, and what it posted done.
    void Kjoer(QMenu* meny, const char* tekst) {
        TavoFixture::Kjoer(meny, tekst);
        Vent();
    }
    void Verktoey(const char* tekst) { Kjoer(Meny("V&erkt\xF8y"), tekst); }

    // Fil/Ny, the centre line, the map, cross-sections every 20 m from the map's
    // contours and a vertical alignment through the centre line's main points.
    void NyttProsjekt(const fs::path& senterlinje) {
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
        Vent();
        ASSERT_NE(app_->GiParsell(), nullptr);
        app_->GiParsell()->AttachView(lytter_);
        Velg(senterlinje);
        ASSERT_NO_FATAL_FAILURE(FilImport("&Horisontalkurvatur..."));
        Vent();
        Velg(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf");
        ASSERT_NO_FATAL_FAILURE(FilImport("&Kart..."));
        Vent();
        modaltest::VedNesteModal([](QWidget* w) {
            static_cast<QLineEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kTerrengkoder))->setText("5001");
            static_cast<tkl::owl::TFloatEdit*>(Kontroll(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
                ->setText("20");
            Klikk(w, StandardDialog::IDOK);
        });
        ASSERT_NO_FATAL_FAILURE(Verktoey("Opprett &tverrprofiler..."));
        modaltest::VedNesteModal([](QWidget* w) {
            Klikk(w, OpprettVertikalkurvatur::OpprettVertikalkurvaturDlg::kKurvepunkter);
            Klikk(w, StandardDialog::IDOK);
        });
        ASSERT_NO_FATAL_FAILURE(Verktoey("Opprett &vertikalkurvatur..."));
        Vent();
    }

    // The window shows all of its opening box, fitted as it fits when it opens.
    static void Tilpasset(GrafiskVindu::Vindu& vindu) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu.AnimasjonPaagaar(); }));
        const WorldBox innhold = vindu.GiAapningsomfang();
        const WorldBox synlig = vindu.GiVerdensutsnitt();
        const double slakk = 1e-6 * (synlig.Width() + synlig.Height());
        EXPECT_TRUE(innhold.x0 >= synlig.x0 - slakk && innhold.x1 <= synlig.x1 + slakk &&
                    innhold.y0 >= synlig.y0 - slakk && innhold.y1 <= synlig.y1 + slakk)
            << "content " << Tekst(innhold) << ", shown " << Tekst(synlig);
        GrafiskVindu::Punkt senter{0.0, 0.0};
        const XYMaalestokk tilpasset = vindu.BeregnTilpassing(innhold, &senter);
        EXPECT_NEAR(vindu.GiMaalestokk().x.verdi, tilpasset.x.verdi, 1e-9 * tilpasset.x.verdi);
        EXPECT_NEAR(vindu.GiMaalestokk().y.verdi, tilpasset.y.verdi, 1e-9 * tilpasset.y.verdi);
        EXPECT_FALSE(vindu.Historie().KanGaaTilbake());
    }

    Lytter lytter_;
    platform::ScriptedMessageBoxes bokser_;
    JaTilImportSomErstatter ja_{bokser_};
};

const fs::path kDiagonalVeg = tavo::test::dataDir() / "app" / "diagonal-veg.tit";

// The profile and the plan end fitted to what the imports and the tools brought:
// the road's 407 m and its heights, the map and the centre line.
TEST_F(NewProjectViewsTest, TheProfileAndThePlanFitWhatTheFirstImportsAndToolsBrought) {
    ASSERT_NO_FATAL_FAILURE(NyttProsjekt(kDiagonalVeg));
    auto* profil = Finn<LengdeprofilView>();
    auto* plan = Finn<HorisontalplanView>();
    ASSERT_NE(profil, nullptr);
    ASSERT_NE(plan, nullptr);
    {
        SCOPED_TRACE("Lengdeprofil");
        Tilpasset(*profil);
        // The road, not the box of an empty project.
        const WorldBox synlig = profil->GiVerdensutsnitt();
        EXPECT_GT(synlig.x0, -60.0);
        EXPECT_LT(synlig.x1, 480.0);
        EXPECT_GT(synlig.y0, 70.0);
        EXPECT_LT(synlig.y1, 135.0);
    }
    {
        SCOPED_TRACE("Horisontalplan");
        Tilpasset(*plan);
    }
    Frame()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "ny-parsell-tilpasset.png").string()));
}

// Zoom helt ut in the profile, and the profile brought forward from the Vis menu and
// by a click, leave the cross-section window where the user put it: none sends a
// station.
TEST_F(NewProjectViewsTest, AZoomOrBringingTheProfileForwardSendsNoStation) {
    ASSERT_NO_FATAL_FAILURE(NyttProsjekt(kDiagonalVeg));
    auto* profil = Finn<LengdeprofilView>();
    auto* graf = Finn<GrafiskProfilView>();
    ASSERT_NE(profil, nullptr);
    ASSERT_NE(graf, nullptr);
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    // The user goes to 400 in the cross-section window, which comes forward.
    const auto til400 = [&] {
        QLineEdit* boks = graf->GiNavigator().Boks()->lineEdit();
        QTest::mouseClick(boks, Qt::LeftButton);
        boks->selectAll();
        QTest::keyClicks(boks, "400.00");
        QTest::keyClick(boks, Qt::Key_Return);
        Vent();
        ASSERT_DOUBLE_EQ(graf->GiVistProfilnummer(), 400.0);
        ASSERT_EQ(Frame()->Klient()->activeSubWindow(), graf->parentWidget());
        lytter_.sendt.clear();
    };
    const auto visLengdeprofil = [&] {
        platform::CommandRouter::Instance().UpdateAll();
        platform::CommandRouter::Instance().Action(Tavo::CM_LENGDEPROFIL)->trigger();
    };
    const struct {
        const char* navn;
        bool foerst400;
        std::function<void()> steg;
    } steg[] = {
        {"Vis/Lengdeprofil", true, visLengdeprofil},
        {"Zoom helt ut", false, [&] { QTest::keyClick(profil, Qt::Key_H, Qt::ControlModifier); }},
        {"Vis/Lengdeprofil after the zoom", true, visLengdeprofil},
        {"the wheel a quarter in from the left", false,
         [&] {
             const QRect flate = profil->viewport()->rect();
             QWheelEvent hjul(QPointF(flate.width() / 4.0, flate.height() / 2.0),
                              profil->viewport()->mapToGlobal(QPointF(flate.width() / 4.0, flate.height() / 2.0)),
                              QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(profil->viewport(), &hjul);
         }},
        {"a click in the profile", true,
         [&] { QTest::mouseClick(profil->viewport(), Qt::LeftButton, {}, profil->viewport()->rect().center()); }},
        {"Vis/Lengdeprofil while it is in front: maximised", false, visLengdeprofil},
        {"Vis/Lengdeprofil while it is in front: back to normal", false, visLengdeprofil},
        {"a click on its title bar", true,
         [&] {
             QWidget* ramme = profil->parentWidget();
             QTest::mouseClick(ramme, Qt::LeftButton, {}, QPoint(ramme->width() / 2, profil->geometry().top() / 2));
         }},
    };
    for (const auto& t : steg) {
        SCOPED_TRACE(t.navn);
        if (t.foerst400) {
            ASSERT_NO_FATAL_FAILURE(til400());
        }
        lytter_.sendt.clear();
        t.steg();
        Vent();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !profil->AnimasjonPaagaar(); }));
        Vent();
        EXPECT_EQ(Frame()->Klient()->activeSubWindow(), profil->parentWidget());
        EXPECT_TRUE(lytter_.sendt.empty()) << "sent " << (lytter_.sendt.empty() ? 0.0 : lytter_.sendt.front());
        EXPECT_DOUBLE_EQ(graf->GiVistProfilnummer(), 400.0);
    }
}

// The diagonal road's main points in the plan window as it first fits the centre
// line: each main point's station and radii stand clear of each other and of every
// other label, and none of the main points is left without its label.
TEST_F(NewProjectViewsTest, ThePlansMainPointLabelsOnADiagonalRoadKeepClearAndAreAllThere) {
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
    Vent();
    Velg(kDiagonalVeg);
    ASSERT_NO_FATAL_FAILURE(FilImport("&Horisontalkurvatur..."));
    Vent();
    auto* plan = Finn<HorisontalplanView>();
    ASSERT_NE(plan, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan->AnimasjonPaagaar(); }));
    Vent();
    plan->window()->grab().save(QString::fromStdString((tavo::test::artifactDir() / "plan-diagonal-veg.png").string()));

    // What a paint of the whole window writes.
    platform::RecordingDC opptak;
    TWorldDC dc(opptak);
    plan->ForberedVerdensDC(dc, plan->viewport()->size());
    opptak.clear();
    plan->TegnInnhold(dc, true, plan->viewport()->rect());
    const std::vector<testsupport::LabelBox> etiketter = testsupport::LabelBoxes(opptak);
    std::vector<std::string> tekster;
    for (const auto& e : etiketter) tekster.push_back(e.text);
    for (const char* hovedpunkt : {"0.00", "150.00", "307.08", "407.08"})
        EXPECT_NE(std::find(tekster.begin(), tekster.end(), hovedpunkt), tekster.end())
            << hovedpunkt << " is missing: " << opptak.describeAll();
    EXPECT_EQ(testsupport::OverlappingLabels(etiketter), "");

    // The same on paper: the project's plan drawing, printed.
    HorisontalplanUtskrift* jobb = nullptr;
    auto& tegninger = dynamic_cast<UtskriftBatch&>(app_->GiParsell()->GiTegninger());
    for (std::size_t i = 0; !jobb && tegninger.GiJobb(i); ++i) jobb = dynamic_cast<HorisontalplanUtskrift*>(tegninger.GiJobb(i));
    ASSERT_NE(jobb, nullptr);
    auto skriver = std::make_unique<platform::RecordingPrinter>();
    platform::RecordingPrinter* papir = skriver.get();
    jobb->ErstattSkriver(std::make_unique<Skriver>(std::move(skriver)));
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    ASSERT_EQ(papir->Documents().size(), 1u);
    ASSERT_FALSE(papir->Documents()[0].pages.empty());
    // A new project's sheet prints the start of the road at 1:1000: the labels on
    // it stand clear of each other.
    std::vector<std::string> papirtekster;
    for (const auto& side : papir->Documents()[0].pages) {
        std::vector<testsupport::LabelBox> hovedpunkter;
        for (const auto& kall : side.calls) {
            if (kall.kind != platform::RecordedCall::Kind::TextOut && kall.kind != platform::RecordedCall::Kind::TextOutW)
                continue;
            const testsupport::LabelBox e = testsupport::LabelBoxOf(kall);
            papirtekster.push_back(e.text);
            if (e.text.rfind("R = ", 0) == 0 || e.text == "0.00" || e.text == "150.00" || e.text == "307.08" ||
                e.text == "407.08")
                hovedpunkter.push_back(e);
        }
        EXPECT_EQ(testsupport::OverlappingLabels(hovedpunkter), "");
    }
    EXPECT_NE(std::find(papirtekster.begin(), papirtekster.end(), "0.00"), papirtekster.end()) << "0.00 is missing on paper";
    // A PDF of it beside the test's pictures.
    auto pdf = platform::QtPrinter::Pdf();
    pdf->Data().outputFile = tavo::test::artifactDir() / "plan-diagonal-veg.pdf";
    jobb->ErstattSkriver(std::make_unique<Skriver>(std::move(pdf)));
    EXPECT_TRUE(jobb->SkrivUt(nullptr, true));
}

// A 600 m centre line of a straight east, an arc turning right and a straight south,
// as a drawing holds it.
const char* const kLinjeBueLinje =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n598000.000000\n20\n6612300.000000\n30\n0\n11\n598200.000000\n21\n"
    "6612300.000000\n31\n0\n0\nARC\n8\n0\n10\n598200.000000\n20\n6612172.676046\n30\n0\n40\n127.323954\n50\n0\n51\n"
    "90\n0\nLINE\n8\n0\n10\n598327.323954\n20\n6612172.676046\n30\n0\n11\n598327.323954\n21\n6611972.676046\n31\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// Frames from 800 x 600 to 1400 x 900, among them the program's own first size and
// the sizes a plan was reported at with its road a dot under its labels.
const QSize kRammer[] = {{800, 600},  {900, 650},  {1000, 700}, {1024, 768}, {1040, 720}, {1060, 760},
                         {1080, 800}, {1100, 740}, {1100, 760}, {1100, 820}, {1200, 800}, {1280, 720},
                         {1400, 900}};

std::string Navn(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

std::string Tekst(const QRect& r) {
    std::ostringstream out;
    out << r.left() << "," << r.top() << " " << r.width() << "x" << r.height();
    return out.str();
}

// The road fills the plan: the centre line's box on screen lies wholly in the part of
// the view the rulers leave free and spans at least half of its width or height.
void VegenFyllerPlanen(HorisontalplanView& plan) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan.AnimasjonPaagaar(); }));
    const std::optional<WorldBox> veg = HorisontalplanTegner::Senterlinjeomfang(plan.GiHorisontalkurvatur());
    ASSERT_TRUE(veg.has_value());
    const QRect fri = plan.FriFlate();
    const QRect paaSkjerm =
        QRect(plan.VerdenTilKlient({veg->x0, veg->y0}), plan.VerdenTilKlient({veg->x1, veg->y1})).normalized();
    EXPECT_TRUE(fri.contains(paaSkjerm)) << "road " << Tekst(paaSkjerm) << ", free part " << Tekst(fri);
    EXPECT_TRUE(2 * paaSkjerm.width() >= fri.width() || 2 * paaSkjerm.height() >= fri.height())
        << "road " << Tekst(paaSkjerm) << ", free part " << Tekst(fri) << ", scale 1:"
        << 1.0 / plan.GiMaalestokk().x.verdi;
}

// The texts a paint of the whole plan writes that lie outside the part of the view
// the rulers leave free (cut by a ruler or the window's edge), and the texts written.
std::string UtenforFriFlate(HorisontalplanView& plan, std::vector<std::string>& tekster) {
    platform::RecordingDC opptak;
    TWorldDC dc(opptak);
    plan.ForberedVerdensDC(dc, plan.viewport()->size());
    opptak.clear();
    plan.TegnInnhold(dc, true, plan.viewport()->rect());
    const QRect fri = plan.FriFlate().adjusted(-1, -1, 1, 1);
    std::ostringstream ut;
    for (const testsupport::LabelBox& e : testsupport::LabelBoxes(opptak)) {
        tekster.push_back(e.text);
        for (const auto& hjoerne : e.corners) {
            platform::Point p[1] = {{static_cast<int>(std::lround(hjoerne[0])), static_cast<int>(std::lround(hjoerne[1]))}};
            dc.LPtoDP(p);
            if (!fri.contains(p[0].x, p[0].y)) {
                ut << e << " reaches (" << p[0].x << ", " << p[0].y << ")\n";
                break;
            }
        }
    }
    return ut.str();
}

// A centre line imported into a new project, in frames from 800 x 600 to 1400 x 900:
// the plan's first view shows the road filling it, whatever room its main points'
// labels would take on paper, and so does Zoom helt ut after the user has zoomed in.
// The labels keep to the view: none is cut by a ruler or the window's edge, and the
// arc's start at the top of the road keeps its label, turned inside the curve where
// the view leaves no room above the road.
TEST_F(NewProjectViewsTest, TheFirstViewAfterACentreLineImportShowsTheRoadFillingThePlan) {
    const fs::path dxf = tavo::test::homeDir() / "senterlinje-linje-bue-linje.dxf";
    tavo::test::writeFile(dxf, kLinjeBueLinje);
    for (const QSize& str : kRammer) {
        SCOPED_TRACE(Navn(str));
        Frame()->resize(str);
        Vent();
        // The project before is left unsaved.
        if (app_->GiParsell()) bokser_.Answer(platform::IDNO);
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FILNY, Frame()));
        Vent();
        bokser_.Clear();
        Velg(dxf);
        ASSERT_NO_FATAL_FAILURE(FilImport("&Horisontalkurvatur..."));
        Vent();
        ASSERT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 3u)
            << (bokser_.Shown().empty() ? std::string() : bokser_.Shown()[0].text);
        auto* plan = Finn<HorisontalplanView>();
        ASSERT_NE(plan, nullptr);
        {
            SCOPED_TRACE("after the import");
            ASSERT_NO_FATAL_FAILURE(VegenFyllerPlanen(*plan));
            plan->window()->grab().save(QString::fromStdString(
                (tavo::test::artifactDir() / ("plan-etter-import-av-senterlinje-" + Navn(str) + ".png")).string()));
            std::vector<std::string> tekster;
            EXPECT_EQ(UtenforFriFlate(*plan, tekster), "");
            EXPECT_NE(std::find(tekster.begin(), tekster.end(), "200.00"), tekster.end()) << "200.00 is missing";
        }
        {
            SCOPED_TRACE("after Zoom helt ut");
            plan->CmZoomInn();
            plan->CmZoomInn();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !plan->AnimasjonPaagaar(); }));
            plan->CmZoomHeltUt();
            ASSERT_NO_FATAL_FAILURE(VegenFyllerPlanen(*plan));
            std::vector<std::string> tekster;
            EXPECT_EQ(UtenforFriFlate(*plan, tekster), "");
        }
    }
}

// The sample project opened in the same frames: its plan shows its road filling it.
TEST_F(NewProjectViewsTest, TheSamplesPlanShowsItsRoadFillingItInEveryFrame) {
    const fs::path kopi = tavo::test::homeDir() / "eksempelveg.psl";
    fs::copy_file(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl", kopi, fs::copy_options::overwrite_existing);
    for (const QSize& str : kRammer) {
        SCOPED_TRACE(Navn(str));
        if (app_->GiParsell()) app_->LukkParsell();
        Frame()->resize(str);
        Vent();
        app_->AapneParsell(kopi);
        Vent();
        ASSERT_NE(app_->GiParsell(), nullptr);
        auto* plan = Finn<HorisontalplanView>();
        ASSERT_NE(plan, nullptr);
        ASSERT_NO_FATAL_FAILURE(VegenFyllerPlanen(*plan));
        std::vector<std::string> tekster;
        EXPECT_EQ(UtenforFriFlate(*plan, tekster), "");
    }
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace nytt_prosjekt
