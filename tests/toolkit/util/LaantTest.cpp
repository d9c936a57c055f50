#include "toolkit/util/Laant.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Lister {
    std::vector<int> a;
    int toemt = 0;
};

}  // namespace

// A borrower gets the storage the last one gave back, emptied; one that borrows while
// another holds a value gets a value of its own.
TEST(Laant, TheStorageComesBackEmptiedAndNestedBorrowersHaveTheirOwn) {
    const int* lager = nullptr;
    {
        Laant<std::vector<int>> v;
        v->assign(100, 7);
        lager = v->data();
    }
    {
        Laant<std::vector<int>> v;
        EXPECT_TRUE(v->empty());
        EXPECT_GE(v->capacity(), 100u);
        EXPECT_EQ(v->data(), lager);
        v->push_back(1);
        Laant<std::vector<int>> indre;
        EXPECT_TRUE(indre->empty());
        EXPECT_NE(indre->data(), v->data());
        indre->push_back(2);
        EXPECT_EQ((*v)[0], 1);
    }
    {
        Laant<Lister> l([](Lister& x) {
            x.a.clear();
            ++x.toemt;
        });
        l->a.push_back(3);
        EXPECT_EQ(l->toemt, 1);
    }
    Laant<Lister> l([](Lister& x) {
        x.a.clear();
        ++x.toemt;
    });
    EXPECT_EQ(l->toemt, 2);  // the value given back, emptied by the rule
    EXPECT_TRUE(l->a.empty());
}
