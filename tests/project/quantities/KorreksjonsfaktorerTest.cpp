/*
 * Checks how the three correction factors are stored and how the mass balance applies them. A
 * record is a tag with version followed by one factor per line. It is read back through
 * Persistent::ReadObject, which picks the class from the tag, or by Read on an existing object.
 * The balance is computed from separate volumes and then from a Mengder record, with the same
 * expected sums.
 */
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/quantities/Korreksjonsfaktorer.h"

#include <gtest/gtest.h>

#include <sstream>

using Massebalanse::Korreksjonsfaktorer;

TEST(Korreksjonsfaktorer, DefaultsAndStoredForm) {
    const Korreksjonsfaktorer k;
    EXPECT_EQ(k, Korreksjonsfaktorer(1.1, 1.0, 1.4));
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    out << k;
    EXPECT_EQ(tekst.str(), "KFAK 1\n1.1\n1\n1.4\n");

    std::istringstream kilde("KFAK 1\n1.25\n0.9\n1.6\n");
    PSL::TIStream_PSL in(kilde);
    auto lest = Persistent::ReadObject(in);
    auto* faktorer = dynamic_cast<Korreksjonsfaktorer*>(lest.get());
    ASSERT_NE(faktorer, nullptr);
    EXPECT_EQ(*faktorer, Korreksjonsfaktorer(1.25, 0.9, 1.6));
}

TEST(Korreksjonsfaktorer, DamagedRecordChangesNothing) {
    // Cut short, a later version, no number, and factors no balance can have (none,
    // negative, far beyond any swell) whether opened or replayed.
    for (const char* tekst : {"KFAK 1\n1.25\n0.9\n", "KFAK 2\n1\n1\n1\n", "KFAK 1\n1.25\nx\n1\n",
                              "KFAK 1\n0\n1\n1\n", "KFAK 1\n1\n-1.5\n1\n", "KFAK 1\n1\n1\n1e15\n"}) {
        std::istringstream kilde(tekst);
        PSL::TIStream_PSL in(kilde);
        Korreksjonsfaktorer k;
        EXPECT_ANY_THROW(k.Read(in)) << tekst;
        // Several texts start with 1.25 instead of the default 1.1, so a Read that stored factors
        // before accepting the whole record would fail here.
        EXPECT_EQ(k, Korreksjonsfaktorer()) << tekst;
    }
}

TEST(Massebalanse, BalanceRule) {
    struct Tilfelle {
        Korreksjonsfaktorer k;
        double fylling, jord, fjell, dyp;
        double fyllingK, jordK, fjellK, skjaering, balanse;
    };
    // Rock counts as fjell * factor + dyp * (factor - 1): 20 * 1.4 + 10 * 0.4 = 32. Cut is 50 + 32
    // = 82, and the balance is cut minus fill, 82 - 110 = -28.
    const Tilfelle tilfeller[] = {
        {{}, 100, 50, 20, 10, 110, 50, 32, 82, -28},
        {{1.0, 1.0, 1.0}, 100, 50, 20, 10, 100, 50, 20, 70, -30},
        {{1.2, 0.8, 1.5}, 0, 10, 0, 4, 0, 8, 2, 10, 10},
    };
    for (const auto& t : tilfeller) {
        const auto b = Massebalanse::BeregnBalanse(t.fylling, t.jord, t.fjell, t.dyp, t.k);
        EXPECT_NEAR(b.fylling, t.fyllingK, 1e-12);
        EXPECT_NEAR(b.jord, t.jordK, 1e-12);
        EXPECT_NEAR(b.fjell, t.fjellK, 1e-12);
        EXPECT_NEAR(b.skjaering, t.skjaering, 1e-12);
        EXPECT_NEAR(b.balanse, t.balanse, 1e-12);
    }
}

TEST(Massebalanse, BalanceOfAQuantitiesRecord) {
    Massebalanse::Mengder q;
    q[0] = 100;
    q[1] = 999;  // mass replacement is not part of the balance
    q[2] = 50;
    q[3] = 20;
    q[4] = 10;
    // Index 5 stays out as well; 999 in either sum would show at once.
    q[5] = 999;
    const auto b = Massebalanse::BeregnBalanse(q, Korreksjonsfaktorer());
    EXPECT_NEAR(b.balanse, -28.0, 1e-12);
    EXPECT_NEAR(b.skjaering, 82.0, 1e-12);
}
