// The layer definitions: defaults and keys, the order of a whole read or write, the
// ".lagdef" file (other keys kept, missing keys at their defaults), the layer-name
// rule and the five options.

#include "core/psl/Storable.h"
#include "platform/Profile.h"
#include "project/export/Lagdefinisjoner.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CR LF pair as it is on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Les(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Some tests share a name, such as "lang.lagdef", and mkfifo and create_symlink fail on a name
// that is taken, so a leftover is removed first. A missing file or folder does not make remove
// throw, and a link is removed without touching its target.
fs::path Fil(const char* navn) {
    const fs::path p = tavo::test::homeDir() / navn;
    fs::remove(p);
    return p;
}

// The names hold one byte per letter, so \xD8, \xC6 and \xC5 are the Norwegian letters, while the
// keys spell them in ASCII: slot 4 is KJ\xD8REFELT under the key KjoerefeltLag.
TEST(LagdefinisjonerTest, DefaultsAndKeys) {
    const auto d = Lagdefinisjoner::Standarder();
    EXPECT_EQ(d.navn[0], "MIDTRABATT");
    EXPECT_EQ(d.navn[4], "KJ\xD8REFELT");
    EXPECT_EQ(d.navn[22], "TERRENGSKJ\xC6RING");
    EXPECT_EQ(d.navn[23], "CL");
    EXPECT_EQ(d.navn[24], "_V");
    EXPECT_EQ(d.navn[25], "_H");
    EXPECT_EQ(d.navn[26], "_FLATE");
    EXPECT_EQ(d.navn[27], "SYMBOLIKK");
    EXPECT_EQ(d.navn[28], "P\xC5SKRIFT");
    EXPECT_EQ(Lagdefinisjoner::Noekkel(4), "KjoerefeltLag");
    EXPECT_EQ(Lagdefinisjoner::Noekkel(16), "PlanumLag");
    EXPECT_EQ(Lagdefinisjoner::Seksjon(), "Eksport av geometri");
}

TEST(LagdefinisjonerTest, WrittenInSettingsOrderWithOtherKeysKept) {
    const fs::path fil = Fil("a.lagdef");
    {
        std::ofstream o(fil, std::ios::binary);
        // One foreign section and one unknown key inside the section that is about to be written:
        // both must survive the write.
        o << "[Annet]\r\nX=1\r\n[Eksport av geometri]\r\nEgen=behold\r\n";
    }
    auto d = Lagdefinisjoner::Standarder();
    // A value that differs from its default shows that the object's own names are written.
    d.navn[4] = "VEG";
    ASSERT_TRUE(d.SkrivFil(fil));
    const std::string tekst = Les(fil);
    EXPECT_NE(tekst.find("X=1"), std::string::npos);
    EXPECT_NE(tekst.find("Egen=behold"), std::string::npos);
    // CL first, the themes in slot order, then the suffixes, labels, symbols, surfaces.
    std::vector<std::size_t> pos;
    for (const char* k : {"CLLag=", "MidtrabattLag=", "KjoerefeltLag=VEG", "TerrengLag=", "SuffiksVenstre=",
                          "SuffiksHoeyre=", "PaaskriftLag=", "SymbolikkLag=", "SuffiksFlater="}) {
        pos.push_back(tekst.find(k));
        // A missing key must stop the test here: npos is the largest value, so at the end of the
        // list it would still count as sorted.
        ASSERT_NE(pos.back(), std::string::npos) << k;
    }
    EXPECT_TRUE(std::is_sorted(pos.begin(), pos.end())) << tekst;
    // The equals sign matters: "PaaskriftLag=" is in the file, and a search for "Paaskrift" alone
    // would find it.
    EXPECT_EQ(tekst.find("Paaskrift="), std::string::npos) << "the options are not in a .lagdef file";
    EXPECT_EQ(Lagdefinisjoner::LesFil(fil).navn, d.navn);
}

TEST(LagdefinisjonerTest, MissingKeysTakeTheirDefaults) {
    const fs::path fil = Fil("b.lagdef");
    {
        std::ofstream o(fil, std::ios::binary);
        o << "[Eksport av geometri]\r\nCLLag=SENTER\r\nSuffiksVenstre=-V\r\n";
    }
    const auto d = Lagdefinisjoner::LesFil(fil);
    // The expected set starts from the defaults, so the comparison also catches a value that lands
    // in a neighbouring slot.
    auto ventet = Lagdefinisjoner::Standarder();
    ventet.navn[23] = "SENTER";
    ventet.navn[24] = "-V";
    EXPECT_EQ(d.navn, ventet.navn);
}

// A ".lagdef" file with lines of 8 MB: a layer name that long reads as it is, and a
// comment, a broken section header and an unknown key of that length before and in
// the section change nothing else.
TEST(LagdefinisjonerTest, LongLinesAroundTheNames) {
    // 200u << 10 is 204,800 characters.
    const std::string lang(200u << 10, 'K');
    const fs::path fil = Fil("lang.lagdef");
    {
        std::ofstream o(fil, std::ios::binary);
        // The long header has no closing bracket. The real section follows it, and a known key
        // stands after each long line, so a reader that stopped or lost its place there would miss
        // KjoerefeltLag or SuffiksVenstre.
        o << ";" << lang << "\r\n[" << lang << "\r\n[Eksport av geometri]\r\nCLLag=SENTER\r\n" << lang
          << "=x\r\nKjoerefeltLag=" << std::string(255, 'K') << "\r\nSuffiksVenstre=-V\r\n";
    }
    const auto d = Lagdefinisjoner::LesFil(fil);
    auto ventet = Lagdefinisjoner::Standarder();
    ventet.navn[Lagdefinisjoner::kSenterlinje] = "SENTER";
    ventet.navn[Lagdefinisjoner::kSuffiksVenstre] = "-V";
    ventet.navn[4] = std::string(255, 'K');
    EXPECT_EQ(d.navn, ventet.navn);
}

// A layer name longer than DXF takes, a file far larger than any layer definitions,
// and what is no file at all are refused with a message that names the file.
TEST(LagdefinisjonerTest, RefusedFiles) {
    const fs::path navn = Fil("navn.lagdef");
    // 256 characters is one more than the longest name read in the test above, so this pins the
    // limit from the other side.
    tavo::test::writeFile(navn, "[Eksport av geometri]\nKjoerefeltLag=" + std::string(256, 'K') + "\n");
    const fs::path stor = Fil("stor.lagdef");
    // 16u << 20 is 16,777,216 characters. The name is also too long, but the message must be about
    // the file's size, so the size has to be judged first.
    tavo::test::writeFile(stor, "[Eksport av geometri]\nKjoerefeltLag=" + std::string(16u << 20, 'K') + "\n");
    const fs::path kanal = Fil("kanal.lagdef");
    // A plain blocking open of a pipe that has no writer waits without end, so the kind of file
    // must be known before such an open.
    ASSERT_EQ(::mkfifo(kanal.c_str(), 0600), 0);
    const fs::path null = Fil("null.lagdef");
    // The link leads to a device that never reaches an end of file; it has to be judged by its
    // target, not by the link.
    fs::create_symlink("/dev/zero", null);
    struct Tilfelle {
        fs::path fil;
        const char* del;
    };
    for (const Tilfelle& t : {Tilfelle{navn, "256 tegn"}, Tilfelle{stor, "for stor"}, Tilfelle{kanal, "ikke en vanlig fil"},
                              Tilfelle{null, "ikke en vanlig fil"}}) {
        SCOPED_TRACE(t.fil.string());
        try {
            Lagdefinisjoner::LesFil(t.fil);
            // ADD_FAILURE records the failure and goes on, so the remaining files are still tried.
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(t.del), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(t.fil.string()), std::string::npos) << e.what();
        }
    }
}

// A layer name longer than the file's reader takes is refused before a key is
// written, naming the name's key and length; the file stays as it was.
TEST(LagdefinisjonerTest, ANameTheReaderRefusesIsNotWritten) {
    const fs::path fil = Fil("lang.lagdef");
    const std::string foer = "[Eksport av geometri]\r\nSenterlinjeLag=SENTER\r\n";
    tavo::test::writeFile(fil, foer);
    Lagdefinisjoner d = Lagdefinisjoner::Standarder();
    // Slot 4 is not the first one written: CLLag and MidtrabattLag come before KjoerefeltLag. A
    // length check made key by key would therefore have changed the file before it reached this
    // name.
    d.navn[4] = std::string(256, 'K');
    try {
        d.SkrivFil(fil);
        ADD_FAILURE() << "written";
    } catch (const PSL::XWriteRefused& e) {
        EXPECT_NE(std::string(e.what()).find("lagnavnet " + std::string(Lagdefinisjoner::Noekkel(4)) + " har 256 tegn"),
                  std::string::npos)
            << e.what();
    }
    // Compared byte for byte, so a single added key would show.
    EXPECT_EQ(tavo::test::readFile(fil), foer);
    // 255 characters is the longest name that passes, and the same object can be written once the
    // name is shortened.
    d.navn[4] = std::string(255, 'K');
    ASSERT_TRUE(d.SkrivFil(fil));
    EXPECT_EQ(Lagdefinisjoner::LesFil(fil).navn, d.navn);
}

// The parent folder does not exist. This failure comes back as false, unlike a refused name, which
// throws.
TEST(LagdefinisjonerTest, UnwritableFileFails) {
    const fs::path fil = Fil("mappe-finnes-ikke/x.lagdef");
    EXPECT_FALSE(Lagdefinisjoner::Standarder().SkrivFil(fil));
}

// SjekkLagnavn returns the name without its outer spaces, or throws with that trimmed name as the
// message: " a<b " fails as "a<b". An empty or blank name is valid and gives an empty string.
TEST(LagdefinisjonerTest, LayerNameRule) {
    struct Tilfelle {
        std::string navn;
        bool gyldig;
        std::string trimmet;
    };
    // "A\x01" and "B" are separate literals because B is a hex digit and would otherwise become
    // part of the escape.
    const Tilfelle tilfeller[] = {
        {"  VEG  ", true, "VEG"},     {"", true, ""},           {"   ", true, ""},
        {"A B", false, "A B"},        {"A.B", false, "A.B"},    {"A%B", false, "A%B"},
        {"A-B_C1", true, "A-B_C1"},   {"KJ\xD8REFELT", true, "KJ\xD8REFELT"},
        {"A\x80", false, "A\x80"},    {"A\xA3", false, "A\xA3"}, {"A\xA6", false, "A\xA6"},
        {"A\xAC", false, "A\xAC"},    {"A\x01" "B", false, "A\x01" "B"}, {"A\x7F", false, "A\x7F"},
        {" a<b ", false, "a<b"},
    };
    for (const auto& t : tilfeller) {
        if (t.gyldig) {
            EXPECT_EQ(SjekkLagnavn(t.navn), t.trimmet) << t.navn;
        } else {
            try {
                SjekkLagnavn(t.navn);
                ADD_FAILURE() << "accepted: " << t.navn;
            } catch (const XUgyldigLagnavn& e) {
                EXPECT_EQ(e.what(), t.trimmet);
            }
        }
    }
    // The list ends with a space: it is no valid character in itself, and names with outer spaces
    // pass only because those are trimmed first.
    for (const char c : std::string("<>/\\\"'`:;.,+*=!?|^%@[]{}&#~ "))
        EXPECT_FALSE(ErGyldigLagnavnTegn(c)) << c;
}

TEST(LagdefinisjonerTest, OptionsRoundTrip) {
    const fs::path fil = Fil("tavowin.ini");
    const platform::Profile p("Eksport av geometri", fil);
    // The file was just removed, so this read shows the defaults.
    const auto standard = EksportAlternativer::Les(p);
    EXPECT_TRUE(standard.paaskrift && standard.glatting && standard.symbolikk && standard.flater);
    EXPECT_EQ(standard.profilavstand, 50.0);
    EksportAlternativer a;
    a.paaskrift = false;
    a.profilavstand = 12.345678901234;
    a.flater = false;
    ASSERT_TRUE(a.Skriv(p));
    const auto b = EksportAlternativer::Les(p);
    EXPECT_FALSE(b.paaskrift);
    EXPECT_FALSE(b.flater);
    // An option left alone must stay on, which would catch two options stored under each other's
    // keys.
    EXPECT_TRUE(b.symbolikk);
    EXPECT_DOUBLE_EQ(b.profilavstand, 12.345678901234);
    // The label distance is 0 while labels are off, though the stored distance of 12.345678901234
    // is kept.
    EXPECT_EQ(b.Etikettavstand(), 0.0);
}

}  // namespace
