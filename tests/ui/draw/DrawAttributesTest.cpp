// The drawer base's option bits and the pen, fill and font attributes: their
// stored forms of every version, and their scoped selection into a DC.
#include "core/psl/RoadRange.h"
#include "platform/DCColours.h"
#include "platform/RecordingDC.h"
#include "tests/ui/PslText.h"
#include "toolkit/busy/Busy.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/draw/ValgtPenn.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace platform;
using uitest::PslOf;
using uitest::ReadPsl;

// ------------------------------------------------------------------ Tegner

TEST(TegnerBits, SetAndToggleSingleBits) {
    Tegner t(0b1010);
    t.SettAlternativ(0, true);
    t.SettAlternativ(3, false);
    EXPECT_EQ(t.alternativer, 0b0011u);
    t.VekslAlternativ(31);
    EXPECT_EQ(t.alternativer, 0x80000003u);
    EXPECT_THROW(t.SettAlternativ(32, true), std::out_of_range);
    EXPECT_THROW(t.VekslAlternativ(-1), std::out_of_range);
}

TEST(TegnerBits, OpeningAndRemovingRanges) {
    struct Case {
        std::uint32_t before;
        int a;
        int b;
        std::uint32_t opened;
    };
    const Case cases[] = {
        {0b1011, 1, 2, 0b101001},
        {0b101, 0, 0, 0b1010},
        {0xFFFFFFFFu, 4, 4, 0xFFFFFFEFu},  // bit 31 pushed out, bit 4 cleared
        {0x80000001u, 1, 31, 0x00000001u},
        {0b1111, 31, 31, 0b1111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Tegner t(c.before);
        t.SettInnAlternativer(c.a, c.b);
        EXPECT_EQ(t.alternativer, c.opened);
        t.FjernAlternativer(c.a, c.b);
        // Removing the same range gives the bits back, except those pushed out.
        const int n = c.b - c.a + 1;
        const std::uint32_t kept = n >= 32 ? 0u : (0xFFFFFFFFu >> n);
        const std::uint32_t lowMask = c.a == 0 ? 0u : ((1u << c.a) - 1u);
        EXPECT_EQ(t.alternativer, (c.before & lowMask) | (c.before & kept & ~lowMask));
    }
    Tegner t(1);
    EXPECT_THROW(t.SettInnAlternativer(2, 1), std::out_of_range);
    EXPECT_THROW(t.SettInnAlternativer(0, 31), std::out_of_range);  // a gap of 32
    EXPECT_THROW(t.FjernAlternativer(-1, 3), std::out_of_range);
}

TEST(TegnerStream, NestedObjectRoundTrip) {
    const Tegner t(0xA5000042u);
    const std::string psl = PslOf(t);
    EXPECT_EQ(psl, "TGNR 2\n2768240706\n");
    EXPECT_EQ(ReadPsl<Tegner>(psl).alternativer, 0xA5000042u);
    EXPECT_EQ(PslOf(ReadPsl<Tegner>(psl)), psl);
    const auto copy = t.Clone();
    EXPECT_EQ(static_cast<const Tegner&>(*copy).alternativer, 0xA5000042u);
}

// -------------------------------------------------------------------- Penn

TEST(PennStyle, SettStilAndSettStiplinger) {
    Penn p;
    p.SettStiplinger({20, 0, 10});
    EXPECT_EQ(p.GiStil(), 7u);
    EXPECT_EQ(p.GiStiplinger(), (std::vector<int>{20, 10}));
    p.SettStil(5);  // not a dash kind the pen takes
    EXPECT_EQ(p.GiStil(), 7u);
    EXPECT_EQ(p.GiStiplinger(), (std::vector<int>{20, 10}));
    p.SettStil(7);
    EXPECT_EQ(p.GiStiplinger(), (std::vector<int>{20, 10}));
    p.SettStil(2);
    EXPECT_EQ(p.GiStil(), 2u);
    EXPECT_TRUE(p.GiStiplinger().empty());
    for (unsigned bad : {5u, 6u, 8u, 0x10001u}) {
        p.SettStil(bad);
        EXPECT_EQ(p.GiStil(), 2u) << bad;
    }
}

TEST(PennStream, CurrentVersionRoundTrip) {
    Penn p(PS_DASHDOT | PS_JOIN_BEVEL, RGB(10, 20, 30), 7);
    p.SettStiplinger({30, 10, 5, 10});
    const std::string psl = PslOf(p);
    EXPECT_EQ(psl, "PENN 3\n1971210\n7\n7\n4\n30\n10\n5\n10\n");
    const Penn back = ReadPsl<Penn>(psl);
    EXPECT_EQ(back, p);
    EXPECT_EQ(PslOf(back), psl);
}

TEST(PennStream, OlderVersions) {
    // Version 1: a skipped value, colour, style, width.
    Penn v1 = ReadPsl<Penn>("PENN 1\n12345\n255\n2\n5\n");
    EXPECT_EQ(v1.GiFarge(), RGB(255, 0, 0));
    EXPECT_EQ(v1.GiStil(), PS_DOT);
    EXPECT_EQ(v1.GiBredde(), 5);
    EXPECT_TRUE(v1.GiStiplinger().empty());
    // Version 2: colour, width, style; the dash list stays as it was.
    Penn existing;
    existing.SettStiplinger({4, 2});
    uitest::ReadPslInto(existing, "PENN 2\n65280\n3\n7\n");
    EXPECT_EQ(existing.GiFarge(), RGB(0, 255, 0));
    EXPECT_EQ(existing.GiBredde(), 3);
    EXPECT_EQ(existing.GiStil(), 7u);
    EXPECT_EQ(existing.GiStiplinger(), (std::vector<int>{4, 2}));
}

TEST(PennStream, SystemColourIsWrittenAsItsPresentRgb) {
    const Penn p(systemColour(COLOR_BTNSHADOW), 0);
    const Penn back = ReadPsl<Penn>(PslOf(p));
    EXPECT_EQ(back.GiFarge(), resolveColour(systemColour(COLOR_BTNSHADOW)));
    EXPECT_FALSE(isSystemColour(back.GiFarge()));
}

TEST(PennStream, BadInputIsRefused) {
    EXPECT_THROW(ReadPsl<Penn>("PENN 4\n0\n0\n0\n0\n"), Persistent::XVersion);
    EXPECT_THROW(ReadPsl<Penn>("FYLL 2\n0\n0\n0\n0\n"), Persistent::XType);
    // A count of dashes the input cannot hold, and a negative one.
    EXPECT_THROW(ReadPsl<Penn>("PENN 3\n0\n1\n7\n1000000\n1\n2\n"), std::runtime_error);
    EXPECT_THROW(ReadPsl<Penn>("PENN 3\n0\n1\n7\n-2\n1\n2\n"), std::runtime_error);
    EXPECT_THROW(ReadPsl<Penn>("PENN 3\n0\n1\n"), std::runtime_error);  // truncated
}

// A pen's width keeps the range of lengths on a sheet that the pen dialog types it
// in, in every version: read in millimetres as that kind, one past it is refused
// naming the kind, and an older project's is set to the nearest end on the open's
// question.
TEST(PennStream, TheWidthKeepsTheKindOfALengthOnASheet) {
    std::vector<std::pair<PSL::RoadQuantity, double>> heard;
    {
        PSL::RoadValueReadWatch watch([&](PSL::RoadQuantity q, double v) { heard.emplace_back(q, v); });
        EXPECT_EQ(ReadPsl<Penn>(PslOf(Penn(RGB(1, 2, 3), 37))).GiBredde(), 37);
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, PSL::RoadQuantity::PaperLength);
    EXPECT_DOUBLE_EQ(heard[0].second, 3.7);

    const struct {
        const char* psl;
        double mm;     // the width as the refusal names it
        int beholdt;  // tenths of a millimetre, after the open's question
    } cases[] = {
        {"PENN 3\n0\n-1\n0\n0\n", -0.1, 0},
        {"PENN 2\n0\n23781\n0\n", 2378.1, 23780},
        {"PENN 1\n0\n0\n0\n-5\n", -0.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.psl);
        try {
            ReadPsl<Penn>(c.psl);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PaperLength);
            EXPECT_DOUBLE_EQ(e.Value(), c.mm);
        }
        PSL::RoadValueRepairs repairs;
        std::istringstream text(c.psl);
        PSL::TIStream_PSL in(text);
        in.SetRoadValueRepairs(&repairs);
        Penn p;
        in >> p;
        EXPECT_EQ(p.GiBredde(), c.beholdt);
        ASSERT_EQ(repairs.List().size(), 1u);
        EXPECT_EQ(repairs.List()[0].quantity, PSL::RoadQuantity::PaperLength);
    }
    // The widest pen a sheet takes.
    EXPECT_EQ(ReadPsl<Penn>("PENN 2\n0\n23780\n0\n").GiBredde(), 23780);
}

// The writer gives no sign to a version or a count. "PENN -0" read as version 0 took
// the oldest layout and lost the colour; a dash count "-0" would be an empty list.
TEST(PennStream, ASignOnTheVersionOrTheDashCountIsRefused) {
    for (const char* text : {"PENN -0\n1971210\n7\n7\n0\n", "PENN +3\n1971210\n7\n7\n0\n",
                             "PENN 3\n1971210\n7\n7\n-0\n", "PENN 3\n1971210\n7\n7\n+1\n5\n"}) {
        EXPECT_THROW(ReadPsl<Penn>(text), PSL::XRead) << text;
    }
    EXPECT_EQ(ReadPsl<Penn>("PENN 3\n1971210\n7\n7\n0\n").GiFarge(), RGB(10, 20, 30));
}

namespace {

// Cancels the running operation at the first progress report.
class CancellingObserver : public tkl::busy::Observer {
public:
    void Started() override {}
    void MessageChanged(std::string) override {}
    void ProgressChanged(int) override {
        if (armed) throw tkl::busy::Cancellation();
    }
    void Finished() override {}
    bool armed = true;
};

}  // namespace

TEST(PennStream, CancellationWhileReadingDashesPassesThrough) {
    Penn p;
    p.SettStiplinger({1, 2, 3, 4, 5, 6});
    const std::string psl = PslOf(p);
    {
        CancellingObserver observer;
        tkl::busy::Section operation(100, 100);
        EXPECT_THROW(ReadPsl<Penn>(psl), tkl::busy::Cancellation);
    }
    tkl::busy::ResetForTests();
}

// --------------------------------------------------------------- Fyll, Skrift

TEST(FyllStream, RoundTripAndVersionOne) {
    const Fyll solid(RGB(1, 2, 3));
    EXPECT_EQ(solid.GiType(), 0u);
    EXPECT_EQ(solid.GiBakgrunn(), RGB(255, 255, 255));
    const Fyll hatched(HS_DIAGCROSS, RGB(0, 0, 255), RGB(255, 255, 0));
    EXPECT_EQ(hatched.GiType(), 2u);
    for (const Fyll* f : {&solid, &hatched}) {
        const std::string psl = PslOf(*f);
        EXPECT_EQ(ReadPsl<Fyll>(psl), *f);
        EXPECT_EQ(PslOf(ReadPsl<Fyll>(psl)), psl);
    }
    EXPECT_EQ(PslOf(hatched), "FYLL 2\n2\n5\n16711680\n65535\n");
    // Version 1 has an int between the colour and the background; it is skipped.
    const Fyll v1 = ReadPsl<Fyll>("FYLL 1\n2\n3\n255\n-77\n65280\n");
    EXPECT_EQ(v1, Fyll(HS_BDIAGONAL, RGB(255, 0, 0), RGB(0, 255, 0)));
    // The creator's fill: hatched horizontally, black on white.
    const Fyll standard;
    EXPECT_EQ(standard, Fyll(HS_HORIZONTAL, RGB(0, 0, 0), RGB(255, 255, 255)));
}

TEST(SkriftStream, RoundTripAndVersionOne) {
    const Skrift s("Times New Roman \xE6\xF8\xE5", 35, RGB(9, 8, 7), 700, true, false, true);
    const std::string psl = PslOf(s);
    EXPECT_EQ(psl, "FONT 2\nTimes New Roman \xE6\xF8\xE5\n35\n460809\n700\n1\n0\n1\n");
    EXPECT_EQ(ReadPsl<Skrift>(psl), s);
    EXPECT_EQ(PslOf(ReadPsl<Skrift>(psl)), psl);
    const Skrift v1 = ReadPsl<Skrift>("FONT 1\n25\n");
    EXPECT_EQ(v1, Skrift("Arial", 25, RGB(0, 0, 0), 400, false, false, false));
}

// A font's height is a length on the sheet as a pen's width is: one beyond every
// sheet (which would draw each letter as a page of pixels) refuses the reading, in
// either version, and the open's question sets it to the end of the range.
TEST(SkriftStream, TheHeightKeepsTheKindOfALengthOnASheet) {
    const struct {
        const char* psl;
        double mm;
    } cases[] = {
        {"FONT 2\nArial\n2000000000\n0\n400\n0\n0\n0\n", 2e8},
        {"FONT 2\nArial\n-1\n0\n400\n0\n0\n0\n", -0.1},
        {"FONT 1\n23781\n", 2378.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.psl);
        try {
            ReadPsl<Skrift>(c.psl);
            ADD_FAILURE() << "read";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PaperLength);
            EXPECT_DOUBLE_EQ(e.Value(), c.mm);
        }
    }
    EXPECT_EQ(ReadPsl<Skrift>("FONT 1\n23780\n").GiHoeyde(), 23780);
}

// ------------------------------------------------------- scoped selections

namespace {

DeviceInfo device(int technology = DT_RASDISPLAY) {
    DeviceInfo d;
    d.widthPixels = 800;
    d.heightPixels = 600;
    d.technology = technology;
    return d;
}

}  // namespace

TEST(ValgtPennTest, WidthAndDashesAreTenthsOfAMillimetreInEveryMetricMode) {
    Penn dashed(PS_SOLID, RGB(200, 0, 0), 3);
    dashed.SettStiplinger({20, 10});
    struct Case {
        int mapMode;
        int width;
        std::vector<int> dashes;
    };
    for (const Case& c : {Case{MM_LOMETRIC, 3, {20, 10}}, Case{MM_HIMETRIC, 30, {200, 100}}, Case{MM_TEXT, 3, {20, 10}}}) {
        SCOPED_TRACE(c.mapMode);
        RecordingDC dc(device());
        dc.SetMapMode(c.mapMode);
        const Pen before = dc.GetPen();
        {
            ValgtPenn valgt(dc, dashed);
            const Pen& pen = dc.GetPen();
            EXPECT_EQ(pen.width, c.width);
            EXPECT_EQ(pen.dashes, c.dashes);
            EXPECT_EQ(pen.dashKind(), PS_USERSTYLE);
            EXPECT_TRUE(pen.geometric());
            EXPECT_EQ(pen.style & PS_ENDCAP_MASK, PS_ENDCAP_FLAT);
            EXPECT_EQ(pen.colour, RGB(200, 0, 0));
            EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
        }
        EXPECT_EQ(dc.GetPen(), before);
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    }
}

TEST(ValgtPennTest, CosmeticAndUserStyleCornerCases) {
    RecordingDC dc(device());
        dc.SetMapMode(MM_HIMETRIC);
    // Width 0: a cosmetic pen of one unit whatever the map mode, type bits cleared.
    Pen pen = ValgtPenn::Lag(dc, Penn(PS_DASH | PS_GEOMETRIC | PS_ENDCAP_SQUARE, 0, 0));
    EXPECT_EQ(pen.width, 1);
    EXPECT_FALSE(pen.geometric());
    EXPECT_EQ(pen.dashKind(), PS_DASH);
    EXPECT_EQ(pen.style & PS_ENDCAP_MASK, PS_ENDCAP_SQUARE);
    // Style 7 without dashes draws solid.
    pen = ValgtPenn::Lag(dc, Penn(PS_USERSTYLE, 0, 2));
    EXPECT_EQ(pen.dashKind(), PS_SOLID);
    EXPECT_TRUE(pen.dashes.empty());
    // Twenty dashes: the first sixteen are used.
    Penn many;
    std::vector<int> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(i);
    many.SettStiplinger(twenty);
    pen = ValgtPenn::Lag(dc, many);
    ASSERT_EQ(pen.dashes.size(), 16u);
    EXPECT_EQ(pen.dashes.front(), 10);
    EXPECT_EQ(pen.dashes.back(), 160);
    EXPECT_TRUE(pen.geometric());
}

TEST(ValgtFyllTest, SelectsBrushBackgroundAndRestoresInReverse) {
    RecordingDC dc(device());
        dc.SetMapMode(MM_LOMETRIC);
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(RGB(1, 1, 1));
    dc.clear();
    {
        ValgtFyll fyll(dc, Fyll(HS_CROSS, RGB(0, 0, 255), RGB(255, 255, 0)));
        EXPECT_EQ(dc.GetBrush(), Brush::hatched(HS_CROSS, RGB(0, 0, 255)));
        EXPECT_EQ(dc.GetBkMode(), OPAQUE);
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 0));
        ValgtFyll solid(dc, Fyll(RGB(9, 9, 9)));
        EXPECT_EQ(dc.GetBrush(), Brush::solid(RGB(9, 9, 9)));
    }
    EXPECT_EQ(dc.GetBrush(), Brush::solid(RGB(255, 255, 255)));
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 1, 1));
    // Restoring runs colour, mode, brush: the last three calls of the outer one.
    const auto& calls = dc.calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[calls.size() - 3].kind, RecordedCall::Kind::SetBkColor);
    EXPECT_EQ(calls[calls.size() - 2].kind, RecordedCall::Kind::SetBkMode);
    EXPECT_EQ(calls[calls.size() - 1].kind, RecordedCall::Kind::SelectBrush);
}

TEST(ValgtSkriftTest, FontHeightAngleColourAndRestore) {
    const Skrift skrift("Arial", 30, RGB(128, 128, 128), 700, true, true, false);
    for (int mode : {MM_LOMETRIC, MM_HIMETRIC}) {
        SCOPED_TRACE(mode);
        RecordingDC dc(device());
        dc.SetMapMode(mode);
        const Font before = dc.GetFont();
        {
            ValgtSkrift valgt(dc, skrift, -900, OPAQUE);
            const Font& f = dc.GetFont();
            EXPECT_EQ(f.height, mode == MM_HIMETRIC ? -300 : -30);
            EXPECT_EQ(f.face, "Arial");
            EXPECT_EQ(f.weight, 700);
            EXPECT_EQ(f.escapement, -900);
            EXPECT_EQ(f.orientation, -900);
            EXPECT_TRUE(f.italic);
            EXPECT_TRUE(f.underline);
            EXPECT_FALSE(f.strikeOut);
            EXPECT_EQ(f.charSet, DEFAULT_CHARSET);
            EXPECT_EQ(f.clipPrecision, CLIP_LH_ANGLES);
            EXPECT_EQ(dc.GetTextColor(), RGB(128, 128, 128));
            EXPECT_EQ(dc.GetBkMode(), OPAQUE);
        }
        EXPECT_EQ(dc.GetFont(), before);
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    }
}

TEST(ValgtSkriftTest, PlotterGetsTheStrokeFont) {
    RecordingDC dc(device(DT_PLOTTER));
    dc.SetMapMode(MM_LOMETRIC);
    const Font f = ValgtSkrift::Lag(dc, Skrift("Times New Roman", 25, 0, 700, false, false, false), 450);
    EXPECT_EQ(f.face, "Plotter");
    EXPECT_EQ(f.weight, FW_DONTCARE);
    EXPECT_EQ(f.charSet, OEM_CHARSET);
    EXPECT_EQ(f.outPrecision, OUT_STROKE_PRECIS);
    EXPECT_EQ(f.clipPrecision, CLIP_STROKE_PRECIS | CLIP_LH_ANGLES);
    EXPECT_EQ(f.height, -25);
    EXPECT_EQ(f.escapement, 450);
}

TEST(ScopedSelections, NestedSelectionsEndInReverseOrderAndRestoreEverything) {
    RecordingDC dc(device());
        dc.SetMapMode(MM_LOMETRIC);
    const DCState before = dc.state();
    {
        ValgtPenn penn(dc, Penn(RGB(1, 0, 0), 5));
        ValgtFyll fyll(dc, Fyll(HS_VERTICAL, RGB(0, 1, 0), RGB(0, 0, 1)));
        ValgtSkrift skrift(dc, Skrift("Arial", 20, RGB(5, 5, 5), 400, false, false, false), 900, OPAQUE);
        dc.Rectangle(Rect{0, 100, 100, 0});
        const RecordedCall r = dc.callsOf(RecordedCall::Kind::Rectangle).front();  // a copy: callsOf gives a temporary
        EXPECT_EQ(r.pen.width, 5);
        EXPECT_EQ(r.brush.kind, Brush::Kind::Hatched);
        EXPECT_EQ(r.bkMode, OPAQUE);
        EXPECT_EQ(r.font.escapement, 900);
    }
    const DCState& after = dc.state();
    EXPECT_EQ(after.pen, before.pen);
    EXPECT_EQ(after.brush, before.brush);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.textColour, before.textColour);
    EXPECT_EQ(after.bkColour, before.bkColour);
    EXPECT_EQ(after.bkMode, before.bkMode);
}

// A colour read with an upper byte no colour of the program has (a system colour's
// flag among them) is written back as it was read, and drawn with its low 24 bits:
// a pen, both colours of a fill and a font alike. The same colour set again (a dialog
// closed without a change) keeps the word read; another colour replaces it.
TEST(StoredColour, AColourBeyondTwentyFourBitsIsKeptAsReadAndDrawnWithItsLow24Bits) {
    for (const std::uint32_t ord : {0x01000000u, 0xFFFFFFFFu, 0x80000000u, 0x8000000Fu, 0x12345678u}) {
        SCOPED_TRACE(ord);
        const std::string w = std::to_string(ord);
        const Colour lav = ord & 0x00FFFFFFu;
        RecordingDC dc(device());

        const std::string penn = "PENN 3\n" + w + "\n7\n0\n0\n";
        Penn p = ReadPsl<Penn>(penn);
        EXPECT_EQ(p.GiFarge(), lav);
        EXPECT_EQ(PslOf(p), penn);
        {
            ValgtPenn valgt(dc, p);
            EXPECT_EQ(dc.GetPen().colour, lav);
        }
        p.SettFarge(lav);
        EXPECT_EQ(PslOf(p), penn);
        p.SettFarge(RGB(1, 2, 3));
        EXPECT_EQ(PslOf(p), "PENN 3\n197121\n7\n0\n0\n");

        const std::string fyll = "FYLL 2\n2\n5\n" + w + "\n" + w + "\n";
        const Fyll f = ReadPsl<Fyll>(fyll);
        EXPECT_EQ(f.GiFarge(), lav);
        EXPECT_EQ(f.GiBakgrunn(), lav);
        EXPECT_EQ(PslOf(f), fyll);
        {
            ValgtFyll valgt(dc, f);
            EXPECT_EQ(dc.GetBrush(), Brush::hatched(HS_DIAGCROSS, lav));
            EXPECT_EQ(dc.GetBkColor(), lav);
        }

        const std::string font = "FONT 2\nArial\n25\n" + w + "\n400\n0\n0\n0\n";
        const Skrift s = ReadPsl<Skrift>(font);
        EXPECT_EQ(s.GiFarge(), lav);
        EXPECT_EQ(PslOf(s), font);
        {
            ValgtSkrift valgt(dc, s, 0, TRANSPARENT);
            EXPECT_EQ(dc.GetTextColor(), lav);
        }
    }
}
