#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, NoIdTwiceInOneLanguage) {
    EXPECT_EQ(platform::StringTable::instance().duplicates(), "");
}
