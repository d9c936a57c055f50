// Reading the PSL text form: values, escapes, the compatibility layer for files of
// older versions, and damaged input.
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFloatMax = 3.4028234663852886e38;

std::string readString(const std::string& text) {
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    std::string value;
    in >> value;
    return value;
}

// A registered member class for the per-object state tests.
class Member : public Persistent::Class {
public:
    static const std::string& StaticTag() {
        static const std::string tag("TMEM");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Read(Persistent::TIStream& in) override {
        in.ReadHeader({Tag(), 1});
        in >> value;
        in.EndObject({Tag(), 1});
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Member>(*this); }
    double value = 0;
};

}  // namespace

TEST(PslReader, EveryValueTypeRoundTrips) {
    std::ostringstream text;
    {
        PSL::TOStream_PSL out(text);
        out << true << false << std::numeric_limits<int>::min() << std::numeric_limits<int>::max()
            << std::numeric_limits<unsigned>::max() << std::numeric_limits<std::int64_t>::min()
            << std::numeric_limits<std::uint64_t>::max() << 1e-300 << -123456.789012345 << 0.1f
            << 12LL << 13ULL;
    }
    std::istringstream source(text.str());
    PSL::TIStream_PSL in(source);
    bool t = false, f = true;
    int imin = 0, imax = 0;
    unsigned umax = 0;
    std::int64_t lmin = 0;
    std::uint64_t lmax = 0;
    double tiny = 0, d = 0;
    float fl = 0;
    long long ll = 0;
    unsigned long long ull = 0;
    in >> t >> f >> imin >> imax >> umax >> lmin >> lmax >> tiny >> d >> fl >> ll >> ull;
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_EQ(imin, std::numeric_limits<int>::min());
    EXPECT_EQ(imax, std::numeric_limits<int>::max());
    EXPECT_EQ(umax, std::numeric_limits<unsigned>::max());
    EXPECT_EQ(lmin, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(lmax, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(tiny, 1e-300);
    EXPECT_EQ(d, -123456.789012345);
    EXPECT_EQ(fl, 0.1f);
    EXPECT_EQ(ll, 12);
    EXPECT_EQ(ull, 13u);
}

TEST(PslReader, DoublesWriteReadWriteSameText) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> value(-1e7, 1e7);
    std::ostringstream first;
    {
        PSL::TOStream_PSL out(first);
        for (int i = 0; i < 5000; ++i) out << value(random) << static_cast<float>(value(random));
    }
    std::istringstream source(first.str());
    PSL::TIStream_PSL in(source);
    std::ostringstream second;
    PSL::TOStream_PSL out(second);
    for (int i = 0; i < 5000; ++i) {
        double d = 0;
        float f = 0;
        in >> d >> f;
        out << d << f;
    }
    EXPECT_EQ(first.str(), second.str());
}

TEST(PslReader, TextsAndEscapes) {
    const std::string raw("a\nb\rc\td\\e\0f\xE6", 12);
    std::ostringstream text;
    {
        PSL::TOStream_PSL out(text);
        out << raw << std::string() << "end";
    }
    std::istringstream source(text.str());
    PSL::TIStream_PSL in(source);
    std::string a, b, c;
    in >> a >> b >> c;
    EXPECT_EQ(a, raw);
    EXPECT_EQ(b, "");
    EXPECT_EQ(c, "end");

    EXPECT_EQ(readString("\\q\n"), "\\q");
    EXPECT_EQ(readString("abc\\\n"), "abc\\");
    EXPECT_EQ(readString("no line feed"), "no line feed");
    EXPECT_THROW(readString(""), PSL::XRead);
}

// Told to (an import), the reader refuses a text holding a control character once
// its escapes are undone, at the line that holds it; a tab passes, as in every text
// file. Not told (a project), it reads them as written.
TEST(PslReader, AnImportRefusesAControlCharacterInATextOnItsLine) {
    const struct {
        const char* what;
        std::string line;  // the third line, a text
        bool refused;
    } cases[] = {
        {"a NUL", "\\0S2", true},      {"a line feed", "S\\n2", true}, {"a raw control byte", "S\x01" "2", true},
        {"an escape", "S\x1B", true},      {"a tab", "S\\t2", false},     {"a plain name", "S2 \xC6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "1\n2\n" + c.line + "\nend\n";
        for (bool import : {true, false}) {
            std::istringstream source(text);
            PSL::TIStream_PSL in(source);
            in.SetRefuseControlCharacters(import);
            int a = 0, b = 0;
            std::string name, end;
            in >> a >> b;
            if (import && c.refused) {
                try {
                    in >> name;
                    ADD_FAILURE() << "taken";
                } catch (const PSL::XControlCharacter& e) {
                    // On the third line: the place is that line's end.
                    EXPECT_EQ(std::streamoff(e.Position()), static_cast<std::streamoff>(4 + c.line.size()));
                }
                continue;
            }
            in >> name >> end;
            EXPECT_EQ(end, "end");
        }
    }
}

// A stream whose line ends became CR LF (a file written in text mode, as the exports
// are written) reads as the one written: every value, every text, and a text whose
// carriage return was escaped.
TEST(PslReader, LineEndsOfCrLfReadAsTheTextWritten) {
    const std::string raw("a\rb\r", 4);
    std::ostringstream text;
    {
        PSL::TOStream_PSL out(text);
        out << 7 << std::string("navn") << std::string() << true << 2.5 << raw << std::string("slutt") << 9;
    }
    std::string crlf;
    for (const char c : text.str()) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    for (const std::string& form : {text.str(), crlf}) {
        std::istringstream source(form);
        PSL::TIStream_PSL in(source);
        int sju = 0, ni = 0;
        std::string navn, tom, r, slutt;
        bool sann = false;
        double d = 0;
        in >> sju >> navn >> tom >> sann >> d >> r >> slutt >> ni;
        EXPECT_EQ(sju, 7);
        EXPECT_EQ(navn, "navn");
        EXPECT_EQ(tom, "");
        EXPECT_TRUE(sann);
        EXPECT_EQ(d, 2.5);
        EXPECT_EQ(r, raw);
        EXPECT_EQ(slutt, "slutt");
        EXPECT_EQ(ni, 9);
    }
}

TEST(PslReader, NumbersAcceptWhatTheStandardStreamsAccept) {
    std::istringstream source("  +5\n-0\n1.\n.5\n2E3\n7 8\n1.5\r\n9");
    PSL::TIStream_PSL in(source);
    int a = 0, b = 1, g = 0, h = 0, i = 0, k = 0;
    double c = 0, d = 0, e = 0, j = 0;
    in >> a >> b >> c >> d >> e >> g >> h >> j >> k;
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1.0);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(e, 2000.0);
    EXPECT_EQ(g, 7);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(j, 1.5);
    EXPECT_EQ(k, 9);  // ended by the end of the data
    EXPECT_THROW(in >> i, PSL::XRead);  // nothing left
}

// A number is the whole of its field: after it only its separator (a blank or a line
// end) or the end of the data may follow. A decimal read where an integer stands would
// otherwise give its integer part and leave the rest for the next value, so that a
// file with one line lost reads on with shifted values. Refused at the first
// character that does not belong, for every kind of number the reader reads.
// The error names the whole field as the file writes it, up to the next blank, and
// where it begins.
TEST(PslReader, ANumberIsTheWholeOfItsField) {
    struct Tilfelle {
        const char* tekst;
        const char* hva;
        std::streamoff sted;
    };
    const Tilfelle tilfeller[] = {
        {"0.04\n", "int", 1},        {"12x\n", "int", 2},          {"5,5\n", "int", 1},
        {"-3-\n", "int", 2},         {"3.0\n", "unsigned", 1},     {"-4e2\n", "int64", 2},
        {"10.5\n", "uint64", 2},     {"1.0\n", "bool", 1},         {"0x1\n", "bool", 1},
        {"VKRV 3.5\n", "header", 6}, {"VKRV 3x\n", "header", 6},   {"1.5x\n", "double", 3},
        {"1.5.2\n", "double", 3},    {"0.04.\n", "double", 4},     {"2e3e\n", "double", 3},
        {"7;8\n", "double", 1},      {"1,5\n", "float", 1},        {"0.5#\n", "float", 3},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(std::string(t.hva) + " from \"" + t.tekst + "\"");
        std::istringstream kilde(t.tekst);
        PSL::TIStream_PSL in(kilde);
        try {
            const std::string hva = t.hva;
            if (hva == "int") { int v; in >> v; }
            if (hva == "unsigned") { unsigned v; in >> v; }
            if (hva == "int64") { std::int64_t v; in >> v; }
            if (hva == "uint64") { std::uint64_t v; in >> v; }
            if (hva == "bool") { bool v; in >> v; }
            if (hva == "header") in.ReadTag();
            if (hva == "double") { double v; in >> v; }
            if (hva == "float") { float v; in >> v; }
            ADD_FAILURE() << "read";
        } catch (const PSL::XRead& e) {
            EXPECT_EQ(std::streamoff(e.Position()), t.sted);
            // The field: from the blank before the place to the line's end.
            const std::string tekst = t.tekst;
            const std::size_t blank = tekst.rfind(' ', static_cast<std::size_t>(t.sted));
            const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
            EXPECT_EQ(e.Field().text, tekst.substr(start, tekst.find('\n') - start));
            EXPECT_EQ(e.Field().place, static_cast<std::streamoff>(start));
        }
    }
}

// The writer gives a sign only to a negative value of a signed kind. A version, a
// count (an unsigned kind) and a bool never carry one: "-0" would read as 0, and a
// version of 0 sends an object's reader down another branch without a word. Refused
// at the sign; the same values without it read.
TEST(PslReader, ASignOnAVersionCountOrBoolIsRefusedAtTheSign) {
    struct Case {
        const char* text;
        const char* what;
        std::streamoff at;  // -1: read
    };
    const Case cases[] = {
        {"PENN -0\n", "header", 5},  {"PENN +3\n", "header", 5},  {"PENN -3\n", "header", 5},
        {"-0\n", "count", 0},        {"+3\n", "count", 0},        {" -0\n", "unsigned", 1},
        {"+3\n", "unsigned", 0},     {"-0\n", "uint64", 0},       {"-0\n", "bool", 0},
        {"+1\n", "bool", 0},
        {"PENN 3\n", "header", -1},  {"3\n1 2 3\n", "count", -1},        {"  3 \n", "unsigned", -1},
        {"1\n", "bool", -1},         {"-3\n", "int", -1},         {"-3\n", "int64", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " from \"" + c.text + "\"");
        std::istringstream source(c.text);
        PSL::TIStream_PSL in(source);
        long long value = 0;
        try {
            const std::string what = c.what;
            if (what == "header") {
                Persistent::Header h{"NULL", 0};
                in >> h;
                value = h.version;
            }
            if (what == "count") value = static_cast<long long>(in.ReadCount(1));
            if (what == "unsigned") { unsigned v; in >> v; value = v; }
            if (what == "uint64") { std::uint64_t v; in >> v; value = static_cast<long long>(v); }
            if (what == "bool") { bool v; in >> v; value = v; }
            if (what == "int") { int v; in >> v; value = v; }
            if (what == "int64") { std::int64_t v; in >> v; value = v; }
            EXPECT_EQ(c.at, -1) << "read as " << value;
            EXPECT_EQ(std::abs(value), std::string(c.text).find('3') != std::string::npos ? 3 : 1);
        } catch (const PSL::XRead& e) {
            EXPECT_EQ(std::streamoff(e.Position()), c.at);
        }
    }
}

TEST(PslReader, BadNumbersThrowWithThePosition) {
    struct Case {
        const char* text;
        const char* what;
    };
    const Case cases[] = {
        {"abc\n", "int"},     {"\n\n", "int"},        {"99999999999\n", "int"},
        {"-1\n", "unsigned"}, {"2\n", "bool"},        {"1e\n", "double"},
        {"1e999\n", "double"}, {"-\n", "double"},     {"infinity\n", "double"},
        // The writer gives infinity and NaN as these words; no model may read them back.
        {"inf\n", "double"},   {"-inf\n", "double"},  {"nan\n", "double"},
        {"-nan\n", "double"},  {"inf\n", "float"},    {"nan\n", "float"},
        {"1e39\n", "float"},  {"", "double"},
        // Finite, but beyond anything the program keeps: refused on reading.
        {"1e+308\n", "double"}, {"-1e+308\n", "double"}, {"2e39\n", "double"},
    };
    for (const Case& c : cases) {
        std::istringstream source(c.text);
        PSL::TIStream_PSL in(source);
        try {
            const std::string what = c.what;
            if (what == "int") { int v; in >> v; }
            if (what == "unsigned") { unsigned v; in >> v; }
            if (what == "bool") { bool v; in >> v; }
            if (what == "double") { double v; in >> v; }
            if (what == "float") { float v; in >> v; }
            ADD_FAILURE() << c.text;
        } catch (const PSL::XRead& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Input failed at position ", 0), 0u) << e.what();
        }
    }
    {
        // The largest float, also in the shorter spelling the writer gives it, and
        // large values of real data still read.
        std::istringstream stor("3.40282346638529e+38 -3.4028234663852886e+38 1e+39 1e+20\n");
        PSL::TIStream_PSL les(stor);
        double a = 0, b = 0, c = 0, d = 0;
        les >> a >> b >> c >> d;
        EXPECT_EQ(a, 3.40282346638529e+38);
        EXPECT_EQ(b, -kFloatMax);
        EXPECT_EQ(c, 1e+39);
        EXPECT_EQ(d, 1e+20);
    }
    std::istringstream source("12\nabc\n");
    PSL::TIStream_PSL in(source);
    int v = 0;
    in >> v;
    try {
        in >> v;
        FAIL();
    } catch (const PSL::XRead& e) {
        EXPECT_STREQ(e.what(), "Input failed at position 3.");
        EXPECT_EQ(e.Position(), std::streampos(3));
    }
}

TEST(PslReader, LargeValuesOnlyInsideOldPointRecords) {
    std::ostringstream text;
    {
        PSL::TOStream_PSL out(text);
        out << 2e6;
        out.BeginObject({"SKPT", 1});
        out << kFloatMax << 2e6;
        out << static_cast<float>(kFloatMax);
        out.EndObject({"SKPT", 1});
        out << 2e6;
    }
    EXPECT_EQ(text.str(), "2000000\n3.40282346638529e+38 2000000\n3.40282346638529e+38\n2000000\n");
    std::istringstream source(text.str() + "WAPT-line bad 1\n5\n");
    PSL::TIStream_PSL in(source);
    double a = 0, b = 0, c = 0, e = 0, g = 0;
    float d = 0;
    in >> a;
    EXPECT_EQ(in.ReadHeader({"SKPT", 1}), 0);
    in >> b >> c >> d;
    in.EndObject({"SKPT", 1});
    in >> e;
    EXPECT_EQ(a, 2e6);
    EXPECT_EQ(b, kFloatMax);
    EXPECT_EQ(c, kFloatMax);
    EXPECT_EQ(d, std::numeric_limits<float>::max());
    EXPECT_EQ(e, 2e6);
    // An unreadable number inside a point record reads as 0 and drops its line.
    EXPECT_EQ(in.ReadHeader({"WAPT", 1}), 0);
    in >> g;
    EXPECT_EQ(g, 0.0);
    int next = 0;
    in >> next;
    in.EndObject({"WAPT", 1});
    EXPECT_EQ(next, 5);
}

TEST(PslReader, CompactRecordsHaveNoHeader) {
    std::istringstream source("1.5 -2\n");
    PSL::TIStream_PSL in(source);
    for (const char* tag : {"PTI2", "PTI3", "VKTR", "PKT3", "KAPT", "BDPT", "NIPT"}) {
        EXPECT_EQ(in.ReadHeader({tag, 1}), 0);
        in.EndObject({tag, 1});
    }
    EXPECT_EQ(in.Tell(), std::streampos(0));
    double x = 0, y = 0;
    in >> x >> y;
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
}

TEST(PslReader, ProjectHeaderOfVersion13SwitchesToLegacyTexts) {
    {
        std::istringstream source(std::string("TAVO 13\nfirst\0\nsecond\0\n", 22));
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 13);
        std::string a, b;
        in >> a >> b;
        in.EndObject({"TAVO", 412});
        EXPECT_EQ(a, "first");
        EXPECT_EQ(b, "second");
    }
    {
        std::istringstream source("TAVO 14\na\\tb\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 14);
        EXPECT_EQ([&] { std::string s; in >> s; return s; }(), "a\tb");
    }
}

TEST(PslReader, OldDrawerTextsEndAtLineFeedWhileTheObjectLasts) {
    std::istringstream source(std::string("UTSK 4\nVKTG 1\nline text\nUTSK 4\nnul\0\n", 37));
    PSL::TIStream_PSL in(source);
    EXPECT_EQ(in.ReadHeader({"UTSK", 5}), 4);
    EXPECT_EQ(in.ReadHeader({"VKTG", 2}), 1);
    std::string a, b;
    in >> a;
    in.EndObject({"VKTG", 2});
    EXPECT_EQ(in.ReadHeader({"UTSK", 5}), 4);
    in >> b;
    EXPECT_EQ(a, "line text");
    EXPECT_EQ(b, "nul");
}

TEST(PslReader, PipesOfOldFilesGetAPendingFour) {
    std::istringstream source("LEDN 3\n");
    PSL::TIStream_PSL in(source);
    EXPECT_EQ(in.ReadHeader({"LDNR", 2}), 1);
    EXPECT_EQ(in.Tell(), std::streampos(0));
    int four = 0;
    in >> four;
    EXPECT_EQ(four, 4);
    EXPECT_EQ(in.Tell(), std::streampos(0));
    EXPECT_EQ(in.ReadHeader({"LEDN", 3}), 3);
}

TEST(PslReader, SkippedHeaders) {
    {
        std::istringstream source("SIDF 1\n7\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"SIDF", 2}), 1);
        EXPECT_EQ(in.ReadHeader({"XXXX", 9}), 0);
        EXPECT_EQ(in.ReadHeader({"YYYY", 9}), 0);
        int v = 0;
        in >> v;
        EXPECT_EQ(v, 7);
    }
    {
        std::istringstream source("VARI 2\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"VPAR", 3}), 1);
        EXPECT_EQ(in.ReadHeader({"VARI", 3}), 0);  // skipped: the VARI header stays
        EXPECT_EQ(in.ReadHeader({"VARI", 3}), 2);
    }
    {
        std::istringstream source("VARI 3\n");
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(in.ReadHeader({"FVAR", 3}), Persistent::XType);
    }
    {
        std::istringstream source("UTSK 2\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"TPUS", 5}), 1);
        EXPECT_EQ(in.Tell(), std::streampos(0));
    }
    {
        std::istringstream source("LTPR 2\nTVPR 1\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"LTPR", 5}), 2);
        EXPECT_EQ(in.ReadHeader({"TVPR", 5}), 0);
        EXPECT_EQ(in.Tell(), std::streampos(7));
    }
    {
        std::istringstream source("");
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(in.ReadHeader({"LDNR", 2}), PSL::XRead);
    }
}

TEST(PslReader, OldBandKeepsTheSeparatorOfItsFirstValue) {
    std::istringstream source("LERB 1\n5\ntext\n");
    PSL::TIStream_PSL in(source);
    EXPECT_EQ(in.ReadHeader({"LERB", 2}), 1);
    int v = 0;
    std::string a, b;
    in >> v >> a >> b;
    EXPECT_EQ(v, 5);
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "text");
}

TEST(PslReader, PerObjectStateEndsWithItsObject) {
    // An old vertical alignment has its points without header lines; a member read
    // through ReadObject inside it must not make that outlive the alignment.
    Persistent::Master::Instance().Register(Member::StaticTag(), &Persistent::CreatorOf<Member>());
    std::istringstream source("VKRV 2\n1 2\nTMEM 1\n3.5\nVVPT 1\n");
    PSL::TIStream_PSL in(source);
    EXPECT_EQ(in.ReadHeader({"VKRV", 3}), 2);
    EXPECT_EQ(in.ReadHeader({"VVPT", 1}), 0);
    double x = 0, y = 0;
    in >> x >> y;
    in.EndObject({"VVPT", 1});
    auto member = Persistent::ReadObjectAs<Member>(in);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->value, 3.5);
    in.EndObject({"VKRV", 3});
    EXPECT_EQ(in.ReadHeader({"VVPT", 1}), 1);  // read from the file again
    Persistent::Master::Instance().Unregister(Member::StaticTag());
}

TEST(PslReader, HostileCountsAndTags) {
    {
        std::istringstream source("1000000\n1\n2\n");
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(in.ReadCount(), PSL::XRead);
    }
    {
        std::istringstream source("2\n1\n2\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadCount(), 2u);
        EXPECT_EQ(in.Remaining(), 4u);
    }
    {
        std::istringstream source(std::string(100000, 'A') + " 1\n");
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(in.ReadTag(), PSL::XRead);
    }
    {
        std::istringstream source(std::string(100000, '1') + "\n");
        PSL::TIStream_PSL in(source);
        std::uint64_t v = 0;
        EXPECT_THROW(in >> v, PSL::XRead);
    }
    {
        std::istringstream source("ABCD");
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(in.ReadTag(), PSL::XRead);  // the version is missing
    }
    {
        std::istringstream source("NULL");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadTag(), "NULL");
    }
}

TEST(PslReader, SeekClearsEndOfFile) {
    std::istringstream source("1\n2");
    PSL::TIStream_PSL in(source);
    const std::streampos start = in.Tell();
    int a = 0, b = 0;
    in >> a >> b;
    EXPECT_TRUE(source.eof());
    in.Seek(start);
    in >> a;
    EXPECT_EQ(a, 1);
}

namespace {

// A source of `head`, then `count` copies of `fill`, then "\n", made block by block as
// it is read (none of the long run is held), counting what it hands out. It tells its
// position, as the reader's errors ask for it.
class LongLineSource : public std::streambuf {
public:
    LongLineSource(std::string head, char fill, std::uint64_t count)
        : head_(std::move(head)), fill_(fill), size_(head_.size() + count + 1), block_(kBlock) {}
    std::uint64_t Delivered() const { return delivered_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (delivered_ == size_) return traits_type::eof();
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size_ - delivered_));
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t at = delivered_ + i;
            block_[i] = at < head_.size() ? head_[at] : at + 1 == size_ ? '\n' : fill_;
        }
        start_ = delivered_;
        delivered_ += n;
        setg(block_.data(), block_.data(), block_.data() + n);
        return traits_type::to_int_type(*gptr());
    }
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override {
        const auto here = static_cast<off_type>(start_) + (gptr() - eback());
        if (direction == std::ios_base::cur && offset == 0) return pos_type(here);
        return pos_type(off_type(-1));
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    std::string head_;
    char fill_;
    std::uint64_t size_;
    std::vector<char> block_;
    std::uint64_t start_ = 0;
    std::uint64_t delivered_ = 0;
};

}  // namespace

// A line of 64 MB in each place a value stands is refused once it has passed the
// longest value of its kind, with the position on that line: a text under a limit on
// texts, a tag, a version, an integer, a decimal number, a run of blanks, the dropped
// rest of an old point record. The source counts what was read of it: never the
// whole line. A text is refused at its first byte past the longest.
TEST(PslReader, ALongLineIsRefusedOnceItPassesTheLongestValueOfItsKind) {
    constexpr std::uint64_t kLinje = std::uint64_t(64) << 20;
    constexpr std::uint64_t kLengsteTekst = 1000;
    // What the reader may have taken before it refused: its own limit and a block.
    constexpr std::uint64_t kLest = (std::uint64_t(1) << 20) + 2 * 64 * 1024;
    struct Tilfelle {
        const char* navn;
        std::string foran;
        char fyll;
        std::function<void(PSL::TIStream_PSL&)> les;
    };
    const auto tekst = [](PSL::TIStream_PSL& in) {
        std::string t;
        in >> t;
    };
    const auto heltall = [](PSL::TIStream_PSL& in) {
        int v = 0;
        in >> v;
    };
    const auto desimaltall = [](PSL::TIStream_PSL& in) {
        double v = 0;
        in >> v;
    };
    const Tilfelle tilfeller[] = {
        {"text", "", 'A', tekst},
        {"text of escapes", "", '\\', tekst},
        {"text of a version 13 project, to a NUL",
         "TAVO 13\n", 'A', [&](PSL::TIStream_PSL& in) { in.ReadHeader({"TAVO", 412}); tekst(in); }},
        {"text of an old drawer, to its line end", "TAVO 13\nVKTG 1\n", 'A',
         [&](PSL::TIStream_PSL& in) {
             in.ReadHeader({"TAVO", 412});
             in.ReadHeader({"VKTG", 2});
             tekst(in);
         }},
        {"tag", "", 'K', [](PSL::TIStream_PSL& in) { in.ReadTag(); }},
        {"version", "KTKT ", '1', [](PSL::TIStream_PSL& in) { in.ReadTag(); }},
        {"integer", "", '7', heltall},
        {"decimals", "0.", '5', desimaltall},
        {"blanks", "", ' ', heltall},
        {"rest of an old point record", "-", 'x',
         [&](PSL::TIStream_PSL& in) {
             in.ReadHeader({"SKPT", 1});
             desimaltall(in);
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        LongLineSource kilde(t.foran, t.fyll, kLinje);
        std::istream strom(&kilde);
        PSL::TIStream_PSL in(strom);
        in.SetLongestText(kLengsteTekst);
        try {
            t.les(in);
            ADD_FAILURE() << "read";
        } catch (const PSL::XRead& e) {
            const auto posisjon = static_cast<std::uint64_t>(std::streamoff(e.Position()));
            EXPECT_GE(posisjon, t.foran.size());
            EXPECT_LT(posisjon, t.foran.size() + kLinje);
            if (std::string(t.navn).rfind("text", 0) == 0) {
                EXPECT_EQ(posisjon, t.foran.size() + kLengsteTekst);
            }
        }
        EXPECT_LE(kilde.Delivered(), kLest);
    }
}

// A text is read a block at a time: texts of every length around the block's (8 KB)
// and twice it read whole, ended by a line feed, by CR LF or by the end of the data,
// with and without a limit they fit.
TEST(PslReader, TextsAroundTheReadersBlockReadWhole) {
    for (const std::size_t blokk : {std::size_t(8192), std::size_t(16384)}) {
        for (std::size_t lengde = blokk - 3; lengde <= blokk + 2; ++lengde) {
            std::string t(lengde, 'x');
            t.back() = 'y';
            for (const char* slutt : {"\n", "\r\n", ""}) {
                for (const bool begrenset : {false, true}) {
                    SCOPED_TRACE(std::to_string(lengde) + (*slutt == '\r' ? " CR LF" : *slutt ? " LF" : " end"));
                    std::istringstream kilde(t + slutt + (*slutt ? "7\n" : ""));
                    PSL::TIStream_PSL in(kilde);
                    if (begrenset) in.SetLongestText(lengde);
                    std::string lest;
                    in >> lest;
                    EXPECT_EQ(lest, t);
                    if (*slutt) {
                        int neste = 0;
                        in >> neste;
                        EXPECT_EQ(neste, 7);
                    } else {
                        EXPECT_THROW(in >> lest, PSL::XRead);
                    }
                }
            }
        }
    }
}
