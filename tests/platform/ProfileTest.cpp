#include "platform/Profile.h"

#include "platform/Paths.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using tavo::test::readFile;
using tavo::test::writeFile;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tavo::test::homeDir() / ("profile-" + std::string(
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ini = dir / "tavowin.ini";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(ini, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // Entries in the folder besides the INI file (left-over temporary files).
    int strayFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != ini) ++n;
        return n;
    }
    fs::path dir;
    fs::path ini;
};

TEST_F(ProfileTest, ReadsIgnoreCaseOfSectionsAndKeys) {
    writeFile(ini,
              "; comment\n"
              "[Alternativer]\n"
              "EnterMode = 2\n"
              "H\xF8yde=  12,5  \n"
              "Quoted=\"  a b  \"\n"
              "Single='x'\n"
              "Unpaired=\"x\n"
              "\n"
              "[\xC6RE]\n"
              "enterMode=9\n");
    const platform::Profile alt("ALTERNATIVER", ini);
    EXPECT_EQ(alt.GetInt("entermode", 0), 2);
    EXPECT_EQ(alt.GetString("H\xD8YDE"), "12,5");
    EXPECT_EQ(alt.GetString("quoted"), "  a b  ");
    EXPECT_EQ(alt.GetString("single"), "x");
    EXPECT_EQ(alt.GetString("Unpaired"), "\"x");
    EXPECT_EQ(alt.GetString("Mangler", "standard  "), "standard");
    EXPECT_EQ(platform::Profile("\xE6re", ini).GetInt("ENTERMODE", 0), 9);
    EXPECT_EQ(platform::Profile("Annet", ini).GetString("EnterMode", "d"), "d");
    EXPECT_EQ(platform::Profile("Alternativer", dir / "finnes-ikke.ini").GetInt("EnterMode", 5), 5);
}

// A file in UTF-8, with or without the byte-order mark, is read as the Windows-1252
// text it holds ("pr\xF8g", never "pr\xC3\xB8g"), its first section found behind the
// mark, and the next write leaves it a Windows-1252 file; one with a character that
// Windows-1252 lacks, or marked as UTF-8 and not, is unreadable and says why. A file
// in Windows-1252 stays as it is.
TEST_F(ProfileTest, AFileInUtf8IsReadAsTheTextItHoldsOrRefusedInWords) {
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        const char* verdi;     // what a read of [Alternativer] Tekst gives
        const char* nektet;    // part of the refusal, or null
    };
    const Tilfelle tilfeller[] = {
        {"UTF-8", "[Alternativer]\nTekst=pr\xC3\xB8g \xE2\x82\xAC\n", "pr\xF8g \x80", nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[Alternativer]\r\nTekst=pr\xC3\xB8g\r\n", "pr\xF8g", nullptr},
        {"the mark alone before ASCII", "\xEF\xBB\xBF[Alternativer]\nTekst=prog\n", "prog", nullptr},
        {"Windows-1252", "[Alternativer]\nTekst=pr\xF8g \xC3\n", "pr\xF8g \xC3", nullptr},
        {"a letter Windows-1252 lacks", "[Alternativer]\nA=1\nTekst=\xC4\x8C\xC3\xA1hcesuolu\n", "standard",
         "linje 3 har et tegn som ikke finnes i tegnsettet programmet bruker (Windows-1252): U+010C"},
        {"marked and not UTF-8", "\xEF\xBB\xBF[Alternativer]\nTekst=pr\xF8g\n", "standard",
         "merket som UTF-8, men linje 2 er ikke UTF-8"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        writeFile(ini, t.innhold);
        const platform::Profile p("Alternativer", ini);
        EXPECT_EQ(p.GetString("Tekst", "standard"), t.verdi);
        const std::string nektet = platform::profileTextRefusal(ini);
        if (t.nektet) {
            EXPECT_NE(nektet.find(t.nektet), std::string::npos) << nektet;
            // Never replaced by a write: what it holds would be lost.
            EXPECT_FALSE(p.WriteString("Ny", "1"));
            EXPECT_EQ(readFile(ini), t.innhold);
            continue;
        }
        EXPECT_EQ(nektet, "");
        ASSERT_TRUE(p.WriteString("Ny", "1"));
        const std::string skrevet = readFile(ini);
        EXPECT_EQ(skrevet.find("\xEF\xBB\xBF"), std::string::npos);
        EXPECT_NE(skrevet.find(std::string("Tekst=") + t.verdi), std::string::npos) << skrevet;
        EXPECT_EQ(p.GetString("Tekst"), t.verdi);
        EXPECT_EQ(p.GetString("Ny"), "1");
    }
}

// UTF-16 text behind its byte-order mark, in either byte order.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A file in UTF-16 behind its byte-order mark, in either byte order (as an editor
// of another system may save it), is read as the Windows-1252 text it holds, and the
// next write leaves it a Windows-1252 file, never one of two encodings; one with a
// character Windows-1252 lacks, or marked as UTF-16 and not (an odd count of bytes, a
// surrogate without its pair), is unreadable, says why and is never written over.
TEST_F(ProfileTest, AFileInUtf16IsReadAsTheTextItHoldsOrRefusedInWords) {
    struct Tilfelle {
        std::string navn;
        std::string innhold;
        const char* verdi;   // what a read of [Alternativer] Tekst gives
        const char* nektet;  // part of the refusal, or null
    };
    std::vector<Tilfelle> tilfeller;
    for (const bool be : {false, true}) {
        const std::string orden = be ? " (big-endian)" : " (little-endian)";
        const auto navn = [&](const char* hva) { return hva + orden; };
        tilfeller.push_back({navn("UTF-16"), utf16(u"[Alternativer]\r\nTekst=pr\u00F8g \u20AC\r\n", be), "pr\xF8g \x80", nullptr});
        tilfeller.push_back({navn("a letter Windows-1252 lacks"), utf16(u"[Alternativer]\nA=1\nTekst=\u010C\u00E1hcesuolu\n", be),
                             "standard",
                             "Den er i UTF-16, og linje 3 har et tegn som ikke finnes i tegnsettet programmet bruker "
                             "(Windows-1252): U+010C"});
        tilfeller.push_back({navn("a character beyond the first plane"), utf16(u"[Alternativer]\nTekst=\U0001F600\n", be),
                             "standard", "linje 2 har et tegn som ikke finnes i tegnsettet programmet bruker "
                                         "(Windows-1252): U+1F600"});
        std::u16string ensom = u"[Alternativer]\nTekst=";
        ensom += static_cast<char16_t>(0xD800);
        ensom += u"x\n";
        tilfeller.push_back({navn("a surrogate without its pair"), utf16(ensom, be), "standard",
                             "Den er merket som UTF-16, men linje 2 er ikke UTF-16."});
        tilfeller.push_back({navn("an odd count of bytes"), utf16(u"[Alternativer]\nTekst=prog\n", be) + "x", "standard",
                             "Den er merket som UTF-16, men linje 3 er ikke UTF-16."});
    }
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        writeFile(ini, t.innhold);
        const platform::Profile p("Alternativer", ini);
        EXPECT_EQ(p.GetString("Tekst", "standard"), t.verdi);
        const std::string nektet = platform::profileTextRefusal(ini);
        if (t.nektet) {
            EXPECT_NE(nektet.find(t.nektet), std::string::npos) << nektet;
            EXPECT_FALSE(p.WriteString("Ny", "1"));
            EXPECT_EQ(readFile(ini), t.innhold);
            continue;
        }
        EXPECT_EQ(nektet, "");
        ASSERT_TRUE(p.WriteString("Ny", "1"));
        const std::string skrevet = readFile(ini);
        EXPECT_EQ(skrevet, "[Alternativer]\r\nTekst=pr\xF8g \x80\r\nNy=1\r\n");
        EXPECT_EQ(p.GetString("Tekst"), t.verdi);
        EXPECT_EQ(p.GetString("Ny"), "1");
    }
}

// A settings file with one line of 8 MB: the keys around it read as they are, and
// so does the long value; reading is linear in the line's length.
TEST_F(ProfileTest, OneVeryLongLine) {
    const std::string lang(1u << 20, 'x');
    writeFile(ini, "[A]\nfoer=1\nlang=" + lang + "\netter=2\n[" + lang + "\n[B]\nc=3\n");
    const platform::Profile a("A", ini);
    EXPECT_EQ(a.GetInt("foer", 0), 1);
    EXPECT_EQ(a.GetString("lang").size(), lang.size());
    EXPECT_EQ(a.GetInt("etter", 0), 2);
    EXPECT_EQ(platform::Profile("B", ini).GetInt("c", 0), 3);
}

// What is no regular file (a FIFO, whose open would wait for a writer; a link to
// /dev/zero, which never ends) or is far larger than any settings file is not read:
// every read gives the default at once and no write replaces it.
TEST_F(ProfileTest, NoRegularFileOrFarTooLargeGivesTheDefaults) {
    const fs::path kanal = dir / "kanal.ini";
    ASSERT_EQ(::mkfifo(kanal.c_str(), 0600), 0);
    const fs::path null = dir / "null.ini";
    fs::create_symlink("/dev/zero", null);
    const fs::path stor = dir / "stor.ini";
    writeFile(stor, "[A]\nk=1\n;" + std::string(32u << 20, 'x') + "\n");
    for (const fs::path& fil : {kanal, null, stor}) {
        SCOPED_TRACE(fil.string());
        const platform::Profile a("A", fil);
        EXPECT_EQ(a.GetInt("k", 7), 7);
        EXPECT_EQ(a.GetString("k", "standard"), "standard");
        errno = 0;
        EXPECT_FALSE(a.WriteInt("k", 2));
        EXPECT_EQ(errno, EINVAL);
    }
    EXPECT_EQ(fs::status(kanal).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(null));
    EXPECT_EQ(fs::file_size(stor), 4u + 4u + 1u + (32u << 20) + 1u);
}

// Reads of one unchanged file share one reading of it, yet every change is seen: a
// write through the store, a rewrite in place of the same size, and one that is
// then given back its old modification time.
TEST_F(ProfileTest, EveryChangeOfTheFileIsSeen) {
    const auto alt = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const platform::Profile s("S", ini);
    writeFile(ini, "[S]\nK=1\n");
    std::filesystem::last_write_time(ini, alt);
    EXPECT_EQ(s.GetInt("K", 0), 1);
    EXPECT_EQ(s.GetInt("K", 0), 1);
    ASSERT_TRUE(s.WriteInt("K", 2));
    EXPECT_EQ(s.GetInt("K", 0), 2);
    std::filesystem::last_write_time(ini, alt);
    EXPECT_EQ(s.GetInt("K", 0), 2);
    writeFile(ini, "[S]\nK=3\n");
    EXPECT_EQ(s.GetInt("K", 0), 3);
    std::filesystem::last_write_time(ini, alt);
    EXPECT_EQ(s.GetInt("K", 0), 3);
    writeFile(ini, "[S]\nK=4\n");
    std::filesystem::last_write_time(ini, alt);
    EXPECT_EQ(s.GetInt("K", 0), 4);
}

TEST_F(ProfileTest, IntegerReads) {
    struct Case { const char* value; int expected; };
    const Case cases[] = {
        {"12", 12}, {" -5", -5}, {"+7", 7}, {"0x1F", 31}, {"7x", 7},
        {"abc", 0}, {"", 42}, {"\"\"", 42}, {"4294967295", -1},
    };
    for (const Case& c : cases) {
        writeFile(ini, std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(platform::Profile("S", ini).GetInt("K", 42), c.expected) << c.value;
    }
    EXPECT_EQ(platform::Profile("S", ini).GetInt("Other", 42), 42);
}

TEST_F(ProfileTest, WritesGoToTheFileAtOnceAndKeepOtherLines) {
    writeFile(ini,
              "; kept\n"
              "[Alternativer]\n"
              "enterMode=1\n"
              "\n"
              "[Rapport]\n"
              "Stil=x\n");
    const platform::Profile alt("ALTERNATIVER", ini);
    ASSERT_TRUE(alt.WriteInt("EnterMode", 3));
    EXPECT_EQ(readFile(ini),
              "; kept\n[Alternativer]\nenterMode=3\n\n[Rapport]\nStil=x\n");
    ASSERT_TRUE(alt.WriteString("Hjemmeside", "https://example.org/a=b"));
    ASSERT_TRUE(platform::Profile("Ny", ini).WriteString("N\xF8kkel", "\xE6\xF8\xE5"));
    EXPECT_EQ(readFile(ini),
              "; kept\n[Alternativer]\nenterMode=3\nHjemmeside=https://example.org/a=b\n\n"
              "[Rapport]\nStil=x\n[Ny]\nN\xF8kkel=\xE6\xF8\xE5\n");
    EXPECT_EQ(alt.GetString("hjemmeside"), "https://example.org/a=b");
    EXPECT_EQ(platform::Profile("NY", ini).GetString("N\xD8KKEL"), "\xE6\xF8\xE5");
    EXPECT_EQ(strayFiles(), 0);
}

// A key written with the value it holds leaves the file as it is, not replaced by
// a copy (no new file, no flush to disk); a value that differs, even in spelling
// or case, is written.
TEST_F(ProfileTest, WritingTheValueAKeyHoldsLeavesTheFileAlone) {
    writeFile(ini, "[Nylige filer]\nFil1=/a/veg.psl\nFil2=\n");
    const platform::Profile nylige("nylige filer", ini);
    struct stat foer {};
    ASSERT_EQ(::stat(ini.c_str(), &foer), 0);
    EXPECT_TRUE(nylige.WriteString("FIL1", "/a/veg.psl"));
    EXPECT_TRUE(nylige.WriteString("Fil2", ""));
    struct stat etter {};
    ASSERT_EQ(::stat(ini.c_str(), &etter), 0);
    EXPECT_EQ(etter.st_ino, foer.st_ino);
    EXPECT_EQ(readFile(ini), "[Nylige filer]\nFil1=/a/veg.psl\nFil2=\n");
    EXPECT_TRUE(nylige.WriteString("Fil1", "/a/Veg.psl"));
    EXPECT_TRUE(nylige.WriteString("Fil2", " "));
    EXPECT_EQ(readFile(ini), "[Nylige filer]\nFil1=/a/Veg.psl\nFil2=\" \"\n");
    EXPECT_EQ(strayFiles(), 0);
}

// A read trims blanks and takes off one pair of quotes; every value written reads
// back as it was, and a value that needs it is stored in quotes.
TEST_F(ProfileTest, EveryValueWrittenReadsBackAsItWas) {
    struct Tilfelle {
        const char* verdi;
        const char* lagret;  // the line as the file holds it
    };
    const Tilfelle tilfeller[] = {
        {"/a/veg.psl", "K=/a/veg.psl"},
        {"/a/veg .psl", "K=/a/veg .psl"},
        {"/a/veg.psl ", "K=\"/a/veg.psl \""},
        {" /a/veg.psl", "K=\" /a/veg.psl\""},
        {"\t", "K=\"\t\""},
        {"\"sitat\"", "K=\"\"sitat\"\""},
        {"'x'", "K=\"'x'\""},
        {"\"", "K=\""},
        {"\"\"", "K=\"\"\"\""},
        {"a\"b", "K=a\"b"},
        {"\"a", "K=\"a"},
        {"", "K="},
    };
    for (const bool crlf : {false, true}) {
        for (const Tilfelle& t : tilfeller) {
            writeFile(ini, crlf ? "[S]\r\nK=1\r\n" : "[S]\nK=1\n");
            const platform::Profile s("S", ini);
            ASSERT_TRUE(s.WriteString("K", t.verdi)) << t.verdi;
            EXPECT_EQ(s.GetString("K", "-"), t.verdi) << t.verdi;
            EXPECT_EQ(readFile(ini), std::string("[S]") + (crlf ? "\r\n" : "\n") + t.lagret + (crlf ? "\r\n" : "\n"))
                << t.verdi;
            // Written again, the same value leaves the file as it is.
            ASSERT_TRUE(s.WriteString("K", t.verdi)) << t.verdi;
            EXPECT_EQ(s.GetString("K", "-"), t.verdi) << t.verdi;
        }
    }
    EXPECT_EQ(strayFiles(), 0);
}

// A path comes back byte for byte whatever its names hold; one that Windows-1252 can
// hold is written as it always was, so that older files read as before.
TEST_F(ProfileTest, APathComesBackByteForByte) {
    struct Tilfelle {
        std::string sti;     // the file system's bytes (UTF-8 where they are text)
        std::string lagret;  // the value as the file holds it
    };
    const Tilfelle tilfeller[] = {
        {"/a/veg.psl", "/a/veg.psl"},
        {"/h/\xC3\x85pen/l\xC3\xB8ype \xE2\x82\xAC.psl", "/h/\xC5pen/l\xF8ype \x80.psl"},  // Åpen/løype €
        {"/h/\xC4\x8C\xC3\xA1hcesuolu/veg.psl", "file:///h/%C4%8C%C3%A1hcesuolu/veg.psl"},          // Čáhcesuolu
        {"/h/\xC5\x8Aj\xC3\xA1/\xC4\x90\xC5\xBD.psl", "file:///h/%C5%8Aj%C3%A1/%C4%90%C5%BD.psl"},  // Ŋjá/ĐŽ
        {"/h/\xD0\x9C\xD1\x83\xD1\x80 50%.psl", "file:///h/%D0%9C%D1%83%D1%80%2050%25.psl"},     // Мур 50%
        {"/h/\xF0\x9F\x9B\xA3 veg.psl", "file:///h/%F0%9F%9B%A3%20veg.psl"},                       // emoji
        {"/h/\xFF\xFE.psl", "file:///h/%FF%FE.psl"},  // bytes that are no UTF-8
        {"file://h/veg.psl", "file://file://h/veg.psl"},  // a plain text that reads as the other form
        {"veg \xC4\x8C.psl", "file://veg%20%C4%8C.psl"},     // relative
        {"", ""},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.sti);
        writeFile(ini, "[S]\nK=1\n");
        const platform::Profile s("S", ini);
        EXPECT_EQ(platform::profilePathText(fs::path(t.sti)), t.lagret);
        ASSERT_TRUE(s.WritePath("K", fs::path(t.sti)));
        EXPECT_EQ(readFile(ini), "[S]\nK=" + t.lagret + "\n");
        EXPECT_EQ(s.GetPath("K").native(), t.sti);
        EXPECT_EQ(platform::pathFromProfileText(t.lagret).native(), t.sti);
    }
    // Values of older files: Windows-1252 text, read as it always was; a damaged
    // escape stands for itself; a missing key gives the default.
    writeFile(ini, "[S]\nA=C:\\Veier\\\xD8st.psl\nB=file:///h/%C4%8Z%4\n");
    const platform::Profile s("S", ini);
    EXPECT_EQ(s.GetPath("A").native(), "C:\\Veier\\\xC3\x98st.psl");
    EXPECT_EQ(s.GetPath("B").native(), "/h/\xC4%8Z%4");
    EXPECT_EQ(s.GetPath("C", "x.rtf").native(), "x.rtf");
    EXPECT_EQ(s.GetPath("C").native(), "");
}

// What the file could hold but a read would not give back is refused, and the old
// file stays as it was: a value that makes the file larger than any settings file
// the reader takes.
TEST_F(ProfileTest, AWriteThatWouldNotReadBackLeavesTheOldFile) {
    writeFile(ini, "[S]\nK=1\n");
    const platform::Profile s("S", ini);
    errno = 0;
    EXPECT_FALSE(s.WriteString("K", std::string(5u << 20, 'x')));
    EXPECT_NE(errno, 0);
    EXPECT_EQ(readFile(ini), "[S]\nK=1\n");
    EXPECT_EQ(s.GetString("K"), "1");
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ProfileTest, NewFileAndWindowsLineEnds) {
    const platform::Profile krasj("Krasj", dir / "Gjenoppretting.ini");
    ASSERT_TRUE(krasj.WriteString("Prosjekt", ""));
    EXPECT_EQ(readFile(dir / "Gjenoppretting.ini"), "[Krasj]\nProsjekt=\n");

    writeFile(ini, "[A]\r\nx=1\r\n");
    ASSERT_TRUE(platform::Profile("a", ini).WriteInt("y", -4));
    EXPECT_EQ(readFile(ini), "[A]\r\nx=1\r\ny=-4\r\n");
    EXPECT_EQ(platform::Profile("a", ini).GetInt("Y", 0), -4);
}

TEST_F(ProfileTest, RefusesTextThatWouldBreakTheFile) {
    writeFile(ini, "[S]\nK=1\n");
    const platform::Profile s("S", ini);
    for (const char* key : {"", "a=b", "a\nb", ";x", "[x"}) {
        errno = 0;
        EXPECT_FALSE(s.WriteString(key, "v")) << key;
        EXPECT_EQ(errno, EINVAL) << key;
    }
    EXPECT_FALSE(s.WriteString("K", "line\nbreak"));
    EXPECT_FALSE(platform::Profile("a]b", ini).WriteString("K", "v"));
    EXPECT_EQ(readFile(ini), "[S]\nK=1\n");
}

TEST_F(ProfileTest, ReadOnlyFileIsReported) {
    writeFile(ini, "[S]\nK=1\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    errno = 0;
    EXPECT_FALSE(platform::Profile("S", ini).WriteInt("K", 2));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(readFile(ini), "[S]\nK=1\n");
    EXPECT_EQ(platform::Profile("S", ini).GetInt("K", 0), 1);
    EXPECT_EQ(strayFiles(), 0);
}

// On a read-only file system the settings file and a new file beside it fail for
// the same cause, EROFS, so that a message names one cause for the one folder.
TEST_F(ProfileTest, AReadOnlyFileSystemIsReportedAsSuch) {
    writeFile(ini, "[S]\nK=1\n");
    testsupport::ReadOnlyFolder skrivebeskyttet(dir.string());
    errno = 0;
    EXPECT_FALSE(platform::Profile("S", ini).WriteInt("K", 2));
    EXPECT_EQ(errno, EROFS);
    errno = 0;
    EXPECT_FALSE(platform::writeFileAtomically(dir / "ny.ini", "[S]\n"));
    EXPECT_EQ(errno, EROFS);
    EXPECT_EQ(readFile(ini), "[S]\nK=1\n");
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ProfileTest, MissingFolderIsReported) {
    errno = 0;
    EXPECT_FALSE(platform::Profile("S", dir / "mangler" / "x.ini").WriteInt("K", 2));
    EXPECT_EQ(errno, ENOENT);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFileIntact) {
    // A file-size limit makes the write of the new contents fail half-way, as a
    // full disk would.
    const std::string old = "[S]\nK=1\n";
    writeFile(ini, old);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    const bool written = platform::Profile("S", ini).WriteString("K", std::string(10000, 'x'));
    const int error = errno;
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readFile(ini), old);
    EXPECT_EQ(strayFiles(), 0);
}

TEST_F(ProfileTest, KeepsPermissionsAndWritesThroughLinks) {
    writeFile(ini, "[S]\n");
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const fs::path link = dir / "link.ini";
    fs::create_symlink(ini, link);
    ASSERT_TRUE(platform::Profile("S", link).WriteInt("K", 5));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(ini), "[S]\nK=5\n");
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
