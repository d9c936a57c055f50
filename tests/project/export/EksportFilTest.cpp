// Writing an export file: CR LF for every LF however the writer's bytes fall against
// the buffer, the file whole or not at all, and the targets refused before the writer
// starts.

#include "project/export/EksportFil.h"
#include "toolkit/util/LoadString.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBuffer = 1 << 16;

std::vector<std::string> Navn(const fs::path& mappe) {
    std::vector<std::string> navn;
    for (const auto& e : fs::directory_iterator(mappe)) navn.push_back(e.path().filename().string());
    return navn;
}

// The message of what SkrivFil threw, or "" when it threw nothing.
std::string Feil(const fs::path& fil, const std::function<void(std::ostream&)>& skriv) {
    try {
        eksport::SkrivFil(fil, skriv);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(EksportFilTest, EveryLfBecomesCrLfWhereverTheWritesFall) {
    EXPECT_EQ(eksport::MedCrLf("\nA\r\nB\n\r\r\n"), "\r\nA\r\nB\r\n\r\r\n");
    const auto xer = [](std::size_t n, const char* hale) { return std::string(n, 'x').append(hale); };
    std::string linjer;
    while (linjer.size() < 3 * kBuffer) linjer += "10\n1234.567\n";
    struct Tilfelle {
        const char* navn;
        std::string tekst;
    };
    const Tilfelle tilfeller[] = {
        {"nothing", ""},
        {"LF first and last", "\nA\n"},
        {"CR LF kept", "a\r\nb\n\r\n"},
        {"CR at the buffer's end, LF after it", xer(kBuffer - 1, "\r\ny\n")},
        {"LF just after the buffer", xer(kBuffer, "\nz")},
        {"CR alone at the buffer's end", xer(kBuffer - 1, "\rz\n")},
        {"short lines over three buffers", linjer},
    };
    struct Maate {
        const char* navn;
        std::function<void(std::ostream&, const std::string&)> skriv;
    };
    const Maate maater[] = {
        {"whole", [](std::ostream& o, const std::string& t) { o << t; }},
        {"by byte",
         [](std::ostream& o, const std::string& t) {
             for (char c : t) o.put(c);
         }},
        {"in pieces of 7, flushed",
         [](std::ostream& o, const std::string& t) {
             for (std::size_t i = 0; i < t.size(); i += 7)
                 o.write(t.data() + i, static_cast<std::streamsize>(std::min<std::size_t>(7, t.size() - i)))
                     << std::flush;
         }},
    };
    const fs::path mappe = tavo::test::freshDir("eksportfil-crlf");
    const fs::path fil = mappe / "ut.dxf";
    for (const Tilfelle& t : tilfeller)
        for (const Maate& m : maater) {
            ASSERT_EQ(Feil(fil, [&](std::ostream& o) { m.skriv(o, t.tekst); }), "") << t.navn << ", " << m.navn;
            EXPECT_EQ(tavo::test::readFile(fil), eksport::MedCrLf(t.tekst)) << t.navn << ", " << m.navn;
        }
    EXPECT_EQ(Navn(mappe), std::vector<std::string>{"ut.dxf"});
}

TEST(EksportFilTest, AWriterThatFailsLeavesTheFileAsItWas) {
    const fs::path mappe = tavo::test::freshDir("eksportfil-feil");
    const fs::path fil = mappe / "ut.kof";
    tavo::test::writeFile(fil, "gammel");
    // Half way, past what the buffers hold, so that part of it has reached the disk.
    EXPECT_EQ(Feil(fil,
                   [](std::ostream& o) {
                       o << std::string(5 * kBuffer, 'x');
                       throw std::runtime_error("halvveis");
                   }),
              "halvveis");
    EXPECT_EQ(tavo::test::readFile(fil), "gammel");
    // A writer whose stream failed on its own: the text alone, with no reason.
    EXPECT_EQ(Feil(fil,
                   [](std::ostream& o) {
                       o << "noe\n";
                       o.setstate(std::ios::failbit);
                   }),
              tkl::LoadStringA(21010));
    EXPECT_EQ(tavo::test::readFile(fil), "gammel");
    EXPECT_EQ(Navn(mappe), std::vector<std::string>{"ut.kof"});
}

// The cause in Norwegian, never the system's English: after the program's text where
// that text names the cause, alone where it does not.
TEST(EksportFilTest, ATargetThatCannotBeWrittenIsRefusedBeforeTheWriterStarts) {
    const fs::path mappe = tavo::test::freshDir("eksportfil-nekt");
    tavo::test::writeFile(mappe / "les.dxf", "gammel");
    ::chmod((mappe / "les.dxf").c_str(), 0444);
    fs::create_directory(mappe / "mappe.dxf");
    struct Tilfelle {
        fs::path fil;
        std::string melding;
        bool skriver;  // whether the writer runs (the name is refused only at the end)
    };
    const std::string kanIkke = tkl::LoadStringA(21010);
    // A name longer than a folder entry holds.
    std::string langt(304, 'n');
    langt.replace(300, 4, ".dxf");
    const Tilfelle tilfeller[] = {
        {mappe / "les.dxf", kanIkke + "\nIngen tilgang.", false},
        {mappe / "mappe.dxf", kanIkke + "\nDet er en mappe, ikke en fil.", false},
        {mappe / "finnes-ikke" / "ut.dxf", "Filen kan ikke skrives: filen eller mappen finnes ikke.", false},
        {mappe / "les.dxf" / "ut.dxf", "Filen kan ikke skrives: en del av stien er en fil, ikke en mappe.", false},
        {mappe / langt, "Filen kan ikke skrives: navnet er for langt.", true},
    };
    for (const Tilfelle& t : tilfeller) {
        bool skrev = false;
        const std::string melding = Feil(t.fil, [&](std::ostream& o) {
            skrev = true;
            o << "noe\n";
        });
        EXPECT_EQ(melding, t.melding) << t.fil;
        EXPECT_EQ(skrev, t.skriver) << t.fil;
    }
    EXPECT_EQ(tavo::test::readFile(mappe / "les.dxf"), "gammel");
    std::vector<std::string> navn = Navn(mappe);
    std::sort(navn.begin(), navn.end());
    EXPECT_EQ(navn, (std::vector<std::string>{"les.dxf", "mappe.dxf"}));
}

// A file system that fills up while the export is written (a file size limit: the
// write fails with EFBIG, as a full disk fails with ENOSPC): the cause in Norwegian,
// and the file that was there whole.
TEST(EksportFilTest, AFileSystemThatFillsUpIsSaidInNorwegianAndTheOldFileStays) {
    const fs::path mappe = tavo::test::freshDir("eksportfil-full");
    const fs::path fil = mappe / "ut.kof";
    tavo::test::writeFile(fil, "gammel");
    std::string melding;
    {
        tavo::test::FileSizeLimit grense(4096);
        melding = Feil(fil, [](std::ostream& o) { o << std::string(5 * kBuffer, 'x'); });
    }
    EXPECT_EQ(melding, "Filen kan ikke skrives: filen blir for stor.");
    EXPECT_EQ(tavo::test::readFile(fil), "gammel");
    EXPECT_EQ(Navn(mappe), std::vector<std::string>{"ut.kof"});
}

}  // namespace
