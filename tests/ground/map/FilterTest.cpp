/*
 * Checks one input of the code range parser, expecting no ranges.
 */
#include "ground/map/Kart.h"

#include <gtest/gtest.h>

TEST(Filter, Placeholder) { EXPECT_TRUE(Kart::LesTemakodeIntervaller("").empty()); }
