// The DXF entity writer: exact group strings of every entity, the frame, the cases
// where nothing is written, and points written as the stream's own reals would be.

#include "project/export/DXFEksport.h"
#include "toolkit/kof/Kof.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <limits>
#include <optional>
#include <locale>
#include <sstream>
#include <vector>

namespace {

using DXFEksport::Punkt;

std::string Skriv(const std::function<void(std::ostream&)>& f) {
    std::ostringstream o;
    o << std::fixed << std::setprecision(3);
    f(o);
    return o.str();
}

TEST(DXFEksportTest, PointGroupsFollowTheBaseCode) {
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivXYZ(o, {1, 2.5, -3}, 10); }),
              "10\n1.000\n20\n2.500\n30\n-3.000\n");
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivXYZ(o, {0, 0, 0}, 11); }),
              "11\n0.000\n21\n0.000\n31\n0.000\n");
}

TEST(DXFEksportTest, LayerEntries) {
    struct Tilfelle {
        const char* navn;
        const char* suffiks;
        const char* ventet;
    };
    const Tilfelle tilfeller[] = {
        {"   ", "_V", ""},
        {"", "_V", ""},
        {" KJØREFELT ", " _V ", "0\nLAYER\n2\nKJØREFELT_V\n70\n0\n62\n9\n6\nCONTINUOUS\n"},
        {"CL", "", "0\nLAYER\n2\nCL\n70\n0\n62\n9\n6\nCONTINUOUS\n"},
    };
    for (const auto& t : tilfeller)
        EXPECT_EQ(Skriv([&](std::ostream& o) { DXFEksport::SkrivLag(o, t.navn, t.suffiks, 9); }), t.ventet)
            << "'" << t.navn << "'";
}

TEST(DXFEksportTest, PolylineOfAnyNumberOfPoints) {
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivPolylinje(o, {}, "L"); }),
              "0\nPOLYLINE\n8\nL\n66\n1\n62\n256\n10\n0.000\n20\n0.000\n30\n0.000\n70\n8\n0\nSEQEND\n");
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivPolylinje(o, {{1, 2, 3}, {4, 5, 6}}, "L"); }),
              "0\nPOLYLINE\n8\nL\n66\n1\n62\n256\n10\n0.000\n20\n0.000\n30\n0.000\n70\n8\n"
              "0\nVERTEX\n8\nL\n10\n1.000\n20\n2.000\n30\n3.000\n70\n32\n"
              "0\nVERTEX\n8\nL\n10\n4.000\n20\n5.000\n30\n6.000\n70\n32\n0\nSEQEND\n");
}

TEST(DXFEksportTest, MeshOfTwoRows) {
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivFlate(o, {{1, 1, 1}}, {{0, 0, 0}}, "F"); }), "");
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivFlate(o, {{1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}, {0, 1, 0}}, "F"); }),
              "0\nPOLYLINE\n8\nF\n66\n1\n62\n256\n10\n0.000\n20\n0.000\n30\n0.000\n70\n16\n71\n2\n72\n2\n"
              "0\nVERTEX\n8\nF\n10\n1.000\n20\n0.000\n30\n0.000\n70\n64\n"
              "0\nVERTEX\n8\nF\n10\n1.000\n20\n1.000\n30\n0.000\n70\n64\n"
              "0\nVERTEX\n8\nF\n10\n0.000\n20\n0.000\n30\n0.000\n70\n64\n"
              "0\nVERTEX\n8\nF\n10\n0.000\n20\n1.000\n30\n0.000\n70\n64\n0\nSEQEND\n");
}

TEST(DXFEksportTest, MeshOfUnequalRowsStaysWhole) {
    // Rows of 3 and 2 points: 2 rows of 2 vertices, never 3 declared with 5 given.
    const std::string s = Skriv([](std::ostream& o) {
        DXFEksport::SkrivFlate(o, {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}}, {{0, 0, 0}, {0, 1, 0}}, "F");
    });
    EXPECT_NE(s.find("71\n2\n72\n2\n"), std::string::npos);
    std::size_t n = 0;
    for (auto p = s.find("VERTEX"); p != std::string::npos; p = s.find("VERTEX", p + 1)) ++n;
    EXPECT_EQ(n, 4u);
    // A row of one point against two: nothing.
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivFlate(o, {{1, 0, 0}, {1, 1, 0}}, {{0, 0, 0}}, "F"); }), "");
}

TEST(DXFEksportTest, LinesAndTexts) {
    EXPECT_EQ(Skriv([](std::ostream& o) {
                  DXFEksport::StrekTegner s(o, "S");
                  s.Tegn({1, 2, 3}, {1, 2, 3});
              }),
              "");
    EXPECT_EQ(Skriv([](std::ostream& o) {
                  DXFEksport::StrekTegner s(o, "S");
                  s.Tegn({1, 2, 3}, {1, 2, 4});
              }),
              "0\nLINE\n8\nS\n10\n1.000\n20\n2.000\n30\n3.000\n11\n1.000\n21\n2.000\n31\n4.000\n");
    EXPECT_EQ(Skriv([](std::ostream& o) { DXFEksport::SkrivTekst(o, {1, 2, 3}, "P", 2.5, "150", -45); }),
              "0\nTEXT\n8\nP\n40\n2.500\n72\n4\n50\n-45.000\n1\n150\n"
              "10\n1.000\n20\n2.000\n30\n3.000\n11\n1.000\n21\n2.000\n31\n3.000\n");
}

TEST(DXFEksportTest, Frame) {
    const Punkt a{0, 1, 2}, b{3, 4, 5};
    EXPECT_EQ(Skriv([&](std::ostream& o) {
                  DXFEksport::SkrivHode(o, &a, &b);
                  DXFEksport::SkrivEntitetStart(o);
                  DXFEksport::SkrivSlutt(o);
              }),
              "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n"
              "9\n$EXTMIN\n10\n0.000\n20\n1.000\n30\n2.000\n9\n$EXTMAX\n10\n3.000\n20\n4.000\n30\n5.000\n"
              "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
              "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    EXPECT_EQ(Skriv([&](std::ostream& o) { DXFEksport::SkrivHode(o); }),
              "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\n"
              "TABLE\n2\nLAYER\n");
}

// The points' reals are written without the stream's <<, which goes through printf
// for each; they must come out as << would write them, in every form the stream may
// ask for: the ties of the last decimal, a negative zero and what rounds to it, the
// largest values, and not a number. A stream that asks for more than plain fixed
// notation in the export locale (a width, a sign, a point, upper case, another
// notation, another locale) gets <<'s own.
TEST(DXFEksportTest, PointsAreWrittenAsTheStreamsOwnRealsWouldBe) {
    struct Komma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    const double stor = std::numeric_limits<double>::max();
    const std::vector<Punkt> punkter{{0.0, -0.0, -0.0004},      {0.0625, 0.0005, 2.5},
                                     {-2.5, 1.0005, 0.125},      {1e15 + 0.5, 123456789.0125, -1e-320},
                                     {stor, -stor, 5e-324},      {std::nan(""), INFINITY, -INFINITY},
                                     {6543210.987654, -12.3456, 99.9995}};
    struct Form {
        const char* navn;
        std::function<void(std::ostream&)> sett;
    };
    const Form former[] = {
        {"fixed 3", [](std::ostream& o) { o << std::fixed << std::setprecision(3); }},
        // The locale every export writes in: rounded by the program's rule, both ways.
        {"export fixed 3",
         [](std::ostream& o) {
             o.imbue(tkl::ExportLocale());
             o << std::fixed << std::setprecision(3);
         }},
        {"export fixed 0",
         [](std::ostream& o) {
             o.imbue(tkl::ExportLocale());
             o << std::fixed << std::setprecision(0);
         }},
        {"export fixed 20",
         [](std::ostream& o) {
             o.imbue(tkl::ExportLocale());
             o << std::fixed << std::setprecision(20);
         }},
        {"fixed 0", [](std::ostream& o) { o << std::fixed << std::setprecision(0); }},
        {"fixed 2", [](std::ostream& o) { o << std::fixed << std::setprecision(2); }},
        {"fixed 20", [](std::ostream& o) { o << std::fixed << std::setprecision(20); }},
        {"fixed 25", [](std::ostream& o) { o << std::fixed << std::setprecision(25); }},
        {"default", [](std::ostream&) {}},
        {"scientific", [](std::ostream& o) { o << std::scientific << std::setprecision(3); }},
        {"showpos", [](std::ostream& o) { o << std::fixed << std::showpos << std::setprecision(3); }},
        {"showpoint", [](std::ostream& o) { o << std::fixed << std::showpoint << std::setprecision(0); }},
        {"uppercase", [](std::ostream& o) { o << std::fixed << std::uppercase << std::setprecision(3); }},
        {"width", [](std::ostream& o) { o << std::fixed << std::setprecision(3) << std::setw(12); }},
        {"decimal comma",
         [](std::ostream& o) {
             o.imbue(std::locale(std::locale::classic(), new Komma));
             o << std::fixed << std::setprecision(3);
         }},
    };
    for (const Form& f : former) {
        std::ostringstream egen, ventet;
        f.sett(egen);
        f.sett(ventet);
        for (const Punkt& p : punkter) {
            DXFEksport::SkrivXYZ(egen, p, 10);
            ventet << 10 << "\n" << p.x << "\n" << 20 << "\n" << p.y << "\n" << 30 << "\n" << p.z << "\n";
        }
        EXPECT_EQ(egen.str(), ventet.str()) << f.navn;

        // A polyline's vertices, gathered before they reach the stream.
        std::ostringstream linje, hver;
        f.sett(linje);
        f.sett(hver);
        DXFEksport::SkrivPolylinje(linje, punkter, "L");
        hver << "0\nPOLYLINE\n8\nL\n66\n1\n62\n256\n";
        DXFEksport::SkrivXYZ(hver, Punkt{}, 10);
        hver << "70\n8\n";
        for (const Punkt& p : punkter) {
            hver << "0\nVERTEX\n8\nL\n";
            DXFEksport::SkrivXYZ(hver, p, 10);
            hver << "70\n" << 32 << "\n";
        }
        hver << "0\nSEQEND\n";
        EXPECT_EQ(linje.str(), hver.str()) << f.navn;
    }
}

TEST(DXFEksportTest, ALongPolylineReachesTheStreamWhole) {
    // More vertices than the piece of text they gather in holds at once.
    std::vector<Punkt> punkter;
    for (int i = 0; i < 5000; ++i) punkter.push_back({i * 0.001, -i * 1000.0, i % 7 - 3.0});
    const std::string s = Skriv([&](std::ostream& o) { DXFEksport::SkrivPolylinje(o, punkter, "L"); });
    std::ostringstream ventet;
    ventet << std::fixed << std::setprecision(3) << "0\nPOLYLINE\n8\nL\n66\n1\n62\n256\n10\n0.000\n20\n0.000\n30\n0.000\n70\n8\n";
    for (const Punkt& p : punkter)
        ventet << "0\nVERTEX\n8\nL\n10\n" << p.x << "\n20\n" << p.y << "\n30\n" << p.z << "\n70\n32\n";
    ventet << "0\nSEQEND\n";
    EXPECT_EQ(s, ventet.str());
}

}  // namespace

// A value at an exact half of its last decimal is rounded the same way by every
// writer of an export, half away from zero as the screen shows it: the DXF writer's
// own stream and its quick path, a KOF coordinate and the program's number text.
TEST(ExportRoundingTest, EveryWriterRoundsAnExactHalfAsTheScreenDoes) {
    struct Tilfelle {
        double verdi;
        const char* tekst;
    };
    // Each value is exact in binary, so the stream's own rounding (ties to even) would
    // give the other neighbour.
    for (const Tilfelle t : {Tilfelle{108.3125, "108.313"}, {2.0625, "2.063"}, {-7.4375, "-7.438"}, {0.0625, "0.063"}}) {
        EXPECT_EQ(tkl::FormatNumber(t.verdi, 3), t.tekst);

        std::ostringstream dxf;
        dxf.imbue(tkl::ExportLocale());
        dxf << std::fixed << std::setprecision(3);
        DXFEksport::SkrivXYZ(dxf, {t.verdi, 0, 0}, 10);
        EXPECT_EQ(dxf.str().substr(0, dxf.str().find("\n20\n")), std::string("10\n") + t.tekst) << t.tekst;

        std::ostringstream polylinje;
        polylinje.imbue(tkl::ExportLocale());
        polylinje << std::fixed << std::setprecision(3);
        DXFEksport::SkrivPolylinje(polylinje, {{t.verdi, 1, 2}, {3, 4, 5}}, "L");
        EXPECT_NE(polylinje.str().find(std::string("\n10\n") + t.tekst + "\n20\n1.000\n"), std::string::npos)
            << polylinje.str();

        std::ostringstream kof;
        tkl::kof::Coordinate("P", "K", 1.0, 2.0, t.verdi, std::nullopt, "").Write(kof);
        EXPECT_NE(kof.str().find(std::string(" ") + t.tekst + " "), std::string::npos) << kof.str();
    }
}
