// The plan window in the running program, tried as a new user would: command 290
// opens it on the sample project (whole view and 1:1000 looked at), fit to view
// twice, the layer toggles by their keys with their enablers and checks as a table;
// on a new project three vertices added from the shortcut menu at points, undone,
// redone and replayed from the stored history, and one more after an arc, by the
// menu and by Ctrl and a click.

#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "alignment/horizontal/elements/Element.h"
#include "app/gui/Visninger.h"
#include "platform/RecordingDC.h"
#include "platform/RecordingPrinter.h"
#include "printing/gui/ForhaandsvisningVindu.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "core/psl/TIStream_PSL.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "ui/gui/window/Linjal.h"
#include "project/document/Parsell.h"
#include "tests/support/LabelBoxes.h"
#include "tests/support/PslText.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QTabWidget>

#include <climits>
#include <cmath>

using Pkt = tkl::linear_algebra::Point;
namespace fs = std::filesystem;

namespace {

std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
    const auto dir = tavo::test::artifactDir() / "horisontalplan";
    std::filesystem::create_directories(dir);
    const auto fil = dir / (navn + ".png");
    w->grab().save(QString::fromStdString(fil.string()));
    return fil;
}

HorisontalplanView* FinnVindu(QWidget* w) { return FinnUnder<HorisontalplanView>(w); }

class HorisontalplanApp : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        HverKommandoEtSteg();
    }
    HorisontalplanView* Aapne() {
        Frame()->resize(1280, 720);
        Frame()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        auto& router = platform::CommandRouter::Instance();
        EXPECT_TRUE(router.IsEnabled(Tavo::CM_HORISONTALPLAN, Frame()));
        EXPECT_TRUE(router.Route(Tavo::CM_HORISONTALPLAN, Frame()));
        QCoreApplication::processEvents();
        HorisontalplanView* vindu = FinnVindu(Frame());
        if (!vindu) return nullptr;
        if (QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow()) barn->showMaximized();
        QCoreApplication::processEvents();
        return vindu;
    }
    void TastTil(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QApplication::setActiveWindow(Frame());
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, m);
        QCoreApplication::processEvents();
    }
    // "Tilføy &vinkelpunkt" picked from the shortcut menu opened at a world point.
    void VinkelpunktVed(HorisontalplanView* vindu, const Pkt& p) {
        QMenu* meny = vindu->VisKontekstmeny(vindu->VerdenTilKlient(p));
        ASSERT_NE(meny, nullptr);
        QAction* valg = nullptr;
        for (QAction* a : meny->actions())
            if (platform::fromQt(a->text()) == "Tilføy &vinkelpunkt") valg = a;
        ASSERT_NE(valg, nullptr);
        ASSERT_TRUE(valg->isEnabled());
        valg->trigger();
        meny->close();
        QCoreApplication::processEvents();
    }
    static platform::CommandEnabler Enabler(HorisontalplanView* vindu, int id) {
        platform::CommandEnabler ce(id);
        vindu->ProcessEnabler(ce);
        return ce;
    }
};

std::vector<std::array<double, 6>> Elementer(const Horisontalkurvatur& h) {
    std::vector<std::array<double, 6>> r;
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const auto& e = h.Element(i);
        r.push_back({e.startPoint().x, e.startPoint().y, e.endPoint().x, e.endPoint().y, e.fromStation(),
                     e.toStation()});
    }
    return r;
}

}  // namespace

TEST_F(HorisontalplanApp, SampleProjectViewsFitAndToggles) {
    platform::ScriptedMessageBoxes bokser;
    RegistrerProgrammetsVisninger();
    const fs::path eksempel = Eksempel();
    Start("\"" + eksempel.string() + "\"");
    ASSERT_NE(app_->GiParsell(), nullptr);
    HorisontalplanView* vindu = Aapne();
    ASSERT_NE(vindu, nullptr);
    EXPECT_EQ(platform::fromQt(vindu->windowTitle()).rfind("Horisontalplan", 0), 0u);
    EXPECT_EQ(vindu->Hjelpekontekst(), 119);
    // The first view: the whole centre line and map, the window's content.
    ForventHeleInnholdet(*vindu);
    Bilde(Frame(), "aapnet");

    // Fit: first the centre line; then, with it in view, the map as well.
    vindu->ZoomHeltUt();
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    const WorldBox foerste = vindu->GiVerdensutsnitt();
    EXPECT_LE(foerste.y0, 0.0);
    EXPECT_GE(foerste.y1, 700.0);
    vindu->ZoomHeltUt();
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    const WorldBox andre = vindu->GiVerdensutsnitt();
    EXPECT_LE(andre.x0, -200.0);  // the map's contours reach x = -200
    EXPECT_GE(andre.x1, 800.0);
    EXPECT_LT(vindu->GiMaalestokk().x.verdi, 0.001);
    Bilde(Frame(), "helt-ut");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;

    // The toggles by their keys: each flips its bit.
    struct Veksler {
        Qt::Key tast;
        int id;
        int bit;
    };
    const Veksler vekslere[] = {
        {Qt::Key_K, HorisontalplanVindu::CM_KART, HorisontalplanTegner::kKart},
        {Qt::Key_L, HorisontalplanVindu::CM_SENTERLINJE, HorisontalplanTegner::kSenterlinje},
        {Qt::Key_T, HorisontalplanVindu::CM_TVERRPROFILDATA, HorisontalplanTegner::kTverrprofiler},
        {Qt::Key_O, HorisontalplanVindu::CM_KONSTRUKSJON, HorisontalplanTegner::kKonstruksjon},
        {Qt::Key_D, HorisontalplanVindu::CM_LEDNINGER, HorisontalplanTegner::kLedninger},
    };
    for (const Veksler& v : vekslere) {
        const unsigned foer = vindu->GiPlanTegner().alternativer;
        const bool merket = Enabler(vindu, v.id).Checked().value_or(false);
        EXPECT_EQ(merket, ((foer >> v.bit) & 1u) != 0) << v.id;
        TastTil(vindu, v.tast);
        EXPECT_EQ(vindu->GiPlanTegner().alternativer, foer ^ (1u << v.bit)) << v.id;
        EXPECT_EQ(Enabler(vindu, v.id).Checked().value_or(false), !merket) << v.id;
        TastTil(vindu, v.tast);
    }
    // Ctrl+1: the map drawer's bit 2.
    const unsigned kart = vindu->GiPlanTegner().GiKartTegner().alternativer;
    TastTil(vindu, Qt::Key_1);
    EXPECT_EQ(vindu->GiPlanTegner().GiKartTegner().alternativer, kart ^ 4u);

    // The enablers of marking, pipes and labels by the plan's bits.
    struct Tilfelle {
        unsigned bits;
        bool markeringPaa, paaskriftPaa;
    };
    for (const Tilfelle& c : {Tilfelle{0x1B, true, true}, Tilfelle{0x19, false, true}, Tilfelle{0x09, false, false},
                              Tilfelle{0x0B, true, true}}) {
        vindu->GiPlanTegner().alternativer = c.bits;
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(Enabler(vindu, HorisontalkurvaturVindu::CM_MARKERING).Enabled(), c.markeringPaa);
        EXPECT_EQ(Enabler(vindu, HorisontalplanVindu::CM_PAASKRIFT).Enabled(), c.paaskriftPaa);
        EXPECT_TRUE(Enabler(vindu, HorisontalplanVindu::CM_LEDNINGER).Enabled());
        EXPECT_EQ(Enabler(vindu, HorisontalplanVindu::CM_LEDNINGER).Checked().value_or(false), (c.bits & 16u) != 0);
        if (!c.paaskriftPaa) {
            EXPECT_FALSE(Enabler(vindu, HorisontalplanVindu::CM_PAASKRIFT).Checked().value_or(false));
        }
        EXPECT_TRUE(Enabler(vindu, HorisontalplanVindu::CM_TILFOEYVINKELPUNKT).Enabled());
    }
    // The labels command turns the labels the other way. It has no key: Ctrl+S
    // saves the project here as everywhere.
    vindu->GiPlanTegner().alternativer = 0x1B;
    const bool merket = vindu->GiPlanTegner().HarPaaskrift(app_->GiParsell());
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(HorisontalplanVindu::CM_PAASKRIFT, vindu));
    EXPECT_EQ(vindu->GiPlanTegner().HarPaaskrift(app_->GiParsell()), !merket);
    EXPECT_EQ(Enabler(vindu, HorisontalplanVindu::CM_PAASKRIFT).Checked().value_or(false), !merket);
}

TEST_F(HorisontalplanApp, VerticesFromTheShortcutMenu) {
    platform::ScriptedMessageBoxes bokser;
    RegistrerProgrammetsVisninger();
    Start();
    Parsell* p = app_->GiParsell();
    ASSERT_NE(p, nullptr);
    HorisontalplanView* vindu = Aapne();
    ASSERT_NE(vindu, nullptr);
    // The pipes command is off without pipe points, and unchecked though its bit is set.
    EXPECT_FALSE(Enabler(vindu, HorisontalplanVindu::CM_LEDNINGER).Enabled());
    EXPECT_FALSE(Enabler(vindu, HorisontalplanVindu::CM_LEDNINGER).Checked().value_or(false));
    vindu->GiPlanTegner().SettAlternativ(HorisontalplanTegner::kSenterlinje, false);
    vindu->SettSenter(Pkt(50, 50), true, false);
    QCoreApplication::processEvents();
    Horisontalkurvatur& h = *p->GiHorisontalkurvatur();
    // Points a whole number of pixels apart.
    auto rund = [vindu](const Pkt& q) { return vindu->KlientTilVerden(vindu->VerdenTilKlient(q)); };
    const Pkt a = rund({20, 30}), b = rund({60, 60}), c = rund({60, 100});
    std::vector<std::vector<std::array<double, 6>>> trinn{Elementer(h)};
    for (const Pkt& q : {a, b, c}) {
        VinkelpunktVed(vindu, q);
        trinn.push_back(Elementer(h));
    }
    EXPECT_TRUE(vindu->GiPlanTegner().alternativer & (1u << HorisontalplanTegner::kSenterlinje));
    ASSERT_EQ(h.GiAntall(), 2u);
    const double ab = std::hypot(b.x - a.x, b.y - a.y);
    auto naer = [](const std::vector<std::array<double, 6>>& x, const std::vector<std::array<double, 6>>& y) {
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i)
            for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(x[i][j], y[i][j], 1e-9) << i << " " << j;
    };
    naer(trinn[1], {{a.x, a.y, a.x, a.y, 0, 0}});
    naer(trinn[2], {{a.x, a.y, b.x, b.y, 0, ab}});
    EXPECT_NEAR(trinn[3][1][5], ab + std::hypot(c.x - b.x, c.y - b.y), 1e-9);
    Bilde(Frame(), "tre-vinkelpunkt");

    // Each undone and redone by the keys.
    for (int i = 2; i >= 0; --i) {
        TastTil(vindu, Qt::Key_Z);
        EXPECT_EQ(Elementer(h), trinn[static_cast<std::size_t>(i)]) << i;
    }
    for (int i = 1; i <= 3; ++i) {
        TastTil(vindu, Qt::Key_Y);
        EXPECT_EQ(Elementer(h), trinn[static_cast<std::size_t>(i)]) << i;
    }

    // An undo from the history itself (not through this window) repaints it.
    vindu->sisteMaletid = INT_MAX;
    Action::GlobalHistory::Instance()->Undo();
    QCoreApplication::processEvents();
    EXPECT_NE(vindu->sisteMaletid, INT_MAX);
    Action::GlobalHistory::Instance()->Redo();

    // The stored history replayed on the emptied alignment.
    const std::string historie = testsupport::PslOf(*Action::GlobalHistory::Instance());
    for (int i = 0; i < 3; ++i) TastTil(vindu, Qt::Key_Z);
    ASSERT_EQ(h.GiAntall(), 0u);
    Action::History lest;
    testsupport::ReadPslInto(lest, historie);
    for (std::size_t i = 0; i < lest.Position(); ++i) lest.At(i).Do();
    EXPECT_EQ(Elementer(h), trinn[3]);
    for (const auto& m : bokser.Shown()) ADD_FAILURE() << m.caption << ": " << m.text;
}

TEST_F(HorisontalplanApp, AVertexAfterAnArc) {
    RegistrerProgrammetsVisninger();
    Start();
    Parsell* p = app_->GiParsell();
    Horisontalkurvatur& h = *p->GiHorisontalkurvatur();
    const double slutt = 100 + 3.141592653589793 / 2 * 100;
    h.LeggTil(std::make_unique<hkurv::Rettlinje>(Pkt(0, 0), Pkt(0, 100), 0, 100));
    h.LeggTil(std::make_unique<hkurv::Sirkelbue>(Pkt(0, 100), Pkt(100, 200), 100, slutt, 100));
    HorisontalplanView* vindu = Aapne();
    ASSERT_NE(vindu, nullptr);
    vindu->SettSenter(Pkt(100, 200), true, false);
    QCoreApplication::processEvents();
    const Pkt q = vindu->KlientTilVerden(vindu->VerdenTilKlient(Pkt(130, 240)));
    VinkelpunktVed(vindu, q);
    ASSERT_EQ(h.GiAntall(), 3u);
    const auto& e = h.Element(2);
    EXPECT_NEAR(e.startPoint().x, 100, 1e-9);
    EXPECT_NEAR(e.startPoint().y, 200, 1e-9);
    EXPECT_NEAR(e.fromStation(), slutt, 1e-9);
    EXPECT_NEAR(e.toStation(), slutt + std::hypot(q.x - 100, q.y - 200), 1e-9);
    TastTil(vindu, Qt::Key_Z);
    EXPECT_EQ(h.GiAntall(), 2u);
    // Ctrl and a left click: the editing tool adds it there; a plain click does not.
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, {}, vindu->VerdenTilKlient(q));
    EXPECT_EQ(h.GiAntall(), 2u);
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, Qt::ControlModifier, vindu->VerdenTilKlient(q));
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_NEAR(h.Element(2).endPoint().x, q.x, 1e-9);
    EXPECT_NEAR(h.Element(2).endPoint().y, q.y, 1e-9);
}

// The plan drawing's options (2905) in the preview open its sheet "Horisontalplantegning"
// with the contents page.
TEST_F(HorisontalplanApp, ThePreviewsOptionsOfThePlanDrawing) {
    auto forrige = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
    tavo::test::ProgramPrintWindows utskriftsvinduer;
    Start();
    Parsell& p = *app_->GiParsell();
    auto t = p.GiTverrprofilSkaper().Ny();
    t->SettProfilnummer(10.0);
    unsigned at = 0;
    ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    auto& batch = dynamic_cast<UtskriftBatch&>(p.GiTegninger());
    ASSERT_NE(dynamic_cast<HorisontalplanUtskrift*>(batch.GiJobb(2)), nullptr);
    std::string ark, fane;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* v = dynamic_cast<ForhaandsvisningVindu*>(w);
        ASSERT_NE(v, nullptr);
        v->GiTegningsliste()->setCurrentIndex(2);
        QApplication::setActiveWindow(v);
        QCoreApplication::processEvents();
        modaltest::VedNesteModal([&](QWidget* s) {
            auto* sheet = dynamic_cast<StandardPropertySheet*>(s);
            if (sheet) {
                ark = platform::fromQt(sheet->windowTitle());
                if (sheet->Tabs() && sheet->Tabs()->count() > 1) fane = platform::fromQt(sheet->Tabs()->tabText(1));
                Bilde(sheet, "ark-fra-forhaandsvisning");
            }
            s->close();
        });
        platform::CommandRouter::Instance().Route(ForhaandsvisningVindu::CM_ALTERNATIVER, v);
        v->close();
    });
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_FORHAANDSVISNING, Frame()));
    EXPECT_EQ(ark, "Horisontalplantegning");
    EXPECT_EQ(fane, "Horisontalplan");
    platform::InstallPrinterFactory(std::move(forrige));
}

// The sample opened in the frame it was saved in and in a larger one: the plan
// window fits its opening view to the part of the window the rulers leave free,
// with room for the main points' labels, so every label of the drawing stands
// whole inside that part (none under the top or left ruler, none past an edge).
TEST_F(HorisontalplanApp, TheSamplesOpeningPlanShowsEveryLabelClearOfTheRulersAndEdges) {
    platform::ScriptedMessageBoxes bokser;
    RegistrerProgrammetsVisninger();
    Start();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    int n = 0;
    for (const QSize ramme : {QSize(1280, 860), QSize(1440, 960)}) {
        SCOPED_TRACE(ramme.width());
        Frame()->resize(ramme);
        Vent();
        const fs::path kopi = mappe_ / ("eksempelveg" + std::to_string(++n) + ".psl");
        fs::copy_file(Eksempel(), kopi);
        app_->AapneParsell(kopi);
        Vent();
        HorisontalplanView* vindu = FinnVindu(Frame());
        ASSERT_NE(vindu, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
        Vent();
        Bilde(Frame(), "eksempel-aapnet-" + std::to_string(ramme.width()));
        // What the rulers leave of the viewport: the horizontal one stands over its
        // top, the vertical one over its left edge.
        ASSERT_TRUE(vindu->HLinjal() && vindu->HLinjal()->isVisible());
        ASSERT_TRUE(vindu->VLinjal() && vindu->VLinjal()->isVisible());
        const int venstre = vindu->VLinjal()->width(), topp = vindu->HLinjal()->height();
        const QRect fri(venstre, topp, vindu->viewport()->width() - venstre, vindu->viewport()->height() - topp);
        ASSERT_GT(venstre, 0);
        ASSERT_GT(topp, 0);
        EXPECT_EQ(fri, vindu->FriFlate());

        platform::RecordingDC opptak;
        TWorldDC dc(opptak);
        vindu->ForberedVerdensDC(dc, vindu->viewport()->size());
        opptak.clear();
        vindu->TegnInnhold(dc, true, vindu->viewport()->rect());
        std::vector<std::string> tekster;
        for (const testsupport::LabelBox& e : testsupport::LabelBoxes(opptak)) {
            tekster.push_back(e.text);
            for (const auto& hjoerne : e.corners) {
                platform::Point p[1] = {
                    {static_cast<int>(std::lround(hjoerne[0])), static_cast<int>(std::lround(hjoerne[1]))}};
                dc.LPtoDP(p);
                EXPECT_TRUE(fri.adjusted(-1, -1, 1, 1).contains(p[0].x, p[0].y))
                    << e << " reaches (" << p[0].x << ", " << p[0].y << ") outside the free part " << fri.left()
                    << "," << fri.top() << " " << fri.width() << "x" << fri.height();
            }
        }
        // The main points are labelled where the labels keep clear of each other:
        // the start, and the arc's ends.
        for (const char* hovedpunkt : {"0.00", "400.00", "871.24"})
            EXPECT_NE(std::find(tekster.begin(), tekster.end(), hovedpunkt), tekster.end())
                << hovedpunkt << " has no label: " << opptak.describeAll();
    }
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}
