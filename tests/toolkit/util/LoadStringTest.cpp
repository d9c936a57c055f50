/*
 * Looks up texts by number in the current language and checks the bytes that come back:
 * Windows-1252 characters, the step from Faroese to Norwegian, long texts whole, and LastError for
 * an id without text. The language is state of the one StringTable instance, so the tests that
 * pick a language do it through a guard that puts the old one back.
 */
#include "toolkit/util/LoadString.h"

#include "platform/StringTable.h"
#include "toolkit/help/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Test texts live in resources/strings/zz-test.*.txt under ids 65000-65010.
struct LanguageGuard {
    // This initializer runs before the constructor body, so the old language is read before it is
    // replaced.
    int saved = platform::StringTable::instance().language();
    explicit LanguageGuard(int language) { platform::StringTable::instance().setLanguage(language); }
    ~LanguageGuard() { platform::StringTable::instance().setLanguage(saved); }
};

TEST(LoadString, NorwegianTextComesAsWindows1252) {
    LanguageGuard lang(platform::kNorwegian);
    EXPECT_EQ(tkl::LoadStringA(65000), "G\xE5 tilbake");
    EXPECT_EQ(tkl::LoadStringA(65005), "To\nlinjer");
}

TEST(LoadString, FaroeseFallsBackToNorwegian) {
    LanguageGuard lang(platform::kFaroese);
    EXPECT_EQ(tkl::LoadStringA(65000), "Far aftur");
    EXPECT_EQ(tkl::LoadStringA(65001), "Bare p\xE5 norsk");
}

TEST(LoadString, EnglishDoesNotFallBack) {
    LanguageGuard lang(platform::kEnglish);
    EXPECT_THROW(tkl::LoadStringA(65001), tkl::LastError);
}

TEST(LoadString, LongTextsComeBackWhole) {
    // Lengths around the sizes a fixed load buffer would cut at.
    struct Case { int id; std::size_t length; char first; };
    for (const Case c : {Case{65002, 125, 'a'}, Case{65003, 126, 'B'}, Case{65004, 253, 'A'}}) {
        const std::string s = tkl::LoadStringA(c.id);
        EXPECT_EQ(s.size(), c.length) << c.id;
        EXPECT_EQ(s.front(), c.first) << c.id;
    }
    // The last index is 252, and 252 % 26 = 18 gives 'S', so a lost or shifted tail shows.
    EXPECT_EQ(tkl::LoadStringA(65004).back(), 'A' + 252 % 26);
}

TEST(LoadString, MissingIdThrowsLastError) {
    for (int id : {65010, -1, 70000}) {
        try {
            tkl::LoadStringA(id);
            ADD_FAILURE() << "no exception for " << id;
        } catch (const tkl::LastError& e) {
            EXPECT_EQ(e.Code(), ENOMSG);
            EXPECT_STRNE(e.what(), "");
        }
    }
}

// Id 0 stands for no text and gives an empty string; 65010, an id with no text, still throws.
TEST(LoadString, OrEmpty) {
    EXPECT_EQ(tkl::LoadStringOrEmpty(0), "");
    EXPECT_EQ(tkl::LoadStringOrEmpty(65001), "Bare p\xE5 norsk");
    EXPECT_THROW(tkl::LoadStringOrEmpty(65010), tkl::LastError);
}

}  // namespace
