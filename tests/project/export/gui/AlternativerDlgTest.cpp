// The options dialog of the construction export (21000) with real events: its
// controls from the settings, the column split, the dependent controls, editing a
// row (button, double click, right click, space) with an invalid name refused, the
// defaults, ".lagdef" import and save, OK writing the settings; the export dialog's
// summary; and the export flow where an unknown extension or a clothoid leaves an
// existing file untouched. A picture of the dialog is left in the test artefacts.

#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "project/export/gui/AlternativerDlg.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/InputDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

QWidget* Kontroll(QWidget* w, int id) { return tkl::owl::GetDlgItem(w, id); }
// The casts in these helpers are not checked, so the id must belong to a control of the type that
// is asked for. A disabled button ignores click(), as it would for a user.
void Klikk(QWidget* w, int id) { static_cast<QPushButton*>(Kontroll(w, id))->click(); }
QLineEdit* Felt(QWidget* w, int id) { return static_cast<QLineEdit*>(Kontroll(w, id)); }
QCheckBox* Boks(QWidget* w, int id) { return static_cast<QCheckBox*>(Kontroll(w, id)); }
// Converts the layer column back to the one-byte text of the definitions, so the expected names
// can use escapes such as \xD8. The row must exist, since a missing item is a null pointer.
std::string Lag(AlternativerDlg& d, int rad) { return platform::fromQt(d.Liste()->topLevelItem(rad)->text(1)); }

// Answers the next input dialog with the text.
void SvarInndata(const std::string& tekst) {
    // The answer must be in place before the action that opens the dialog, because the modal loop
    // runs inside that action. The text is captured by value since it is used after this function
    // has returned.
    modaltest::VedNesteModal([tekst](QWidget* w) {
        auto* dlg = dynamic_cast<tkl::owl::TInputDialogEx*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->Edit()->setText(platform::toQt(tekst));
        dlg->accept();
    });
}

void VelgFil(const fs::path& fil) {
    // The runner stays in place for later file dialogs until it is replaced or cleared, so it
    // keeps its own copy of the path.
    TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
        d.Dialog()->selectFile(QString::fromStdString(fil.filename().string()));
        // The person confirms replacing an existing file.
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own handling still runs.
        static_cast<QDialog*>(d.Dialog())->accept();
    });
}

class AlternativerDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, the names and options saved by an earlier test would replace the defaults
        // that the tests expect.
        fs::remove(InnstillingsFil());
    }
    // The runner is static and would otherwise answer the file dialogs of the next test.
    void TearDown() override { TCustomOpenSaveDialog::SetRunner(nullptr); }
};

TEST_F(AlternativerDlgTest, ShowsTheSettingsAndSplitsTheColumns) {
    AlternativerDlg dlg(nullptr);
    dlg.Create();
    // Lets the pending show and layout events run, so that the column widths and row positions
    // used later are final.
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Alternativer for eksport av konstruksjon");
    EXPECT_TRUE(Boks(&dlg, AlternativerDlg::kGlatting)->isChecked());
    EXPECT_TRUE(Boks(&dlg, AlternativerDlg::kPaaskrift)->isChecked());
    EXPECT_EQ(static_cast<tkl::owl::TFloatEdit*>(Kontroll(&dlg, AlternativerDlg::kProfilavstand))->GetValue(), 50.0);
    // Rows 0 to 23 are the layer slots with the same numbers, the last being the centre line. The
    // suffixes and the label and symbol layers have edit fields instead.
    ASSERT_EQ(dlg.Liste()->topLevelItemCount(), 24);
    EXPECT_EQ(platform::fromQt(dlg.Liste()->topLevelItem(4)->text(0)), "Kj\xF8rebane");
    EXPECT_EQ(Lag(dlg, 4), "KJ\xD8REFELT");
    EXPECT_EQ(Lag(dlg, 23), "CL");
    EXPECT_EQ(dlg.Liste()->currentItem(), dlg.Liste()->topLevelItem(0));
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kSuffiksVenstre)->text().toStdString(), "_V");
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kSuffiksHoeyre)->text().toStdString(), "_H");
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kFlatesuffiks)->text().toStdString(), "_FLATE");
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kSymbolikkLag)->text().toStdString(), "SYMBOLIKK");
    const int w0 = dlg.Liste()->columnWidth(0), w1 = dlg.Liste()->columnWidth(1);
    // The columns share the width 40 to 60, so a first column of 200 pixels goes with a second of
    // 300. The tolerance of 2 covers rounding to whole pixels.
    EXPECT_NEAR(w0 * 60.0 / 40.0, w1, 2.0);
    // The columns together must fit the visible area, or the list would need sideways scrolling.
    EXPECT_LE(w0 + w1, dlg.Liste()->viewport()->width());
    modaltest::Bilde(&dlg, "alternativer-21000");

    // The dependent controls follow their boxes.
    QTest::mouseClick(Boks(&dlg, AlternativerDlg::kPaaskrift), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Kontroll(&dlg, AlternativerDlg::kProfilavstand)->isEnabled());
    EXPECT_FALSE(Kontroll(&dlg, AlternativerDlg::kPaaskriftLag)->isEnabled());
    EXPECT_FALSE(Kontroll(&dlg, AlternativerDlg::kPaaskriftTekst)->isEnabled());
    // Turning the labels off must leave the symbol layer alone, as it does not depend on that box.
    EXPECT_TRUE(Kontroll(&dlg, AlternativerDlg::kSymbolikkLag)->isEnabled());
    QTest::mouseClick(Boks(&dlg, AlternativerDlg::kFlater), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Kontroll(&dlg, AlternativerDlg::kFlatesuffiks)->isEnabled());
    EXPECT_FALSE(Kontroll(&dlg, AlternativerDlg::kFlatesuffiksTekst)->isEnabled());
    Klikk(&dlg, StandardDialog::IDCANCEL);
}

TEST_F(AlternativerDlgTest, EditsARowAndRefusesAnInvalidName) {
    AlternativerDlg dlg(nullptr);
    dlg.Create();
    QApplication::processEvents();
    platform::ScriptedMessageBoxes boxes;
    // The button edits the current row, so the row is chosen before the click.
    dlg.Liste()->setCurrentItem(dlg.Liste()->topLevelItem(4));
    // The outer spaces are trimmed, so the name is accepted without a message.
    SvarInndata("  VEGBANE  ");
    Klikk(&dlg, AlternativerDlg::kEndre);
    EXPECT_EQ(Lag(dlg, 4), "VEGBANE");
    EXPECT_TRUE(boxes.Shown().empty());

    // Double click on row 6.
    SvarInndata("SKULDER2");
    QTreeWidget* liste = dlg.Liste();
    // Item rectangles are in the viewport's coordinates, so the mouse events go to the viewport
    // and not to the list itself.
    const QRect r6 = liste->visualItemRect(liste->topLevelItem(6));
    // A user's double click begins with an ordinary click on the row, which is sent here first.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r6.center());
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r6.center());
    EXPECT_EQ(Lag(dlg, 6), "SKULDER2");

    // The space bar edits the current row; an invalid name is refused.
    liste->setCurrentItem(liste->topLevelItem(5));
    // The dot is not allowed in a layer name, so the row keeps its default and exactly one message
    // box appears.
    SvarInndata("BREDDE.UTV");
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Space);
    EXPECT_EQ(Lag(dlg, 5), "BREDDEUTVIDELSE");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Ugyldig lagnavn");
    // The message starts with the refused name and a blank line, then the explanation from the
    // string table.
    EXPECT_EQ(boxes.Shown()[0].text, "BREDDE.UTV\n\n" + tkl::LoadStringA(21021));
    EXPECT_EQ(boxes.Shown()[0].flags, platform::MB_OK | platform::MB_ICONWARNING);

    // Right click edits the row under the pointer.
    SvarInndata("MIDT");
    const QRect r0 = liste->visualItemRect(liste->topLevelItem(0));
    QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, r0.center());
    // A simulated right click does not produce the context menu event that the window system would
    // send, so it is made by hand, with the position both in the viewport and on the screen.
    QContextMenuEvent meny(QContextMenuEvent::Mouse, r0.center(), liste->viewport()->mapToGlobal(r0.center()));
    QApplication::sendEvent(liste->viewport(), &meny);
    EXPECT_EQ(Lag(dlg, 0), "MIDT");

    // Standard restores every slot, not the options.
    QTest::mouseClick(Boks(&dlg, AlternativerDlg::kGlatting), Qt::LeftButton, {}, QPoint(5, 5));
    Felt(&dlg, AlternativerDlg::kSuffiksVenstre)->setText("_L");
    Klikk(&dlg, AlternativerDlg::kStandard);
    EXPECT_EQ(Lag(dlg, 4), "KJ\xD8REFELT");
    EXPECT_EQ(Lag(dlg, 0), "MIDTRABATT");
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kSuffiksVenstre)->text().toStdString(), "_V");
    EXPECT_FALSE(Boks(&dlg, AlternativerDlg::kGlatting)->isChecked());
    Klikk(&dlg, StandardDialog::IDCANCEL);
}

TEST_F(AlternativerDlgTest, OkWritesTheSettingsAndRefusesAnInvalidEdit) {
    {
        // The block ends the first dialog's life before the settings are read back, so the values
        // below can come only from the file.
        AlternativerDlg dlg(nullptr);
        dlg.Create();
        QApplication::processEvents();
        platform::ScriptedMessageBoxes boxes;
        Felt(&dlg, AlternativerDlg::kSymbolikkLag)->setText("SYM BOL");
        Klikk(&dlg, StandardDialog::IDOK);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // rfind from position 0 tests for a prefix: the name comes first, whatever explanation
        // follows.
        EXPECT_EQ(boxes.Shown()[0].text.rfind("SYM BOL\n\n", 0), 0u);
        // A refused OK leaves the dialog open and writes nothing, not even the valid values. The
        // same dialog can then be corrected and accepted.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(fs::exists(InnstillingsFil()));
        // The outer spaces are trimmed on OK, while the inner space in "SYM BOL" was refused.
        Felt(&dlg, AlternativerDlg::kSymbolikkLag)->setText(" SYM ");
        static_cast<tkl::owl::TFloatEdit*>(Kontroll(&dlg, AlternativerDlg::kProfilavstand))->SetValue(20);
        QTest::mouseClick(Boks(&dlg, AlternativerDlg::kFlater), Qt::LeftButton, {}, QPoint(5, 5));
        Klikk(&dlg, StandardDialog::IDOK);
        EXPECT_EQ(dlg.result(), StandardDialog::IDOK);
        EXPECT_EQ(dlg.lagdefinisjoner.navn[27], "SYM");
        EXPECT_FALSE(dlg.valg.flater);
    }
    const platform::Profile p = InnstillingsProfil(6756);
    EXPECT_EQ(p.GetString("SymbolikkLag"), "SYM");
    // The distance is stored in its shortest form, without trailing zeros.
    EXPECT_EQ(p.GetString("Profilavstand"), "20");
    // The fallback is 1, so a key that was never written would fail the test instead of passing as
    // off.
    EXPECT_EQ(p.GetInt("Flater", 1), 0);
    // The second dialog is not created on screen: its constructor alone must have loaded the
    // settings.
    AlternativerDlg igjen(nullptr);
    EXPECT_EQ(igjen.lagdefinisjoner.navn[27], "SYM");
    EXPECT_EQ(igjen.valg.profilavstand, 20.0);
}

TEST_F(AlternativerDlgTest, SavesAndImportsLayerDefinitionFiles) {
    const fs::path mappe = tavo::test::freshDir("lagdef");
    AlternativerDlg dlg(nullptr);
    dlg.Create();
    QApplication::processEvents();
    platform::ScriptedMessageBoxes boxes;
    // The suffix is only typed, with no OK, so saving must take its value from the control and not
    // from the stored settings.
    Felt(&dlg, AlternativerDlg::kSuffiksHoeyre)->setText("_R");
    VelgFil(mappe / "mine.lagdef");
    Klikk(&dlg, AlternativerDlg::kLagre);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Lagdefinisjoner::LesFil(mappe / "mine.lagdef").navn[25], "_R");

    // An invalid name is not saved.
    Felt(&dlg, AlternativerDlg::kSuffiksHoeyre)->setText("_R?");
    // The file is chosen in advance, so a save that skipped the name check would really leave
    // feil.lagdef behind and fail the test.
    VelgFil(mappe / "feil.lagdef");
    Klikk(&dlg, AlternativerDlg::kLagre);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Lagre lagdefinisjoner");
    EXPECT_EQ(boxes.Shown()[0].text.rfind("_R?\n\n", 0), 0u);
    EXPECT_FALSE(fs::exists(mappe / "feil.lagdef"));

    // Import: missing keys take their defaults, not the controls' values.
    tavo::test::writeFile(mappe / "del.lagdef", "[Eksport av geometri]\r\nKjoerefeltLag=VEI\r\n");
    VelgFil(mappe / "del.lagdef");
    Klikk(&dlg, AlternativerDlg::kImport);
    EXPECT_EQ(Lag(dlg, 4), "VEI");
    // The field held the invalid "_R?" before the import. Since the file has no key for it, the
    // default replaces it.
    EXPECT_EQ(Felt(&dlg, AlternativerDlg::kSuffiksHoeyre)->text().toStdString(), "_H");
    Klikk(&dlg, StandardDialog::IDCANCEL);
}

TEST(ExportDlgTest, SummaryOfTheDxfOptions) {
    EksportAlternativer v;
    EXPECT_EQ(ExportDlg::Beskrivelse(v), "Glatting: Ja, P\xE5skrift: Ja (50 m), Symbolikk: Ja, Flater: Ja");
    v.paaskrift = false;
    v.glatting = false;
    v.profilavstand = 12.5;
    // The distance of 12.5 is set but not mentioned, because it means nothing while the labels are
    // off. It shows again once they are turned on.
    EXPECT_EQ(ExportDlg::Beskrivelse(v), "Glatting: Nei, P\xE5skrift: Nei, Symbolikk: Ja, Flater: Ja");
    v.paaskrift = true;
    EXPECT_EQ(ExportDlg::Beskrivelse(v), "Glatting: Nei, P\xE5skrift: Ja (12.5 m), Symbolikk: Ja, Flater: Ja");
    ExportDlg dlg(nullptr);
    EXPECT_EQ(dlg.GiAlternativtekst(2), "");
    EXPECT_EQ(dlg.GiAlternativtekst(3), "");
    EXPECT_NE(dlg.GiAlternativtekst(1), "");
}

// Saving a LandXML file does not ask for the DXF options and layer names, which
// LandXML does not use, and the options button is off while LandXML is the chosen
// type; DXF and KOF still ask. The file's own extension decides, as it decides the
// writer.
TEST_F(AlternativerDlgTest, LandXmlIsSavedWithoutTheDxfOptions) {
    // A global switch that another fixture turns off; this test depends on it being on, so it sets
    // the value itself.
    VisAlternativerVedEksport = true;
    const fs::path mappe = tavo::test::freshDir("landxml-valg");
    struct Case {
        int type;  // 0-based: DXF, KOF, LandXML
        const char* navn;
        bool alternativer;  // the options dialog shows on Save
    };
    // The last case chooses the DXF type but names an .xml file, which separates the two rules:
    // the extension decides whether the options are asked for, and the chosen type decides the
    // button.
    const Case cases[] = {
        {0, "vei.dxf", true}, {1, "vei.kof", true}, {2, "vei.xml", false}, {0, "vei.xml", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.navn) + " " + std::to_string(c.type));
        // These are captured by reference, which holds because the runner is called inside
        // Execute(), while they are still alive.
        int vist = 0;
        bool knappPaa = false;
        bool lukket = false;
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            QFileDialog* f = d.Dialog();
            f->setDirectory(QString::fromStdString(mappe.string()));
            f->selectNameFilter(f->nameFilters()[c.type]);
            // Selecting the filter from code does not send the signal that a user's choice would,
            // so it is sent by hand to update the options button.
            emit f->filterSelected(f->nameFilters()[c.type]);
            knappPaa = d.AlternativKnapp()->isEnabled();
            f->selectFile(QString::fromStdString(c.navn));
            // The options, when they show, are cancelled: the file dialog stays.
            modaltest::VedNesteModal([&](QWidget* w) {
                ++vist;
                static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL);
            });
            static_cast<QDialog*>(f)->accept();
            lukket = !f->isVisible();
            // After cancelled options the file dialog is still open, and it must be closed for
            // Execute() to return.
            if (!lukket) f->reject();
        });
        ExportDlg dlg(nullptr);
        dlg.Execute();
        // In the LandXML cases no options dialog appears and the handler is left waiting. It must
        // be dropped, or it would answer a later dialog through references to variables that are
        // gone.
        modaltest::GlemVentende();
        EXPECT_EQ(vist, c.alternativer ? 1 : 0);
        EXPECT_EQ(lukket, !c.alternativer);
        EXPECT_EQ(knappPaa, c.type != 2);
    }
    VisAlternativerVedEksport = true;
}

class EksportFlytTest : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        for (double s : {0.0, 20.0, 50.0}) p.LeggTilProfil(s, roadtest::Flat(101));
        // With the options turned off no second dialog can open, so the file runner alone can
        // drive the export.
        VisAlternativerVedEksport = false;
    }
    void TearDown() override {
        TCustomOpenSaveDialog::SetRunner(nullptr);
        VisAlternativerVedEksport = true;
    }
    // The pointers lead into the fixture, so the result must not outlive the test.
    konstruksjon::Grunnlag G() { return {&k, &p, &p.horisontal, &p.normalprofil}; }
    // The base class is built before this member, so p is ready to be passed. The stations are
    // added later, in SetUp, after the calculation object has been constructed.
    ConstructionCalculation k{p, p.horisontal, p.normalprofil};
};

TEST_F(EksportFlytTest, WritesByExtensionAndKeepsTheOldFileOnRefusal) {
    const fs::path mappe = tavo::test::freshDir("flyt");
    VelgFil(mappe / "vei.xml");
    // The last argument supplies the project information for LandXML. The calls below pass none,
    // as they end before a file is written.
    EXPECT_TRUE(EksporterKonstruksjon(nullptr, G(), [] { return konstruksjon::LandXMLInfo{}; }));
    EXPECT_EQ(tavo::test::readFile(mappe / "vei.xml").rfind("<?xml", 0), 0u);

    // The old content lets the test see the difference between an untouched file and one that was
    // opened and emptied before the refusal.
    tavo::test::writeFile(mappe / "vei.abc", "gammel");
    VelgFil(mappe / "vei.abc");
    try {
        EksporterKonstruksjon(nullptr, G(), {});
        ADD_FAILURE() << "unknown type written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), tkl::LoadStringA(21022));
    }
    EXPECT_EQ(tavo::test::readFile(mappe / "vei.abc"), "gammel");

    // Cancel: false, nothing written.
    TCustomOpenSaveDialog::SetRunner([](TCustomOpenSaveDialog& d) { static_cast<QDialog*>(d.Dialog())->reject(); });
    EXPECT_FALSE(EksporterKonstruksjon(nullptr, G(), {}));

    // A clothoid is refused before any dialog opens.
    bool aapnet = false;
    // The runner records that it was called and still rejects, so a file dialog opened by mistake
    // fails the test instead of stopping it.
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        aapnet = true;
        static_cast<QDialog*>(d.Dialog())->reject();
    });
    // The clothoid stays in the alignment and makes later exports fail, so this case has to come
    // last.
    p.horisontal.LeggTil(std::make_unique<hkurv::Klotoide>(hkurv::Point(0, 0), hkurv::Point(0, 0), 1000, 1050, 0.0,
                                                           200.0, 100.0));
    EXPECT_THROW(EksporterKonstruksjon(nullptr, G(), {}), std::runtime_error);
    EXPECT_FALSE(aapnet);
}

}  // namespace
