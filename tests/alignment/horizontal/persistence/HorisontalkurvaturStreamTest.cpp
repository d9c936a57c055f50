// The stored form of the alignment: round trips, the exact text, document version 1
// with its element records, the station-to-radius table of old project files, and
// damaged input.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/persistence/HKElement.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/TIStream_PSL.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>
#include <string>
#include <typeinfo>

using namespace testsupport::tolerance;

using namespace aligntest;

namespace {

std::string Fixture(const char* name) {
    return tavo::test::readFile(tavo::test::dataDir() / "alignment_horizontal" / name);
}

void ThreeKinds(Horisontalkurvatur& h) {
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Arc({100, 0}, {150.5, 20.25}, 100, 154.5, -250));
    Add(h, Clothoid({150.5, 20.25}, {190, 60}, 154.5, 210, 0, 300, 150));
}

TEST(HorisontalkurvaturStream, GoldenText) {
    Horisontalkurvatur empty;
    EXPECT_EQ(Psl(empty), "HKRV 2\n0\n");
    Horisontalkurvatur h;
    ThreeKinds(h);
    EXPECT_EQ(Psl(h),
              "HKRV 2\n3\n"
              "HKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\n"
              "HKSB 1\nHKEL 1\n100\n154.5\n100 0\n150.5 20.25\n-250\n"
              "HKKL 1\nHKEL 1\n154.5\n210\n150.5 20.25\n190 60\n0\n300\n150\n");
}

TEST(HorisontalkurvaturStream, RoundTripKeepsKindsValuesAndBytes) {
    Horisontalkurvatur a;
    ThreeKinds(a);
    Add(a, Arc({190, 60}, {1.0 / 3.0, 2e-7}, 210, 1234.56789012345, 98765.4321));
    const std::string text = Psl(a);
    Horisontalkurvatur b;
    Add(b, Straight({1, 1}, {2, 2}, -5, -4));  // replaced, not merged
    ReadPsl(b, text);
    EXPECT_EQ(Psl(b), text);
    ASSERT_EQ(b.GiAntall(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_TRUE(typeid(a.Element(i)) == typeid(b.Element(i))) << i;
        EXPECT_EQ(a.Element(i).fromStation(), b.Element(i).fromStation());
        EXPECT_EQ(a.Element(i).toStation(), b.Element(i).toStation());
    }
    const auto& k = static_cast<const hkurv::Klotoide&>(b.Element(2));
    EXPECT_EQ(k.startRadius(), 0.0);
    EXPECT_EQ(k.endRadius(), 300.0);
    EXPECT_EQ(k.parameter(), 150.0);

    // Through the class registry by tag.
    std::istringstream in(text);
    PSL::TIStream_PSL psl(in);
    auto object = Persistent::Master::Instance().ReadObject(psl);
    auto* read = dynamic_cast<Horisontalkurvatur*>(object.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Psl(*read), text);
    EXPECT_EQ(read->GetParentDoc(), nullptr);
    EXPECT_EQ(read->Clone(), nullptr);
}

TEST(HorisontalkurvaturStream, ElementsSharingAFromStationKeepTheirOrder) {
    const std::string text =
        "HKRV 2\n3\n"
        "HKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\n"
        "HKRL 1\nHKEL 1\n0\n50\n0 0\n0 50\n"
        "HKRL 1\nHKEL 1\n-10\n0\n-10 0\n0 0\n";
    Horisontalkurvatur h;
    RecordingView view;
    h.AttachView(view);
    ReadPsl(h, text);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));  // one whole-table change
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_EQ(h.Element(0).fromStation(), -10.0);
    EXPECT_EQ(h.Element(1).toStation(), 100.0);
    EXPECT_EQ(h.Element(2).toStation(), 50.0);
    Horisontalkurvatur again;
    ReadPsl(again, Psl(h));
    EXPECT_EQ(Psl(again), Psl(h));
    // An empty table read into an empty alignment changes nothing.
    Horisontalkurvatur empty;
    empty.AttachView(view);
    ReadPsl(empty, "HKRV 2\n0\n");
    EXPECT_TRUE(view.Take().empty());
    EXPECT_FALSE(empty.IsDirty());
    empty.DetachView(view);
    h.DetachView(view);
}

TEST(HorisontalkurvaturStream, DocumentVersion1WithElementRecords) {
    Horisontalkurvatur h;
    RecordingView view;
    h.AttachView(view);
    ReadPsl(h, Fixture("hkrv-version1.psl"));
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_TRUE(typeid(h.Element(0)) == typeid(hkurv::Rettlinje));
    ASSERT_TRUE(typeid(h.Element(1)) == typeid(hkurv::Sirkelbue));
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(h.Element(1)).radius(), 250.0);
    ASSERT_TRUE(typeid(h.Element(2)) == typeid(hkurv::Klotoide));
    const auto& k = static_cast<const hkurv::Klotoide&>(h.Element(2));
    EXPECT_EQ(k.startRadius(), 0.0);
    EXPECT_EQ(k.endRadius(), 250.0);
    EXPECT_EQ(k.parameter(), 150.0);
    EXPECT_TRUE(Near(h.Element(1).endPoint(), {25, 125}, 0));
    EXPECT_EQ(h.Element(2).toStation(), 189.269908169872);
    EXPECT_FALSE(view.Take().empty());
    // Written again in the current form.
    Horisontalkurvatur again;
    ReadPsl(again, Psl(h));
    EXPECT_EQ(Psl(again), Psl(h));
    h.DetachView(view);
}

TEST(HorisontalkurvaturStream, ElementRecordVersions) {
    HKElement v1;
    ReadPsl(v1, "ELEM 1\n1\n2\n3 4\n5 6\n7\n8\n");
    EXPECT_EQ(v1.a, 0.0);
    EXPECT_EQ(v1.r2, 8.0);
    EXPECT_TRUE(Near(v1.slutt, {5, 6}, 0));
    HKElement v2;
    ReadPsl(v2, "ELEM 2\n1\n2\n3 4\n5 6\n7\n8\n9\n");
    EXPECT_EQ(v2.a, 9.0);
    EXPECT_EQ(Psl(v2), "ELEM 2\n1\n2\n3 4\n5 6\n7\n8\n9\n");
}

TEST(HorisontalkurvaturStream, BadInputFailsAndKeepsTheAlignment) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"newer version", "HKRV 3\n0\n"},
        {"wrong tag", "VKRV 2\n0\n"},
        {"element without creator", "HKRV 2\n1\nABCD 1\nHKEL 1\n0\n1\n0 0\n1 0\n"},
        {"object that is no element", "HKRV 2\n1\nLINJ 1\n0 0\n1 0\n"},
        {"truncated element", "HKRV 2\n2\nHKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\nHKRL 1\nHKEL 1\n100\n"},
        {"count beyond the input", "HKRV 2\n99999999\nHKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\n"},
        {"element of wrong section", "HKRV 2\n1\nHKRL 1\nHKXX 1\n0\n100\n0 0\n100 0\n"},
        {"truncated old record", "HKRV 1\n2\nELEM 2\n0\n100\n0 0\n0 100\n0\n0\n0\nELEM 2\n100\n"},
        {"old count beyond the input", "HKRV 1\n4000000000\nELEM 2\n0\n100\n0 0\n0 100\n0\n0\n0\n"},
        {"empty input", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horisontalkurvatur h;
        Add(h, Straight({0, 0}, {10, 0}, 0, 10));
        const std::string before = Psl(h);
        EXPECT_THROW(ReadPsl(h, c.text), std::runtime_error);
        EXPECT_EQ(Psl(h), before);
    }
    Horisontalkurvatur h;
    EXPECT_THROW(ReadPsl(h, "HKRV 3\n0\n"), Persistent::XVersion);
    // Refused by the persistence layer, naming the part as the file writes it.
    EXPECT_THROW(ReadPsl(h, "HKRV 2\n1\nLINJ 1\n0 0\n1 0\n"), Persistent::XType);
    EXPECT_EQ(std::string(Horisontalkurvatur::XRead().what()), "Lesefeil");
    EXPECT_EQ(std::string(Horisontalkurvatur::XWrite().what()), "Skrivefeil");
}

// An element that runs backwards (its end station before its start) is refused as
// a typed or replayed one is, in the table's words naming it, where it begins: the
// reading stops there and the alignment stays as it was. Both the current form and
// the element records of document version 1. An element of length 0 is taken.
TEST(HorisontalkurvaturStream, AnElementThatRunsBackwardsIsRefusedNamingItWhereItBegins) {
    const std::string foerste = "HKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\n";
    const std::string etter = "HKRL 1\nHKEL 1\n600\n700\n0 0\n100 0\n";
    const std::string gammelFoerste = "ELEM 2\n0\n100\n0 0\n0 100\n0\n0\n0\n";
    const std::string gammelEtter = "ELEM 2\n600\n700\n0 0\n0 100\n0\n0\n0\n";
    const std::string baklengs = ", og et element kan ikke g\xE5 baklengs";
    struct Case {
        const char* what;
        std::string foer;  // the text before the element refused
        std::string element;
        std::string etter;
        std::string grunn;
    };
    const Case cases[] = {
        {"straight", "HKRV 2\n3\n" + foerste, "HKRL 1\nHKEL 1\n500\n400\n100 0\n200 0\n", etter,
         "rettlinjen fra profilnummer 500 til 400 kan ikke brukes, fordi sluttprofil 400 er mindre enn startprofil "
         "500" + baklengs},
        {"arc at the end of the range", "HKRV 2\n3\n" + foerste,
         "HKSB 1\nHKEL 1\n1000000\n400\n100 0\n200 0\n-250\n", etter,
         "sirkelbuen fra profilnummer 1000000 til 400 kan ikke brukes, fordi sluttprofil 400 er mindre enn "
         "startprofil 1000000" + baklengs},
        {"old record", "HKRV 1\n3\n" + gammelFoerste, "ELEM 2\n500\n400\n0 100\n0 200\n0\n0\n0\n", gammelEtter,
         "rettlinjen fra profilnummer 500 til 400 kan ikke brukes, fordi sluttprofil 400 er mindre enn startprofil "
         "500" + baklengs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horisontalkurvatur h;
        Add(h, Straight({0, 0}, {10, 0}, 0, 10));
        const std::string before = Psl(h);
        try {
            ReadPsl(h, c.foer + c.element + c.etter);
            ADD_FAILURE() << "taken";
        } catch (const Persistent::XLesefeil& e) {
            EXPECT_EQ(e.Grunn(), c.grunn);
            // Said where the element refused begins, not after the table.
            EXPECT_EQ(e.Offset(), static_cast<std::streamoff>(c.foer.size()));
        }
        EXPECT_EQ(Psl(h), before);
    }
    // Of length 0: taken, in both forms, and written again as it was.
    const std::string null = "HKRV 2\n2\n" + foerste + "HKRL 1\nHKEL 1\n100\n100\n100 0\n100 0\n";
    Horisontalkurvatur h;
    ReadPsl(h, null);
    ASSERT_EQ(h.GiAntall(), 2u);
    EXPECT_EQ(Psl(h), null);
    Horisontalkurvatur gammel;
    ReadPsl(gammel, "HKRV 1\n2\n" + gammelFoerste + "ELEM 2\n100\n100\n0 100\n0 100\n0\n0\n0\n");
    ASSERT_EQ(gammel.GiAntall(), 2u);
    EXPECT_EQ(gammel.Element(1).stationLength(), 0.0);
}

// Input that can only be read forwards, as from a pipe: the reader cannot tell how
// much remains, so counts are not checked against the length.
class ForwardOnly : public std::streambuf {
public:
    explicit ForwardOnly(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    std::string text_;
};

TEST(HorisontalkurvaturStream, UncheckableHugeCountsFailAtTheEndOfTheInput) {
    const char* const texts[] = {
        "HKRV 2\n4000000000000000000\nHKRL 1\nHKEL 1\n0\n100\n0 0\n100 0\n",
        "HKRV 1\n4000000000000000000\nELEM 2\n0\n100\n0 0\n0 100\n0\n0\n0\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Horisontalkurvatur h;
        Add(h, Straight({0, 0}, {10, 0}, 0, 10));
        const std::string before = Psl(h);
        ForwardOnly buffer(text);
        std::istream source(&buffer);
        PSL::TIStream_PSL in(source);
        EXPECT_THROW(h.Read(in), std::runtime_error);
        EXPECT_EQ(Psl(h), before);
    }
}

TEST(HorisontalkurvaturStream, OldProjectRadiusTableBecomesAChain) {
    for (const char* fixture : {"radius-table-format5.psl", "radius-table-bare-vari1.psl"}) {
        SCOPED_TRACE(fixture);
        Horisontalkurvatur h;
        Add(h, Straight({5, 5}, {6, 6}, 0, 1.4));  // emptied by the old reader
        std::istringstream in(Fixture(fixture));
        PSL::TIStream_PSL psl(in);
        h.SetDirty(false);
        h.LesGammeltFormat(psl);
        EXPECT_TRUE(h.IsDirty());
        EXPECT_EQ(h.GiAntall(), 0u);
        EXPECT_EQ(h.GiKrumningsvariabel().GiAntall(), 2u);

        h.FullfoerGammeltFormat(FastUtstrekning(0, 300));
        ASSERT_EQ(h.GiAntall(), 2u);
        const auto& straight = h.Element(0);
        ASSERT_TRUE(typeid(straight) == typeid(hkurv::Rettlinje));
        EXPECT_EQ(straight.fromStation(), 0.0);
        EXPECT_EQ(straight.toStation(), 120.0);
        EXPECT_TRUE(Near(straight.startPoint(), {0, 0}, 0));
        EXPECT_TRUE(Near(straight.endPoint(), {0, 120}, kExact));
        ASSERT_TRUE(typeid(h.Element(1)) == typeid(hkurv::Sirkelbue));
        const auto& arc = static_cast<const hkurv::Sirkelbue&>(h.Element(1));
        EXPECT_EQ(arc.radius(), -500.0);
        EXPECT_EQ(arc.fromStation(), 120.0);
        EXPECT_EQ(arc.toStation(), 300.0);
        // A left turn about (-500, 120) through 180 m.
        const double a = 180.0 / 500.0;
        EXPECT_TRUE(Near(arc.endPoint(), {-500 + 500 * std::cos(a), 120 + 500 * std::sin(a)}, kTight));
        EXPECT_NO_THROW(h.Datakontroll(true));
    }
}

// A damaged radius table of an old project file leaves the alignment as it was: the
// same elements and the same variable (the same stored text of both), not dirty.
TEST(HorisontalkurvaturStream, ADamagedOldRadiusTableChangesNothing) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"the constant missing", "FVAR 1\nVARI 3\n2\n0 0\n120 -500\n"},
        {"a point missing", "FVAR 1\nVARI 3\n2\n0 0\n"},
        {"two points at one station", "FVAR 1\nVARI 3\n2\n120 0\n120 -500\n0\n"},
        {"a word for a station", "FVAR 1\nVARI 3\n2\n0 0\nx -500\n0\n"},
        {"another object", "HKRV 2\n0\n"},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horisontalkurvatur h;
        {
            std::istringstream in("FVAR 1\nVARI 3\n2\n0 0\n50 300\n7\n");
            PSL::TIStream_PSL psl(in);
            h.LesGammeltFormat(psl);
        }
        ThreeKinds(h);
        h.SetDirty(false);
        const std::string elements = Psl(h);
        const std::string variable = Psl(h.GiKrumningsvariabel());
        std::istringstream in(c.text);
        PSL::TIStream_PSL psl(in);
        EXPECT_ANY_THROW(h.LesGammeltFormat(psl));
        EXPECT_EQ(Psl(h), elements);
        EXPECT_EQ(Psl(h.GiKrumningsvariabel()), variable);
        EXPECT_FALSE(h.IsDirty());
    }
}

TEST(HorisontalkurvaturStream, OldProjectWithoutExtentBuildsNothing) {
    // A typical section without construction extent answers an empty range.
    Horisontalkurvatur h;
    std::istringstream in(Fixture("radius-table-format5.psl"));
    PSL::TIStream_PSL psl(in);
    h.LesGammeltFormat(psl);
    h.FullfoerGammeltFormat(FastUtstrekning(3.4028234663852886e38, -3.4028234663852886e38));
    EXPECT_EQ(h.GiAntall(), 0u);
}

TEST(ElementStream, EachKindRoundTripsThroughTheRegistry) {
    std::vector<std::unique_ptr<hkurv::Element>> elements;
    elements.push_back(Straight({1.25, -2}, {3, 4}, 10, 17.5));
    elements.push_back(Arc({0, 0}, {10, 10}, 0, 47.12, -10));
    elements.push_back(Clothoid({5, 6}, {7, 8}, 1, 2, -300, 0, 150));
    for (const auto& e : elements) {
        const std::string text = Psl(*e);
        std::istringstream in(text);
        PSL::TIStream_PSL psl(in);
        auto object = Persistent::Master::Instance().ReadObject(psl);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(typeid(*object) == typeid(*e));
        EXPECT_EQ(Psl(*object), text);
        EXPECT_EQ(Psl(*e->Clone()), text);
    }
    // A stored arc read as a straight is another class.
    hkurv::Rettlinje straight;
    EXPECT_THROW(ReadPsl(straight, Psl(*elements[1])), Persistent::XType);
}

// Where an element is expected, a stored class of another kind (a whole alignment,
// a command, a memento) is refused from its tag: no object of it is made, so the
// damaged bodies below are never read.
TEST(ElementStream, AnObjectThatIsNoElementIsRefusedBeforeItIsMade) {
    const char* const texts[] = {
        "HKRV 2\nnot a count\n",
        "CHKF 1\nCMND 1\n",
        "HKMO 1\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::istringstream in(text);
        PSL::TIStream_PSL psl(in);
        try {
            HKElementSkaper::Instance().Les(psl);
            ADD_FAILURE() << "read an element from another class";
        } catch (const Persistent::XType& e) {
            EXPECT_EQ(e.found(), std::string(text, 4));
            EXPECT_EQ(std::string(e.what()),
                      "Persistent class \"" + std::string(text, 4) + "\" occured where it was not expected.");
        }
    }
    // In an alignment the refusal fails the read as every damaged element does.
    Horisontalkurvatur h;
    // Refused by the persistence layer, naming the part as the file writes it.
    EXPECT_THROW(ReadPsl(h, "HKRV 2\n1\nHKRV 2\n0\n"), Persistent::XType);
}

TEST(HorisontalkurvaturStream, OldProjectWithoutRadiusPointsBuildsNothing) {
    Horisontalkurvatur h;
    std::istringstream in("FVAR 1\nVARI 3\n0\n0\n");
    PSL::TIStream_PSL psl(in);
    h.LesGammeltFormat(psl);
    h.FullfoerGammeltFormat(FastUtstrekning(0, 300));
    EXPECT_EQ(h.GiAntall(), 0u);
}

}  // namespace
