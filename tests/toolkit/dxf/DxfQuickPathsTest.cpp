// The DXF reader takes the usual values straight from its block buffer and leaves the
// rest to the general conversions. These tests hold the two ways to the same answers:
// numbers as tkl::ParseFieldDecimal and tkl::ParseFieldInteger give them (a number is
// the whole of its line), group codes in every form, and the same entities and errors
// wherever the reader's blocks happen to end.

#include "tests/toolkit/dxf/DxfTestSupport.h"

#include "tests/support/TestEnvironment.h"
#include "toolkit/dxf/Parser.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using tavo::test::dxf::Recorder;

namespace {

std::string WithEntities(const std::string& body) {
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Keeps the values of the LINEs it is handed.
class Lines : public tkl::dxf::Parser {
public:
    std::vector<tkl::dxf::LineEntity> lines;
    bool OnLine(const tkl::dxf::LineEntity& line) override {
        lines.push_back(line);
        return true;
    }
};

// Keeps the vertices of the LWPOLYLINEs it is handed.
class Vertices : public tkl::dxf::Parser {
public:
    std::vector<tkl::dxf::LwVertex> vertices;
    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& polyline) override {
        vertices.insert(vertices.end(), polyline.vertices.begin(), polyline.vertices.end());
        return true;
    }
};

// An LWPOLYLINE whose vertices have the texts as coordinates, x the one text and y the
// next; every fifth y has its group code written unusually.
std::string Polyline(const std::vector<std::string>& texts, const char* lineEnd) {
    std::string body = std::string("  0\nLWPOLYLINE") + lineEnd + " 90" + lineEnd + std::to_string(texts.size()) +
                       lineEnd;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        body += std::string(" 10") + lineEnd + texts[i] + lineEnd + (i % 5 == 4 ? "20" : " 20") + lineEnd +
                texts[(i + 1) % texts.size()] + lineEnd;
    }
    return body;
}

// A stream that hands out at most `chunk` bytes for each block the reader asks for, as
// a pipe may: the reader's blocks then end anywhere, inside numbers, group codes and
// line ends too. (Small reads, such as the binary sentinel's, are served in full.)
class ChunkedBuffer : public std::stringbuf {
public:
    ChunkedBuffer(const std::string& bytes, std::streamsize chunk)
        : std::stringbuf(bytes, std::ios_base::in), chunk_(chunk) {}

protected:
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        return std::stringbuf::xsgetn(s, n >= 1024 ? std::min(n, chunk_) : n);
    }

private:
    std::streamsize chunk_;
};

// What a parse gives: the entities, or the error with its position and element number.
std::string Outcome(const std::string& bytes, std::ios_base::openmode mode, std::streamsize chunk) {
    ChunkedBuffer buffer(bytes, chunk);
    std::istream in(&buffer);
    Recorder recorder;
    try {
        recorder.Parse(in, mode);
    } catch (const tkl::dxf::ParseError& e) {
        return recorder.dump + "error: " + e.what() + " at " +
               std::to_string(static_cast<std::streamoff>(e.Position())) + ", element " +
               std::to_string(e.ElementNumber());
    }
    return recorder.dump;
}

// Number texts of every kind: the usual ones, the limits of the quick conversion
// (digits, 2^53, powers of ten) and texts it must leave to the general one.
std::vector<std::string> NumberTexts() {
    std::vector<std::string> texts = {
        "0", "-0", "0.0", "-0.000", "1", "-1", ".5", "5.", "-.5", "007", "0.1", "0.3", "6656717.593",
        "607715.256", "-2.5", "123.456789012345", "99999999.99999999", "1234567.1234567", "12345678.12345678",
        "1.5e2", "1.5E-2", "-1e0", "1e22", "1e23", "1e-22", "1e-23", "2e0001", "1e99999", "0e400",
        "9007199254740992", "9007199254740993", "900719925474099.3", "9007199254740991.5",
        "123456789012345678", "1234567890123456789", "12345678901234567890", "0.00000000000000000000123",
        "00000000000000000000001.5", "4.9e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "1e400",
        "  42.5", "\t42.5", "+3.25", "+-3", "1.5x", "1.5 ", "1,5", "1 5", "1e", "1e+", "1e-x", "-", "+", ".",
        "-.", "", " ", "0x1p3", "0X10", "-0x10", "inf", "-infinity", "nan", "1..5", "1.5.5", "--1", "1e5.5",
    };
    // And many plain ones around the quick conversion's bounds, from a fixed sequence.
    std::uint64_t seed = 7;
    const auto next = [&seed](std::uint64_t n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return (seed >> 33) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string text = next(4) == 0 ? "-" : "";
        const std::uint64_t whole = next(21);
        const std::uint64_t fraction = next(3) == 0 ? 0 : next(21);
        for (std::uint64_t d = 0; d < whole; ++d) text += static_cast<char>('0' + next(10));
        if (fraction > 0 || next(5) == 0) text += '.';
        for (std::uint64_t d = 0; d < fraction; ++d) text += static_cast<char>('0' + next(10));
        if (next(8) == 0) text += (next(2) == 0 ? "e-" : "e") + std::to_string(next(30));
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

// The integer the general conversion reads from a text, when it is one of an int.
std::optional<int> IntOf(const std::string& text) {
    const auto value = tkl::ParseFieldInteger(text);
    if (!value || *value < INT_MIN || *value > INT_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

TEST(DxfQuickPaths, NumbersAsTheGeneralConversionGivesThem) {
    // Texts the general conversion refuses must be refused by the quick paths too, on
    // their line; the others must read the same.
    std::vector<std::string> texts;
    std::vector<std::string> refused;
    for (const std::string& text : NumberTexts()) (tkl::ParseFieldDecimal(text) ? texts : refused).push_back(text);
    for (const std::string& text : NumberTexts()) {
        SCOPED_TRACE('"' + text + '"');
        const bool decimal = tkl::ParseFieldDecimal(text).has_value();
        const bool integer = IntOf(text).has_value();
        for (const char* code : {" 10", " 62"}) {
            const bool good = code[1] == '1' ? decimal : integer;
            if (good) continue;
            Lines parser;
            std::istringstream in(WithEntities(std::string("  0\nLINE\n") + code + "\n" + text + "\n 20\n1\n"));
            try {
                parser.Parse(in, std::ios_base::openmode{});
                ADD_FAILURE() << "accepted under" << code;
            } catch (const tkl::dxf::ParseError& e) {
                EXPECT_EQ(e.Line(), 8) << e.what();
            }
        }
    }
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::string body;
        for (const std::string& text : texts) {
            const std::string color = IntOf(text) ? text : "5";
            body += std::string("  0\nLINE\n 10\n") + text + lineEnd + " 62\n" + color + lineEnd + " 20\n" + text +
                    lineEnd;
        }
        Lines parser;
        std::istringstream in(WithEntities(body));
        parser.Parse(in, std::ios_base::openmode{});
        ASSERT_EQ(parser.lines.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i];
            const double expected = *tkl::ParseFieldDecimal(text);
            const auto& line = parser.lines[i];
            EXPECT_EQ(Bits(line.startX), Bits(expected)) << '"' << text << "\" read " << line.startX;
            // Group 20 comes straight after a group 62: read as the group after another.
            EXPECT_EQ(Bits(line.startY), Bits(expected)) << '"' << text << "\" read " << line.startY;
            EXPECT_EQ(line.color, IntOf(text).value_or(5)) << '"' << text << '"';
        }
    }
}

// A polyline's vertices, whose two coordinates are mostly read together, come out as
// the general conversion reads each of them.
TEST(DxfQuickPaths, VertexCoordinatesAsTheGeneralConversionGivesThem) {
    std::vector<std::string> texts;
    for (const std::string& text : NumberTexts()) {
        if (tkl::ParseFieldDecimal(text)) texts.push_back(text);
    }
    for (const char* lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        Vertices parser;
        std::istringstream in(WithEntities(Polyline(texts, lineEnd)));
        parser.Parse(in, std::ios_base::openmode{});
        ASSERT_EQ(parser.vertices.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& x = texts[i];
            const std::string& y = texts[(i + 1) % texts.size()];
            const auto& v = parser.vertices[i];
            EXPECT_EQ(Bits(v.x), Bits(*tkl::ParseFieldDecimal(x))) << '"' << x << '"';
            EXPECT_EQ(Bits(v.y), Bits(*tkl::ParseFieldDecimal(y))) << '"' << y << '"';
        }
    }
}

TEST(DxfQuickPaths, GroupCodesInEveryForm) {
    enum Reading { kTen, kOther, kRefused };
    struct Case {
        const char* codeLine;
        Reading reading;
    };
    // A group-code line is an integer of a 16-bit code without a sign, blanks around it
    // allowed; the C library's reading of anything else ("10x" as 10, "65546" wrapped to
    // 10, "1e308" as 1) would give codes the file does not hold, and no writer puts a
    // sign before a code ("-0" is damage).
    const Case cases[] = {
        {" 10", kTen},      {"10", kTen},       {"010", kTen},       {"  10", kTen},     {"0000000000010", kTen},
        {"10 ", kTen},      {"\t10", kTen},     {"  10\r", kTen},    {" 10\t ", kTen},
        {" 1", kOther},     {"110", kOther},    {"32767", kOther},
        {"10x", kRefused},  {"1 0", kRefused},  {"65546", kRefused}, {"1e308", kRefused}, {"1.5", kRefused},
        {"x", kRefused},    {"", kRefused},     {"  ", kRefused},    {"-", kRefused},    {"+10", kRefused},
        {"-10", kRefused},  {"-0", kRefused},   {" +0", kRefused},   {"32768", kRefused},
        {"99999999999", kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("code line \"") + c.codeLine + '"');
        Lines parser;
        const std::string text = WithEntities(std::string("  0\nLINE\n") + c.codeLine + "\n2.5\n 20\n3.5\n");
        std::istringstream in(text);
        if (c.reading == kRefused) {
            try {
                parser.Parse(in, std::ios_base::openmode{});
                ADD_FAILURE() << "accepted";
            } catch (const tkl::dxf::ParseError& e) {
                // Refused with the line the code stands on.
                const auto code = text.begin() + static_cast<std::ptrdiff_t>(text.find("LINE\n") + 5);
                const long line = 1 + static_cast<long>(std::count(text.begin(), code, '\n'));
                EXPECT_EQ(e.Line(), line) << e.what();
                EXPECT_EQ(std::string(e.what()).rfind("Gruppekoden er ikke et heltall", 0), 0u) << e.what();
            }
            EXPECT_TRUE(parser.lines.empty());
            continue;
        }
        if (c.reading == kOther) {
            // Another code: the start point has its y without its x, and is refused as
            // such, not as a code that is no integer.
            try {
                parser.Parse(in, std::ios_base::openmode{});
                ADD_FAILURE() << "accepted";
            } catch (const tkl::dxf::ParseError& e) {
                EXPECT_STREQ(e.what(), "Punktet mangler gruppekode 10 i LINE");
            }
            continue;
        }
        parser.Parse(in, std::ios_base::openmode{});
        ASSERT_EQ(parser.lines.size(), 1u);
        EXPECT_EQ(parser.lines[0].startX, 2.5);
        EXPECT_EQ(parser.lines[0].startY, 3.5);
    }
}

// Text and binary drawings, whole and cut short, read through blocks of any size: the
// same entities, and the same error at the same position and element.
TEST(DxfQuickPaths, SameResultsWhereverBlocksEnd) {
    const auto dir = tavo::test::dataDir() / "toolkit" / "dxf";
    const std::string text = tavo::test::readFile(dir / "r2000.dxf");
    std::string crlf;
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const std::string utf8 = tavo::test::readFile(dir / "r2018.dxf");
    const std::string binary = tavo::test::readFile(dir / "r2000_binary.dxf");
    std::vector<std::string> vertexTexts;
    for (int i = 0; i < 20; ++i) {
        for (const char* t : {"607712.722", "6656715.924", "1.5", "-2", "  3.25", "1e3", "12345678.5", "0.123456789",
                              "7", "-0.5", " 1.5\t"}) {
            vertexTexts.push_back(t);
        }
    }
    const std::string vertices = WithEntities(Polyline(vertexTexts, "\n"));
    struct Input {
        const char* what;
        std::string bytes;
        std::ios_base::openmode mode;
    };
    const std::vector<Input> inputs = {
        {"text", text, {}},
        {"text with CR LF", crlf, {}},
        {"UTF-8 text", utf8, {}},
        {"binary", binary, std::ios_base::binary},
        {"text cut short", text.substr(0, text.size() * 2 / 3), {}},
        {"binary cut short", binary.substr(0, binary.size() * 2 / 3), std::ios_base::binary},
        {"a vertex too many", WithEntities("  0\nLWPOLYLINE\n  8\nA\n 90\n1\n 10\n1.5\n 20\n2.5\n 10\n3.5\n"), {}},
        {"a count twice", WithEntities("  0\nLWPOLYLINE\n 90\n1\n 10\n1.5\n 20\n2.5\n 90\n1\n"), {}},
        {"vertices of every form", vertices, {}},
        {"vertices cut short", vertices.substr(0, vertices.size() / 2), {}},
        {"a vertex refused", WithEntities(Polyline({"1.5", "2.5", "3.5", "inf", "4.5", "5.5"}, "\n")), {}},
        {"a decimal comma", WithEntities(Polyline({"1.5", "2.5", "3.5", "6612,161.82", "4.5"}, "\n")), {}},
        {"a NUL in a name", WithEntities(std::string("  0\nLINE\n  8\nL\0A\n", 18)), {}},
        {"a run of NULs", WithEntities("  0\nLINE\n  8\n") + std::string(5000, '\0'), {}},
        {"no end marker", text.substr(0, text.rfind("  0\nEOF")), {}},
        {"one-byte codes", tavo::test::readFile(dir / "r12_binary.dxf"), std::ios_base::binary},
    };
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.what);
        const std::string whole = Outcome(input.bytes, input.mode, 1 << 30);
        EXPECT_NE(whole, "");
        for (const std::streamsize chunk : {1, 2, 3, 5, 8, 13, 64, 1000}) {
            EXPECT_EQ(Outcome(input.bytes, input.mode, chunk), whole) << "blocks of at most " << chunk << " bytes";
        }
    }
}
