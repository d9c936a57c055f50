/*
 * Checks which menu commands the program enables and ticks as its project and windows change. A
 * helper runs one enabler directly on a fresh CommandEnabler and returns what was left in it; the
 * last test also asks the command router, which shows that the same answers reach the commands
 * themselves. Each test walks a single running program through its states in sequence, so the
 * expectations depend on the order of the steps.
 */
#include "tests/app/gui/TavoFixture.h"


#include <QMdiSubWindow>

namespace {

using Ce = void (Tavo::*)(platform::CommandEnabler&) const;

// The mark is optional so that a command without a check mark can be told from one that is
// unticked: an empty value does not equal optional(false).
struct Svar {
    bool aktiv;
    std::optional<bool> merke;
};

// The enabler is a const member, called through a pointer, so one table can hold enablers by
// address.
Svar Spoer(const Tavo& app, Ce ce) {
    platform::CommandEnabler e(0);
    (app.*ce)(e);
    return {e.Enabled(), e.Checked()};
}

}  // namespace

// The enablers of the main menu over the states the program can be in.
TEST_F(TavoFixture, EnablersFollowTheProjectAndTheWindows) {
    Start();
    // Expected answers by state; the fields run from no project to changed, while the test visits
    // new, changed, none.
    struct Tilfelle {
        const char* navn;
        Ce ce;
        bool utenParsell, nyParsell, endret;
    };
    // "project changed" is the row where the three differ from a plain open or closed: off when
    // new, on after SetDirty, off again once the project is closed.
    const Tilfelle tilfeller[] = {
        {"project open", &Tavo::CeParsellAapen, false, true, true},
        {"project changed", &Tavo::CeParsellEndret, false, false, true},
        {"horizontal alignment exists", &Tavo::CeHorisontalkurvatur, false, false, false},
        {"vertical alignment exists", &Tavo::CeVertikalkurvatur, false, false, false},
        {"cross-sections exist", &Tavo::CeTverrprofiler, false, false, false},
        {"pipe points exist", &Tavo::CeLedningspunkter, false, false, false},
        {"printable", &Tavo::CeUtskrivbar, false, false, false},  // a new project has no cross-sections
        {"active child", &Tavo::CeAktivtVindu, false, false, false},
        {"active view window", &Tavo::CeAktivVisning, false, false, false},
        {"title-bar state", &Tavo::CeTittelfelt, false, false, false},
        {"synchronisation option", &Tavo::CeSynkronisering, true, true, true},
        {"fit option", &Tavo::CeTilpassArrangement, true, true, true},
    };
    Parsell* parsell = app_->GiParsell();
    ASSERT_NE(parsell, nullptr);
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(Spoer(*app_, t.ce).aktiv, t.nyParsell) << t.navn << ", new project";
    // The same project is made dirty, then closed; the pointer is not used after LukkParsell.
    parsell->SetDirty();
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(Spoer(*app_, t.ce).aktiv, t.endret) << t.navn << ", changed";
    app_->LukkParsell();
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(Spoer(*app_, t.ce).aktiv, t.utenParsell) << t.navn << ", none";

    // Check marks: the two options and the hidden title bar.
    EXPECT_EQ(Spoer(*app_, &Tavo::CeSynkronisering).merke, app_->GiInnstillinger().GiVinduSynkronisering());
    EXPECT_EQ(Spoer(*app_, &Tavo::CeTilpassArrangement).merke, app_->GiInnstillinger().GiTilpassArrangement());
    // Set to a known value, so the mark is seen to follow the setting and not just to equal its
    // starting value. An unticked option must still be selectable.
    app_->GiInnstillinger().SettTilpassArrangement(false);
    EXPECT_EQ(Spoer(*app_, &Tavo::CeTilpassArrangement).merke, std::optional<bool>(false));
    EXPECT_TRUE(Spoer(*app_, &Tavo::CeTilpassArrangement).aktiv);
}

TEST_F(TavoFixture, EnablersOfWindowsAndUndo) {
    Start();
    EXPECT_FALSE(Spoer(*app_, &Tavo::CeAngre).aktiv);
    EXPECT_FALSE(Spoer(*app_, &Tavo::CeGjoerOm).aktiv);
    QMdiSubWindow* barn = app_->EvNyVisning(new QWidget, "class NormalprofilView");
    Frame()->Klient()->setActiveSubWindow(barn);
    EXPECT_TRUE(Spoer(*app_, &Tavo::CeAktivtVindu).aktiv);
    EXPECT_TRUE(Spoer(*app_, &Tavo::CeAktivVisning).aktiv);
    // The mark means hidden, so it runs opposite to the argument of SettTittelfelt: shown gives
    // false, SettTittelfelt(false) gives true.
    EXPECT_EQ(Spoer(*app_, &Tavo::CeTittelfelt).merke, std::optional<bool>(false));
    Frame()->Klient()->SettTittelfelt(false);
    Frame()->Klient()->setActiveSubWindow(barn);
    EXPECT_EQ(Spoer(*app_, &Tavo::CeTittelfelt).merke, std::optional<bool>(true));
}

// With an alignment, the export of it is possible; a command whose handler is
// replaced keeps following the enabler its subsystem declared.
TEST_F(TavoFixture, CommandsFollowTheirDeclaredEnablers) {
    platform::ScriptedMessageBoxes bokser;
    Start();
    auto& router = platform::CommandRouter::Instance();
    const auto fil = mappe_ / "veg.tit";
    tavo::test::writeFile(fil, tavo::test::readFile(tavo::test::dataDir() / "alignment/horizontal/golden.tit"));
    ASSERT_TRUE(app_->AapneFil(fil));
    EXPECT_TRUE(Spoer(*app_, &Tavo::CeHorisontalkurvatur).aktiv);
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_EKSPORTHORISONTAL, Frame()));
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_EKSPORTVERTIKAL, Frame())) << "no vertical alignment";
    int kjoert = 0;
    // Only the handler is swapped; the count of 1 shows that the new one ran.
    app_->BindKommando(Tavo::CM_EKSPORTHORISONTAL, [&] { ++kjoert; });
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_EKSPORTHORISONTAL, Frame()));
    EXPECT_TRUE(router.Route(Tavo::CM_EKSPORTHORISONTAL, Frame()));
    EXPECT_EQ(kjoert, 1);
    // Binding a handler does not switch a command on: its enabler still finds no vertical
    // alignment.
    app_->BindKommando(Tavo::CM_EKSPORTVERTIKAL, [&] { ++kjoert; });
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_EKSPORTVERTIKAL, Frame())) << "no vertical alignment";
    // With no project every bound project command is off; Ny, Åpne and the history are on.
    app_->LukkParsell();
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_EKSPORTHORISONTAL, Frame()));
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_FILLAGRE, Frame()));
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_FILLAGRESOM, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_FILNY, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_FILAAPNE, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_KOMMANDOHISTORIE, Frame()));
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_SYNKRONISERING, Frame()));
}
