// The project file: golden files in both forms, read and write giving the same bytes,
// older versions, damaged files, failed saves and the backup copy.

#include "core/calc/Komponent.h"
#include "core/calc/Melding.h"
#include "core/compress/TCompressor.h"
#include "core/compress/ZipStream.h"
#include "core/persistent/ReadField.h"
#include "platform/FileGuard.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "project/drawings/Tegninger.h"
#include "toolkit/busy/Busy.h"
#include "tests/project/support/ProjectTestSupport.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/RecordingView.h"
#include "tests/project/support/Eksempel.h"
#include "tests/project/support/FakeDrawingsService.h"

#include <gtest/gtest.h>

#include <optional>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>

#include <map>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

struct Innstillinger : ParsellInnstillinger {
    bool backup = true;
    bool komprimering = true;
    bool Sikkerhetskopi() const override { return backup; }
    bool Komprimering() const override { return komprimering; }
};

std::string Les(const fs::path& fil) { return tavo::test::readFile(fil); }
void SkrivFil(const fs::path& fil, const std::string& bytes) { tavo::test::writeFile(fil, bytes); }

// A new project filled with the sample content and saved at `fil`.
void LagEksempel(const fs::path& fil, bool komprimert) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    Fyll(p);
    p.SetDocPath(fil);
    Innstillinger inn;
    inn.komprimering = komprimert;
    inn.backup = false;
    p.SettInnstillinger(&inn);
    ASSERT_TRUE(p.Commit()) << p.GiFeilmelding();
}

// The gzip form of a text, as the project writes it.
std::string Komprimer(const std::string& tekst) {
    std::ostringstream ut;
    {
        auto z = PSL::ZipStreamCompression::Opprett(ut);
        z->write(tekst.data(), static_cast<std::streamsize>(tekst.size()));
        PSL::ZipStreamCompression::Finish(*z);
        PSL::ZipStreamCompression::Avslutt(std::move(z));
    }
    return ut.str();
}

class ParsellFil : public ::testing::Test {
protected:
    void SetUp() override { mappe = tavo::test::freshDir("parsellfil"); }
    // A filled project saved for the first time as `fil` with the settings `inn`.
    static void FyllOgLagre(Parsell& p, Innstillinger& inn, const fs::path& fil) {
        ASSERT_TRUE(p.Open());
        Fyll(p);
        p.SettInnstillinger(&inn);
        p.SetDocPath(fil);
        ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
    }
    // After a save refused before the file was replaced: the project unsaved, the file
    // as `lagret` had it, nothing else left in the folder, and the file opens again.
    void ForventUendret(const Parsell& p, const fs::path& fil, const std::string& lagret) const {
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(Les(fil), lagret);
        EXPECT_EQ(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()), 1);
        Parsell q;
        EXPECT_TRUE(q.Open(fil)) << q.GiFeilmelding();
    }
    fs::path mappe;
};

}  // namespace

TEST_F(ParsellFil, GoldenFilesPlainAndCompressed) {
    LagEksempel(mappe / "plain.psl", false);
    LagEksempel(mappe / "gzip.psl", true);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(Les(mappe / "plain.psl"), "project", "eksempel412.psl"));
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(Les(mappe / "gzip.psl"), "project", "eksempel412-gzip.psl"));
    EXPECT_EQ(Les(mappe / "plain.psl").substr(0, 9), "TAVO 412\n");
    EXPECT_EQ(Komprimer(Les(mappe / "plain.psl")), Les(mappe / "gzip.psl"));
}

TEST_F(ParsellFil, TheBodyHoldsItsSectionsInOrder) {
    const std::string tekst = Les(Data("eksempel412.psl"));
    std::size_t forrige = 0;
    for (const char* tag : {"TAVO 412\n", "ADMI 3\n", "VEGD ", "VKRV 3\n", "HKRV 2\n", "LDNR 2\n", "STRR ", "KFAK 1\n1.2\n0.95\n1.5\n",
                            "UTSB 1\n0\n", "PRIN 1\n2\nLTPR ", "KART 1\n0\n", "EKST 1\nVARR 5\n1\nclass LengdeprofilView\n"}) {
        const std::size_t pos = tekst.find(tag, forrige);
        ASSERT_NE(pos, std::string::npos) << tag;
        forrige = pos;
    }
}

TEST_F(ParsellFil, ReadAndWriteGiveTheSameBytes) {
    for (const char* navn : {"eksempel412.psl", "eksempel412-gzip.psl"}) {
        SCOPED_TRACE(navn);
        const fs::path fil = mappe / navn;
        fs::copy_file(Data(navn), fil);
        ProsjektTilstand tilstand;
        Parsell p(nullptr, &tilstand);
        ASSERT_TRUE(p.Open(fil)) << p.GiFeilmelding();
        EXPECT_FALSE(p.IsDirty());
        EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Fv. 33 Eksempel");
        EXPECT_EQ(p.GiAdmInfo().GiFilnavn(), fil.string());
        EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.2, 0.95, 1.5));
        EXPECT_EQ(p.GiVertikalkurvatur()->GiAntall(), 3u);
        EXPECT_EQ(p.GiHorisontalkurvatur()->GiAntall(), 2u);
        EXPECT_EQ(p.GiLedninger()->GiAntall(), 4u);
        EXPECT_EQ(p.GiLedninger()->Element(1).GiAntall(), 2u);
        EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
        ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
        EXPECT_EQ(p.GiProfilinndeling()->Element(1).GiProfilnummer(), 240.0);
        EXPECT_EQ(tilstand.GiArrangement().Vinduer().size(), 1u);
        Innstillinger inn;
        inn.backup = false;
        inn.komprimering = std::string(navn).find("gzip") != std::string::npos;
        p.SettInnstillinger(&inn);
        ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
        EXPECT_EQ(Les(fil), Les(Data(navn)));
    }
}

TEST_F(ParsellFil, PlainAndCompressedOpenToTheSameProject) {
    Parsell a, b;
    ASSERT_TRUE(a.Open(Data("eksempel412.psl")));
    ASSERT_TRUE(b.Open(Data("eksempel412-gzip.psl")));
    EXPECT_EQ(Kropp(a), Kropp(b));
}

TEST_F(ParsellFil, OpenStopsTheChannelAndInvalidatesOnce) {
    Parsell p;
    testsupport::RecordingView visning(250);
    p.AttachView(visning);
    ASSERT_TRUE(p.Open(Data("eksempel412.psl")));
    EXPECT_EQ(Meldingskanal::Instance()->ErAapen(), true);
    EXPECT_EQ(visning.Take(), (std::vector<std::string>{"6:0"}));
    p.DetachView(visning);
}

TEST_F(ParsellFil, ProjectStateIsReadFromVersion22On) {
    // Version 21 has no project state: the application's stays as it was.
    std::string tekst = Les(Data("eksempel412.psl"));
    tekst.replace(0, 8, "TAVO 21");
    tekst.erase(tekst.find("EKST 1\n"));
    SkrivFil(mappe / "v21.psl", tekst);
    ProsjektTilstand tilstand;
    tilstand.GiArrangement().LeggTil("class KostnaderView", "z");
    Parsell p(nullptr, &tilstand);
    ASSERT_TRUE(p.Open(mappe / "v21.psl")) << p.GiFeilmelding();
    ASSERT_EQ(tilstand.GiArrangement().Vinduer().size(), 1u);
    EXPECT_EQ(tilstand.GiArrangement().Vinduer()[0].klassenavn, "class KostnaderView");
    EXPECT_EQ(Kropp(p).substr(0, 9), "TAVO 412\n");
}

namespace {

// Runs Open on a damaged file and checks that it fails with its reason and leaves the
// document and the project state as they were.
void ForventAvvist(const fs::path& fil, const std::string& del) {
    ProsjektTilstand tilstand;
    tilstand.GiArrangement().LeggTil("class KostnaderView", "uendret");
    Parsell p(nullptr, &tilstand);
    EXPECT_FALSE(p.Open(fil));
    EXPECT_FALSE(p.IsOpen());
    EXPECT_NE(p.GiFeilmelding().find(del), std::string::npos) << p.GiFeilmelding();
    EXPECT_NE(p.GiFeilmelding().find(fil.filename().string()), std::string::npos) << p.GiFeilmelding();
    EXPECT_EQ(p.GiFeilmelding().find("::"), std::string::npos) << p.GiFeilmelding();
    EXPECT_TRUE(p.GetDocPath().empty());
    ASSERT_EQ(tilstand.GiArrangement().Vinduer().size(), 1u);
    EXPECT_EQ(tilstand.GiArrangement().Vinduer()[0].tekst, "uendret");
    EXPECT_TRUE(Meldingskanal::Instance()->ErAapen());
}

}  // namespace

TEST_F(ParsellFil, DamagedFilesAreRefusedWhole) {
    const std::string tekst = Les(Data("eksempel412.psl"));
    // Cut inside every section.
    for (const char* tag : {"ADMI", "VEGD", "VKRV", "HKRV", "LDNR", "STRR", "KFAK", "UTSB", "PRIN", "LTPR", "KART", "EKST"}) {
        SCOPED_TRACE(tag);
        const std::size_t pos = tekst.find(std::string(tag) + " ");
        ASSERT_NE(pos, std::string::npos);
        const fs::path fil = mappe / (std::string("kuttet-") + tag + ".psl");
        SkrivFil(fil, tekst.substr(0, pos + 9));
        ForventAvvist(fil, "");
    }
    {
        std::string nyere = tekst;
        nyere.replace(0, 8, "TAVO 413");
        SkrivFil(mappe / "v413.psl", nyere);
        ForventAvvist(mappe / "v413.psl", "413");
    }
    {
        std::string ukjent = tekst;
        ukjent.replace(ukjent.find("KFAK 1"), 6, "XXXX 1");
        SkrivFil(mappe / "ukjent.psl", ukjent);
        ForventAvvist(mappe / "ukjent.psl", "XXXX");
    }
    {
        std::string jobber = tekst;
        jobber.replace(jobber.find("UTSB 1\n0\n"), 9, "UTSB 1\n1\n");
        SkrivFil(mappe / "jobber.psl", jobber);
        ForventAvvist(mappe / "jobber.psl", "utskriftsjobber");
    }
    SkrivFil(mappe / "kort.psl", "TAV");
    ForventAvvist(mappe / "kort.psl", "Kan ikke lese parsellfilen!");
    ForventAvvist(mappe / "finnes-ikke.psl", "");
}

TEST_F(ParsellFil, DamagedCompressedFiles) {
    const std::string gz = Les(Data("eksempel412-gzip.psl"));
    ASSERT_GT(gz.size(), 18u);
    {
        std::string feilCrc = gz;
        feilCrc[gz.size() - 8] ^= 0x5A;
        SkrivFil(mappe / "crc.psl", feilCrc);
        ForventAvvist(mappe / "crc.psl", "Komprimert fil er korrupt!");
    }
    {
        std::string feilLengde = gz;
        feilLengde[gz.size() - 4] ^= 0x01;
        SkrivFil(mappe / "lengde.psl", feilLengde);
        ForventAvvist(mappe / "lengde.psl", "omprimert fil");
    }
    {
        SkrivFil(mappe / "kuttet.psl", gz.substr(0, gz.size() / 2));
        ForventAvvist(mappe / "kuttet.psl", "skadet");
    }
}

// A gzip project is read while it inflates: it opens when nothing can be made in
// the temporary folder (TMPDIR naming a file, as good as a full disk there), and a
// small member that inflates to a sea of zeros is refused at its first text.
TEST_F(ParsellFil, CompressedProjectNeedsNoTemporaryFolder) {
    const fs::path ingenMappe = mappe / "ingen-mappe";
    SkrivFil(ingenMappe, "en fil");
    const char* var = std::getenv("TMPDIR");
    const std::string foer = var ? var : "";
    ::setenv("TMPDIR", ingenMappe.c_str(), 1);
    bool ingenTemp = false;
    try {
        platform::TemporaryFile proeve("tavo-", ".tmp");
    } catch (const std::exception&) {
        ingenTemp = true;
    }
    Parsell p;
    const bool aapnet = p.Open(Data("eksempel412-gzip.psl"));
    if (var) ::setenv("TMPDIR", foer.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_TRUE(ingenTemp);
    ASSERT_TRUE(aapnet) << p.GiFeilmelding();
    Parsell q;
    ASSERT_TRUE(q.Open(Data("eksempel412.psl")));
    std::ostringstream a, b;
    p.SkrivTil(a, false);
    q.SkrivTil(b, false);
    EXPECT_EQ(a.str(), b.str());

    std::ostringstream bombe;
    {
        zlib_stream::basic_zip_ostream zip(bombe, true, 9);
        const std::string nuller(1 << 20, '\0');
        for (int i = 0; i < 32; ++i) zip.write(nuller.data(), static_cast<std::streamsize>(nuller.size()));
    }
    SkrivFil(mappe / "bombe.psl", bombe.str());
    ForventAvvist(mappe / "bombe.psl", "Filen er ikke en Tavo-parsell!");
}

TEST_F(ParsellFil, UnchangedProjectIsNotWrittenWithoutForce) {
    const fs::path fil = mappe / "veg.psl";
    fs::copy_file(Data("eksempel412.psl"), fil);
    Parsell p;
    ASSERT_TRUE(p.Open(fil));
    fs::remove(fil);
    EXPECT_TRUE(p.Commit());
    EXPECT_FALSE(fs::exists(fil));
    EXPECT_FALSE(fs::exists(mappe / "Backup av veg.psl"));
}

TEST_F(ParsellFil, OneBackupPerOpening) {
    const fs::path fil = mappe / "veg.psl";
    fs::copy_file(Data("eksempel412.psl"), fil);
    const std::string original = Les(fil);
    Innstillinger inn;
    {
        Parsell p;
        p.SettInnstillinger(&inn);
        ASSERT_TRUE(p.Open(fil));
        p.SettKorreksjonsfaktorer({1, 1, 1});
        ASSERT_TRUE(p.Commit());
        EXPECT_EQ(Les(mappe / "Backup av veg.psl"), original);
        const std::string foersteLagring = Les(fil);
        p.SettKorreksjonsfaktorer({2, 2, 2});
        ASSERT_TRUE(p.Commit());
        // The second save of the same opening makes none.
        EXPECT_EQ(Les(mappe / "Backup av veg.psl"), original);
        EXPECT_NE(Les(fil), foersteLagring);
    }
    {
        const std::string foer = Les(fil);
        Parsell p;
        p.SettInnstillinger(&inn);
        ASSERT_TRUE(p.Open(fil));
        ASSERT_TRUE(p.Commit(true));
        EXPECT_EQ(Les(mappe / "Backup av veg.psl"), foer);
    }
    // No stray temporary files are left in the folder.
    int antall = 0;
    for (const auto& e : fs::directory_iterator(mappe)) {
        (void)e;
        ++antall;
    }
    EXPECT_EQ(antall, 2);
}

TEST_F(ParsellFil, BackupSettingOffMakesNone) {
    const fs::path fil = mappe / "veg.psl";
    fs::copy_file(Data("eksempel412.psl"), fil);
    Innstillinger inn;
    inn.backup = false;
    Parsell p;
    p.SettInnstillinger(&inn);
    ASSERT_TRUE(p.Open(fil));
    ASSERT_TRUE(p.Commit(true));
    EXPECT_FALSE(fs::exists(mappe / "Backup av veg.psl"));
    EXPECT_TRUE(p.SikkerhetskopiLaget());
}

TEST_F(ParsellFil, LongNamesGetABakBackup) {
    const std::string stamme(245, 'v');
    const fs::path fil = mappe / (stamme + ".psl");
    EXPECT_EQ(Parsell::SikkerhetskopiNavn(mappe / "veg.psl"), mappe / "Backup av veg.psl");
    EXPECT_EQ(Parsell::SikkerhetskopiNavn(fil), mappe / (stamme + ".bak"));
    fs::copy_file(Data("eksempel412.psl"), fil);
    Parsell p;
    ASSERT_TRUE(p.Open(fil));
    ASSERT_TRUE(p.Commit(true));
    EXPECT_EQ(Les(mappe / (stamme + ".bak")), Les(Data("eksempel412.psl")));
}

// The first save copies the file as it was into the backup through a temporary file
// that is one of the project's saves, named and recorded in its mark as they are: a
// copy of the program killed while it copies (here by a file-size limit whose signal
// ends it, as the system ends a program that has not set it aside) leaves nothing
// beside the project that the next holder of its mark does not remove, and the
// backup there before stays whole.
TEST_F(ParsellFil, ABackupKilledHalfWayLeavesNothingTheNextHolderDoesNotRemove) {
    const fs::path fil = mappe / "veg.psl";
    fs::copy_file(Data("eksempel412.psl"), fil);
    const std::string original = Les(fil);
    const fs::path backup = mappe / "Backup av veg.psl";
    SkrivFil(backup, "the backup of an earlier opening");
    const pid_t barn = ::fork();
    ASSERT_GE(barn, 0);
    if (barn == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        // As the program holds the mark of the project it has open.
        platform::OpenFileMark merke(fil);
        Innstillinger inn;
        Parsell p;
        p.SettInnstillinger(&inn);
        if (!merke.held() || !p.Open(fil)) ::_exit(3);
        rlimit grense{};
        ::getrlimit(RLIMIT_FSIZE, &grense);
        grense.rlim_cur = original.size() / 2;
        ::setrlimit(RLIMIT_FSIZE, &grense);
        p.Commit(true);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(barn, &status, 0), barn);
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGXFSZ);
    const auto filer = [&] {
        std::set<std::string> navn;
        for (const auto& e : fs::directory_iterator(mappe)) navn.insert(e.path().filename().string());
        return navn;
    };
    const std::string laas = platform::OpenFileMark::lockFileBeside(fil).filename().string();
    ASSERT_GT(filer().size(), 3u) << "the copy was killed before it wrote anything";

    platform::OpenFileMark neste(fil);
    ASSERT_TRUE(neste.held());
    neste.removeSaveLeftovers();
    EXPECT_EQ(filer(), (std::set<std::string>{"veg.psl", "Backup av veg.psl", laas}));
    EXPECT_EQ(Les(backup), "the backup of an earlier opening");
    EXPECT_TRUE(Les(fil) == original) << "the project file changed";
}

namespace {

// A drawing list whose stored form breaks off halfway, as a full disk would.
class AvbruttTegninger : public TommeTegninger {
public:
    void Skriv(Persistent::TOStream& out) const override {
        out << std::string("UTSB 1");
        throw std::runtime_error("Skrivefeil i tegningene");
    }
};

}  // namespace

TEST_F(ParsellFil, FailedSaveKeepsTheOldFileAndTheDirtyFlags) {
    const fs::path fil = mappe / "veg.psl";
    fs::copy_file(Data("eksempel412.psl"), fil);
    const std::string original = Les(fil);
    std::optional<tavo::test::FakeDrawingsService> tegninger(std::in_place);
    tegninger->make = [] { return std::make_unique<AvbruttTegninger>(); };
    Parsell p;
    ASSERT_TRUE(p.Open(fil));
    tegninger.reset();
    p.SettKorreksjonsfaktorer({1, 1, 1});
    for (bool komprimert : {false, true}) {
        Innstillinger inn;
        inn.komprimering = komprimert;
        p.SettInnstillinger(&inn);
        EXPECT_FALSE(p.Commit());
        EXPECT_NE(p.GiFeilmelding().find("Skrivefeil i tegningene"), std::string::npos);
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(Les(fil), original);
    }
    Parsell q;
    EXPECT_TRUE(q.Open(fil)) << q.GiFeilmelding();
}

TEST_F(ParsellFil, SaveUnderAFileFailsWithItsReason) {
    SkrivFil(mappe / "fil", "x");
    Parsell p;
    ASSERT_TRUE(p.Open());
    p.SetDocPath(mappe / "fil" / "veg.psl");
    p.SetDirty(true);
    EXPECT_FALSE(p.Commit());
    EXPECT_TRUE(p.IsDirty());
    EXPECT_NE(p.GiFeilmelding().find("veg.psl"), std::string::npos);
}

TEST_F(ParsellFil, FailingStreamIsReported) {
    // A stream that takes so many bytes and then fails.
    class Kort : public std::streambuf {
    public:
        explicit Kort(int igjen) : igjen_(igjen) {}

    private:
        int igjen_;
        int overflow(int c) override { return igjen_-- > 0 ? c : traits_type::eof(); }
    };
    Kort buffer(100);
    std::ostream ut(&buffer);
    Parsell p;
    ASSERT_TRUE(p.Open(Data("eksempel412.psl")));
    EXPECT_ANY_THROW(p.SkrivTil(ut, false));
    Kort buffer2(100);
    std::ostream ut2(&buffer2);
    EXPECT_ANY_THROW(p.SkrivTil(ut2, true));

    // The sample's text is large enough to be compressed on a thread of its own: the
    // stream fails under that thread, past what the first 64 KiB of text give.
    Parsell stor;
    ASSERT_TRUE(stor.Open(EksempelUtenTegninger()));
    std::ostringstream hel;
    stor.SkrivTil(hel, true);
    ASSERT_GT(hel.str().size(), 40000u);
    Kort buffer3(40000);
    std::ostream ut3(&buffer3);
    EXPECT_ANY_THROW(stor.SkrivTil(ut3, true));
    EXPECT_TRUE(ut3.bad());
}

TEST_F(ParsellFil, EmptyDrawingListReadsAndWritesCountZero) {
    TommeTegninger t;
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    t.Skriv(out);
    EXPECT_EQ(tekst.str(), "UTSB 1\n0\n");
    std::istringstream kilde(tekst.str());
    PSL::TIStream_PSL in(kilde);
    t.Les(in);
    std::istringstream jobb("UTSB 1\n3\nUTSK 5\n");
    PSL::TIStream_PSL in2(jobb);
    EXPECT_THROW(t.Les(in2), std::runtime_error);
}

namespace {

class Meldinger : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string tekst) override {
        if (liste.empty() || liste.back() != tekst) liste.push_back(tekst);
    }
    void ProgressChanged(int prosent) override { siste = prosent; }
    void Finished() override {}
    std::vector<std::string> liste;
    int siste = -1;
};

}  // namespace

TEST_F(ParsellFil, ReadingAnnouncesEachSectionInOrder) {
    Meldinger meldinger;
    Parsell p;
    ASSERT_TRUE(p.Open(Data("eksempel412.psl")));
    std::vector<std::string> steg;
    // "Åpner parsell (adm.info.)" and so on.
    for (const auto& m : meldinger.liste) {
        const std::size_t start = m.find(" (");
        if (m.rfind("\xC5pner parsell", 0) == 0 && start != std::string::npos)
            steg.push_back(m.substr(start + 2, m.size() - start - 3));
    }
    EXPECT_EQ(steg, (std::vector<std::string>{"adm.info.", "normalprofil", "vertikalkurvatur", "horisontalkurvatur",
                                              "ledninger", "stikkrenner", "korreksjonsfaktorer", "tegninger", "profilinndeling", "kart",
                                              "ekstern tilstand"}));
}

TEST_F(ParsellFil, OlderArrangementInTheProjectStateReadsToTheEnd) {
    std::string tekst = Les(Data("eksempel412.psl"));
    tekst.erase(tekst.find("EKST 1\n"));
    tekst += "EKST 1\nVARR 3\n2\nclass LPGrafiskView\nPMCW 1\n1\nclass KostnaderView\nPMCW 1\n2\n";
    SkrivFil(mappe / "varr3.psl", tekst);
    ProsjektTilstand tilstand;
    Parsell p(nullptr, &tilstand);
    ASSERT_TRUE(p.Open(mappe / "varr3.psl")) << p.GiFeilmelding();
    const auto& vinduer = tilstand.GiArrangement().Vinduer();
    ASSERT_EQ(vinduer.size(), 2u);
    EXPECT_EQ(vinduer[0].klassenavn, "class LengdeprofilView");
    EXPECT_EQ(vinduer[0].tekst, "PMCW 1\n1\n");
    EXPECT_EQ(vinduer[1].tekst, "PMCW 1\n2\n");
    // Saved again in the current form.
    EXPECT_NE(Kropp(p).find("EKST 1\nVARR 5\n2\nclass LengdeprofilView\nPMCW 1\\n1\\n\n"), std::string::npos);
}

namespace {

// The top-level sections of the golden file, by tag.
std::map<std::string, std::string> Seksjoner() {
    const std::string tekst = Les(Data("eksempel412.psl"));
    const char* tags[] = {"ADMI", "VEGD", "VKRV", "HKRV", "LDNR", "STRR", "KFAK", "UTSB", "PRIN", "KART", "EKST"};
    std::map<std::string, std::string> seksjoner;
    std::size_t start = tekst.find("\nADMI ") + 1;
    for (std::size_t i = 0; i < std::size(tags); ++i) {
        const std::size_t slutt =
            i + 1 < std::size(tags) ? tekst.find(std::string("\n") + tags[i + 1] + " ", start) + 1 : tekst.size();
        seksjoner[tags[i]] = tekst.substr(start, slutt - start);
        start = slutt;
    }
    return seksjoner;
}

// A project file of version v with the sections in that version's order; `bytt`
// replaces sections by other text.
std::string Versjon(int v, std::map<std::string, std::string> s) {
    s["SIDF"] = "SIDF 1\n2\n10 1\n20 2\n";
    std::string f = "TAVO " + std::to_string(v) + "\n" + s["ADMI"];
    if (v >= 9 && v <= 15) f += s["KART"];
    f += s["VEGD"];
    if (v == 16) f += s["SIDF"];
    f += s["VKRV"] + s["HKRV"];
    if (v <= 15) f += s["PRIN"] + s["SIDF"];
    f += s["LDNR"];
    if (v >= 5) f += s["STRR"];
    if (v >= 16) f += s["KFAK"];
    if (v >= 3) f += s["UTSB"];
    if (v >= 16) f += s["PRIN"] + s["KART"];
    if (v >= 7 && v <= 15) f += s["KFAK"];
    if (v >= 22) f += s["EKST"];
    return f;
}

}  // namespace

TEST_F(ParsellFil, OlderVersionsReadTheirSectionsInTheirOrder) {
    struct Tilfelle {
        int v;
        bool stikkrenner, faktorer, kart, tilstand;
    };
    const Tilfelle tilfeller[] = {{15, true, true, true, false},   {16, true, true, true, false},
                                  {21, true, true, true, false},   {22, true, true, true, true}};
    const auto seksjoner = Seksjoner();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.v);
        const fs::path fil = mappe / ("v" + std::to_string(t.v) + ".psl");
        SkrivFil(fil, Versjon(t.v, seksjoner));
        ProsjektTilstand tilstand;
        Parsell p(nullptr, &tilstand);
        ASSERT_TRUE(p.Open(fil)) << p.GiFeilmelding();
        EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Fv. 33 Eksempel");
        EXPECT_EQ(p.GiHorisontalkurvatur()->GiAntall(), 2u);
        EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
        EXPECT_EQ(p.GiLedninger()->GiAntall(), 4u);
        EXPECT_EQ(p.GiStikkrenner()->GiAntall(), t.stikkrenner ? 1u : 0u);
        EXPECT_EQ(p.GiKorreksjonsfaktorer(), t.faktorer ? Massebalanse::Korreksjonsfaktorer(1.2, 0.95, 1.5)
                                                        : Massebalanse::Korreksjonsfaktorer());
        EXPECT_EQ(p.GiKart()->GiAntall(), 0u);
        EXPECT_EQ(tilstand.GiArrangement().Vinduer().size(), t.tilstand ? 1u : 0u);
        // The side shift of versions up to 16 lands in parameter 78 on the left.
        if (t.v <= 16) {
            EXPECT_EQ(p.GiNormalprofil()->GiParameterVerdi(78, 0, 10.0), 1.0);
            EXPECT_EQ(p.GiNormalprofil()->GiParameterVerdi(78, 0, 20.0), 2.0);
        }
        // Saved again: the current version.
        EXPECT_EQ(Kropp(p).substr(0, 9), "TAVO 412\n");
    }
}

// Files up to version 13 store texts in an older form, so these fixtures hold no
// empty or escaped texts.
std::map<std::string, std::string> GamleSeksjoner() {
    auto s = Seksjoner();
    // Texts of those files end in a NUL before their line end.
    std::string admi = "ADMI 1\n";
    for (const char* tekst : {"N", "Nr", "A", "S", "K", "OG", "Adr", "Tlf", "Fax", "Kons", "KAdr", "KTlf", "KFax"})
        admi += std::string(tekst) + std::string(1, '\0') + "\n";
    s["ADMI"] = admi;
    s["LDNR"] = "LDNR 2\n0\n";
    return s;
}

TEST_F(ParsellFil, Version6ReadsTheAlignmentAsAnObject) {
    auto s = GamleSeksjoner();
    SkrivFil(mappe / "v6.psl", Versjon(6, s));
    Parsell p;
    ASSERT_TRUE(p.Open(mappe / "v6.psl")) << p.GiFeilmelding();
    EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "N");
    EXPECT_EQ(p.GiHorisontalkurvatur()->GiAntall(), 2u);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer());
}

namespace {

// A drawing list that counts what the project asks of it.
class TelleTegninger : public TommeTegninger {
public:
    void LeggTilTommeRevisjoner() override { ++*revisjoner; }
    int* revisjoner;
};

}  // namespace

TEST_F(ParsellFil, Version2HasNoDrawingsAndGetsEmptyRevisions) {
    auto s = GamleSeksjoner();
    s["HKRV"] = "FVAR 1\nVARI 3\n0\n0\n";
    SkrivFil(mappe / "v2.psl", Versjon(2, s));
    int revisjoner = 0;
    std::optional<tavo::test::FakeDrawingsService> tegninger(std::in_place);
    tegninger->make = [&] {
        auto t = std::make_unique<TelleTegninger>();
        t->revisjoner = &revisjoner;
        return t;
    };
    Parsell p;
    const bool aapnet = p.Open(mappe / "v2.psl");
    tegninger.reset();
    ASSERT_TRUE(aapnet) << p.GiFeilmelding();
    EXPECT_EQ(revisjoner, 1);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 0u);
    EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), 2u);
}

TEST_F(ParsellFil, Version5ReadsTheOldAlignmentAndConverts) {
    auto s = GamleSeksjoner();
    s["HKRV"] = "FVAR 1\nVARI 3\n2\n0 0\n150 -500\n0\n";
    SkrivFil(mappe / "v5.psl", Versjon(5, s));
    Parsell p;
    ASSERT_TRUE(p.Open(mappe / "v5.psl")) << p.GiFeilmelding();
    // Laid out from the radius table over the construction extent (the automatic one:
    // from the first to the last cross-section, 120 to 240), from (0, 0) northwards.
    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    ASSERT_GT(h.GiAntall(), 0u);
    EXPECT_NEAR(h.GiStartProfilnummer(), 120.0, 1e-9);
    EXPECT_NEAR(h.GiSluttProfilnummer(), 240.0, 1e-9);
    EXPECT_NEAR(h.GiKoordinat(120.0).x, 0.0, 1e-9);
    EXPECT_NEAR(h.GiKoordinat(120.0).y, 0.0, 1e-9);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
}

TEST_F(ParsellFil, Version1TakesTheExtentFromTheOldVerticalAlignment) {
    auto s = GamleSeksjoner();
    s["VKRV"] = "VKRV 1\n50\n950\n2\n0 10\n0\n1000 12\n0\n";
    s["HKRV"] = "FVAR 1\nVARI 3\n0\n0\n";
    SkrivFil(mappe / "v1.psl", Versjon(1, s));
    Parsell p;
    ASSERT_TRUE(p.Open(mappe / "v1.psl")) << p.GiFeilmelding();
    EXPECT_EQ(p.GiNormalprofil()->GiUtstrekningsmodus(), UtstrekningAvgrenset);
    EXPECT_EQ(p.GiNormalprofil()->GiStartprofil(), 50.0);
    EXPECT_EQ(p.GiNormalprofil()->GiSluttprofil(), 950.0);
    EXPECT_EQ(p.GiVertikalkurvatur()->GiAntall(), 2u);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 0u);
}

// The oldest form's extent is the typical section's: an end beyond every station
// is refused on its line, naming the value and the range, and nothing opens.
TEST_F(ParsellFil, Version1RefusesAnExtentBeyondEveryStationOnItsLine) {
    struct Tilfelle {
        const char* ender;  // the two values after the header
        int linje;          // the refused one's line after the header
        const char* verdi;
    };
    for (const Tilfelle& t : {Tilfelle{"-2000000\n950\n", 1, "-2000000"}, Tilfelle{"50\n3000000\n", 2, "3000000"}}) {
        SCOPED_TRACE(t.verdi);
        auto s = GamleSeksjoner();
        s["VKRV"] = std::string("VKRV 1\n") + t.ender + "2\n0 10\n0\n1000 12\n0\n";
        s["HKRV"] = "FVAR 1\nVARI 3\n0\n0\n";
        const std::string tekst = Versjon(1, s);
        const std::size_t vkrv = tekst.find("\nVKRV 1\n");
        ASSERT_NE(vkrv, std::string::npos);
        const long linje = 2 + std::count(tekst.begin(), tekst.begin() + static_cast<std::ptrdiff_t>(vkrv), '\n') +
                           t.linje;
        SkrivFil(mappe / "v1.psl", tekst);
        Parsell p;
        EXPECT_FALSE(p.Open(mappe / "v1.psl"));
        const std::string& feil = p.GiFeilmelding();
        EXPECT_TRUE(feil.ends_with(": Linje " + std::to_string(linje) + " har profilnummeret " + t.verdi +
                                   ", som er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000)."))
            << feil;
        EXPECT_TRUE(p.GetDocPath().empty());
    }
}

// A project takes its drawing list from the installed drawings service; made with
// none installed, it is an error that names the project as the asker.
TEST(Tegningstjeneste, AProjectMadeWithoutADrawingsServiceIsAnErrorNamingWhoAsked) {
    DrawingsService* foer = DrawingsService::Install(nullptr);
    try {
        Parsell p;
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("(Parsell)"), std::string::npos) << e.what();
    }
    DrawingsService::Install(foer);
}

// A value the reader would refuse is refused by the save, which names it and its
// part; nothing is written and the file saved before stays, byte for byte, plain or
// compressed.
TEST_F(ParsellFil, ASaveThatCouldNotBeOpenedIsRefusedAndTheOldFileKept) {
    const fs::path fil = mappe / "veg.psl";
    for (bool komprimert : {true, false}) {
        SCOPED_TRACE(komprimert ? "compressed" : "plain");
        fs::remove(fil);
        Innstillinger inn;
        inn.komprimering = komprimert;
        inn.backup = false;
        Parsell p;
        ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
        const std::string lagret = Les(fil);
        const tkl::linear_algebra::Point punkter[] = {{0, 0}, {10, 10}};
        p.GiKart()->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(2001u, 1e308, std::span(punkter)));
        p.SetDirty(true);
        EXPECT_FALSE(p.Commit());
        EXPECT_NE(p.GiFeilmelding().find("Verdien 1e+308 i \xABkart\xBB (objekt "), std::string::npos) << p.GiFeilmelding();
        EXPECT_NE(p.GiFeilmelding().find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << p.GiFeilmelding();
        ForventUendret(p, fil, lagret);
    }
}

// A table element the file cannot hold (a VPI at station 1e308, or with a height that
// is no number) is refused on saving with the writer's own words, which name the value
// and the part, not as a bare write error; the file is kept.
TEST_F(ParsellFil, ASaveOfATableElementTheFileCannotHoldSaysWhy) {
    const fs::path fil = mappe / "veg.psl";
    struct Tilfelle {
        const char* verdi;
        double profilnummer;
        double hoeyde;
    };
    const Tilfelle tilfeller[] = {{"1e+308", 1e308, 102.0}, {"nan", 1000.0, std::nan("")}};
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.verdi);
        fs::remove(fil);
        Innstillinger inn;
        inn.komprimering = false;
        inn.backup = false;
        Parsell p;
        ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
        const std::string lagret = Les(fil);
        Vertikalkurvatur& k = *p.GiVertikalkurvatur();
        ASSERT_EQ(k.GiAntall(), 3u);
        k.Element(2).SettPunkt({t.profilnummer, t.hoeyde});
        p.SetDirty(true);
        EXPECT_FALSE(p.Commit());
        EXPECT_NE(p.GiFeilmelding().find("Verdien " + std::string(t.verdi) +
                                         " i \xABvertikalkurvatur\xBB (objekt VVPT) kan ikke lagres"),
                  std::string::npos)
            << p.GiFeilmelding();
        EXPECT_NE(p.GiFeilmelding().find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << p.GiFeilmelding();
        EXPECT_EQ(p.GiFeilmelding().find("Skrivefeil"), std::string::npos) << p.GiFeilmelding();
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(Les(fil), lagret);
    }
}

// A compressed save whose text would pass what opening takes is refused before the
// file is replaced; a plain file has not that limit on opening, nor on saving.
TEST_F(ParsellFil, ACompressedSaveLargerThanOpeningTakesIsRefused) {
    const fs::path fil = mappe / "stor.psl";
    Innstillinger inn;
    inn.backup = false;
    Parsell p;
    ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
    const std::string lagret = Les(fil);
    p.SettStoersteKomprimerteTekst(Kropp(p).size() - 1);
    p.SetDirty(true);
    EXPECT_FALSE(p.Commit());
    EXPECT_NE(p.GiFeilmelding().find("Parsellen er for stor til \xE5 lagres komprimert"), std::string::npos)
        << p.GiFeilmelding();
    EXPECT_NE(p.GiFeilmelding().find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos);
    EXPECT_EQ(Les(fil), lagret);
    EXPECT_EQ(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()), 1);
    // Exactly the limit is taken.
    p.SettStoersteKomprimerteTekst(Kropp(p).size());
    EXPECT_TRUE(p.Commit()) << p.GiFeilmelding();
    inn.komprimering = false;
    p.SettStoersteKomprimerteTekst(10);
    p.SetDirty(true);
    EXPECT_TRUE(p.Commit()) << p.GiFeilmelding();
    Parsell q;
    EXPECT_TRUE(q.Open(fil)) << q.GiFeilmelding();
}

// A save that the opening would refuse is refused in both forms, by the limit the
// opening keeps, before the file is replaced: the message names the limit, the file
// saved before stays byte for byte, and nothing else is left in the folder. At the
// limit the save is taken and opens again under the same limit. (The limits are
// lowered here, as a test cannot write a gigabyte.)
TEST_F(ParsellFil, ASaveLargerThanOpeningTakesIsRefusedInBothForms) {
    for (const bool komprimert : {false, true}) {
        SCOPED_TRACE(komprimert ? "compressed" : "plain");
        const fs::path fil = mappe / (komprimert ? "komprimert.psl" : "plain.psl");
        Innstillinger inn;
        inn.backup = false;
        inn.komprimering = komprimert;
        Parsell p;
        ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
        const std::string lagret = Les(fil);
        const std::uint64_t tekst = Kropp(p).size();
        // The limit of the save's form, lowered to one byte short of the text.
        const auto sett = [&](Parsell& q, std::uint64_t stoerst) {
            if (komprimert)
                q.SettStoersteKomprimerteTekst(stoerst);
            else
                q.SettStoersteFil(stoerst);
        };
        sett(p, tekst - 1);
        p.SetDirty(true);
        EXPECT_FALSE(p.Commit());
        const std::string grense = "h\xF8yst " + std::to_string(tekst - 1) + " byte";
        EXPECT_NE(p.GiFeilmelding().find(komprimert ? "Parsellen er for stor til \xE5 lagres komprimert"
                                                    : "Parsellen er for stor til \xE5 lagres:"),
                  std::string::npos)
            << p.GiFeilmelding();
        EXPECT_NE(p.GiFeilmelding().find(grense), std::string::npos) << p.GiFeilmelding();
        EXPECT_NE(p.GiFeilmelding().find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << p.GiFeilmelding();
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(Les(fil), lagret);
        EXPECT_EQ(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()), komprimert ? 2 : 1);
        // Exactly the limit is taken, and opens again under it.
        sett(p, tekst);
        EXPECT_TRUE(p.Commit()) << p.GiFeilmelding();
        Parsell q;
        sett(q, tekst);
        EXPECT_TRUE(q.Open(fil)) << q.GiFeilmelding();
    }
}

// Opening refuses a project file larger than the limit that saving keeps, naming the
// file and the limit; the document stays as it was.
TEST_F(ParsellFil, OpeningRefusesAFileLargerThanSavingKeeps) {
    const fs::path fil = mappe / "stor.psl";
    Innstillinger inn;
    inn.backup = false;
    inn.komprimering = false;
    Parsell p;
    ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
    const std::uint64_t stoerrelse = fs::file_size(fil);
    Parsell q;
    q.SettStoersteFil(stoerrelse - 1);
    EXPECT_FALSE(q.Open(fil));
    EXPECT_EQ(q.GiFeilmelding(), platform::inputFileRefusal(fil, stoerrelse - 1));
    EXPECT_NE(q.GiFeilmelding().find("er for stor"), std::string::npos) << q.GiFeilmelding();
    EXPECT_FALSE(q.IsOpen());
    q.SettStoersteFil(stoerrelse);
    EXPECT_TRUE(q.Open(fil)) << q.GiFeilmelding();
}

namespace {

// The text with line `nr` (from 1) replaced by `ny`.
std::string MedLinje(const std::string& tekst, int nr, const std::string& ny) {
    std::size_t start = 0;
    for (int i = 1; i < nr; ++i) start = tekst.find('\n', start) + 1;
    return tekst.substr(0, start) + ny + tekst.substr(tekst.find('\n', start));
}

// The number (from 1) of the line that begins with `start`.
int Linjenummer(const std::string& tekst, const std::string& start) {
    const std::size_t pos = tekst.find("\n" + start);
    if (pos == std::string::npos) return 0;
    return static_cast<int>(std::count(tekst.begin(), tekst.begin() + static_cast<std::ptrdiff_t>(pos) + 1, '\n')) + 1;
}

}  // namespace

// A line longer than the longest text of a project is refused on its line, plain or
// compressed, whatever the line was to hold, and the open project is left as it was;
// a text of exactly the longest length opens, also with the carriage return of a line
// end written in text mode. Shown on a short longest text, and once at the longest a
// project holds.
TEST_F(ParsellFil, ALineLongerThanAnyTextOfAProjectIsRefusedOnItsLine) {
    const std::string tekst = Les(Data("eksempel412.psl"));
    constexpr std::size_t kKort = 4096;
    const std::size_t lengste = PSL::kLongestProjectText;
    const int navn = Linjenummer(tekst, "ADMI 3\n") + 1;
    const int kommentar = Linjenummer(tekst, "Linje 1\\r\\nLinje 2\n");
    const int vindu = Linjenummer(tekst, "class LengdeprofilView\n") + 1;
    const int tag = Linjenummer(tekst, "KTKT 1\n");
    const int tall = Linjenummer(tekst, "VARI 3\n") + 1;
    ASSERT_EQ(navn, 3);
    ASSERT_GT(kommentar, navn);
    ASSERT_GT(tall, tag);
    ASSERT_GT(vindu, tall);
    std::string flukter;
    while (flukter.size() <= kKort) flukter += "\\r\\n";
    struct Tilfelle {
        const char* navn;
        std::size_t lengste;
        int linje;
        std::string innhold;
        bool komprimert;
        bool forLang;  // refused as a line longer than a project file holds
    };
    const Tilfelle tilfeller[] = {
        {"name, a byte too long", kKort, navn, std::string(kKort + 1, 'A'), false, true},
        {"name, a byte too long with a carriage return", kKort, navn, std::string(kKort + 1, 'A') + "\r", true, true},
        {"name of 8 MB", kKort, navn, std::string(std::size_t(8) << 20, 'A'), true, true},
        {"comment of escapes", kKort, kommentar, flukter, true, true},
        {"window state, the last line", kKort, vindu, std::string(kKort + 1, 'V'), true, true},
        // A tag or a number is refused long before a text would be: as a value that
        // cannot be read.
        {"tag", kKort, tag, std::string(1 << 20, 'K'), true, false},
        {"number", kKort, tall, std::string(1 << 20, '1'), false, false},
        {"name a byte longer than a project holds", lengste, navn, std::string(lengste + 1, 'A'), true, true},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const std::string skadet = MedLinje(tekst, t.linje, t.innhold);
        const fs::path fil = mappe / "lang-linje.psl";
        SkrivFil(fil, t.komprimert ? Komprimer(skadet) : skadet);
        ProsjektTilstand tilstand;
        tilstand.GiArrangement().LeggTil("class KostnaderView", "uendret");
        Parsell p(nullptr, &tilstand);
        p.SettLengsteTekst(t.lengste);
        EXPECT_FALSE(p.Open(fil));
        EXPECT_FALSE(p.IsOpen());
        // Named on its line, as far as the line's beginning, which the message shows.
        const std::string vist = "\xAB" + t.innhold.substr(0, Persistent::ReadField::kLongestShown) + "...\xBB";
        EXPECT_EQ(p.GiFeilmelding().rfind(
                      "Filen \"" + platform::shownPath(fil) + "\": Linje " + std::to_string(t.linje) +
                          (t.forLang ? " er lengre enn en parsellfil kan holde: en linje kan ha h\xF8yst " +
                                           std::to_string(t.lengste) + " tegn. Den begynner med " + vist + "."
                                     : " har verdien " + vist + ", som ikke kan leses: her skal det st\xE5 "),
                      0),
                  0u)
            << p.GiFeilmelding();
        ASSERT_EQ(tilstand.GiArrangement().Vinduer().size(), 1u);
        EXPECT_EQ(tilstand.GiArrangement().Vinduer()[0].tekst, "uendret");
    }
    for (const std::string& slutt : {std::string(), std::string("\r")}) {
        SkrivFil(mappe / "lengst.psl", Komprimer(MedLinje(tekst, navn, std::string(kKort, 'A') + slutt)));
        Parsell p;
        p.SettLengsteTekst(kKort);
        ASSERT_TRUE(p.Open(mappe / "lengst.psl")) << p.GiFeilmelding();
        EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, std::string(kKort, 'A'));
    }
}

// The writer gives no sign to a version or a count. A version "-0" read as 0 sends an
// object's reader down its oldest branch without a word, and a count "-0" reads as
// none: each is refused on its line, and the open project is left as it was.
TEST_F(ParsellFil, ASignOnAVersionOrACountIsRefusedOnItsLine) {
    const std::string tekst = Les(Data("eksempel412.psl"));
    const int vkrv = Linjenummer(tekst, "VKRV 3\n");
    const int utsb = Linjenummer(tekst, "UTSB 1\n");
    const int kart = Linjenummer(tekst, "KART 1\n");
    ASSERT_GT(vkrv, 0);
    ASSERT_GT(utsb, 0);
    ASSERT_GT(kart, 0);
    struct Tilfelle {
        const char* navn;
        int linje;
        const char* innhold;
    };
    const Tilfelle tilfeller[] = {
        {"version -0", vkrv, "VKRV -0"},
        {"version +3", vkrv, "VKRV +3"},
        {"count of VPIs +3", vkrv + 1, "+3"},
        {"count of print jobs -0", utsb + 1, "-0"},
        {"count of map curves -0", kart + 1, "-0"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        const fs::path fil = mappe / "fortegn.psl";
        SkrivFil(fil, MedLinje(tekst, t.linje, t.innhold));
        ProsjektTilstand tilstand;
        tilstand.GiArrangement().LeggTil("class KostnaderView", "uendret");
        Parsell p(nullptr, &tilstand);
        EXPECT_FALSE(p.Open(fil));
        EXPECT_FALSE(p.IsOpen());
        // The field as written: the number with its sign.
        const std::string innhold = t.innhold;
        const std::string verdi = innhold.substr(innhold.rfind(' ') == std::string::npos ? 0 : innhold.rfind(' ') + 1);
        EXPECT_EQ(p.GiFeilmelding(), "Filen \"" + platform::shownPath(fil) + "\": Linje " + std::to_string(t.linje) +
                                         " har verdien \xAB" + verdi +
                                         "\xBB, som ikke kan leses: her skal det st\xE5 et heltall uten fortegn.");
        ASSERT_EQ(tilstand.GiArrangement().Vinduer().size(), 1u);
        EXPECT_EQ(tilstand.GiArrangement().Vinduer()[0].tekst, "uendret");
    }
    // The file as written opens.
    SkrivFil(mappe / "fortegn.psl", tekst);
    Parsell p;
    EXPECT_TRUE(p.Open(mappe / "fortegn.psl")) << p.GiFeilmelding();
}

// A save with a text longer than opening takes is refused, naming the text's length
// and its part, before the file is replaced; a text of exactly the longest length is
// saved and opens again. At the longest a project holds, compressed, and on a short
// longest text, plain.
TEST_F(ParsellFil, ASaveWithATextLongerThanOpeningTakesIsRefused) {
    const fs::path fil = mappe / "lang.psl";
    for (bool komprimert : {true, false}) {
        SCOPED_TRACE(komprimert ? "compressed" : "plain");
        const std::uint64_t lengste = komprimert ? PSL::kLongestProjectText : 4096;
        fs::remove(fil);
        Innstillinger inn;
        inn.komprimering = komprimert;
        inn.backup = false;
        Parsell p;
        ASSERT_TRUE(p.Open());
        Fyll(p);
        p.SettInnstillinger(&inn);
        p.SetDocPath(fil);
        p.SettLengsteTekst(lengste);
        ASSERT_TRUE(p.Commit(true)) << p.GiFeilmelding();
        const std::string lagret = Les(fil);
        // Escapes count two bytes on the line.
        AdmInfo info = p.GiAdmInfo();
        info.Kommentar = std::string(lengste / 2, '\n') + "x";
        p.SettAdmInfo(info);
        EXPECT_FALSE(p.Commit());
        EXPECT_NE(p.GiFeilmelding().find("En tekst p\xE5 " + std::to_string(lengste + 1) +
                                         " tegn i \xAB" "adm.info.\xBB (objekt ADMI) kan ikke lagres"),
                  std::string::npos)
            << p.GiFeilmelding();
        EXPECT_NE(p.GiFeilmelding().find("\nFilen \"" + fil.string() + "\" er ikke endret."), std::string::npos) << p.GiFeilmelding();
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(Les(fil), lagret);
        EXPECT_EQ(std::distance(fs::directory_iterator(mappe), fs::directory_iterator()), 1);

        info.Kommentar.pop_back();
        p.SettAdmInfo(info);
        ASSERT_TRUE(p.Commit()) << p.GiFeilmelding();
        Parsell q;
        q.SettLengsteTekst(lengste);
        ASSERT_TRUE(q.Open(fil)) << q.GiFeilmelding();
        EXPECT_EQ(q.GiAdmInfo().Kommentar, info.Kommentar);
    }
}

// The one gate at the way out: values the opening refuses, put into the model past
// every command, are found by reading the written file back as the opening reads it.
// The save is refused naming the value, where the project holds it and its kind's
// range; the file saved before stays byte for byte, no temporary file is left, and
// the project stays unsaved.
TEST_F(ParsellFil, ASaveTheOpeningWouldRefuseNamesTheValueAndKeepsTheOldFile) {
    const fs::path fil = mappe / "veg.psl";
    struct Tilfelle {
        const char* hva;
        std::function<void(Parsell&)> endre;
        std::string melding;
    };
    const tkl::linear_algebra::Point punkter[] = {{0, 0}, {10, 10}};
    const Tilfelle tilfeller[] = {
        {"a VPI past the station range",
         [](Parsell& p) { p.GiVertikalkurvatur()->Element(2).SettPunkt({1000400.0, 102.0}); },
         "Profilnummeret 1000400 i \xABvertikalkurvatur\xBB, rad 3, kan ikke lagres: en parsell kan bare holde "
         "profilnummer fra -1000000 til 1000000, og en fil med denne verdien kunne ikke \xE5pnes igjen."},
        {"a VPI above the height range",
         [](Parsell& p) { p.GiVertikalkurvatur()->Element(1).SettPunkt({400.0, 200000.0}); },
         "H\xF8yden 200000 i \xABvertikalkurvatur\xBB, rad 2, kan ikke lagres: en parsell kan bare holde h\xF8yder fra "
         "-100000 til 100000, og en fil med denne verdien kunne ikke \xE5pnes igjen."},
        {"a contour above the height range",
         [&](Parsell& p) {
             p.GiKart()->TilfoeyKurve(std::make_unique<Kart::Hoeydekurve>(2001u, -250000.0, std::span(punkter)));
         },
         "H\xF8yden -250000 i \xABkart\xBB kan ikke lagres: en parsell kan bare holde h\xF8yder fra -100000 til 100000, "
         "og en fil med denne verdien kunne ikke \xE5pnes igjen."},
    };
    bool komprimert = false;
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        komprimert = !komprimert;
        fs::remove(fil);
        Innstillinger inn;
        inn.komprimering = komprimert;
        inn.backup = false;
        Parsell p;
        ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, fil));
        const std::string lagret = Les(fil);
        t.endre(p);
        p.SetDirty(true);
        EXPECT_FALSE(p.Commit());
        EXPECT_TRUE(p.ErAvvist());
        EXPECT_EQ(p.GiFeilmelding(), t.melding + "\nFilen \"" + fil.string() + "\" er ikke endret.");
        ForventUendret(p, fil, lagret);
    }
}

// The save reads what it wrote back into parts of its own: what they do while being
// read reaches none of the open project's components, which would otherwise be told
// of every element read (and a window recompute for each).
TEST_F(ParsellFil, TheReadBackOfASaveTellsTheOpenProjectNothing) {
    class Lytter : public Komponent {
    public:
        Lytter() : Komponent(true, false) {}
        ~Lytter() override { Avregistrer(); }
        bool BehandleMelding(const Melding& m) override {
            koder.push_back(m.code);
            return m.code == kComponentGoingAway ? Komponent::BehandleMelding(m) : true;
        }
        std::vector<int> koder;
    };
    Innstillinger inn;
    Parsell p;
    ASSERT_NO_FATAL_FAILURE(FyllOgLagre(p, inn, mappe / "veg.psl"));
    ASSERT_GT(p.GiStikkrenner()->GiAntall(), 0u);
    Lytter lytter;
    ASSERT_TRUE(lytter.Beregn());
    p.SetDirty(true);
    ASSERT_TRUE(p.Commit()) << p.GiFeilmelding();
    for (int kode : lytter.koder) EXPECT_EQ(kode, kComponentGoingAway);
    EXPECT_TRUE(lytter.IsCalculated());
}

// What an older version stored outside a kind's range today: the typical section's
// width of -0.5 m. Without a question it is refused on its line; with one the values
// are listed with their lines, and the project opens with each at the nearest end of
// its range only on Ja, unsaved, and its first save keeps the old file as the backup
// whatever the setting. On Nei nothing is opened and the file is as it was.
TEST_F(ParsellFil, AValueAnOlderVersionStoredOutsideItsRangeOpensOnlyOnTheQuestion) {
    std::string tekst = Les(Data("eksempel412.psl"));
    const std::string linje = "\n100 3.75\n";
    ASSERT_NE(tekst.find(linje), std::string::npos);
    const auto linjeNr = [](const std::string& t, const std::string& l) {
        return 1 + std::count(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.find(l) + 1), '\n');
    };
    ASSERT_EQ(linjeNr(tekst, linje), 29);
    tekst.replace(tekst.find(linje), linje.size(), "\n100 -0.5\n");
    const fs::path fil = mappe / "gammel.psl";
    SkrivFil(fil, tekst);

    {
        Parsell p;
        EXPECT_FALSE(p.Open(fil));
        EXPECT_FALSE(p.ErAvslaatt());
        EXPECT_NE(p.GiFeilmelding().find("Linje 29 har bredden -0.5, som er utenfor"), std::string::npos)
            << p.GiFeilmelding();
    }
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja ? "Ja" : "Nei");
        Innstillinger inn;
        inn.backup = false;
        inn.komprimering = false;
        ProsjektTilstand tilstand;
        Parsell p(nullptr, &tilstand);
        p.SettInnstillinger(&inn);
        std::vector<std::string> spurt;
        p.SettRettingsspoersmaal([&](const std::string& s) {
            spurt.push_back(s);
            return ja;
        });
        EXPECT_EQ(p.Open(fil), ja) << p.GiFeilmelding();
        ASSERT_EQ(spurt.size(), 1u);
        EXPECT_NE(spurt[0].find("\nLinje 29: bredden -0.5 blir 0 (bredder fra 0 til 10000).\n"), std::string::npos)
            << spurt[0];
        EXPECT_EQ(Les(fil), tekst);
        if (!ja) {
            EXPECT_TRUE(p.ErAvslaatt());
            EXPECT_FALSE(p.IsOpen());
            EXPECT_TRUE(p.GetDocPath().empty());
            continue;
        }
        EXPECT_TRUE(p.IsDirty());
        EXPECT_EQ(p.GiNormalprofil()->GiParameterVerdi(0, 0, 100.0), 0.0);
        ASSERT_TRUE(p.Commit()) << p.GiFeilmelding();
        EXPECT_EQ(Les(Parsell::SikkerhetskopiNavn(fil)), tekst);
        std::string rettet = tekst;
        rettet.replace(rettet.find("\n100 -0.5\n"), 10, "\n100 0\n");
        EXPECT_EQ(Les(fil), rettet);
        Parsell igjen;
        EXPECT_TRUE(igjen.Open(fil)) << igjen.GiFeilmelding();
        EXPECT_FALSE(igjen.IsDirty());
    }
}

// A project file whose alignment holds an element that runs backwards (as a typed or
// replayed one cannot) is refused naming the element and the rule, on the line where
// the element begins rather than after the table.
TEST_F(ParsellFil, AnAlignmentElementThatRunsBackwardsIsNamedOnItsLine) {
    std::string tekst = Les(Data("eksempel412.psl"));
    const std::string bue = "HKSB 1\nHKEL 1\n300\n614.159265358979\n";
    ASSERT_NE(tekst.find(bue), std::string::npos);
    tekst.replace(tekst.find(bue), bue.size(), "HKSB 1\nHKEL 1\n300\n250\n");
    const fs::path fil = mappe / "baklengs.psl";
    SkrivFil(fil, tekst);
    Parsell p;
    EXPECT_FALSE(p.Open(fil));
    const std::string melding = p.GiFeilmelding();
    EXPECT_NE(melding.find("Linje 774: sirkelbuen fra profilnummer 300 til 250 kan ikke brukes, fordi sluttprofil "
                           "250 er mindre enn startprofil 300, og et element kan ikke g\xE5 baklengs."),
              std::string::npos)
        << melding;
}

// A table that refuses an element read from a file for what it is among the others
// says which and why on its line, not a bare read error: a VPI whose height is in its
// range but whose grade no alignment can have.
TEST_F(ParsellFil, AnElementTheTableRefusesIsNamedWithItsReason) {
    std::string tekst = Les(Data("eksempel412.psl"));
    const std::string vp = "VVPT 1\n400 108\n2000\n";
    ASSERT_NE(tekst.find(vp), std::string::npos);
    tekst.replace(tekst.find(vp), vp.size(), "VVPT 1\n400 100000\n2000\n");
    const fs::path fil = mappe / "bratt.psl";
    SkrivFil(fil, tekst);
    Parsell p;
    EXPECT_FALSE(p.Open(fil));
    const std::string melding = p.GiFeilmelding();
    EXPECT_EQ(melding.find("Lesefeil"), std::string::npos) << melding;
    // On the VPI's own line (760, where it begins; 766 is the next part's), its grade
    // in per mille as every table shows grades.
    EXPECT_NE(melding.find("Linje 760: vinkelpunktet i profilnummer 400 med h\xF8yden 100000 kan ikke brukes, fordi "
                           "stigningen fra forrige vinkelpunkt blir 249750 \x89, brattere enn 100000 \x89."),
              std::string::npos)
        << melding;
    EXPECT_NE(melding.find(": Linje "), std::string::npos) << melding;
}
