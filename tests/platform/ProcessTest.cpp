/*
 * Pins how a command line becomes an argument list: blanks separate, double quotes group and are
 * dropped.
 */
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Process, CommandLinesSplitIntoArgumentsWithoutAShell) {
    using V = std::vector<std::string>;
    EXPECT_EQ(platform::splitCommandLine("a b"), (V{"a", "b"}));
    EXPECT_EQ(platform::splitCommandLine("\"C:/Mine rapporter/r.htm\" -x"), (V{"C:/Mine rapporter/r.htm", "-x"}));
    // Only the blanks split here, so "a;rm" stays one argument and $HOME is not expanded.
    EXPECT_EQ(platform::splitCommandLine("a;rm -rf $HOME `x`"), (V{"a;rm", "-rf", "$HOME", "`x`"}));
    EXPECT_EQ(platform::splitCommandLine("r\xE6pport"), (V{"r\xE6pport"}));
    EXPECT_EQ(platform::splitCommandLine(""), V{});
}

}  // namespace
