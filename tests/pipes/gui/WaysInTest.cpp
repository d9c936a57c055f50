// Every stored value of a culvert and of a pipe point that a field or a cell shows is
// read from a project file, and from a replayed command, as the same kind in the same
// unit as the field and the cell keep (a culvert's fall in per mille, its length as a
// length): found from the real readers, dialogs and tables, not from a list.

#include "core/action/History.h"
#include "platform/MessageBox.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "pipes/gui/KnekkDlg.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/StikkrenneView.h"
#include "pipes/commands/LedningHandling.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/support/WaysIn.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QDialog>

using namespace pipetest;

namespace {

class WaysInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        ref.stikkrenner = &stikkrenner;
        ref.ledninger = &ledninger;
    }
    void TearDown() override { Action::GlobalHistory::Instance()->Clear(); }

    // The fields of the dialog `run` opens, which is then closed.
    static std::vector<waysin::WayIn> DialogFields(const std::function<void()>& run) {
        std::vector<waysin::WayIn> felt;
        modaltest::VedNesteModal([&](QWidget* w) {
            felt = waysin::Fields(w);
            static_cast<QDialog*>(w)->reject();
        });
        run();
        return felt;
    }
    // A command written to the history and read back as a replay reads it, then done.
    static std::vector<waysin::WayIn> Replayed(const Action::Command& command) {
        const std::string text = Psl(command);
        return waysin::Read("kommandoen", [&] {
            auto back = Persistent::Master::Instance().Create(command.Tag());
            ReadPsl(*back, text);
            dynamic_cast<Action::Command&>(*back).Do();
        });
    }
    static void Expect(const std::vector<waysin::WayIn>& read, const std::vector<waysin::WayIn>& shown,
                       std::size_t least) {
        EXPECT_GE(shown.size(), least);
        for (const std::string& d : waysin::Disagreements(read, shown)) ADD_FAILURE() << d;
    }

    Stikkrenner stikkrenner;
    Ledninger ledninger;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(WaysInTest, ACulvertsValuesAreOneKindInItsFileCommandDialogAndTable) {
    // Every value different, the fall 13.5 per mille.
    const Stikkrenne renne(101.25, 52.5, 17.75, 800, 0.0135);
    auto e = std::make_unique<Stikkrenne>(renne);
    unsigned at = 0;
    ASSERT_TRUE(stikkrenner.Tilfoey(e, at));

    const std::string fil = Psl(stikkrenner);
    const auto lest = waysin::Read("filen", [&] {
        Stikkrenner ny;
        ReadPsl(ny, fil);
    });
    StikkrenneHandling::EndreStikkrenne endre(stikkrenner, renne, 0);
    const auto kommando = Replayed(endre);

    StikkrenneView view(stikkrenner);
    view.show();
    const auto celler = waysin::Cells(view, 0);
    StikkrenneEndreDlg dlg(stikkrenner, 0, nullptr);
    const auto felter = DialogFields([&] { dlg.Execute(); });
    for (const auto* read : {&lest, &kommando}) {
        Expect(*read, celler, 5);
        Expect(*read, felter, 5);
    }
}

TEST_F(WaysInTest, APipePointsValuesAreOneKindInItsFileCommandDialogAndTable) {
    Ledningsknekk k = Kum(Knekk(101.25, -3.75), "K1", 1000, 54.25, 51.5);
    k.SettRoerhoeydeForegaaende(52.125);
    k.SettRoerhoeydePaafoelgende(51.875);
    k.SettDimensjon(200);
    Ledning& l = NyLedning(ledninger, "A", "Vannledning", {k, Roer(140.5, 50.625, 1.5)});

    const std::string fil = Psl(ledninger);
    const auto lest = waysin::Read("filen", [&] {
        Ledninger ny;
        ReadPsl(ny, fil);
    });
    LedningerHandling::EndreLedningsknekk endre(l, l.Element(0), 0);
    const auto kommando = Replayed(endre);

    ::LedningerView view(ledninger);
    view.show();
    ASSERT_NE(view.Tabell(), nullptr);
    const auto celler = waysin::Cells(*view.Tabell(), 0);
    KnekkEndreDlg dlg(l, 0, nullptr);
    const auto felter = DialogFields([&] { dlg.Execute(); });
    for (const auto* read : {&lest, &kommando}) {
        Expect(*read, celler, 7);
        Expect(*read, felter, 7);
    }
}
