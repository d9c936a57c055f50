/*
 * Tests a variable whose value may depend on a station, in its plain, stepwise and interpolating
 * classes: the values they give, the edits they accept or refuse, and their stored text. Tests
 * fill a document through Tilfoey, then compare GiVerdi, the point pairs or the PSL text with
 * hand-computed results. An attached RecordingView logs notifications until Take returns and
 * clears them, so tests attach it after filling, or call Take first, when the setup must stay out
 * of the log. The stored-form tests write text, read it into other documents and check that failed
 * reads leave the old content in place.
 */
#include "core/variables/VariabelDoc.h"

#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/psl/XRead.h"
#include "tests/support/PslText.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Tolerances.h"
#include "toolkit/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace testsupport::tolerance;

namespace {

using RecordingView = testsupport::RecordingViewOf<VariabelDoc>;

// Returns what Tilfoey returns, so false means the station was taken. The index it reports is
// dropped, and a refused point stays owned by p and dies here.
bool Add(VariabelDoc& doc, double profilnummer, double value) {
    auto p = std::make_unique<VariabelPunkt>(VariabelPunkt{profilnummer, value});
    unsigned index = 0;
    return doc.Tilfoey(p, index);
}

// Inserts in the order given, which need not be sorted by station. A failed ASSERT_TRUE leaves
// only this function, so the calling test goes on with the points inserted so far.
template <class Doc>
void Fill(Doc& doc, std::initializer_list<std::pair<double, double>> points) {
    for (const auto& [s, v] : points) ASSERT_TRUE(Add(doc, s, v)) << s;
}

std::string Psl(const Persistent::Class& object) { return testsupport::PslOf(object); }
void ReadPsl(Persistent::Class& object, const std::string& text) { testsupport::ReadPslInto(object, text); }

// Copies the points out in table order, so comparing the result with a literal list checks both
// the content and the sorting.
std::vector<std::pair<double, double>> Points(const VariabelDoc& doc) {
    std::vector<std::pair<double, double>> points;
    for (unsigned i = 0; i < doc.GiAntall(); ++i)
        points.emplace_back(doc.Element(i).Profilnummer, doc.Element(i).Verdi);
    return points;
}

// --- values at a station -----------------------------------------------------

struct ValueCase {
    double x;
    double expected;
};

TEST(FlatVariabelDoc, StepAppliesFromEachPointsStationOn) {
    FlatVariabelDoc doc(nullptr, 99, "Radius", "", "m");
    Fill(doc, {{10, 1}, {20, 2}});
    // Before the first station the first value holds, so 5 and -1e9 give 1. A step takes effect
    // exactly at its station: 19.99 still gives 1 and 20 gives 2. The constant 99 must not show
    // once there are points.
    for (const ValueCase c : {ValueCase{5, 1}, {10, 1}, {19.99, 1}, {20, 2}, {1000, 2}, {-1e9, 1}})
        EXPECT_DOUBLE_EQ(doc.GiVerdi(c.x), c.expected) << "x = " << c.x;
}

TEST(FlatVariabelDoc, ThreeStepsAndInnerStations) {
    FlatVariabelDoc doc(nullptr, 0, "", "", "m");
    Fill(doc, {{0, -50}, {100, 0}, {250, 75}});
    // The middle step covers stations from 100 up to but not including 250, so 249 gives 0 and 250
    // gives 75.
    for (const ValueCase c : {ValueCase{-1, -50}, {0, -50}, {99.999, -50}, {100, 0}, {249, 0},
                              {250, 75}, {251, 75}})
        EXPECT_DOUBLE_EQ(doc.GiVerdi(c.x), c.expected) << "x = " << c.x;
}

TEST(InterpolertVariabelDoc, LinearBetweenFlatBeyond) {
    InterpolertVariabelDoc doc(nullptr, 99, "Bredde", "Venstre", "m");
    Fill(doc, {{0, 3.0}, {100, 3.5}});
    // Between the points the value is 3.0 + 0.5 * x / 100, so 25 gives 3.125 and 50 gives 3.25.
    // Outside them the nearest end value holds, with no extrapolation.
    for (const ValueCase c : {ValueCase{-10, 3.0}, {0, 3.0}, {50, 3.25}, {25, 3.125}, {100, 3.5},
                              {150, 3.5}})
        EXPECT_NEAR(doc.GiVerdi(c.x), c.expected, kExact) << "x = " << c.x;
}

TEST(InterpolertVariabelDoc, ThreePointsUseTheNeighbouringPair) {
    InterpolertVariabelDoc doc(nullptr, 0, "", "", "m");
    Fill(doc, {{100, 0}, {200, 10}, {300, -10}});
    // Written from scratch: the straight line through the two neighbours.
    auto line = [](double x0, double y0, double x1, double y1, double x) {
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    };
    // The step 7.5 is exact in binary, so x hits 300 exactly and ends at 307.5, beyond the last
    // point. It passes from 195 to 202.5 without touching 200, which is why that station gets its
    // own check after the loop.
    for (double x = 90; x <= 310; x += 7.5) {
        double expected = 0;
        if (x <= 100)
            expected = 0;
        else if (x <= 200)
            expected = line(100, 0, 200, 10, x);
        else if (x <= 300)
            expected = line(200, 10, 300, -10, x);
        else
            expected = -10;
        EXPECT_NEAR(doc.GiVerdi(x), expected, kTight) << "x = " << x;
    }
    EXPECT_NEAR(doc.GiVerdi(200), 10, kExact);
}

TEST(InterpolertVariabelDoc, EqualValuesNeedNoDivision) {
    InterpolertVariabelDoc doc(nullptr, 0, "", "", "m");
    Fill(doc, {{0, 2}, {100, 2}});
    // Compared with EXPECT_EQ, not a tolerance: two points with the same value must give exactly
    // that value, even at stations as extreme as 1e300.
    for (double x : {-1e300, 0.0, 37.0, 100.0, 1e300}) EXPECT_EQ(doc.GiVerdi(x), 2.0);
}

TEST(InterpolertVariabelDoc, SinglePointWithoutNumberIsAVerticalLine) {
    InterpolertVariabelDoc doc(nullptr, 0, "", "", "m");
    // NaN is not equal even to itself, so this point cannot count as having equal values at both
    // ends. An ordinary number in a single point is returned at every station, as the next test
    // shows.
    Fill(doc, {{5, std::numeric_limits<double>::quiet_NaN()}});
    EXPECT_THROW(doc.GiVerdi(5), tkl::geometry::Line::XVertical);
}

TEST(Variables, EmptyGivesConstantOnePointGivesItsValueEverywhere) {
    FlatVariabelDoc flat(nullptr, 7.5, "", "", "m");
    InterpolertVariabelDoc lin(nullptr, 7.5, "", "", "m");
    VariabelDoc plain(nullptr, 7.5, "", "", "m");
    for (double x : {-100.0, 0.0, 1234.5}) {
        EXPECT_EQ(flat.GiVerdi(x), 7.5);
        EXPECT_EQ(lin.GiVerdi(x), 7.5);
    }
    Fill(flat, {{50, 1.25}});
    Fill(lin, {{50, 1.25}});
    // Two points are given so that both a step and an interpolation would give something other
    // than the constant 7.5.
    Fill(plain, {{50, 1.25}, {60, 2.5}});
    for (double x : {-100.0, 50.0, 1234.5}) {
        EXPECT_EQ(flat.GiVerdi(x), 1.25);
        EXPECT_EQ(lin.GiVerdi(x), 1.25);
        EXPECT_EQ(plain.GiVerdi(x), 7.5);  // the plain variable ignores its points
    }
}

// --- table behaviour and notifications ---------------------------------------

TEST(VariabelDoc, InsertKeepsOrderAndRefusesTakenStation) {
    InterpolertVariabelDoc doc(nullptr, 0, "", "", "m");
    RecordingView view;
    doc.AttachView(view);
    Fill(doc, {{20, 2}, {10, 1}, {30, 3}});
    // The item is the index the new point got: 20 goes into an empty table at 0, 10 goes in front
    // of it at 0, and 30 goes last at 2.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:0", "0:0", "0:2"}));
    auto dup = std::make_unique<VariabelPunkt>(VariabelPunkt{20, 9});
    unsigned index = 77;
    EXPECT_FALSE(doc.Tilfoey(dup, index));
    EXPECT_NE(dup, nullptr);  // not taken
    EXPECT_TRUE(view.Take().empty());
    EXPECT_EQ(Points(doc), (std::vector<std::pair<double, double>>{{10, 1}, {20, 2}, {30, 3}}));
    // Finn goes by station alone: the value 0 differs from the stored 2, yet index 1 is found. The
    // match is exact, so a station off by 1e-7 is not found.
    EXPECT_EQ(doc.Finn(VariabelPunkt{20, 0}), 1);
    EXPECT_EQ(doc.Finn(VariabelPunkt{20.0000001, 0}), kNotFound);
    EXPECT_THROW(doc.Element(3), std::out_of_range);
    // The view is declared after doc and is therefore destroyed first, so it is detached while
    // both still exist.
    doc.DetachView(view);
}

TEST(VariabelDoc, ChangeMovesPointAndRefusesAnotherPointsStation) {
    InterpolertVariabelDoc doc(nullptr, 0, "", "", "m");
    Fill(doc, {{10, 1}, {20, 2}, {30, 3}});
    RecordingView view;
    doc.AttachView(view);
    // Filling is an edit too, so the flag is cleared here to let the later check prove that a
    // refused change leaves the document clean.
    doc.SetDirty(false);

    unsigned index = 0;
    EXPECT_FALSE(doc.Endre(VariabelPunkt{20, 5}, index));  // station of point 1
    EXPECT_TRUE(view.Take().empty());
    EXPECT_FALSE(doc.IsDirty());
    index = 3;
    EXPECT_FALSE(doc.Endre(VariabelPunkt{40, 5}, index));  // no such point

    index = 1;
    // A point may keep its own station; only a station held by another point is refused. The index
    // goes in as the point to change and comes out as its place afterwards.
    EXPECT_TRUE(doc.Endre(VariabelPunkt{20, 8}, index));  // own station, new value
    EXPECT_EQ(index, 1u);
    // Each accepted change gives a pair of notifications, the first with the old index and the
    // second with old and new, even when the place is the same.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"3:1", "4:1>1"}));

    index = 0;
    // Moving the point at 10 to 35 puts it behind 20 and 30, so index 0 becomes 2 and the other
    // two move down one place.
    EXPECT_TRUE(doc.Endre(VariabelPunkt{35, 4}, index));  // first past the third
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"3:0", "4:0>2"}));
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(Points(doc), (std::vector<std::pair<double, double>>{{20, 8}, {30, 3}, {35, 4}}));
    doc.DetachView(view);
}

TEST(VariabelDoc, DeleteAndEmpty) {
    FlatVariabelDoc doc(nullptr, 0, "", "", "m");
    RecordingView view;
    doc.AttachView(view);
    EXPECT_TRUE(doc.Toem());
    EXPECT_TRUE(view.Take().empty());  // an empty table reports nothing
    Fill(doc, {{10, 1}, {20, 2}});
    view.Take();
    // With two points the valid indexes are 0 and 1, so 2 is refused. It also leaves no
    // notification, since the log below holds only the pair from deleting index 0.
    EXPECT_FALSE(doc.Slett(2));
    EXPECT_TRUE(doc.Slett(0));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"1:0", "2:0"}));
    EXPECT_TRUE(doc.Toem());
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(doc.GiAntall(), 0u);
    doc.DetachView(view);
}

TEST(VariabelDoc, SettVerdiAlwaysReportsAllChanged) {
    VariabelDoc doc(nullptr, 1.5, "", "", "m");
    RecordingView view;
    doc.AttachView(view);
    doc.SetDirty(false);
    // Setting the value it already has still notifies and marks the document dirty; there is no
    // shortcut for an unchanged value.
    doc.SettVerdi(1.5);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_TRUE(doc.IsDirty());
    doc.SettVerdi(2.5);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(doc.GiVerdi(0), 2.5);
    doc.DetachView(view);
}

TEST(VariabelDoc, TitleTextsAndCreatorDefaults) {
    struct Case {
        const char* navn;
        const char* tillegg;
        const char* tittel;
    };
    // The separator appears only when both texts are present; with one empty the other stands
    // alone, and two empty texts give an empty title.
    for (const Case c : {Case{"Bredde", "Høyre", "Bredde - Høyre"}, Case{"Radius", "", "Radius"},
                         Case{"", "Venstre", "Venstre"}, Case{"", "", ""}}) {
        InterpolertVariabelDoc doc(nullptr, 0, c.navn, c.tillegg, "m/m");
        EXPECT_EQ(doc.GiTittel(), c.tittel);
        EXPECT_EQ(doc.GiNavn(), c.navn);
        EXPECT_EQ(doc.GiEnhet(), "m/m");
    }
    // Objects made from a tag alone get the defaults checked below: constant 0, unit "m", no title
    // and no parent.
    for (const char* tag : {"VARI", "FVAR", "IVAR"}) {
        auto object = Persistent::Master::Instance().Create(tag);
        ASSERT_NE(object, nullptr) << tag;
        auto* doc = dynamic_cast<VariabelDoc*>(object.get());
        ASSERT_NE(doc, nullptr) << tag;
        EXPECT_EQ(doc->Tag(), tag);
        EXPECT_EQ(doc->GiKonstant(), 0.0);
        EXPECT_EQ(doc->GiEnhet(), "m");
        EXPECT_EQ(doc->GiTittel(), "");
        EXPECT_EQ(doc->GetParentDoc(), nullptr);
        EXPECT_EQ(doc->Clone(), nullptr);
    }
}

TEST(VariabelDoc, ChildOfItsParentDocument) {
    platform::Document parent;
    auto doc = std::make_unique<FlatVariabelDoc>(&parent, 0, "", "", "m");
    EXPECT_EQ(doc->GetParentDoc(), &parent);
    // The insertion is made on the child, but the dirty flag is then read from the parent.
    Add(*doc, 1, 2);
    EXPECT_TRUE(parent.IsDirty());
}

// --- stored form ---------------------------------------------------------------

TEST(VariabelDocStream, GoldenTextOfEachClass) {
    VariabelDoc plain(nullptr, 5, "", "", "m");
    FlatVariabelDoc flat(nullptr, 5, "", "", "m");
    InterpolertVariabelDoc lin(nullptr, 0.25, "", "", "m");
    Fill(plain, {{10, 1}});
    Fill(flat, {{10, 1}, {20.5, -2}});
    EXPECT_EQ(Psl(plain), "VARI 3\n1\n10 1\n5\n");
    // The derived classes write their own header first, then the VARI part: the number of points,
    // one line per point, and the constant last. The plain class starts directly at VARI.
    EXPECT_EQ(Psl(flat), "FVAR 1\nVARI 3\n2\n10 1\n20.5 -2\n5\n");
    EXPECT_EQ(Psl(lin), "IVAR 1\nVARI 3\n0\n0.25\n");
}

TEST(VariabelDocStream, RoundTripGivesSameBytesAndValues) {
    InterpolertVariabelDoc a(nullptr, 3.75, "", "", "m");
    // Values such as 1.0 / 3.0 have no exact short decimal form, so the text must carry enough
    // digits for a second write to give the same bytes.
    Fill(a, {{0.1, 1.0 / 3.0}, {123.456789012345, -7e-5}, {1e6, 42}});
    const std::string text = Psl(a);
    InterpolertVariabelDoc b(nullptr, 0, "", "", "m");
    Fill(b, {{5, 5}});  // replaced, never merged
    ReadPsl(b, text);
    EXPECT_EQ(Psl(b), text);
    EXPECT_EQ(b.GiKonstant(), 3.75);
    ASSERT_EQ(b.GiAntall(), 3u);
    for (double x : {-1.0, 50.0, 500000.0, 2e6}) EXPECT_NEAR(b.GiVerdi(x), a.GiVerdi(x), kExact);

    FlatVariabelDoc f(nullptr, -1, "", "", "m");
    Fill(f, {{10, 2}});
    FlatVariabelDoc g;
    ReadPsl(g, Psl(f));
    EXPECT_EQ(Psl(g), Psl(f));

    // Through the registry, by tag.
    std::istringstream in(text);
    PSL::TIStream_PSL psl(in);
    // ReadObject is given no target; the tag that opens the text, IVAR here, decides which class
    // is created.
    auto object = Persistent::Master::Instance().ReadObject(psl);
    auto* read = dynamic_cast<InterpolertVariabelDoc*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Psl(*read), text);
}

TEST(VariabelDocStream, ReadingReportsAllChangedAndInsertions) {
    FlatVariabelDoc doc(nullptr, 0, "", "", "m");
    Fill(doc, {{1, 1}});
    RecordingView view;
    doc.AttachView(view);
    ReadPsl(doc, "FVAR 1\nVARI 3\n2\n10 1\n20 2\n5\n");
    // Only the last entry is pinned down, so the number and order of the notifications before it
    // may change without breaking this test.
    const auto log = view.Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "5:0");  // the constant applied last
    EXPECT_EQ(Points(doc), (std::vector<std::pair<double, double>>{{10, 1}, {20, 2}}));
    doc.DetachView(view);
}

TEST(VariabelDocStream, OlderLayouts) {
    // Version 1 has no constant: the constructed one stays.
    FlatVariabelDoc v1(nullptr, 8, "", "", "m");
    ReadPsl(v1, "FVAR 1\nVARI 1\n1\n10 1\n");
    EXPECT_EQ(v1.GiKonstant(), 8.0);
    EXPECT_EQ(Points(v1), (std::vector<std::pair<double, double>>{{10, 1}}));

    // Version 2 reads like 3.
    VariabelDoc v2(nullptr, 8, "", "", "m");
    ReadPsl(v2, "VARI 2\n0\n4.5\n");
    EXPECT_EQ(v2.GiKonstant(), 4.5);

    // A bare "VARI" of version 1 or 2 where a wrapper is expected reads as wrapped.
    InterpolertVariabelDoc bare1(nullptr, 8, "", "", "m");
    ReadPsl(bare1, "VARI 1\n2\n0 3\n100 3.5\n");
    EXPECT_EQ(bare1.GiKonstant(), 8.0);
    // Halfway between (0, 3) and (100, 3.5) gives 3.25, which shows that both points were read
    // although the wrapper header is absent.
    EXPECT_NEAR(bare1.GiVerdi(50), 3.25, kExact);
    FlatVariabelDoc bare2(nullptr, 8, "", "", "m");
    ReadPsl(bare2, "VARI 2\n1\n10 1\n-3\n");
    EXPECT_EQ(bare2.GiKonstant(), -3.0);
    // The single point gives 1 everywhere, so the constant -3 just read does not show in the
    // value.
    EXPECT_EQ(bare2.GiVerdi(0), 1.0);
}

TEST(VariabelDocStream, BadInputFailsAndKeepsTheTable) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;  // null: any std::runtime_error
        // Only the first case fills this in. For the others it stays empty, and an XLesefeil
        // thrown there must then have an empty Grunn as well.
        const char* grunn = "";  // what the read error says was refused, and why
    };
    // Several cases break only after a valid point has been read, so they show that nothing read
    // so far reaches the document when a later part fails.
    const Case cases[] = {
        {"duplicate stations", "IVAR 1\nVARI 3\n2\n10 1\n10 2\n0\n", "Lesefeil",
         "punktet i profilnummer 10 med verdien 2 kan ikke brukes, fordi et annet punkt har samme profilnummer"},
        {"truncated point", "IVAR 1\nVARI 3\n2\n10 1\n20\n", nullptr},
        // The points are whole but the constant after them is missing or damaged.
        {"constant missing", "IVAR 1\nVARI 3\n1\n10 1\n", nullptr},
        {"constant damaged", "IVAR 1\nVARI 2\n1\n10 1\nx\n", nullptr},
        {"count beyond the input", "IVAR 1\nVARI 3\n1000000000\n10 1\n", nullptr},
        {"wrong tag", "FVAR 1\nVARI 3\n0\n0\n", nullptr},
        {"newer version", "IVAR 1\nVARI 4\n0\n0\n", nullptr},
        {"empty input", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterpolertVariabelDoc doc(nullptr, 6, "", "", "m");
        Fill(doc, {{1, 2}, {3, 4}});
        // Only std::runtime_error and types derived from it are caught; any other exception
        // escapes and fails the test.
        try {
            ReadPsl(doc, c.text);
            ADD_FAILURE() << "read without error";
        } catch (const std::runtime_error& e) {
            if (c.error) {
                EXPECT_STREQ(e.what(), c.error);
            }
            if (const auto* lesefeil = dynamic_cast<const Persistent::XLesefeil*>(&e)) {
                EXPECT_EQ(lesefeil->Grunn(), c.grunn);
            }
        }
        // The starting points and the constant 6 occur in none of the texts, so finding them
        // unchanged proves that the failed read replaced neither.
        EXPECT_EQ(Points(doc), (std::vector<std::pair<double, double>>{{1, 2}, {3, 4}}));
        EXPECT_EQ(doc.GiKonstant(), 6.0);
    }
}

}  // namespace
