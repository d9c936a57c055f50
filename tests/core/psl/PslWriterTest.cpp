// The PSL text form as written: exact bytes.
#include "core/psl/Storable.h"
#include "core/psl/TOStream_PSL.h"
#include "toolkit/busy/Busy.h"

#include <gtest/gtest.h>

#include <vector>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

template <class F>
std::string write(F&& body) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    body(out);
    return text.str();
}

// A locale with a decimal comma, as a user's locale may have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(PslWriter, HeadersAndNull) {
    EXPECT_EQ(write([](auto& out) { out << Persistent::Header{"NULL", 7}; }), "NULL\n");
    EXPECT_EQ(write([](auto& out) { out.BeginObject({"VKRV", 3}); out.EndObject({"VKRV", 3}); }),
              "VKRV 3\n");
    EXPECT_EQ(write([](auto& out) { out.BeginObject({"H\xD8RB", -2}); }), "H\xD8RB -2\n");
}

TEST(PslWriter, ValueForms) {
    const std::string text = write([](Persistent::TOStream& out) {
        out << true << false << 0 << -17 << 4000000000u << std::numeric_limits<std::int64_t>::min()
            << std::numeric_limits<std::uint64_t>::max() << 0.1 << 1234567.0 << 1e20 << 1.5e-07
            << 0.30000000000000004 << 3.4028234663852886e38 << 0.1f << -0.0 << 100.0;
    });
    EXPECT_EQ(text,
              "1\n0\n0\n-17\n4000000000\n-9223372036854775808\n18446744073709551615\n"
              "0.1\n1234567\n1e+20\n1.5e-07\n0.3\n3.40282346638529e+38\n0.100000001490116\n-0\n100\n");
}

TEST(PslWriter, DoublesAreExactlyPrintfG15) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 20000; ++i) {
        double value = std::ldexp(mantissa(random), exponent(random));
        if (i % 3 == 0) value = std::round(value * 1000) / 1000;  // typical coordinates
        // A value the reader would refuse is not written at all.
        if (!PSL::IsStorable(value)) {
            EXPECT_THROW(write([&](auto& out) { out << value; }), PSL::XUnstorable) << i;
            continue;
        }
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15g\n", value);
        ASSERT_EQ(write([&](auto& out) { out << value; }), expected) << i;
    }
    // Whole thousandths, which take a quicker way, and the edges of that way.
    const double kanter[] = {0.0, -0.0, 0.001, 0.0005, 0.05, 0.1, 0.3, 2.5, 100.0, 100000.0, 1.001, -7.25,
                             999999999999.999, 1e12, 1e12 - 0.5, 123456789.012, 1e15, 1e-4, 0.00012};
    std::vector<double> verdier(std::begin(kanter), std::end(kanter));
    for (long n = -200000; n <= 200000; n += 3) verdier.push_back(static_cast<double>(n) / 1000.0);
    for (long n = 1; n < 1000000000000000; n = n * 7 + 3) verdier.push_back(static_cast<double>(n) / 1000.0);
    for (double value : verdier) {
        for (double v : {value, -value, std::nextafter(value, 1e300)}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.15g\n", v);
            ASSERT_EQ(write([&](auto& out) { out << v; }), expected);
        }
    }
}

// Values written without an exponent take a quicker way than a general rounding to 15
// digits: every digit, the rounding of halves to even and the edges of that way as
// printf has them.
TEST(PslWriter, DoublesWithoutExponentAreExactlyPrintfG15) {
    std::vector<double> verdier;
    std::mt19937_64 random(7);
    // Coordinates and lengths as computed (arc points), every digit in use.
    std::uniform_real_distribution<double> koordinat(-7e6, 7e6);
    for (int i = 0; i < 200000; ++i) verdier.push_back(koordinat(random));
    // Any bits with a magnitude from 10^-5 to 10^16.
    std::uniform_int_distribution<std::uint64_t> bits(0x3EE0000000000000ULL, 0x4350000000000000ULL);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t b = bits(random);
        double v;
        std::memcpy(&v, &b, sizeof v);
        verdier.push_back(v);
    }
    // Each side of every power of ten from 10^-5 to 10^16, and of 99...95 at each
    // place, where the rounding carries into a new digit.
    for (int k = -5; k <= 16; ++k) {
        for (const double p : {std::pow(10.0, k), 9.999999999999995 * std::pow(10.0, k)}) {
            double v = p;
            for (int i = 0; i < 4; ++i) v = std::nextafter(v, 0.0);
            for (int i = 0; i < 9; ++i, v = std::nextafter(v, 1e300)) verdier.push_back(v);
        }
    }
    // Exact halves at the sixteenth digit, which go to the even neighbour.
    for (const double v : {12345678901234.25, 12345678901234.75, 123456789012344.5, 123456789012345.5,
                           1234567890123.125, 1234567890123.375, 0.000244140625, 999999999999999.5,
                           99999999999999.95, 0.5, 1.5, 2.5})
        verdier.push_back(v);
    for (const double value : verdier) {
        for (const double v : {value, -value}) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.15g\n", v);
            ASSERT_EQ(write([&](auto& out) { out << v; }), expected) << std::hexfloat << v;
        }
    }
}

TEST(PslWriter, IgnoresTheTargetsLocale) {
    std::ostringstream text;
    text.imbue(std::locale(std::locale::classic(), new CommaPunct));
    PSL::TOStream_PSL out(text);
    out << 2.5 << 1234567;
    EXPECT_EQ(text.str(), "2.5\n1234567\n");
    EXPECT_EQ(text.precision(), 15);
}

TEST(PslWriter, TextsAreEscapedOnOneLine) {
    const std::string raw("a\nb\rc\td\\e\0f\xE6\xF8\xE5", 14);
    EXPECT_EQ(write([&](auto& out) { out << raw << std::string() << "lit" << static_cast<const char*>(nullptr); }),
              std::string("a\\nb\\rc\\td\\\\e\\0f\xE6\xF8\xE5\n\nlit\n\n"));
}

TEST(PslWriter, CompactObjectsShareOneLine) {
    const std::string text = write([](Persistent::TOStream& out) {
        out.BeginObject({"LINJ", 1});
        out.BeginObject({"VKTR", 1});
        out << 1.5 << -2.0;
        out.EndObject({"VKTR", 1});
        out.BeginObject({"PKT3", 1});
        out << 1.0 << 2.0 << 3.25;
        out.EndObject({"PKT3", 1});
        out.BeginObject({"PTI2", 1});
        out << 4 << 5;
        out << "text";
        out << 6;
        out.EndObject({"LINJ", 1});
    });
    EXPECT_EQ(text, "LINJ 1\n1.5 -2\n1 2 3.25\n4 5\ntext\n6\n");
}

TEST(PslWriter, AttributesWriteNothingAndBeginObjectDropsThem) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << Persistent::Attribute{"name", "Navn"} << 3;
    EXPECT_EQ(out.PendingAttributes().size(), 1u);
    out.BeginObject({"ADMI", 2});
    EXPECT_TRUE(out.PendingAttributes().empty());
    EXPECT_EQ(text.str(), "3\nADMI 2\n");
}

TEST(PslWriter, FailedTargetIsLeftFailed) {
    std::ostringstream text;
    text.setstate(std::ios::badbit);
    PSL::TOStream_PSL out(text);
    out << 1 << "x";
    EXPECT_TRUE(text.bad());
    EXPECT_EQ(text.str(), "");
}

namespace {

// A part of uneven length: a header, compact points with a double after each, now and
// then a text, so that the runs written side by side end anywhere.
void WritePart(Persistent::TOStream& out, std::size_t i) {
    out.BeginObject({"DEL", 2});
    out << static_cast<unsigned int>(i);
    for (std::size_t k = 0; k < i % 5; ++k) {
        out.BeginObject({"PTI2", 1});
        out << static_cast<int>(k) << -static_cast<int>(i);
        out << 0.1 * static_cast<double>(i) + static_cast<double>(k);
    }
    if (i % 7 == 0) out << "del " + std::to_string(i);
    out.EndObject({"DEL", 2});
}

std::string OneAfterTheOther(std::size_t count) {
    return write([&](Persistent::TOStream& out) {
        out << "head";
        for (std::size_t i = 0; i < count; ++i) WritePart(out, i);
        out << 42;
    });
}

class CancelAtHalf : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int percent) override {
        if (percent >= 50) throw tkl::busy::Cancellation();
    }
    void Finished() override {}
};

}  // namespace

TEST(PslWriter, PartsWrittenSideBySideGiveTheBytesOfOneAfterTheOther) {
    constexpr std::size_t kAside = PSL::TOStream_PSL::kPartsAside;
    for (const std::size_t count : {kAside - 1, kAside, 3 * kAside + 17, std::size_t{150000}}) {
        SCOPED_TRACE(count);
        const std::string text = write([&](Persistent::TOStream& out) {
            out << "head";
            out.WriteParts(count, WritePart);
            out << 42;
        });
        const std::string expected = OneAfterTheOther(count);
        ASSERT_EQ(text.size(), expected.size());
        EXPECT_TRUE(text == expected);
    }
}

// A part that fails: its failure comes out of WriteParts, and what was put before it
// is whole parts of the text. A part that leaves a compact object's line open cannot
// be written apart from the next one and is refused the same way.
TEST(PslWriter, APartsFailureComesOutAfterWholeParts) {
    const std::size_t count = 4 * PSL::TOStream_PSL::kPartsAside;
    const std::size_t failing = count / 2 + 3;
    const std::string whole = OneAfterTheOther(count);
    const auto failsAt = [&](Persistent::TOStream& out, std::size_t i) {
        if (i == failing) throw std::runtime_error("part fails");
        WritePart(out, i);
    };
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << "head";
    try {
        out.WriteParts(count, failsAt);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part fails");
    }
    const std::string put = text.str();
    const std::string before = write([&](Persistent::TOStream& o) {
        o << "head";
        for (std::size_t i = 0; i < failing; ++i) WritePart(o, i);
    });
    ASSERT_LE(put.size(), before.size());
    EXPECT_EQ(put, whole.substr(0, put.size()));
    EXPECT_TRUE(put.size() == 5 || whole.compare(put.size(), 4, "DEL ") == 0);

    const auto leavesALineOpen = [](Persistent::TOStream& o, std::size_t i) {
        WritePart(o, i);
        if (i == 100) o.BeginObject({"PTI2", 1});
    };
    std::ostringstream other;
    PSL::TOStream_PSL open(other);
    EXPECT_THROW(open.WriteParts(count, leavesALineOpen), std::logic_error);
}

// Cancelled from the progress the parts report, the writing stops; the helpers stop
// with it.
TEST(PslWriter, PartsWrittenSideBySideCanBeCancelled) {
    tkl::busy::ResetForTests();
    {
        CancelAtHalf observer;
        std::ostringstream text;
        PSL::TOStream_PSL out(text);
        EXPECT_THROW(
            {
                tkl::busy::Section whole(100, 100);
                out.WriteParts(8 * PSL::TOStream_PSL::kPartsAside, WritePart);
            },
            tkl::busy::Cancellation);
        EXPECT_LT(text.str().size(), OneAfterTheOther(8 * PSL::TOStream_PSL::kPartsAside).size());
    }
    tkl::busy::ResetForTests();
}
