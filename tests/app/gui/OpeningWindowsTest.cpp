// Windows open where the work is: on the sample project (examples/eksempelveg.psl)
// in a large frame, the plan, the longitudinal profile and the cross-section open
// from the "Vis" menu at a size to work in, inside the client area, showing all of
// their content (the cross-section: its construction) and not a corner of it; the
// sample's own stored windows show theirs; and the "Vindu" menu lists the open
// windows and brings the one chosen forward.

#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "project/state/VindusTilstand.h"
#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"
#include "ui/presets/Oppsett.h"

#include <QMdiSubWindow>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kEksempel = fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl";

std::string Tekst(const WorldBox& b) {
    std::ostringstream out;
    out << "{" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "}";
    return out.str();
}

class OpeningWindowsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        if (Oppsett::Finnes("__STANDARD__", "VARR")) Oppsett::Slett("__STANDARD__", "VARR");
    }
    void TearDown() override {
        TavoFixture::TearDown();
        for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
    }
    // The program with every view, in a shown frame of the given size, on a copy of
    // the sample.
    void AapneEksempel(QSize ramme) {
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        Frame()->resize(ramme);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        const fs::path kopi = mappe_ / "eksempelveg.psl";
        fs::copy_file(kEksempel, kopi);
        app_->AapneParsell(kopi);
        QCoreApplication::processEvents();
        ASSERT_NE(app_->GiParsell(), nullptr);
    }
    // The graphic window of a view: the view itself, or the cross-section viewer's
    // window once it has made it.
    GrafiskVindu::Vindu* Grafisk(QWidget* visning) const {
        if (auto* profil = dynamic_cast<GrafiskProfilView*>(visning)) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return profil->GiTverrprofilView() != nullptr; }));
            return profil->GiTverrprofilView();
        }
        return dynamic_cast<GrafiskVindu::Vindu*>(visning);
    }
    // All of the window's opening box lies in its view, and fills most of it along
    // one axis at least.
    static void ViserInnholdet(GrafiskVindu::Vindu& vindu) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu.AnimasjonPaagaar(); }));
        const WorldBox innhold = vindu.GiAapningsomfang();
        const WorldBox synlig = vindu.GiVerdensutsnitt();
        ASSERT_GT(innhold.Width(), 0.0) << Tekst(innhold);
        const double slakk = 1e-6 * (synlig.Width() + synlig.Height());
        EXPECT_GE(innhold.x0, synlig.x0 - slakk) << Tekst(innhold) << " in " << Tekst(synlig);
        EXPECT_LE(innhold.x1, synlig.x1 + slakk) << Tekst(innhold) << " in " << Tekst(synlig);
        EXPECT_GE(innhold.y0, synlig.y0 - slakk) << Tekst(innhold) << " in " << Tekst(synlig);
        EXPECT_LE(innhold.y1, synlig.y1 + slakk) << Tekst(innhold) << " in " << Tekst(synlig);
        EXPECT_TRUE(innhold.Width() >= 0.6 * synlig.Width() || innhold.Height() >= 0.6 * synlig.Height())
            << Tekst(innhold) << " in " << Tekst(synlig);
    }
};

TEST_F(OpeningWindowsTest, GraphicWindowsOpenFromTheMenuOnTheirContentAtAUsefulSize) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempel(QSize(1900, 1030)));
    const struct {
        const char* navn;
        int kommando;
    } vinduer[] = {
        {"Horisontalplan", Tavo::CM_HORISONTALPLAN},
        {"Lengdeprofil", Tavo::CM_LENGDEPROFIL},
        {"Tverrprofil", Tavo::CM_TVERRPROFIL},
    };
    // One at a time on an empty client, then all three cascaded.
    for (bool alle : {false, true}) {
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::processEvents();
        for (const auto& v : vinduer) {
            SCOPED_TRACE(std::string(v.navn) + (alle ? " among others" : " alone"));
            if (!alle) {
                Frame()->Klient()->closeAllSubWindows();
                QCoreApplication::processEvents();
            }
            QAction* handling = platform::CommandRouter::Instance().Action(v.kommando);
            platform::CommandRouter::Instance().UpdateAll();
            ASSERT_TRUE(handling->isEnabled());
            handling->trigger();
            QCoreApplication::processEvents();
            QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
            ASSERT_NE(barn, nullptr);
            const QRect flate = Frame()->Klient()->viewport()->rect();
            EXPECT_TRUE(flate.contains(barn->geometry())) << "outside the client area";
            EXPECT_GE(barn->width(), flate.width() * 2 / 3);
            EXPECT_GE(barn->height(), flate.height() * 2 / 3);
            GrafiskVindu::Vindu* grafisk = Grafisk(barn->widget());
            ASSERT_NE(grafisk, nullptr);
            ViserInnholdet(*grafisk);
        }
    }
    // Cascaded: no two windows at the same place.
    const QList<QMdiSubWindow*> barn = Frame()->Klient()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(barn.size(), 3);
    EXPECT_NE(barn[0]->pos(), barn[1]->pos());
    EXPECT_NE(barn[1]->pos(), barn[2]->pos());
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The sample's stored windows, opened on their content when it was written, show
// it when it is opened again (also after the other windows have told their station).
TEST_F(OpeningWindowsTest, TheSampleOpensWithItsGraphicWindowsOnTheirContent) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempel(QSize(1280, 860)));
    for (QWidget* visning : std::vector<QWidget*>{Finn<HorisontalplanView>(), Finn<LengdeprofilView>(),
                                                  Finn<GrafiskProfilView>()}) {
        ASSERT_NE(visning, nullptr);
        SCOPED_TRACE(visning->windowTitle().toStdString());
        GrafiskVindu::Vindu* grafisk = Grafisk(visning);
        ASSERT_NE(grafisk, nullptr);
        ViserInnholdet(*grafisk);
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// The sample with one value of a stored window view outside its kind's range: the
// plan's centre, its scale, or the station, the centre or the offset of the
// cross-section window. The project opens with its data and its four windows; that
// window opens on its standard view (the plan on its content, the cross-section at a
// station of the road) and the others on their stored ones (the longitudinal profile
// at its stored scale), and one message names the window and the value.
TEST_F(OpeningWindowsTest, AStoredViewOutsideItsRangeOpensOnTheStandardViewWithOneMessage) {
    const std::string sample = prosjekttekst::Utpakket(kEksempel);
    const std::string planScale = "MSTK 1\\n7.1e-05\\nMSTK 1\\n7.1e-05";
    struct Tilfelle {
        const char* hva;
        std::string fra, til;
        std::string ord;  // the value's words in the message
    } tilfeller[] = {
        {"plan centre", "160.919670565767 406.583850931677", "-1e+15 406.583850931677",
         "\xABHorisontalplan\xBB har koordinaten -1e+15, som er utenfor det en parsell kan holde (koordinater fra "
         "-100000000 til 100000000)."},
        {"plan scale", planScale, "MSTK 1\\n1e-300\\nMSTK 1\\n7.1e-05",
         "\xABHorisontalplan\xBB har m\xE5lestokken 1:1e+300, som er utenfor det en parsell kan holde "
         "(m\xE5lestokker fra 1:100000000000 til 2:1)."},
        {"cross-section station", "\\n393\\n480\\nTPES", "\\n393\\n1e+15\\nTPES",
         "har profilnummeret 1e+15, som er utenfor det en parsell kan holde (profilnummer fra -1000000 til "
         "1000000)."},
        // The cross-section window's centre is an offset and a height, also before
        // the viewer has made its window.
        {"cross-section centre", "-0.497867652648614 106.902647501333", "-0.497867652648614 5000000",
         "har h\xF8yden 5000000, som er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000)."},
        // Its offset from the reference point, which height adjustment keeps.
        {"cross-section offset", "\\n1\\n-0.497867652648614 0.337647501333265\\n",
         "\\n1\\n1e+15 0.337647501333265\\n",
         "har avstanden 1e+15, som er utenfor det en parsell kan holde (avstander fra -10000 til 10000)."},
    };
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempel(QSize(1280, 860)));
    int n = 0;
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const std::size_t i = sample.find(t.fra);
        ASSERT_NE(i, std::string::npos);
        ASSERT_EQ(sample.find(t.fra, i + 1), std::string::npos) << "not one place";
        std::string tekst = sample;
        tekst.replace(i, t.fra.size(), t.til);
        // A project file of its own: no arrangement kept from the one before.
        const fs::path fil = mappe_ / ("utenfor" + std::to_string(++n) + ".psl");
        tavo::test::writeFile(fil, tekst);
        bokser.Clear();
        app_->AapneParsell(fil);
        QCoreApplication::processEvents();
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
        ASSERT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), 3u);
        auto* plan = Finn<HorisontalplanView>();
        auto* profil = Finn<LengdeprofilView>();
        auto* tverrprofil = Finn<GrafiskProfilView>();
        ASSERT_NE(plan, nullptr);
        ASSERT_NE(profil, nullptr);
        ASSERT_NE(tverrprofil, nullptr);
        ASSERT_EQ(Frame()->Klient()->subWindowList().size(), 4);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& melding = bokser.Shown()[0].text;
        EXPECT_EQ(melding.rfind("Det oppsto en feil ved gjenoppretting av vindusarrangementet til \xAB", 0), 0u)
            << melding;
        EXPECT_NE(melding.find("\nVinduet "), std::string::npos) << melding;
        EXPECT_NE(melding.find(t.ord), std::string::npos) << melding;
        EXPECT_NE(melding.find("\nDette vinduet vises derfor med standardvisningen."), std::string::npos) << melding;
        // The plan on its content, the profile as stored.
        ViserInnholdet(*plan);
        EXPECT_NEAR(profil->GiMaalestokk().x.verdi, 0.0001305, 1e-12);
        ASSERT_NE(Grafisk(tverrprofil), nullptr);
        const double stasjon = tverrprofil->GiVistProfilnummer();
        EXPECT_GE(stasjon, 0.0);
        EXPECT_LE(stasjon, 1000.0);
        ViserInnholdet(*Grafisk(tverrprofil));
        // A cross-section window is named by its kind, not by a station it does not
        // show ("Tverrprofil 0.00", where it opens on another).
        if (std::string(t.hva).rfind("cross-section", 0) == 0) {
            EXPECT_NE(melding.find("\nVinduet \xABTverrprofil\xBB har "), std::string::npos) << melding;
        }
    }
}

// A cross-section viewer over a table without cross-sections has made no window when
// its stored state is read: the stored centre is still an offset and a height, a
// height no road has is said, and the viewer keeps its standard view.
TEST_F(OpeningWindowsTest, AViewerWithoutAWindowChecksItsStoredCentreAsTheWindowKindsOwn) {
    platform::ScriptedMessageBoxes bokser;
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    Frame()->resize(1280, 860);
    Frame()->show();
    ASSERT_EQ(app_->GiParsell()->GiProfilinndeling()->GiAntall(), 0u);
    ArrangertVindu* vindu = app_->VisVisning(GrafiskProfilView::kKlasse);
    ASSERT_NE(vindu, nullptr);
    auto* profil = dynamic_cast<GrafiskProfilView*>(vindu->widget());
    ASSERT_NE(profil, nullptr);
    ASSERT_EQ(profil->GiTverrprofilView(), nullptr);
    TverrprofilVinduEgenskaper lagret = profil->GiEgenskaper();
    lagret.senter = {0.0, 5e6};
    VindusTilstand tilstand;
    tilstand.hoeyre = 600;
    tilstand.bunn = 350;
    const std::optional<std::string> ord = vindu->LesTekst(tilstand.SomTekst(nullptr, &lagret));
    ASSERT_TRUE(ord.has_value());
    EXPECT_NE(ord->find("har h\xF8yden 5000000, som er utenfor det en parsell kan holde (h\xF8yder fra -100000 til "
                        "100000)."),
              std::string::npos)
        << *ord;
    EXPECT_EQ(profil->GiEgenskaper().senter.y, 0.0);
}

// A graphic window's standard preset (the user's "standard view" of the window kind)
// with its centre outside its kinds' range: the window opens on its built-in
// standard view, not on any part of the preset, and says so once in the words a
// window state outside its range in a project file is said in; the next window of
// the kind opens as quietly. A preset in range is taken. For every graphic view the
// program registers.
TEST_F(OpeningWindowsTest, AStandardPresetOutsideItsRangeOpensOnTheBuiltInStandardViewWithOneMessage) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempel(QSize(1280, 860)));
    // The properties of the view's window: a graphic window's, or the cross-section
    // viewer's own.
    const auto egenskaper = [](QWidget* visning) -> const GrafiskVindu::Egenskaper* {
        if (auto* profil = dynamic_cast<GrafiskProfilView*>(visning)) return &profil->GiEgenskaper();
        if (auto* grafisk = dynamic_cast<GrafiskVindu::Vindu*>(visning)) return &grafisk->GiEgenskaper();
        return nullptr;
    };
    const auto aapne = [&](const std::string& klasse) -> QWidget* {
        Frame()->Klient()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ArrangertVindu* vindu = app_->VisVisning(klasse);
        QCoreApplication::processEvents();
        return vindu ? vindu->widget() : nullptr;
    };
    int grafiske = 0;
    for (const std::string& klasse : Visningsklasser()) {
        SCOPED_TRACE(klasse);
        QWidget* visning = aapne(klasse);
        const GrafiskVindu::Egenskaper* innebygd = visning ? egenskaper(visning) : nullptr;
        if (!innebygd) continue;
        ++grafiske;
        const bool linjaler = innebygd->linjalerPaa;
        const bool rutenett = innebygd->rutenettPaa;
        std::unique_ptr<Persistent::Class> kopi = innebygd->Clone();
        auto* preset = dynamic_cast<GrafiskVindu::Egenskaper*>(kopi.get());
        ASSERT_NE(preset, nullptr);
        preset->linjalerPaa = !linjaler;
        preset->rutenettPaa = !rutenett;
        preset->senter.x = 1e15;
        Oppsett::LagreStandard(*preset);
        bokser.Clear();
        for (int gang = 0; gang < 2; ++gang) {
            SCOPED_TRACE(gang == 0 ? "first window" : "next window");
            visning = aapne(klasse);
            ASSERT_NE(visning, nullptr);
            const GrafiskVindu::Egenskaper* e = egenskaper(visning);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->linjalerPaa, linjaler) << "a part of the preset was taken";
            EXPECT_EQ(e->rutenettPaa, rutenett) << "a part of the preset was taken";
            EXPECT_LT(std::fabs(e->senter.x), 1e8);
        }
        ASSERT_EQ(bokser.Shown().size(), 1u) << "said once";
        const std::string& melding = bokser.Shown()[0].text;
        EXPECT_EQ(melding.rfind("Det oppsto en feil ved gjenoppretting av standardoppsettet", 0), 0u) << melding;
        EXPECT_NE(melding.find("\nStandardoppsettet har "), std::string::npos) << melding;
        EXPECT_NE(melding.find(" 1e+15, som er utenfor det en parsell kan holde ("), std::string::npos) << melding;
        EXPECT_NE(melding.find("\nDette vinduet vises derfor med standardvisningen."), std::string::npos) << melding;
        // In range, the preset is the window's.
        preset->senter.x = 0.0;
        Oppsett::LagreStandard(*preset);
        bokser.Clear();
        visning = aapne(klasse);
        ASSERT_NE(visning, nullptr);
        EXPECT_EQ(egenskaper(visning)->linjalerPaa, !linjaler);
        EXPECT_EQ(egenskaper(visning)->rutenettPaa, !rutenett);
        EXPECT_TRUE(bokser.Shown().empty());
        Oppsett::Slett(Oppsett::kStandard, preset->Tag());
    }
    EXPECT_GE(grafiske, 3);  // the plan, the longitudinal profile, the cross-section
}

// "Vindu" lists the open windows after a separator, numbered in the order they were
// opened, the active one checked; its digit brings a window forward.
TEST_F(OpeningWindowsTest, TheWindowMenuListsTheOpenWindowsAndActivatesTheOneChosen) {
    platform::ScriptedMessageBoxes bokser;
    ASSERT_NO_FATAL_FAILURE(AapneEksempel(QSize(1280, 860)));
    QMenu* meny = Meny("Vi&ndu");
    ASSERT_NE(meny, nullptr);
    const QList<QMdiSubWindow*> barn = Frame()->Klient()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(barn.size(), 4);
    auto liste = [&] {
        std::vector<std::string> tekster;
        bool etterSkille = false;
        const QList<QAction*> handlinger = Frame()->Vinduliste();
        for (qsizetype i = 0; i < handlinger.size(); ++i) {
            if (i == 0) {
                etterSkille = handlinger[0]->isSeparator();
                continue;
            }
            tekster.push_back(platform::fromQt(handlinger[i]->text()) + (handlinger[i]->isChecked() ? " *" : ""));
        }
        EXPECT_TRUE(etterSkille);
        // The entries are the last of the menu.
        if (!handlinger.isEmpty()) {
            EXPECT_EQ(meny->actions().back(), handlinger.back());
        }
        return tekster;
    };
    auto forventet = [&](int aktiv) {
        std::vector<std::string> tekster;
        for (qsizetype i = 0; i < barn.size(); ++i)
            tekster.push_back("&" + std::to_string(i + 1) + " " + platform::fromQt(barn[i]->windowTitle()) +
                              (i == aktiv ? " *" : ""));
        return tekster;
    };
    for (int valgt : {0, 2, 3}) {
        SCOPED_TRACE(valgt);
        QApplication::setActiveWindow(Frame());
        QCoreApplication::processEvents();
        QWidget* fokus = QApplication::focusWidget() ? QApplication::focusWidget() : Frame();
        QTest::keyClick(fokus, Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return meny->isVisible(); })) << "the menu does not open";
        QTest::keyClick(meny, static_cast<Qt::Key>(Qt::Key_1 + valgt));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !meny->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(Frame()->Klient()->activeSubWindow(), barn[valgt]);
        Frame()->OppdaterVinduliste();
        EXPECT_EQ(liste(), forventet(valgt));
    }
    // Closed windows leave the list; with none open it is gone.
    barn[0]->close();
    QCoreApplication::processEvents();
    Frame()->OppdaterVinduliste();
    EXPECT_EQ(Frame()->Vinduliste().size(), 4);
    Frame()->Klient()->closeAllSubWindows();
    QCoreApplication::processEvents();
    Frame()->OppdaterVinduliste();
    EXPECT_TRUE(Frame()->Vinduliste().isEmpty());
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
