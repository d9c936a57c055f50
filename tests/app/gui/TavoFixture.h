#pragma once
// A running application object with its main frame on the offscreen platform, on a
// settings file of its own; message boxes and file dialogs are scripted.

#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/Visninger.h"
#include "core/action/History.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/util/Paths.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"
#include "ui/gui/services/Visningsregister.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

// The first widget of the given type below `w` (views without a meta-object of
// their own are found by their C++ type); null when there is none.
template <class V>
V* FinnUnder(QWidget* w) {
    for (QWidget* barn : w->findChildren<QWidget*>())
        if (auto* v = dynamic_cast<V*>(barn)) return v;
    return nullptr;
}

// A graphic window's view holds the whole of its content.
template <class Vindu>
void ForventHeleInnholdet(const Vindu& vindu) {
    const auto innhold = vindu.GiInnholdsomfang();
    const auto synlig = vindu.GiVerdensutsnitt();
    EXPECT_LE(synlig.x0, innhold.x0);
    EXPECT_GE(synlig.x1, innhold.x1);
    EXPECT_LE(synlig.y0, innhold.y0);
    EXPECT_GE(synlig.y1, innhold.y1);
}

// Answers Ja to the question an import asks before it replaces what the project
// holds, for tests of what the import then does (ImportReplaceQuestionTest tests the
// question); every other box goes on to `videre`, the test's scripted boxes.
// Installed while it lives: declare it after them.
class JaTilImportSomErstatter : public platform::MessageBoxHandler {
public:
    explicit JaTilImportSomErstatter(platform::MessageBoxHandler& videre)
        : videre_(videre), forrige_(platform::SetMessageBoxHandler(this)) {}
    ~JaTilImportSomErstatter() override { platform::SetMessageBoxHandler(forrige_); }
    JaTilImportSomErstatter(const JaTilImportSomErstatter&) = delete;
    JaTilImportSomErstatter& operator=(const JaTilImportSomErstatter&) = delete;
    int Show(const platform::MessageBoxRequest& request) override {
        if (request.text.rfind("Importen erstatter ", 0) == 0) return platform::IDYES;
        return videre_.Show(request);
    }

private:
    platform::MessageBoxHandler& videre_;
    platform::MessageBoxHandler* forrige_;
};

class TavoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mappe_ = tavo::test::freshDir(("tavo" + std::to_string(++teller_)).c_str());
        ini_ = mappe_ / "tavowin.ini";
        // A new project does not ask for its project information here: most tests
        // make one without a script for that dialog (its own tests switch it on).
        tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n");
        Action::GlobalHistory::Instance()->Clear();
        // The recovery journal outlives a program that crashed or was killed, and the
        // per-user folder is the whole test program's: a journal an earlier test left
        // would make this start ask to recover it.
        const std::filesystem::path brukermappe = tkl::GetAppDataFolder();
        for (const char* navn : {"Gjenoppretting.ini", "Gjenoppretting.chst", "Gjenoppretting.psl",
                                 "Gjenoppretting-mislykket.chst", "Gjenoppretting-mislykket.psl", "Feilmelding.txt"})
            std::filesystem::remove_all(brukermappe / navn);
    }
    void TearDown() override {
        TCustomOpenSaveDialog::SetRunner(nullptr);
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        // The views a test registered go with its program: a later test opening the
        // sample would otherwise get its saved windows, whose calculations change
        // what that test waits for.
        for (const std::string& navn : Visningsklasser()) RegistrerVisning(navn, {});
    }

    // Every command a step of its own in the history: no two merge however close in
    // time. The real clock is back when the test ends.
    static void HverKommandoEtSteg() {
        Action::GlobalHistory::Instance()->SetTickSource([t = std::uint32_t{0}]() mutable { return t += 10000; });
    }

    // The feature-code registers beside the program, where the build puts them beside
    // tavo: the imports and exports look them up there.
    static void LeggTemakoderVedProgrammet() {
        const std::filesystem::path temakoder = platform::programFolder() / "Temakoder";
        std::filesystem::create_directories(temakoder);
        for (const auto& f : std::filesystem::directory_iterator(tavo::test::dataDir().parent_path().parent_path() /
                                                                  "resources" / "sosi"))
            std::filesystem::copy_file(f.path(), temakoder / f.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // Starts the program as main does, up to and including the step after start.
    Tavo& Start(const std::string& kommandolinje = {}, const std::function<void(Tavo&)>& foer = {}) {
        app_ = std::make_unique<Tavo>(ini_);
        // The help pages of this test, not the test program's folder: the suite's
        // parallel runs would make and remove the same pages under each other.
        app_->SetHelpFile((mappe_ / "Tavo.chm").string());
        app_->SettKommandolinje(kommandolinje);
        app_->SettStatusklokke([this] { return naa_; });
        // The splash stands over the frame for a while: only where a test asks.
        if (!medSplash_) app_->SettSplash(nullptr);
        if (foer) foer(*app_);
        app_->SjekkKrasj();
        app_->InitApplication();
        app_->InitMainWindow(true);
        QApplication::setActiveWindow(Frame());
        QCoreApplication::processEvents();
        return *app_;
    }
    TavoFrame* Frame() const { return app_->GiFrame(); }
    // The newest open window that shows a view of type V, or none.
    template <class V>
    V* Visning() const {
        V* funnet = nullptr;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<V*>(b->widget())) funnet = v;
        return funnet;
    }

    // The file dialog picks `fil` (or is cancelled when empty).
    static void Velg(const std::filesystem::path& fil) {
        TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
            if (fil.empty()) {
                d.Dialog()->reject();
                return;
            }
            d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
            d.Dialog()->selectFile(QString::fromStdString(fil.filename().string()));
            static_cast<QDialog*>(d.Dialog())->accept();
        });
    }

    QMenu* Meny(const char* tekst) const { return Frame()->Meny(tekst); }
    // The action of a menu whose text begins with `tekst`.
    static QAction* Punkt(QMenu* meny, const std::string& tekst) {
        for (QAction* a : meny->actions())
            if (platform::fromQt(a->text()).rfind(tekst, 0) == 0) return a;
        return nullptr;
    }

    // A command of a menu, as the menu runs it: its enabler first.
    void Kjoer(QMenu* meny, const char* tekst) {
        emit meny->aboutToShow();
        QAction* a = Punkt(meny, tekst);
        ASSERT_NE(a, nullptr) << tekst;
        ASSERT_TRUE(a->isEnabled()) << tekst;
        a->trigger();
    }
    // The event loop runs until what the windows posted to themselves is done, and
    // closed windows are gone, as they are once the program's own loop runs.
    static void Vent() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The sample project the program ships, as this test program's own copy (the mark
    // of an open project lies beside it: test programs running side by side would
    // find the shipped one open in each other), and a copy of it in the test's folder
    // that the test may change and save.
    static std::filesystem::path Eksempel() {
        const std::filesystem::path kopi = tavo::test::homeDir() / "eksempel" / "eksempelveg.psl";
        if (!std::filesystem::exists(kopi)) {
            std::filesystem::create_directories(kopi.parent_path());
            std::filesystem::copy_file(std::filesystem::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl", kopi);
        }
        return kopi;
    }
    std::filesystem::path EksempelKopi() const {
        const std::filesystem::path kopi = mappe_ / "eksempelveg.psl";
        std::filesystem::copy_file(Eksempel(), kopi, std::filesystem::copy_options::overwrite_existing);
        return kopi;
    }
    // The program with its windows on `prosjekt` (the sample itself when none), every
    // command a step of its own, and a frame large enough for each window's layout.
    void StartPaaEksempelet(const std::filesystem::path& prosjekt = {}) {
        RegistrerProgrammetsVisninger();
        HverKommandoEtSteg();
        Start("\"" + (prosjekt.empty() ? Eksempel() : prosjekt).string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->resize(1600, 1100);
        Vent();
    }
    // The first window of the frame that shows a view of type V; null when none does.
    template <class V>
    V* Finn() const {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
            if (auto* v = dynamic_cast<V*>(b->widget())) return v;
        return nullptr;
    }

    // An item of Fil/Import picked as the menu picks it, once the menu has made its
    // items ready to show.
    void FilImport(const char* tekst) const {
        QMenu* meny = Punkt(Meny("&Fil"), "&Import")->menu();
        emit meny->aboutToShow();
        QAction* a = Punkt(meny, tekst);
        ASSERT_NE(a, nullptr) << tekst;
        a->trigger();
    }

    // A menu item picked by keys, as a user does: Alt and the menu's key on the
    // window, then the item's key on the menu once it shows.
    static void MenyTaster(QWidget* vindu, QMenu* meny, Qt::Key menytast, Qt::Key punkttast) {
        // The keys go to the active window: the user brings the window forward first.
        vindu->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(vindu->window()));
        QTest::keyClick(vindu, menytast, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([meny] { return meny->isVisible(); })) << "the menu does not open";
        QTest::keyClick(meny, punkttast);
        ASSERT_TRUE(QTest::qWaitFor([meny] { return !meny->isVisible(); }));
        QCoreApplication::processEvents();
    }

    std::filesystem::path mappe_;
    std::filesystem::path ini_;
    std::unique_ptr<Tavo> app_;
    // Whether Start shows the program's splash (when the settings ask for it).
    bool medSplash_ = false;
    std::chrono::steady_clock::time_point naa_{};
    static inline int teller_ = 0;
};

// The program started with the test register of feature codes, and with the import
// dialogs' options left out: where the tests of the imports start.
class ImportFixture : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        LeggTemakoderVedProgrammet();
        Start();
        VisAlternativerVedImport = false;
    }
    void TearDown() override {
        VisAlternativerVedImport = true;
        TavoFixture::TearDown();
    }
};

// The import fixture on a copy of the sample, opened as the user opens it: a map, a
// centre line and cross-sections that an import may replace.
class ImportPaaEksempeletFixture : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        const std::filesystem::path kopi = EksempelKopi();
        app_->AapneParsell(kopi);
        ASSERT_EQ(P().GetDocPath(), kopi);
    }
    Parsell& P() { return *app_->GiParsell(); }
    // A file of the test's folder with the given content.
    std::filesystem::path Fil(const char* navn, const std::string& innhold) {
        tavo::test::writeFile(mappe_ / navn, innhold);
        return mappe_ / navn;
    }
};

// Cross-sections for the idle step and the status panes.
struct TestKilde : Tverrprofilkilde {
    explicit TestKilde(std::vector<bool> g) : gyldig(std::move(g)) {}
    bool ResultatGyldig() const override { return false; }
    int Antall() const override { return static_cast<int>(gyldig.size()); }
    bool ErBeregnet(int i) const override { return gyldig[i]; }
    void Beregn(int i) override {
        gyldig[i] = true;
        ++beregnet;
    }
    std::vector<bool> gyldig;
    int beregnet = 0;
};
