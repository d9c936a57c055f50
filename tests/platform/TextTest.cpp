#include "platform/Text.h"

#include <gtest/gtest.h>

TEST(Text, EveryByteRoundTripsThroughQtAndUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(platform::fromQt(platform::toQt(all)), all);
    EXPECT_EQ(platform::fromUtf8(platform::toUtf8(all)), all);
}

TEST(Text, KnownCodePoints) {
    struct Case { unsigned char byte; char32_t cp; };
    const Case cases[] = {{0x80, 0x20AC}, {0xE6, 0x00E6}, {0xF8, 0x00F8}, {0xE5, 0x00E5},
                          {0x9F, 0x0178}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x9D, 0x009D}, {0x41, 0x0041}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::cp1252ToUnicode(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(static_cast<unsigned char>(platform::unicodeToCp1252(c.cp)), c.byte) << int(c.byte);
    }
    EXPECT_EQ(platform::toQt("\x80"), QString(QChar(0x20AC)));
}

TEST(Text, OutsideWindows1252BecomesQuestionMark) {
    // Greek alpha, a CJK character, an emoji (surrogate pair in UTF-16).
    EXPECT_EQ(platform::fromQt(QString::fromUtf8("a\xCE\xB1" "b\xE4\xB8\xAD" "c\xF0\x9F\x98\x80")), "a?b?c?");
    EXPECT_EQ(platform::fromUtf8("x\xCE\xB1y"), "x?y");
    // Broken UTF-8 never yields the low byte of anything.
    EXPECT_EQ(platform::fromUtf8("\xC3"), "?");
    EXPECT_EQ(platform::fromUtf8("\xFF" "A"), "?A");
    EXPECT_EQ(platform::fromUtf8("\xC3\xA6"), "\xE6");
}

TEST(Text, LinesAreCrLfInsideAndLineFeedsInAnEdit) {
    struct Case {
        std::string inside;  // as the program keeps it
        QString shown;       // as a text edit holds it
        std::string back;    // what the edit's text becomes again
    };
    const Case cases[] = {
        {"", "", ""},
        {"Vegvesen\r\nBoks 1\r\n", "Vegvesen\nBoks 1\n", "Vegvesen\r\nBoks 1\r\n"},
        // A lone CR or LF is kept; a lone LF gets its CR on the way back.
        {"a\rb\nc", "a\rb\nc", "a\rb\r\nc"},
        {"\xE6\r\n\xF8", QString::fromUtf16(u"\u00E6\n\u00F8"), "\xE6\r\n\xF8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::toQtLines(c.inside), c.shown) << c.inside;
        EXPECT_EQ(platform::fromQtLines(c.shown), c.back) << c.inside;
    }
}
