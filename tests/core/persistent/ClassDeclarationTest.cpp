// The declaration block of persistent classes (ClassDeclaration.h): what the one line
// gives a class, for each of its three forms.
#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/CloneAs.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <gtest/gtest.h>

#include <sstream>
#include <typeinfo>

namespace {

// A class and one derived from it, each with a line of its own. The base part is
// written under the base's own tag and version, as the program's classes do.
class Stone : public Persistent::Class {
public:
    TAVO_PERSISTENT("TSTN", 3)
    void Write(Persistent::TOStream& out) const override {
        // The static names are needed here. Gem::Write calls this method for its base part, and
        // the virtual Tag() and Version() would then answer TGEM 2 in place of TSTN 3.
        const Persistent::Header header{StaticTag(), kVersion};
        out.BeginObject(header);
        out << weight << name;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        // Must be the same header as in Write, again by the static names, or reading the base part
        // of a Gem would ask for the wrong tag.
        const Persistent::Header header{StaticTag(), kVersion};
        in.ReadHeader(header);
        in >> weight >> name;
        in.EndObject(header);
    }
    bool operator==(const Stone& other) const { return weight == other.weight && name == other.name; }

    double weight = 0.0;
    std::string name;
};

class Gem : public Stone {
public:
    TAVO_PERSISTENT("TGEM", 2)
    void Write(Persistent::TOStream& out) const override {
        // The virtual calls give TGEM 2 as long as nothing derives from Gem. A class derived from
        // it that called this method would need the static names here, as Stone has them.
        const Persistent::Header header{Tag(), Version()};
        out.BeginObject(header);
        // The base part stands complete, with its own header, between Gem's header and colour.
        // Read has to take the parts in the same order, because the text holds no field names.
        Stone::Write(out);
        out << colour;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        in.ReadHeader(header);
        Stone::Read(in);
        in >> colour;
        in.EndObject(header);
    }
    bool operator==(const Gem& other) const { return Stone::operator==(other) && colour == other.colour; }

    int colour = 0;
};

// Only Clone may copy it.
class Seal : public Persistent::Class {
public:
    // Declaring the copy constructor below removes the implicit default constructor, so it is
    // asked for by name.
    Seal() = default;
    TAVO_PERSISTENT("TSEL", 1)
    int mark = 0;

private:
    // Private, so std::make_unique could not make the copy from outside; the declared Clone has to
    // call this constructor from within the class.
    Seal(const Seal&) = default;
};

// The form for a class that cannot be copied: Clone gives a null pointer, which callers must be
// ready for.
class Quarry : public Persistent::Class {
public:
    TAVO_PERSISTENT_NOT_COPIED("TQRY", 1)
};

// Its own Clone: a new sample with nothing taken over.
class Sample : public Persistent::Class {
public:
    TAVO_PERSISTENT_CLONE_BY_HAND("TSMP", 4)
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Sample>(); }
    // Shows whether Clone took anything over: a sample holding 9 gives a clone holding 0.
    int taken = 0;
};

// Gives the PSL text of an object as WritePointer stores it, header first. The text is fetched
// while the writer still lives, so nothing may be held back in the writer until it is destroyed.
std::string Written(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    Persistent::WritePointer(out, &object);
    return text.str();
}

struct Declared {
    const Persistent::Class* object;
    // A reference and not a copy, because the test compares addresses to show that Tag() and
    // StaticTag() give the very same string.
    const std::string& staticTag;
    int kVersion;
    const char* tag;
    int version;
};

TEST(ClassDeclaration, TheLineGivesTheTagAndTheVersion) {
    const Stone stone;
    const Gem gem;
    const Seal seal;
    const Quarry quarry;
    const Sample sample;
    const Declared cases[] = {
        {&stone, Stone::StaticTag(), Stone::kVersion, "TSTN", 3},
        {&gem, Gem::StaticTag(), Gem::kVersion, "TGEM", 2},
        {&seal, Seal::StaticTag(), Seal::kVersion, "TSEL", 1},
        {&quarry, Quarry::StaticTag(), Quarry::kVersion, "TQRY", 1},
        {&sample, Sample::StaticTag(), Sample::kVersion, "TSMP", 4},
    };
    for (const Declared& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(c.object->Tag(), c.tag);
        // One tag string per class, which its creator is registered under too.
        EXPECT_EQ(&c.object->Tag(), &c.staticTag);
        EXPECT_EQ(c.object->Version(), c.version);
        EXPECT_EQ(c.kVersion, c.version);
    }
    EXPECT_EQ(&Persistent::CreatorOf<Gem>().Tag(), &Gem::StaticTag());
}

TEST(ClassDeclaration, CloneCopiesTheClassThatWroteTheLine) {
    Gem gem;
    gem.weight = 1.25;
    gem.name = "ruby";
    gem.colour = 7;
    // Clone is called through the base, as owners of mixed objects do. Had Gem no Clone of its
    // own, Stone's would answer and the colour would be lost.
    const Stone& asStone = gem;
    std::unique_ptr<Persistent::Class> copy = asStone.Clone();
    ASSERT_TRUE(copy);
    // Must come before the static_cast below, which does not check the type itself.
    ASSERT_EQ(typeid(*copy), typeid(Gem));
    EXPECT_EQ(static_cast<const Gem&>(*copy), gem);

    Stone stone;
    stone.weight = 2.5;
    stone.name = "flint";
    std::unique_ptr<Stone> stoneCopy = Persistent::CloneAs(stone);
    ASSERT_TRUE(stoneCopy);
    ASSERT_EQ(typeid(*stoneCopy), typeid(Stone));
    EXPECT_EQ(*stoneCopy, stone);

    Seal seal;
    seal.mark = 3;
    std::unique_ptr<Seal> sealCopy = Persistent::CloneAs(seal);
    ASSERT_TRUE(sealCopy);
    EXPECT_EQ(sealCopy->mark, 3);
}

TEST(ClassDeclaration, TheOtherFormsLeaveCloneToTheirWord) {
    EXPECT_EQ(Quarry().Clone(), nullptr);
    // CloneAs passes the null on as an empty pointer and does not throw.
    EXPECT_EQ(Persistent::CloneAs(Quarry()), nullptr);

    Sample sample;
    sample.taken = 9;
    std::unique_ptr<Sample> copy = Persistent::CloneAs(sample);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->taken, 0);
}

class ClassDeclarationRegistryTest : public ::testing::Test {
protected:
    // The registry is shared by the whole test program, so each tag registered here is taken out
    // again in TearDown. ReadObjectAs needs the creator of Gem to turn the tag TGEM into an
    // object.
    void SetUp() override {
        Persistent::Master::Instance().Register(Stone::StaticTag(), &Persistent::CreatorOf<Stone>());
        Persistent::Master::Instance().Register(Gem::StaticTag(), &Persistent::CreatorOf<Gem>());
    }
    void TearDown() override {
        Persistent::Master::Instance().Unregister(Stone::StaticTag());
        Persistent::Master::Instance().Unregister(Gem::StaticTag());
    }
};

// Written, read back through the registry by its tag and written again: the same
// text, with each part under its own tag and version.
TEST_F(ClassDeclarationRegistryTest, ADeclaredClassRoundTrips) {
    Gem gem;
    gem.weight = 0.5;
    gem.name = "opal";
    gem.colour = 12;
    const std::string text = Written(gem);
    // Gem's header comes first, then Stone's header with weight and name, and last Gem's own
    // colour, 12.
    EXPECT_EQ(text, "TGEM 2\nTSTN 3\n0.5\nopal\n12\n");

    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    std::unique_ptr<Gem> back = Persistent::ReadObjectAs<Gem>(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, gem);
    EXPECT_EQ(Written(*back), text);
}

}  // namespace
