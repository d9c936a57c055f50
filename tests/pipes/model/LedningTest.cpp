// One pipe: the point table sorted and unique by exact station, the owner of its
// points, how every change is announced (204, then the views; one 225 when a held
// channel opens), name, category and pressure flag, copying points and its stored
// form of every version.

#include "tests/pipes/support/PipesTestSupport.h"

using namespace pipetest;

namespace {

class LedningTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(Meldingskanal::Instance()->ErAapen());
    }

    Ledninger ledninger;
};

TEST_F(LedningTest, PointsStaySortedAndUniqueByExactStation) {
    Ledning& l = NyLedning(ledninger, "A");
    for (double s : {20.0, 0.0, 10.0}) ASSERT_TRUE(ProevLegg(l, Knekk(s)));
    EXPECT_EQ(Stasjoner(l), (std::vector<double>{0, 10, 20}));
    EXPECT_FALSE(ProevLegg(l, Knekk(10.0)));
    EXPECT_TRUE(ProevLegg(l, Knekk(10.0001)));
    EXPECT_EQ(Stasjoner(l), (std::vector<double>{0, 10, 10.0001, 20}));

    // The index given back is where the point went; the given index is not used.
    auto p = std::make_unique<Ledningsknekk>(Knekk(5));
    unsigned at = 99;
    ASSERT_TRUE(l.Tilfoey(p, at));
    EXPECT_EQ(at, 1u);
    EXPECT_EQ(p, nullptr);

    // A refused point stays with the caller.
    auto dup = std::make_unique<Ledningsknekk>(Knekk(5));
    at = 0;
    EXPECT_FALSE(l.Tilfoey(dup, at));
    EXPECT_NE(dup, nullptr);

    // A station that is no number cannot be placed.
    EXPECT_FALSE(ProevLegg(l, Knekk(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(ProevLegg(l, Knekk(std::numeric_limits<double>::infinity())));

    EXPECT_EQ(l.Finn(Knekk(10.0001)), 3);
    EXPECT_EQ(l.Finn(Knekk(10.00005)), kNotFound);
    for (unsigned i = 0; i < l.GiAntall(); ++i) EXPECT_EQ(l.Element(i).GiEier(), &l);
    EXPECT_THROW(l.Element(l.GiAntall()), std::out_of_range);
}

TEST_F(LedningTest, ChangingAPointMovesItAndReportsBothIndices) {
    Ledning& l = NyLedning(ledninger, "A", "V", {Knekk(0), Knekk(10), Knekk(20), Knekk(30), Knekk(40)});
    LedningView view;
    l.AttachView(view);
    unsigned i = 2;
    ASSERT_TRUE(l.Endre(Knekk(45, 1.5), i));
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(Stasjoner(l), (std::vector<double>{0, 10, 30, 40, 45}));
    EXPECT_EQ(l.Element(4).GiAvstand(), 1.5);
    EXPECT_EQ(l.Element(4).GiEier(), &l);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"3:2", "4:2>4"}));

    // Refused: another point's station, an index out of range, a station that is no
    // number; nothing changes and the views hear nothing.
    const auto before = Stasjoner(l);
    for (auto [ny, idx] : std::vector<std::pair<double, unsigned>>{
             {10.0, 0}, {12.0, 5}, {std::numeric_limits<double>::quiet_NaN(), 1}}) {
        unsigned j = idx;
        EXPECT_FALSE(l.Endre(Knekk(ny), j));
    }
    // A point keeps its own station.
    unsigned j = 1;
    EXPECT_TRUE(l.Endre(Knekk(10, 3.0), j));
    EXPECT_EQ(j, 1u);
    EXPECT_EQ(Stasjoner(l), before);
    view.Take();

    EXPECT_FALSE(l.Slett(5));
    EXPECT_TRUE(l.Slett(0));
    EXPECT_EQ(Stasjoner(l), (std::vector<double>{10, 30, 40, 45}));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"1:0", "2:0"}));
    l.DetachView(view);
}

TEST_F(LedningTest, EveryChangeSendsOnePipeChangeOverAllStationsThenNotifies) {
    Ledning& l = NyLedning(ledninger, "A", "V", {Knekk(0), Knekk(10)});
    l.SetDirty(false);
    ledninger.SetDirty(false);
    LedningView view;
    l.AttachView(view);
    Lytter lytter;

    struct Case {
        const char* hva;
        std::function<void()> steg;
        std::vector<std::string> varsler;
    };
    const std::vector<Case> cases{
        {"insert", [&] { ProevLegg(l, Knekk(5)); }, {"0:1"}},
        {"change", [&] { unsigned i = 0; l.Endre(Knekk(1), i); }, {"3:0", "4:0>0"}},
        {"delete", [&] { l.Slett(1); }, {"1:1", "2:1"}},
        {"name", [&] { l.SettNavn("B"); }, {"5:0"}},
        {"category", [&] { l.SettKategori("Overvann"); }, {"5:0"}},
        {"pressure", [&] { l.SettTrykkledning(true); }, {"5:0"}},
        {"empty", [&] { l.Toem(); }, {"5:0"}},
    };
    for (const Case& c : cases) {
        lytter.hoert.clear();
        l.SetDirty(false);
        c.steg();
        ASSERT_EQ(lytter.hoert.size(), 1u) << c.hva;
        EXPECT_EQ(lytter.hoert[0].kode, kPipeChanged);
        EXPECT_EQ(lytter.hoert[0].sender, static_cast<Komponent*>(&l)) << c.hva;
        EXPECT_EQ(lytter.hoert[0].fra, -3.4028234663852886e38);
        EXPECT_EQ(lytter.hoert[0].til, 3.4028234663852886e38);
        EXPECT_EQ(view.Take(), c.varsler) << c.hva;
        EXPECT_TRUE(l.IsDirty()) << c.hva;
    }
    EXPECT_EQ(l.GiNavn(), "B");
    EXPECT_EQ(l.GiTittel(), "B");
    EXPECT_EQ(l.GiKategori(), "Overvann");
    EXPECT_TRUE(l.ErTrykkledning());
    l.DetachView(view);
}

TEST_F(LedningTest, AHeldChannelGivesOneAllChangedWhenItOpens) {
    Ledning& l = NyLedning(ledninger, "A");
    l.SetDirty(false);
    LedningView view;
    l.AttachView(view);
    {
        PauseGuard pause(Meldingskanal::Instance());
        for (double s : {0.0, 10.0, 20.0}) ProevLegg(l, Knekk(s));
        EXPECT_TRUE(view.Take().empty());
        EXPECT_TRUE(l.IsDirty());
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));

    // Stopped: the end of the stop invalidates everything, and the views redraw once.
    {
        StopGuard stop(Meldingskanal::Instance());
        l.Slett(0);
        l.SettNavn("C");
        EXPECT_TRUE(view.Take().empty());
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));

    // An open channel notifies at once and leaves nothing pending.
    ProevLegg(l, Knekk(30));
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"0:2"}));
    Meldingskanal::Instance()->Pause();
    Meldingskanal::Instance()->Fortsett();
    EXPECT_TRUE(view.Take().empty());
    l.DetachView(view);
}

// While the channel is paused, a pipe's points and the culverts announce their
// changes with one message when the pause ends: each covers the whole road, so one
// says all that a thousand would, and a cross-section hears it once.
TEST_F(LedningTest, ChangesWhilePausedAreAnnouncedOnceWhenThePauseEnds) {
    Ledning& l = NyLedning(ledninger, "A");
    Stikkrenner stikkrenner;
    struct Case {
        const char* hva;
        int kode;
        Komponent* sender;
        std::function<void(int)> endre;
    };
    const Case cases[] = {
        {"pipe points", kPipeChanged, &l, [&](int i) { ASSERT_TRUE(ProevLegg(l, Knekk(10.0 * i))); }},
        {"culverts", kCulvertChanged, &stikkrenner,
         [&](int i) {
             auto s = std::make_unique<Stikkrenne>(10.0 * i, 1, 0, 0, 0);
             unsigned at = 0;
             ASSERT_TRUE(stikkrenner.Tilfoey(s, at));
         }},
    };
    for (const Case& c : cases) {
        Lytter lytter;
        c.endre(1);
        ASSERT_EQ(lytter.hoert.size(), 1u) << c.hva << ": open, at once";
        lytter.hoert.clear();
        {
            PauseGuard ytre(Meldingskanal::Instance());
            {
                PauseGuard indre(Meldingskanal::Instance());
                for (int i = 2; i < 300; ++i) c.endre(i);
            }
            EXPECT_TRUE(lytter.hoert.empty()) << c.hva;
        }
        ASSERT_EQ(lytter.hoert.size(), 1u) << c.hva;
        EXPECT_EQ(lytter.hoert[0].kode, c.kode) << c.hva;
        EXPECT_EQ(lytter.hoert[0].sender, c.sender) << c.hva;
        EXPECT_EQ(lytter.hoert[0].fra, -kOpenRangeEnd) << c.hva;
        EXPECT_EQ(lytter.hoert[0].til, kOpenRangeEnd) << c.hva;
        // Nothing is left to send at the end of the next pause.
        lytter.hoert.clear();
        { PauseGuard pause(Meldingskanal::Instance()); }
        EXPECT_TRUE(lytter.hoert.empty()) << c.hva;
    }
}

// A change of the longitudinal profile refreshes the pipe's views.
class ProfilSender : public Komponent {
public:
    ProfilSender() : Komponent(true, true) {}
    ~ProfilSender() override { Avregistrer(); }
    void Endre() {
        LengdeprofilEndring m(0, 10);
        Send(m);
    }
};

TEST_F(LedningTest, AProfileChangeRefreshesTheViews) {
    Ledning& l = NyLedning(ledninger, "A");
    LedningView view;
    l.AttachView(view);
    ProfilSender profil;
    profil.Endre();
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    {
        PauseGuard pause(Meldingskanal::Instance());
        profil.Endre();
        profil.Endre();
        EXPECT_TRUE(view.Take().empty());
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    l.DetachView(view);
}

TEST_F(LedningTest, CategoryIsTrimmedWhenSetAndKeptAsStoredWhenRead) {
    Ledning& l = NyLedning(ledninger, "A");
    l.SettKategori(" \t Vannledning \r\n\v\f");
    EXPECT_EQ(l.GiKategori(), "Vannledning");
    l.SettKategori("  Spill vann ");
    EXPECT_EQ(l.GiKategori(), "Spill vann");
    l.SettKategori("   ");
    EXPECT_EQ(l.GiKategori(), "");

    ReadPsl(l, "LEDN 3\nB\n  Vannledning \n0\n0\n");
    EXPECT_EQ(l.GiKategori(), "  Vannledning ");
    EXPECT_EQ(l.GiNavn(), "B");
}

TEST_F(LedningTest, CopyingPointsReplacesThemAsOneChange) {
    Ledning& a = NyLedning(ledninger, "A", "V", {Knekk(0), Knekk(5)});
    Ledning& b = NyLedning(ledninger, "B", "V", {Kum(Roer(1, 9), "K", 1000, 10, 8), Slutt(Knekk(2)), Knekk(3)});
    LedningView view;
    a.AttachView(view);
    Lytter lytter;
    a.KopierElementer(b);
    EXPECT_EQ(Stasjoner(a), Stasjoner(b));
    for (unsigned i = 0; i < a.GiAntall(); ++i) {
        EXPECT_TRUE(a.Element(i) == b.Element(i));
        EXPECT_EQ(a.Element(i).GiEier(), &a);
    }
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
    EXPECT_EQ(lytter.Antall(kPipeChanged), 1u);

    // From itself: nothing is lost.
    a.KopierElementer(a);
    EXPECT_EQ(Stasjoner(a), (std::vector<double>{1, 2, 3}));
    a.DetachView(view);
}

TEST_F(LedningTest, StoredFormRoundTripsAndOlderVersionsRead) {
    Ledning& l = NyLedning(ledninger, "Hovedledning 1", "Vannledning",
                           {Kum(Roer(0, 100), "K1", 1000, 102.5, 99.5), Roer(50, 99.5), Knekk(100)});
    l.SettTrykkledning(true);
    const std::string text = Psl(l);
    EXPECT_EQ(text.substr(0, 37), "LEDN 3\nHovedledning 1\nVannledning\n1\n3");
    Ledning& back = NyLedning(ledninger, "x");
    ReadPsl(back, text);
    EXPECT_EQ(Psl(back), text);
    EXPECT_EQ(back.GiTittel(), "Hovedledning 1");
    EXPECT_EQ(back.Element(0).GiEier(), &back);

    struct Case {
        const char* fil;
        const char* navn;
        const char* kategori;
        bool trykk;
        std::vector<double> stasjoner;
    };
    const std::vector<Case> cases{
        {"ledn-version1.psl", "Ledning 1", "", false, {0, 25.5}},
        {"ledn-version2.psl", "Trykk", "", true, {10}},
    };
    for (const Case& c : cases) {
        Ledning& v = NyLedning(ledninger, c.fil, "før");
        ReadPsl(v, tavo::test::readFile(tavo::test::dataDir() / "pipes" / c.fil));
        EXPECT_EQ(v.GiNavn(), c.navn) << c.fil;
        EXPECT_EQ(v.GiKategori(), c.kategori) << c.fil;
        EXPECT_EQ(v.ErTrykkledning(), c.trykk) << c.fil;
        EXPECT_EQ(Stasjoner(v), c.stasjoner) << c.fil;
    }
}

TEST_F(LedningTest, ADamagedPipeIsRefusedAndLeftAsItWas) {
    Ledning& l = NyLedning(ledninger, "A", "V", {Roer(0, 5), Roer(10, 4)});
    const std::string before = Psl(l);
    const std::vector<std::string> damaged{
        // two points at one station
        "LEDN 3\nB\nK\n0\n2\nLDNK 2\n1\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\nLDNK 2\n1\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",
        // a count above what the file holds
        "LEDN 3\nB\nK\n0\n99999999\nLDNK 2\n1\n0\n0\n0\n0\n0\n0\n\n0\n0\n0\n1\n0\n\n",
        // truncated inside a point
        "LEDN 3\nB\nK\n0\n1\nLDNK 2\n1\n0\n",
        // another class in the table
        "LEDN 3\nB\nK\n0\n1\nSTKR 2\n1\n0\n0\n0\n0\n",
        "LEDN 4\nB\nK\n0\n0\n",
    };
    for (const std::string& text : damaged) {
        EXPECT_THROW(ReadPsl(l, text), std::runtime_error) << text;
        EXPECT_EQ(Psl(l), before) << text;
    }
    EXPECT_EQ(Feil([&] { ReadPsl(l, damaged[0]); }), "Lesefeil");
}

}  // namespace
