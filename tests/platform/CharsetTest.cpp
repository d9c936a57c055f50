#include <gtest/gtest.h>

#include <cstring>

// Narrow literals must reach the program as Windows-1252 bytes: fixed-column
// formats and escapes count them as one byte a character.
TEST(Charset, NarrowLiteralIsWindows1252) {
    const char text[] = "æøå€";
    ASSERT_EQ(std::strlen(text), 4u);
    EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xE6);
    EXPECT_EQ(static_cast<unsigned char>(text[1]), 0xF8);
    EXPECT_EQ(static_cast<unsigned char>(text[2]), 0xE5);
    EXPECT_EQ(static_cast<unsigned char>(text[3]), 0x80);
}
