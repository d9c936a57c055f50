// A print to PDF that the disk or the file refuses: a read-only target, a disk
// that fills up while the file is written, a flush to disk that fails. Each is a
// message to the user and a print that answers false, never an exception out of
// the print; the earlier file of the name stays as it was and no temporary file is
// left beside it.
#include "platform/MessageBox.h"
#include "platform/gui/QtPrinter.h"
#include "printing/job/Skriver.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/printing/gui/PreviewSupport.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>

#include <gtest/gtest.h>

namespace {

// fsync fails with EIO while set, as on a disk that reports a write error when the
// data are flushed.
std::atomic<bool> gFsyncFeiler{false};

}  // namespace

// Takes the place of the C library's fsync in this test program.
extern "C" int fsync(int fd) {
    if (gFsyncFeiler) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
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
    // Sets the failure up around the print; what it returns lives while it prints.
    std::function<std::shared_ptr<void>(const fs::path& fil)> feil;
    const char* grunn;  // part of the message
};

TEST(Utskriftsfeil, AFailingPrintToPdfIsAMessageAndKeepsTheEarlierFile) {
    const Tilfelle tilfeller[] = {
        {"read-only target",
         [](const fs::path& fil) {
             fs::permissions(fil, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
             return std::shared_ptr<void>();
         },
         "Programmet har ikke lov til \xE5 skrive filen."},
        {"disk full while writing",
         [](const fs::path&) { return std::static_pointer_cast<void>(std::make_shared<FullDisk>(4000)); },
         "Disken meldte en lese- eller skrivefeil."},
        {"fsync fails",
         [](const fs::path&) {
             gFsyncFeiler = true;
             return std::shared_ptr<void>(nullptr, [](void*) { gFsyncFeiler = false; });
         },
         "Disken meldte en lese- eller skrivefeil."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        auto parsell = NyParsell();
        Utskrift& jobb = *Batch(*parsell).GiJobb(0);
        auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
        Skriver* s = skriver.get();
        jobb.ErstattSkriver(std::move(skriver));
        jobb.SettTegner(StegTegner(100));
        jobb.SettOmfang(1, 0, 250);
        const fs::path mappe = tavo::test::freshDir("utskriftsfeil");
        const fs::path fil = mappe / "Tverrprofil.pdf";
        const std::string gammel = "%PDF-1.4 an earlier drawing";
        tavo::test::writeFile(fil, gammel);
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
        EXPECT_EQ(tekst.rfind("Utskriften av \"Tverrprofil\" kunne ikke fullf\xF8res:", 0), 0u) << tekst;
        EXPECT_NE(tekst.find(t.grunn), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("Tverrprofil.pdf"), std::string::npos) << tekst;
        EXPECT_EQ(tavo::test::readFile(fil), gammel);
        int filer = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(mappe)) ++filer;
        EXPECT_EQ(filer, 1);

        // Once the cause is gone the same job prints over the earlier file.
        fs::permissions(fil, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        bokser.Clear();
        EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
        EXPECT_TRUE(bokser.Shown().empty());
        EXPECT_EQ(tavo::test::readFile(fil).rfind("%PDF-", 0), 0u);
        EXPECT_GT(fs::file_size(fil), 1000u);
    }
}

}  // namespace
