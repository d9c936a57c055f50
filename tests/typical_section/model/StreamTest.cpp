// Stored forms of the parameters, the parameter set and the document: round trips,
// the layouts of older versions (written here from those layouts), and damaged input.

#include "tests/typical_section/model/TypicalSectionFixture.h"

#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "tests/support/PslText.h"
#include "core/psl/RoadRange.h"
#include "core/psl/XRead.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using namespace typsec_test;

using PointList = std::vector<std::pair<double, double>>;

using testsupport::PslOf;
using testsupport::ReadPslInto;

// Fifteen significant digits give back a literal such as 0.045 exactly as typed, so the value
// parsed from the text is the same double and the tests can compare with EXPECT_EQ.
std::string Num(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", x);
    return buffer;
}

// The count comes first, then one "station value" pair a line: {{0, 0.5}, {100, 1}} becomes "2\n0
// 0.5\n100 1\n", and an empty list is just "0\n".
std::string PointLines(const PointList& points) {
    std::string text = std::to_string(points.size()) + "\n";
    for (const auto& [s, v] : points) text += Num(s) + " " + Num(v) + "\n";
    return text;
}

// A stored parameter of today's form.
std::string Vpar(double constant, const PointList& points = {}) {
    // The constant follows the points, outside their count. Vpar(0.2) is the three headers, then
    // "0\n0.2\n": no points, constant 0.2.
    return "VPAR 1\nIVAR 1\nVARI 3\n" + PointLines(points) + Num(constant) + "\n";
}

// A parameter of the oldest form: a bare variable body without a constant.
std::string Vari1(const PointList& points) { return "VARI 1\n" + PointLines(points); }

std::string Line(double x) { return Num(x) + "\n"; }

// Value for parameter `id` on `side` in the layouts below: easy to trace, and
// inside the range of the parameter's kind (a whole kind gets a whole mark).
double Mark(int id, int side) {
    // A whole kind steps by 1000 between the sides and the others by a half, so id 17 is 17 on the
    // left and 17.5 or 1017 on the right. No two pairs of id and side share a mark, so a value
    // read into the wrong place shows.
    const auto kind = VegParameterOmfang(static_cast<VegParameterId>(id));
    if (kind && PSL::RoadRangeOf(*kind).whole) return id + 1000.0 * side;
    return id + 0.5 * side;
}

// Gives every parameter of a set a point at station 7, so that clearing shows.
void Scribble(Normalprofil::Parametre& set) {
    // SetPoints empties the parameter first, so each one ends with exactly this single point. A
    // reader that sets only the constant leaves the point behind, and the checks for zero points
    // then fail.
    for (Normalprofil::Parameter* p : set.AlleParametre()) SetPoints(*p, {{7, -1}});
}

// The parameter must exist on that side, since the pointer is followed unchecked; the right side
// holds null for side-independent ids. Marks are whole or half numbers, exact in binary, so exact
// comparison is right.
void ExpectMark(const Normalprofil::Parametre& set, int side, int id) {
    const Normalprofil::Parameter& p = *set.GiSide(side)[id];
    EXPECT_EQ(p.GiKonstant(), Mark(id, side)) << "side " << side << " id " << id;
    EXPECT_EQ(p.GiAntall(), 0u) << "side " << side << " id " << id;
}

// Cleared means both things: no points left from Scribble, and the constant set to the value the
// caller expects, mostly the base value of the id.
void ExpectCleared(const Normalprofil::Parametre& set, int side, int id, double constant) {
    const Normalprofil::Parameter& p = *set.GiSide(side)[id];
    EXPECT_EQ(p.GiAntall(), 0u) << "side " << side << " id " << id;
    EXPECT_DOUBLE_EQ(p.GiKonstant(), constant) << "side " << side << " id " << id;
}

// Compares constants and points in the order of AlleParametre, 79 left and 66 right, and then the
// extent, which is not among the parameters. The size checks come first so that the loop cannot
// index past the shorter list; a failed one leaves only this helper, not the calling test.
void ExpectSameValues(const Normalprofil::Parametre& a, const Normalprofil::Parametre& b) {
    const auto pa = a.AlleParametre();
    const auto pb = b.AlleParametre();
    ASSERT_EQ(pa.size(), 145u);
    ASSERT_EQ(pb.size(), 145u);
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_EQ(pa[i]->GiKonstant(), pb[i]->GiKonstant()) << i;
        EXPECT_EQ(Points(*pa[i]), Points(*pb[i])) << i;
    }
    EXPECT_EQ(a.modus, b.modus);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.slutt, b.slutt);
}

// A typical section with points and constants on both sides, and a side shift to
// the left (an offset, which may be negative, where the other lengths are widths).
void Fill(Normalprofil& doc) {
    // The arguments are id, side, station and value. Values such as 0.3 have no exact binary form,
    // so the round trips also show that the stored text keeps enough digits.
    doc.SettParameterVerdi(16, 0, 0, 3.25);
    doc.SettParameterVerdi(16, 0, 120.5, 3.75);
    doc.SettParameterVerdi(16, 1, 12.5, 3.125);
    doc.SettParameterVerdi(19, 1, 40, 0.3);  // side-independent: the left one
    doc.GiParameter(77, 1)->SettVerdi(250);
    doc.GiParameter(48, 0)->SettVerdi(-2.5);
    doc.SettParameterVerdi(78, 0, 60, -1.5);
    doc.SettUtstrekningsmodus(UtstrekningAvgrenset);
    doc.SettUtstrekning(12.5, 850);
}

class StreamTest : public ChannelTest {};

TEST_F(StreamTest, ParameterSetRoundTripGivesSameBytesAndValues) {
    Normalprofil doc;
    Fill(doc);
    const std::string first = PslOf(doc.GiParametre());
    // rfind with position 0 matches only at the start of the text. The prefix runs from the set's
    // header through the left side's header to parameter 0, which has no points and constant 0.
    EXPECT_EQ(first.rfind("NRMP 11\nVEGS 16\nVPAR 1\nIVAR 1\nVARI 3\n0\n0\n", 0), 0u) << first.substr(0, 80);

    Normalprofil other;
    // The target starts with a point in every parameter, so the comparison also proves that
    // reading replaces old points instead of adding to them.
    Scribble(other.GiParametre());
    ReadPslInto(other.GiParametre(), first);
    ExpectSameValues(doc.GiParametre(), other.GiParametre());
    EXPECT_EQ(PslOf(other.GiParametre()), first);
    EXPECT_EQ(other.GiParametre().GiSide(1)[2], nullptr) << "reading creates no parameters";
}

TEST_F(StreamTest, DocumentRoundTrip) {
    Normalprofil doc;
    Fill(doc);
    const std::string first = PslOf(doc);
    EXPECT_EQ(first.rfind("VEGD 10\nNRMP 11\n", 0), 0u);
    Normalprofil other;
    // The calculation runs before the reading, so that the check of IsCalculated below concerns a
    // document that has been calculated and not a fresh one.
    other.Beregn();
    ReadPslInto(other, first);
    EXPECT_FALSE(other.IsCalculated());
    ExpectSameValues(doc.GiParametre(), other.GiParametre());
    EXPECT_EQ(PslOf(other), first);
}

// Each side is written by itself and its parameter headers are counted. The right side is 13 short
// of the left because side-independent parameters are held on the left alone.
TEST_F(StreamTest, RightSideWrites66AndLeftSide79Parameters) {
    Normalprofil doc;
    const std::string left = PslOf(doc.GiParametre().GiSide(0));
    const std::string right = PslOf(doc.GiParametre().GiSide(1));
    auto count = [](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = text.find("VPAR 1\n"); at != std::string::npos; at = text.find("VPAR 1\n", at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(left), 79u);
    EXPECT_EQ(count(right), 66u);
}

TEST_F(StreamTest, ParameterReadsTheBareVariableOfOldFilesAndRefusesNewerVersions) {
    Normalprofil::Parameter p(nullptr, 0.25, "T", "", "m");
    // The reader has to accept a VARI header where a VPAR normally stands. Such a body ends after
    // its points, so the constant given to the constructor must survive.
    ReadPslInto(p, Vari1({{0, 1}, {5, 2}}));
    EXPECT_EQ(Points(p), (PointList{{0, 1}, {5, 2}}));
    EXPECT_EQ(p.GiKonstant(), 0.25) << "a version-1 body has no constant";

    EXPECT_THROW(ReadPslInto(p, "VPAR 2\nIVAR 1\nVARI 3\n0\n1\n"), Persistent::XVersion);
    // The inner IVAR object is no parameter by itself: only a VPAR, or the bare VARI of old files,
    // may stand outermost.
    EXPECT_THROW(ReadPslInto(p, "IVAR 1\nVARI 3\n0\n1\n"), Persistent::XType);
    EXPECT_THROW(ReadPslInto(p, "VPAR 1\nIVAR 1\nVARI 3\n2\n0 1\n0 2\n1\n"), std::runtime_error) << "two points at one station";
}

// Each text ends right after its header, so the exception must come from checking the header,
// before any of the body is read. The last case has a known version but the wrong class: a bare
// parameter set is not a document.
TEST_F(StreamTest, NewerVersionsOfTheSetAndSidesAreRefused) {
    Normalprofil doc;
    EXPECT_THROW(ReadPslInto(doc.GiParametre(), "NRMP 12\n"), Persistent::XVersion);
    EXPECT_THROW(ReadPslInto(doc.GiParametre().GiSide(0), "VEGS 17\n"), Persistent::XVersion);
    EXPECT_THROW(ReadPslInto(doc, "VEGD 11\n"), Persistent::XVersion);
    EXPECT_THROW(ReadPslInto(doc, "NRMP 11\n"), Persistent::XType);
}

TEST_F(StreamTest, TruncatedSetFailsWithReadError) {
    Normalprofil doc;
    Fill(doc);
    const std::string text = PslOf(doc.GiParametre());
    // The third cut removes just the last line. Searching back from size - 2 steps over the final
    // newline and finds the one before it; for "a\nb\n" that is index 1, so the cut at 2 keeps
    // "a\n".
    for (std::size_t cut : {text.size() / 3, text.size() / 2, text.rfind('\n', text.size() - 2) + 1}) {
        Normalprofil other;
        EXPECT_THROW(ReadPslInto(other.GiParametre(), text.substr(0, cut)), std::runtime_error) << cut;
    }
    Normalprofil other;
    std::string hugeCount = text;
    // The nine characters replaced are the header and the zero count of the first parameter. The
    // new count does not fit in 32 bits, and the reader must answer with a runtime_error;
    // std::bad_alloc or std::length_error from a huge allocation would not satisfy the check.
    hugeCount.replace(hugeCount.find("VARI 3\n0\n"), 9, "VARI 3\n99999999999\n");
    EXPECT_THROW(ReadPslInto(other.GiParametre(), hugeCount), std::runtime_error);
}

// A side of version 15: ids 2-6, 15 and 38-42 were not stored; four objects
// follow 66 and one follows 74.
std::string SideV15(int side) {
    std::string text = "VEGS 15\n";
    for (int id = 0; id < kAntallVegParametre; ++id) {
        if ((id >= 2 && id <= 6) || id == 15 || (id >= 38 && id <= 42)) continue;
        // The right side leaves out the side-independent ids, as its present form does, so the
        // texts for the two sides differ in length and order of ids.
        if (side == 1 && ErSideuavhengig(id)) continue;
        text += Vpar(Mark(id, side));
        // The extra objects carry negative constants that no mark has. If the reader skipped one
        // too few here, 67 would get -66 and all later ids would be shifted by one object.
        if (id == 66) text += Vpar(-66) + Vpar(-66) + Vpar(-66) + Vpar(-66);
        if (id == 74) text += Vpar(-74);
    }
    return text;
}

TEST_F(StreamTest, SideOfVersion15SkipsTheExtraObjectsAndClearsTheUnstoredIds) {
    for (int side : {0, 1}) {
        Normalprofil doc;
        Scribble(doc.GiParametre());
        ReadPslInto(doc.GiParametre().GiSide(side), SideV15(side));
        const auto& set = doc.GiParametre();
        for (int id = 0; id < kAntallVegParametre; ++id) {
            // Side-independent ids have no parameter on the right side. The remaining ids are
            // split by the same condition SideV15 uses for leaving them out.
            if (set.GiSide(side)[id] == nullptr) continue;
            if ((id >= 2 && id <= 6) || id == 15 || (id >= 38 && id <= 42))
                ExpectCleared(set, side, id, *VegParameterBasisverdi(id));
            else
                ExpectMark(set, side, id);
        }
    }
}

// Sides of versions 9 to 14, in the stored order of that layout.
std::string SideV9to14(int v, int side) {
    // The order is that of the layout, not of the ids: 23 stands before 17, and 67 and 68 before
    // 59. Version 9 gives 32 marked parameters and one extra object; version 14 gives 38 and no
    // extra.
    std::string text = "VEGS " + std::to_string(v) + "\n";
    auto put = [&](int id) { text += Vpar(Mark(id, side)); };
    for (int id : {16, 23, 17, 25, 26, 27}) put(id);
    if (v >= 10) put(28);
    for (int id : {30, 31, 32, 33}) put(id);
    // Up to version 13 one more object stands between 33 and 47. A reader that did not skip it
    // would put -1 into 47 and shift everything after it.
    if (v <= 13) text += Vpar(-1);
    for (int id : {47, 48, 49, 50}) put(id);
    if (v >= 11) put(51);
    put(52);
    if (v >= 11) put(53);
    for (int id : {54, 55, 56}) put(id);
    if (v >= 10) put(57);
    for (int id : {67, 68, 59, 60, 61, 62, 63, 64, 65, 66, 70, 71, 72}) put(id);
    if (v >= 12) put(74);
    if (v >= 13) put(75);
    put(77);
    return text;
}

TEST_F(StreamTest, SidesOfVersions9To14) {
    for (int v : {9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE("VEGS " + std::to_string(v));
        Normalprofil doc;
        Scribble(doc.GiParametre());
        ReadPslInto(doc.GiParametre().GiSide(1), SideV9to14(v, 1));
        const auto& set = doc.GiParametre();
        // These 32 ids are stored in all six versions. The version limits given to optional below
        // must match those in SideV9to14, or the test would expect a mark that was never written.
        for (int id : {16, 23, 17, 25, 26, 27, 30, 31, 32, 33, 47, 48, 49, 50, 52, 54, 55, 56, 67, 68, 59, 60, 61,
                       62, 63, 64, 65, 66, 70, 71, 72, 77})
            ExpectMark(set, 1, id);
        auto optional = [&](int id, bool stored) {
            if (stored) ExpectMark(set, 1, id); else ExpectCleared(set, 1, id, *VegParameterBasisverdi(id));
        };
        optional(28, v >= 10);
        optional(51, v >= 11);
        optional(53, v >= 11);
        optional(57, v >= 10);
        optional(74, v >= 12);
        optional(75, v >= 13);
        // Some ids from 0 to 15 are null on the right side and are passed over; 34 to 46 all exist
        // there and are followed directly.
        for (int id = 0; id <= 15; ++id) {
            if (set.GiSide(1)[id]) ExpectCleared(set, 1, id, *VegParameterBasisverdi(id));
        }
        for (int id = 34; id <= 46; ++id) ExpectCleared(set, 1, id, *VegParameterBasisverdi(id));
        ExpectCleared(set, 1, 69, 0);
        // The copies every older side gets.
        EXPECT_EQ(set.GiSide(1)[24]->GiKonstant(), Mark(17, 1));
        // The copy is taken from the value just read: 29 holds the mark of 26, and neither its own
        // mark nor its base value.
        EXPECT_EQ(set.GiSide(1)[29]->GiKonstant(), Mark(26, 1));
        EXPECT_EQ(set.GiSide(1)[58]->GiKonstant(), Mark(55, 1));
        // Untouched by such a side: left alone with its points (no base value for 58
        // is needed since it was copied), e.g. 73 of the left side.
        EXPECT_EQ(Points(*set.GiSide(0)[73]), (PointList{{7, -1}}));
    }
}

TEST_F(StreamTest, SideOfVersion8) {
    // On the left side a mark is simply the id, so 24 ends as 17 and 29 as 26. The order differs
    // from the later layouts: 65 and 66 come before 64 and 63, and the object to skip lies between
    // 48 and 49.
    std::string text = "VEGS 8\n";
    auto put = [&](int id) { text += Vpar(Mark(id, 0)); };
    put(16);
    put(23);
    for (int id : {17, 25, 26, 27, 30, 47, 48}) put(id);
    text += Vpar(-1);
    for (int id : {49, 50, 52, 59}) put(id);
    for (int id : {67, 68, 70, 71, 65, 66, 64, 63, 72, 77}) put(id);

    Normalprofil doc;
    Scribble(doc.GiParametre());
    ReadPslInto(doc.GiParametre().GiSide(0), text);
    const auto& set = doc.GiParametre();
    for (int id : {16, 23, 17, 25, 26, 27, 30, 47, 48, 49, 50, 52, 59, 67, 68, 70, 71, 65, 66, 64, 63, 72, 77})
        ExpectMark(set, 0, id);
    for (int id : {54, 55, 56, 31, 32, 33, 60, 61, 62, 74, 75}) ExpectCleared(set, 0, id, *VegParameterBasisverdi(id));
    EXPECT_EQ(set.GiSide(0)[24]->GiKonstant(), Mark(17, 0));
    EXPECT_EQ(set.GiSide(0)[29]->GiKonstant(), Mark(26, 0));
    // 55 is not stored in this version, so it must get its base value before 58 is copied from it.
    // With the steps swapped, 58 would take over the scribbled 55.
    EXPECT_EQ(set.GiSide(0)[58]->GiKonstant(), 3.0) << "58 := 55, which has its base value";
}

// The oldest side: the lane width as a plain number, the ditch type as an integer
// and bare variable bodies.
std::string SideV1(double width, int ditchType) {
    // Values follow in a fixed order without ids, so the trailing numbers name the parameter each
    // line ends in. The width goes to 16 and the ditch type to 63.
    std::string text = "VEGS 1\n";
    text += Line(width);
    text += Vari1({{0, 0.5}, {100, 1.0}});  // 23
    text += Vari1({{0, 0.25}});             // 25
    text += Vari1({{0, 2.5}, {50, 4}});     // 17
    text += Vari1({{0, 0.7}});              // 70
    text += Vari1({{0, 8}});                // 71
    text += Vari1({{0, 1.5}});              // 68
    text += Vari1({{0, 0.45}});             // 66
    text += Vari1({{0, 0.55}});             // 64
    text += std::to_string(ditchType) + "\n";
    text += Vari1({{0, 0.6}});              // 72
    text += Vari1({{0, 900}});              // 77
    return text;
}

TEST_F(StreamTest, SideOfVersion1) {
    Normalprofil doc;
    Scribble(doc.GiParametre());
    ReadPslInto(doc.GiParametre().GiSide(1), SideV1(3.25, 0));
    const auto& s = doc.GiParametre().GiSide(1);
    EXPECT_EQ(s[16]->GiKonstant(), 3.25);
    EXPECT_EQ(Points(*s[16]), (PointList{{7, -1}})) << "the plain width leaves the points";
    EXPECT_EQ(Points(*s[23]), (PointList{{0, 0.5}, {100, 1.0}}));
    EXPECT_EQ(Points(*s[17]), (PointList{{0, 2.5}, {50, 4}}));
    // One stored variable fills four parameters: 17 goes to 24 and 26, and 26 goes on to 29. The
    // last copy must come after 26 is set, or 29 would get the old points.
    EXPECT_EQ(Points(*s[26]), Points(*s[17])) << "26 := 17";
    EXPECT_EQ(Points(*s[24]), Points(*s[17])) << "24 := 17";
    EXPECT_EQ(Points(*s[29]), Points(*s[26])) << "29 := 26";
    EXPECT_EQ(Points(*s[67]), (PointList{{0, 1.5}})) << "67 := 68";
    EXPECT_EQ(Points(*s[65]), (PointList{{0, 1.5}})) << "65 := 68";
    EXPECT_EQ(Points(*s[63]), (PointList{{0, 0}})) << "ditch type 0 as one point";
    EXPECT_EQ(Points(*s[77]), (PointList{{0, 900}}));
    ExpectCleared(doc.GiParametre(), 1, 47, 0);
    for (int id : {30, 59, 48, 27, 31, 60, 74, 75}) ExpectCleared(doc.GiParametre(), 1, id, *VegParameterBasisverdi(id));

    // A second reading into the same side must replace the point of 63, not add one. Type 5 comes
    // out as 1, whereas type 0 stayed 0.
    ReadPslInto(doc.GiParametre().GiSide(1), SideV1(3.25, 5));
    EXPECT_EQ(Points(*doc.GiParameter(63, 1)), (PointList{{0, 1}}));
}

// The body of a parameter set of version 1 (no break flag, two plain doubles for
// 18 and 27, then 19 and 21 as stored variables) followed by the sides.
std::string SetBodyV1() {
    // The fourth value is a version 2 variable, which unlike version 1 has a constant after its
    // points: none here, then 0.45. The widths 3.5 and 3.0 differ so that exchanged sides would
    // show.
    return Line(0.06) + Line(0.02) + Vari1({{0, 0.3}}) + "VARI 2\n0\n0.45\n" + SideV1(3.5, 1) + SideV1(3.0, 1);
}

TEST_F(StreamTest, SetOfVersion1TakesTheOldSideIndependentValues) {
    Normalprofil doc;
    Scribble(doc.GiParametre());
    ReadPslInto(doc.GiParametre(), "NRMP 1\n" + SetBodyV1());
    const auto& set = doc.GiParametre();
    ExpectCleared(set, 0, 18, 0.06);
    ExpectCleared(set, 0, 27, 0.02);
    // One stored number serves both sides. A version 1 side read by itself sets 27 to its base
    // value, so the set's 0.02 must win over that on each side.
    ExpectCleared(set, 1, 27, 0.02);
    EXPECT_EQ(Points(*set.GiSide(0)[19]), (PointList{{0, 0.3}}));
    EXPECT_EQ(set.GiSide(0)[19]->GiKonstant(), 0.25) << "the temporary's constant: the body has none";
    ExpectCleared(set, 0, 21, 0.45);
    ExpectCleared(set, 0, 73, 0);
    ExpectCleared(set, 0, 76, 1);
    EXPECT_EQ(set.GiSide(0)[78]->GiAntall(), 0u);
    EXPECT_EQ(set.GiSide(0)[16]->GiKonstant(), 3.5);
    EXPECT_EQ(set.GiSide(1)[16]->GiKonstant(), 3.0);
    EXPECT_EQ(set.modus, UtstrekningAutomatisk) << "the extent is not in this layout";
}

TEST_F(StreamTest, SetOfVersion4WithoutBreaks) {
    // The 0 after the header is the break flag. Both sides still store 900 for 77, but with the
    // flag off that value is dropped and 77 becomes the constant 1000.
    std::string text = "NRMP 4\n0\n" + Line(0.05) + Line(0.01) + Vpar(0.2) + Vpar(0.6) + SideV1(3.5, 1) +
                       SideV1(3.5, 1);
    Normalprofil doc;
    ReadPslInto(doc.GiParametre(), text);
    for (int side : {0, 1}) ExpectCleared(doc.GiParametre(), side, 77, 1000);
}

TEST_F(StreamTest, SetOfVersion10TakesAllFourLayersAndTheExtent) {
    Normalprofil seed;
    const std::string left = PslOf(seed.GiParametre().GiSide(0));
    const std::string right = PslOf(seed.GiParametre().GiSide(1));
    // Five layers for 18 to 22 stand before the sides; 73, 76 and 78 follow them, then mode, start
    // and end. The left side is in today's form and has its own values for these eight ids, so the
    // set's values must prevail even where they were read first.
    std::string text = "NRMP 10\n" + Vpar(0.045) + Vpar(0.21) + Vpar(0.01) + Vpar(0.55) + Vpar(0.02) + left + right +
                       Vpar(0.8) + Vpar(1.2) + Vpar(2.5) + "1\n" + Line(5) + Line(95);
    Normalprofil doc;
    Scribble(doc.GiParametre());
    ReadPslInto(doc.GiParametre(), text);
    const auto& v = doc.GiParametre().GiSide(0);
    EXPECT_EQ(v[18]->GiKonstant(), 0.045);
    EXPECT_EQ(v[19]->GiKonstant(), 0.21);
    EXPECT_EQ(v[20]->GiKonstant(), 0.01);
    EXPECT_EQ(v[21]->GiKonstant(), 0.55);
    EXPECT_EQ(v[22]->GiKonstant(), 0.02);
    EXPECT_EQ(v[73]->GiKonstant(), 0.8);
    EXPECT_EQ(v[76]->GiKonstant(), 1.2);
    EXPECT_EQ(v[78]->GiKonstant(), 2.5);
    EXPECT_EQ(doc.GiUtstrekningsmodus(), 1);
    EXPECT_EQ(doc.GiLagretStartprofil(), 5);
    EXPECT_EQ(doc.GiLagretSluttprofil(), 95);
}

TEST_F(StreamTest, DocumentOfOldVersionsReadsItsExtentBesideTheParameters) {
    Normalprofil seed;
    const std::string nrmp = PslOf(seed.GiParametre());
    struct Case {
        std::string text;
        int mode;
        double start, end;
        double break77;
    };
    // Version 4 puts mode, start, end and break flag before a headerless set body. Its mode 1
    // stays 1 and its mode 0 becomes 2. Flag 0 gives 1000 for 77, while flag 1 keeps the stored
    // 900. Version 1 has neither extent nor flag and ends with mode 1 from 0 to 0.
    const Case cases[] = {
        {"VEGD 9\n" + nrmp + "2\n" + Line(1) + Line(2), 2, 1, 2, 1000},
        {"VEGD 4\n1\n" + Line(10) + Line(20) + "0\n" + SetBodyV1(), 1, 10, 20, 1000},
        {"VEGD 4\n0\n" + Line(10) + Line(20) + "1\n" + SetBodyV1(), 2, 10, 20, 900},
        {"VEGD 1\n" + SetBodyV1(), 1, 0, 0, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 7));
        Normalprofil doc;
        ReadPslInto(doc, c.text);
        EXPECT_EQ(doc.GiUtstrekningsmodus(), c.mode);
        EXPECT_EQ(doc.GiLagretStartprofil(), c.start);
        EXPECT_EQ(doc.GiLagretSluttprofil(), c.end);
        const auto& p77 = *doc.GiParameter(77, 1);
        // The 900 arrives as a point at station 0 and the 1000 as a constant without points, so
        // the check takes the first point if there is one.
        EXPECT_EQ(p77.GiAntall() ? p77.Element(0).Verdi : p77.GiKonstant(), c.break77);
    }
}

}  // namespace

// The old layouts hold the extent beside the parameter set, and are held to what the
// present one keeps: an end beyond the range of stations, and a mode that is none of
// the three, refuse the reading (once read as they stood: an extent from 2000000,
// or of mode 7, which applies nowhere), and the document stays as it was.
TEST_F(StreamTest, DocumentOfOldVersionsRefusesAnExtentNoProjectHolds) {
    Normalprofil seed;
    const std::string nrmp = PslOf(seed.GiParametre());
    // Modes 7 and -1 lie on either side of the accepted ones. In the version 4 case the start 10
    // is good and only the end is refused.
    const struct {
        std::string text;
        bool mode;  // else an end out of range
    } cases[] = {
        {"VEGD 9\n" + nrmp + "1\n" + Line(2000000) + Line(3000000), false},
        {"VEGD 4\n1\n" + Line(10) + Line(-2000000) + "0\n" + SetBodyV1(), false},
        {"VEGD 9\n" + nrmp + "7\n" + Line(1) + Line(2), true},
        {"VEGD 9\n" + nrmp + "-1\n" + Line(1) + Line(2), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 7) + (c.mode ? " mode" : " end"));
        Normalprofil doc;
        const std::string before = PslOf(doc);
        if (c.mode)
            EXPECT_THROW(ReadPslInto(doc, c.text), Persistent::XLesefeil);
        else
            EXPECT_THROW(ReadPslInto(doc, c.text), PSL::XOutOfRoadRange);
        // Comparing the stored text covers parameters and extent together, so a mode or start kept
        // from a reading that failed later would show.
        EXPECT_EQ(PslOf(doc), before);
    }
}
