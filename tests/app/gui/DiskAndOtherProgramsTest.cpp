// What the disk and other programs do behind the running program, met through the
// menus on a copy of the sample: a file system that fills up while Fil/Lagre or an
// export writes (a file size limit: the write fails as on a full disk) names its
// cause in Norwegian and leaves the file that was there whole; a project file that
// another program rewrote after it was opened is not overwritten by Fil/Lagre
// without a question, and "Nei" leaves it as the other program wrote it; a file that
// a second running copy of the program has open is said to be open, by whom, when it
// is opened, and opens read-only; its mark is taken over when that copy is gone,
// asked about when nothing here can tell, and moves with Lagre som.

#include "app/gui/TavoEksport.h"
#include "app/gui/Visninger.h"
#include "platform/FileGuard.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class DiskAndOtherProgramsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        kopi_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), kopi_);
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        VisAlternativerVedEksport = false;
    }
    void TearDown() override {
        VisAlternativerVedEksport = true;
        TavoFixture::TearDown();
    }
    // Fil/Åpne of a file, as the user picks it in the dialog.
    void Aapne(const fs::path& fil) {
        Velg(fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "\xC5&pne"));
        Vent();
    }
    void Eksporter(const char* tekst) {
        QMenu* eksport = Punkt(Meny("&Fil"), "&Eksport")->menu();
        ASSERT_NE(eksport, nullptr);
        ASSERT_NO_FATAL_FAILURE(Kjoer(eksport, tekst));
        Vent();
    }
    // Picks a file of the test's folder that may be there already, without the
    // dialog's question to overwrite it.
    static void VelgOverskriv(const fs::path& fil) {
        TCustomOpenSaveDialog::SetRunner([fil](TCustomOpenSaveDialog& d) {
            d.Dialog()->setDirectory(QString::fromStdString(fil.parent_path().string()));
            d.Dialog()->selectFile(QString::fromStdString(fil.filename().string()));
            d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
            static_cast<QDialog*>(d.Dialog())->accept();
        });
    }
    // The files of a folder (a temporary file left by a failed write is one).
    static int Filer(const fs::path& mappe) {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(mappe)) ++n;
        return n;
    }
    // Nothing of the system's own English in a message.
    static void IntetEngelsk(const std::string& tekst) {
        for (const char* engelsk : {"No space", "File too large", "Disk quota", "Permission", "Read-only", "No such",
                                    "too long", "cannot", "ukjent feil"})
            EXPECT_EQ(tekst.find(engelsk), std::string::npos) << engelsk << " in " << tekst;
    }

    fs::path kopi_;
    platform::ScriptedMessageBoxes bokser_;
};

// Fil/Lagre and an export, each while the file system fills up: the user reads the
// cause in Norwegian, and the project file and the export file written before are
// whole; no temporary file is left beside them.
TEST_F(DiskAndOtherProgramsTest, ASaveAndAnExportOnAFullFileSystemNameTheCauseAndKeepTheOldFile) {
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    const std::string prosjekt = tavo::test::readFile(kopi_);

    // An export written before, on a disk with room.
    const fs::path ut = mappe_ / "eksport" / "tverrprofiler.prv";
    fs::create_directories(ut.parent_path());
    VelgOverskriv(ut);
    ASSERT_NO_FATAL_FAILURE(Eksporter("&Tverrprofiler..."));
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    EXPECT_EQ(bokser_.Shown()[0].text, tkl::LoadStringA(21401));
    const std::string eksportert = tavo::test::readFile(ut);
    bokser_.Clear();

    // The limit lies below both files: each write fails part way.
    const rlim_t grense = std::min(prosjekt.size(), eksportert.size()) / 2;
    ASSERT_GT(grense, 4096u) << "files too small to fail part way";
    app_->GiParsell()->SetDirty(true);
    {
        // The signal as the program's start left it, not as a test sets it.
        ASSERT_TRUE(tavo::test::FileSizeLimit::SignalIgnored());
        tavo::test::FileSizeLimit full(grense);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        VelgOverskriv(ut);
        ASSERT_NO_FATAL_FAILURE(Eksporter("&Tverrprofiler..."));
    }
    ASSERT_EQ(bokser_.Shown().size(), 2u);
    const std::string lagring = bokser_.Shown()[0].text;
    EXPECT_EQ(bokser_.Shown()[0].caption, "Feil ved lagring av parsellen");
    EXPECT_EQ(lagring, tkl::LoadStringA(19002) + "\n\nFilen \"" + kopi_.string() +
                           "\": Filen kan ikke skrives: filen blir for stor.");
    IntetEngelsk(lagring);
    const std::string eksport = bokser_.Shown()[1].text;
    EXPECT_EQ(eksport, tkl::LoadStringA(21402) + "\nFilen kan ikke skrives: filen blir for stor.");
    IntetEngelsk(eksport);

    EXPECT_EQ(tavo::test::readFile(kopi_), prosjekt);
    EXPECT_EQ(tavo::test::readFile(ut), eksportert);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(Filer(ut.parent_path()), 1);

    // With room again the same save goes through and opens again.
    bokser_.Clear();
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
    Vent();
    EXPECT_TRUE(bokser_.Shown().empty());
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    Parsell igjen;
    EXPECT_TRUE(igjen.Open(kopi_)) << igjen.GiFeilmelding();
}

// Another program rewrites the project file while it is open here. Fil/Lagre asks
// before it replaces that file; "Nei" saves nothing and leaves the other program's
// file as it wrote it; "Ja" saves, and the next save, of a file this program wrote
// itself, asks nothing. A rewrite that keeps the size and the time of change (a
// copy that keeps its times) is found by the file's contents.
TEST_F(DiskAndOtherProgramsTest, AFileAnotherProgramRewroteIsNotOverwrittenWithoutAQuestion) {
    struct Tilfelle {
        const char* navn;
        bool sammeStoerrelseOgTid;
    };
    for (const Tilfelle t : {Tilfelle{"other size and time", false}, Tilfelle{"same size and time", true}}) {
        SCOPED_TRACE(t.navn);
        const fs::path fil = mappe_ / (std::string(t.sammeStoerrelseOgTid ? "samme" : "annen") + ".psl");
        fs::copy_file(kopi_, fil);
        // Its time of change an hour ahead: within the time the file system's clock
        // cannot tell two writes apart, however long the test takes.
        const auto tid = fs::file_time_type::clock::now() + std::chrono::hours(1);
        fs::last_write_time(fil, tid);
        ASSERT_NO_FATAL_FAILURE(Aapne(fil));
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), fil);
        bokser_.Clear();

        std::string annet = tavo::test::readFile(fil);
        if (t.sammeStoerrelseOgTid) {
            annet[annet.size() / 2] = static_cast<char>(annet[annet.size() / 2] ^ 0x55);
        } else {
            annet += "skrevet av et annet program\n";
        }
        {
            // Written in place, as an editor that keeps the file does.
            std::ofstream skriv(fil, std::ios::binary | std::ios::in | std::ios::out);
            skriv.write(annet.data(), static_cast<std::streamsize>(annet.size()));
        }
        if (t.sammeStoerrelseOgTid) fs::last_write_time(fil, tid);
        app_->GiParsell()->SetDirty(true);

        bokser_.Answer(platform::IDNO);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        const platform::MessageBoxRequest& spoersmaal = bokser_.Shown()[0];
        EXPECT_EQ(spoersmaal.text, "Filen \"" + fil.string() +
                                       "\" er endret av et annet program etter at den ble \xE5pnet eller lagret her.\n\n"
                                       "Vil du lagre likevel? Det det andre programmet har skrevet i filen, blir da "
                                       "erstattet.");
        EXPECT_EQ(spoersmaal.flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_EQ(tavo::test::readFile(fil), annet);
        EXPECT_TRUE(app_->GiParsell()->IsDirty());

        bokser_.Clear();
        bokser_.Answer(platform::IDYES);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        EXPECT_NE(tavo::test::readFile(fil), annet);

        bokser_.Clear();
        app_->GiParsell()->SetDirty(true);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        Parsell igjen;
        EXPECT_TRUE(igjen.Open(fil)) << igjen.GiFeilmelding();
    }
}

// A second running copy of the program with a file open: its mark beside the file,
// with the lines it wrote, held by the system's lock as a living copy holds it (by
// this test process: the program's own open of the lock file is another, so it
// finds the lock taken as in a second process).
class LevendeKopi {
public:
    LevendeKopi(const fs::path& fil, const std::string& linjer) : merke_(platform::OpenFileMark::lockFileBeside(fil)) {
        tavo::test::writeFile(merke_, linjer);
        fd_ = ::open(merke_.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~LevendeKopi() { ::close(fd_); }
    LevendeKopi(const LevendeKopi&) = delete;
    LevendeKopi& operator=(const LevendeKopi&) = delete;

private:
    fs::path merke_;
    int fd_ = -1;
};

// The lines of a mark: process, user, machine, time taken, file.
std::string Merke(long pid, const std::string& bruker, const std::string& maskin, const std::string& tid,
                  const fs::path& fil) {
    return std::to_string(pid) + "\n" + bruker + "\n" + maskin + "\n" + tid + "\n" + fil.string() + "\n";
}

// The process a lock file names.
long HolderAv(const fs::path& fil) {
    return platform::OpenFileHolder::fromText(tavo::test::readFile(platform::OpenFileMark::lockFileBeside(fil))).pid;
}

// A second running copy of the program has the file open (its mark beside the file
// is held by the system's lock; the mark may say another login here or another
// machine). Opening the file says who has it and where; "Nei" opens nothing. "Ja"
// opens it read-only: Lagre asks for another name, and the other's mark stays. A
// mark whose lock is free, of this machine, is of a copy that is gone (killed, or
// its process id now another program's): taken over without a word, and it goes
// with the project.
TEST_F(DiskAndOtherProgramsTest, AFileAnotherCopyHasOpenIsSaidToBeOpenAndOpensReadOnly) {
    const fs::path merke = platform::OpenFileMark::lockFileBeside(kopi_);
    const pid_t borte = ::fork();
    if (borte == 0) ::_exit(0);
    ASSERT_GT(borte, 0);
    ::waitpid(borte, nullptr, 0);
    const std::string spoersmaalSlutt =
        ".\n\nLagres den begge steder, erstatter den ene lagringen det den andre har lagret. Vil du \xE5pne den "
        "skrivebeskyttet? Endringene kan da bare lagres under et annet navn.";
    struct Annen {
        const char* navn;
        std::string linjer;
        std::string hvem;
    };
    const Annen andre[] = {
        {"another login here", Merke(4711, "kari", "", "2026-12-17T08:00:00Z", kopi_),
         " hos kari p\xE5 denne maskinen (prosess 4711)"},
        {"another machine", Merke(815, "ola", "kontor-3", "2026-12-17T08:00:00Z", kopi_),
         " hos ola p\xE5 maskinen kontor-3 (prosess 815)"},
        {"a copy that has just made it", "", " p\xE5 denne maskinen"},
    };
    for (const Annen& a : andre) {
        SCOPED_TRACE(a.navn);
        const LevendeKopi annen(kopi_, a.linjer);
        const std::string tekst = "Parsellen \"" + kopi_.string() + "\" er allerede \xE5pen i " +
                                  std::string(tkl::ProductName()) + a.hvem + spoersmaalSlutt;

        bokser_.Clear();
        bokser_.Answer(platform::IDNO);
        ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        EXPECT_EQ(bokser_.Shown()[0].text, tekst);
        EXPECT_EQ(bokser_.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_EQ(platform::MessageBoxDefaultButton(bokser_.Shown()[0].flags), platform::IDNO);
        // What was open before stays.
        EXPECT_TRUE(!app_->GiParsell() || app_->GiParsell()->GetDocPath() != kopi_);
        EXPECT_EQ(tavo::test::readFile(merke), a.linjer);

        bokser_.Clear();
        bokser_.Answer(platform::IDYES);
        ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
        EXPECT_EQ(bokser_.Shown().size(), 1u);
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
        EXPECT_TRUE(app_->ErSkrivebeskyttet());
        EXPECT_NE(platform::fromQt(Frame()->windowTitle()).find("(skrivebeskyttet)"), std::string::npos);
        // Lagre asks for another name; Cancel there leaves the file as it was.
        const std::string foer = tavo::test::readFile(kopi_);
        app_->GiParsell()->SetDirty(true);
        bool spurt = false;
        TCustomOpenSaveDialog::SetRunner([&spurt](TCustomOpenSaveDialog& d) {
            spurt = true;
            d.Dialog()->reject();
        });
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
        Vent();
        EXPECT_TRUE(spurt);
        EXPECT_EQ(tavo::test::readFile(kopi_), foer);
        EXPECT_EQ(tavo::test::readFile(merke), a.linjer);
        app_->GiParsell()->SetDirty(false);
        ASSERT_TRUE(app_->SpoerOgLukkParsell());
        Vent();
        EXPECT_EQ(tavo::test::readFile(merke), a.linjer) << "the other copy's mark goes with it";
        EXPECT_FALSE(app_->ErSkrivebeskyttet());
    }

    // Marks of this machine whose lock nobody holds.
    const std::pair<const char*, long> borteKopier[] = {
        {"a killed copy", static_cast<long>(borte)},
        {"a process id another program has now", static_cast<long>(::getppid())},
    };
    for (const auto& [navn, pid] : borteKopier) {
        SCOPED_TRACE(navn);
        tavo::test::writeFile(merke, Merke(pid, "kari", "", "2026-12-17T08:00:00Z", kopi_));
        bokser_.Clear();
        ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
        for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
        ASSERT_NE(app_->GiParsell(), nullptr);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
        EXPECT_FALSE(app_->ErSkrivebeskyttet());
        EXPECT_EQ(HolderAv(kopi_), ::getpid());
        ASSERT_TRUE(app_->SpoerOgLukkParsell());
        Vent();
        EXPECT_FALSE(fs::exists(merke));
    }
}

// A mark of another machine whose lock is free (a shared folder whose file system
// does not carry the machines' locks): nothing here can tell whether that copy
// still has the file open or its machine stopped. Opening the file names the mark
// with its age and asks, "Nei" first; "Nei" leaves everything as it was, "Ja" opens
// the file for saving and takes the mark.
TEST_F(DiskAndOtherProgramsTest, AMarkThatCannotBeCheckedIsNamedWithItsAgeAndTakenOnlyOnJa) {
    using namespace std::chrono;
    const fs::path merke = platform::OpenFileMark::lockFileBeside(kopi_);
    const std::string linjer = Merke(815, "ola", "kontor-3", "2026-12-17T08:00:00Z", kopi_);
    const system_clock::time_point tatt = sys_days(year(2026) / 12 / 17) + hours(8);
    system_clock::time_point naa = tatt;
    app_->SettMerkeklokke([&naa] { return naa; });
    struct Alder {
        system_clock::duration siden;
        const char* ord;
    };
    const Alder aldre[] = {
        {seconds(59), "for under ett minutt siden"},
        {minutes(1), "for ett minutt siden"},
        {minutes(59) + seconds(59), "for 59 minutter siden"},
        {hours(1), "for en time siden"},
        {hours(3) + minutes(10), "for 3 timer siden"},
        {hours(47) + minutes(59), "for 47 timer siden"},
        {hours(48), "for 2 d\xF8gn siden"},
        {hours(24 * 400), "for 400 d\xF8gn siden"},
        {-hours(2), "p\xE5 et tidspunkt som ligger frem i tid her (klokkene g\xE5r ulikt)"},
    };
    tavo::test::writeFile(merke, linjer);
    for (const Alder& a : aldre) {
        SCOPED_TRACE(a.ord);
        naa = tatt + a.siden;
        bokser_.Clear();
        bokser_.Answer(platform::IDNO);
        ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        EXPECT_EQ(bokser_.Shown()[0].text,
                  "Parsellen \"" + kopi_.string() + "\" ble merket som \xE5pen i " + std::string(tkl::ProductName()) +
                      " hos ola p\xE5 maskinen kontor-3 (prosess 815) " + a.ord +
                      ". Herfra kan det ikke sees om den fortsatt er \xE5pen der: et program eller en maskin som "
                      "stoppet uten \xE5 lukke den, etterlater merket.\n\nVil du likevel \xE5pne den for lagring? Er "
                      "den fortsatt \xE5pen der, erstatter den ene lagringen det den andre har lagret.");
        EXPECT_EQ(bokser_.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_EQ(platform::MessageBoxDefaultButton(bokser_.Shown()[0].flags), platform::IDNO);
        EXPECT_TRUE(!app_->GiParsell() || app_->GiParsell()->GetDocPath() != kopi_);
        EXPECT_EQ(tavo::test::readFile(merke), linjer) << "Nei leaves the mark as it was";
    }

    bokser_.Clear();
    bokser_.Answer(platform::IDYES);
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    EXPECT_EQ(bokser_.Shown().size(), 1u);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
    EXPECT_FALSE(app_->ErSkrivebeskyttet());
    EXPECT_EQ(HolderAv(kopi_), ::getpid());
    // Saved with no other word.
    bokser_.Clear();
    app_->GiParsell()->SetDirty(true);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
    Vent();
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(HolderAv(kopi_), ::getpid());
}

// Lagre som of a read-only copy onto the file the other copy holds (the name it
// offers) is refused in words, with nothing written; under a new name the project
// is saved and takes that file's mark, and the copy is no longer read-only. A
// project saved under a new name lets go of its old file's mark; a file another
// copy holds is refused to any copy.
TEST_F(DiskAndOtherProgramsTest, LagreSomRefusesAFileAnotherCopyHoldsAndTakesTheMarkOfTheNewFile) {
    const std::string andres = Merke(4711, "kari", "", "2026-12-17T08:00:00Z", kopi_);
    const auto avvist = [](const fs::path& fil) {
        return "Parsellen er ikke lagret: filen \"" + fil.string() + "\" er \xE5pen i " +
               std::string(tkl::ProductName()) +
               " hos kari p\xE5 denne maskinen (prosess 4711), og lagret begge steder ville den ene lagringen "
               "erstatte det den andre har lagret.\n\nLagre parsellen under et annet navn.";
    };
    const LevendeKopi annen(kopi_, andres);
    bokser_.Answer(platform::IDYES);
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    ASSERT_TRUE(app_->ErSkrivebeskyttet());
    const std::string foer = tavo::test::readFile(kopi_);
    app_->GiParsell()->SetDirty(true);

    // Lagre goes to Lagre som, which offers the same name; the user takes it.
    bokser_.Clear();
    VelgOverskriv(kopi_);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
    Vent();
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    EXPECT_EQ(bokser_.Shown()[0].text, avvist(kopi_));
    EXPECT_EQ(bokser_.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
    EXPECT_EQ(tavo::test::readFile(kopi_), foer);
    EXPECT_EQ(tavo::test::readFile(platform::OpenFileMark::lockFileBeside(kopi_)), andres);
    EXPECT_TRUE(app_->ErSkrivebeskyttet());
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);

    // Under a name of its own.
    const fs::path ny = mappe_ / "ny.psl";
    bokser_.Clear();
    VelgOverskriv(ny);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), ny);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_FALSE(app_->ErSkrivebeskyttet());
    EXPECT_EQ(platform::fromQt(Frame()->windowTitle()).find("(skrivebeskyttet)"), std::string::npos);
    EXPECT_EQ(HolderAv(ny), ::getpid()) << "the new file's mark is this copy's";
    EXPECT_EQ(tavo::test::readFile(platform::OpenFileMark::lockFileBeside(kopi_)), andres);
    EXPECT_EQ(tavo::test::readFile(kopi_), foer);

    // Onward under a third name: the second file is no longer open here.
    const fs::path tredje = mappe_ / "tredje.psl";
    VelgOverskriv(tredje);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), tredje);
    EXPECT_EQ(HolderAv(tredje), ::getpid());
    EXPECT_FALSE(fs::exists(platform::OpenFileMark::lockFileBeside(ny)));

    // A file another copy holds, refused to a copy that is not read-only too.
    const fs::path fjerde = mappe_ / "fjerde.psl";
    fs::copy_file(kopi_, fjerde);
    const LevendeKopi fjerdesKopi(fjerde, Merke(4711, "kari", "", "2026-12-17T08:00:00Z", fjerde));
    app_->GiParsell()->SetDirty(true);
    bokser_.Clear();
    VelgOverskriv(fjerde);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    EXPECT_EQ(bokser_.Shown()[0].text, avvist(fjerde));
    EXPECT_EQ(tavo::test::readFile(fjerde), foer);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), tredje);
    EXPECT_EQ(HolderAv(tredje), ::getpid());
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
}

// An export written over a project file, through the menus: the open project's own
// file and a project another copy has open are refused in words and left as they
// were; any other project file is replaced only on "Ja" to a question that names it
// as a project, whose Enter is "Nei". The open project stays as it was and opens
// again from its file.
TEST_F(DiskAndOtherProgramsTest, AnExportNeverReplacesAProjectFileUnasked) {
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    const fs::path annens = mappe_ / "annen.psl";
    const fs::path vanlig = mappe_ / "vanlig.psl";
    struct Eksport {
        const char* punkt;
        int feil;  // the export's error text
        int vellykket;
    };
    const Eksport eksporter[] = {{"&Normalprofil...", 21417, 21416}, {"&Vertikalkurvatur...", 21412, 21411}};
    const std::string prosjekt = tavo::test::readFile(kopi_);
    for (const Eksport& e : eksporter) {
        SCOPED_TRACE(e.punkt);
        fs::copy_file(kopi_, annens, fs::copy_options::overwrite_existing);
        fs::copy_file(kopi_, vanlig, fs::copy_options::overwrite_existing);
        const LevendeKopi annen(annens, Merke(4711, "kari", "", "2026-12-17T08:00:00Z", annens));
        struct Maal {
            const char* hva;
            fs::path fil;
            std::string ord;
        };
        const Maal maal[] = {
            {"the open project", kopi_,
             "Filen er parsellen som er \xE5pen her, og den erstattes bare n\xE5r parsellen lagres."},
            {"another copy's project", annens,
             "Filen er en parsell som er \xE5pen i en annen kopi av programmet hos kari p\xE5 denne maskinen "
             "(prosess 4711), og den erstattes ikke herfra."},
        };
        for (const Maal& m : maal) {
            SCOPED_TRACE(m.hva);
            bokser_.Clear();
            VelgOverskriv(m.fil);
            ASSERT_NO_FATAL_FAILURE(Eksporter(e.punkt));
            ASSERT_EQ(bokser_.Shown().size(), 1u);
            EXPECT_EQ(bokser_.Shown()[0].text, tkl::LoadStringA(e.feil) + "\n" + m.ord);
            EXPECT_EQ(tavo::test::readFile(m.fil), prosjekt);
        }
        // A project file open nowhere: Enter on the question keeps it.
        bokser_.Clear();
        VelgOverskriv(vanlig);
        ASSERT_NO_FATAL_FAILURE(Eksporter(e.punkt));
        ASSERT_EQ(bokser_.Shown().size(), 2u);
        const platform::MessageBoxRequest& spoersmaal = bokser_.Shown()[0];
        EXPECT_EQ(spoersmaal.text, "Filen \"" + vanlig.string() +
                                       "\" er en Tavo-parsell.\n\nVil du erstatte den? Parsellen i filen g\xE5r da tapt.");
        EXPECT_EQ(spoersmaal.flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_EQ(platform::MessageBoxDefaultButton(spoersmaal.flags), platform::IDNO);
        EXPECT_EQ(bokser_.Shown()[1].text,
                  tkl::LoadStringA(e.feil) + "\nFilen er en Tavo-parsell, og den er ikke erstattet.");
        EXPECT_EQ(tavo::test::readFile(vanlig), prosjekt);
        // "Ja" replaces it.
        bokser_.Clear();
        bokser_.Answer(platform::IDYES);
        VelgOverskriv(vanlig);
        ASSERT_NO_FATAL_FAILURE(Eksporter(e.punkt));
        ASSERT_EQ(bokser_.Shown().size(), 2u);
        EXPECT_EQ(bokser_.Shown()[1].text, tkl::LoadStringA(e.vellykket));
        EXPECT_NE(tavo::test::readFile(vanlig), prosjekt);
    }
    // The project is as it was, and so is its file.
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
    Parsell igjen;
    EXPECT_TRUE(igjen.Open(kopi_)) << igjen.GiFeilmelding();
}

// A save killed half-way leaves its temporary file beside the project, named in the
// mark of the copy that saved. The copy that next opens the project and holds its
// mark removes it; a copy that opens it read-only, while another holds the mark
// (whose save it may be), leaves it. A file of the user's beside it stays.
TEST_F(DiskAndOtherProgramsTest, TheTemporaryFileOfAKilledSaveGoesWhenTheHolderOfTheMarkOpensTheProject) {
    const fs::path rest = mappe_ / ".eksempelveg.psl.a1B2c3";
    const fs::path brukerens = mappe_ / ".eksempelveg.psl.backup";
    tavo::test::writeFile(rest, std::string(1000, 'x'));
    tavo::test::writeFile(brukerens, "brukerens egen");
    {
        const LevendeKopi annen(kopi_, Merke(4711, "kari", "", "2026-12-17T08:00:00Z", kopi_) + rest.filename().string() +
                                           "\n");
        bokser_.Answer(platform::IDYES);
        ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_TRUE(app_->ErSkrivebeskyttet());
        EXPECT_TRUE(fs::exists(rest)) << "another copy's";
        ASSERT_TRUE(app_->SpoerOgLukkParsell());
        Vent();
    }
    bokser_.Clear();
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_FALSE(app_->ErSkrivebeskyttet());
    EXPECT_FALSE(fs::exists(rest));
    EXPECT_EQ(tavo::test::readFile(brukerens), "brukerens egen");
}

// The files the program keeps beside the open project and for itself, picked in the
// save dialog of an export (Eksport/Normalprofil) and of Lagre som: the open
// project's mark (which a third copy looks for), another copy's mark and the save its
// mark records, the open project's backup and the recovery journal. Each is refused
// in words that say what it is, and is as it was; the project stays at its file, and
// its mark is held still.
TEST_F(DiskAndOtherProgramsTest, TheFilesTheProgramKeepsAreReplacedByNoExportNorLagreSom) {
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    // The first save keeps the backup.
    app_->GiParsell()->SetDirty(true);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
    Vent();
    ASSERT_TRUE(bokser_.Shown().empty()) << bokser_.Shown()[0].text;
    const fs::path backup = mappe_ / "Backup av eksempelveg.psl";
    ASSERT_TRUE(fs::exists(backup));
    const fs::path annen = mappe_ / "annen.psl";
    fs::copy_file(kopi_, annen);
    const fs::path annensLagring = mappe_ / ".annen.psl.a1B2c3";
    tavo::test::writeFile(annensLagring, "half a save");
    const LevendeKopi annenKopi(annen, Merke(4711, "kari", "", "2026-12-17T08:00:00Z", annen) +
                                           annensLagring.filename().string() + "\n");
    const fs::path merke = platform::OpenFileMark::lockFileBeside(kopi_);
    const auto parsellen = [](const fs::path& p) { return "\"" + p.string() + "\""; };
    struct Holdt {
        const char* hva;
        fs::path fil;
        std::string er;
    };
    const Holdt filer[] = {
        {"the mark of the project open here", merke, "merket som viser at parsellen " + parsellen(kopi_) + " er \xE5pen"},
        {"another copy's mark", platform::OpenFileMark::lockFileBeside(annen),
         "merket som viser at parsellen " + parsellen(annen) + " er \xE5pen"},
        {"the save another copy's mark records", annensLagring,
         "en midlertidig fil fra en lagring av " + parsellen(annen)},
        {"the open project's backup", backup, "sikkerhetskopien av parsellen " + parsellen(kopi_) + ", som er \xE5pen"},
        {"the recovery journal", tkl::GetAppDataFolder() / "Gjenoppretting.chst",
         "gjenopprettingsjournalen til programmet"},
    };
    const std::string prosjekt = tavo::test::readFile(kopi_);
    for (const Holdt& h : filer) {
        SCOPED_TRACE(h.hva);
        const bool fantes = fs::exists(h.fil);
        const std::string foer = fantes ? tavo::test::readFile(h.fil) : std::string();
        // As a cause after a colon, and as a sentence of its own.
        const std::string grunn = "filen er " + h.er + ", og den skrives bare av programmet selv";
        const std::string ord = "F" + grunn.substr(1) + ".";
        bokser_.Clear();
        VelgOverskriv(h.fil);
        ASSERT_NO_FATAL_FAILURE(Eksporter("&Normalprofil..."));
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        EXPECT_EQ(bokser_.Shown()[0].text, tkl::LoadStringA(21417) + "\n" + ord);

        app_->GiParsell()->SetDirty(true);
        bokser_.Clear();
        VelgOverskriv(h.fil);
        ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
        Vent();
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        EXPECT_EQ(bokser_.Shown()[0].caption, "Feil ved lagring av parsellen");
        EXPECT_EQ(bokser_.Shown()[0].text,
                  tkl::LoadStringA(19002) + "\n\nFilen \"" + h.fil.string() + "\": Filen kan ikke skrives: " + grunn + ".");
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
        EXPECT_TRUE(app_->GiParsell()->IsDirty());
        EXPECT_EQ(fs::exists(h.fil), fantes);
        if (fantes) {
            EXPECT_TRUE(tavo::test::readFile(h.fil) == foer) << "the file changed";
        }
    }
    EXPECT_TRUE(tavo::test::readFile(kopi_) == prosjekt) << "the project file changed";
    EXPECT_EQ(HolderAv(kopi_), ::getpid());
    // A third copy finds the mark held, and is told.
    const int fd = ::open(merke.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_NE(::flock(fd, LOCK_SH | LOCK_NB), 0);
    ::close(fd);
}

// Qt's own message boxes (the file dialog's "finnes allerede ... erstatte?"),
// answered Nei and counted as they show: the program's own boxes are scripted and
// never show.
class QtsEgneBokser : public QObject {
public:
    QtsEgneBokser() { qApp->installEventFilter(this); }
    ~QtsEgneBokser() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        if (auto* boks = qobject_cast<QMessageBox*>(o)) {
            tekster.push_back(platform::fromQt(boks->text()));
            QPointer<QMessageBox> b(boks);
            QTimer::singleShot(0, boks, [b] {
                if (b) b->done(QMessageBox::No);
            });
        }
        return false;
    }
    std::vector<std::string> tekster;
};

// Lagre som onto another project file, closed: the one question is the one every
// writer asks of a project file, naming it as a project, with Nei first (the save
// dialog does not ask before it). Enter (Nei) saves nothing: the file is as it was,
// the project stays at its own file with its changes, and the status line says the
// save was given up. Ja saves there, and the file that was there is kept as its backup.
TEST_F(DiskAndOtherProgramsTest, LagreSomOntoAnotherProjectAsksTheGatesQuestionOnly) {
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    const fs::path annen = mappe_ / "annen.psl";
    tavo::test::writeFile(annen, tavo::test::readFile(Eksempel()) + "\n");
    const std::string annensFil = tavo::test::readFile(annen);
    const std::string spoersmaal =
        "Filen \"" + annen.string() + "\" er en Tavo-parsell.\n\nVil du erstatte den? Parsellen i filen g\xE5r da tapt.";
    QtsEgneBokser qt;
    app_->GiParsell()->SetDirty(true);

    bokser_.Clear();
    Velg(annen);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    EXPECT_TRUE(qt.tekster.empty()) << qt.tekster[0];
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    EXPECT_EQ(bokser_.Shown()[0].text, spoersmaal);
    EXPECT_EQ(bokser_.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
    EXPECT_EQ(platform::MessageBoxDefaultButton(bokser_.Shown()[0].flags), platform::IDNO);
    EXPECT_TRUE(tavo::test::readFile(annen) == annensFil) << "the other project's file changed";
    EXPECT_FALSE(fs::exists(mappe_ / "Backup av annen.psl"));
    EXPECT_FALSE(fs::exists(platform::OpenFileMark::lockFileBeside(annen)));
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(platform::fromQt(Frame()->statusBar()->findChild<QLabel*>("Melding")->text()),
              "Lagringen ble avbrutt. Parsellen er ikke lagret.");

    bokser_.Clear();
    bokser_.Answer(platform::IDYES);
    Velg(annen);
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "Lagre &som"));
    Vent();
    EXPECT_TRUE(qt.tekster.empty()) << qt.tekster[0];
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    EXPECT_EQ(bokser_.Shown()[0].text, spoersmaal);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), annen);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(HolderAv(annen), ::getpid());
    EXPECT_TRUE(tavo::test::readFile(mappe_ / "Backup av annen.psl") == annensFil) << "not the file that was there";
    Parsell igjen;
    EXPECT_TRUE(igjen.Open(annen)) << igjen.GiFeilmelding();
}

// What a mark that is taken over names is removed only where it is what a save left:
// a file of a save's temporary shape for the project that no writer holds. The
// project itself, its backup, another project's temporary file and one a living
// writer holds still (a copy whose mark was taken over on its user's word may be
// saving yet) stay, whatever a damaged or foreign mark names.
TEST_F(DiskAndOtherProgramsTest, OnlyWhatAKilledSaveLeftGoesWhenTheMarkIsTakenOver) {
    tavo::test::writeFile(mappe_ / "Backup av eksempelveg.psl", "the backup");
    struct Navngitt {
        const char* hva;
        std::string navn;
        bool holdt;  // a writer holds it
        bool gaar;
    };
    const Navngitt navngitte[] = {
        {"what a killed save left", ".eksempelveg.psl.a1B2c3", false, true},
        {"a save a living writer holds", ".eksempelveg.psl.b2C3d4", true, false},
        {"the project itself", "eksempelveg.psl", false, false},
        {"its backup", "Backup av eksempelveg.psl", false, false},
        {"another project's temporary file", ".annen.psl.a1B2c3", false, false},
    };
    std::string merke = Merke(4711, "kari", "", "2026-12-17T08:00:00Z", kopi_);
    std::map<std::string, std::string> foer;
    for (const Navngitt& n : navngitte) {
        merke += n.navn + "\n";
        if (!fs::exists(mappe_ / n.navn)) tavo::test::writeFile(mappe_ / n.navn, "named in the mark");
        foer[n.navn] = tavo::test::readFile(mappe_ / n.navn);
    }
    // The mark of a copy that is gone: its lock free.
    tavo::test::writeFile(platform::OpenFileMark::lockFileBeside(kopi_), merke);
    const int skriver = ::open((mappe_ / navngitte[1].navn).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(skriver, 0);
    ASSERT_EQ(::flock(skriver, LOCK_EX | LOCK_NB), 0);

    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_FALSE(app_->ErSkrivebeskyttet());
    EXPECT_EQ(HolderAv(kopi_), ::getpid());
    for (const Navngitt& n : navngitte) {
        SCOPED_TRACE(n.hva);
        EXPECT_EQ(fs::exists(mappe_ / n.navn), !n.gaar);
        if (!n.gaar && fs::exists(mappe_ / n.navn)) {
            EXPECT_TRUE(tavo::test::readFile(mappe_ / n.navn) == foer[n.navn]) << "the file changed";
        }
    }
    ::close(skriver);
}

// The backup the first save keeps replaces a file by its name alone: where that name
// is a project another copy has open, the backup is not made, and the save goes on
// without a word; the other copy's file is as it was.
TEST_F(DiskAndOtherProgramsTest, TheBackupNeverReplacesAProjectAnotherCopyHasOpen) {
    const fs::path backup = mappe_ / "Backup av eksempelveg.psl";
    tavo::test::writeFile(backup, tavo::test::readFile(Eksempel()) + "\n");
    const std::string andres = tavo::test::readFile(backup);
    const LevendeKopi annen(backup, Merke(4711, "kari", "", "2026-12-17T08:00:00Z", backup));
    ASSERT_NO_FATAL_FAILURE(Aapne(kopi_));
    ASSERT_NE(app_->GiParsell(), nullptr);
    app_->GiParsell()->SetDirty(true);
    bokser_.Clear();
    ASSERT_NO_FATAL_FAILURE(Kjoer(Meny("&Fil"), "&Lagre"));
    Vent();
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_TRUE(tavo::test::readFile(backup) == andres) << "the other copy's project was replaced";
    Parsell igjen;
    EXPECT_TRUE(igjen.Open(kopi_)) << igjen.GiFeilmelding();
}

}  // namespace
