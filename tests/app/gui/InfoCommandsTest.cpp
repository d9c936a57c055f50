// The project information (260) and the about box (510) from the running shell's
// menus, the splash at start on a timer that the test fires, and the module list.
#include "app/gui/OmDialog.h"
#include "toolkit/util/Version.h"

#include <algorithm>
#include "project/admin/gui/AdmInfoDialog.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// Drives the project information sheet, the about box, the splash and the module list as a user
// would, then checks the project, the undo history and the texts shown. The fixture writes the
// settings file before Start() opens the shell, and a test that needs other settings rewrites it
// first. Each modal dialog is handled by a lambda handed to VedNesteModal before the call that
// opens it, because that call comes back only when the lambda has closed the dialog. Values needed
// afterwards are copied out through captured variables.
class InfoCommandsTest : public TavoFixture {
protected:
    // Splash=0 keeps the splash out of tests that are not about it. A test that writes ini_ again
    // replaces the whole text, so it has to repeat the setting.
    void SetUp() override {
        TavoFixture::SetUp();
        tavo::test::writeFile(ini_, "[Alternativer]\nSplash=0\n");
    }
    // The menu is never opened on screen here, so aboutToShow is emitted by hand. Slots that
    // update the items on opening then run before the item is looked up, and its enabled state is
    // current.
    QAction* Fra(const char* meny, const char* tekst) {
        QMenu* m = Meny(meny);
        emit m->aboutToShow();
        return Punkt(m, tekst);
    }
    // Gives null both when the id is not found and when the control is of another type than T.
    // Most callers use the result at once, so T has to match the control.
    template <class T = QWidget>
    static T* K(QWidget* w, int id) {
        return dynamic_cast<T*>(tkl::owl::GetDlgItem(w, id));
    }
};

}  // namespace

TEST_F(InfoCommandsTest, ProjectInformationFromTheMenuIsOneUndoableStep) {
    Start();
    QAction* adm = Fra("&Fil", "A&dministrativ informasjon...");
    ASSERT_NE(adm, nullptr);
    ASSERT_TRUE(adm->isEnabled());
    // A copy, not a reference: it must keep the old values while the project changes, for the
    // comparisons after Cancel and after undo.
    const AdmInfo foer = app_->GiParsell()->GiAdmInfo();
    auto& historie = *Action::GlobalHistory::Instance();
    // Cancel: nothing changes and no command is kept.
    modaltest::VedNesteModal([](QWidget* w) {
        // A name is typed before Cancel so that the comparison afterwards shows the text was
        // discarded. An untouched sheet would prove nothing.
        K<QLineEdit>(w, GenereltPage::kNavn)->setText("Avbrutt");
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    adm->trigger();
    EXPECT_EQ(app_->GiParsell()->GiAdmInfo(), foer);
    EXPECT_EQ(historie.Size(), 0u);
    // OK: one command; one undo puts all of it back.
    modaltest::VedNesteModal([](QWidget* w) {
        auto* ark = static_cast<StandardPropertySheet*>(w);
        // Two pages are edited in one session. The history then going from 0 to 1, not to 2, shows
        // that the whole sheet becomes a single command.
        ark->SelectPage(0);
        K<QLineEdit>(ark->Page(0), GenereltPage::kNavn)->setText("Fv. 33");
        ark->SelectPage(2);
        K<QLineEdit>(ark->Page(2), AdressePage::kNavn)->setText("Vegkonsult AS");
        ark->EvCommand(StandardDialog::IDOK);
    });
    adm->trigger();
    EXPECT_EQ(app_->GiParsell()->GiAdmInfo().ProsjektNavn, "Fv. 33");
    EXPECT_EQ(app_->GiParsell()->GiAdmInfo().Konsulent.Navn, "Vegkonsult AS");
    EXPECT_EQ(historie.Size(), 1u);
    app_->CmAngre();
    EXPECT_EQ(app_->GiParsell()->GiAdmInfo(), foer);
}

// OK on the project information as it opened, nothing typed: the project is not
// marked changed and no step that changes nothing is put in the history, on a project
// as opened and on one with a step already.
TEST_F(InfoCommandsTest, ProjectInformationClosedWithOkUntouchedChangesNothing) {
    StartPaaEksempelet(EksempelKopi());
    auto& historie = *Action::GlobalHistory::Instance();
    Parsell& p = *app_->GiParsell();
    ASSERT_FALSE(p.IsDirty());
    // The order matters: the false pass needs the project as opened, while the true pass leaves a
    // step behind.
    for (const bool medSteg : {false, true}) {
        SCOPED_TRACE(medSteg ? "after a step" : "as opened");
        if (medSteg) {
            modaltest::VedNesteModal([](QWidget* w) {
                K<QLineEdit>(static_cast<StandardPropertySheet*>(w)->Page(0), GenereltPage::kNavn)->setText("Fv. 33");
                static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDOK);
            });
            Fra("&Fil", "A&dministrativ informasjon...")->trigger();
            ASSERT_EQ(historie.Size(), 1u);
        }
        // Taken after the optional step, so each pass compares with its own start: 0 steps in the
        // first, 1 step in the second.
        const AdmInfo foer = p.GiAdmInfo();
        const bool endret = p.IsDirty();
        const std::size_t steg = historie.Size();
        modaltest::VedNesteModal(
            [](QWidget* w) { static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDOK); });
        Fra("&Fil", "A&dministrativ informasjon...")->trigger();
        // Zero scripts left waiting means the sheet did open and was answered. Without this check,
        // a menu item that did nothing would pass the three comparisons below.
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        EXPECT_EQ(p.GiAdmInfo(), foer);
        EXPECT_EQ(p.IsDirty(), endret);
        EXPECT_EQ(historie.Size(), steg);
    }
}

// The save question of a new project, never saved, names it as Lagre som offers it:
// by the file its project name gives; a project without a name is "Parsellen",
// with no stand-in in quotes.
TEST_F(InfoCommandsTest, TheSaveQuestionOfANewProjectNamesItAsSaveAsDoes) {
    // AutoAdmInfo=0 stops New from opening the project information by itself. New is run in each
    // pass below with no script waiting for such a sheet.
    tavo::test::writeFile(ini_, "[Alternativer]\nSplash=0\nAutoAdmInfo=0\n");
    platform::ScriptedMessageBoxes bokser;
    Start();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    struct Case {
        const char* navn;
        const char* konsulent;
        const char* spoersmaal;
    };
    // \xAB and \xBB are the angle quotes in a single-byte character set. A hex escape takes in
    // every hex digit that follows, so a name starting with A to F or a digit needs the literal
    // split: "\xABFv" would be read as \xABF. In the second case the consultant is filled in only
    // so that a project without a name still counts as changed.
    const Case cases[] = {
        {"Riksveg 7 Nord", "", "Parsellen \xABRiksveg 7 Nord.psl\xBB er endret.\n\nVil du lagre endringene?"},
        {"", "Vegkonsult AS", "Parsellen er endret.\n\nVil du lagre endringene?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spoersmaal);
        // The question is built from the project name only while there is no path. The second pass
        // relies on New in the first having left an unsaved project again.
        ASSERT_TRUE(app_->GiParsell()->GetDocPath().empty());
        modaltest::VedNesteModal([&](QWidget* w) {
            auto* ark = static_cast<StandardPropertySheet*>(w);
            ark->SelectPage(0);
            K<QLineEdit>(ark->Page(0), GenereltPage::kNavn)->setText(c.navn);
            ark->SelectPage(2);
            K<QLineEdit>(ark->Page(2), AdressePage::kNavn)->setText(c.konsulent);
            ark->EvCommand(StandardDialog::IDOK);
        });
        Fra("&Fil", "A&dministrativ informasjon...")->trigger();
        ASSERT_TRUE(app_->GiParsell()->IsDirty());
        bokser.Clear();
        // Queued before the keys are sent, since the question comes up while they are handled. No
        // lets New go on without saving, which leaves the clean project that the next pass starts
        // from.
        bokser.Answer(platform::IDNO);
        // A fatal failure inside a helper ends only the helper, so the macro is needed to stop the
        // test here too.
        ASSERT_NO_FATAL_FAILURE(MenyTaster(Frame(), Meny("&Fil"), Qt::Key_F, Qt::Key_N));
        ASSERT_FALSE(bokser.Shown().empty());
        EXPECT_EQ(bokser.Shown()[0].text, c.spoersmaal);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
    }
}

TEST_F(InfoCommandsTest, NewAsksForTheProjectInformationWhenAutoAdmInfoIsOn) {
    tavo::test::writeFile(ini_, "[Alternativer]\nSplash=0\nAutoAdmInfo=1\n");
    Start();
    bool vist = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        vist = dynamic_cast<StandardPropertySheet*>(w) != nullptr;
        static_cast<StandardPropertySheet*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    // A changed project would bring up the save question first, and no answer is prepared for it
    // here.
    app_->GiParsell()->SetDirty(false);
    app_->CmFilNy();
    EXPECT_TRUE(vist);
}

TEST_F(InfoCommandsTest, TheAboutBoxFromTheHelpMenu) {
    Start();
    QAction* om = Fra("&Hjelp", "&Om Tavo Oxa...");
    ASSERT_NE(om, nullptr);
    std::string tittel, produkt, versjon;
    bool synlig = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<OmDialog*>(w);
        ASSERT_NE(d, nullptr);
        tittel = platform::fromQt(d->windowTitle());
        produkt = platform::fromQt(d->Tekst(AboutDlg::kProdukt)->text());
        versjon = platform::fromQt(d->Tekst(AboutDlg::kVersjon)->text());
        // Read while the box is open: isVisible() is false for a child whose window is hidden, so
        // a check after trigger() would fail.
        synlig = K(d, OmDialog::kMerInfo)->isVisible() && K(d, AboutDlg::kSysteminfo)->isVisible();
        modaltest::Bilde(d, "om-tavo");
        d->reject();
    });
    om->trigger();
    EXPECT_EQ(tittel, "Om Tavo Oxa");
    EXPECT_EQ(produkt, std::string("Tavo Oxa ") + tkl::ProductVersion());
    EXPECT_EQ(versjon, std::string("Versjon ") + tkl::FileVersion() + " 64-bit");
    EXPECT_TRUE(synlig);
}

TEST(AboutDlgTest, VersionLineFlagsAndAMissingProductVersion) {
    Versjonsinfo v;
    v.produktnavn = "Tavo Oxa";
    v.filversjon = "4.12.0.0";
    v.flaggmaske = 0x3F;
    // The bits add up to 0x23, which lies wholly inside the mask 0x3F, so the mask removes none of
    // them.
    v.flagg = 0x1 | 0x2 | 0x20;
    v.opphavsrett = "(c)";
    v.spesialversjon = "Spesial";
    OmDialog d(nullptr, 0, v);
    d.Create();
    // No product version is set, so the label is the bare name with no space after it.
    EXPECT_EQ(platform::fromQt(d.Tekst(AboutDlg::kProdukt)->text()), "Tavo Oxa");
    EXPECT_EQ(platform::fromQt(d.Tekst(AboutDlg::kVersjon)->text()), "Versjon 4.12.0.0 64-bit Prerelease Debug");
    EXPECT_EQ(platform::fromQt(d.Tekst(AboutDlg::kOpphavsrett)->text()), "(c)");
    EXPECT_EQ(platform::fromQt(d.Tekst(AboutDlg::kSpesial)->text()), "Spesial");
    // The special text is still set in v; only the flags are cleared. The empty label below
    // therefore shows that the flags decide whether it appears.
    v.flagg = 0;
    OmDialog uten(nullptr, 0, v);
    uten.Create();
    EXPECT_EQ(platform::fromQt(uten.Tekst(AboutDlg::kSpesial)->text()), "");
}

TEST_F(InfoCommandsTest, TheSplashAtStartIsCutAtTheLineAndGoesWhenItsTimerFires) {
    tavo::test::writeFile(ini_, "");
    medSplash_ = true;
    Start();
    OmDialog* splash = nullptr;
    // Nothing hands out the splash, so it is searched for. A dialog is a top-level window even
    // when it has a parent, and is therefore in this list.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<OmDialog*>(w); d && d->isVisible()) splash = d;
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->ErSplash());
    EXPECT_EQ(splash->parentWidget(), Frame());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // With the line at 200, for example, the height may be at most 204, so what lies below the
    // line is cut off.
    EXPECT_LE(splash->height(), splash->Linje()->geometry().top() + 4);
    EXPECT_FALSE(K(splash, AboutDlg::kSysteminfo)->isVisible());
    ASSERT_NE(splash->Timer(), nullptr);
    EXPECT_TRUE(splash->Timer()->isActive());
    EXPECT_EQ(splash->Timer()->interval(), 2000);
    // Centred on the main window.
    EXPECT_NEAR(splash->frameGeometry().center().x(), Frame()->frameGeometry().center().x(), 2);
    modaltest::Bilde(splash, "splash");
    // The timer fires (the test stands in for the clock): the box is gone.
    QPointer<OmDialog> vakt(splash);
    splash->EvTimer(1);  // another timer: nothing
    EXPECT_TRUE(splash->isVisible());
    splash->EvTimer(0);
    // deleteLater() takes effect only when its event is delivered, so that event is forced through
    // here. From this point splash may dangle, and only the guarded pointer vakt can be asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vakt.isNull());
}

TEST(SystemInfoDlgTest, TheModuleListSortedWithSizesInKB) {
    AboutDlg om(nullptr, 0);
    om.Create();
    std::vector<std::string> navn;
    bool kb = true;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<SystemInfoDlg*>(w);
        ASSERT_NE(d, nullptr);
        QTreeWidget* l = d->Liste();
        // The module names have the width: every name fits, the empty "Beskrivelse"
        // and "Versjon" are as wide as their headings, and the columns fill the list.
        QCoreApplication::processEvents();
        const QHeaderView* h = l->header();
        // The cast is for access only: QTreeView redeclares sizeHintForColumn as protected, while
        // it is public in the base class. The call is virtual, so the tree's own version still
        // runs.
        EXPECT_GE(l->columnWidth(0), static_cast<const QAbstractItemView*>(l)->sizeHintForColumn(0));
        for (int k : {1, 2}) EXPECT_LE(l->columnWidth(k), h->sectionSizeHint(k)) << k;
        EXPECT_GT(l->columnWidth(0), l->columnWidth(1) + l->columnWidth(2) + l->columnWidth(3));
        // Equality rules out both an empty strip at the right and columns running past the edge.
        EXPECT_EQ(l->columnWidth(0) + l->columnWidth(1) + l->columnWidth(2) + l->columnWidth(3),
                  l->viewport()->width());
        EXPECT_EQ(platform::fromQt(l->headerItem()->text(0)), "Modul");
        EXPECT_EQ(platform::fromQt(l->headerItem()->text(3)), "St\xF8rrelse");
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            navn.push_back(platform::fromQt(l->topLevelItem(i)->text(0)));
            const std::string s = platform::fromQt(l->topLevelItem(i)->text(3));
            // The first non-digit must be the K. "128KB" has length 5 and its first non-digit at
            // 3, which is 5 - 2; "12 KB" fails because the space comes at 2. One bad row keeps kb
            // false for the rest.
            kb = kb && s.size() > 2 && s.substr(s.size() - 2) == "KB" &&
                 s.find_first_not_of("0123456789") == s.size() - 2;
        }
        modaltest::Bilde(d, "systeminfo");
        d->EvCommand(StandardDialog::IDOK);
    });
    dynamic_cast<QPushButton*>(tkl::owl::GetDlgItem(&om, AboutDlg::kSysteminfo))->click();
    // An empty list would pass the sorting, size and upper-case checks, so the count is required
    // first.
    ASSERT_GT(navn.size(), 3u);
    EXPECT_TRUE(std::is_sorted(navn.begin(), navn.end()));
    EXPECT_TRUE(kb);
    EXPECT_TRUE(om.isVisible());  // the about box stays
    // With the names all in upper case, the plain byte order tested by is_sorted does not depend
    // on letter case.
    for (const std::string& n : navn) EXPECT_EQ(n, QString::fromStdString(n).toUpper().toStdString());
}
