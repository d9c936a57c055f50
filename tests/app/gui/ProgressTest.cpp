// Long work in the running program shows the shared progress dialog, and its
// "Avbryt" button, clicked while the work runs, stops it with the project as it was:
// creating cross-sections along the sample road or a vertical alignment at them
// leaves the cross-section table, the VPIs, the undo history and the change flag
// untouched, exporting the cross-sections writes no file and a print of the
// drawings stops at its first page.

#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "app/gui/TavoEksport.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/TavoVerktoey.h"
#include "app/gui/Visninger.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/RecordingPrinter.h"
#include "printing/job/Skriver.h"
#include "printing/job/Utskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/ProgressDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace {

namespace fs = std::filesystem;

// Clicks "Avbryt" of the first progress dialog that shows, from the event loop the
// dialog turns while the work runs.
class AvbrytVedVisning : public QObject {
public:
    AvbrytVedVisning() { qApp->installEventFilter(this); }
    ~AvbrytVedVisning() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* dialog = qobject_cast<QProgressDialog*>(o);
        if (e->type() != QEvent::Show || !dialog || klikket_) return false;
        klikket_ = true;
        QPointer<QProgressDialog> d(dialog);
        QMetaObject::invokeMethod(
            this,
            [this, d] {
                if (!d) return;
                tittel = platform::fromQt(d->windowTitle());
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->text() == platform::toQt("Avbryt")) QTest::mouseClick(b, Qt::LeftButton);
            },
            Qt::QueuedConnection);
        return false;
    }
    bool Klikket() const { return klikket_; }
    std::string tittel;

private:
    bool klikket_ = false;
};

class ProgressTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        tkl::owl::ProgressDialog::SetShowDelay(std::chrono::milliseconds(0));
        VisAlternativerVedEksport = false;
        const fs::path kopi = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), kopi);
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        utskriftsvinduer_.emplace();
        Start("\"" + kopi.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    }
    void TearDown() override {
        tkl::owl::ProgressDialog::SetShowDelay(std::chrono::milliseconds(300));
        VisAlternativerVedEksport = true;
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }
    // The menu item as the user picks it: its enabler first.
    void Velg(const char* meny, const char* under, const char* tekst) {
        QMenu* m = Meny(meny);
        if (under) m = Punkt(m, under)->menu();
        ASSERT_NE(m, nullptr);
        emit m->aboutToShow();
        QAction* a = Punkt(m, tekst);
        ASSERT_NE(a, nullptr) << tekst;
        ASSERT_TRUE(a->isEnabled()) << tekst;
        a->trigger();
    }
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
    platform::ScriptedMessageBoxes bokser_;
};

TEST_F(ProgressTest, ACancelClickedWhileTheWorkRunsLeavesTheProjectAsItWas) {
    Parsell& p = *app_->GiParsell();
    const std::string tabell = p.SkrivTverrprofiltabell();
    const unsigned snitt = p.GiProfilinndeling()->GiAntall();
    const auto* historie = Action::GlobalHistory::Instance();
    const std::size_t antall = historie->Size();
    const std::size_t posisjon = historie->Position();
    const bool endret = p.IsDirty();
    const fs::path eksport = mappe_ / "tverrprofiler.prv";
    std::vector<platform::RecordingPrinter*> printere;

    const auto vinkelpunkter = [&p] {
        std::vector<std::pair<double, double>> v;
        const Vertikalkurvatur& k = *p.GiVertikalkurvatur();
        for (unsigned i = 0; i < k.GiAntall(); ++i) v.emplace_back(k.Element(i).x, k.Element(i).y);
        return v;
    };
    const auto vpi = vinkelpunkter();
    ASSERT_FALSE(vpi.empty());

    struct Tilfelle {
        const char* navn;
        std::function<void()> kjoer;
        std::size_t spoersmaal;  // message boxes asked before the work (answered Yes)
    };
    const Tilfelle tilfeller[] = {
        {"Opprett tverrprofiler",
         [&] {
             // The options as they stand, every 5 m along the road: many sections.
             modaltest::VedNesteModal([](QWidget* w) {
                 static_cast<QLineEdit*>(tkl::owl::GetDlgItem(w, Tverrprofilering::AlternativerDlg::kProfilavstand))
                     ->setText("5");
                 QTest::mouseClick(tkl::owl::GetDlgItem(w, StandardDialog::IDOK), Qt::LeftButton);
             });
             Velg("V&erktøy", nullptr, "Opprett &tverrprofiler...");
         },
         0},
        {"Opprett vertikalkurvatur",
         [&] {
             // At the cross-sections, replacing the VPIs there are.
             modaltest::VedNesteModal(
                 [](QWidget* w) { QTest::mouseClick(tkl::owl::GetDlgItem(w, StandardDialog::IDOK), Qt::LeftButton); });
             bokser_.Answer(platform::IDYES);
             Velg("V&erktøy", nullptr, "Opprett &vertikalkurvatur...");
         },
         1},
        {"Utskrift",
         [&] {
             // Every drawing: the first page shows the dialog, the cancel stops the
             // print there.
             modaltest::VedNesteModal([&](QWidget* w) {
                 auto& batch = dynamic_cast<UtskriftBatch&>(p.GiTegninger());
                 for (std::size_t i = 0; i < batch.Antall(); ++i)
                     printere.push_back(static_cast<platform::RecordingPrinter*>(&batch.GiJobb(i)->GiSkriver()->GiPrinter()));
                 QTest::mouseClick(tkl::owl::GetDlgItem(w, StandardDialog::IDOK), Qt::LeftButton);
             });
             Velg("&Fil", nullptr, "&Utskrift...");
             ASSERT_FALSE(printere.empty());
             ASSERT_EQ(printere[0]->Documents().size(), 1u);
             EXPECT_TRUE(printere[0]->Documents()[0].aborted);
             EXPECT_FALSE(printere[0]->Documents()[0].ended);
             for (std::size_t i = 1; i < printere.size(); ++i) EXPECT_TRUE(printere[i]->Documents().empty()) << i;
         },
         0},
        {"Eksport av tverrprofiler",
         [&] {
             TavoFixture::Velg(eksport);
             Velg("&Fil", "&Eksport", "&Tverrprofiler...");
         },
         0},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        bokser_.Clear();
        AvbrytVedVisning avbryt;
        t.kjoer();
        EXPECT_TRUE(avbryt.Klikket());
        EXPECT_FALSE(avbryt.tittel.empty());
        // Stopped by the user: no message, nothing changed, nothing written.
        EXPECT_EQ(bokser_.Shown().size(), t.spoersmaal) << (bokser_.Shown().empty() ? "" : bokser_.Shown().back().text);
        EXPECT_EQ(p.SkrivTverrprofiltabell(), tabell);
        EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), snitt);
        EXPECT_EQ(vinkelpunkter(), vpi);
        EXPECT_EQ(historie->Size(), antall);
        EXPECT_EQ(historie->Position(), posisjon);
        EXPECT_EQ(p.IsDirty(), endret);
        EXPECT_FALSE(fs::exists(eksport));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w)) {
                EXPECT_FALSE(w->isVisible());
            }
    }
}

}  // namespace
