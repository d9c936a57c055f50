// The reasons a message gives for a file that cannot be read: the place in the file
// turned into its line (plain and gzip alike), "Lesefeil" with its line or offset,
// and the program's texts without the class and method in front.

#include "core/errors/ReadError.h"
#include "core/persistent/Errors.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/XRead.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct MedLinje : std::runtime_error, readerror::LineInfo {
    MedLinje() : std::runtime_error("Lesefeil") {}
    long Line() const override { return 7; }
};

TEST(ReadError, ThePlaceInTheFileBecomesItsLine) {
    const fs::path mappe = tavo::test::freshDir("readerror");
    const std::string tekst = "TAVO 412\nVKRV 3\n12 x\n";
    const fs::path ren = mappe / "ren.psl";
    tavo::test::writeFile(ren, tekst);
    const fs::path pakket = mappe / "pakket.psl";
    gzFile gz = gzopen(pakket.c_str(), "wb");
    gzwrite(gz, tekst.data(), static_cast<unsigned>(tekst.size()));
    gzclose(gz);
    const std::string navn = "Filen \"" + ren.string() + "\": ";
    struct Tilfelle {
        const char* hva;
        fs::path fil;
        std::streamoff sted;
        bool lesefeil;
        std::string ventet;  // after "Filen "<path>": "
    };
    const Tilfelle tilfeller[] = {
        {"a value on line 3", ren, 19, false, "Linje 3 har en verdi som ikke kan leses."},
        {"the end", ren, std::streamoff(tekst.size()), false, "Filen slutter for tidlig, på linje 3."},
        {"gzip: a value on line 3", pakket, 19, false, "Linje 3 har en verdi som ikke kan leses."},
        {"no place", ren, -1, false, "Filen slutter for tidlig, eller den har en verdi som ikke kan leses."},
        {"beyond the file", ren, 1000, false,
         "Filen slutter for tidlig, eller den har en verdi som ikke kan leses (ved tegn nr. 1001)."},
        {"Lesefeil", ren, 16, true, "Lesefeil på linje 3."},
        {"Lesefeil without a place", ren, -1, true, "Lesefeil."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const std::string fil = "Filen \"" + t.fil.string() + "\": ";
        if (t.lesefeil)
            EXPECT_EQ(readerror::InFile(t.fil, Persistent::XLesefeil(t.sted)), fil + t.ventet);
        else
            EXPECT_EQ(readerror::InFile(t.fil, PSL::XRead(std::streampos(t.sted))), fil + t.ventet);
    }
    EXPECT_EQ(readerror::InFile(ren, MedLinje()), navn + "Lesefeil på linje 7.");
    // A line the reader refused for its length is said to be too long, on its line
    // (plain and gzip), not to hold a value that cannot be read.
    for (const fs::path& fil : {ren, pakket})
        EXPECT_EQ(readerror::InFile(fil, PSL::XLineTooLong(std::streampos(19), 4096)),
                  "Filen \"" + fil.string() + "\": Linje 3 er lengre enn en parsellfil kan holde: en linje kan ha "
                  "høyst 4096 tegn.");
    EXPECT_EQ(readerror::Reason(PSL::XLineTooLong(std::streampos(-1), 4096)),
              "En linje i filen er lengre enn en parsellfil kan holde: en linje kan ha høyst 4096 tegn.");
    EXPECT_EQ(readerror::Reason(Persistent::XLesefeil(4)), "Lesefeil ved tegn nr. 5.");
}

// A place in a text held in memory has the line the same place has in a file of
// that text: one count of lines for both.
TEST(ReadError, ThePlaceInATextIsOnTheLineItIsOnInTheFile) {
    const std::string tekst = "TAVO 412\nVKRV 3\n\n12 x\n";
    const fs::path fil = tavo::test::freshDir("readerror-text") / "tekst.psl";
    tavo::test::writeFile(fil, tekst);
    const struct {
        long long sted;
        std::optional<long> linje;
    } tilfeller[] = {{0, 1}, {8, 1}, {9, 2}, {16, 3}, {17, 4}, {static_cast<long long>(tekst.size()), 5},
                     {static_cast<long long>(tekst.size()) + 1, std::nullopt}, {-1, std::nullopt}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.sted);
        EXPECT_EQ(readerror::LineInText(tekst, t.sted), t.linje);
        EXPECT_EQ(readerror::LineOf(fil, t.sted), t.linje);
    }
}

TEST(ReadError, TheProgramsTextsWithoutClassAndMethod) {
    struct Tilfelle {
        const char* tekst;
        const char* ventet;
    };
    const Tilfelle tilfeller[] = {
        {"Parsell::Open: Kan ikke lese parsellfilen!", "Kan ikke lese parsellfilen!"},
        {"tkl::sosi::FeatureRegister::FeatureRegister: Lesefeil i temakodefilen!", "Lesefeil i temakodefilen!"},
        {"Vertikalkurvatur::ImporterNYLP: Formatfeil", "Formatfeil"},
        {"Parsell::ImporterLengdeprofilSOSI: Not implemented!", "Denne filtypen kan ikke leses ennå."},
        {"SOSI: Feil i filen!", "SOSI: Feil i filen!"},
        {"Lesefeil", "Lesefeil"},
        {"A::B:", "A::B:"},
    };
    for (const Tilfelle& t : tilfeller)
        EXPECT_EQ(readerror::Reason(std::runtime_error(t.tekst)), t.ventet) << t.tekst;
    EXPECT_EQ(readerror::Reason(Persistent::XType("TULL", "TAVO")), "Filen er ikke en Tavo-parsell.");
    EXPECT_EQ(readerror::Reason(Persistent::XVersion("VKRV")),
              "Filen er laget av en nyere versjon av programmet (\"VKRV\") og kan ikke leses av denne versjonen.");
    EXPECT_EQ(readerror::Reason(std::ios_base::failure("basic_ios::clear: iostream error")),
              "Filen kan ikke leses: den slutter for tidlig eller er skadet.");
    // A system call's failure in the user's words, whichever way it came.
    EXPECT_EQ(readerror::Reason(std::filesystem::filesystem_error("cannot open", "/x/y", std::make_error_code(std::errc::permission_denied))),
              "Filen kan ikke leses: ingen tilgang.");
    EXPECT_EQ(readerror::Reason(std::system_error(EIO, std::generic_category(), "read")),
              "Filen kan ikke leses: lese- eller skrivefeil p\xE5 disken.");
}

}  // namespace
