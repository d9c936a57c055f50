// The class registry, ReadObject/WritePointer, header checks and the error texts.
#include "core/persistent/KastFeil.h"
#include "core/persistent/Persistent.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A small class with a polymorphic member, to exercise the read and write protocol.
class Knot : public Persistent::Class {
public:
    // The string is made on the first call, so it is ready whenever registration asks for it, and
    // each call gives the same object.
    static const std::string& StaticTag() {
        static const std::string tag("TKNT");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    // Version 1 had the value and the child only; the name came with version 2. A further stored
    // field needs a higher number here and a matching branch in Read.
    int Version() const override { return 2; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{Tag(), Version()};
        out.BeginObject(header);
        out << value << name;
        // A missing child is written as a NULL line, so the place for the child is there in each
        // stored Knot and Read needs no flag for it.
        Persistent::WritePointer(out, child.get());
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        // The version stored in the text, which may be lower than Version(). It decides below
        // which fields are there to be read.
        const int stored = in.ReadHeader(header);
        in >> value;
        if (stored >= 2) in >> name;
        else name = "old";
        // Goes through the registry and, for a Knot, back into this method, one level deeper for
        // each child until a NULL line ends the chain. Knot must therefore be registered. A
        // registered class of another kind gives XType.
        child = Persistent::ReadObjectAs<Knot>(in);
        in.EndObject(header);
    }
    // Makes a deep copy: the children are cloned in turn, down to the end of the chain, so the
    // copy shares nothing with its source.
    std::unique_ptr<Persistent::Class> Clone() const override {
        auto copy = std::make_unique<Knot>();
        copy->value = value;
        copy->name = name;
        // The static_cast holds because child is a Knot and its Clone makes a Knot. The released
        // pointer goes straight into copy->child, which then owns it.
        if (child) copy->child.reset(static_cast<Knot*>(child->Clone().release()));
        return copy;
    }

    int value = 0;
    std::string name;
    std::unique_ptr<Knot> child;
};

// A registered class unrelated to Knot. It stands in the text where a Knot is expected, and in the
// registry test it competes for Knot's tag.
class Other : public Persistent::Class {
public:
    static const std::string& StaticTag() {
        static const std::string tag("TOTH");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Other>(); }
};

// Fills the registry shared by the whole program before each test and empties it of the same tags
// afterwards, so no test depends on what another one registered.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Persistent::Master::Instance().Register(Knot::StaticTag(), &Persistent::CreatorOf<Knot>());
        Persistent::Master::Instance().Register(Other::StaticTag(), &Persistent::CreatorOf<Other>());
    }
    void TearDown() override {
        Persistent::Master::Instance().Unregister(Knot::StaticTag());
        Persistent::Master::Instance().Unregister(Other::StaticTag());
    }
};

// Takes a pointer and not a reference so that a null can be written too; it gives the single line
// NULL.
std::string written(const Persistent::Class* object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    Persistent::WritePointer(out, object);
    return text.str();
}

}  // namespace

TEST_F(RegistryTest, NestedObjectsRoundTripThroughTheRegistry) {
    Knot root;
    root.value = 7;
    root.name = "rot";
    root.child = std::make_unique<Knot>();
    root.child->value = -3;
    const std::string text = written(&root);
    // The root's child follows its name as a full object. That child has the value -3, an empty
    // name, which leaves a blank line, and no child of its own, hence NULL.
    EXPECT_EQ(text, "TKNT 2\n7\nrot\nTKNT 2\n-3\n\nNULL\n");

    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    std::unique_ptr<Persistent::Class> back = Persistent::ReadObject(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(written(back.get()), text);
    // Back at 0: each header that was read has been closed by its EndObject, for the child as well
    // as for the root.
    EXPECT_EQ(in.ObjectDepth(), 0);
    std::unique_ptr<Persistent::Class> clone = back->Clone();
    EXPECT_EQ(written(clone.get()), text);
}

TEST_F(RegistryTest, OlderStoredVersionGetsDefaults) {
    // A text of version 1: the value 5 is followed directly by the child, with no line for a name.
    // Reading a name here would swallow the NULL.
    std::istringstream source("TKNT 1\n5\nNULL\n");
    PSL::TIStream_PSL in(source);
    auto back = Persistent::ReadObjectAs<Knot>(in);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->value, 5);
    EXPECT_EQ(back->name, "old");
}

TEST_F(RegistryTest, NullHeaderGivesNullAndStaysConsumed) {
    std::istringstream source("NULL\n12\n");
    PSL::TIStream_PSL in(source);
    EXPECT_EQ(Persistent::ReadObject(in), nullptr);
    // The number after NULL must be the next thing read, which shows that exactly one line was
    // used.
    int next = 0;
    in >> next;
    EXPECT_EQ(next, 12);
    EXPECT_EQ(written(nullptr), "NULL\n");
}

TEST_F(RegistryTest, ErrorTexts) {
    {
        std::istringstream source("ABCD 1\n");
        PSL::TIStream_PSL in(source);
        try {
            Persistent::ReadObject(in);
            FAIL();
        } catch (const Persistent::XCreate& e) {
            EXPECT_STREQ(e.what(), "Persistent class \"ABCD\" has no creator.");
            // The header line "ABCD 1" and its line end are 7 bytes, so the stream has gone past
            // the header and no further.
            EXPECT_EQ(in.Tell(), std::streampos(7));
        }
    }
    {
        std::istringstream source("KART 1\n");
        PSL::TIStream_PSL in(source);
        try {
            in.ReadHeader({"HKRV", 1});
            FAIL();
        } catch (const Persistent::XType& e) {
            EXPECT_STREQ(e.what(),
                         "Persistent class \"KART\" occured where class \"HKRV\" was expected.");
        }
    }
    // With an empty expected tag the message changes its wording, as there is no class name to put
    // in it.
    EXPECT_STREQ(Persistent::XType("KART", "").what(),
                 "Persistent class \"KART\" occured where it was not expected.");
    {
        // Against the supported version 3, the same version and the older 2 are accepted and
        // returned as stored; the newer 4 is refused.
        std::istringstream source("VKRV 3\nVKRV 2\nVKRV 4\n");
        PSL::TIStream_PSL in(source);
        EXPECT_EQ(in.ReadHeader({"VKRV", 3}), 3);
        EXPECT_EQ(in.ReadHeader({"VKRV", 3}), 2);
        try {
            in.ReadHeader({"VKRV", 3});
            FAIL();
        } catch (const Persistent::XVersion& e) {
            EXPECT_STREQ(e.what(), "The version of persistent class \"VKRV\" is unsupported.");
        }
    }
    {
        // A polymorphic member of the wrong kind.
        std::istringstream source("TKNT 2\n1\nx\nTOTH 1\n");
        PSL::TIStream_PSL in(source);
        try {
            // The outer Knot is made and its value and name are read. TOTH then stands in the
            // child's place; its creator is known, so the error is XType and not XCreate.
            Persistent::ReadObject(in);
            FAIL();
        } catch (const Persistent::XType& e) {
            EXPECT_STREQ(e.what(), "Persistent class \"TOTH\" occured where it was not expected.");
        }
    }
}

TEST_F(RegistryTest, TagsMustMatchInLengthAndBytes) {
    // One tag is a letter shorter than TKNT and the other a letter longer, so a comparison of only
    // the common part would accept both. The second call meets the second line because a refused
    // header is still consumed.
    std::istringstream source("TKN 2\nTKNTX 2\n");
    PSL::TIStream_PSL in(source);
    EXPECT_THROW(in.ReadHeader({"TKNT", 2}), Persistent::XType);
    EXPECT_THROW(in.ReadHeader({"TKNT", 2}), Persistent::XType);
}

TEST(Registry, FirstCreatorStaysAndUnknownUnregisterIsHarmless) {
    // A registry of the test's own, so the double registration never touches the shared one.
    Persistent::MasterImplementation master;
    master.Register("TKNT", &Persistent::CreatorOf<Knot>());
    // The tag is taken, so this call changes nothing: Create still makes a Knot, and the size is 1
    // and not 2.
    master.Register("TKNT", &Persistent::CreatorOf<Other>());
    auto made = master.Create("TKNT");
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<Knot*>(made.get()), nullptr);
    // An unknown tag gives null here; it is ReadObject that answers with XCreate.
    EXPECT_EQ(master.Create("NONE"), nullptr);
    master.Unregister("NONE");
    EXPECT_EQ(master.Size(), 1u);
    master.Unregister("TKNT");
    EXPECT_EQ(master.Size(), 0u);
}

TEST_F(RegistryTest, DeepNestingIsRefused) {
    // A hostile file nesting objects far deeper than any real file does.
    std::string text;
    // Each round opens one more Knot and leaves its child to the next round, so Read would call
    // itself 5000 levels deep. The depth has to be limited, since the call stack would otherwise
    // grow with the input.
    for (int i = 0; i < 5000; ++i) text += "TKNT 2\n1\nx\n";
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    EXPECT_THROW(Persistent::ReadObject(in), PSL::XRead);
}

namespace {

// A small family: its root declares the family, a member derives from it; a class
// outside counts how often it is made.
class Shape : public Persistent::Class {
public:
    // Derived classes inherit this constant, and that is how they belong to the family without
    // declaring anything. It can be read at compile time, before any object exists.
    static constexpr std::string_view kFamily = "TSHB";
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        // Shape has no tag of its own, so Tag() answers for the derived class: a Square is stored
        // as one part under TSQR, with no separate base header.
        const Persistent::Header header{Tag(), Version()};
        out.BeginObject(header);
        out << size;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{Tag(), Version()};
        in.ReadHeader(header);
        in >> size;
        in.EndObject(header);
    }
    int size = 0;
};

class Square : public Shape {
public:
    static const std::string& StaticTag() {
        static const std::string tag("TSQR");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Square>(*this); }
};

class Stranger : public Persistent::Class {
public:
    // Counts objects made by the default constructor, which is how a creator would make one while
    // reading.
    Stranger() { ++made; }
    static const std::string& StaticTag() {
        static const std::string tag("TSTR");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Stranger>(); }
    // Shared by all tests in the program run, so FamilyTest sets it back to 0 before each test.
    static inline int made = 0;
};

class FamilyTest : public RegistryTest {
protected:
    // Adds to the classes of RegistryTest, whose SetUp and TearDown must be called by name because
    // these methods hide them. Knot is needed as well, as a class with no family.
    void SetUp() override {
        RegistryTest::SetUp();
        Persistent::Master::Instance().Register(Square::StaticTag(), &Persistent::CreatorOf<Square>());
        Persistent::Master::Instance().Register(Stranger::StaticTag(), &Persistent::CreatorOf<Stranger>());
        Stranger::made = 0;
    }
    void TearDown() override {
        Persistent::Master::Instance().Unregister(Square::StaticTag());
        Persistent::Master::Instance().Unregister(Stranger::StaticTag());
        RegistryTest::TearDown();
    }
};

}  // namespace

TEST_F(FamilyTest, TheCreatorKnowsTheFamilyOfItsClass) {
    static_assert(Persistent::FamilyOf<Shape>() == "TSHB");
    static_assert(Persistent::FamilyOf<Square>() == "TSHB", "a derived class belongs to its root's family");
    static_assert(Persistent::FamilyOf<Stranger>().empty());
    EXPECT_EQ(Persistent::CreatorOf<Square>().Family(), "TSHB");
    EXPECT_EQ(Persistent::CreatorOf<Stranger>().Family(), "");
    // Asking the creators for their family must not make an object.
    EXPECT_EQ(Stranger::made, 0);
}

TEST_F(FamilyTest, AMemberOfTheFamilyIsReadAndNullStaysNull) {
    std::istringstream source("TSQR 1\n4\nNULL\n9\n");
    PSL::TIStream_PSL in(source);
    // Shape is the requested type although it has no tag; the stored TSQR chooses the class to
    // make, and its family lets it through.
    std::unique_ptr<Shape> shape = Persistent::ReadObjectAs<Shape>(in);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Tag(), "TSQR");
    EXPECT_EQ(shape->size, 4);
    EXPECT_EQ(Persistent::ReadObjectAs<Shape>(in), nullptr);
    int next = 0;
    in >> next;
    EXPECT_EQ(next, 9);
}

// A stored class outside the family is refused from its tag alone: no object of it
// is made and nothing after its header is read, however damaged that is.
TEST_F(FamilyTest, AClassOutsideTheFamilyIsRefusedBeforeItIsMade) {
    const char* const texts[] = {
        "TSTR 1\n",                 // an unrelated class
        "TSTR 1\nnot a number\n",  // with a body that could not be read anyway
        "TKNT 2\n1\nx\nNULL\n",    // a class of no family
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::istringstream source(text);
        PSL::TIStream_PSL in(source);
        try {
            Persistent::ReadObjectAs<Shape>(in);
            // Adds a failure without leaving the test, so the remaining texts are tried as well.
            ADD_FAILURE() << "read a class outside the family";
        } catch (const Persistent::XType& e) {
            // The first four characters of each text are its tag.
            const std::string found(text, 4);
            EXPECT_EQ(e.found(), found);
            EXPECT_EQ(e.expected(), "");
            EXPECT_EQ(std::string(e.what()), "Persistent class \"" + found + "\" occured where it was not expected.");
            // Each of the three header lines is 7 bytes long, line end included. The body is left
            // unread, so "not a number" never leads to a read error.
            EXPECT_EQ(in.Tell(), std::streampos(7)) << "the stream stands after the refused header";
        }
        EXPECT_EQ(Stranger::made, 0);
    }
    // An unknown tag is still the creator error, and an empty family admits nothing.
    std::istringstream unknown("ABCD 1\n");
    PSL::TIStream_PSL in(unknown);
    // Without a creator there is no family to compare, so the missing creator is what gets
    // reported.
    EXPECT_THROW(Persistent::ReadObjectAs<Shape>(in), Persistent::XCreate);
    std::istringstream square("TSQR 1\n4\n");
    PSL::TIStream_PSL squareIn(square);
    EXPECT_THROW(Persistent::ReadObjectOf(squareIn, ""), Persistent::XType);
}

TEST(KastFeil, ThrowsTheTextOrEmpty) {
    try {
        KastFeil("Tilfoey sviktet!");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tilfoey sviktet!");
    }
    try {
        // Standard exceptions may not be built from a null pointer, so KastFeil has to turn it
        // into an empty text first.
        KastFeil(nullptr);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

TEST(PersistentReference, InstalledMasterIsFoundAndRemoved) {
    struct Table : PersistentReference::Object {};
    // A small two-way table: it knows one object, its own table, under the text TAB. Other objects
    // become "?", and other texts lead to null.
    struct Refs : PersistentReference::Master<std::string> {
        Table table;
        std::string CreateReference(const PersistentReference::Object* object) override {
            return object == &table ? "TAB" : "?";
        }
        PersistentReference::Object* Dereference(const std::string& text) override {
            return text == "TAB" ? &table : nullptr;
        }
    } refs;
    EXPECT_EQ(PersistentReference::GiMaster(), nullptr);
    {
        // Installs refs for the length of this block; leaving it removes refs again, which the
        // last check confirms.
        PersistentReference::ScopedMaster installed(refs);
        // Must hold before going on, because the lines below call through the pointer.
        ASSERT_EQ(PersistentReference::GiMaster(), &refs);
        auto* master = PersistentReference::GiMaster();
        EXPECT_EQ(master->Dereference(master->CreateReference(&refs.table)), &refs.table);
    }
    EXPECT_EQ(PersistentReference::GiMaster(), nullptr);
}
