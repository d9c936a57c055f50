#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, NoIdTwiceInOneLanguage) {
    EXPECT_EQ(platform::StringTable::instance().duplicates(), "");
}

// Texts that the application, the contact page and the cross-sections load by id:
// each is there in Norwegian, byte for byte, with its escapes turned into characters.
TEST(StringTable, ApplicationContactAndMaterialTexts) {
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {562, "Kommando&historie..."},
        {632, "Parsell"},
        {3409, "En feil oppstod ved åpning av adresseboken.\nAdresseboken kan ikke åpnes."},
        {3410, "Feilmelding"},
        {3411, "Velg kontakt"},
        {3412, "Ny kontakt"},
        {3413, "En ukjent feil har oppstått.\nArbeidsboken kan ikke benyttes."},
        {4502, "Luft"},
        {4503, "Masseutskiftning"},
        {4504, "Jord"},
        {4505, "Fjell"},
        {6799, "VisAlternativerVedImportOgEksport"},
        {18140, "Animasjon"},
        {18141, "MapMode"},
    };
    for (const auto& c : cases) {
        const auto text = platform::StringTable::instance().find(c.id, platform::kNorwegian);
        ASSERT_TRUE(text.has_value()) << c.id;
        EXPECT_EQ(*text, c.text) << c.id;
    }
}
