// The closing of a project in the running program, as a user brings it about on the
// sample: a VPI dragged in the longitudinal profile (also in a torn-off window), then
// Fil/Ny by keys, answered "Nei". While the project closes, the event loop turns
// (long work shows its progress), and nothing that runs then may find a project that
// is half gone; the changes given up leave no journal behind. Undone back to where
// it was opened, the project is unchanged again, and redone it is changed.

#include "tests/app/gui/TavoFixture.h"
#include "tests/support/WindowMouse.h"

#include "alignment/vertical/gui/VertikalkurvaturGripeboks.h"
#include "app/gui/Visninger.h"
#include "project/document/Parsell.h"
#include "project/profile/gui/LengdeprofilVindu.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <chrono>

namespace fs = std::filesystem;

namespace {

// The profile view among a window's widgets (it has no meta-object of its own).
LengdeprofilView* FinnProfil(QWidget* w) { return FinnUnder<LengdeprofilView>(w); }

// Counts every event the application hands out while the open project is not whole,
// and, once the user has given the changes up, while a journal of them is still
// there.
class Vakt : public QObject {
public:
    Vakt(Tavo& app, const platform::ScriptedMessageBoxes& bokser, fs::path journal)
        : app_(app), bokser_(bokser), journal_(std::move(journal)) {
        qApp->installEventFilter(this);
    }
    ~Vakt() override { qApp->removeEventFilter(this); }
    int halvtLukket = 0;
    int journalIgjen = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        if (const Parsell* p = app_.GiParsell(); p && !p->IsOpen()) ++halvtLukket;
        if (!bokser_.Shown().empty() && fs::exists(journal_)) ++journalIgjen;
        return false;
    }

private:
    Tavo& app_;
    const platform::ScriptedMessageBoxes& bokser_;
    fs::path journal_;
};

class ProjectCloseTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        HverKommandoEtSteg();
        RegistrerProgrammetsVisninger();
        prosjekt_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), prosjekt_,
                      fs::copy_options::overwrite_existing);
    }

    // The sample on the command line; the progress clock moves a second at every
    // reading once `sakte_` is set, so that all long work shows its progress and
    // turns the event loop, as on a slow machine.
    void StartEksempel() {
        Start("\"" + prosjekt_.string() + "\"", [this](Tavo& app) {
            app.SettStatusklokke([this] {
                if (sakte_) naa_ += std::chrono::seconds(1);
                return naa_;
            });
        });
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->resize(1280, 720);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }

    // The longitudinal profile beside the horizontal plan, maximised and zoomed out
    // whole with Ctrl+H.
    LengdeprofilView* AapneLengdeprofil() {
        auto& router = platform::CommandRouter::Instance();
        EXPECT_TRUE(router.Route(Tavo::CM_HORISONTALPLAN, Frame()));
        EXPECT_TRUE(router.Route(Tavo::CM_LENGDEPROFIL, Frame()));
        LengdeprofilView* vindu = FinnProfil(Frame());
        if (!vindu) return nullptr;
        Frame()->Klient()->activeSubWindow()->showMaximized();
        QCoreApplication::processEvents();
        Tast(vindu, Qt::Key_H);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !vindu->AnimasjonPaagaar(); }));
        return vindu;
    }

    // A key with Ctrl as the user types it into the view's window.
    static void Tast(QWidget* w, Qt::Key k) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // The VPI at station 380 picked and dragged 24 pixels up, with the mouse in the
    // window that holds the view.
    void DraVinkelpunkt(LengdeprofilView* vindu) {
        QWidget* topp = vindu->window();
        const Vinkelpunkt& vp = app_->GiParsell()->GiVertikalkurvatur()->Element(1);
        ASSERT_DOUBLE_EQ(vp.x, 380.0);
        const double foer = vp.y;
        const QPoint sirkel = vindu->viewport()->mapToGlobal(vindu->VerdenTilKlient(vp.GiPunkt()));
        tavo::test::WindowMouse(QTest::MousePress, topp, sirkel);
        tavo::test::WindowMouse(QTest::MouseRelease, topp, sirkel);
        VertikalkurvaturGripeboks* h = nullptr;
        for (const auto& g : vindu->GiGripebokser())
            if (g && dynamic_cast<VinkelpunktGripeboks*>(g.data()) && g->GiIndeks() == 1) h = g.data();
        ASSERT_NE(h, nullptr) << "the click selects the VPI";
        const QPoint fra = h->mapToGlobal(h->rect().center());
        tavo::test::WindowMouse(QTest::MousePress, topp, fra);
        for (int steg = 1; steg <= 8; ++steg) tavo::test::WindowMouse(QTest::MouseMove, topp, fra - QPoint(0, 3 * steg));
        tavo::test::WindowMouse(QTest::MouseRelease, topp, fra - QPoint(0, 24));
        QCoreApplication::processEvents();
        EXPECT_GT(app_->GiParsell()->GiVertikalkurvatur()->Element(1).y, foer + 0.1);
    }

    fs::path Journal() const { return tkl::GetAppDataFolder() / "Gjenoppretting.ini"; }
    // The sample's longitudinal profile torn off by Vindu/Riv løs vindu and a VPI
    // dragged in it; the journal of the change is written. Null on failure.
    LengdeprofilView* LoesProfilMedEndring() {
        StartEksempel();
        LengdeprofilView* vindu = AapneLengdeprofil();
        if (!vindu) return nullptr;
        vindu->setFocusPolicy(Qt::StrongFocus);
        MenyTaster(Frame(), Meny("Vi&ndu"), Qt::Key_N, Qt::Key_R);
        auto* loes = dynamic_cast<LoesVindu*>(vindu->window());
        EXPECT_NE(loes, nullptr) << "Vindu/Riv løs vindu";
        if (!loes || !QTest::qWaitForWindowExposed(loes)) return nullptr;
        DraVinkelpunkt(vindu);
        // What the program does before it waits for input again: the journal is written.
        app_->FoelgJournal();
        EXPECT_TRUE(fs::exists(Journal()));
        return vindu;
    }


    fs::path prosjekt_;
    bool sakte_ = false;
};

}  // namespace

// The view torn off, the VPI dragged in it, Fil/Ny by keys answered "Nei": the old
// project closes with its torn-off window while the event loop turns, and nothing
// that runs meanwhile (enablers, idle steps, timers) finds it half closed. The
// journal of the changes goes with the answer.
TEST_F(ProjectCloseTest, NewProjectAnsweredNoWhileAViewIsTornOff) {
    platform::ScriptedMessageBoxes bokser;
    LengdeprofilView* vindu = LoesProfilMedEndring();
    ASSERT_NE(vindu, nullptr);
    QPointer<QWidget> visning = vindu;
    QPointer<LoesVindu> loes = dynamic_cast<LoesVindu*>(vindu->window());
    ASSERT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    ASSERT_TRUE(app_->GiParsell()->IsDirty());
    ASSERT_TRUE(fs::exists(Journal()));

    bokser.Answer(platform::IDNO);
    sakte_ = true;
    {
        Vakt vakt(*app_, bokser, Journal());
        MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N);
        EXPECT_EQ(vakt.halvtLukket, 0) << "events handed out while the project was half closed";
        EXPECT_EQ(vakt.journalIgjen, 0) << "events handed out while the given-up changes kept their journal";
    }
    sakte_ = false;
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_NE(bokser.Shown()[0].text.find("er endret"), std::string::npos) << bokser.Shown()[0].text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty()) << "the new project";
    EXPECT_TRUE(loes.isNull()) << "the torn-off window outlives its project";
    EXPECT_TRUE(visning.isNull()) << "the view outlives its project";
    EXPECT_FALSE(fs::exists(Journal()));
    app_->FoelgJournal();
    EXPECT_FALSE(fs::exists(Journal())) << "the journal came back";
    EXPECT_TRUE(Action::GlobalHistory::Instance()->IsEmpty());
    // The program goes on: the new project's windows and the status panes.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Frame()->grab().isNull());
}

// The same closing by the other ways a project goes (Fil/Åpne of another project,
// the program's end, the project closed), each answered "Nei" where it asks: nothing
// meets a half-closed project, and no journal stays.
TEST_F(ProjectCloseTest, EveryWayOfClosingTakesTheProjectAwayFirst) {
    struct Tilfelle {
        const char* navn;
        bool spoer;  // whether the user is asked about the changes
        std::function<void()> lukk;
    };
    const Tilfelle tilfeller[] = {
        {"Fil/Åpne", true, [this] {
             const fs::path annen = mappe_ / "annen.psl";
             fs::copy_file(prosjekt_, annen, fs::copy_options::overwrite_existing);
             Velg(annen);
             MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_P);
         }},
        {"Fil/Avslutt", true, [this] {
             MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_A);
             // The main loop is over: the application goes as main ends it.
             app_.reset();
         }},
        {"the project closed", false, [this] { app_->LukkParsell(); }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        platform::ScriptedMessageBoxes bokser;
        LengdeprofilView* vindu = LoesProfilMedEndring();
        ASSERT_NE(vindu, nullptr);
        QPointer<QWidget> visning = vindu;
        ASSERT_TRUE(fs::exists(Journal()));
        if (t.spoer) bokser.Answer(platform::IDNO);
        sakte_ = true;
        {
            Vakt vakt(*app_, bokser, Journal());
            t.lukk();
            EXPECT_EQ(vakt.halvtLukket, 0);
            if (t.spoer) {
                EXPECT_EQ(vakt.journalIgjen, 0);
            }
        }
        sakte_ = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(visning.isNull()) << "the view outlives its project";
        EXPECT_FALSE(fs::exists(Journal()));
        EXPECT_EQ(bokser.Shown().size(), t.spoer ? 1u : 0u);
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
    }
}

// Undone back to where the project was opened, it is unchanged: Lagre is off and
// switching project asks nothing. Redone, it is changed again and is asked for.
TEST_F(ProjectCloseTest, TheChangedFlagFollowsUndoAndRedo) {
    platform::ScriptedMessageBoxes bokser;
    StartEksempel();
    LengdeprofilView* vindu = AapneLengdeprofil();
    ASSERT_NE(vindu, nullptr);
    auto& router = platform::CommandRouter::Instance();
    Parsell* p = app_->GiParsell();
    ASSERT_FALSE(p->IsDirty());
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_FILLAGRE, vindu));
    DraVinkelpunkt(vindu);
    EXPECT_TRUE(p->IsDirty());
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_FILLAGRE, vindu));

    Tast(vindu, Qt::Key_Z);  // Angre
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);
    EXPECT_FALSE(p->IsDirty()) << "undone back to the file";
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_FILLAGRE, vindu));
    Tast(vindu, Qt::Key_Y);  // Gjør om
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    EXPECT_TRUE(p->IsDirty()) << "redone away from the file";
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_FILLAGRE, vindu));

    // Switching project: asked (and kept) while redone, not asked once undone.
    bokser.Answer(platform::IDCANCEL);
    MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_NE(bokser.Shown()[0].text.find("er endret"), std::string::npos);
    EXPECT_EQ(app_->GiParsell(), p) << "cancelled: the project stays";
    bokser.Clear();
    Tast(vindu, Qt::Key_Z);
    EXPECT_FALSE(p->IsDirty());
    MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty()) << "the new project";
}

// A change the history does not hold (an imported alignment, the print settings)
// keeps the project changed whatever is undone after it.
TEST_F(ProjectCloseTest, AChangeOutsideTheHistoryKeepsTheProjectChanged) {
    platform::ScriptedMessageBoxes bokser;
    StartEksempel();
    LengdeprofilView* vindu = AapneLengdeprofil();
    ASSERT_NE(vindu, nullptr);
    Parsell* p = app_->GiParsell();
    DraVinkelpunkt(vindu);
    // What the print settings' dialogs do to the project: no command.
    p->SetDirty(true);
    Tast(vindu, Qt::Key_Z);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);
    EXPECT_TRUE(p->IsDirty());
}
