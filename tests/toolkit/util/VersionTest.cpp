/*
 * Pins the product name that ProductName returns as text.
 */
#include "toolkit/util/Version.h"

#include <gtest/gtest.h>

#include <string>

TEST(Version, ProductName) { EXPECT_EQ(std::string(tkl::ProductName()), "Tavo Oxa"); }
