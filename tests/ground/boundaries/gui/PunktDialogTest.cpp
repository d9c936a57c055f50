// The point dialogs of the five kinds with real keys and clicks: the add dialog that
// stays open point after point, refusals with each kind's message, the insert
// position of the chained kinds, the change dialogs (the chained kinds' shortened
// one) and the dialog of the centre-line height; undo after each.

#include "tests/ground/boundaries/gui/PunktViewFixture.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "platform/gui/CommandRouter.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

using namespace punktview;

// Drives the add and change dialogs of the point views with clicks and typed keys, then checks the
// table, the message boxes and the undo history. An add dialog stays open beside its view and is
// fetched with GiTilfoeyDlg once its command has been routed; a change dialog is modal and is
// worked on inside the script handed to Endre. The tables, boxes and global history come from the
// fixture and are shared by the cases of a test, so a loop that changes a table undoes the change
// before the next case.
class PunktDialogTest : public PunktViewTest {
protected:
    static QLineEdit* Felt(QWidget* dlg, int id) { return qobject_cast<QLineEdit*>(tkl::owl::GetDlgItem(dlg, id)); }
    // ASSERT_NE returns from this helper alone, so a missing button marks the test as failed while
    // the calling test runs on.
    static void Klikk(QWidget* dlg, int id) {
        auto* b = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The input fields are numbered from 201 in the order of the values: {"101,5", "1", "1,5"}
    // goes to 201, 202 and 203. Skriv selects the old text first, so the typed text replaces it.
    static void Fyll(QWidget* dlg, const std::vector<const char*>& verdier) {
        for (std::size_t i = 0; i < verdier.size(); ++i) {
            QLineEdit* f = Felt(dlg, 201 + static_cast<int>(i));
            ASSERT_NE(f, nullptr);
            Skriv(f, verdier[i]);
        }
    }
    static std::string Tekst101(QWidget* dlg) {
        auto* l = qobject_cast<QLabel*>(tkl::owl::GetDlgItem(dlg, 101));
        return l ? platform::fromQt(l->text()) : std::string();
    }
    // The kind's change command on a row, with `skript` run on the modal dialog.
    static void Endre(TabellViewBase* view, int kommando, int rad, std::function<void(QWidget*)> skript) {
        view->SetCurrentCell(rad, 0);
        bool kjoert = false;
        // The script has to be registered before Route, because Route does not return until the
        // modal dialog has closed. The references captured here stay valid for the same reason.
        modaltest::VedNesteModal([&](QWidget* w) {
            kjoert = true;
            skript(w);
            // A script that just looks at the dialog, or stops early at a failed ASSERT, leaves it
            // open; cancelling here lets Route return.
            if (w->isVisible()) Klikk(w, StandardDialog::IDCANCEL);
        });
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(kommando, view->GetList()));
        // Catches a command that was accepted but opened no dialog; the checks in the script would
        // not have run then.
        EXPECT_TRUE(kjoert);
    }
};

TEST_F(PunktDialogTest, TheAddDialogAddsPointAfterPointAndRefusesWithTheKindsMessage) {
    // navn names both the trace and the screenshot. verdier is accepted and checked by sjekk;
    // avvist is then typed into the same open dialog and must give melding.
    struct Tilfelle {
        const char* navn;
        KorrigertLagskille* lagskille;
        int kommando;
        const char* flate;
        std::vector<const char*> verdier;
        std::function<void()> sjekk;
        std::vector<const char*> avvist;
        const char* melding;
    };
    auto& k = *kart->GiTabell();
    auto& b = *bordybde->GiTabell();
    auto& n = *nivellement->GiTabell();
    auto& s = *skraamaal->GiTabell();
    auto& w = *waterstang->GiTabell();
    // The element checked follows from the fixture's points. Map offsets are kept in order, so 7
    // lands after -5, 0 and 4 as element 3, and -1 lands between -5 and 0 as element 1. Both map
    // cases count on the same three points, which is why the loop has to undo its addition.
    const std::vector<Tilfelle> tilfeller{
        {"map", kart.get(), 1001, "Terrengoverflate", {"7", "98,5"},
         [&] { EXPECT_EQ(k.Element(3), KartLagskillePunkt(7, 98.5)); }, {"0", "1"},
         "Punkt er allerede registrert i samme avstand!"},
        {"map-no-number", kart.get(), 1001, "Terrengoverflate", {"-1", "99"},
         [&] { EXPECT_EQ(k.Element(1), KartLagskillePunkt(-1, 99)); }, {"x", "1"},
         "«Avstand» må være et tall."},
        {"drill-depth", bordybde.get(), 1101, "Topp fjell", {"0", "1"},
         [&] { EXPECT_EQ(b.Element(1), BordybdeLagskillePunkt(0, 1)); }, {"5", "-1"},
         "Avstand må være unik og dybde må være positiv."},
        {"levelling", nivellement.get(), 1201, "Bunn masseutsk.", {"101,5", "1", "1,5"},
         [&] { EXPECT_EQ(n.Element(1), NivellementLagskillePunkt(101.5, 1, 1.5)); }, {"101", "4", "1"},
         "Punkt er allerede registrert i samme avstand!"},
        {"slope", skraamaal.get(), 1301, "Terrengoverflate", {"2,5", "0,1"},
         [&] {
             // The new point goes in at the top, on the left side, so the centre row moves from 2
             // to 3.
             EXPECT_EQ(s.Element(0), SkraamaalLagskillePunkt(2.5, 0.1));
             EXPECT_EQ(s.GiSenterindeks(), 3);
         },
         {"0,00", "0"}, "Skråmål kan ikke være mindre enn 1 cm."},
        {"rod", waterstang.get(), 1401, "Topp fjell", {"1", "0"},
         [&] { EXPECT_EQ(w.Element(0), WaterstangLagskillePunkt(1, 0)); }, {"abc", "0"},
         "«Avstand» må være et tall."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        auto view = Vis<TabellViewBase>(*t.lagskille);
        ASSERT_TRUE(view);
        // Messages add up in boxes; without this the refusal of the case before would be counted
        // again.
        boxes.Clear();
        const unsigned antall = view->GiDokument()->GiAntall();
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(t.kommando, view->GetList()));
        QWidget* dlg = view->GiTilfoeyDlg();
        ASSERT_NE(dlg, nullptr);
        // The command is disabled while its dialog is open, so it cannot open a second one.
        EXPECT_FALSE(platform::CommandRouter::Instance().IsEnabled(t.kommando, view->GetList()));
        // With position 0, rfind can match at the start alone, so this compares the beginning of
        // the title and leaves the rest open.
        EXPECT_EQ(platform::fromQt(dlg->windowTitle()).rfind("Tilføy punkt (Tverrprofil 100.5", 0), 0u)
            << platform::fromQt(dlg->windowTitle());
        EXPECT_EQ(Tekst101(dlg), t.flate);
        EXPECT_EQ(Knappetekst(dlg, 1), platform::toQt("Tilføy"));
        EXPECT_EQ(Knappetekst(dlg, 2), QStringLiteral("Avbryt"));
        Bilde(dlg, std::string("tilfoey-") + t.navn);

        Fyll(dlg, t.verdier);
        Klikk(dlg, 1);
        EXPECT_TRUE(boxes.Shown().empty());
        ASSERT_EQ(view->GiDokument()->GiAntall(), antall + 1);
        t.sjekk();
        // Open for the next point: "Lukk", the first field focused with its text selected.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(Knappetekst(dlg, 2), QStringLiteral("Lukk"));
        EXPECT_EQ(dlg->focusWidget(), Felt(dlg, 201));
        EXPECT_EQ(Felt(dlg, 201)->selectedText(), Felt(dlg, 201)->text());

        Fyll(dlg, t.avvist);
        // Return in a field must work like a click on the add button, so the refused values go by
        // the keyboard and the accepted ones by the mouse.
        QTest::keyClick(Felt(dlg, 201), Qt::Key_Return);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, t.melding);
        EXPECT_EQ(view->GiDokument()->GiAntall(), antall + 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(platform::fromQt(Felt(dlg, 201)->text()), t.avvist[0]);  // the input stays

        Klikk(dlg, 2);
        EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
        // One Undo has to be enough: had the refused values left a command in the history, that
        // one would be undone first and the count would stay at antall + 1.
        Action::GlobalHistory::Instance()->Undo();
        EXPECT_EQ(view->GiDokument()->GiAntall(), antall);
        Action::GlobalHistory::Instance()->Clear();
    }
}

TEST_F(PunktDialogTest, TheInsertPositionOfANewPointComesFromTheCheckedButton) {
    // Rows: left (3, -0.5), centre, right (2, 0.4), (1.5, 0.1).
    struct Tilfelle {
        int valgt;  // -1: no row selected
        int knapp;
        unsigned rad;
        int senter;
    };
    // Row 1 is the centre. "Before" puts the new point at row 1 and pushes the centre to 2;
    // "after" gives row 2 and leaves the centre at 1. A point put in at row 0 or 1 therefore ends
    // up on the left side. With no row selected the buttons work as if row 0 were: "before" gives
    // row 0 and "after" gives row 1.
    const Tilfelle tilfeller[] = {
        {1, Innsettingsgruppe::kOeverst, 0, 2},     {1, Innsettingsgruppe::kFoerMerket, 1, 2},
        {1, Innsettingsgruppe::kEtterMerket, 2, 1}, {1, Innsettingsgruppe::kNederst, 4, 1},
        {-1, Innsettingsgruppe::kFoerMerket, 0, 2}, {-1, Innsettingsgruppe::kEtterMerket, 1, 2},
        {3, Innsettingsgruppe::kFoerMerket, 3, 1},  {0, Innsettingsgruppe::kEtterMerket, 1, 2},
    };
    auto view = Vis<WaterstangLagskilleTabellView>(*waterstang);
    ASSERT_TRUE(view);
    auto& w = *waterstang->GiTabell();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(::testing::Message() << "selected " << t.valgt << ", button " << t.knapp);
        // Index -1 takes the selection away, so the row of the case before cannot decide the
        // position.
        if (t.valgt < 0) view->GetList()->SetSelIndex(-1);
        else view->SetCurrentCell(t.valgt, 0);
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(WaterstangLagskilleTabellView::CM_TILFOEY, view->GetList()));
        QWidget* dlg = view->GiTilfoeyDlg();
        ASSERT_NE(dlg, nullptr);
        // "Øverst" is checked when the dialog opens.
        EXPECT_TRUE(qobject_cast<QRadioButton*>(tkl::owl::GetDlgItem(dlg, Innsettingsgruppe::kOeverst))->isChecked());
        qobject_cast<QRadioButton*>(tkl::owl::GetDlgItem(dlg, t.knapp))->click();
        Fyll(dlg, {"1", "0,25"});
        Klikk(dlg, 1);
        // Asserted before the element is read, because t.rad can be 4, the last of the five rows.
        ASSERT_EQ(w.GiAntall(), 5u);
        EXPECT_EQ(w.Element(t.rad), WaterstangLagskillePunkt(1, 0.25));
        EXPECT_EQ(w.GiSenterindeks(), t.senter);
        Klikk(dlg, 2);
        Action::GlobalHistory::Instance()->Undo();
        ASSERT_EQ(w.GiAntall(), 4u);
    }
}

TEST_F(PunktDialogTest, TheChangeDialogKeepsTheOffsetOrTakesAFreeOne) {
    auto view = Vis<KartLagskilleTabellView>(*kart);
    ASSERT_TRUE(view);
    auto& k = *kart->GiTabell();
    // Row 1 is the point (0, 100). Its offset is left as it is, so the test for a taken offset
    // must not count the point itself.
    Endre(view.get(), KartLagskilleTabellView::CM_ENDRE, 1, [&](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Endre punkt"));
        EXPECT_EQ(Tekst101(dlg), "Terrengoverflate");
        EXPECT_EQ(Felt(dlg, 201)->text(), QStringLiteral("0.00"));
        EXPECT_EQ(Felt(dlg, 202)->text(), QStringLiteral("100.00"));
        Bilde(dlg, "endre-map");
        Skriv(Felt(dlg, 202), "99");
        Klikk(dlg, 1);
        EXPECT_FALSE(dlg->isVisible());
    });
    EXPECT_EQ(k.Element(1), KartLagskillePunkt(0, 99));
    EXPECT_TRUE(boxes.Shown().empty());
    Endre(view.get(), KartLagskilleTabellView::CM_ENDRE, 1, [&](QWidget* dlg) {
        // Offset 4 belongs to the point in row 2, so the change is refused.
        Skriv(Felt(dlg, 201), "4");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Punkt er allerede registrert i samme avstand!");
        EXPECT_EQ(boxes.Shown()[0].caption, "Feil i inntasting");
        Skriv(Felt(dlg, 201), "");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(boxes.Shown().size(), 2u);
    });
    EXPECT_EQ(k.Element(1), KartLagskillePunkt(0, 99));
    // Undoes the change from 100 to 99; the refused change must not have left a step of its own in
    // the history.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(k.Element(1), KartLagskillePunkt(0, 100));
}

TEST_F(PunktDialogTest, EachKindsChangeDialogHasItsCaption) {
    struct Tilfelle {
        KorrigertLagskille* lagskille;
        int kommando;
        const char* tittel;
        std::vector<const char*> felter;
        const char* bilde;
    };
    // The map and slope dialogs have their captions checked in tests of their own. felter holds
    // the point of row 0, shown with two decimals and a decimal point, though the tests type a
    // decimal comma.
    const std::vector<Tilfelle> tilfeller{
        {bordybde.get(), 1103, "Bordybde", {"-2.00", "1.50"}, "endre-drill-depth"},
        {nivellement.get(), 1203, "Nivellementpunkt", {"101.50", "-3.00", "1.20"}, "endre-levelling"},
        {waterstang.get(), 1403, "Endre punkt", {"3.00", "-0.50"}, "endre-rod"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.tittel);
        auto view = Vis<TabellViewBase>(*t.lagskille);
        ASSERT_TRUE(view);
        // The script leaves the dialog open and Endre cancels it, so the tables need no undo.
        Endre(view.get(), t.kommando, 0, [&](QWidget* dlg) {
            EXPECT_EQ(platform::fromQt(dlg->windowTitle()), t.tittel);
            for (std::size_t i = 0; i < t.felter.size(); ++i)
                EXPECT_EQ(platform::fromQt(Felt(dlg, 201 + static_cast<int>(i))->text()), t.felter[i]);
            Bilde(dlg, t.bilde);
        });
    }
}

TEST_F(PunktDialogTest, TheChainedKindsChangeDialogShowsNoPositionChoice) {
    auto view = Vis<SkraamaalLagskilleTabellView>(*skraamaal);
    ASSERT_TRUE(view);
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(SkraamaalLagskilleTabellView::CM_TILFOEY, view->GetList()));
    const int tilfoeyHoeyde = view->GiTilfoeyDlg()->height();
    view->LukkTilfoeyDlg();
    QApplication::processEvents();
    auto& s = *skraamaal->GiTabell();
    Endre(view.get(), SkraamaalLagskilleTabellView::CM_ENDRE, 3, [&](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Endre punkt"));
        // The position group still exists in the change dialog. It is disabled and lies below the
        // lower edge of the shortened window, so it is checked by state and geometry and not by
        // absence.
        auto* gruppe = qobject_cast<QGroupBox*>(tkl::owl::GetDlgItem(dlg, Innsettingsgruppe::kGruppe));
        ASSERT_NE(gruppe, nullptr);
        EXPECT_FALSE(gruppe->isEnabled());
        for (int id : {Innsettingsgruppe::kOeverst, Innsettingsgruppe::kFoerMerket, Innsettingsgruppe::kEtterMerket,
                       Innsettingsgruppe::kNederst})
            EXPECT_FALSE(tkl::owl::GetDlgItem(dlg, id)->isEnabled());
        EXPECT_LT(dlg->height(), tilfoeyHoeyde);
        EXPECT_LE(dlg->height(), gruppe->geometry().top());
        // The fields are whole above the cut.
        EXPECT_LE(Felt(dlg, 202)->geometry().bottom(), dlg->height());
        EXPECT_EQ(Felt(dlg, 201)->text(), QStringLiteral("3.00"));
        EXPECT_EQ(Felt(dlg, 202)->text(), QStringLiteral("0.00"));
        Bilde(dlg, "endre-slope");
        // A length of 0 is under the limit of 1 cm. The next try with 2 goes through in the same
        // dialog, so a refusal must leave it usable.
        Skriv(Felt(dlg, 201), "0,00");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Skråmål kan ikke være mindre enn 1 cm.");
        Skriv(Felt(dlg, 201), "2");
        Klikk(dlg, 1);
        EXPECT_FALSE(dlg->isVisible());
    });
    EXPECT_EQ(s.Element(3), SkraamaalLagskillePunkt(2, 0));
    EXPECT_EQ(s.GiSenterindeks(), 2);
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(s.Element(3), SkraamaalLagskillePunkt(3, 0));
}

TEST_F(PunktDialogTest, TheCentreRowOpensTheDialogOfTheCentreLineHeight) {
    auto view = Vis<SkraamaalLagskilleTabellView>(*skraamaal);
    ASSERT_TRUE(view);
    auto& s = *skraamaal->GiTabell();
    // The same change command leads to another dialog when the current row is the centre, here row
    // 2 after the two left points.
    Endre(view.get(), SkraamaalLagskilleTabellView::CM_ENDRE, 2, [&](QWidget* dlg) {
        ASSERT_NE(dynamic_cast<SkraamaalLagskilleSenterDlg*>(dlg), nullptr);
        EXPECT_EQ(dlg->windowTitle(), platform::toQt("Senterlinjehøyde"));
        // Id 101 is the input field in this dialog, while it is the surface label in the point
        // dialogs.
        QLineEdit* felt = Felt(dlg, 101);
        ASSERT_NE(felt, nullptr);
        EXPECT_EQ(felt->text(), QStringLiteral("100.00"));
        EXPECT_EQ(dlg->focusWidget(), felt);
        EXPECT_EQ(felt->selectedText(), felt->text());
        Bilde(dlg, "senter-slope");
        Skriv(felt, "x");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "«Senterlinjehøyde» må være et tall.");
        EXPECT_EQ(s.GiSenterhoeyde(), 100.0);
        // Any number is a centre-line height, a negative one too.
        Skriv(felt, "-1,25");
        Klikk(dlg, 1);
        EXPECT_FALSE(dlg->isVisible());
    });
    EXPECT_EQ(s.GiSenterhoeyde(), -1.25);
    EXPECT_EQ(s.GiSenterindeks(), 2);
    // A single Undo goes from -1.25 back to 100, since the refused text made no command.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(s.GiSenterhoeyde(), 100.0);
    // Cancel changes nothing.
    Endre(view.get(), SkraamaalLagskilleTabellView::CM_ENDRE, 2, [&](QWidget* dlg) {
        Skriv(Felt(dlg, 101), "7");
        Klikk(dlg, 2);
    });
    EXPECT_EQ(s.GiSenterhoeyde(), 100.0);
}

TEST_F(PunktDialogTest, WithoutACentreLineHeightTheCentreDialogOpensEmpty) {
    // A height that is not given must show as an empty field and not as a number.
    waterstang->SettVerdiISenter(kNotGiven);
    auto view = Vis<WaterstangLagskilleTabellView>(*waterstang);
    ASSERT_TRUE(view);
    Endre(view.get(), WaterstangLagskilleTabellView::CM_ENDRE, 1, [&](QWidget* dlg) {
        ASSERT_NE(dynamic_cast<WaterstangLagskilleSenterDlg*>(dlg), nullptr);
        EXPECT_EQ(Felt(dlg, 101)->text(), QString());
        Bilde(dlg, "senter-rod");
        Klikk(dlg, 1);  // an empty field is no height
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Avstand kan ikke være mindre enn 1 cm.");
        Skriv(Felt(dlg, 101), "55");
        Klikk(dlg, 1);
    });
    EXPECT_EQ(waterstang->GiTabell()->GiSenterhoeyde(), 55.0);
}

TEST_F(PunktDialogTest, Screenshots) {
    struct {
        KorrigertLagskille* lagskille;
        const char* navn;
    } vinduer[] = {{kart.get(), "view-map"},
                   {bordybde.get(), "view-drill-depth"},
                   {nivellement.get(), "view-levelling"},
                   {skraamaal.get(), "view-slope"},
                   {waterstang.get(), "view-rod"}};
    for (const auto& v : vinduer) {
        auto view = Vis<TabellViewBase>(*v.lagskille);
        ASSERT_TRUE(view);
        // Row 1 exists in the five tables, the shortest of which have two points.
        view->SetCurrentCell(1, 0);
        // Bilde returns the path without looking at the result of the saving, so the file system
        // is asked for the picture.
        EXPECT_TRUE(std::filesystem::exists(Bilde(view.get(), v.navn)));
    }
}

}  // namespace
