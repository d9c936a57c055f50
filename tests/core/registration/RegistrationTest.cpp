// The class-tag table, the start-up registration and the start-up values.
#include "core/action/History.h"
#include "core/action/Macro.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/registration/ClassTags.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/registration/StartupValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

// Classes with tags from the table, standing in for classes of other subsystems.
template <const std::string_view& TagText>
class Stand : public Persistent::Class {
public:
    // Each instantiation builds its string once from the template's view, so the reference handed
    // out stays valid and both the static and the virtual tag call give the same text.
    static const std::string& StaticTag() {
        static const std::string tag(TagText);
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Stand>(*this); }
};

using StandBDLD = Stand<Persistent::tags::BDLD>;
using StandVVPT = Stand<Persistent::tags::VVPT>;
using StandCVKK = Stand<Persistent::tags::CVKK>;
using StandTAVO = Stand<Persistent::tags::TAVO>;

// A reference template argument must name an object with static storage, so the tag stands here at
// namespace scope and not as a literal in the alias.
constexpr std::string_view kOffTable{"ZZZZ"};
using StandOffTable = Stand<kOffTable>;

// A second class under an existing tag.
class OtherVektor : public Persistent::Class {
public:
    // Borrowing the tag of PersistentVektor makes the two classes compete for one place, VKTR.
    // They then report the same tag, so the tests tell them apart by dynamic_cast.
    static const std::string& StaticTag() { return PersistentVektor::StaticTag(); }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<OtherVektor>(); }
};

// The offers run against the table on purpose: CVKK has position 165 and VVPT 125, so a
// registration that merely kept the order of the offers would fail the order test.
void RegisterLate(Persistent::Registration& r) {
    r.Add<StandCVKK>();
    r.Add<StandVVPT>();
}
// BDLD has position 0, so offering it last shows that it still comes out first.
void RegisterEarly(Persistent::Registration& r) { r.Add<StandBDLD>(); }
void RegisterOtherVektor(Persistent::Registration& r) { r.Add<OtherVektor>(); }

// Puts the core test program's own registration back after a test changed it.
class StartUpTest : public ::testing::Test {
protected:
    // The master is shared by the whole process, and one of these tests leaves it empty.
    // GoogleTest runs this after a failed assertion too, so later tests still find the core
    // classes.
    void TearDown() override { StartUpCore(); }
};

// The parameter is unsigned so that a byte above 0x7F compares as a large value also where char is
// signed.
bool isTagByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

TEST(ClassTags, TableHas166UniqueFourByteTags) {
    const auto order = Persistent::StartUpOrder();
    const auto without = Persistent::TagsWithoutCreator();
    EXPECT_EQ(order.size(), 166u);
    EXPECT_EQ(without.size(), 23u);
    // One set takes the tags of both tables, so a tag found in both fails as surely as one
    // repeated within a table: 166 + 23 gives 189 distinct tags.
    std::set<std::string_view> seen;
    for (const auto& entry : order) {
        EXPECT_TRUE(seen.insert(entry.tag).second) << entry.tag;
        EXPECT_FALSE(entry.className.empty()) << entry.tag;
    }
    for (const auto& entry : without) EXPECT_TRUE(seen.insert(entry.tag).second) << entry.tag;
    for (std::string_view tag : seen) {
        // The length must hold before the bytes are looked at, since a shorter tag would be
        // indexed past its end; hence an ASSERT and not an EXPECT.
        ASSERT_EQ(tag.size(), 4u) << tag;
        for (std::size_t i = 0; i < 4; ++i) {
            const auto c = static_cast<unsigned char>(tag[i]);
            // The one byte let through outside A-Z and 0-9 is the second of HOERB, 0xD8.
            EXPECT_TRUE(isTagByte(c) || (tag == Persistent::tags::HOERB && i == 1)) << tag;
        }
    }
    EXPECT_EQ(seen.count("PARS"), 0u);
    EXPECT_EQ(seen.count("NULL"), 0u);
}

// In Windows-1252 the letter Ø is the single byte 0xD8. In UTF-8 it would be two bytes, making the
// tag five bytes long, so a source file saved in the wrong encoding shows up here.
TEST(ClassTags, HoeydeRubrikkTagIsWindows1252) {
    const std::string_view tag = Persistent::tags::HOERB;
    ASSERT_EQ(tag.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(tag[0]), 0x48);
    EXPECT_EQ(static_cast<unsigned char>(tag[1]), 0xD8);
    EXPECT_EQ(static_cast<unsigned char>(tag[2]), 0x52);
    EXPECT_EQ(static_cast<unsigned char>(tag[3]), 0x42);
}

TEST(ClassTags, OrderKeepsItsLandmarks) {
    // A few fixed points of the program's registration order.
    const struct {
        std::string_view tag;
        int position;
    } landmarks[] = {
        {"BDLD", 0},   {"BDPT", 1},   {"KAPT", 3},   {"HKRV", 16},  {"KART", 29},
        {"CMAC", 110}, {"CHST", 111}, {"VKTR", 112}, {"PKT3", 113}, {"LINJ", 114},
        {"VVPT", 125}, {"CHKT", 126}, {"CLEF", 135}, {"CLEK", 136}, {"CVKR", 164},
        {"CVKK", 165},
    };
    // Positions count from 0, so CVKK at 165 is the last of the 166 entries.
    for (const auto& l : landmarks) EXPECT_EQ(Persistent::StartUpPosition(l.tag), l.position) << l.tag;
    EXPECT_EQ(Persistent::StartUpPosition("TAVO"), -1);
    // CHKB is a known tag, but it stands in the table without creators and so has no position,
    // just like an unknown or empty tag.
    EXPECT_EQ(Persistent::StartUpPosition("CHKB"), -1);
    EXPECT_EQ(Persistent::StartUpPosition(""), -1);

    // The table commands: "C", two letters of the element type, then T, E, S.
    const char* const types[] = {"HK", "LK", "LE", "PI", "SR", "BP", "NP", "SP", "KP", "WP", "VA", "VK"};
    // For HK this means CHKT at 126, CHKE at 127 and CHKS at 128, while CHKB must be among the
    // tags without a creator.
    for (const char* type : types) {
        const std::string base = std::string("C") + type;
        const int add = Persistent::StartUpPosition(base + "T");
        // A missing tag gives -1, and the checks below would then compare with positions 0 and 1;
        // stopping here keeps the failure readable.
        ASSERT_GE(add, 125) << base;
        EXPECT_EQ(Persistent::StartUpPosition(base + "E"), add + 1) << base;
        EXPECT_EQ(Persistent::StartUpPosition(base + "S"), add + 2) << base;
        const auto without = Persistent::TagsWithoutCreator();
        EXPECT_TRUE(std::any_of(without.begin(), without.end(),
                                [&](const auto& e) { return e.tag == base + "B"; }))
            << base;
    }
}

// Nine offers give eight tags, because VKTR is offered twice. The result follows the table
// positions 0, 110 to 114, 125 and 165, whatever the order of the calls.
TEST(Registration, OffersGoIntoTheTableOrderAndFirstOfferWins) {
    Persistent::Registration registration;
    RegisterLate(registration);
    RegisterCoreClasses(registration);
    RegisterOtherVektor(registration);
    RegisterEarly(registration);
    Persistent::MasterImplementation master;
    const std::vector<std::string> tags = Persistent::RegisterInStartUpOrder(registration, master);
    EXPECT_EQ(tags, (std::vector<std::string>{"BDLD", "CMAC", "CHST", "VKTR", "PKT3", "LINJ", "VVPT",
                                              "CVKK"}));
    EXPECT_EQ(master.Size(), tags.size());
    auto vektor = master.Create("VKTR");
    // PersistentVektor was offered by the core classes before OtherVektor, so its creator is the
    // one kept.
    EXPECT_NE(dynamic_cast<PersistentVektor*>(vektor.get()), nullptr);
}

// Here the competing creator is already in the master, not in the registration. The later start-up
// order run must leave it in place, so the earlier class wins at this level too.
TEST(Registration, MasterKeepsItsFirstCreatorAcrossRegistrations) {
    Persistent::MasterImplementation master;
    master.Register("VKTR", &Persistent::CreatorOf<OtherVektor>());
    Persistent::Registration registration;
    RegisterCoreClasses(registration);
    Persistent::RegisterInStartUpOrder(registration, master);
    EXPECT_NE(dynamic_cast<OtherVektor*>(master.Create("VKTR").get()), nullptr);
}

TEST(Registration, TagsOutsideTheTableAreRefused) {
    // The unary plus turns each lambda into a plain function pointer; without it the two would
    // have different types and the list could not be deduced.
    for (auto add : {+[](Persistent::Registration& r) { r.Add<StandOffTable>(); },
                     +[](Persistent::Registration& r) { r.Add<StandTAVO>(); }}) {
        Persistent::Registration registration;
        RegisterCoreClasses(registration);
        add(registration);
        Persistent::MasterImplementation master;
        EXPECT_THROW(Persistent::RegisterInStartUpOrder(registration, master), std::logic_error);
        // The core classes offered alongside were valid, yet none of them may be registered: one
        // refused tag stops the whole run before the master changes.
        EXPECT_EQ(master.Size(), 0u);
    }
}

TEST_F(StartUpTest, CoreStartUpRegistersCoreClassesAndNothingElse) {
    StartUpCore();
    Persistent::Master& master = Persistent::Master::Instance();
    EXPECT_NE(dynamic_cast<PersistentVektor*>(master.Create("VKTR").get()), nullptr);
    EXPECT_NE(dynamic_cast<PersistentPunkt3*>(master.Create("PKT3").get()), nullptr);
    EXPECT_NE(dynamic_cast<PersistentLinje*>(master.Create("LINJ").get()), nullptr);
    EXPECT_NE(dynamic_cast<Action::Macro*>(master.Create("CMAC").get()), nullptr);
    EXPECT_NE(dynamic_cast<Action::History*>(master.Create("CHST").get()), nullptr);
    for (const auto& entry : Persistent::TagsWithoutCreator())
        EXPECT_EQ(master.Create(std::string(entry.tag)), nullptr) << entry.tag;
    // A made object names itself by the tag it was made under.
    for (const char* tag : {"VKTR", "PKT3", "LINJ", "CMAC", "CHST"}) EXPECT_EQ(master.Create(tag)->Tag(), tag);
}

TEST_F(StartUpTest, ShutDownUnregistersAndASecondStartUpReplacesTheFirst) {
    Persistent::StartUp({RegisterCoreClasses, RegisterEarly});
    Persistent::Master& master = Persistent::Master::Instance();
    EXPECT_NE(master.Create("BDLD"), nullptr);
    // The second list lacks RegisterEarly, so BDLD must disappear: a start-up replaces the earlier
    // set and does not add to it.
    Persistent::StartUp({RegisterCoreClasses});
    EXPECT_EQ(master.Create("BDLD"), nullptr);
    EXPECT_NE(master.Create("LINJ"), nullptr);
    Persistent::ShutDown();
    for (const auto& entry : Persistent::StartUpOrder())
        EXPECT_EQ(master.Create(std::string(entry.tag)), nullptr) << entry.tag;
    Persistent::ShutDown();  // a second shut-down is harmless
}

TEST(StartupValues, ThemeCodes) {
    EXPECT_EQ(startup::TemakodeNummer(0), 8);
    EXPECT_EQ(startup::TemakodeNummer(4), 1010);
    EXPECT_EQ(startup::TemakodeNummer(22), 6010);
    EXPECT_EQ(startup::TemakodeNummer(23), 0);
    // Index 23 holds the real code 0, so an index past the end answers -1 instead. In the other
    // direction 24, one past the last index, means that the number was not found.
    EXPECT_EQ(startup::TemakodeNummer(24), -1);
    EXPECT_EQ(startup::TemakodeIndeksFraNummer(3080), 15);
    EXPECT_EQ(startup::TemakodeIndeksFraNummer(0), 23);
    EXPECT_EQ(startup::TemakodeIndeksFraNummer(3000), 24);
    // The round trip also proves the 24 codes distinct, since a repeated code could lead back to
    // only one index.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(startup::TemakodeIndeksFraNummer(startup::TemakodeNummer(i)), i);
}

TEST(StartupValues, SurfaceMaterialsStartUnnamed) {
    // The materials are shared and can be changed through the returned references, so the test
    // resets them first, to not depend on earlier tests, and again after naming one.
    startup::ResetSurfaceMaterials();
    EXPECT_EQ(startup::AirMaterial().kode, 0);
    EXPECT_EQ(startup::MassReplacementMaterial().kode, 1);
    EXPECT_EQ(startup::SoilMaterial().kode, 2);
    EXPECT_EQ(startup::RockMaterial().kode, 2147483647);
    for (NavnOgKode* m : {&startup::AirMaterial(), &startup::MassReplacementMaterial(),
                          &startup::SoilMaterial(), &startup::RockMaterial()})
        EXPECT_TRUE(m->navn.empty());
    startup::SoilMaterial().navn = "Jord";
    EXPECT_EQ(startup::SoilMaterial().navn, "Jord");
    startup::ResetSurfaceMaterials();
    EXPECT_TRUE(startup::SoilMaterial().navn.empty());
}

TEST(StartupValues, Base64DecodeTable) {
    EXPECT_EQ(startup::Base64Value('+'), 62);
    EXPECT_EQ(startup::Base64Value('/'), 63);
    EXPECT_EQ(startup::Base64Value('A'), 0);
    EXPECT_EQ(startup::Base64Value('a'), 26);
    EXPECT_EQ(startup::Base64Value('0'), 52);
    EXPECT_EQ(startup::Base64Value('z'), 51);
    // 0xFF marks a character outside the alphabet, the padding sign included. Where char is
    // signed, '\xFF' is negative, so it also tests that the lookup does not index with a negative
    // number.
    for (char c : {'-', '=', ':', '*', '{', ' ', '\0', '\xFF'}) EXPECT_EQ(startup::Base64Value(c), 0xFF) << int(c);
    int valid = 0;
    for (unsigned char v : startup::Base64DecodeTable) valid += v != 0xFF;
    // Counting the whole table catches stray entries the samples above miss: 26 + 26 letters, 10
    // digits and 2 signs make 64.
    EXPECT_EQ(valid, 64);
}

TEST(StartupValues, FixedTexts) {
    EXPECT_STREQ(startup::kNegativeParameterText, "Parameter < 0");
    // The same four letters are checked above to be no class tag, so this kind cannot be mistaken
    // for one in the tables.
    EXPECT_STREQ(startup::kProjectReferenceKind, "PARS");
    EXPECT_STREQ(startup::kDefaultPresetName, "__STANDARD__");
    EXPECT_STREQ(startup::kCommandHistoryExtension, "chst");
}
