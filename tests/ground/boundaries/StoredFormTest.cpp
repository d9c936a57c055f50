// The stored forms of the five measured boundaries: golden PSL text, round trips
// through the class registry, the older slope-measurement and water-level-rod
// objects, and damaged bodies refused with nothing changed.

#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/XLesefeil.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "tests/ground/boundaries/BoundaryTestSupport.h"
#include "tests/support/PslText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <type_traits>

namespace {

using namespace boundarytest;
using testsupport::PslOf;

template <class P, class T>
void Add(T& tabell, P punkt, unsigned rad = 0) {
    auto p = std::make_unique<P>(punkt);
    ASSERT_TRUE(tabell.Tilfoey(p, rad));
}

template <class B>
void Centre(B& b, double hoeyde) {
    unsigned rad = static_cast<unsigned>(b.GiTabell()->GiSenterindeks());
    ASSERT_TRUE(b.GiTabell()->Endre(B::Tabell::ElementType::Senter(hoeyde), rad));
}

class StoredFormTest : public ChannelTest {
protected:
    // One boundary of each kind, filled.
    std::unique_ptr<KorrigertLagskille> Make(const std::string& tag) {
        if (tag == "BDLD") {
            auto b = std::make_unique<BordybdeLagskille>(2, 100, &terreng, &dokument);
            Add(*b->GiTabell(), BordybdeLagskillePunkt(-2, 0.5));
            Add(*b->GiTabell(), BordybdeLagskillePunkt(3, 1.25));
            return b;
        }
        if (tag == "KALD") {
            auto b = std::make_unique<KartLagskille>(0, 100, &dokument);
            for (const Punkt& p : std::vector<Punkt>{{7, 99.5}, {-5, 101.25}, {0, 100}})
                Add(*b->GiTabell(), KartLagskillePunkt(p.x, p.y));
            return b;
        }
        if (tag == "NILD") {
            auto b = std::make_unique<NivellementLagskille>(0, 100, &dokument);
            Add(*b->GiTabell(), NivellementLagskillePunkt(101.5, 4, 2.05));
            Add(*b->GiTabell(), NivellementLagskillePunkt(101.5, -3, 1.2));
            return b;
        }
        if (tag == "SKLD") {
            auto b = std::make_unique<SkraamaalLagskille>(0, 100, &dokument);
            Centre(*b, 100);
            Add(*b->GiTabell(), SkraamaalLagskillePunkt(5, 0), 0);
            Add(*b->GiTabell(), SkraamaalLagskillePunkt(5, 0.75), 2);
            return b;
        }
        auto b = std::make_unique<WaterstangLagskille>(0, 100, &dokument);
        Add(*b->GiTabell(), WaterstangLagskillePunkt(2, 0.4), 1);
        return b;
    }

    // Reads one object through the registry, as the cross-section does.
    std::unique_ptr<KorrigertLagskille> ReadObject(const std::string& psl) {
        ReadingDocumentScope lesing(&dokument);
        std::istringstream text(psl);
        PSL::TIStream_PSL in(text);
        auto b = Persistent::ReadObjectAs<KorrigertLagskille>(in);
        if (auto* bordybde = dynamic_cast<BordybdeLagskille*>(b.get())) bordybde->SettReferanse(&terreng);
        return b;
    }

    StoredFormTest() : terreng({{-10, 100}, {10, 102}}) {}

    platform::Document dokument;
    ProeveLagskille terreng;
};

const struct Golden {
    const char* tag;
    const char* psl;
} kGolden[] = {
    {"BDLD", "BDLD 1\n2\n-2 0.5\n3 1.25\n"},
    {"KALD", "KALD 1\n3\n-5 101.25\n0 100\n7 99.5\n"},
    // Instrument height, offset, reading; sorted by offset.
    {"NILD", "NILD 1\n2\n101.5 -3 1.2\n101.5 4 2.05\n"},
    // The rows, then the centre row.
    {"SKLD", "SKLD 2\n3\n5 0\n100 0\n5 0.75\n1\n"},
    // A centre row without a height.
    {"WALD", "WALD 2\n2\n3.40282346638529e+38 0\n2 0.4\n0\n"},
};

TEST_F(StoredFormTest, GoldenTextAndRoundTrips) {
    for (const Golden& g : kGolden) {
        const auto b = Make(g.tag);
        EXPECT_EQ(PslOf(*b), g.psl) << g.tag;
        const auto back = ReadObject(g.psl);
        ASSERT_NE(back, nullptr) << g.tag;
        EXPECT_EQ(back->Tag(), g.tag);
        EXPECT_EQ(PslOf(*back), g.psl) << g.tag;
        EXPECT_EQ(back->GiDokument()->GetParentDoc(), &dokument) << g.tag;
        // The same line, when there is one.
        EXPECT_EQ(back->Beregn(), b->Beregn()) << g.tag;
        if (b->Beregn()) {
            EXPECT_EQ(back->GiPunkter(), b->GiPunkter()) << g.tag;
        }
    }
}

TEST_F(StoredFormTest, TheNotGivenHeightComesBackExactly) {
    const auto back = ReadObject(kGolden[4].psl);
    auto* stang = dynamic_cast<WaterstangLagskille*>(back.get());
    ASSERT_NE(stang, nullptr);
    EXPECT_EQ(stang->GiTabell()->GiSenterhoeyde(), 3.4028234663852886e38);
    EXPECT_FALSE(stang->HarPunkter() && stang->Beregn());
}

TEST_F(StoredFormTest, OlderObjectsHoldTheirTableAsAnObject) {
    // Version 1: the table object with the count and the centre row before the rows.
    const auto skraa = ReadObject("SKLD 1\nSKTB 1\n3\n1\n5 0\n100 0\n5 0.75\n");
    EXPECT_EQ(PslOf(*skraa), kGolden[3].psl);
    const auto stang = ReadObject("WALD 1\nWATB 1\n4\n2\n3 -0.5\n1 0.25\n100 0\n2 0.4\n");
    EXPECT_EQ(PslOf(*stang), "WALD 2\n4\n3 -0.5\n1 0.25\n100 0\n2 0.4\n2\n");
    ASSERT_TRUE(stang->Beregn());
    EXPECT_EQ(stang->GiPunkter(), (std::vector<Punkt>{{-4, 99.75}, {-1, 100.25}, {0, 100}, {2, 100.4}}));
}

struct Damaged {
    const char* tag;
    const char* psl;
    const char* error;  // "" for any error of the stream
    // What the read error says was refused and why, in the words of the table's
    // refusal of a typed or replayed point; "" where it names nothing.
    const char* grunn = "";
};

const Damaged kDamaged[] = {
    {"KALD", "KALD 1\n2\n1 1\n1 2\n", "Lesefeil",  // two points at one offset
     "kartpunktet i avstand 1 med h\xF8yden 2 kan ikke brukes, fordi et annet punkt har samme avstand"},
    // A point that cannot be read: the reader's own refusal, which names the field.
    {"KALD", "KALD 1\n2\n1 1\nx 2\n", "Input failed at position 13."},
    // Not a number: named as it stands, with its kind.
    {"KALD", "KALD 1\n2\n1 1\n2 nan\n",
     "Filen har h\xF8yden nan, som er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000)."},
    {"KALD", "KALD 2\n0\n", ""},                        // a newer version
    {"KALD", "KAPT 1\n0\n", ""},                        // another class
    {"KALD", "KALD 1\n99\n1 1\n", ""},                 // more points than the input holds
    {"NILD", "NILD 1\n2\n10 1 1\n11 1 1\n", "Lesefeil",  // two points at one offset
     "nivellementpunktet i avstand 1 med avlesningen 1 og instrumenth\xF8yden 11 kan ikke brukes, fordi et annet "
     "punkt har samme avstand"},
    {"BDLD", "BDLD 1\n2\n1 1\n2 -1\n", "Lesefeil",  // a negative depth
     "bordybdepunktet i avstand 2 med dybden -1 kan ikke brukes, fordi dybden er negativ"},
    {"SKLD", "SKLD 2\n0\n0\n", "Lesefeil",  // no elements, no centre
     "tabellen har ingen rader, men m\xE5 ha en midtrad"},
    {"SKLD", "SKLD 2\n2\n100 0\n5 1\n2\n", "Lesefeil",  // centre beyond the rows
     "midtraden 2 er ikke en rad i tabellen (rad 0 til 1)"},
    {"SKLD", "SKLD 2\n2\n100 0\n5 1\n", "Lesefeil"},  // no centre row
    {"SKLD", "SKLD 1\nSKTB 1\n0\n0\n", "Lesefeil",  // older form, no elements
     "tabellen har ingen rader, men m\xE5 ha en midtrad"},
    {"SKLD", "SKLD 1\nSKTB 1\n2\n-3\n100 0\n5 1\n", "Lesefeil",  // older form, negative centre
     "midtraden -3 er ikke en rad i tabellen (rad 0 til 1)"},
    {"SKLD", "SKLD 1\nWATB 1\n1\n0\n100 0\n", ""},  // the other kind's table
    {"WALD", "WALD 1\nWATB 2\n1\n0\n100 0\n", ""},  // a newer table object
};

TEST_F(StoredFormTest, DamagedBodiesAreRefusedAndChangeNothing) {
    for (const Damaged& d : kDamaged) {
        const auto b = Make(d.tag);
        const bool calculated = b->Beregn();
        const std::string before = PslOf(*b);
        const std::vector<Punkt> line = b->GiPunkter();
        Log log;
        Lytter lytter(log);
        try {
            testsupport::ReadPslInto(*b, d.psl);
            ADD_FAILURE() << d.psl << " was read";
        } catch (const std::runtime_error& e) {
            if (*d.error) {
                EXPECT_STREQ(e.what(), d.error) << d.psl;
            }
            const auto* lesefeil = dynamic_cast<const Persistent::XLesefeil*>(&e);
            EXPECT_EQ(lesefeil ? lesefeil->Grunn() : std::string(), d.grunn) << d.psl;
        }
        EXPECT_EQ(PslOf(*b), before) << d.psl;
        EXPECT_EQ(b->IsCalculated(), calculated) << d.psl;
        EXPECT_EQ(b->GiPunkter(), line) << d.psl;
        EXPECT_TRUE(log.Take().empty()) << d.psl;
    }
}

// A map boundary read from a file holds its points without its table until the
// table is asked for: the same text, line and report either way, a table made
// without a word to anyone, and edits through it as before.
TEST_F(StoredFormTest, AMapBoundaryReadAloneGivesItsTableWhenAsked) {
    const std::string golden = kGolden[1].psl;
    const auto b = ReadObject("KALD 1\n3\n7 99.5\n-5 101.25\n0 100\n");
    auto& kart = dynamic_cast<KartLagskille&>(*b);
    EXPECT_EQ(PslOf(kart), golden);
    EXPECT_TRUE(kart.HarPunkter());
    EXPECT_FALSE(kart.ErEnkeltverdi());
    ASSERT_TRUE(kart.Beregn());
    const std::vector<Punkt> linje{{-5, 101.25}, {0, 100}, {7, 99.5}};
    EXPECT_EQ(kart.GiPunkter(), linje);

    Log log;
    Lytter lytter(log);
    KartLagskille::Tabell* tabell = kart.GiTabell();
    ASSERT_NE(tabell, nullptr);
    EXPECT_EQ(kart.GiTabell(), tabell);
    EXPECT_EQ(kart.GiDokument(), tabell);
    EXPECT_EQ(tabell->GetParentDoc(), &dokument);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(kart.IsCalculated());
    ASSERT_EQ(tabell->GiAntall(), 3u);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(Punkt(tabell->Element(i)), linje[i]) << i;
    EXPECT_EQ(PslOf(kart), golden);

    Add(*tabell, KartLagskillePunkt(2, 99.75), 0);
    // Read alone, the boundary has no station yet.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"200 F [0, 7]"}));
    EXPECT_FALSE(kart.IsCalculated());
    ASSERT_TRUE(kart.Beregn());
    EXPECT_EQ(kart.GiPunkter(), (std::vector<Punkt>{{-5, 101.25}, {0, 100}, {2, 99.75}, {7, 99.5}}));
    EXPECT_EQ(PslOf(kart), "KALD 1\n4\n-5 101.25\n0 100\n2 99.75\n7 99.5\n");
}

// Points the boundary cannot keep packed (a negative zero, a value of many digits)
// are kept as they are read, and written back the same, before and after the table.
TEST_F(StoredFormTest, AMapBoundaryReadAloneKeepsPointsOfAnyDigits) {
    const std::string tekst = "KALD 1\n3\n-0 100.123456789012\n0.123456789012345 99\n2147.48364812 -7\n";
    const auto b = ReadObject(tekst);
    auto& kart = dynamic_cast<KartLagskille&>(*b);
    EXPECT_EQ(PslOf(kart), tekst);
    ASSERT_TRUE(kart.Beregn());
    const std::vector<Punkt> linje{{-0.0, 100.123456789012}, {0.123456789012345, 99}, {2147.48364812, -7}};
    EXPECT_EQ(kart.GiPunkter(), linje);
    EXPECT_TRUE(std::signbit(kart.GiPunkter()[0].x));
    ASSERT_NE(kart.GiTabell(), nullptr);
    EXPECT_EQ(PslOf(kart), tekst);
    EXPECT_TRUE(std::signbit(kart.GiTabell()->Element(0).x));
}

// The same refusals as a table's reading, for a boundary that has none: read as a new
// object or into one that was read before, nothing is kept of a damaged body.
TEST_F(StoredFormTest, AMapBoundaryWithoutItsTableRefusesDamagedBodies) {
    for (const Damaged& d : kDamaged) {
        if (std::string(d.tag) != "KALD") continue;
        if (std::string(d.psl).rfind("KALD 1", 0) == 0) {
            EXPECT_THROW(ReadObject(d.psl), std::runtime_error) << d.psl;
        }
        const auto b = ReadObject(kGolden[1].psl);
        EXPECT_THROW(testsupport::ReadPslInto(*b, d.psl), std::runtime_error) << d.psl;
        EXPECT_EQ(PslOf(*b), kGolden[1].psl) << d.psl;
        ASSERT_TRUE(b->Beregn()) << d.psl;
        EXPECT_EQ(b->GiPunkter(), (std::vector<Punkt>{{-5, 101.25}, {0, 100}, {7, 99.5}})) << d.psl;
    }
}

TEST_F(StoredFormTest, ReadingDropsTheCachedLine) {
    const auto b = Make("KALD");
    ASSERT_TRUE(b->Beregn());
    testsupport::ReadPslInto(*b, "KALD 1\n1\n2 50\n");
    EXPECT_FALSE(b->IsCalculated());
    ASSERT_TRUE(b->Beregn());
    EXPECT_EQ(b->GiPunkter(), (std::vector<Punkt>{{2, 50}}));
}

TEST_F(StoredFormTest, AllTenClassesAreRegistered) {
    for (const char* tag : {"BDLD", "BDPT", "KALD", "KAPT", "NILD", "NIPT", "SKLD", "SKPT", "WALD", "WAPT"}) {
        const auto made = Persistent::Master::Instance().Create(tag);
        ASSERT_NE(made, nullptr) << tag;
        EXPECT_EQ(made->Tag(), tag);
    }
    // The points the registry makes: zeros, and "not given" for the chained kinds.
    const auto skpt = Persistent::Master::Instance().Create("SKPT");
    EXPECT_EQ(*dynamic_cast<SkraamaalLagskillePunkt*>(skpt.get()), SkraamaalLagskillePunkt(kNotGiven, 0));
    const auto wapt = Persistent::Master::Instance().Create("WAPT");
    EXPECT_EQ(*dynamic_cast<WaterstangLagskillePunkt*>(wapt.get()), WaterstangLagskillePunkt(kNotGiven, 0));
    const auto kapt = Persistent::Master::Instance().Create("KAPT");
    EXPECT_EQ(*dynamic_cast<KartLagskillePunkt*>(kapt.get()), KartLagskillePunkt(0, 0));
}

// A table holds its points as their values alone, without a class-table pointer beside
// the numbers of each of the many points a project keeps; the registry's object of a
// point kind is such a value and writes and reads the same text as the table does.
TEST_F(StoredFormTest, PointsAreHeldAsTheirValuesAlone) {
    EXPECT_TRUE(std::is_trivially_copyable_v<BordybdeLagskillePunkt>);
    EXPECT_TRUE(std::is_trivially_copyable_v<KartLagskillePunkt>);
    EXPECT_TRUE(std::is_trivially_copyable_v<NivellementLagskillePunkt>);
    EXPECT_TRUE(std::is_trivially_copyable_v<SkraamaalLagskillePunkt>);
    EXPECT_TRUE(std::is_trivially_copyable_v<WaterstangLagskillePunkt>);
    EXPECT_EQ(sizeof(BordybdeLagskillePunkt), 2 * sizeof(double));
    EXPECT_EQ(sizeof(KartLagskillePunkt), 2 * sizeof(double));
    EXPECT_EQ(sizeof(NivellementLagskillePunkt), 3 * sizeof(double));
    EXPECT_EQ(sizeof(SkraamaalLagskillePunkt), 2 * sizeof(double));
    EXPECT_EQ(sizeof(WaterstangLagskillePunkt), 2 * sizeof(double));

    const auto b = Make("KALD");
    const std::string tabell = PslOf(*b);
    ASSERT_EQ(tabell, "KALD 1\n3\n-5 101.25\n0 100\n7 99.5\n");
    const Persistent::ValueClass<KartLagskillePunkt> alone(KartLagskillePunkt(-5, 101.25));
    const std::string text = PslOf(alone);
    EXPECT_NE(tabell.find(text), std::string::npos) << text;
    const auto read = Persistent::Master::Instance().Create("KAPT");
    testsupport::ReadPslInto(*read, text);
    EXPECT_EQ(*dynamic_cast<KartLagskillePunkt*>(read.get()), KartLagskillePunkt(-5, 101.25));
    EXPECT_EQ(PslOf(*read->Clone()), text);
}

}  // namespace
