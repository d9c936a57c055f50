// The reasons a message gives for a file that cannot be read: the place in the file
// turned into its line (plain and gzip alike), "Lesefeil" with its line or offset,
// and the program's texts without the class and method in front.

#include "core/errors/ReadError.h"
#include "core/persistent/Errors.h"
#include "core/persistent/XLesefeil.h"
#include "core/persistent/Master.h"
#include "core/persistent/TIStream.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/XRead.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct MedLinje : std::runtime_error, readerror::LineInfo {
    MedLinje() : std::runtime_error("Lesefeil") {}
    long Line() const override { return 7; }
};

// An error of a text format, on a line of its own choosing.
struct PaaLinje : std::runtime_error, readerror::LineInfo {
    PaaLinje(long linje, std::string grunn = {})
        : std::runtime_error("Vertikalkurvatur::ImporterNYLP: Formatfeil"), linje_(linje), grunn_(std::move(grunn)) {}
    long Line() const override { return linje_; }
    std::string Why() const override { return grunn_; }
    long linje_;
    std::string grunn_;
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
    EXPECT_EQ(readerror::InFile(ren, MedLinje()), navn + "Lesefeil på linje 7 (filen har bare 3 linjer).");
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

// Every refusal of the reader names the line it stops at and the value there as the
// file writes it (the bytes it cannot read among them), or says that the input
// ended: never a place in bytes alone. The value travels with the error from the
// reader, also where a reader refuses a value it has read (it stands on the value's
// line, not on the next one) or checks a value read a few fields before.
TEST(ReadError, TheReaderNamesTheFieldItRefusesAsWrittenOnItsLine) {
    using Read = std::function<void(Persistent::TIStream&)>;
    const auto heltall = [](Persistent::TIStream& in) {
        int v = 0;
        in >> v;
    };
    const auto tall = [](Persistent::TIStream& in) {
        double v = 0;
        in >> v;
    };
    const auto to = [](Read a, Read b) { return [a, b](Persistent::TIStream& in) { a(in); b(in); }; };
    struct Tilfelle {
        const char* hva;
        std::string tekst;
        Read les;
        std::string ventet;
    };
    const Tilfelle tilfeller[] = {
        {"a decimal where an integer stands", "VKRV 3\n4.0\n",
         [&](Persistent::TIStream& in) { in.ReadHeader({"VKRV", 3}); heltall(in); },
         "Linje 2 har verdien \xAB" "4.0\xBB, som ikke kan leses: her skal det st\xE5 et heltall."},
        {"a letter after a number", "1\n\n12x 5\n", to(heltall, tall),
         "Linje 3 har verdien \xAB" "12x\xBB, som ikke kan leses: her skal det st\xE5 et tall."},
        {"a word", "VPAR 1\n", tall,
         "Linje 1 har verdien \xABVPAR\xBB, som ikke kan leses: her skal det st\xE5 et tall."},
        {"NaN as nan", "1\nNaN\n", to(tall, tall),
         "Linje 2 har verdien NaN, som ikke er et tall en parsell kan holde."},
        {"Infinity", "-Infinity\n", tall, "Linje 1 har verdien -Infinity, som ikke er et tall en parsell kan holde."},
        {"a bool of 2", "2\n",
         [](Persistent::TIStream& in) {
             bool b = false;
             in >> b;
         },
         "Linje 1 har verdien \xAB" "2\xBB, som ikke kan leses: her skal det st\xE5 0 eller 1."},
        {"a sign on a count", "-0\n", [](Persistent::TIStream& in) { in.ReadCount(); },
         "Linje 1 har verdien \xAB-0\xBB, som ikke kan leses: her skal det st\xE5 et heltall uten fortegn."},
        {"a count the rest cannot hold", "5\n1\n", [](Persistent::TIStream& in) { in.ReadCount(2); },
         "Linje 1 har verdien \xAB" "5\xBB, som ikke kan leses: resten av filen har ikke plass til s\xE5 mange."},
        {"a byte that is no character", std::string("1\x01") + "5\n", tall,
         "Linje 1 har verdien \xAB" "1?5\xBB (tegn nr. 2 har kode 1), som ikke kan leses: her skal det st\xE5 et "
         "tall."},
        {"a field longer than a message shows", std::string(100, '7') + "x\n", tall,
         "Linje 1 har verdien \xAB" + std::string(Persistent::ReadField::kLongestShown, '7') +
             "...\xBB, som ikke kan leses: her skal det st\xE5 et tall."},
        // A reader that refuses a value it has read: on the value's line.
        {"a value refused once read", "0.005\n0\nMSTK 1\n",
         [&](Persistent::TIStream& in) {
             tall(in);
             tall(in);
             in.ThrowInputError("en m\xE5lestokk er st\xF8rre enn 0");
         },
         "Linje 2 har verdien \xAB" "0\xBB, som ikke kan leses: en m\xE5lestokk er st\xF8rre enn 0."},
        {"an object refused once read", "1 2\n3\n",
         [&](Persistent::TIStream& in) {
             tall(in);
             tall(in);
             throw Persistent::XLesefeil(in);
         },
         "Linje 1 har verdien \xAB" "2\xBB, som ikke kan leses."},
        {"an object refused once read, saying why", "1 2\n3\n",
         [&](Persistent::TIStream& in) {
             tall(in);
             tall(in);
             throw Persistent::XLesefeil(in, "punktet er likt punktet foran");
         },
         "Linje 1: punktet er likt punktet foran."},
        // A point's two values read, then each checked: the refused one is named.
        {"a coordinate checked after the next value", "0\n1e15 5\n",
         [&](Persistent::TIStream& in) {
             double x = 0, y = 0;
             in >> x >> x >> y;
             PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, y, PSL::RoadValueRole::Geometry);
             PSL::CheckReadRoadValue(in, PSL::RoadQuantity::Coordinate, x, PSL::RoadValueRole::Geometry);
         },
         "Linje 2 har koordinaten 1e+15 (skrevet \xAB" "1e15\xBB), som er utenfor det en parsell kan holde "
         "(koordinater fra -100000000 til 100000000)."},
        // An object's header as the file writes it.
        {"another part", "VKRX 3\n", [](Persistent::TIStream& in) { in.ReadHeader({"VKRV", 3}); },
         "Linje 1 har en annen del (\xABVKRX 3\xBB) der programmet venter en del (\"VKRV\"): filen er skadet eller av "
         "en annen type."},
        {"a newer part", "0\nVKRV 9\n",
         [&](Persistent::TIStream& in) {
             tall(in);
             in.ReadHeader({"VKRV", 3});
         },
         "Linje 2 har delen \xABVKRV 9\xBB, som er laget av en nyere versjon av programmet og ikke kan leses av denne "
         "versjonen."},
        {"a part no version knows", "XQXQ 1\n", [](Persistent::TIStream& in) { Persistent::ReadObject(in); },
         "Linje 1 har en del programmet ikke kjenner (\xABXQXQ 1\xBB): filen er skadet eller laget av en nyere "
         "versjon av programmet."},
        // Nothing to name: the input ends.
        {"the end", "1\n", to(heltall, heltall), "Filen slutter for tidlig, p\xE5 linje 1."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        std::istringstream kilde(t.tekst);
        PSL::TIStream_PSL in(kilde);
        try {
            t.les(in);
            ADD_FAILURE() << "read";
        } catch (const std::exception& e) {
            EXPECT_EQ(readerror::InText(t.tekst, e), t.ventet);
        }
    }
}

// The text formats (a centre line's 10-tabell, a vertical alignment's NYLP and VIPS,
// a cross-section file) name the line they refuse as the file writes it, and say so
// where there is no such line or nothing at all in the file.
TEST(ReadError, ATextFormatsRefusalShowsItsLineAsWritten) {
    const fs::path mappe = tavo::test::freshDir("readerror-lines");
    const fs::path fil = mappe / "v.nyl";
    tavo::test::writeFile(fil, "0 10 300\n\n120 x 2000\r\n" + std::string(100, '9') + "\n1\x02" "2\n");
    const fs::path tom = mappe / "tom.nyl";
    tavo::test::writeFile(tom, "");
    struct Tilfelle {
        const char* hva;
        fs::path fil;
        PaaLinje feil;
        std::string ventet;  // after "Filen "<path>": "
    };
    const Tilfelle tilfeller[] = {
        {"a line", fil, PaaLinje(3), "Formatfeil p\xE5 linje 3 (\xAB" "120 x 2000\xBB)."},
        {"a line and why", fil, PaaLinje(1, "linjen gir 300.000 som siste profilnummer"),
         "Formatfeil p\xE5 linje 1 (\xAB" "0 10 300\xBB): linjen gir 300.000 som siste profilnummer."},
        {"an empty line", fil, PaaLinje(2), "Formatfeil p\xE5 linje 2 (en tom linje)."},
        {"a long line", fil, PaaLinje(4), "Formatfeil p\xE5 linje 4 (\xAB" + std::string(80, '9') + "...\xBB)."},
        {"a control character", fil, PaaLinje(5), "Formatfeil p\xE5 linje 5 (\xAB" "1?2\xBB)."},
        {"no such line", fil, PaaLinje(7), "Formatfeil p\xE5 linje 7 (filen har bare 5 linjer)."},
        {"an empty file", tom, PaaLinje(0), "Formatfeil: filen er tom."},
        {"before the first line of a file with lines", fil, PaaLinje(0), "Formatfeil"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        EXPECT_EQ(readerror::InFile(t.fil, t.feil), "Filen \"" + t.fil.string() + "\": " + t.ventet);
    }
    // Without the file, the line alone.
    EXPECT_EQ(readerror::Reason(PaaLinje(3)), "Formatfeil p\xE5 linje 3.");
}

}  // namespace
