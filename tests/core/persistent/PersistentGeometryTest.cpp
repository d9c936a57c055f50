// The persistent geometry values: their PSL lines, round trips plain and gzip, and
// Clone.
#include "core/compress/ProjectFileInput.h"
#include "core/compress/TCompressor.h"
#include "core/persistent/Persistent.h"
#include "core/persistent_geometry/PersistentLinje.h"
#include "core/persistent_geometry/PersistentPunkt3.h"
#include "core/persistent_geometry/PersistentVektor.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <gtest/gtest.h>

#include <sstream>

using tkl::geometry::Line;
using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;
using tkl::linear_algebra::Vector;

namespace {

// One of each value, written the way model classes embed them.
void writeValues(Persistent::TOStream& out) {
    // Only the header leaves a line in the text; closing the object writes nothing, as the last
    // line of kGolden is the 7.
    out.BeginObject({"TGEO", 1});
    PersistentVektor::SkrivVerdi(out, Vector(1.5, -2.25));
    PersistentPunkt3(Point3(6543210.125, 1234567.5, 101.25)).Write(out);
    PersistentLinje::SkrivVerdi(out, Line(Point(0.1, 1e-7), Vector(0, -1)));
    // A plain number after the geometry shows that each reader stops where its value ends. One
    // number too many or too few taken before it would make this 7 come out wrong.
    out << 7;
    out.EndObject({"TGEO", 1});
}

struct Values {
    Vector v;
    Point3 p;
    Line line;
    int after = 0;
};

// Reads in exactly the order of writeValues. The vector and the point carry no tag, so a swapped
// order would not be noticed by the readers themselves but would give wrong numbers.
Values readValues(Persistent::TIStream& in) {
    Values values;
    // ReadHeader returns the version found in the text, here 1.
    EXPECT_EQ(in.ReadHeader({"TGEO", 1}), 1);
    PersistentVektor::LesVerdi(in, values.v);
    PersistentPunkt3::LesVerdi(in, values.p);
    PersistentLinje::LesVerdi(in, values.line);
    in >> values.after;
    in.EndObject({"TGEO", 1});
    return values;
}

void expectValues(const Values& values) {
    EXPECT_EQ(values.v, Vector(1.5, -2.25));
    EXPECT_EQ(values.p, Point3(6543210.125, 1234567.5, 101.25));
    EXPECT_EQ(values.line.point, Point(0.1, 1e-7));
    EXPECT_EQ(values.line.direction, Vector(0, -1));
    EXPECT_EQ(values.after, 7);
}

// The stored form, line by line: the vector and the point are bare numbers on one line each, while
// the line has the header LINJ 1 followed by its point and its direction. A change to this text is
// a change of the file format.
const char kGolden[] =
    "TGEO 1\n"
    "1.5 -2.25\n"
    "6543210.125 1234567.5 101.25\n"
    "LINJ 1\n"
    "0.1 1e-07\n"
    "0 -1\n"
    "7\n";

}  // namespace

TEST(PersistentGeometry, GoldenTextAndPlainRoundTrip) {
    std::ostringstream text;
    {
        // The writer has its own block, so it is gone before the text is looked at.
        PSL::TOStream_PSL out(text);
        writeValues(out);
    }
    EXPECT_EQ(text.str(), kGolden);

    std::istringstream source(text.str());
    PSL::TIStream_PSL in(source);
    const Values values = readValues(in);
    expectValues(values);

    // Read, then write again: the same bytes.
    std::ostringstream again;
    {
        PSL::TOStream_PSL out(again);
        out.BeginObject({"TGEO", 1});
        PersistentVektor::SkrivVerdi(out, values.v);
        PersistentPunkt3(values.p).Write(out);
        PersistentLinje::SkrivVerdi(out, values.line);
        out << values.after;
        out.EndObject({"TGEO", 1});
    }
    EXPECT_EQ(again.str(), text.str());
}

TEST(PersistentGeometry, GzipRoundTrip) {
    std::ostringstream packed;
    {
        // The block matters: no call here finishes the compressed data, so the compressor must be
        // destroyed before packed is read.
        PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(packed);
        writeValues(out);
    }
    std::istringstream source(packed.str());
    std::stringstream unpacked;
    PSL::UnpackGzip(source, unpacked);
    // Taking str() does not move the read position, so the reader below still starts at the first
    // byte.
    EXPECT_EQ(unpacked.str(), kGolden);
    PSL::TIStream_PSL in(unpacked);
    expectValues(readValues(in));
}

TEST(PersistentGeometry, LineThroughTheRegistryAndCompactValuesNot) {
    // A line has a header line and can be read by its tag; a vector or a point has
    // none, so ReadObject would take its first number for a tag.
    const PersistentLinje line(Line(Point(3, 4), Vector(0.6, 0.8)));
    std::ostringstream text;
    {
        PSL::TOStream_PSL out(text);
        Persistent::WritePointer(out, &line);
    }
    std::istringstream source(text.str());
    PSL::TIStream_PSL in(source);
    // The test registers nothing itself and so relies on the creator for the line's tag being in
    // the registry already.
    auto back = Persistent::ReadObjectAs<PersistentLinje>(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->point, Point(3, 4));
    EXPECT_EQ(back->direction, Vector(0.6, 0.8));

    std::istringstream compact("1.5 -2.25\n");
    PSL::TIStream_PSL compactIn(compact);
    EXPECT_THROW(Persistent::ReadObject(compactIn), std::runtime_error);
}

TEST(PersistentGeometry, DamagedValuesThrowXRead) {
    for (const char* text : {"1.5\n", "1.5 x\n", "", "LINJ 1\n1 2\n", "LINJ 2\n1 2\n3 4\n"}) {
        std::istringstream source(text);
        PSL::TIStream_PSL in(source);
        try {
            Line line;
            // The fourth text has a header and a point but ends before the direction. The fifth
            // has all its numbers, but version 2 is newer than the supported 1.
            PersistentLinje::LesVerdi(in, line);
            Vector v;
            PersistentVektor::LesVerdi(in, v);
            // Reached only when neither read threw, which is an error for each of the texts.
            ADD_FAILURE() << text;
        } catch (const PSL::XRead&) {
        } catch (const Persistent::XVersion&) {
            // XVersion is accepted for this one text. Any exception of another type, such as
            // XType, leaves the loop and fails the test.
            EXPECT_STREQ(text, "LINJ 2\n1 2\n3 4\n");
        }
    }
}

TEST(PersistentGeometry, CloneIsAnEqualCopy) {
    const PersistentVektor v(Vector(1, 2));
    const PersistentPunkt3 p(Point3(1, 2, 3));
    const PersistentLinje l(Line(Point(1, 2), Vector(3, 4)));
    auto vc = v.Clone();
    auto pc = p.Clone();
    auto lc = l.Clone();
    ASSERT_TRUE(vc && pc && lc);
    // The dynamic_cast to a reference throws std::bad_cast if the clone has the wrong class. The
    // outer cast picks the plain vector part for the comparison.
    EXPECT_EQ(static_cast<const Vector&>(dynamic_cast<PersistentVektor&>(*vc)), Vector(1, 2));
    EXPECT_EQ(static_cast<const Point3&>(dynamic_cast<PersistentPunkt3&>(*pc)), Point3(1, 2, 3));
    const auto& line = dynamic_cast<PersistentLinje&>(*lc);
    EXPECT_EQ(line.point, Point(1, 2));
    EXPECT_EQ(line.direction, Vector(3, 4));
    // Equal values are not enough: the clone must be an object of its own.
    EXPECT_NE(lc.get(), static_cast<const Persistent::Class*>(&l));
}

TEST(PersistentGeometry, NewValuesStartAtTheOrigin) {
    EXPECT_EQ(static_cast<const Point3&>(PersistentPunkt3()), Point3(0, 0, 0));
    EXPECT_EQ(PersistentLinje().point, Point(0, 0));
}
