// Every class of the ui library is made by its creator from its tag, in the
// state the classes' creators promise.
#include "core/persistent/Persistent.h"
#include "tests/ui/PslText.h"
#include "ui/draw/Penn.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/scale/Maalestokk.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <gtest/gtest.h>

TEST(UiRegistrationTest, EveryTagHasItsCreator) {
    const Persistent::Master& master = Persistent::Master::Instance();
    for (const char* tag : {"TGNR", "PENN", "FYLL", "FONT", "MSTK", "XYMS", "MSCA", "RNGN", "RNTG", "RSTG", "GVES"}) {
        SCOPED_TRACE(tag);
        // The master knows the classes only by tag, so a missing registration shows here as an
        // empty pointer, and the ASSERT stops before it is dereferenced.
        const auto object = master.Create(tag);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Tag(), tag);
        // What the creator makes writes and reads back unchanged.
        const std::string psl = uitest::PslOf(*object);
        std::istringstream text(psl);
        PSL::TIStream_PSL in(text);
        const auto back = Persistent::ReadObject(in);
        ASSERT_TRUE(back);
        // The stored text is compared because the loop holds objects of different classes through
        // their common base; a field that is lost or altered in reading shows up as different
        // text.
        EXPECT_EQ(uitest::PslOf(*back), psl);
    }
}

TEST(UiRegistrationTest, CreatorsMakeTheDocumentedDefaults) {
    const Persistent::Master& master = Persistent::Master::Instance();
    // The cast to a reference throws if the tag makes an object of another class, so the type is
    // checked along with the values.
    EXPECT_EQ(dynamic_cast<Penn&>(*master.Create("PENN")), Penn(platform::RGB(0, 0, 0), 0));
    EXPECT_EQ(dynamic_cast<Fyll&>(*master.Create("FYLL")), Fyll(0, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255)));
    // Kept in a variable because the reference below is used over several statements; a temporary
    // would be destroyed after the first.
    const auto made = master.Create("FONT");
    const auto& font = dynamic_cast<Skrift&>(*made);
    EXPECT_EQ(font.GiNavn(), "");
    EXPECT_EQ(font.GiFarge(), platform::RGB(0, 0, 0));
    EXPECT_EQ(dynamic_cast<MaalestokkCache&>(*master.Create("MSCA")).GiKapasitet(), 0);
    // A scale is stored as a ratio: 0.01 is 1:100.
    EXPECT_DOUBLE_EQ(dynamic_cast<Maalestokk&>(*master.Create("MSTK")).verdi, 0.01);
    EXPECT_EQ(dynamic_cast<RutenettSystemTegner&>(*master.Create("RSTG")).alternativer, 0u);
}
