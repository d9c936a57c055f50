// The pipe creation tool from the tools menu, as a user meets it: the dialog's
// checks keep it open, OK lays the pipe out and says so, the values are remembered
// in the settings file, an existing pipe is overwritten only after Yes, and Undo in
// the edit menu takes a run back in one step.

#include "core/action/History.h"
#include "project/document/Parsell.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using OpprettLedning::OpprettLedningDlg;

// Runs the pipe creation command against a small project with a known vertical alignment, from
// menu item to stored pipe. Each test registers a script for the dialog, then triggers the
// command; the script fills in fields and clicks OK while the dialog is open. Afterwards the test
// compares the recorded message boxes, the project's pipes and the undo history with what that
// input should give. The tests look pipes up by name.
class PipeToolTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        Start();
        Parsell& p = *app_->GiParsell();
        // Three intersection points at stations 0, 80 and 200, appended in station order. The
        // heights are the base for the expected pipe: 104.0 at station 80 plus an offset of 0.25
        // gives the 104.25 checked below.
        for (auto [s, h] : {std::pair{0.0, 100.0}, {80.0, 104.0}, {200.0, 101.0}}) {
            auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), 0.0);
            unsigned at = p.GiVertikalkurvatur()->GiAntall();
            ASSERT_TRUE(p.GiVertikalkurvatur()->Tilfoey(vp, at));
        }
        p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
        p.GiNormalprofil()->SettUtstrekning(0.0, 200.0);
    }
    // Emits aboutToShow first, as opening the menu would, so that the item's enabled state is
    // current when it is looked up.
    QAction* Verktoey() {
        QMenu* m = Meny("V&erktøy");
        emit m->aboutToShow();
        return Punkt(m, "Opprett &ledning");
    }
    // The pipe name sits in a combo box and other fields in line edits, so the type is tested
    // here. Any id that is not a combo box must belong to a line edit, since that cast is
    // unchecked.
    static void Skriv(QWidget* d, int id, const char* tekst) {
        auto* w = tkl::owl::GetDlgItem(d, id);
        if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(QString::fromUtf8(tekst));
        else static_cast<QLineEdit*>(w)->setText(QString::fromUtf8(tekst));
    }
    static void Trykk(QWidget* d, int id) { static_cast<QPushButton*>(tkl::owl::GetDlgItem(d, id))->click(); }
    // Compares the whole name exactly and returns null when no pipe has it. The pointer refers
    // into the project's own list, so look the pipe up again after a command that adds or removes
    // pipes.
    Ledning* Finn(const std::string& navn) const {
        Ledninger& l = *app_->GiParsell()->GiLedninger();
        for (unsigned i = 0; i < l.GiAntall(); ++i)
            if (l.Element(i).GiNavn() == navn) return &l.Element(i);
        return nullptr;
    }
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(PipeToolTest, LaysOutAPipeAndOneUndoTakesItBack) {
    QAction* a = Verktoey();
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    bool dialogVist = false;
    // Must be registered before the trigger below, which returns only after the modal dialog has
    // closed. An ASSERT in the script leaves the script alone, not the test, hence the flag
    // checked afterwards.
    modaltest::VedNesteModal([&](QWidget* d) {
        dialogVist = true;
        modaltest::Bilde(d, "opprett-ledning-32603");
        // No name: the check keeps the dialog open.
        Trykk(d, StandardDialog::IDOK);
        ASSERT_TRUE(d->isVisible());
        // Text that is no number is refused, naming the field.
        Skriv(d, OpprettLedningDlg::kLedning, "  OV9 ");
        Skriv(d, OpprettLedningDlg::kDelta, "x");
        Trykk(d, StandardDialog::IDOK);
        ASSERT_TRUE(d->isVisible());
        Skriv(d, OpprettLedningDlg::kDelta, "0,25");
        // Moves the manhole tops off the terrain relation. This project has no terrain, and with
        // the box left as it is the command fails, as the last test shows.
        static_cast<QComboBox*>(tkl::owl::GetDlgItem(d, OpprettLedningDlg::kKumToppRelasjon))->setCurrentIndex(1);
        Trykk(d, StandardDialog::IDOK);
    });
    a->trigger();
    ASSERT_TRUE(dialogVist);
    // One box per click on OK, in order: the missing name, the offset that is no number, then the
    // success message.
    ASSERT_EQ(bokser.Shown().size(), 3u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(bokser.Shown()[0].text, "Mangler navn for ledning.");
    EXPECT_EQ(bokser.Shown()[1].text, "«Høyde ift. vertikalkurvatur» må være et tall.");
    EXPECT_EQ(bokser.Shown()[2].caption, "Oppretting av ledning");
    EXPECT_EQ(bokser.Shown()[2].text, "Ledning er vellykket opprettet.");

    // Found without the blanks that were typed around it: the pipe's name is trimmed, while the
    // settings file keeps the text as entered.
    Ledning* l = Finn("OV9");
    ASSERT_NE(l, nullptr);
    // One point for each of the three intersection points, so index 1 is the one at station 80.
    ASSERT_EQ(l->GiAntall(), 3u);
    EXPECT_EQ(l->Element(1).GiNummer(), "K2");
    EXPECT_DOUBLE_EQ(l->Element(1).GiRoerhoeydePaafoelgende(), 104.25);
    const std::string ini = tavo::test::readFile(ini_);
    EXPECT_NE(ini.find("[Opprett ledning]"), std::string::npos);
    // The name as typed, blanks and all: in quotes, so that it reads back whole.
    EXPECT_NE(ini.find("Ledning=\"  OV9 \""), std::string::npos) << ini;
    // Typed with a decimal comma, stored with a point.
    EXPECT_NE(ini.find("Delta=0.25"), std::string::npos);

    // Undo from the edit menu: the pipe is gone at once.
    QMenu* rediger = Meny("&Rediger");
    emit rediger->aboutToShow();
    Punkt(rediger, "&Angre")->trigger();
    EXPECT_EQ(Finn("OV9"), nullptr);
}

TEST_F(PipeToolTest, AnExistingPipeIsOverwrittenOnlyAfterYes) {
    Ledning& eksisterende = app_->GiParsell()->GiLedninger()->Element(0);
    // Gives the pipe a single point, so that the outcomes differ: one point if it is kept, three
    // if it is replaced. It is added directly to the model, not through a command, so the history
    // stays empty.
    auto k = std::make_unique<Ledningsknekk>();
    k->SettProfilnummer(33.0);
    unsigned at = 0;
    ASSERT_TRUE(eksisterende.Tilfoey(k, at));
    const std::string navn = eksisterende.GiNavn();
    // No comes first because it must leave the single point in place for the Yes round to
    // overwrite.
    for (int svar : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(svar);
        // Drops the previous round's boxes, so that index 0 is this round's question.
        bokser.Clear();
        bokser.Answer(svar);
        modaltest::VedNesteModal([&](QWidget* d) {
            Skriv(d, OpprettLedningDlg::kLedning, navn.c_str());
            static_cast<QComboBox*>(tkl::owl::GetDlgItem(d, OpprettLedningDlg::kKumToppRelasjon))->setCurrentIndex(1);
            Trykk(d, StandardDialog::IDOK);
        });
        Verktoey()->trigger();
        ASSERT_GE(bokser.Shown().size(), 1u);
        EXPECT_NE(bokser.Shown()[0].text.find("Ledning eksisterer allerede."), std::string::npos);
        if (svar == platform::IDNO) {
            EXPECT_EQ(bokser.Shown().size(), 1u);
            ASSERT_EQ(eksisterende.GiAntall(), 1u);
            EXPECT_TRUE(Action::GlobalHistory::Instance()->IsEmpty());
        } else {
            ASSERT_EQ(bokser.Shown().size(), 2u);
            // Three, not four: the old point at 33.0 is replaced, not merged with the new ones.
            EXPECT_EQ(eksisterende.GiAntall(), 3u);
        }
    }
}

TEST_F(PipeToolTest, MissingTerrainIsReportedAndChangesNothing) {
    modaltest::VedNesteModal([&](QWidget* d) {
        Skriv(d, OpprettLedningDlg::kLedning, "OV9");
        Trykk(d, StandardDialog::IDOK);  // tops from the terrain, which the project lacks
    });
    Verktoey()->trigger();
    ASSERT_EQ(bokser.Shown().size(), 1u);
    // Station 0.000 is the start of the extent set in SetUp.
    EXPECT_EQ(bokser.Shown()[0].text, "Feil ved oppretting av ledning.\nMangler høydedata for terreng!\nProfil 0.000 har "
                                      "ikke terreng: tverrprofilene har ingen terrenglinje.");
    EXPECT_EQ(Finn("OV9"), nullptr);
    EXPECT_TRUE(Action::GlobalHistory::Instance()->IsEmpty());
}
