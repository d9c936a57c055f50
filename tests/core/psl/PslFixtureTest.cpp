// PSL files on disk: a golden file of the current form (exact bytes, and read-write
// gives the same bytes, plain and gzip), and files of older versions.
#include "core/compress/ProjectFileInput.h"
#include "core/compress/TCompressor.h"
#include "core/persistent/Persistent.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using tkl::linear_algebra::Point3;

namespace {

fs::path fixture(const char* name) { return tavo::test::dataDir() / "core" / "psl" / name; }

// A class with a field of every kind; version 2 added `ratio` and `line`.
class Sample : public Persistent::Class {
public:
    static const std::string& StaticTag() {
        static const std::string tag("TSMP");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    // The written header carries this number, so raising it changes the golden bytes. Fields added
    // with it need their own test on the stored version in Read.
    int Version() const override { return 2; }
    // The order of the fields here is the file layout. Read takes them in the same sequence, so
    // the two must change together.
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{Tag(), Version()};
        out.BeginObject(header);
        out << name << Persistent::Attribute{"name", "code"} << code << big << flag << ratio << length;
        // The count goes ahead of the points because Read needs it to size its vector before
        // reading the first one.
        out << static_cast<std::uint64_t>(points.size());
        for (const Point3& p : points) PersistentPunkt3(p).Write(out);
        PersistentLinje::SkrivVerdi(out, line);
        // A null child is written too. That ends the recursion: the golden sample has one child,
        // and that child has none.
        Persistent::WritePointer(out, child.get());
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        // This is the version found in the file, not the one of the class: 1 for old-tsmp-v1.psl,
        // 2 for the golden file. The tests on `stored` below depend on it.
        const int stored = in.ReadHeader(header);
        in >> name >> code >> big >> flag;
        // Set before the conditional read, so a version 1 file ends up with 0.25. The member
        // starts at 0, which lets a test tell this default from a ratio that Read never touched.
        ratio = 0.25f;
        if (stored >= 2) in >> ratio;
        in >> length;
        // Six bytes is the least a point can take: three one-digit numbers, each with a separator.
        // A count the rest of the input cannot hold can then be refused before the vector is
        // allocated.
        const std::uint64_t count = in.ReadCount(6);
        points.assign(count, Point3());
        for (Point3& p : points) PersistentPunkt3::LesVerdi(in, p);
        // Reset first, so that a version 1 file gives the default line even when the object held
        // another one before.
        line = tkl::geometry::Line();
        if (stored >= 2) PersistentLinje::LesVerdi(in, line);
        // Reads the nested object through the registered creator, which comes back to this Read
        // for a child. A stored null gives an empty pointer and stops the recursion.
        child = Persistent::ReadObjectAs<Sample>(in);
        in.EndObject(header);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    std::string name;
    int code = 0;
    std::uint64_t big = 0;
    bool flag = false;
    float ratio = 0;
    double length = 0;
    std::vector<Point3> points;
    tkl::geometry::Line line;
    std::unique_ptr<Sample> child;
};

class PslFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // ReadObjectAs finds the class by its tag, so it must be registered before a test reads.
        // The master is one shared instance, hence the removal in TearDown.
        Persistent::Master::Instance().Register(Sample::StaticTag(), &Persistent::CreatorOf<Sample>());
    }
    void TearDown() override { Persistent::Master::Instance().Unregister(Sample::StaticTag()); }
};

// The values here must match golden-current.psl byte for byte once written. A change to one of
// them needs a new golden file.
Sample golden() {
    Sample s;
    // The length is given because the text holds a NUL: without it the string would stop after 26
    // characters, before "\0end". The other characters cover quotes, a tab, a backslash, line ends
    // and bytes above ASCII.
    s.name = std::string("Vei \xE6\xF8\xE5 \"1\"\ttab\\back\nline\r\0end", 30);
    s.code = -42;
    s.big = std::numeric_limits<std::uint64_t>::max();
    s.flag = true;
    s.ratio = 0.1f;
    s.length = 1234.5678;
    s.points = {Point3(1, 2, 3.25), Point3(6543210.125, 1234567.5, -0.001)};
    s.line = tkl::geometry::Line({0.5, -0.5}, {0, 1});
    s.child = std::make_unique<Sample>();
    return s;
}

std::string plain(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    Persistent::WritePointer(out, &object);
    return text.str();
}

// Parses the file into an object, whereas tavo::test::readFile gives its raw bytes. Binary mode
// keeps line ends as they are stored.
std::unique_ptr<Sample> readFile(const fs::path& file) {
    std::ifstream source(file, std::ios::binary);
    PSL::TIStream_PSL in(source);
    return Persistent::ReadObjectAs<Sample>(in);
}

// A compressed file is unpacked as the project document does it.
std::unique_ptr<Sample> readPacked(const fs::path& file) {
    // `input` owns the stream the reader uses, so it has to outlive `in`.
    PSL::ProjectFileInput input(file);
    EXPECT_TRUE(input.Compressed());
    PSL::TIStream_PSL in(input.Stream());
    return Persistent::ReadObjectAs<Sample>(in);
}

}  // namespace

TEST_F(PslFixture, GoldenFileIsWrittenExactly) {
    EXPECT_EQ(plain(golden()), tavo::test::readFile(fixture("golden-current.psl")));
}

TEST_F(PslFixture, GoldenFileReadsAndWritesBackTheSameBytesPlainAndGzip) {
    const std::string bytes = tavo::test::readFile(fixture("golden-current.psl"));
    auto back = readFile(fixture("golden-current.psl"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, golden().name);
    EXPECT_EQ(back->ratio, 0.1f);
    ASSERT_EQ(back->points.size(), 2u);
    EXPECT_EQ(back->points[1], Point3(6543210.125, 1234567.5, -0.001));
    ASSERT_TRUE(back->child);
    EXPECT_FALSE(back->child->child);
    EXPECT_EQ(plain(*back), bytes);

    // The same through a compressed project file.
    const fs::path packed = tavo::test::homeDir() / "golden.psl.gz";
    {
        std::ofstream file(packed, std::ios::binary);
        {
            // The compressor lives in its own block so that it is destroyed while the file is
            // still open, and anything it writes at its end gets there.
            PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
            Persistent::WritePointer(out, back.get());
        }
        file.close();
        // Checked after close, since a failed last flush shows only then.
        ASSERT_TRUE(file);
    }
    auto again = readPacked(packed);
    ASSERT_TRUE(again);
    EXPECT_EQ(plain(*again), bytes);
}

TEST_F(PslFixture, OlderVersionOfAClassGetsDefaults) {
    auto old = readFile(fixture("old-tsmp-v1.psl"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name, "alt");
    EXPECT_EQ(old->code, -1);
    EXPECT_EQ(old->big, 7u);
    EXPECT_FALSE(old->flag);
    EXPECT_EQ(old->ratio, 0.25f);
    EXPECT_EQ(old->length, 2.5);
    ASSERT_EQ(old->points.size(), 1u);
    EXPECT_EQ(old->line.point, tkl::linear_algebra::Point(0, 0));
    EXPECT_FALSE(old->child);
    // Written again it is in the current layout.
    EXPECT_EQ(plain(*old).substr(0, 7), "TSMP 2\n");
}

TEST_F(PslFixture, NewerVersionAndDamagedFilesAreRefused) {
    const fs::path dir = tavo::test::homeDir();
    std::string bytes = tavo::test::readFile(fixture("golden-current.psl"));
    struct Case {
        const char* name;
        std::string text;
        // Null means the reader itself must fail with XRead at some position. Otherwise a
        // runtime_error with exactly this text is expected.
        const char* message;
    };
    std::string newer = bytes;
    newer.replace(0, 6, "TSMP 3");
    std::string count = bytes;
    // The pattern is the count line "2" followed by the start of the first point, "1 2". Only its
    // first three characters are replaced, so the count becomes 99999 while the two points stay.
    count.replace(count.find("\n2\n1 2"), 3, "\n99999\n");
    const Case cases[] = {
        {"newer", newer, "The version of persistent class \"TSMP\" is unsupported."},
        {"unknown", "XXXX 1\n" + bytes.substr(7), "Persistent class \"XXXX\" has no creator."},
        {"count", count, nullptr},
        {"truncated", bytes.substr(0, bytes.size() / 2), nullptr},
        {"no version", "TSMP\n", nullptr},
    };
    for (const Case& c : cases) {
        tavo::test::writeFile(dir / "damaged.psl", c.text);
        try {
            readFile(dir / "damaged.psl");
            ADD_FAILURE() << c.name;
        } catch (const PSL::XRead& e) {
            EXPECT_EQ(c.message, nullptr) << c.name << ": " << e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("Input failed at position ", 0), 0u);
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.message, nullptr) << c.name << ": " << e.what();
            EXPECT_STREQ(e.what(), c.message) << c.name;
        }
    }
}

TEST(PslOldFile, Version13ProjectFileReadsAsTheCompatibilityRulesSay) {
    PSL::ProjectFileInput input(fixture("old-v13.psl"));
    EXPECT_FALSE(input.Compressed());
    PSL::TIStream_PSL in(input.Stream());
    // The header passed in gives the newest version the caller knows, 412, and the result is the
    // stored one, 13. That old version also switches the stream to texts ended by a NUL.
    EXPECT_EQ(in.ReadHeader({"TAVO", 412}), 13);
    std::string name;
    in >> name;  // up to its NUL; escapes are not undone in the legacy form
    EXPECT_EQ(name, "Prosjekt \xE6\xF8\xE5\\n");

    // An old vertical alignment: its points have no header lines.
    EXPECT_EQ(in.ReadHeader({"VKRV", 3}), 2);
    const std::uint64_t count = in.ReadCount();
    // Must stop the test on a mismatch, because the loop below fills arrays of two.
    ASSERT_EQ(count, 2u);
    double station[2], height[2];
    for (std::uint64_t i = 0; i < count; ++i) {
        // Zero means that no header was read from the file: the enclosing VKRV of version 2
        // implies it. EndObject is still called for each point to keep the calls paired.
        EXPECT_EQ(in.ReadHeader({"VVPT", 1}), 0);
        in >> station[i] >> height[i];
        in.EndObject({"VVPT", 1});
    }
    // Closing the alignment ends the headerless points, which is why the later VVPT reads its
    // stored version 1.
    in.EndObject({"VKRV", 3});
    EXPECT_EQ(station[1], 250.75);
    EXPECT_EQ(height[1], -6.25);

    // An old drawer: its text ends at the line feed.
    EXPECT_EQ(in.ReadHeader({"VKTG", 2}), 1);
    std::string drawer;
    in >> drawer;
    EXPECT_EQ(drawer, "Tegner\tnavn");
    in.EndObject({"VKTG", 2});

    // Outside the alignment a point has its header line again.
    EXPECT_EQ(in.ReadHeader({"VVPT", 1}), 1);
    double s = 0, h = 0;
    in >> s >> h;
    in.EndObject({"VVPT", 1});
    EXPECT_EQ(s, 7.5);

    // A layer-boundary point: large values stand for "no value".
    EXPECT_EQ(in.ReadHeader({"SKPT", 1}), 0);
    double a = 0, b = 0;
    in >> a >> b;
    in.EndObject({"SKPT", 1});
    EXPECT_EQ(a, 1.0);
    // Inside SKPT a large value is turned into the largest float. Outside it, the 2e6 read below
    // comes back unchanged.
    EXPECT_EQ(b, static_cast<double>(std::numeric_limits<float>::max()));
    double outside = 0;
    in >> outside;
    EXPECT_EQ(outside, 2e6);

    std::string last;
    in >> last;  // still a legacy text: the switch lasts for the whole stream
    EXPECT_EQ(last, "slutt");
    // The project object encloses all the records above, so it is closed last.
    in.EndObject({"TAVO", 412});
}
