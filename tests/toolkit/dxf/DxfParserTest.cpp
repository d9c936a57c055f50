// The DXF reader on small hand-made files: structure, entities, errors.

#include "tests/toolkit/dxf/DxfTestSupport.h"

#include "platform/StringTable.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/dxf/Parser.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tavo::test::dxf::Recorder;
using tkl::dxf::ParseError;

namespace {

// A text DXF with one ENTITIES section holding `body` (pairs of lines).
std::string WithEntities(const std::string& body) {
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

std::string ParseText(Recorder& recorder, const std::string& text) {
    std::istringstream in(text);
    recorder.Parse(in, std::ios_base::openmode{});
    return recorder.dump;
}

std::string ParseText(const std::string& text) {
    Recorder recorder;
    return ParseText(recorder, text);
}

// The ParseError a text file gives, or a test failure when it gives none.
ParseError TextError(const std::string& text, Recorder* recorder = nullptr) {
    Recorder own;
    std::istringstream in(text);
    try {
        (recorder ? *recorder : own).Parse(in, std::ios_base::openmode{});
    } catch (const ParseError& e) {
        return e;
    }
    ADD_FAILURE() << "no ParseError for:\n" << text;
    return ParseError("none", 0, 0);
}

// --- binary files ---

class BinaryWriter {
public:
    BinaryWriter() { bytes.assign(tkl::dxf::kBinarySentinel, tkl::dxf::kBinarySentinelSize); }
    BinaryWriter& Code(int code) {
        bytes += static_cast<char>(code & 0xFF);
        bytes += static_cast<char>((code >> 8) & 0xFF);
        return *this;
    }
    BinaryWriter& Str(int code, const std::string& value) {
        Code(code);
        bytes += value;
        bytes += '\0';
        return *this;
    }
    BinaryWriter& Dbl(int code, double value) {
        Code(code);
        char raw[8];
        std::memcpy(raw, &value, 8);  // the machine is little-endian, like the format
        bytes.append(raw, 8);
        return *this;
    }
    BinaryWriter& Int(int code, long long value, int size) {
        Code(code);
        for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    BinaryWriter& Raw(const std::string& raw) {
        bytes += raw;
        return *this;
    }
    std::string bytes;
};

std::string ParseBinary(Recorder& recorder, const std::string& bytes) {
    std::istringstream in(bytes);
    recorder.Parse(in, std::ios_base::binary);
    return recorder.dump;
}

fs::path TempFile(const std::string& name, const std::string& bytes) {
    const fs::path dir = tavo::test::homeDir() / "dxf";
    fs::create_directories(dir);
    const fs::path file = dir / name;
    tavo::test::writeFile(file, bytes);
    return file;
}

const std::string kLwTriangle =
    "  0\nLWPOLYLINE\n  8\nA\n 90\n3\n 10\n1.0\n 20\n2.0\n 10\n3.0\n 20\n4.0\n 42\n0.5\n 10\n5.0\n 20\n6.0\n";

}  // namespace

// --- LWPOLYLINE and its vertex count ---

TEST(DxfLwPolyline, VerticesAndBulges) {
    EXPECT_EQ(ParseText(WithEntities(kLwTriangle)),
              "LWPOLYLINE A 0 256 BYLAYER 0 0 0 3 1 2 0 0 0 3 4 0 0 0.5 5 6 0 0 0\n");
    // Neither count nor vertices: delivered empty.
    EXPECT_EQ(ParseText(WithEntities("  0\nLWPOLYLINE\n  8\nB\n 70\n1\n")), "LWPOLYLINE B 0 256 BYLAYER 1 0 0 0\n");
}

TEST(DxfLwPolyline, VertexCountErrors) {
    struct Case {
        const char* what;
        std::string body;
        const char* message;
    };
    const Case cases[] = {
        {"a fourth vertex", kLwTriangle + " 10\n7.0\n 20\n8.0\n", "For mange punkt i LWPOLYLINE"},
        {"vertices without a count", "  0\nLWPOLYLINE\n 10\n1.0\n 20\n2.0\n", "For mange punkt i LWPOLYLINE"},
        {"two of three vertices", "  0\nLWPOLYLINE\n 90\n3\n 10\n1\n 20\n2\n 10\n3\n 20\n4\n",
         "Antall punkt stemmer ikke i LWPOLYLINE"},
        {"a second count after a vertex", "  0\nLWPOLYLINE\n 90\n2\n 10\n1\n 20\n2\n 90\n2\n",
         "Antall punkt er angitt flere ganger i LWPOLYLINE"},
        {"a second count", "  0\nLWPOLYLINE\n 90\n2\n 90\n2\n", "Antall punkt er angitt flere ganger i LWPOLYLINE"},
        {"y before the first x", "  0\nLWPOLYLINE\n 90\n1\n 20\n2\n 10\n1\n", "Antall punkt stemmer ikke i LWPOLYLINE"},
        {"bulge before the first x", "  0\nLWPOLYLINE\n 90\n1\n 42\n0.5\n 10\n1\n 20\n2\n",
         "Antall punkt stemmer ikke i LWPOLYLINE"},
        {"a negative count", "  0\nLWPOLYLINE\n 90\n-5\n", "Antall punkt stemmer ikke i LWPOLYLINE"},
        // A count far beyond the input allocates nothing: the vertices that follow decide.
        {"a huge count", "  0\nLWPOLYLINE\n 90\n2147483647\n 10\n1\n 20\n2\n", "Antall punkt stemmer ikke i LWPOLYLINE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        const ParseError e = TextError(WithEntities(c.body), &recorder);
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(recorder.dump, "");  // nothing delivered for the failing entity
    }
}

TEST(DxfLwPolyline, ZeroCountThenCount) {
    // A count of 0 opens no vertices, so a later count is no repetition.
    EXPECT_EQ(ParseText(WithEntities("  0\nLWPOLYLINE\n 90\n0\n 90\n1\n 10\n1\n 20\n2\n")),
              "LWPOLYLINE  0 256 BYLAYER 0 0 0 1 1 2 0 0 0\n");
}

// The error carries the position and the number of the element at which it happened.
TEST(DxfLwPolyline, ErrorPosition) {
    const std::string text = WithEntities("  0\nLWPOLYLINE\n 90\n1\n 10\n1\n 20\n2\n 10\n3\n");
    const ParseError e = TextError(text);
    // SECTION, ENTITIES, LWPOLYLINE, 90, 10, 20, and the second 10 (element 7).
    EXPECT_EQ(e.ElementNumber(), 7);
    EXPECT_EQ(static_cast<std::streamoff>(e.Position()), static_cast<std::streamoff>(text.find(" 10\n3\n") + 6));
}

// --- POLYLINE, VERTEX, SEQEND and the layer filter ---

namespace {
const std::string kPolyline =
    "  0\nPOLYLINE\n  8\nP\n 66\n1\n 10\n0\n 20\n0\n 30\n7.5\n 70\n8\n"
    "  0\nVERTEX\n  8\nOther\n 10\n1\n 20\n2\n 30\n3\n 42\n0.25\n 70\n32\n"
    "  0\nVERTEX\n  8\nOther\n 10\n4\n 20\n5\n 30\n6\n"
    "  0\nSEQEND\n  8\nP\n";
}

TEST(DxfPolyline, VerticesUpToSeqend) {
    EXPECT_EQ(ParseText(WithEntities(kPolyline)),
              "POLYLINE P 0 256 BYLAYER 8 7.5 2 1 2 3 0 0 0.25 32 4 5 6 0 0 0 0\n");
}

TEST(DxfPolyline, LayerFilter) {
    // Rejected polyline: its vertices are collected (their own layer does not count),
    // the polyline is not delivered; the LINE after it is.
    Recorder recorder;
    recorder.rejectLayers = {"P"};
    EXPECT_EQ(ParseText(recorder, WithEntities(kPolyline + "  0\nLINE\n  8\nL\n 11\n1\n 21\n0\n")),
              "LINE L 0 256 BYLAYER 0 0 0 1 0 0\n");
    // Loose vertices reach AddVertex (with no polyline) only on accepted layers.
    Recorder loose;
    loose.rejectLayers = {"No"};
    ParseText(loose, WithEntities("  0\nVERTEX\n  8\nNo\n  0\nVERTEX\n  8\nYes\n"));
    EXPECT_EQ(loose.looseVertices, std::vector<std::string>{"Yes"});
    // Rejected lines, arcs and lightweight polylines are not delivered.
    Recorder all;
    all.rejectLayers = {"X"};
    EXPECT_EQ(ParseText(all, WithEntities("  0\nLINE\n  8\nX\n  0\nARC\n  8\nX\n" + kLwTriangle +
                                          "  0\nLWPOLYLINE\n  8\nX\n")),
              "LWPOLYLINE A 0 256 BYLAYER 0 0 0 3 1 2 0 0 0 3 4 0 0 0.5 5 6 0 0 0\n");
}

TEST(DxfPolyline, NestedAndLooseSeqend) {
    const ParseError e = TextError(WithEntities("  0\nPOLYLINE\n  8\nP\n  0\nPOLYLINE\n  8\nQ\n  0\nSEQEND\n"));
    EXPECT_STREQ(e.what(), "Nøstet POLYLINE (mangler SEQEND?)");
    // A SEQEND outside a polyline is skipped with its groups.
    EXPECT_EQ(ParseText(WithEntities("  0\nSEQEND\n  8\nP\n  0\nLINE\n  8\nL\n")), "LINE L 0 256 BYLAYER 0 0 0 0 0 0\n");
}

// --- attributes and defaults ---

TEST(DxfEntities, AttributesAndDefaults) {
    EXPECT_EQ(ParseText(WithEntities("  0\nARC\n  8\nA\n 10\n1\n 20\n2\n 40\n3\n 50\n10\n 51\n20\n")),
              "ARC A 0 256 BYLAYER 1 2 0 3 10 20 0 0 1\n");
    EXPECT_EQ(ParseText(WithEntities("  0\nLINE\n  8\nA\n  6\nDASHED\n 48\n2.5\n 62\n3\n 67\n5\n"
                                     "  0\nLINE\n 67\n1\n  0\nLINE\n 67\n0\n")),
              "LINE A 2 3 DASHED 0 0 0 0 0 0\nLINE  1 256 BYLAYER 0 0 0 0 0 0\nLINE  0 256 BYLAYER 0 0 0 0 0 0\n");
    // Unknown entities and unknown groups are skipped.
    EXPECT_EQ(ParseText(WithEntities("  0\nCIRCLE\n 10\n1\n  0\nLINE\n999\ncomment\n 10\n4\n 20\n0\n")),
              "LINE  0 256 BYLAYER 4 0 0 0 0 0\n");
}

// A number is the whole of its value line, blanks around it allowed: what follows a
// number, a decimal comma or no number at all makes the file a damaged one, refused on
// the value's line, for coordinates and integers alike, read straight from the buffer
// or through an element (a section handler's).
TEST(DxfValues, ANumberIsTheWholeOfItsLine) {
    struct Case {
        const char* x;      // group 10
        const char* color;  // group 62
        const char* read;   // the LINE as read, or null when refused
    };
    const Case cases[] = {
        {"   +1.5e2", "  7 ", "LINE L 0 7 BYLAYER 150 2 0 0 0 0\n"},
        {"\t-0.25 \t", "\t-3", "LINE L 0 -3 BYLAYER -0.25 2 0 0 0 0\n"},
        {".5", "+4", "LINE L 0 4 BYLAYER 0.5 2 0 0 0 0\n"},
        {"400,5", "7", nullptr},
        {"400.0000x", "7", nullptr},
        {"6612,161.82", "7", nullptr},
        {"-0.25xyz", "7", nullptr},
        {"1.5 x", "7", nullptr},
        {"", "7", nullptr},
        {"abc", "7", nullptr},
        {"1e", "7", nullptr},
        {"1", "7.0", nullptr},
        {"1", "7x", nullptr},
        {"1", "", nullptr},
        {"1", "2147483648", nullptr},
        {"1", "0x10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("x \"") + c.x + "\", color \"" + c.color + '"');
        // Lines 5 to 8 hold the LINE and its layer, 9 and 10 group 10, 13 and 14 group 62.
        const std::string text =
            WithEntities(std::string("  0\nLINE\n  8\nL\n 10\n") + c.x + "\n 20\n2\n 62\n" + c.color + "\n");
        if (c.read != nullptr) {
            EXPECT_EQ(ParseText(text), c.read);
            continue;
        }
        Recorder recorder;
        const ParseError e = TextError(text, &recorder);
        const bool xRefused = !tkl::ParseFieldDecimal(c.x);
        EXPECT_EQ(e.Line(), xRefused ? 10 : 14) << e.what();
        EXPECT_EQ(std::string(e.what()), std::string("Verdien er ikke et tall: \"") + (xRefused ? c.x : c.color) + '"');
        EXPECT_EQ(recorder.dump, "");
    }
    // A handler that takes a number from the element it is given.
    struct Sizes : tkl::dxf::Parser {
        std::vector<double> sizes;
        bool Header(const tkl::dxf::Element& e) override {
            if (e.GroupCode() != 40) return false;
            sizes.push_back(e.DoubleValue());
            return true;
        }
    };
    const std::string head = "  0\nSECTION\n  2\nHEADER\n  9\n$TEXTSIZE\n 40\n";
    Sizes good;
    std::istringstream sound(head + " 2.5 \n  0\nENDSEC\n  0\nEOF\n");
    good.Parse(sound, std::ios_base::openmode{});
    EXPECT_EQ(good.sizes, std::vector<double>{2.5});
    Sizes bad;
    std::istringstream comma(head + "2,5\n  0\nENDSEC\n  0\nEOF\n");
    try {
        bad.Parse(comma, std::ios_base::openmode{});
        ADD_FAILURE() << "read";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Verdien er ikke et tall: \"2,5\"");
        EXPECT_EQ(e.Line(), 8);
    }
    EXPECT_TRUE(bad.sizes.empty());
}

// What no drawing can hold (NaN, infinity, hexadecimal, values beyond double) makes
// the file a damaged one, with the position of the value, in the text and the binary
// encoding.
TEST(DxfEntities, NonFiniteAndHexadecimalNumbersAreRefused) {
    for (const char* value : {"nan", "-NaN", "inf", "-inf", "Infinity", " +INF", "1e400", "-1e309", "0x10", "-0x1p3"}) {
        SCOPED_TRACE(value);
        const std::string line = std::string("  0\nLINE\n  8\nL\n 10\n1\n 20\n") + value + "\n";
        const std::string text = WithEntities(line);
        Recorder recorder;
        const ParseError e = TextError(text, &recorder);
        EXPECT_EQ(std::string(e.what()), std::string("Verdien er ikke et tall: \"") + value + '"');
        EXPECT_EQ(e.Line(), 12);
        EXPECT_EQ(e.ElementNumber(), 6);  // SECTION, ENTITIES, LINE, 8, 10, 20
        EXPECT_EQ(recorder.dump, "");
    }
    for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        BinaryWriter w;
        w.Str(0, "SECTION").Str(2, "ENTITIES").Str(0, "LINE").Str(8, "B").Dbl(10, 1.0).Dbl(20, value);
        w.Str(0, "ENDSEC").Str(0, "EOF");
        Recorder recorder;
        std::istringstream in(w.bytes);
        try {
            recorder.Parse(in, std::ios_base::binary);
            ADD_FAILURE() << "no error for " << value;
        } catch (const ParseError& e) {
            EXPECT_STREQ(e.what(), "Ukjent filformat (korrupt fil?)");
            EXPECT_EQ(e.ElementNumber(), 6);
        }
        EXPECT_EQ(recorder.dump, "");
    }
}

TEST(DxfEntities, InvalidLayerNames) {
    for (const char* bad : {"", "Veg senter", "Veg.senter", "Kote€", "a/b", "a\\b", "x:y", "50%", "[a]", "a~"}) {
        EXPECT_TRUE(tkl::dxf::IsInvalidLayerName(bad)) << bad;
    }
    for (const char* good : {"Veg_senter", "Kote-5", "ABC123", "Høyde_æøå", "Gangvei_Å"}) {
        EXPECT_FALSE(tkl::dxf::IsInvalidLayerName(good)) << good;
    }
}

// --- structure ---

TEST(DxfStructure, SectionsAndEnd) {
    // An unknown section is skipped up to its ENDSEC; elements between sections too.
    EXPECT_EQ(ParseText("  0\nSECTION\n  2\nACDSDATA\n  0\nLINE\n  0\nENDSEC\n999\nbetween\n" +
                        WithEntities("  0\nLINE\n  8\nA\n")),
              "LINE A 0 256 BYLAYER 0 0 0 0 0 0\n");
    // Entities in other sections are not delivered.
    EXPECT_EQ(ParseText("  0\nSECTION\n  2\nBLOCKS\n  0\nLINE\n  8\nB\n  0\nENDSEC\n  0\nEOF\n"), "");

    const ParseError eofInSection = TextError("  0\nSECTION\n  2\nENTITIES\n  0\nEOF\n");
    EXPECT_STREQ(eofInSection.what(), "ENDSEC mangler");

    const ParseError noName = TextError("  0\nSECTION\n  5\nENTITIES\n  0\nENDSEC\n  0\nEOF\n");
    EXPECT_STREQ(noName.what(), "Navn til SECTION mangler (gruppekode 2)");
    EXPECT_EQ(noName.ElementNumber(), 2);

    // The physical end of the input before group 0 "EOF" is the stream's failure.
    const ParseError noEof = TextError("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n");
    EXPECT_EQ(noEof.ElementNumber(), 3);
    EXPECT_STRNE(noEof.what(), "");

    // A group-code line longer than 15 characters fails the stream.
    TextError("               0\nSECTION\n  0\nEOF\n");
    EXPECT_EQ(ParseText("              0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"), "");
}

// Damage the tokenizer refuses on its line: a group code with a sign, and a control
// character (a NUL above all) in any line; a tab is text.
TEST(DxfDamage, SignedCodesAndControlCharactersAreRefusedOnTheirLine) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string body;  // after the ENTITIES section's first four lines
        long line;
        std::string message;
    };
    const std::string code = "Gruppekoden er ikke et heltall: ";
    const std::string control = "Linjen har et kontrolltegn: ";
    const Case cases[] = {
        {"code -0", "  0\nLINE\n-0\nL\n", 7, code + "\"-0\""},
        {"code +8", "  0\nLINE\n+8\nL\n", 7, code + "\"+8\""},
        {"code -1", "  0\nLINE\n -1\nL\n", 7, code + "\" -1\""},
        {"code - 8", "  0\nLINE\n- 8\nL\n", 7, code + "\"- 8\""},
        {"NUL in a layer name", "  0\nLINE\n  8\nL\0A\n"s, 8, control + "\"L?\""},
        {"NUL in an entity type", "  0\nLI\0NE\n  8\nL\n"s, 6, control + "\"LI?\""},
        {"escape in a layer name", "  0\nLINE\n  8\nL\x1b\n", 8, control + "\"L?\""},
        {"carriage return inside a name", "  0\nLINE\n  8\nL\rA\n", 8, control + "\"L?\""},
        {"NUL in a group nobody reads", "  0\nLINE\n  8\nL\n999\nx\0\n"s, 10, control + "\"x?\""},
        {"NUL in a code line", "  0\nLINE\n  8\0\nL\n"s, 7, control + "\"  8?\""},
        {"NUL in a number", "  0\nLINE\n 10\n1\0\n"s, 8, control + "\"1?\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        const ParseError e = TextError(WithEntities(c.body), &recorder);
        EXPECT_EQ(e.what(), c.message);
        EXPECT_EQ(e.Line(), c.line) << e.what();
        EXPECT_EQ(recorder.dump, "");
    }
    // The same in the HEADER, whose elements nobody reads, and before any section.
    const ParseError header = TextError("  0\nSECTION\n  2\nHEADER\n  9\n$X\0\n  0\nENDSEC\n  0\nEOF\n"s);
    EXPECT_EQ(header.Line(), 6);
    const ParseError first = TextError("  0\nSECTION\n  2\nENT\0TIES\n  0\nENDSEC\n  0\nEOF\n"s);
    EXPECT_EQ(first.Line(), 4);
    // A tab and a carriage return before the line feed are no damage.
    EXPECT_EQ(ParseText(WithEntities("  0\r\nLINE\r\n  8\r\nL\tA\r\n")), "LINE L\tA 0 256 BYLAYER 0 0 0 0 0 0\n");
}

namespace {

// A stream of a text followed by `nuls` NUL bytes, made as they are read; counts what
// the reader took.
class NulPadding : public std::streambuf {
public:
    NulPadding(std::string head, std::uint64_t nuls) : head_(std::move(head)), left_(nuls) {
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }
    std::uint64_t taken = 0;

protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left_, block_.size()));
        left_ -= n;
        taken += n;
        setg(block_.data(), block_.data(), block_.data() + n);
        return 0;
    }

private:
    std::string head_;
    std::uint64_t left_;
    std::vector<char> block_ = std::vector<char>(1 << 16, '\0');
};

}  // namespace

// A map's head followed by a gigabyte of NUL bytes is refused at the first NUL, with its
// line, having read no more than the reader's first block of them.
TEST(DxfDamage, NulPaddingIsRefusedAtTheFirstNul) {
    for (const std::string& head : {std::string("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n"),
                                    std::string("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nL\n"),
                                    std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC10")}) {
        SCOPED_TRACE(head);
        NulPadding padding(head, std::uint64_t(1) << 30);
        std::istream in(&padding);
        Recorder recorder;
        try {
            recorder.Parse(in, std::ios_base::openmode{});
            ADD_FAILURE() << "read";
        } catch (const ParseError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Linjen har et kontrolltegn: ", 0), 0u) << e.what();
            EXPECT_EQ(e.Line(), std::count(head.begin(), head.end(), '\n') + 1);
        }
        EXPECT_LE(padding.taken, std::uint64_t(1) << 17);
    }
}

// Every element begins with its name. A binary file that runs into a gigabyte of NUL
// bytes reads them as group 0 without a value: it is refused at the first such
// element, having read no more than a block of them; a text file's "0" with an empty
// line after it is refused on that line.
TEST(DxfDamage, AnElementWithoutANameIsRefused) {
    BinaryWriter w;
    w.Str(0, "SECTION").Str(2, "ENTITIES");
    NulPadding padding(w.bytes, std::uint64_t(1) << 30);
    std::istream in(&padding);
    Recorder recorder;
    try {
        recorder.Parse(in, std::ios_base::binary);
        ADD_FAILURE() << "read";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Elementet mangler navn (gruppekode 0 uten verdi)");
        EXPECT_EQ(e.ElementNumber(), 2);
    }
    EXPECT_LE(padding.taken, std::uint64_t(1) << 17);

    const ParseError text = TextError("  0\nSECTION\n  2\nENTITIES\n  0\n\n  8\nL\n  0\nENDSEC\n  0\nEOF\n");
    EXPECT_EQ(std::string(text.what()).rfind("Elementet mangler navn (gruppekode 0 uten verdi)", 0), 0u) << text.what();
    EXPECT_EQ(text.Line(), 6);
}

// A file that ends after a whole element without its end marker says so, with the
// last line; one that ends inside an element says that.
TEST(DxfDamage, MissingEndMarkerIsSaid) {
    const ParseError afterEndsec = TextError("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n");
    EXPECT_STREQ(afterEndsec.what(), "Filen mangler sluttmerket (0 EOF)");
    EXPECT_EQ(afterEndsec.Line(), 6);
    EXPECT_EQ(afterEndsec.ElementNumber(), 3);
    const ParseError inSection = TextError("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nL\n");
    EXPECT_STREQ(inSection.what(), "Filen mangler sluttmerket (0 EOF)");
    EXPECT_EQ(inSection.Line(), 8);
    const ParseError midElement = TextError("  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\n");
    EXPECT_STREQ(midElement.what(), "Elementet er skadet: filen slutter midt i det.");

    BinaryWriter w;
    w.Str(0, "SECTION").Str(2, "ENTITIES").Str(0, "ENDSEC");
    Recorder recorder;
    try {
        ParseBinary(recorder, w.bytes);
        ADD_FAILURE() << "read";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Filen mangler sluttmerket (0 EOF)");
        EXPECT_EQ(e.Line(), 0);  // a binary file has no lines
    }
}

// Comments (group 999) stand anywhere: first in the file, as dxflib and LibreCAD write
// their name, between a SECTION and its name, among entities and inside one.
TEST(DxfComments, StandAnywhereInTextAndBinary) {
    const std::string line = "LINE L 0 256 BYLAYER 1 0 0 0 0 0\n";
    const std::string text = "999\ndxflib 2.0.0.0\n999\nsecond\n  0\nSECTION\n999\nname next\n  2\nENTITIES\n"
                             "999\nbefore\n  0\nLINE\n999\ninside\n  8\nL\n 10\n1\n 20\n0\n999\nafter\n  0\nENDSEC\n"
                             "999\nbetween\n  0\nEOF\n";
    EXPECT_EQ(ParseText(text), line);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("dxflib.dxf", text)), 1);
    Recorder fromFile;
    fromFile.Parse(TempFile("dxflib.dxf", text));
    EXPECT_EQ(fromFile.dump, line);
    // Only comments, or another group first, is still no drawing.
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("comments.dxf", "999\na\n999\nb\n")), 0);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("other.dxf", "999\na\n  5\nSECTION\n")), 0);

    BinaryWriter w;
    w.Str(999, "dxflib 2.0.0.0").Str(0, "SECTION").Str(999, "name next").Str(2, "ENTITIES").Str(999, "before");
    w.Str(0, "LINE").Str(999, "inside").Str(8, "L").Dbl(10, 1.0).Dbl(20, 0.0);
    w.Str(0, "ENDSEC").Str(999, "x").Str(0, "EOF");
    Recorder binary;
    EXPECT_EQ(ParseBinary(binary, w.bytes), line);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("dxflib-binary.dxf", w.bytes)), 2);
}

// Binary files before AutoCAD Release 13 write a group code as one byte, and a code
// over 254 as 255 and two bytes; both forms are read.
TEST(DxfBinary, OneByteGroupCodes) {
    const auto one = [](int code) {
        if (code < 255) return std::string(1, static_cast<char>(code));
        return std::string("\xFF") + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8);
    };
    const auto str = [&one](int code, const std::string& value) { return one(code) + value + '\0'; };
    const auto dbl = [&one](int code, double value) {
        char raw[8];
        std::memcpy(raw, &value, 8);
        return one(code) + std::string(raw, 8);
    };
    const auto i16 = [&one](int code, int value) {
        return one(code) + static_cast<char>(value & 0xFF) + static_cast<char>((value >> 8) & 0xFF);
    };
    const std::string sentinel(tkl::dxf::kBinarySentinel, tkl::dxf::kBinarySentinelSize);
    const std::string body = str(0, "SECTION") + str(2, "ENTITIES") + str(0, "LINE") + str(8, "R12") + i16(62, 3) +
                             dbl(10, 598000.25) + dbl(20, 6643000.5) + dbl(30, 1.5) + dbl(11, -2.0) + dbl(21, 7.0) +
                             dbl(31, 0.0) + str(1001, "APP") + str(1000, "data") + dbl(1040, 2.5) +
                             i16(1070, 9) + str(0, "ARC") + str(8, "A") + dbl(10, 1.0) + dbl(20, 2.0) +
                             dbl(40, 3.0) + dbl(50, 10.0) + dbl(51, 20.0) + str(0, "ENDSEC") + str(0, "EOF");
    const std::string expected =
        "LINE R12 0 3 BYLAYER 598000.25 6643000.5 1.5 -2 7 0\nARC A 0 256 BYLAYER 1 2 0 3 10 20 0 0 1\n";
    Recorder recorder;
    EXPECT_EQ(ParseBinary(recorder, sentinel + body), expected);
    // A comment first: its code 999 begins with the 255.
    Recorder commented;
    EXPECT_EQ(ParseBinary(commented, sentinel + str(999, "first") + body), expected);
    // Through a file, as the map and centre-line imports read it.
    Recorder fromFile;
    fromFile.Parse(TempFile("r12-binary.dxf", sentinel + body));
    EXPECT_EQ(fromFile.dump, expected);
}

TEST(DxfStructure, LastLineWithoutLineFeed) {
    EXPECT_EQ(ParseText("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nA\n  0\nENDSEC\n  0\nEOF"),
              "LINE A 0 256 BYLAYER 0 0 0 0 0 0\n");
}

// The stream is left after the end marker, its error state and exception mask as they
// were; the parser parses again after a failure.
TEST(DxfStructure, StreamAndParserAfterwards) {
    std::istringstream in(WithEntities("  0\nLINE\n") + "rest");
    Recorder recorder;
    recorder.Parse(in, std::ios_base::openmode{});
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "rest");
    EXPECT_EQ(in.exceptions(), std::ios_base::goodbit);

    EXPECT_THROW(ParseText(recorder, WithEntities("  0\nPOLYLINE\n  0\nPOLYLINE\n")), ParseError);
    recorder.dump.clear();
    // The failed parse left no open polyline behind.
    EXPECT_EQ(ParseText(recorder, WithEntities("  0\nPOLYLINE\n  8\nP\n  0\nSEQEND\n")),
              "POLYLINE P 0 256 BYLAYER 0 0 0\n");
    EXPECT_THROW(recorder.NextElement(), std::runtime_error);
}

// A subclass can read the elements of a section itself and put nothing back.
TEST(DxfStructure, OwnSectionHandler) {
    struct Layers : tkl::dxf::Parser {
        std::vector<std::string> names;
        bool Tables(const tkl::dxf::Element& e) override {
            if (e.GroupCode() != 2) return false;
            names.push_back(e.StringValue());
            return true;
        }
    } parser;
    std::istringstream in("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nVeg\n  0\nENDTAB\n"
                          "  0\nENDSEC\n  0\nEOF\n");
    parser.Parse(in, std::ios_base::openmode{});
    EXPECT_EQ(parser.names, (std::vector<std::string>{"LAYER", "Veg"}));
}

TEST(DxfStructure, EnglishMessages) {
    platform::StringTable::instance().setLanguage(platform::kEnglish);
    const ParseError e = TextError(WithEntities("  0\nLWPOLYLINE\n 90\n2\n"));
    platform::StringTable::instance().setLanguage(platform::kNorwegian);
    EXPECT_STREQ(e.what(), "Vertex count mismatch in LWPOLYLINE");
}

// --- files and probing ---

TEST(DxfFiles, Probe) {
    const std::string sentinel(tkl::dxf::kBinarySentinel, tkl::dxf::kBinarySentinelSize);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("text.dxf", WithEntities(""))), 1);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("blanks.dxf", "     0\r\nSECTION\r\n")), 1);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("trailing.dxf", "  0\nSECTION \n")), 0);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("binary.txt", sentinel + "rest")), 2);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("short.dxf", sentinel.substr(0, 21))), 0);
    EXPECT_EQ(tkl::dxf::ProbeFile(tavo::test::homeDir() / "dxf" / "missing.dxf"), 0);
    try {
        tkl::dxf::IsBinary(tavo::test::homeDir() / "dxf" / "missing.dxf");
        ADD_FAILURE() << "no error";
    } catch (const tkl::dxf::Error& e) {
        EXPECT_STREQ(e.what(), "Filen kan ikke åpnes");
    }
    // Unknown files are refused as a whole, without position.
    Recorder recorder;
    try {
        recorder.Parse(TempFile("trailing.dxf", "  0\nSECTION \n"));
        ADD_FAILURE() << "no error";
    } catch (const ParseError&) {
        ADD_FAILURE() << "a ParseError";
    } catch (const tkl::dxf::Error& e) {
        EXPECT_STREQ(e.what(), "Ukjent filformat (korrupt fil?)");
    }
    EXPECT_THROW(recorder.Parse(tavo::test::homeDir() / "dxf" / "missing.dxf"), tkl::dxf::Error);
}

// --- binary ---

TEST(DxfBinary, ValuesByGroupCode) {
    BinaryWriter w;
    w.Str(0, "SECTION").Str(2, "ENTITIES");
    w.Str(0, "LWPOLYLINE").Str(8, "Bin").Int(62, 5, 2).Int(90, 2, 4).Int(70, 1, 2);
    w.Dbl(10, 598000.125).Dbl(20, 6643000.5).Dbl(42, -0.5).Dbl(10, 1e-300).Dbl(20, -2.0);
    w.Int(290, 1, 1).Int(160, 1LL << 40, 8).Int(420, 0xFF00FF, 4).Code(1004).Raw(std::string("\x02\0\0", 3));
    w.Code(310).Raw(std::string("\x03\x01\x00\x02", 4)).Int(1071, -7, 4).Int(1070, -3, 2);
    w.Str(0, "ENDSEC").Str(0, "EOF");
    Recorder recorder;
    EXPECT_EQ(ParseBinary(recorder, w.bytes),
              "LWPOLYLINE Bin 0 5 BYLAYER 1 0 0 2 598000.125 6643000.5 0 0 -0.5 1e-300 -2 0 0 0\n");
}

TEST(DxfBinary, Errors) {
    {  // Group 80 has no value kind.
        BinaryWriter w;
        w.Str(0, "SECTION").Str(2, "ENTITIES").Code(80).Raw("xx");
        Recorder recorder;
        std::istringstream in(w.bytes);
        try {
            recorder.Parse(in, std::ios_base::binary);
            ADD_FAILURE() << "no error";
        } catch (const ParseError& e) {
            EXPECT_STREQ(e.what(), "Ukjent verditype");
            EXPECT_EQ(e.ElementNumber(), 2);
        }
    }
    {  // No sentinel: refused before any element, so not a ParseError.
        Recorder recorder;
        std::istringstream in(std::string("AutoCAD Binary DXF\r\n\x1a\x01", 22) + "more bytes");
        try {
            recorder.Parse(in, std::ios_base::binary);
            ADD_FAILURE() << "no error";
        } catch (const ParseError&) {
            ADD_FAILURE() << "a ParseError";
        } catch (const tkl::dxf::Error& e) {
            EXPECT_STREQ(e.what(), "Sentinel mangler (korrupt file?)");
        }
        std::istringstream tiny("Auto");
        EXPECT_THROW(recorder.Parse(tiny, std::ios_base::binary), std::ios_base::failure);
    }
    {  // A string without its NUL runs into the end of the input.
        BinaryWriter w;
        w.Str(0, "SECTION").Code(2).Raw("ENTITIES");
        Recorder recorder;
        EXPECT_THROW(ParseBinary(recorder, w.bytes), ParseError);
    }
}

// --- progress ---

namespace {

class ScriptedObserver : public tkl::busy::Observer {
public:
    std::vector<int> percents;
    int cancelAt = -1;
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int percent) override {
        percents.push_back(percent);
        if (cancelAt >= 0 && percent >= cancelAt && percent < 100) throw tkl::busy::Cancellation();
    }
    void Finished() override {}
};

class InstantProgress : public Recorder {
public:
    InstantProgress() { SetUpdateInterval(std::chrono::milliseconds(0)); }
};

std::string ManyLines(int count) {
    std::string body;
    for (int i = 0; i < count; ++i) body += "  0\nLINE\n  8\nL\n 10\n" + std::to_string(i) + "\n 20\n1.0\n";
    return WithEntities(body);
}

}  // namespace

TEST(DxfProgress, ReportsReadPosition) {
    tkl::busy::ResetForTests();
    ScriptedObserver observer;
    InstantProgress parser;
    ParseText(parser, ManyLines(20000));
    ASSERT_GE(observer.percents.size(), 3u);
    for (std::size_t i = 1; i < observer.percents.size(); ++i) EXPECT_GT(observer.percents[i], observer.percents[i - 1]);
    EXPECT_EQ(observer.percents.back(), 100);
}

TEST(DxfProgress, CancellationEndsTheParse) {
    tkl::busy::ResetForTests();
    ScriptedObserver observer;
    observer.cancelAt = 10;
    InstantProgress parser;
    const ParseError e = TextError(ManyLines(20000), &parser);
    EXPECT_STREQ(e.what(), "User cancellation!");
    EXPECT_GT(e.ElementNumber(), 0);
    EXPECT_EQ(tkl::busy::Section::Current(), nullptr);
    tkl::busy::ResetForTests();
}

// --- points ---

namespace {

// The same elements in the binary form: each pair of lines of `text` as its group code
// and its value of the kind the code has (names, numbers, counts).
std::string AsBinary(const std::string& text) {
    BinaryWriter w;
    std::istringstream lines(text);
    std::string code;
    std::string value;
    while (std::getline(lines, code) && std::getline(lines, value)) {
        const int c = std::stoi(code);
        if (c >= 10 && c < 60)
            w.Dbl(c, std::stod(value));
        else if (c >= 60 && c < 80)
            w.Int(c, std::stoi(value), 2);
        else if (c >= 90 && c < 100)
            w.Int(c, std::stoi(value), 4);
        else
            w.Str(c, value);
    }
    return w.bytes;
}

}  // namespace

// A point of an entity is a whole coordinate pair: its x and its y each given once, or
// the drawing is refused on the line of the point (its first group). A damaged group
// code (20 read as 24, 21 as 25, 11 as 10) or a lost one would otherwise leave the
// point at 0 on that axis, or move it, and the drawing would be read as other data.
// The same in the binary form, which names the element.
TEST(DxfPoints, EveryPointIsAWholePairOrRefusedOnItsLine) {
    struct Case {
        const char* what;
        std::string body;
        std::string message;
        long line;  // of the text form; the body begins on line 5
        int element;  // of the binary form
    };
    const std::string lw = "  0\nLWPOLYLINE\n  8\nA\n 90\n2\n";
    const Case cases[] = {
        {"an LWPOLYLINE vertex whose 20 became 24", lw + " 10\n1\n 24\n2\n 10\n3\n 20\n4\n",
         "Punktet mangler gruppekode 20 i LWPOLYLINE", 11, 6},
        {"an LWPOLYLINE vertex that lost its 20", lw + " 10\n1\n 10\n3\n 20\n4\n",
         "Punktet mangler gruppekode 20 i LWPOLYLINE", 11, 6},
        {"the last LWPOLYLINE vertex without its 20", lw + " 10\n1\n 20\n2\n 10\n3\n 42\n0.5\n",
         "Punktet mangler gruppekode 20 i LWPOLYLINE", 15, 8},
        {"an LWPOLYLINE vertex with two 20", lw + " 10\n1\n 20\n2\n 20\n3\n 10\n3\n 20\n4\n",
         "Gruppekode 20 er gitt to ganger for samme punkt i LWPOLYLINE", 15, 8},
        {"a LINE whose 21 became 25", "  0\nLINE\n  8\nL\n 10\n1\n 20\n2\n 11\n3\n 25\n4\n",
         "Punktet mangler gruppekode 21 i LINE", 13, 7},
        {"a LINE whose 11 became 10", "  0\nLINE\n  8\nL\n 10\n1\n 20\n2\n 10\n3\n 21\n4\n",
         "Gruppekode 10 er gitt to ganger for samme punkt i LINE", 13, 7},
        {"a LINE that lost its 10", "  0\nLINE\n  8\nL\n 20\n2\n 30\n0\n 11\n3\n 21\n4\n",
         "Punktet mangler gruppekode 10 i LINE", 9, 5},
        {"an ARC that lost the y of its centre", "  0\nARC\n  8\nA\n 10\n1\n 30\n0\n 40\n5\n 50\n0\n 51\n90\n",
         "Punktet mangler gruppekode 20 i ARC", 9, 5},
        {"a VERTEX whose 20 became 24",
         "  0\nPOLYLINE\n  8\nP\n 66\n1\n  0\nVERTEX\n  8\nP\n 10\n1\n 24\n2\n  0\nSEQEND\n",
         "Punktet mangler gruppekode 20 i VERTEX", 15, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ParseError text = TextError(WithEntities(c.body));
        EXPECT_EQ(text.what(), c.message);
        EXPECT_EQ(text.Line(), c.line);
        Recorder recorder;
        try {
            ParseBinary(recorder, AsBinary(WithEntities(c.body)));
            ADD_FAILURE() << "binary read";
        } catch (const ParseError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.Line(), 0);
            EXPECT_EQ(e.ElementNumber(), c.element);
        }
    }
    // Whole points are read, with or without their z, in any order of their groups; an
    // entity that gives no group of a point keeps its default.
    const std::string sound = "  0\nLINE\n  8\nL\n 20\n2\n 10\n1\n 21\n4\n 11\n3\n 31\n5\n"
                              "  0\nARC\n  8\nA\n 10\n1\n 20\n2\n 40\n5\n"
                              "  0\nLINE\n  8\nN\n";
    const std::string expected = "LINE L 0 256 BYLAYER 1 2 0 3 4 5\nARC A 0 256 BYLAYER 1 2 0 5 0 0 0 0 1\n"
                                 "LINE N 0 256 BYLAYER 0 0 0 0 0 0\n";
    EXPECT_EQ(ParseText(WithEntities(sound)), expected);
    Recorder binary;
    EXPECT_EQ(ParseBinary(binary, AsBinary(WithEntities(sound))), expected);
}

// --- group codes ---

// Every group code of the DXF reference's table has the kind of value the binary form
// writes for it; 101 (an embedded object) is a string and 1004 (binary extended data)
// a chunk like 310-319. Codes the reference does not know have none.
TEST(DxfBinary, EveryGroupCodeOfTheReferenceHasItsKind) {
    using tkl::dxf::ValueType;
    const struct {
        int from, to;
        ValueType kind;
    } table[] = {
        {0, 9, ValueType::String},       {10, 59, ValueType::Double},     {60, 79, ValueType::Int16},
        {80, 89, ValueType::None},       {90, 99, ValueType::Int32},      {100, 102, ValueType::String},
        {103, 104, ValueType::None},     {105, 105, ValueType::String},   {106, 109, ValueType::None},
        {110, 149, ValueType::Double},   {150, 159, ValueType::None},     {160, 169, ValueType::Int64},
        {170, 179, ValueType::Int16},    {180, 209, ValueType::None},     {210, 239, ValueType::Double},
        {240, 269, ValueType::None},     {270, 289, ValueType::Int16},    {290, 299, ValueType::Int8},
        {300, 309, ValueType::String},   {310, 319, ValueType::Binary},   {320, 369, ValueType::String},
        {370, 389, ValueType::Int16},    {390, 399, ValueType::String},   {400, 409, ValueType::Int16},
        {410, 419, ValueType::String},   {420, 429, ValueType::Int32},    {430, 439, ValueType::String},
        {440, 459, ValueType::Int32},    {460, 469, ValueType::Double},   {470, 481, ValueType::String},
        {482, 998, ValueType::None},     {999, 999, ValueType::String},   {1000, 1003, ValueType::String},
        {1004, 1004, ValueType::Binary}, {1005, 1009, ValueType::String}, {1010, 1059, ValueType::Double},
        {1060, 1070, ValueType::Int16},  {1071, 1071, ValueType::Int32},  {1072, 32767, ValueType::None},
    };
    int next = 0;
    for (const auto& row : table) {
        ASSERT_EQ(row.from, next);
        for (int code = row.from; code <= row.to; ++code)
            EXPECT_EQ(tkl::dxf::GroupCodeTypes::Of(code), row.kind) << "group code " << code;
        next = row.to + 1;
    }
    EXPECT_EQ(next, 32768);
}

// A binary drawing of AutoCAD 2018 is read whole: an entity not read with an embedded
// object (101), application data (102), handles (105, 330, 360, 390) and extended data
// (1001, 1071, 1004 in chunks); an OBJECTS and an ACDSDATA section with more of them
// after the entities. A section that is not read is passed over even where a code
// has no kind: it is taken for a string there, as GDAL and ezdxf take it. In the
// entities, where values are read, such a code is damage.
TEST(DxfBinary, CodesOfNewerDrawingsAndSectionsNotRead) {
    BinaryWriter w;
    w.Str(0, "SECTION").Str(2, "HEADER").Str(9, "$ACADVER").Str(1, "AC1032").Str(0, "ENDSEC");
    w.Str(0, "SECTION").Str(2, "ENTITIES");
    w.Str(0, "MTEXT").Str(5, "2A").Str(102, "{ACAD_REACTORS").Str(330, "1F").Str(102, "}").Str(100, "AcDbEntity");
    w.Str(8, "T").Dbl(10, 1.0).Dbl(20, 2.0).Str(1, "tekst").Str(101, "Embedded Object").Int(70, 1, 2);
    w.Dbl(10, 1.0).Dbl(20, 0.0).Int(71, 2, 2).Str(1001, "TAVO").Int(1071, 123456, 4);
    w.Code(1004).Raw(std::string("\x03\x01\x00\x02", 4)).Str(1005, "2B");
    w.Str(0, "LINE").Str(5, "2C").Str(330, "1F").Str(8, "L").Dbl(10, 1.0).Dbl(20, 2.0).Dbl(11, 3.0).Dbl(21, 4.0);
    w.Str(0, "ENDSEC");
    w.Str(0, "SECTION").Str(2, "OBJECTS").Str(0, "DICTIONARY").Str(5, "C").Str(102, "{ACAD_XDICTIONARY");
    w.Str(360, "D").Str(102, "}").Str(390, "E").Str(105, "F").Int(281, 1, 2).Str(0, "ENDSEC");
    w.Str(0, "SECTION").Str(2, "ACDSDATA").Int(70, 2, 2).Int(71, 6, 2).Str(0, "ACDSSCHEMA").Int(90, 0, 4);
    w.Str(1, "AcDb3DSolid_ASM_Data").Str(2, "AcDbDs::ID").Int(280, 10, 2).Int(91, 8, 4).Str(101, "ACDSRECORD");
    w.Int(95, 0, 4).Int(90, 2, 4).Code(310).Raw(std::string("\x02\xAB\xCD", 3));
    w.Str(482, "a code the reference does not know").Int(94, 0, 4);
    w.Str(0, "ENDSEC").Str(0, "EOF");
    const std::string line = "LINE L 0 256 BYLAYER 1 2 0 3 4 0\n";
    Recorder recorder;
    EXPECT_EQ(ParseBinary(recorder, w.bytes), line);

    BinaryWriter damaged;
    damaged.Str(0, "SECTION").Str(2, "ENTITIES").Str(0, "MTEXT").Str(482, "x").Str(0, "ENDSEC").Str(0, "EOF");
    Recorder refusing;
    try {
        ParseBinary(refusing, damaged.bytes);
        ADD_FAILURE() << "read";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "Ukjent verditype");
    }
}

// The end of a section that is lost is said, not passed over: reading on, the next
// section's elements would be taken for this one's, and the entities of a drawing
// whose TABLES lost its ENDSEC would be left out without a word.
TEST(DxfStructure, ASectionInsideASectionIsRefused) {
    const std::string entities = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nL\n 10\n1\n 20\n2\n  0\nENDSEC\n  0\nEOF\n";
    for (const char* section : {"TABLES", "ACDSDATA", "ENTITIES"}) {
        SCOPED_TRACE(section);
        const ParseError e = TextError("  0\nSECTION\n  2\n" + std::string(section) + "\n  0\nTABLE\n" + entities);
        EXPECT_STREQ(e.what(), "ENDSEC mangler");
    }
}

// A header variable before the first section, as a pattern maker's export writes it
// after a comment, is passed over like every element between sections: the file is
// a drawing and is read. A file whose first element of group 0 begins no section is
// none.
TEST(DxfFiles, HeaderVariableBeforeTheFirstSection) {
    const std::string text = "999\nVersion 1.0 pattern export\n  9\n$ACADVER\n  1\nAC1009\n" +
                             WithEntities("  0\nLINE\n  8\nL\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n");
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("pattern.dxf", text)), 1);
    Recorder recorder;
    recorder.Parse(TempFile("pattern.dxf", text));
    EXPECT_EQ(recorder.dump, "LINE L 0 256 BYLAYER 1 2 0 3 4 0\n");
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("variables.dxf", "  9\n$ACADVER\n  1\nAC1009\n")), 0);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("eof.dxf", "  9\n$ACADVER\n  1\nAC1009\n  0\nEOF\n")), 0);
    EXPECT_EQ(tkl::dxf::ProbeFile(TempFile("words.dxf", "  9\n$ACADVER\nno code\nAC1009\n  0\nSECTION\n")), 0);
}
