#include "app/shell/Krasjdata.h"

#include <gtest/gtest.h>

// Round trip, the golden text, and damaged files.
TEST(Krasjdata, RoundTripGoldenAndDamaged) {
    Krasjdata d{"C:\\veg.psl", "/h/Gjenoppretting.chst", "", "/h/Gjenoppretting.psl"};
    EXPECT_EQ(d.Skriv(),
              "[Krasj]\r\nProsjekt=C:\\veg.psl\r\nKommandohistorie=/h/Gjenoppretting.chst\r\nFeilmelding=\r\n"
              "Utgangspunkt=/h/Gjenoppretting.psl\r\n");
    EXPECT_EQ(Krasjdata::Les(d.Skriv()), d);
    d.utgangspunkt.clear();
    EXPECT_EQ(d.Skriv().find("Utgangspunkt"), std::string::npos);
    EXPECT_EQ(Krasjdata::Les(d.Skriv()), d);
    // Unix line ends, other sections, unknown keys and lines without "=".
    const auto blandet = Krasjdata::Les("[Annet]\nProsjekt=feil\n[Krasj]\nx\nUkjent=1\nProsjekt=a=b\n");
    ASSERT_TRUE(blandet);
    EXPECT_EQ(blandet->prosjekt, "a=b");
    EXPECT_TRUE(blandet->historie.empty());
    EXPECT_FALSE(Krasjdata::Les(""));
    EXPECT_FALSE(Krasjdata::Les("[Annet]\r\nProsjekt=x\r\n"));
    EXPECT_FALSE(Krasjdata::Les("[Krasj]\r\n" + std::string(Krasjdata::kMaksStoerrelse, 'x')));
    EXPECT_FALSE(Krasjdata::Les(std::string("[Krasj\0]", 8)));
}

// A path with line breaks or other control characters stays one value: no key of
// its own, and read back exactly (it is written as a file URI, as every settings
// file writes such a path); the plain form stays for all other files.
TEST(Krasjdata, ControlCharactersInPathsStayInTheirValue) {
    const Krasjdata tilfeller[] = {
        {"/h/veg\nUtgangspunkt=offer.txt\n.psl", "/h/Gjenoppretting.chst", "", ""},
        {"/h/veg\r\n[Annet]\r\n.psl", "/h/a\\b.chst", "/h/Feil\tmelding.txt", "/h/\x01\x7f\\x41.psl"},
        {"C:\\veg\\n.psl", "", "", "/h/\n"},
    };
    for (const Krasjdata& d : tilfeller) {
        SCOPED_TRACE(d.prosjekt);
        const std::string tekst = d.Skriv();
        EXPECT_EQ(tekst.rfind("[Krasj]\r\n", 0), 0u);
        std::size_t linjer = 0;
        for (const char c : tekst) linjer += c == '\n';
        EXPECT_EQ(linjer, d.utgangspunkt.empty() ? 4u : 5u);
        EXPECT_EQ(Krasjdata::Les(tekst), d);
    }
    // Without the marker a backslash is itself, as in files written before.
    const auto gammel = Krasjdata::Les("[Krasj]\r\nProsjekt=/h/a\\nb.psl\r\nKommandohistorie=x\r\n");
    ASSERT_TRUE(gammel);
    EXPECT_EQ(gammel->prosjekt, "/h/a\\nb.psl");
}

// The journal names the project by its path: a name Windows-1252 cannot hold (Sami,
// Cyrillic, an emoji) comes back byte for byte, so that the recovery opens the
// project it was made for; a file of an older program reads as it did.
TEST(Krasjdata, PathsInAnyScriptComeBackWhole) {
    const Krasjdata d{"/h/\xC4\x8C\xC3\xA1hcesuolu/veg.psl", "/h/\xD0\x96/Gjenoppretting.chst",
                      "/h/\xF0\x9F\x9B\xA3/Feilmelding.txt", "/h/\xC5\x8A\n.psl"};
    const std::string tekst = d.Skriv();
    EXPECT_EQ(tekst,
              "[Krasj]\r\nProsjekt=file:///h/%C4%8C%C3%A1hcesuolu/veg.psl\r\n"
              "Kommandohistorie=file:///h/%D0%96/Gjenoppretting.chst\r\n"
              "Feilmelding=file:///h/%F0%9F%9B%A3/Feilmelding.txt\r\nUtgangspunkt=file:///h/%C5%8A%0A.psl\r\n");
    EXPECT_EQ(Krasjdata::Les(tekst), d);
    const auto gammel = Krasjdata::Les("[Krasj]\r\nProsjekt=/h/\xD8st.psl\r\nKommandohistorie=/h/a.chst\r\n");
    ASSERT_TRUE(gammel);
    EXPECT_EQ(gammel->prosjekt.native(), "/h/\xC3\x98st.psl");
}
