/*
 * Drives the open, save, import and export file dialogs without a user. A test installs a callback
 * with SetRunner; Execute hands it the dialog, the callback works the Qt dialog inside (folder,
 * type, name) and accepts or rejects it, and the test then checks the result of Execute, the file
 * name and the type. The runner, the settings file, the remembered folders and the project place
 * are shared by the whole process, so the fixtures set them up for a test and clear them after it.
 * StartFolderTest builds on FileDialogTest and adds a project whose folder and name a test can
 * change while it runs.
 */
#include "platform/MessageBox.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "platform/gui/QtPrinter.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/util/Settings.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <map>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Pairs of shown text and pattern, split by '|'. FilterIndex counts the three types from 1 (txt 1,
// rtf 2, htm 3), while Qt's nameFilters() counts from 0, so nameFilters()[2] below is type 3.
const std::string kFilter =
    "Ren tekst (*.txt)|*.txt|Rikt tekstformat (*.rtf)|*.rtf|HTML hypertekst (*.htm)|*.htm";

// Gives a test a folder holding a.txt and b.htm, and a settings path inside that folder, so a type
// remembered by one test is not found by the next.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counting up gives tests in the same run separate folders (filer-1, filer-2 and so on);
        // the row counts checked further down would otherwise include files left by another test.
        folder_ = tavo::test::homeDir() / ("filer-" + std::to_string(++counter_));
        fs::create_directories(folder_);
        tavo::test::writeFile(folder_ / "a.txt", "a");
        tavo::test::writeFile(folder_ / "b.htm", "b");
        SettInnstillingsFil(folder_ / "tavowin.ini");
    }
    void TearDown() override {
        // The callbacks capture locals of the test by reference, so one left installed would reach
        // into a finished test when the next dialog runs.
        TCustomOpenSaveDialog::SetRunner(nullptr);
        SettInnstillingsFil({});
    }
    // Finds Qt's own name field by its object name, which only exists when Qt draws the dialog
    // itself. The result is null when there is no such child, so callers check it first.
    static QLineEdit* nameEdit(TCustomOpenSaveDialog& d) {
        return d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }
    fs::path folder_;
    static inline int counter_ = 0;
};

TEST_F(FileDialogTest, FilterIndexFromTheInitialName) {
    // The type follows the extension of the name: .rtf is the second pair. An extension that no
    // pair has gives 0, and an index passed in (3) wins over the one the name would give (2).
    TOpenDlg rtf(nullptr, "Åpne", "rapport.rtf", kFilter);
    EXPECT_EQ(rtf.FilterIndex(), 2);
    TOpenDlg xyz(nullptr, "Åpne", "rapport.xyz", kFilter);
    EXPECT_EQ(xyz.FilterIndex(), 0);
    TOpenDlg given(nullptr, "Åpne", "rapport.rtf", kFilter, 3);
    EXPECT_EQ(given.FilterIndex(), 3);
    EXPECT_EQ(TCustomOpenSaveDialog::FilterPairs(kFilter).size(), 3u);
    // The extension is swapped only when the name has one and the type names a definite one:
    // "a.txt" with *.htm becomes "a.htm", but "a" stays bare and *.* changes nothing.
    EXPECT_EQ(TSaveDlg::NameForType("a.txt", "*.htm"), "a.htm");
    EXPECT_EQ(TSaveDlg::NameForType("a", "*.htm"), "a");
    EXPECT_EQ(TSaveDlg::NameForType("a.txt", "*.*"), "a.txt");
}

TEST_F(FileDialogTest, OpenCancelAndChoose) {
    // Both runs below move the dialog to another folder; the working folder of the process must be
    // the same afterwards, whether the dialog was cancelled or accepted.
    const fs::path before = fs::current_path();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        d.Dialog()->reject();
    });
    TOpenDlg cancel(nullptr, "Åpne", {}, kFilter);
    EXPECT_EQ(cancel.Execute(), TCustomOpenSaveDialog::IDCANCEL);
    EXPECT_EQ(fs::current_path(), before);

    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters()[2]);
        d.Dialog()->selectFile("b.htm");
        // QFileDialog::accept is protected, but QDialog::accept is public and virtual, so the call
        // through the base still runs the file dialog's own handling of the chosen file.
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    TOpenDlg open(nullptr, "Åpne", {}, kFilter);
    ASSERT_EQ(open.Execute(), TCustomOpenSaveDialog::IDOK);
    EXPECT_EQ(open.FileName(), folder_ / "b.htm");
    // The third entry was picked with index 2 in Qt's list, which comes back as 3 in the dialog's
    // own counting.
    EXPECT_EQ(open.FilterIndex(), 3);
    EXPECT_EQ(fs::current_path(), before);
}

// Qt has no Norwegian Bokmål translation of its file dialog: the labels and buttons
// the user reads come from the program's own strings.
TEST_F(FileDialogTest, LabelsAndButtonsAreNorwegian) {
    struct Seen {
        QString lookIn, fileName, fileType, accept, reject;
    };
    // Returns the texts by value, since the Qt dialog is only at hand inside the runner while the
    // checks come after Execute.
    auto labels = [](QFileDialog* d) {
        return Seen{d->labelText(QFileDialog::LookIn), d->labelText(QFileDialog::FileName),
                    d->labelText(QFileDialog::FileType), d->labelText(QFileDialog::Accept),
                    d->labelText(QFileDialog::Reject)};
    };
    Seen open, save;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        open = labels(d.Dialog());
        d.Dialog()->reject();
    });
    TOpenDlg o(nullptr, "Åpne", {}, kFilter);
    o.Execute();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        save = labels(d.Dialog());
        d.Dialog()->reject();
    });
    TSaveDlg s(nullptr, "Lagre", {}, kFilter, 1, "txt");
    s.Execute();
    EXPECT_EQ(open.lookIn, QStringLiteral("Søk i:"));
    EXPECT_EQ(open.fileName, QStringLiteral("Filnavn:"));
    EXPECT_EQ(open.fileType, QStringLiteral("Filtype:"));
    EXPECT_EQ(open.accept, QStringLiteral("Åpne"));
    EXPECT_EQ(open.reject, QStringLiteral("Avbryt"));
    EXPECT_EQ(save.accept, QStringLiteral("Lagre"));
}

// The file list reads as the rest of the program: Norwegian types, sizes and times
// (in figures, so no month name), every column as wide as its texts.
TEST_F(FileDialogTest, TheFileListIsNorwegianAndNoColumnIsCut) {
    fs::create_directories(folder_ / "Tegninger");
    // 63696 bytes divided by 1024 is 62.203, which the size column must show as "62,2 KiB", with
    // one decimal and a decimal comma.
    tavo::test::writeFile(folder_ / "eksempelveg.psl", std::string(63696, 'x'));
    tavo::test::writeFile(folder_ / "LESMEG", "abc");
    // A fixed local time makes the last column predictable. The 10 seconds are not part of the
    // expected text, which ends at the minute: 15.12.2026 14:52.
    const QDateTime tid(QDate(2026, 12, 15), QTime(14, 52, 10));
    for (const char* navn : {"eksempelveg.psl", "LESMEG", "a.txt"}) {
        QFile f(QString::fromStdString((folder_ / navn).string()));
        // setFileTime needs an open file, and ReadWrite without Truncate keeps the contents, so
        // the sizes checked below still hold.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(tid, QFileDevice::FileModificationTime));
    }
    std::map<std::string, QStringList> rader;
    QStringList overskrift;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        QFileDialog* dlg = d.Dialog();
        dlg->resize(640, 420);
        dlg->setDirectory(QString::fromStdString(folder_.string()));
        dlg->setViewMode(QFileDialog::Detail);
        auto* liste = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        QAbstractItemModel* modell = liste->model();
        // Qt's file model fills in the folder in the background, so the rows are waited for:
        // Tegninger, eksempelveg.psl, LESMEG, a.txt and b.htm. The test is "at least five" because
        // the settings file has its place in the same folder.
        ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(liste->rootIndex()) >= 5; }));
        // Lets events queued by the last rows run before headers, texts and column widths are
        // read.
        QApplication::processEvents();
        for (int c = 0; c < 4; ++c) overskrift << modell->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < modell->rowCount(liste->rootIndex()); ++r) {
            QStringList tekster;
            for (int c = 0; c < 4; ++c) tekster << modell->index(r, c, liste->rootIndex()).data().toString();
            // Keyed by the name in column 0, so the checks after Execute do not depend on the
            // order in which the list is sorted.
            rader[tekster[0].toStdString()] = tekster;
        }
        // No column narrower than its texts.
        const QFontMetrics fm(liste->font());
        // Starts at column 1: the name column is not measured. The other three must leave at least
        // 4 pixels beyond the width of the text in the list's font.
        for (int r = 0; r < modell->rowCount(liste->rootIndex()); ++r)
            for (int c = 1; c < 4; ++c) {
                const QString t = modell->index(r, c, liste->rootIndex()).data().toString();
                EXPECT_GE(liste->header()->sectionSize(c), fm.horizontalAdvance(t) + 4) << t.toStdString();
            }
        const fs::path bilde = tavo::test::artifactDir() / "fildialog-detaljer.png";
        dlg->grab().save(QString::fromStdString(bilde.string()));
        dlg->reject();
    });
    // A single type that matches any name, so that LESMEG, which has no extension, is listed too.
    TOpenDlg dlg(nullptr, "Åpne", {}, "Alle filer (*)|*");
    dlg.Execute();
    EXPECT_EQ(overskrift, (QStringList{"Navn", QStringLiteral("Størrelse"), "Type", "Endret"}));
    ASSERT_EQ(rader.count("eksempelveg.psl"), 1u);
    EXPECT_EQ(rader["eksempelveg.psl"], (QStringList{"eksempelveg.psl", "62,2 KiB", "PSL-fil", "15.12.2026 14:52"}));
    EXPECT_EQ(rader["LESMEG"], (QStringList{"LESMEG", "3 byte", "Fil", "15.12.2026 14:52"}));
    EXPECT_EQ(rader["a.txt"], (QStringList{"a.txt", "1 byte", "TXT-fil", "15.12.2026 14:52"}));
    ASSERT_EQ(rader.count("Tegninger"), 1u);
    // A folder has a type but an empty size.
    EXPECT_EQ(rader["Tegninger"][1], "");
    EXPECT_EQ(rader["Tegninger"][2], "Filmappe");
}

// A type whose text shows its patterns already (with ';' between them) shows them
// once, and its patterns still choose the files.
TEST_F(FileDialogTest, ATypeShowsItsPatternsOnce) {
    // Two names match through the wildcard in *.ti? (tit and tiv) and one through the second
    // pattern, *.inh, so both patterns must work for the list to hold three files.
    for (const char* navn : {"veg.tit", "veg.tiv", "veg.inh"}) tavo::test::writeFile(folder_ / navn, "10");
    QStringList typer;
    QStringList filer;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        QFileDialog* dlg = d.Dialog();
        dlg->setDirectory(QString::fromStdString(folder_.string()));
        typer = dlg->nameFilters();
        auto* liste = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(liste, nullptr);
        QAbstractItemModel* modell = liste->model();
        // a.txt and b.htm are not of the type: three files.
        ASSERT_TRUE(QTest::qWaitFor([&] { return modell->rowCount(liste->rootIndex()) == 3; }));
        for (int r = 0; r < 3; ++r) filer << modell->index(r, 0, liste->rootIndex()).data().toString();
        dlg->reject();
    });
    TOpenDlg dlg(nullptr, "Åpne", {},
                 "10-tabell (*.ti?;*.inh)|*.ti?;*.inh|SOSI senterlinje (*.sos)|*.sos|Alle filer (*.*)|*.*", 1);
    dlg.Execute();
    // The ';' between the patterns becomes the space that Qt expects inside the parentheses, and
    // the patterns are not added a second time after a text that already has them.
    EXPECT_EQ(typer, (QStringList{"10-tabell (*.ti? *.inh)", "SOSI senterlinje (*.sos)", "Alle filer (*.*)"}));
    // Sorted here so that the comparison does not hang on the order of the view.
    filer.sort();
    EXPECT_EQ(filer, (QStringList{"veg.inh", "veg.tit", "veg.tiv"}));
}

TEST_F(FileDialogTest, SaveTypeChoiceChangesTheExtension) {
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        QLineEdit* edit = nameEdit(d);
        ASSERT_NE(edit, nullptr);
        edit->setText("ny.txt");
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters()[2]);
        // Qt sends filterSelected when the user picks a type, not when code calls
        // selectNameFilter. The signal is therefore sent by hand, as it is what makes the dialog
        // change the name.
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[2]);
        EXPECT_EQ(edit->text().toStdString(), "ny.htm");
        // A name without an extension is left as typed when the type changes, here to the second
        // type, the .rtf one.
        edit->setText("utenpunkt");
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[1]);
        EXPECT_EQ(edit->text().toStdString(), "utenpunkt");
        edit->setText("ny.txt");
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[2]);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    TSaveDlg save(nullptr, "Lagre", {}, kFilter, 1, "txt");
    ASSERT_EQ(save.Execute(), TCustomOpenSaveDialog::IDOK);
    // The accepted name is the one rewritten by the change of type, "ny.htm", even though the
    // dialog was opened with type 1 and the default extension "txt".
    EXPECT_EQ(save.FileName(), folder_ / "ny.htm");
}

TEST_F(FileDialogTest, PlainDialogWithTemplateHasTheOptionsButtonDisabled) {
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        // The last constructor argument below asks for the template, which brings the options
        // button with it. A plain open dialog has no options to show, so the button is there but
        // disabled.
        ASSERT_NE(d.AlternativKnapp(), nullptr);
        EXPECT_FALSE(d.AlternativKnapp()->isEnabled());
        // Widened, the options button still stands under the Open button.
        d.Dialog()->resize(900, 600);
        // The new size reaches the buttons through the layout, so pending events must run before
        // positions are read.
        QApplication::processEvents();
        auto* box = d.Dialog()->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        QPushButton* open = box->button(QDialogButtonBox::Open);
        ASSERT_NE(open, nullptr);
        // Both corners are mapped to the dialog's coordinates, because x positions are only
        // comparable within the same widget.
        const QPoint a = open->mapTo(d.Dialog(), QPoint(0, 0));
        const QPoint b = d.AlternativKnapp()->mapTo(d.Dialog(), QPoint(0, 0));
        EXPECT_EQ(a.x(), b.x());
        EXPECT_EQ(open->width(), d.AlternativKnapp()->width());
        d.Dialog()->reject();
    });
    TOpenDlg plain(nullptr, "Åpne", {}, kFilter, 0, {}, {}, true);
    plain.Execute();
}

// An import dialog whose options step is played by the test: VisAlternativer counts its calls in
// vist and answers with svar. Both fields are public so that a runner can change the answer while
// the dialog is open.
class TestImport : public ImportBaseDlg {
public:
    TestImport(bool withOptions) : ImportBaseDlg(nullptr, "Import", kFilter, 18020, withOptions) {}
    int VisAlternativer() override {
        ++vist;
        return svar;
    }
    std::string GiAlternativtekst(int index) override { return "Lag 7, type " + std::to_string(index); }
    int vist = 0;
    int svar = TCustomOpenSaveDialog::IDOK;
};

TEST_F(FileDialogTest, OptionsVetoOpenAndTheTypeIsRemembered) {
    // A global switch that the fixture does not reset, so a test that depends on it sets it first.
    VisAlternativerVedImport = true;
    TestImport dlg(true);
    EXPECT_EQ(dlg.FilterIndex(), 0);  // nothing remembered yet
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        ASSERT_NE(d.Alternativtekst(), nullptr);
        EXPECT_TRUE(d.AlternativKnapp()->isEnabled());
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters()[2]);
        // The signal also refreshes the options text, which is asked for with the type counted
        // from 1; entry [2] therefore gives "type 3".
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[2]);
        EXPECT_EQ(d.Alternativtekst()->text().toStdString(), "Lag 7, type 3");
        d.Dialog()->selectFile("b.htm");
        // Accepting asks for the options first. With IDCANCEL the first accept leaves the dialog
        // open and vist at 1; after svar is changed to IDOK the second accept closes it and vist
        // becomes 2.
        dlg.svar = TCustomOpenSaveDialog::IDCANCEL;
        static_cast<QDialog*>(d.Dialog())->accept();  // the options are cancelled: the dialog stays
        EXPECT_TRUE(d.Dialog()->isVisible());
        EXPECT_EQ(dlg.vist, 1);
        modaltest::Bilde(d.Dialog(), "file-dialog");
        dlg.svar = TCustomOpenSaveDialog::IDOK;
        static_cast<QDialog*>(d.Dialog())->accept();
        EXPECT_FALSE(d.Dialog()->isVisible());
    });
    ASSERT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK);
    EXPECT_EQ(dlg.vist, 2);
    EXPECT_EQ(dlg.FileName(), folder_ / "b.htm");
    // The accepted type is stored under the dialog's number, 18020, and a new dialog with the same
    // number starts with it in place of the 0 seen at the top.
    EXPECT_EQ(TestImport::SisteFiltype(18020), 3);
    TestImport next(true);
    EXPECT_EQ(next.FilterIndex(), 3);
}

TEST_F(FileDialogTest, OptionsSeenThroughTheButtonAreNotShownAgain) {
    VisAlternativerVedImport = true;
    TestImport dlg(true);
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        // The click on the options button is the one call counted, and its IDCANCEL does not
        // matter. If accepting asked again, the same answer would hold the dialog open and vist
        // would reach 2.
        dlg.svar = TCustomOpenSaveDialog::IDCANCEL;
        d.AlternativKnapp()->click();
        d.Dialog()->selectFile("a.txt");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    EXPECT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK);
    EXPECT_EQ(dlg.vist, 1);

    // Option off, or no options: Open closes at once; no template.
    VisAlternativerVedImport = false;
    TestImport off(true);
    TestImport none(false);
    // The two ways to get no options step: "off" has options but the global switch is off, "none"
    // was built without them. Neither may call VisAlternativer.
    for (TestImport* t : {&off, &none}) {
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
            d.Dialog()->selectFile("a.txt");
            static_cast<QDialog*>(d.Dialog())->accept();
        });
        EXPECT_EQ(t->Execute(), TCustomOpenSaveDialog::IDOK);
        EXPECT_EQ(t->vist, 0);
    }
    EXPECT_FALSE(none.HasTemplate());
    VisAlternativerVedImport = true;
}

TEST_F(FileDialogTest, CancelKeepsTheRememberedTypeAndAFailedWriteDoesNotStopTheImport) {
    // Stores type 2 in the entry that SisteFiltype reads, so that a cancelled dialog overwriting
    // or clearing it would show.
    tkl::owl::WriteProfileInt(InnstillingsProfil(18020), 6703, 2);
    TestImport cancel(false);
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) { d.Dialog()->reject(); });
    EXPECT_EQ(cancel.Execute(), TCustomOpenSaveDialog::IDCANCEL);
    EXPECT_EQ(TestImport::SisteFiltype(18020), 2);

    // The settings file cannot be written: reported, and the choice still stands.
    SettInnstillingsFil(folder_ / "mangler" / "x" / "tavowin.ini");
    fs::create_directories(folder_ / "mangler");
    // With "x" being a file, "mangler/x/tavowin.ini" cannot be created, not even by making the
    // missing folders first, so remembering the type has to fail.
    tavo::test::writeFile(folder_ / "mangler" / "x", "a file where a folder should be");
    platform::ScriptedMessageBoxes boxes;
    TestImport dlg(false);
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        d.Dialog()->selectFile("a.txt");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    EXPECT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK);
    // Exactly one message for the failed write, while Execute above still returns IDOK.
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

}  // namespace

namespace {

// The export counterpart of TestImport. Here svar starts as IDCANCEL, so the first accept is
// refused without the runner setting anything.
class TestEksport : public EksportBaseDlg {
public:
    TestEksport() : EksportBaseDlg(nullptr, "Eksport", kFilter, "txt", 18020, true) {}
    int VisAlternativer() override {
        ++vist;
        return svar;
    }
    std::string GiAlternativtekst(int index) override { return "Eksport type " + std::to_string(index); }
    int vist = 0;
    int svar = TCustomOpenSaveDialog::IDCANCEL;
};

TEST_F(FileDialogTest, OptionsVetoSaveAndTheExportTypeIsRemembered) {
    VisAlternativerVedEksport = true;
    TestEksport dlg;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder_.string()));
        QLineEdit* edit = nameEdit(d);
        ASSERT_NE(edit, nullptr);
        edit->setText("ut.txt");
        d.Dialog()->selectNameFilter(d.Dialog()->nameFilters()[1]);
        // One signal has two effects that are checked in turn: the typed name goes from "ut.txt"
        // to "ut.rtf", and the options text is fetched again for type 2.
        emit d.Dialog()->filterSelected(d.Dialog()->nameFilters()[1]);
        EXPECT_EQ(edit->text().toStdString(), "ut.rtf");
        ASSERT_NE(d.Alternativtekst(), nullptr);
        EXPECT_EQ(d.Alternativtekst()->text().toStdString(), "Eksport type 2");
        static_cast<QDialog*>(d.Dialog())->accept();  // the options are cancelled: nothing is saved yet
        EXPECT_TRUE(d.Dialog()->isVisible());
        EXPECT_EQ(dlg.vist, 1);
        dlg.svar = TCustomOpenSaveDialog::IDOK;
        static_cast<QDialog*>(d.Dialog())->accept();
        EXPECT_FALSE(d.Dialog()->isVisible());
    });
    ASSERT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK);
    // One refused and one granted accept make two calls; only the second lets Execute end with
    // IDOK and the type be remembered.
    EXPECT_EQ(dlg.vist, 2);
    EXPECT_EQ(dlg.FileName(), folder_ / "ut.rtf");
    EXPECT_EQ(TestEksport::SisteFiltype(18020), 2);
    TestEksport next;
    EXPECT_EQ(next.FilterIndex(), 2);
}

}  // namespace

namespace {

// What a scripted dialog saw when it opened: its folder and the name offered.
struct Aapnet {
    fs::path mappe;
    std::string navn;
};

// Opens the dialog, notes where it started and what name it offered, and chooses
// `velg` (a file in another folder) or cancels.
Aapnet Kjoer(TCustomOpenSaveDialog& dlg, const fs::path& velg = {}) {
    Aapnet sett;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        // Read before anything is chosen, since the setDirectory further down would overwrite the
        // folder the dialog started in.
        sett.mappe = platform::fromQtPath(d.Dialog()->directory().absolutePath());
        if (auto* edit = d.Dialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            sett.navn = platform::fromQt(edit->text());
        if (velg.empty()) {
            d.Dialog()->reject();
            return;
        }
        d.Dialog()->setDirectory(platform::toQtPath(velg.parent_path()));
        d.Dialog()->selectFile(platform::toQtPath(velg.filename()));
        // Without this a save dialog would stop to ask about replacing an existing file, and no
        // one is there to answer.
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    dlg.Execute();
    // The callback refers to sett and velg, which end with this function, so it must not stay
    // installed after the return.
    TCustomOpenSaveDialog::SetRunner(nullptr);
    return sett;
}

// Adds a project to the fixture. The callbacks read prosjekt_ and navn_ when a dialog asks, so a
// test changes project by assigning to them between dialogs; an empty prosjekt_ means a project
// without a file.
class StartFolderTest : public FileDialogTest {
protected:
    void SetUp() override {
        FileDialogTest::SetUp();
        for (const char* navn : {"prosjekt", "kart", "annet", "stiler"}) fs::create_directories(folder_ / navn);
        // The folders used last are kept across dialogs, so they are forgotten both before and
        // after a test to keep the tests independent of their order.
        TCustomOpenSaveDialog::ForgetFolders();
        TCustomOpenSaveDialog::ProjectPlace sted;
        sted.folder = [this] { return prosjekt_; };
        // The extension is appended to the text, not set with replace_extension: "Fv. 33 Eksempel"
        // has a dot of its own, and replacing from there would leave "Fv.txt".
        sted.name = [this](const std::string& endelse) { return navn_.empty() ? fs::path() : fs::path(navn_ + endelse); };
        TCustomOpenSaveDialog::SetProjectPlace(std::move(sted));
    }
    void TearDown() override {
        // These callbacks hold a pointer to the fixture and must be gone before it is destroyed.
        TCustomOpenSaveDialog::SetProjectPlace({});
        TCustomOpenSaveDialog::ForgetFolders();
        FileDialogTest::TearDown();
    }
    fs::path prosjekt_;
    std::string navn_;
};

}  // namespace

// Every dialog that is given no folder of its own starts where the work is: the
// folder used last with this project, else the project's folder, else the folder
// used last, else the documents folder; never the program's working folder.
TEST_F(StartFolderTest, DialogsWithoutAFolderOfTheirOwnStartWhereTheWorkIs) {
    // The steps below build on each other: a folder chosen in one dialog decides where later ones
    // start, so their order matters. Dialogs run without a file to choose are cancelled and leave
    // the remembered folder as it was.
    const fs::path prosjekt = folder_ / "prosjekt";
    const fs::path kart = folder_ / "kart";
    tavo::test::writeFile(kart / "kart.txt", "k");
    tavo::test::writeFile(folder_ / "stiler" / "s.txt", "s");

    // Nothing used, no project: the documents folder.
    TOpenDlg foerste(nullptr, "\xC5pne", {}, kFilter);
    EXPECT_EQ(Kjoer(foerste).mappe, platform::QtPrinter::DefaultOutputFolder());
    EXPECT_NE(Kjoer(foerste).mappe, fs::current_path());

    // A project with a file: its folder, for opening and for saving alike.
    prosjekt_ = prosjekt;
    TOpenDlg aapne(nullptr, "\xC5pne", {}, kFilter);
    EXPECT_EQ(Kjoer(aapne).mappe, prosjekt);
    TSaveDlg lagre(nullptr, "Lagre", "ny.txt", kFilter);
    EXPECT_EQ(Kjoer(lagre).mappe, prosjekt);

    // A map chosen elsewhere: the next import starts there.
    TOpenDlg kartet(nullptr, "Import", {}, kFilter);
    Kjoer(kartet, kart / "kart.txt");
    TOpenDlg neste(nullptr, "Import", {}, kFilter);
    // Same project, now with a folder used: kart comes before the project's own folder, which the
    // two dialogs above still got.
    EXPECT_EQ(Kjoer(neste, kart / "kart.txt").mappe, kart);

    // A dialog with its own folder neither starts elsewhere nor moves the others.
    TOpenDlg stil(nullptr, "Stilark", {}, kFilter, 0, {}, platform::fromUtf8((folder_ / "stiler").string()));
    EXPECT_EQ(Kjoer(stil, folder_ / "stiler" / "s.txt").mappe, folder_ / "stiler");
    TOpenDlg etterStil(nullptr, "Import", {}, kFilter);
    // Still kart, although a file was just chosen in "stiler": a dialog given its own folder does
    // not record it for the others.
    EXPECT_EQ(Kjoer(etterStil).mappe, kart);

    // Another project: its own folder, not the folder used with the one before.
    prosjekt_ = folder_ / "annet";
    TOpenDlg annet(nullptr, "Import", {}, kFilter);
    // The folder used last overall is still kart, but it was used with the first project, so the
    // new project's folder comes before it.
    EXPECT_EQ(Kjoer(annet).mappe, folder_ / "annet");

    // No project file: the folder used last; once that is gone, the documents folder.
    prosjekt_.clear();
    TOpenDlg uten(nullptr, "\xC5pne", {}, kFilter);
    EXPECT_EQ(Kjoer(uten).mappe, kart);
    // The remembered folder must also exist to be used; removing it makes the next dialog fall
    // through to the documents folder.
    fs::remove_all(kart);
    TOpenDlg borte(nullptr, "\xC5pne", {}, kFilter);
    EXPECT_EQ(Kjoer(borte).mappe, platform::QtPrinter::DefaultOutputFolder());
}

// An export offers the project's name with the extension of the type it opens
// with (the remembered one, else its default); a name of its own wins, and a
// project without a name offers none.
TEST_F(StartFolderTest, AnExportOffersTheProjectsNameWithItsTypesExtension) {
    prosjekt_ = folder_ / "prosjekt";
    struct Case {
        std::string navn;
        int husketType;  // 0: none remembered
        fs::path egen;
        std::string forventet;
    };
    const Case cases[] = {
        {"Fv. 33 Eksempel", 0, {}, "Fv. 33 Eksempel.txt"},
        {"Fv. 33 Eksempel", 3, {}, "Fv. 33 Eksempel.htm"},
        {"Fv. 33 Eksempel", 0, "rapport.rtf", "rapport.rtf"},
        {"", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.navn + " " + std::to_string(c.husketType));
        navn_ = c.navn;
        // Written for each case, also when it is 0, because the type remembered for the case
        // before would otherwise carry over: the 3 of the second case would decide the third.
        ASSERT_TRUE(tkl::owl::WriteProfileInt(InnstillingsProfil(18020), 6703, c.husketType));
        EksportBaseDlg dlg(nullptr, "Eksport", kFilter, "txt", 18020, false, c.egen);
        const Aapnet sett = Kjoer(dlg);
        EXPECT_EQ(sett.navn, c.forventet);
        // A name of its own, such as "rapport.rtf", has no folder in it, so that case starts in
        // the project's folder like the rest.
        EXPECT_EQ(sett.mappe, prosjekt_);
    }
}
