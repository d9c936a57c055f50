// What one command leaves behind for the next, through the menus: a window's
// queued work on data a later command replaced, a print that writes into the
// project.
#include "core/gui/TabellView.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "platform/gui/CommandRouter.h"
#include "platform/gui/QtPrinter.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "tests/app/gui/Menyvandring.h"
#include "tests/app/gui/TavoFixture.h"

#include <QCoreApplication>

#include <filesystem>
#include <sstream>
#include <string>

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
    std::string Tekst() const {
        std::ostringstream ut;
        P().SkrivTil(ut, false);
        return ut.str();
    }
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

// A preview or a print to PDF changes nothing of the project: the title block
// shows the scales the drawing was drawn at, and the stored title fields stay as
// the file gave them, so that the saved file does not depend on whether the user
// printed.
TEST_F(LeftBehind, APrintChangesNothingOfTheProject) {
    const platform::PrinterFactory forrige = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
    tavo::test::ProgramPrintWindows utskrift;
    platform::ScriptedMessageBoxes bokser;
    menyvandring::ModalSvarer svarer;
    svarer.okKnapp = true;
    const struct {
        const char* navn;
        int kommando;
    } tilfeller[] = {{"Forh\xE5ndsvisning", Tavo::CM_FORHAANDSVISNING}, {"Utskrift", Tavo::CM_UTSKRIFT}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(platform::toUtf8(t.navn));
        const std::string foer = Tekst();
        const std::size_t steg = Action::GlobalHistory::Instance()->Size();
        ASSERT_FALSE(P().IsDirty());
        const fs::path pdf = mappe_ / "utskrift.pdf";
        fs::remove(pdf);
        Velg(pdf);
        ASSERT_TRUE(Kommando(t.kommando));
        EXPECT_FALSE(svarer.vist.empty());
        svarer.vist.clear();
        if (t.kommando == Tavo::CM_UTSKRIFT) {
            EXPECT_TRUE(fs::exists(pdf));
        }
        EXPECT_TRUE(Tekst() == foer) << "the print changed the project";
        EXPECT_FALSE(P().IsDirty());
        EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), steg);
        // What was drawn shows its scale all the same.
        const auto& batch = dynamic_cast<const UtskriftBatch&>(P().GiTegninger());
        bool tegnet = false;
        for (std::size_t i = 0; i < batch.Antall(); ++i)
            tegnet = tegnet || batch.GiJobb(i)->GiInfo().GiHorisontalMaalestokk() == "1: 200";
        EXPECT_TRUE(tegnet);
    }
    EXPECT_TRUE(bokser.Shown().empty());
    platform::InstallPrinterFactory(forrige);
}

}  // namespace
