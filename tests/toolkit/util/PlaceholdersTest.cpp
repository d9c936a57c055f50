/*
 * Fills the %s marks of a text from left to right with a list of values, in one pass that does not
 * look again at what it has put in.
 */
#include "toolkit/util/Placeholders.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

TEST(FillPlaceholders, EachPlaceholderTakesTheNextValueInOrder) {
    struct Case {
        const char* name;
        const char* text;
        std::initializer_list<std::string> values;
        const char* expected;
    };
    // Too few values leave the remaining %s standing, and surplus values are dropped: "a" and "b"
    // into a single %s give "a".
    const Case cases[] = {
        {"in order", "fra %s til %s", {"0", "600"}, "fra 0 til 600"},
        {"none to fill", "Ingenting er endret.", {"x"}, "Ingenting er endret."},
        {"no values", "profil %s", {}, "profil %s"},
        {"fewer values", "%s og %s", {"a"}, "a og %s"},
        {"more values", "%s", {"a", "b"}, "a"},
        {"at both ends", "%s-%s", {"A", "B"}, "A-B"},
        // A value is text, not a pattern: the next value goes after it.
        {"a value holding a placeholder", "%s / %s", {"50%s", "x"}, "50%s / x"},
        {"an empty value", "[%s][%s]", {"", "b"}, "[][b]"},
        {"a lone percent", "100 % av %s", {"alt"}, "100 % av alt"},
    };
    for (const Case& c : cases) EXPECT_EQ(tkl::FillPlaceholders(c.text, c.values), c.expected) << c.name;
}

}  // namespace
