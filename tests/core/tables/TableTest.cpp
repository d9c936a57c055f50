#include "core/calc/Komponent.h"
#include "core/calc/Meldingskanal.h"
#include "core/psl/XRead.h"
#include "core/tables/TDTabellDoc.h"
#include "core/tables/TITabellDoc.h"
#include "toolkit/busy/Busy.h"
#include "tests/core/tables/TableTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace tabletest;
using Log = std::vector<std::string>;

constexpr int kBase = 100;

// Adds an element; returns the index it went to, or -1 when refused.
int Add(TabellT<Punkt>& table, double key, unsigned position = 0, double value = 0.0) {
    auto element = P(key, value);
    unsigned index = position;
    if (!table.Tilfoey(element, index)) {
        EXPECT_NE(element, nullptr) << "a refused element stays with the caller";
        return -1;
    }
    EXPECT_EQ(element, nullptr) << "an accepted element is taken";
    return static_cast<int>(index);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { MeldingskanalImp::Instans().ResetForTests(); }
    void TearDown() override { MeldingskanalImp::Instans().ResetForTests(); }
    platform::Document project;
    RecordingView view{kBase};
};

DefaultSkaper<Punkt> sharedCreator;

// The sorted variants behave alike whether they hold values or pointers.
template <class Table>
std::unique_ptr<Table> Make(platform::Document* parent) {
    if constexpr (std::is_base_of_v<TITabellDocBaseT<Punkt>, Table>)
        return std::make_unique<Table>(parent, kBase, 0, &sharedCreator, true);
    else
        return std::make_unique<Table>(parent, kBase);
}

template <class Table>
class SortedTableTest : public TableTest {};
using SortedKinds = ::testing::Types<TDSTabellDocT<Punkt>, TISTabellDocT<Punkt>>;
TYPED_TEST_SUITE(SortedTableTest, SortedKinds);

TYPED_TEST(SortedTableTest, AddChangeDeleteWithNotifications) {
    auto table = Make<TypeParam>(&this->project);
    table->AttachView(this->view);
    EXPECT_EQ(table->Finn(Punkt{1, 0}), kNotFound);
    EXPECT_EQ(Add(*table, 10), 0);
    EXPECT_EQ(Add(*table, 20), 1);
    this->view.Take();
    EXPECT_EQ(Add(*table, 15), 1);
    EXPECT_EQ(this->view.Take(), Log{"0:1"});
    EXPECT_EQ(Add(*table, 20, 0, 5), -1);
    EXPECT_EQ(Add(*table, 20.000001), 3);
    EXPECT_EQ(this->view.Take(), Log{"0:3"});

    // Key 10 to 25: leaves index 0 and lands after 15, 20 and 20.000001.
    unsigned index = 0;
    ASSERT_TRUE(table->Endre(Punkt{25, 1}, index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(this->view.Take(), (Log{"3:0", "4:0>3"}));
    EXPECT_EQ(Keys(*table), (std::vector<double>{15, 20, 20.000001, 25}));
    EXPECT_EQ(table->Element(3).verdi, 1);
    index = 0;
    EXPECT_FALSE(table->Endre(Punkt{20, 0}, index));  // another element's key
    index = 4;
    EXPECT_FALSE(table->Endre(Punkt{30, 0}, index));  // no such element
    EXPECT_TRUE(this->view.Take().empty());
    index = 1;
    EXPECT_TRUE(table->Endre(Punkt{20, 7}, index));  // same key, new value: stays
    EXPECT_EQ(this->view.Take(), (Log{"3:1", "4:1>1"}));

    EXPECT_EQ(table->Finn(Punkt{20, 99}), 1);  // by key alone
    EXPECT_EQ(table->Finn(Punkt{20.0000001, 0}), kNotFound);
    EXPECT_THROW(table->Element(4), std::out_of_range);

    this->project.SetDirty(false);
    EXPECT_FALSE(table->Slett(4));
    EXPECT_FALSE(this->project.IsDirty());
    ASSERT_TRUE(table->Slett(1));
    EXPECT_EQ(this->view.Take(), (Log{"1:1", "2:1"}));
    EXPECT_TRUE(this->project.IsDirty());
    ASSERT_TRUE(table->Toem());
    EXPECT_EQ(this->view.Take(), Log{"5:0"});
    EXPECT_TRUE(table->Toem());  // empty: true, nothing sent
    EXPECT_TRUE(this->view.Take().empty());
}

template <class Table>
class UnsortedTableTest : public TableTest {};
using UnsortedKinds = ::testing::Types<TDTabellDocT<Punkt>, TITabellDocT<Punkt>>;
TYPED_TEST_SUITE(UnsortedTableTest, UnsortedKinds);

TYPED_TEST(UnsortedTableTest, AddChangeDeleteMoveWithNotifications) {
    auto table = Make<TypeParam>(&this->project);
    table->AttachView(this->view);
    EXPECT_EQ(Add(*table, 30, 0), 0);
    EXPECT_EQ(Add(*table, 10, 0), 0);
    EXPECT_EQ(Add(*table, 20, 1), 1);
    EXPECT_EQ(Add(*table, 40, 4), -1);  // beyond the count
    EXPECT_EQ(Add(*table, 20, 0), -1);  // equal to an element
    EXPECT_EQ(Add(*table, 20, 0, 1), 0);  // equal key, other value: accepted
    EXPECT_EQ(Keys(*table), (std::vector<double>{20, 10, 20, 30}));
    EXPECT_EQ(this->view.Take(), (Log{"0:0", "0:0", "0:1", "0:0"}));

    unsigned index = 3;
    ASSERT_TRUE(table->Endre(Punkt{5, 0}, index));  // keeps its place
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(this->view.Take(), (Log{"3:3", "4:3>3"}));
    index = 3;
    EXPECT_FALSE(table->Endre(Punkt{10, 0}, index));  // equal to element 1
    EXPECT_EQ(table->Finn(Punkt{10, 0}), 1);

    ASSERT_TRUE(table->Slett(0));
    EXPECT_EQ(this->view.Take(), (Log{"1:0", "2:0"}));
    EXPECT_EQ(Keys(*table), (std::vector<double>{10, 20, 5}));

    if constexpr (std::is_same_v<TypeParam, TITabellDocT<Punkt>>) {
        EXPECT_TRUE(table->Flytt(1, 1));
        EXPECT_TRUE(this->view.Take().empty());
        EXPECT_FALSE(table->Flytt(0, 3));
        ASSERT_TRUE(table->Flytt(0, 2));
        EXPECT_EQ(Keys(*table), (std::vector<double>{20, 5, 10}));
        EXPECT_EQ(this->view.Take(), Log{"4:0>2"});
    } else {
        EXPECT_FALSE(table->Flytt(0, 2));  // value tables do not move
    }
}

TEST_F(TableTest, TwoPartTableKeepsItsCentre) {
    TodeltTabellT<Punkt> table(&project, kBase, 0, Punkt{0, 0});
    table.AttachView(view);
    EXPECT_EQ(table.GiAntall(), 1u);
    EXPECT_EQ(table.GiSenterindeks(), 0);
    EXPECT_TRUE(view.log.empty());  // the centre element came without notification
    EXPECT_EQ(Add(table, -1, 0), 0);
    EXPECT_EQ(table.GiSenterindeks(), 1);
    EXPECT_EQ(Add(table, -1, 0), 0);  // equal elements are allowed here
    EXPECT_EQ(Add(table, 1, 3), 3);
    EXPECT_EQ(Add(table, 2, 4), 4);
    EXPECT_EQ(table.GiSenterindeks(), 2);
    EXPECT_EQ(table.GiAntallHoeyre(), 2u);
    EXPECT_EQ(table.GiVenstre(0), &table.Element(1));
    EXPECT_EQ(table.GiVenstre(2), nullptr);
    EXPECT_EQ(table.GiHoeyre(1)->stasjon, 2);
    EXPECT_EQ(table.GiHoeyre(2), nullptr);
    EXPECT_EQ(table.GiSenter()->stasjon, 0);
    EXPECT_FALSE(table.Slett(2));  // the centre element stays
    ASSERT_TRUE(table.Slett(0));
    EXPECT_EQ(table.GiSenterindeks(), 1);
    ASSERT_TRUE(table.Slett(0));
    EXPECT_EQ(table.GiSenterindeks(), 0);

    // Written with the centre row, read back the same.
    const std::string psl = PslOf(table);
    TodeltTabellT<Punkt> copy(&project, kBase, 0, Punkt{9, 9});
    ASSERT_TRUE(ReadPsl(copy, psl));
    EXPECT_EQ(copy.GiSenterindeks(), 0);
    EXPECT_EQ(PslOf(copy), psl);
    // A centre row outside the table is refused and nothing changes.
    TodeltTabellT<Punkt> other(&project, kBase, 0, Punkt{9, 9});
    Add(other, 8, 0);
    const std::string before = PslOf(other);
    // A centre row outside the table, a negative one, and a table without elements
    // (which would have no centre) are refused and nothing changes.
    for (const char* damaged : {"2\nTPKT 1\n1\n0\nTPKT 1\n2\n0\n2\n", "2\nTPKT 1\n1\n0\nTPKT 1\n2\n0\n-1\n",
                                "0\n0\n"}) {
        EXPECT_FALSE(ReadPsl(other, damaged)) << damaged;
        EXPECT_EQ(PslOf(other), before);
        EXPECT_EQ(other.GiSenterindeks(), 1);
    }
}

TEST_F(TableTest, CreatorsAndOwnership) {
    // A value table makes and owns its default creator; a given one it never deletes.
    TDSTabellDocT<Punkt> own(&project, kBase);
    EXPECT_TRUE(own.EierSkaper());
    {
        TDSTabellDocT<Punkt> given(&project, kBase, 4, &sharedCreator);
        EXPECT_FALSE(given.EierSkaper());
        EXPECT_EQ(given.GiSkaper(), &sharedCreator);
    }
    own.SettSkaper(&sharedCreator);
    EXPECT_FALSE(own.EierSkaper());
    EXPECT_EQ(sharedCreator.Ny()->stasjon, 0);  // still alive

    // A pointer table without ownership leaves its elements alone.
    Punkt outside{5, 5};
    {
        TITabellDocT<Punkt> borrowed(&project, kBase, 0, &sharedCreator, false);
        // The element is on the stack: a refused insertion must not leave it in the
        // unique_ptr, which would delete it.
        auto add = [&borrowed, &outside] {
            std::unique_ptr<Punkt> element(&outside);
            unsigned index = 0;
            const bool added = borrowed.Tilfoey(element, index);
            if (!added) static_cast<void>(element.release());
            return added;
        };
        ASSERT_TRUE(add());
        ASSERT_TRUE(borrowed.Slett(0));
        ASSERT_TRUE(add());
    }
    EXPECT_EQ(outside.stasjon, 5);
}

// A table document that takes part in the calculations: it notifies its views only
// while the message channel is open, and refreshes them when it is notified.
class CalculatedTable : public TDSTabellDocT<Punkt>, public Komponent {
public:
    explicit CalculatedTable(platform::Document* parent)
        : TDSTabellDocT<Punkt>(parent, kBase), Komponent(true, true) {}
    ~CalculatedTable() override { Avregistrer(); }
    bool SkalVarsle() const override { return Meldingskanal::Instance()->ErAapen(); }
    void Varsle(const Melding*) override { NotifyViews(GiHendelsesbase() + kToemt, 0); }
};

TEST_F(TableTest, NotificationsAreHeldBackWhileTheChannelIsStoppedOrPaused) {
    CalculatedTable table(&project);
    table.AttachView(view);
    Meldingskanal* kanal = Meldingskanal::Instance();
    {
        StopGuard stop(kanal);
        Add(table, 1);
        Add(table, 2);
        EXPECT_TRUE(view.log.empty());
        EXPECT_TRUE(table.IsDirty());  // marked changed all the same
    }
    // The end of the stop invalidates everything; the table refreshes its views once.
    EXPECT_EQ(view.Take(), Log{"5:0"});
    {
        PauseGuard pause(kanal);
        unsigned index = 0;
        table.Endre(Punkt{3, 0}, index);
        EXPECT_TRUE(view.log.empty());
        kanal->SendInvalider();  // invalidated during the pause...
        EXPECT_TRUE(view.log.empty());
    }
    EXPECT_EQ(view.Take(), Log{"5:0"});  // ...and refreshed once when it ends
    Add(table, 4);
    EXPECT_EQ(view.Take(), Log{"0:2"});  // open again: at once
}

// Every storage kind, asking the message channel before it notifies: under a stop or
// a pause each change marks the document changed and notifies nothing; views hear
// the changes again as soon as the channel is open.
template <class Table>
class HeldBackTest : public TableTest {};
using AllKinds = ::testing::Types<TDSTabellDocT<Punkt>, TDTabellDocT<Punkt>, TISTabellDocT<Punkt>,
                                  TITabellDocT<Punkt>, TodeltTabellT<Punkt>>;
TYPED_TEST_SUITE(HeldBackTest, AllKinds);

// A table of the kind that asks the channel before it notifies.
template <class Table>
class ChannelTable : public Table {
public:
    template <class... A>
    explicit ChannelTable(A&&... args) : Table(std::forward<A>(args)...) {}
    bool SkalVarsle() const override { return Meldingskanal::Instance()->ErAapen(); }
};

template <class Table>
std::unique_ptr<ChannelTable<Table>> MakeChannelTable(platform::Document* parent) {
    if constexpr (std::is_base_of_v<TITabellDocBaseT<Punkt>, Table>)
        return std::make_unique<ChannelTable<Table>>(parent, kBase, 0, &sharedCreator, true);
    else if constexpr (std::is_same_v<Table, TodeltTabellT<Punkt>>)
        return std::make_unique<ChannelTable<Table>>(parent, kBase, 0, Punkt{100, 0});
    else
        return std::make_unique<ChannelTable<Table>>(parent, kBase);
}

TYPED_TEST(HeldBackTest, NothingIsNotifiedWhileStoppedOrPaused) {
    auto table = MakeChannelTable<TypeParam>(&this->project);
    table->AttachView(this->view);
    Meldingskanal* kanal = Meldingskanal::Instance();
    auto changeEverything = [&] {
        EXPECT_EQ(Add(*table, 1, 0), 0);
        EXPECT_EQ(Add(*table, 2, 1), 1);
        unsigned index = 0;
        EXPECT_TRUE(table->Endre(Punkt{3, 0}, index));
        if constexpr (std::is_same_v<TypeParam, TITabellDocT<Punkt>>) {
            EXPECT_TRUE(table->Flytt(0, 1));
        }
        EXPECT_TRUE(table->Slett(0));
    };
    {
        StopGuard stop(kanal);
        this->project.SetDirty(false);
        changeEverything();
        EXPECT_TRUE(this->view.log.empty());
        EXPECT_TRUE(table->IsDirty());
    }
    {
        PauseGuard pause(kanal);
        this->project.SetDirty(false);
        EXPECT_TRUE(table->Toem());
        EXPECT_TRUE(this->view.log.empty());
        EXPECT_TRUE(table->IsDirty());
    }
    EXPECT_TRUE(this->view.log.empty()) << "nothing is sent again afterwards";
    EXPECT_EQ(Add(*table, 7, 0), 0);
    EXPECT_EQ(this->view.Take(), Log{"0:0"});
}

TEST_F(TableTest, ReadingIsAllOrNothing) {
    TDSTabellDocT<Punkt> table(&project, kBase);
    Add(table, 1, 0, 1);
    Add(table, 2, 0, 2);
    table.AttachView(view);
    const std::string before = PslOf(table);
    EXPECT_EQ(before, "2\nTPKT 1\n1\n1\nTPKT 1\n2\n2\n");
    // The second of three elements fails to read.
    EXPECT_FALSE(ReadPsl(table, "3\nTPKT 1\n5\n0\nTPKT 1\n6\n-999\nTPKT 1\n7\n0\n"));
    EXPECT_EQ(PslOf(table), before);
    EXPECT_TRUE(view.Take().empty());
    // Two elements with the same key: refused at insertion, the old ones come back.
    EXPECT_FALSE(ReadPsl(table, "2\nTPKT 1\n5\n0\nTPKT 1\n5\n1\n"));
    EXPECT_EQ(PslOf(table), before);
    // A good stream replaces the elements: one emptying, then the insertions.
    view.Take();
    ASSERT_TRUE(ReadPsl(table, "2\nTPKT 1\n7\n0\nTPKT 1\n5\n0\n"));
    EXPECT_EQ(view.Take(), (Log{"5:0", "0:0", "0:0"}));
    EXPECT_EQ(Keys(table), (std::vector<double>{5, 7}));
    // A count larger than the input can hold is refused before anything is allocated.
    EXPECT_THROW(ReadPsl(table, "4000000000\nTPKT 1\n"), std::runtime_error);
    EXPECT_EQ(Keys(table), (std::vector<double>{5, 7}));
}

// A value element that counts how often one is made alone on the heap.
struct TeltPunkt : Punkt {
    static inline int paaHeapen = 0;
    static void* operator new(std::size_t n) {
        ++paaHeapen;
        return ::operator new(n);
    }
    static void operator delete(void* p) { ::operator delete(p); }
};

// A value table with its own creator reads its elements in place into the list it
// checks, and from there into storage for exactly their number: no element is made
// alone on the heap on the way, sorted or in the stream's order.
TEST_F(TableTest, ReadingAValueTableMakesNoElementAloneOnTheHeap) {
    const std::string psl = "3\nTPKT 1\n7\n0\nTPKT 1\n5\n1\nTPKT 1\n6\n2\n";
    TDSTabellDocT<TeltPunkt> sorted(&project, kBase);
    TDTabellDocT<TeltPunkt> ordered(&project, kBase);
    TeltPunkt::paaHeapen = 0;
    ASSERT_TRUE(ReadPsl(sorted, psl));
    ASSERT_TRUE(ReadPsl(ordered, psl));
    EXPECT_EQ(TeltPunkt::paaHeapen, 0);
    ASSERT_EQ(sorted.GiAntall(), 3u);
    ASSERT_EQ(ordered.GiAntall(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(sorted.Element(i).stasjon, 5.0 + i);
        EXPECT_EQ(ordered.Element(i).verdi, static_cast<double>(i));
    }
    EXPECT_EQ(PslOf(ordered), psl);
}

TEST_F(TableTest, PointerTableReadingIsAllOrNothing) {
    TITabellDocT<Punkt> table(&project, kBase, 0, &sharedCreator, true);
    Add(table, 1, 0);
    Add(table, 2, 1);
    const Punkt* first = &table.Element(0);
    const std::string before = PslOf(table);
    EXPECT_FALSE(ReadPsl(table, "2\nTPKT 1\n5\n0\nTPKT 1\n5\n0\n"));  // equal elements
    EXPECT_EQ(PslOf(table), before);
    EXPECT_EQ(&table.Element(0), first);  // the very same objects are back
}

TEST_F(TableTest, WritingNeverLeavesACountThatDisagrees) {
    TDTabellDocT<Punkt> table(&project, kBase);
    Add(table, 1, 0, 1);
    Add(table, 2, 1, -999);  // cannot be written
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    EXPECT_FALSE(table.SkrivAlle(out));
    EXPECT_EQ(text.str(), "");
}

// An untyped table over the typed one: exercises the base's in-place reading.
class Untyped : public TabellBase {
public:
    explicit Untyped(TDTabellDocT<Punkt>& inner) : inner(inner) {}
    unsigned GiAntall() const override { return inner.GiAntall(); }
    bool Slett(unsigned i) override { return inner.Slett(i); }
    bool Toem() override { return inner.Toem(); }
    bool SkrivElement(Persistent::TOStream& out, unsigned i) const override { return inner.SkrivElement(out, i); }
    bool LesElement(Persistent::TIStream& in, unsigned i) override { return inner.LesElement(in, i); }
    TDTabellDocT<Punkt>& inner;
};

TEST_F(TableTest, UntypedReadingPutsTheOldElementsBack) {
    TDTabellDocT<Punkt> table(&project, kBase);
    Add(table, 3, 0, 1);
    Add(table, 4, 1, 2);
    Untyped untyped(table);
    const std::string before = PslOf(untyped);
    EXPECT_FALSE(ReadPsl(untyped, "2\nTPKT 1\n5\n0\nTPKT 1\n6\n-999\n"));
    EXPECT_EQ(PslOf(untyped), before);
    ASSERT_TRUE(ReadPsl(untyped, "1\nTPKT 1\n5\n0\n"));
    EXPECT_EQ(Keys(table), std::vector<double>{5});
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

TEST_F(TableTest, UncheckableHugeCountFailsAtTheEndOfTheInputWithoutAHugeBlock) {
    TDSTabellDocT<Punkt> sorted(&project, kBase);
    TITabellDocT<Punkt> pointers(&project, kBase, 0, &sharedCreator, true);
    TDTabellDocT<Punkt> inner(&project, kBase);
    Untyped untyped(inner);
    Add(sorted, 1, 0, 1);
    Add(pointers, 1, 0, 1);
    Add(inner, 1, 0, 1);
    for (TabellBase* table : std::initializer_list<TabellBase*>{&sorted, &pointers, &untyped}) {
        const std::string before = PslOf(*table);
        ForwardOnly buffer("4000000000000000000\nTPKT 1\n5\n0\n");
        std::istream source(&buffer);
        PSL::TIStream_PSL in(source);
        // The input's end is the reader's refusal, said as such, not the table's.
        EXPECT_THROW(table->LesAlle(in), PSL::XRead);
        EXPECT_EQ(PslOf(*table), before);
    }
}

TEST_F(TableTest, UntypedReadingCancelledHalfwayPutsTheOldElementsBack) {
    // Cancels once, when the progress reaches half: after the first of three
    // elements has been read into the table.
    struct CancelAtHalf : tkl::busy::Observer {
        bool armed = true;
        void Started() override {}
        void MessageChanged(std::string) override {}
        void ProgressChanged(int percent) override {
            if (armed && percent >= 50) {
                armed = false;
                throw tkl::busy::Cancellation();
            }
        }
        void Finished() override {}
    };
    TDTabellDocT<Punkt> table(&project, kBase);
    Add(table, 3, 0, 1);
    Add(table, 4, 1, 2);
    Untyped untyped(table);
    const std::string before = PslOf(untyped);
    {
        CancelAtHalf observer;
        EXPECT_THROW(ReadPsl(untyped, "3\nTPKT 1\n5\n0\nTPKT 1\n6\n0\nTPKT 1\n7\n0\n"),
                     tkl::busy::Cancellation);
        EXPECT_FALSE(observer.armed);
    }
    tkl::busy::ResetForTests();
    EXPECT_EQ(PslOf(untyped), before);
}

}  // namespace
