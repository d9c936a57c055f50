// What one command leaves behind for the next, through the menus: a window's
// queued work on data a later command replaced.
#include "core/gui/TabellView.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "platform/gui/CommandRouter.h"
#include "tests/app/gui/Menyvandring.h"
#include "tests/app/gui/TavoFixture.h"

#include <QCoreApplication>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class LeftBehind : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        LeggTemakoderVedProgrammet();
        VisAlternativerVedImport = false;
        StartPaaEksempelet(EksempelKopi());
    }
    void TearDown() override {
        VisAlternativerVedImport = true;
        TavoFixture::TearDown();
    }
    Parsell& P() const { return *app_->GiParsell(); }
    // A command of the main window as its menu item runs it: the enabler first.
    bool Kommando(int id) {
        if (!platform::CommandRouter::Instance().IsEnabled(id, Frame())) return false;
        const bool kjoert = platform::CommandRouter::Instance().Route(id, Frame());
        Vent();
        return kjoert;
    }
};

// The cross-sections made again while their data window is open: the window's
// point table, which asked the others where they stand once the event loop runs,
// lives on a boundary the new cross-sections replaced.
TEST_F(LeftBehind, CrossSectionsMadeTwiceWithTheirDataOpen) {
    platform::ScriptedMessageBoxes bokser;
    JaTilImportSomErstatter ja(bokser);
    menyvandring::ModalSvarer svarer;
    svarer.okKnapp = true;
    Velg(fs::path(TAVO_SOURCE_DIR) / "examples" / "terreng.dxf");
    FilImport("&Kart...");
    Vent();
    ASSERT_TRUE(Kommando(Tavo::CM_TVERRPROFILDATA));
    ASSERT_TRUE(Kommando(Tavo::CM_OPPRETTTVERRPROFILER));
    ASSERT_TRUE(Kommando(Tavo::CM_OPPRETTTVERRPROFILER));
    Vent();
    ASSERT_GT(P().GiProfilinndeling()->GiAntall(), 0u);
    // The window shows one of the new cross-sections, and its table a boundary of it.
    ProfilDataView* vindu = Visning<ProfilDataView>();
    ASSERT_NE(vindu, nullptr);
    ASSERT_NE(vindu->GiDataView(), nullptr);
    EnkeltTverrprofil* vist = vindu->GiDataView()->GiTverrprofil();
    ASSERT_NE(vist, nullptr);
    bool iTabellen = false;
    for (unsigned i = 0; i < P().GiProfilinndeling()->GiAntall(); ++i)
        iTabellen = iTabellen || &P().GiProfilinndeling()->Element(i) == vist;
    EXPECT_TRUE(iTabellen);
    if (TabellViewBase* tabell = vindu->GiDataView()->GiTabell()) {
        EXPECT_NE(tabell->GetDocument(), nullptr);
    }
}

}  // namespace
