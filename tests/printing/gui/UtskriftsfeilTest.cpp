// A print to PDF that the disk or the file refuses: a read-only target, a new file
// in a folder the program may not write, a disk that fills up while the file is
// written (with room for nothing, or for 40 KB), a disk that is full when the next
// page begins, a flush to disk that fails. Each is a message to the user, in
// Norwegian, naming the file and what is lost, and a print that answers false,
// never an exception out of the print; the earlier file of the name stays as it was
// and no temporary file is left beside it.
#include "platform/MessageBox.h"
#include "platform/gui/QtPrinter.h"
#include "printing/job/Skriver.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/support/FailingFsync.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// While set, the free space statvfs reports, in bytes: a disk that is full.
std::atomic<long long> gLedigPlass{-1};
// While not empty, no file can be made in this folder (EACCES), as in a folder the
// user may not write (which a chmod does not show when the tests run as root).
std::string gLukketMappe;

}  // namespace

// Take the place of the C library's functions in this test program (fsync: see
// FailingFsync.h).

extern "C" int statvfs(const char* path, struct statvfs* buf) {
    using Ekte = int (*)(const char*, struct statvfs*);
    static const auto ekte = reinterpret_cast<Ekte>(::dlsym(RTLD_NEXT, "statvfs"));
    const int svar = ekte(path, buf);
    if (svar == 0 && gLedigPlass >= 0) buf->f_bavail = static_cast<fsblkcnt_t>(gLedigPlass / std::max<long>(1, buf->f_frsize));
    return svar;
}

extern "C" int mkostemp(char* mal, int flagg) {
    using Ekte = int (*)(char*, int);
    static const auto ekte = reinterpret_cast<Ekte>(::dlsym(RTLD_NEXT, "mkostemp"));
    if (!gLukketMappe.empty() && std::strncmp(mal, gLukketMappe.c_str(), gLukketMappe.size()) == 0) {
        errno = EACCES;
        return -1;
    }
    return ekte(mal, flagg);
}

namespace {

using namespace printtest;
namespace fs = std::filesystem;

// Writes beyond `limit` bytes of one file fail (EFBIG) while it lives: the disk
// fills up while the file is written.
class FullDisk {
public:
    explicit FullDisk(rlim_t limit) : previous_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    void (*previous_)(int);
    rlimit saved_{};
};

struct Tilfelle {
    const char* navn;
    bool tidligereFil;  // an earlier file of the name is there
    int sider;          // pages of the drawing
    // Sets the failure up around the print; what it returns lives while it prints.
    std::function<std::shared_ptr<void>(const fs::path& fil)> feil;
    const char* grunn;  // why, in the message
};

std::shared_ptr<void> Sett(std::atomic<long long>& ledig, long long verdi) {
    ledig = verdi;
    return std::shared_ptr<void>(nullptr, [&ledig](void*) { ledig = -1; });
}

TEST(Utskriftsfeil, AFailingPrintToPdfIsAMessageThatNamesTheFileAndWhatIsLost) {
    const Tilfelle tilfeller[] = {
        {"read-only target", true, 3,
         [](const fs::path& fil) {
             fs::permissions(fil, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
             return std::shared_ptr<void>();
         },
         "Filen kan ikke skrives: ingen tilgang."},
        {"new file in a closed folder", false, 3,
         [](const fs::path& fil) {
             gLukketMappe = fil.parent_path().string() + "/";
             return std::shared_ptr<void>(nullptr, [](void*) { gLukketMappe.clear(); });
         },
         "Programmet kan ikke lage filer i mappen "},
        {"disk full while writing", true, 3,
         [](const fs::path&) { return std::static_pointer_cast<void>(std::make_shared<FullDisk>(4000)); },
         "Filen kan ikke skrives: filen blir for stor."},
        {"40 KB left", false, 3,
         [](const fs::path&) {
             return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
                 std::make_shared<FullDisk>(4000), Sett(gLedigPlass, 40 * 1024));
         },
         "Filen kan ikke skrives: det er ikke mer plass p\xE5 disken."},
        // Many pages: the file fills up while pages are still to begin.
        {"full disk at a new page", true, 400,
         [](const fs::path&) {
             return std::make_shared<std::pair<std::shared_ptr<void>, std::shared_ptr<void>>>(
                 std::make_shared<FullDisk>(16), Sett(gLedigPlass, 0));
         },
         "Filen kan ikke skrives: det er ikke mer plass p\xE5 disken."},
        {"fsync fails", true, 3,
         [](const fs::path&) {
             testsupport::gFsyncFails = true;
             return std::shared_ptr<void>(nullptr, [](void*) { testsupport::gFsyncFails = false; });
         },
         "Filen kan ikke skrives: lese- eller skrivefeil p\xE5 disken."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        auto parsell = NyParsell();
        Utskrift& jobb = *Batch(*parsell).GiJobb(0);
        auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
        Skriver* s = skriver.get();
        jobb.ErstattSkriver(std::move(skriver));
        jobb.SettTegner(StegTegner(1));
        jobb.SettOmfang(1, 0, t.sider - 1);
        const fs::path mappe = tavo::test::freshDir("utskriftsfeil");
        const fs::path fil = mappe / "Tverrprofil.pdf";
        const std::string gammel = "%PDF-1.4 an earlier drawing";
        if (t.tidligereFil) tavo::test::writeFile(fil, gammel);
        s->Data().outputFile = fil;

        platform::ScriptedMessageBoxes bokser;
        bool skrevet = true;
        {
            const std::shared_ptr<void> feil = t.feil(fil);
            EXPECT_NO_THROW(skrevet = jobb.SkrivUt(nullptr, true));
        }
        EXPECT_FALSE(skrevet);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].caption, "Skriverfeil");
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_EQ(tekst.rfind("Utskriften av \"Tverrprofil\" kunne ikke fullf\xF8res:\n\n", 0), 0u) << tekst;
        EXPECT_NE(tekst.find(t.grunn), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("\n\nFilen: " + fil.string() + "\n\n"), std::string::npos) << tekst;
        // What is lost: the new drawing; an earlier file is said to stay only when
        // there was one.
        const std::string tap = t.tidligereFil ? "Filen som fantes fra f\xF8r, er ikke endret. Tegningen er ikke lagret i den."
                                               : "Filen er ikke laget. Tegningen er ikke lagret.";
        EXPECT_NE(tekst.find(tap), std::string::npos) << tekst;
        if (!t.tidligereFil) {
            EXPECT_EQ(tekst.find("fantes fra f\xF8r"), std::string::npos) << tekst;
        }
        // Nothing of the printer's or the system's own English.
        for (const char* engelsk : {"QtPrinter", "cannot", "page", "Permission", "No space"})
            EXPECT_EQ(tekst.find(engelsk), std::string::npos) << engelsk << " in " << tekst;
        if (t.tidligereFil)
            EXPECT_EQ(tavo::test::readFile(fil), gammel);
        else
            EXPECT_FALSE(fs::exists(fil));
        int filer = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(mappe)) ++filer;
        EXPECT_EQ(filer, t.tidligereFil ? 1 : 0);

        // Once the cause is gone the same job prints over the earlier file.
        if (t.tidligereFil) fs::permissions(fil, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        bokser.Clear();
        EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
        EXPECT_TRUE(bokser.Shown().empty());
        EXPECT_EQ(tavo::test::readFile(fil).rfind("%PDF-", 0), 0u);
        EXPECT_GT(fs::file_size(fil), 1000u);
    }
}

}  // namespace
