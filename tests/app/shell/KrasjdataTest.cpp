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
