// The pipes document: pipes in the user's order with unique names, moves, the
// default pipe, its announcements, the version-1 categories and the category
// catalogue.

#include "tests/pipes/support/PipesTestSupport.h"

using namespace pipetest;

namespace {

// Drives a Ledninger document through insertion, renaming, moving, deletion and its stored form,
// then compares the order of names, the PSL text and what was announced. NyLedning fills a pipe
// with its points before inserting it at the end, and throws if the document refuses it. Two
// observers are used: recording views attached to the document or a pipe, whose Take hands over
// the records since the last call, and a Lytter that hears the change messages of the shared
// channel. Views are attached after the set-up where only later steps are to be recorded, and
// detached before the test ends.
TEST(Ledninger, NamesAreUniqueByteForByteAndTheOrderIsTheUsers) {
    Ledninger d;
    EXPECT_EQ(d.GiTittel(), "Ledning");
    NyLedning(d, "B");
    NyLedning(d, "A");
    NyLedning(d, "a");
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"B", "A", "a"}));

    // Position 0 is valid, so the refusal can only come from the name. The pointer is passed by
    // reference and must still hold the pipe afterwards: ownership moves to the document only on
    // success.
    auto dup = std::make_unique<Ledning>(&d, "A", "x", false);
    unsigned at = 0;
    EXPECT_FALSE(d.Tilfoey(dup, at));
    EXPECT_NE(dup, nullptr);
    // The trailing blank makes this a different name from "A"; names are not trimmed, unlike the
    // category "  Spillvann " in the next test.
    auto ny = std::make_unique<Ledning>(&d, "A ", "x", false);
    at = 1;
    ASSERT_TRUE(d.Tilfoey(ny, at));
    EXPECT_EQ(at, 1u);
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"B", "A ", "A", "a"}));
    // Beyond the end is refused.
    auto sen = std::make_unique<Ledning>(&d, "Z", "x", false);
    // With four pipes, position 4 would still append, as NyLedning does; 9 lies past it.
    at = 9;
    EXPECT_FALSE(d.Tilfoey(sen, at));

    // The probe has no document and an empty category, yet matches "a" at index 3, so the search
    // goes by name alone.
    EXPECT_EQ(d.Finn(Ledning(nullptr, "a", "", false)), 3);
    EXPECT_EQ(d.Finn(Ledning(nullptr, "c", "", false)), kNotFound);

    // Renaming to its own name is allowed; to another pipe's name refused.
    Ledning same(nullptr, "A", "Kat", true);
    // The index is passed by reference, so it is checked after the call and set anew before the
    // next one.
    unsigned i = 2;
    EXPECT_TRUE(d.Endre(same, i));
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(d.Element(2).GiKategori(), "Kat");
    Ledning other(nullptr, "B", "Kat", true);
    i = 2;
    EXPECT_FALSE(d.Endre(other, i));
    // The name would be acceptable here; the index is past the last pipe, 3.
    i = 7;
    EXPECT_FALSE(d.Endre(same, i));
}

TEST(Ledninger, AChangeTakesEverythingOfTheOtherPipeOrNothing) {
    Ledninger d;
    Ledning& a = NyLedning(d, "A", "Vannledning", {Roer(0, 10), Roer(10, 9)});
    NyLedning(d, "B", "Overvannsledning", {Roer(5, 1)});
    Ledning ny(nullptr, "C", "  Spillvann ", true);
    // Legg offers each point at position 0, yet the stations come out as 1, 2, 3 below: the pipe
    // places its points by station itself.
    Legg(ny, {Roer(1, 3), Slutt(Roer(2, 2)), Roer(3, 1)});
    LedningerView dview;
    d.AttachView(dview);
    LedningView aview;
    a.AttachView(aview);
    unsigned i = 0;
    ASSERT_TRUE(d.Endre(ny, i));
    EXPECT_EQ(&d.Element(0), &a);  // changed in place
    EXPECT_EQ(a.GiNavn(), "C");
    EXPECT_EQ(a.GiKategori(), "Spillvann");
    EXPECT_TRUE(a.ErTrykkledning());
    EXPECT_EQ(Stasjoner(a), (std::vector<double>{1, 2, 3}));
    // The points must belong to the changed pipe and not to ny, which is a separate object with
    // its own lifetime.
    EXPECT_EQ(a.Element(0).GiEier(), &a);
    // One change at index 0 gives two records to the document's view: the change itself, and a
    // move from 0 to 0 because the position stayed the same.
    EXPECT_EQ(dview.Take(), (std::vector<std::string>{"3:0", "4:0>0"}));
    EXPECT_EQ(aview.Take(), (std::vector<std::string>{"5:0"}));

    // A refused change leaves the pipe exactly as it was.
    const std::string before = Psl(a);
    // Index 0 is valid, but "B" belongs to the pipe at index 1. The point at station 77 would show
    // up in the PSL text if the points were taken over before the name was checked.
    Ledning clash(nullptr, "B", "x", false);
    Legg(clash, {Knekk(77)});
    i = 0;
    EXPECT_FALSE(d.Endre(clash, i));
    EXPECT_EQ(Psl(a), before);
    EXPECT_TRUE(aview.Take().empty());
    a.DetachView(aview);
    d.DetachView(dview);
}

TEST(Ledninger, MovesKeepEveryPipe) {
    Ledninger d;
    NyLedning(d, "A");
    NyLedning(d, "B");
    NyLedning(d, "C");
    LedningerView view;
    d.AttachView(view);
    Lytter lytter;
    // Moving a pipe onto its own place succeeds but is no change, so neither the view nor the
    // channel hears of it.
    EXPECT_TRUE(d.Flytt(0, 0));
    EXPECT_TRUE(view.Take().empty());
    EXPECT_TRUE(lytter.hoert.empty());
    // Valid indices are 0 to 2 for both source and target; unlike insertion, a move to the
    // position after the last pipe is refused.
    EXPECT_FALSE(d.Flytt(0, 3));
    EXPECT_FALSE(d.Flytt(3, 0));
    // The target is the index the pipe has afterwards: A leaves 0, B and C close up, and A ends at
    // 2.
    EXPECT_TRUE(d.Flytt(0, 2));
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"4:0>2"}));
    // The two refused moves and the one onto itself have added nothing, so this is the first
    // message.
    ASSERT_EQ(lytter.hoert.size(), 1u);
    EXPECT_EQ(lytter.hoert[0].sender, static_cast<Komponent*>(&d));
    EXPECT_TRUE(d.Flytt(2, 0));
    EXPECT_EQ(Navn(d), (std::vector<std::string>{"A", "B", "C"}));
    d.DetachView(view);
}

TEST(Ledninger, EveryTableChangeIsAnnouncedAndTheViewsAlwaysHear) {
    Ledninger d;
    LedningerView view;
    d.AttachView(view);
    Lytter lytter;
    // The guard lives until the end of the test, so the records and messages checked below all
    // arise while it is held.
    PauseGuard pause(Meldingskanal::Instance());
    NyLedning(d, "A");
    NyLedning(d, "B");
    d.Slett(0);
    d.Toem();
    // Four operations leave five records with the view but, as checked next, four messages on the
    // channel.
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:0", "0:1", "1:0", "2:0", "5:0"}));
    ASSERT_EQ(lytter.Antall(kPipeChanged), 4u);
    // A change to the table has no limited stretch, so the message covers the whole open range.
    for (const auto& h : lytter.hoert) {
        EXPECT_EQ(h.sender, static_cast<Komponent*>(&d));
        EXPECT_EQ(h.fra, -kOpenRangeEnd);
        EXPECT_EQ(h.til, kOpenRangeEnd);
    }
    EXPECT_TRUE(d.IsDirty());
    d.DetachView(view);
}

TEST(Ledninger, DefaultPipeAlignmentAndPoints) {
    Ledninger d;
    EXPECT_FALSE(d.HarPunkter());
    // The new pipe already knows its document, but the caller owns it; the default-constructed
    // pipe below has the same name and no document.
    std::unique_ptr<Ledning> ny = d.Ny();
    EXPECT_EQ(ny->GiNavn(), "-");
    EXPECT_EQ(ny->GiKategori(), "-");
    EXPECT_FALSE(ny->ErTrykkledning());
    EXPECT_EQ(ny->GiLedninger(), &d);
    Ledning registered;
    EXPECT_EQ(registered.GiNavn(), "-");
    EXPECT_EQ(registered.GiLedninger(), nullptr);

    // A pipe without points does not count; the answer turns true only with the point of B.
    NyLedning(d, "A");
    EXPECT_FALSE(d.HarPunkter());
    Ledning& b = NyLedning(d, "B", "V", {Knekk(3)});
    EXPECT_TRUE(d.HarPunkter());

    EXPECT_EQ(d.GiHorisontalkurvatur(), nullptr);
    auto h = RettOgBue();
    // The document is given a raw pointer and the test keeps ownership. Since h is destroyed
    // before d, the pointer is cleared at the end.
    d.SettHorisontalkurvatur(h.get());
    EXPECT_EQ(b.GiHorisontalkurvatur(), h.get());
    // The point's plan position now comes from the alignment.
    const Point p = b.Element(0).GiPunkt();
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 3.0, 1e-12);
    d.SettHorisontalkurvatur(nullptr);
}

TEST(Ledninger, CopiesAreWholeAndTheFactoryWritesAndReadsPipes) {
    Ledninger d;
    Ledning& a = NyLedning(d, "A", "Kat", {Kum(Roer(0, 3), "K", 800, 5, 2), Roer(7, 2)});
    a.SettTrykkledning(true);
    std::unique_ptr<Ledning> kopi = d.Kopier(a);
    EXPECT_EQ(Psl(*kopi), Psl(a));
    EXPECT_EQ(kopi->GiLedninger(), &d);
    // A copied point must name the copy as its owner, or it would look up its alignment through
    // the original pipe.
    EXPECT_EQ(kopi->Element(1).GiEier(), kopi.get());

    std::ostringstream text;
    {
        // The inner scope ends the writer before the text is taken from the stream.
        PSL::TOStream_PSL out(text);
        d.Skriv(out, a);
    }
    std::istringstream in(text.str());
    PSL::TIStream_PSL psl(in);
    std::unique_ptr<Ledning> lest = d.Les(psl);
    EXPECT_EQ(Psl(*lest), Psl(a));
}

TEST(Ledninger, StoredFormRoundTripsAndVersionOneGetsTheStandardCategories) {
    Ledninger d;
    NyLedning(d, "A", "Vannledning", {Roer(0, 1)});
    NyLedning(d, "B", "", {});
    const std::string text = Psl(d);
    // The nine characters are the class tag with version 2 and its line end, then the count of
    // pipes on a line of its own.
    EXPECT_EQ(text.substr(0, 9), "LDNR 2\n2\n");
    Ledninger back;
    ReadPsl(back, text);
    EXPECT_EQ(Psl(back), text);
    EXPECT_EQ(back.Element(0).GetParentDoc(), &back);

    struct Case {
        const char* fil;
        std::vector<std::string> kategorier;
    };
    // Version 1 stored no categories, so pipes get the standard ones by position: with six pipes
    // the fifth and sixth stay empty, with two only the first two names are used.
    const std::vector<Case> cases{
        {"ldnr-version1-six.psl",
         {"Vannledning", "Spillvannsledning", "Overvannsledning", "Pumpeledning", "", ""}},
        {"ldnr-version1-two.psl", {"Vannledning", "Spillvannsledning"}},
        // The oldest files have no pipes header at all: four pipes follow at once.
        {"ldnr-headerless.psl", {"Vannledning", "Spillvannsledning", "Overvannsledning", "Pumpeledning"}},
    };
    for (const Case& c : cases) {
        Ledninger v;
        ReadPsl(v, tavo::test::readFile(tavo::test::dataDir() / "pipes" / c.fil));
        std::vector<std::string> kategorier;
        for (unsigned i = 0; i < v.GiAntall(); ++i) kategorier.push_back(v.Element(i).GiKategori());
        EXPECT_EQ(kategorier, c.kategorier) << c.fil;
    }
}

TEST(Ledninger, ADamagedDocumentIsRefusedAndLeftAsItWas) {
    Ledninger d;
    NyLedning(d, "A", "V", {Roer(0, 1)});
    const std::string before = Psl(d);
    // The third text has a version newer than 2; the last has no header and holds one pipe where
    // the headerless form needs four.
    const std::vector<std::string> damaged{
        "LDNR 2\n2\nLEDN 3\nX\nK\n0\n0\nLEDN 3\nX\nK\n0\n0\n",  // two pipes of one name
        "LDNR 2\n3\nLEDN 3\nX\nK\n0\n0\n",                      // fewer pipes than counted
        "LDNR 3\n0\n",
        "LEDN 3\nX\nK\n0\n0\n",
    };
    // The same document takes all the texts in turn, so a trace left by one would also show in the
    // comparisons after it.
    for (const std::string& text : damaged) {
        EXPECT_THROW(ReadPsl(d, text), std::runtime_error) << text;
        EXPECT_EQ(Psl(d), before) << text;
    }
}

TEST(LedningskategoriKatalog, UnionOfEveryOpenDocumentEachOnce) {
    EXPECT_EQ(LedningskategoriKatalog::Standardkategorier(),
              (std::vector<std::string>{"Vannledning", "Spillvannsledning", "Overvannsledning", "Pumpeledning"}));
    // The catalogue is compared exactly, so the test relies on no other Ledninger being alive in
    // the process.
    Ledninger a;
    NyLedning(a, "1", "Vannledning");
    NyLedning(a, "2", "Gass");
    {
        Ledninger b;
        NyLedning(b, "1", "Vannledning");
        NyLedning(b, "2", "");
        NyLedning(b, "3", "Avløp");
        // "Vannledning" stands in both documents but is listed once, and an empty category is an
        // entry like the others. When b is gone, a still supplies "Vannledning".
        EXPECT_EQ(LedningskategoriKatalog::GiKategorier(),
                  (std::set<std::string>{"", "Avløp", "Gass", "Vannledning"}));
    }
    // A document that is gone no longer contributes.
    EXPECT_EQ(LedningskategoriKatalog::GiKategorier(), (std::set<std::string>{"Gass", "Vannledning"}));
}

}  // namespace
