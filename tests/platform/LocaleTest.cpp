#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>

TEST(Locale, NumbersStayCUnderANorwegianLocale) {
    // The environment may name a Norwegian locale; Qt would apply it. We reset.
    const char* set = std::setlocale(LC_ALL, "nb_NO.UTF-8");
    platform::useCNumericLocale();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 1.5);
    EXPECT_STREQ(buf, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
    std::ostringstream os;
    os << 1234.5;
    EXPECT_EQ(os.str(), "1234.5");
    if (!set) GTEST_LOG_(INFO) << "nb_NO.UTF-8 not installed; checked under the default locale";
}
