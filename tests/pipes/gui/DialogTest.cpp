// The pipe and point dialogs as a user meets them: what the add forms take and
// refuse (blank and duplicate names, a station the pipe holds, text that is no
// number), an empty height meaning not given, the enabling of the manhole and
// outgoing-pipe fields, the change forms, and every change undone in one step.

#include "core/action/History.h"
#include "pipes/gui/KnekkDlg.h"
#include "pipes/gui/LedningDlg.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pipetest;

namespace {

class PipeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::History* h = Action::GlobalHistory::Instance();
        h->Clear();
        h->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        ref.ledninger = &d;
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    static void Skriv(QWidget* w, int id, const char* t) {
        QWidget* c = tkl::owl::GetDlgItem(w, id);
        if (auto* b = qobject_cast<QComboBox*>(c)) b->setEditText(platform::toQt(t));
        else static_cast<QLineEdit*>(c)->setText(platform::toQt(t));
    }
    static void Kryss(QWidget* w, int id, bool paa) { static_cast<QCheckBox*>(tkl::owl::GetDlgItem(w, id))->setChecked(paa); }
    static void Trykk(QWidget* w, int id) {
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)), Qt::LeftButton);
    }
    static std::string Knappetekst(QWidget* w, int id) {
        return platform::fromQt(static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id))->text());
    }

    Ledninger d;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(PipeDialogTest, AddingPipesTrimsNamesAndRefusesBlankAndTakenOnes) {
    const unsigned foer = d.GiAntall();
    LedningTilfoeyDlg dlg(d, nullptr);
    dlg.Create();
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Tilføy ledning");
    modaltest::Bilde(&dlg, "dialog4901");
    struct Steg {
        const char* navn;
        std::string melding;  // empty: added
    };
    const std::vector<Steg> steg = {
        {"   ", "Ledningsnavn er blankt!"},
        {"  OV 1  ", ""},
        {"OV 1", "Ledning med samme navn er allerede registrert!"},
        {" OV 1\t", "Ledning med samme navn er allerede registrert!"},
        {"OV 2", ""},
    };
    for (const Steg& s : steg) {
        SCOPED_TRACE(s.navn);
        bokser.Clear();
        Skriv(&dlg, LedningDlg::kNavn, s.navn);
        Skriv(&dlg, LedningDlg::kKategori, " Overvannsledning ");
        Trykk(&dlg, StandardDialog::IDOK);
        if (s.melding.empty()) {
            EXPECT_TRUE(bokser.Shown().empty());
        } else {
            ASSERT_EQ(bokser.Shown().size(), 1u);
            EXPECT_EQ(bokser.Shown()[0].text, s.melding);
            EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
        }
    }
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Knappetekst(&dlg, StandardDialog::IDCANCEL), "Lukk");
    ASSERT_EQ(d.GiAntall(), foer + 2);
    EXPECT_EQ(d.Element(foer).GiNavn(), "OV 1");
    EXPECT_EQ(d.Element(foer).GiKategori(), "Overvannsledning");
    EXPECT_EQ(d.Element(foer + 1).GiNavn(), "OV 2");

    // The change form: a new category under the same name is taken; undo takes back
    // one change at a time.
    LedningEndreDlg endre(d, foer, nullptr);
    modaltest::VedNesteModal([](QWidget* w) {
        EXPECT_EQ(platform::fromQt(static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, LedningDlg::kNavn))->text()), "OV 1");
        Skriv(w, LedningDlg::kKategori, "Spillvannsledning");
        Kryss(w, LedningDlg::kTrykkledning, true);
        Trykk(w, StandardDialog::IDOK);
    });
    EXPECT_EQ(endre.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(d.Element(foer).GiKategori(), "Spillvannsledning");
    EXPECT_TRUE(d.Element(foer).ErTrykkledning());
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(d.Element(foer).GiKategori(), "Overvannsledning");
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(d.GiAntall(), foer + 1);
}

TEST_F(PipeDialogTest, PointFieldsHeightsAndEnabling) {
    Ledning& l = NyLedning(d, "A");
    KnekkTilfoeyDlg dlg(l, nullptr);
    dlg.Create();
    EXPECT_EQ(platform::fromQt(dlg.windowTitle()), "Tilføy kum/knekk");
    // The add form starts empty with both boxes clear, which disables their fields.
    EXPECT_FALSE(dlg.Kontroll(KnekkDlg::kNummer)->isEnabled());
    EXPECT_FALSE(dlg.Kontroll(KnekkDlg::kMateriell)->isEnabled());
    EXPECT_TRUE(dlg.Kontroll(KnekkDlg::kHoeydeForegaaende)->isEnabled());
    auto* materiell = static_cast<QComboBox*>(dlg.Kontroll(KnekkDlg::kMateriell));
    ASSERT_EQ(materiell->count(), 7);
    EXPECT_EQ(platform::fromQt(materiell->itemText(5)), "STÅL");
    Kryss(&dlg, KnekkDlg::kKum, true);
    Kryss(&dlg, KnekkDlg::kPaafoelgende, true);
    EXPECT_TRUE(dlg.Kontroll(KnekkDlg::kNummer)->isEnabled());
    EXPECT_TRUE(dlg.Kontroll(1004)->isEnabled());
    EXPECT_TRUE(dlg.Kontroll(KnekkDlg::kMateriell)->isEnabled());
    modaltest::Bilde(&dlg, "dialog4900");

    // A manhole typed, then the box cleared: a plain point, its greyed manhole
    // fields not stored.
    Skriv(&dlg, KnekkDlg::kProfilnummer, "10");
    Skriv(&dlg, KnekkDlg::kNummer, "K1");
    Skriv(&dlg, KnekkDlg::kDiameter, "1000");
    Skriv(&dlg, KnekkDlg::kHoeydeTopp, "12,5");
    Kryss(&dlg, KnekkDlg::kKum, false);
    Skriv(&dlg, KnekkDlg::kHoeydePaafoelgende, "0");
    Skriv(&dlg, KnekkDlg::kDimensjon, "200");
    Skriv(&dlg, KnekkDlg::kMateriell, "Betong");
    Trykk(&dlg, StandardDialog::IDOK);
    ASSERT_TRUE(bokser.Shown().empty());
    ASSERT_EQ(l.GiAntall(), 1u);
    const Ledningsknekk& k = l.Element(0);
    EXPECT_FALSE(k.ErKum());
    EXPECT_EQ(k.GiNummer(), "");
    EXPECT_EQ(k.GiDiameter(), 0);
    EXPECT_EQ(k.GiHoeydeTopp(), 0.0);
    EXPECT_FALSE(k.HarRoerhoeydeForegaaende());  // left empty: not given
    EXPECT_TRUE(k.HarRoerhoeydePaafoelgende());  // 0 typed: given
    EXPECT_EQ(k.GiRoerhoeydePaafoelgende(), 0.0);
    EXPECT_EQ(k.GiMateriell(), "Betong");
    EXPECT_TRUE(k.HarPaafoelgendeLedning());
    EXPECT_EQ(Knappetekst(&dlg, StandardDialog::IDCANCEL), "Lukk");
    EXPECT_EQ(QApplication::focusWidget() ? tkl::owl::GetControlId(QApplication::focusWidget()) : 0,
              dlg.isActiveWindow() ? KnekkDlg::kProfilnummer : 0);

    // The same station again, and letters in a number field: refused, nothing added.
    struct Case {
        int felt;
        const char* tekst;
        const char* melding;
    };
    for (const Case& c : {Case{KnekkDlg::kProfilnummer, "10", "Kum/knekk er allerede registrert i samme profilnummer!"},
                          Case{KnekkDlg::kHoeydeForegaaende, "abc", "«Høyde (foregående ledning)» må være et tall."}}) {
        SCOPED_TRACE(c.melding);
        bokser.Clear();
        Skriv(&dlg, KnekkDlg::kProfilnummer, "10");
        Skriv(&dlg, KnekkDlg::kHoeydeForegaaende, "");
        Skriv(&dlg, c.felt, c.tekst);
        Trykk(&dlg, StandardDialog::IDOK);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, c.melding);
        EXPECT_EQ(l.GiAntall(), 1u);
    }

    // A point without a pipe to the next one; the change form shows what is stored.
    Skriv(&dlg, KnekkDlg::kProfilnummer, "30");
    Skriv(&dlg, KnekkDlg::kHoeydeForegaaende, "");
    Kryss(&dlg, KnekkDlg::kPaafoelgende, false);
    bokser.Clear();
    Trykk(&dlg, StandardDialog::IDOK);
    ASSERT_EQ(l.GiAntall(), 2u);
    EXPECT_FALSE(l.Element(1).HarPaafoelgendeLedning());

    KnekkEndreDlg endre(l, 0, nullptr);
    modaltest::VedNesteModal([](QWidget* w) {
        auto tekst = [w](int id) {
            return platform::fromQt(static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, id))->text());
        };
        EXPECT_EQ(platform::fromQt(w->windowTitle()), "Endre kum/knekk");
        EXPECT_EQ(tekst(KnekkDlg::kNummer), "");
        EXPECT_EQ(tekst(KnekkDlg::kHoeydeForegaaende), "");
        EXPECT_FALSE(tkl::owl::GetDlgItem(w, KnekkDlg::kNummer)->isEnabled());
        Skriv(w, KnekkDlg::kAvstand, "2,25");
        Trykk(w, StandardDialog::IDOK);
    });
    EXPECT_EQ(endre.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(l.Element(0).GiAvstand(), 2.25);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 3u);
    Action::GlobalHistory::Instance()->Undo(3);
    EXPECT_EQ(l.GiAntall(), 0u);
}

// A sewer typed manhole by manhole in the add form, which keeps its fields from one
// point to the next: the last manhole, its "Påfølgende ledning" cleared, still shows
// the outgoing height of the one before in its grey field. Nobody typed it for this
// one: it is not stored, so the table, the band and the drawing (which read the
// stored height and fall back on the incoming one) and the .ldnr file have no
// outgoing height for it, as the report has none.
TEST_F(PipeDialogTest, AGreyFieldIsNotStored) {
    Ledning& l = NyLedning(d, "Spillvann", "Spillvannsledning");
    KnekkTilfoeyDlg dlg(l, nullptr);
    dlg.Create();
    Kryss(&dlg, KnekkDlg::kKum, true);
    Kryss(&dlg, KnekkDlg::kPaafoelgende, true);
    struct Rad {
        const char* profil;
        const char* nummer;
        const char* inn;
        const char* ut;
        bool videre;
    };
    for (const Rad& k : {Rad{"0", "K1", "", "109,6", true}, Rad{"50", "K2", "106,58", "106,53", true},
                         Rad{"100", "K3", "106", nullptr, false}}) {
        Skriv(&dlg, KnekkDlg::kProfilnummer, k.profil);
        Skriv(&dlg, KnekkDlg::kNummer, k.nummer);
        Skriv(&dlg, KnekkDlg::kHoeydeForegaaende, k.inn);
        if (k.ut) Skriv(&dlg, KnekkDlg::kHoeydePaafoelgende, k.ut);
        Skriv(&dlg, KnekkDlg::kDimensjon, "200");
        Skriv(&dlg, KnekkDlg::kMateriell, "PVC");
        Kryss(&dlg, KnekkDlg::kPaafoelgende, k.videre);
        Trykk(&dlg, StandardDialog::IDOK);
    }
    ASSERT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
    ASSERT_EQ(l.GiAntall(), 3u);
    // What the grey fields held when the last point was added.
    EXPECT_EQ(platform::fromQt(static_cast<QLineEdit*>(dlg.Kontroll(KnekkDlg::kHoeydePaafoelgende))->text()), "106,53");
    EXPECT_FALSE(dlg.Kontroll(KnekkDlg::kHoeydePaafoelgende)->isEnabled());

    const Ledningsknekk& siste = l.Element(2);
    EXPECT_FALSE(siste.HarPaafoelgendeLedning());
    EXPECT_FALSE(siste.HarRoerhoeydePaafoelgende());
    EXPECT_EQ(siste.GiLagretRoerhoeydePaafoelgende(), 0.0);
    EXPECT_EQ(siste.GiRoerhoeydePaafoelgende(), 106.0);  // the incoming height, as for any height not given
    EXPECT_EQ(siste.GiDimensjon(), 0);
    EXPECT_EQ(siste.GiMateriell(), "");
    EXPECT_TRUE(l.Element(1).HarRoerhoeydePaafoelgende());
    EXPECT_EQ(l.Element(1).GiRoerhoeydePaafoelgende(), 106.53);

    // The .ldnr file holds the point as if typed without the grey fields.
    Ledningsknekk ventet = Kum(Knekk(100), "K3", 0, 0.0, 0.0);
    ventet.SettRoerhoeydeForegaaende(106.0);
    ventet = Slutt(ventet);
    std::ostringstream ldnr;
    d.EksporterLDNR(ldnr);
    Ledninger lest;
    std::istringstream inn(ldnr.str());
    lest.ImporterLDNR(inn);
    ASSERT_EQ(lest.GiAntall(), 1u);
    ASSERT_EQ(lest.Element(0).GiAntall(), 3u);
    EXPECT_TRUE(lest.Element(0).Element(2) == ventet);
    EXPECT_TRUE(lest.Element(0).Element(2) == siste);
    dlg.close();
}
