// Culverts: the culvert and its stored forms, the culvert table (order, uniqueness,
// announcements, boxes, reading), its report table and its undoable commands.

#include "tests/pipes/support/PipesTestSupport.h"

#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/Errors.h"
#include "core/persistent/XLesefeil.h"
#include "core/psl/RoadRange.h"
#include "pipes/culverts/StikkrenneHandling.h"
#include "core/report/RecordingDoc.h"

using namespace pipetest;
using namespace StikkrenneHandling;

namespace {

// Tests culverts as single values, as a sorted table, in a report and through commands, largely by
// comparing stored texts. Legg offers a copy to a table and returns whether the table took it; the
// table picks the place by station, so the index passed along is only a starting value. The first
// tests build their own tables. The command tests share a fixture with culverts at 10, 20 and 30,
// whose ref tells commands read back from text which table to work on.
bool Legg(Stikkrenner& t, const Stikkrenne& s) {
    auto e = std::make_unique<Stikkrenne>(s);
    unsigned at = 0;
    return t.Tilfoey(e, at);
}

// Lists the stations in table order without sorting them, so comparing the result also checks the
// order.
std::vector<double> Stasjoner(const Stikkrenner& t) {
    std::vector<double> s;
    for (unsigned i = 0; i < t.GiAntall(); ++i) s.push_back(t.Element(i).GiProfilnummer());
    return s;
}

// Compares the edges exactly. The boxes tested take their edges straight from stations, heights or
// the asked range, so no rounding needs to be allowed for.
bool Lik(const ProfilOmraade& a, const ProfilOmraade& b) {
    return a.minStasjon == b.minStasjon && a.minHoeyde == b.minHoeyde && a.maksStasjon == b.maksStasjon &&
           a.maksHoeyde == b.maksHoeyde;
}

using StikkrenneView = testsupport::RecordingViewOf<Stikkrenner>;

TEST(Stikkrenne, ValuesOutletAndStoredForms) {
    Stikkrenne null;
    EXPECT_TRUE(null == Stikkrenne(0, 0, 0, 0, 0));
    const Stikkrenne s(120.5, 98.4, 12.0, 600, 0.02);
    // The outlet height is the inlet height less length times fall: 12 * 0.02 = 0.24, so 98.4
    // gives 98.16. With length 0 the next check expects the inlet height itself.
    EXPECT_DOUBLE_EQ(s.GiHoeydeUt(), 98.4 - 0.24);
    EXPECT_EQ(Stikkrenne(120.5, 98.4, 0.0, 600, 0.02).GiHoeydeUt(), 98.4);
    EXPECT_EQ(Psl(s), "STKR 2\n120.5\n98.4\n12\n600\n0.02\n");
    Stikkrenne back;
    ReadPsl(back, Psl(s));
    EXPECT_TRUE(back == s);

    // Starts with a fall of 0.5, so the expected 0.0 shows that the read resets the fall and does
    // not leave the old value standing.
    Stikkrenne v1(1, 2, 3, 4, 0.5);
    ReadPsl(v1, tavo::test::readFile(tavo::test::dataDir() / "pipes" / "stkr-version1.psl"));
    EXPECT_TRUE(v1 == Stikkrenne(45, 101.25, 14.5, 800, 0.0));

    // In turn: a version above 2, one value too few, a station that is not a number, and the tag
    // of the table in place of a culvert's.
    for (const char* bad : {"STKR 3\n1\n2\n3\n4\n5\n", "STKR 2\n1\n2\n3\n", "STKR 2\nnan\n2\n3\n4\n5\n",
                            "STRR 1\n0\n"}) {
        Stikkrenne k = s;
        EXPECT_THROW(ReadPsl(k, bad), std::runtime_error) << bad;
        // k began as a copy of s, so values read before the failure must not have reached it.
        EXPECT_TRUE(k == s) << bad;
    }
}

// Six calls succeed: three additions, one change, one deletion and the clearing. They give six
// announcements and eight view notes, while the three refused calls give neither.
TEST(Stikkrenner, SortedUniqueAndEveryChangeAnnounced) {
    Stikkrenner t;
    EXPECT_EQ(t.GiTittel(), "Stikkrenner");
    StikkrenneView view;
    t.AttachView(view);
    Lytter lytter;
    EXPECT_TRUE(Legg(t, Stikkrenne(100.0, 1, 0, 0, 0)));
    // Stations are compared exactly, with no tolerance: 100.0000001 is a place of its own beside
    // 100, while a second 100.0 is refused whatever its height.
    EXPECT_TRUE(Legg(t, Stikkrenne(100.0000001, 1, 0, 0, 0)));
    EXPECT_FALSE(Legg(t, Stikkrenne(100.0, 2, 0, 0, 0)));
    // NaN is neither less than nor equal to any number, so it has no place in a sorted table and a
    // plain equality test would not stop it.
    EXPECT_FALSE(Legg(t, Stikkrenne(std::numeric_limits<double>::quiet_NaN(), 2, 0, 0, 0)));
    EXPECT_TRUE(Legg(t, Stikkrenne(50.0, 1, 0, 0, 0)));
    EXPECT_EQ(Stasjoner(t), (std::vector<double>{50, 100, 100.0000001}));
    unsigned i = 0;
    // Index 0 holds station 50, which sorts last once it becomes 200. The index argument goes in
    // as 0 and comes back as 2, the same move the view notes as 0>2.
    ASSERT_TRUE(t.Endre(Stikkrenne(200, 3, 0, 0, 0), i));
    EXPECT_EQ(i, 2u);
    i = 0;
    // Index 0 is now station 100, and 200 belongs to the culvert at index 2, so the change is
    // refused.
    EXPECT_FALSE(t.Endre(Stikkrenne(200, 3, 0, 0, 0), i));
    t.Slett(0);
    t.Toem();
    EXPECT_EQ(view.Take(),
              (std::vector<std::string>{"0:0", "0:1", "0:0", "3:0", "4:0>2", "1:0", "2:0", "5:0"}));
    ASSERT_EQ(lytter.Antall(kCulvertChanged), 6u);
    // The range announced is the same for each change, whichever station it concerned, so a
    // listener cannot tell from it where the table changed.
    for (const auto& h : lytter.hoert) {
        EXPECT_EQ(h.sender, static_cast<Komponent*>(&t));
        EXPECT_EQ(h.fra, -3.4028234663852886e38);
        EXPECT_EQ(h.til, 3.4028234663852886e38);
    }
    EXPECT_TRUE(t.IsDirty());
    // The view is declared after the table and is destroyed first, so it is detached while both
    // still exist.
    t.DetachView(view);
}

TEST(Stikkrenner, Boxes) {
    Stikkrenner t;
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(), ProfilOmraade{}));
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(0, 100), ProfilOmraade{}));
    Legg(t, Stikkrenne(10, 101, 5, 0, 0.5));
    Legg(t, Stikkrenne(20, 99, 5, 0, 0.5));
    Legg(t, Stikkrenne(30, 103, 5, 0, 0.5));
    // Only station 20 lies between 15 and 25. The box keeps the asked range as its sides and takes
    // its heights from the culvert, so both are 99.
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(15, 25), (ProfilOmraade{15, 99, 25, 99})));
    // The upper limit is included: the height 103 belongs to the culvert at exactly 30.
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(10, 30), (ProfilOmraade{10, 99, 30, 103})));
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(31, 40), ProfilOmraade{}));
    // Only inlet heights: the outlets (2.5 m lower) stay out.
    EXPECT_TRUE(Lik(t.GiLengdeprofilUtstrekning(), (ProfilOmraade{10, 99, 30, 103})));
}

TEST(Stikkrenner, StoredFormAllOrNothing) {
    Stikkrenner t;
    Legg(t, Stikkrenne(10, 101, 5, 600, 0.01));
    Legg(t, Stikkrenne(20, 99, 0, 0, 0));
    const std::string text = Psl(t);
    EXPECT_EQ(text, "STRR 1\n2\nSTKR 2\n10\n101\n5\n600\n0.01\nSTKR 2\n20\n99\n0\n0\n0\n");
    Stikkrenner back;
    ReadPsl(back, text);
    EXPECT_EQ(Psl(back), text);
    // back holds two culverts before this read and one after it, so reading replaces the rows and
    // does not add to them.
    ReadPsl(back, tavo::test::readFile(tavo::test::dataDir() / "pipes" / "strr-with-stkr1.psl"));
    EXPECT_EQ(Psl(back), "STRR 1\n1\nSTKR 2\n45\n101.25\n14.5\n800\n0\n");

    const std::string before = Psl(t);
    // In turn: two rows at station 1, a count of 5 with one row, a newer table version, and a row
    // that ends early. t holds two culverts, so both lost rows and rows taken from the bad text
    // would show.
    for (const char* bad : {"STRR 1\n2\nSTKR 2\n1\n0\n0\n0\n0\nSTKR 2\n1\n0\n0\n0\n0\n", "STRR 1\n5\nSTKR 2\n1\n0\n0\n0\n0\n",
                            "STRR 2\n0\n", "STRR 1\n1\nSTKR 2\n1\n0\n"}) {
        EXPECT_THROW(ReadPsl(t, bad), std::runtime_error) << bad;
        EXPECT_EQ(Psl(t), before) << bad;
    }
    EXPECT_EQ(Feil([&] { ReadPsl(t, "STRR 1\n2\nSTKR 2\n1\n0\n0\n0\n0\nSTKR 2\n1\n0\n0\n0\n0\n"); }), "Lesefeil");
}

TEST(Stikkrenner, ReportTable) {
    Stikkrenner t;
    Report::RecordingDoc tom;
    t.GenererRapport(tom);
    // An empty table leaves no report table behind, not even one with headings.
    EXPECT_TRUE(tom.Tabeller().empty());

    Legg(t, Stikkrenne(20, 99, 10, 600, 0.015));
    // Added second but expected as the first row, since the rows follow the station order.
    Legg(t, Stikkrenne(10, 101, 0, 400, 0));
    Report::RecordingDoc doc;
    t.GenererRapport(doc);
    EXPECT_TRUE(doc.FeilVedAvslutning().empty());
    ASSERT_EQ(doc.Tabeller().size(), 1u);
    const Report::RecordedTable& r = doc.Tabeller()[0];
    EXPECT_EQ(r.overskrifter, (std::vector<std::string>{"Profil", "H.inn", "Lengde", "Dim.", "Fall", "H.ut"}));
    const std::vector<std::string> enheter{"(m)", "(m)", "(m)", "(mm)", "(‰)", "(m)"};
    // The formats are fetched from the installed settings in column order, so they must be
    // installed before this runs. The dimension alone has a fixed format.
    const std::vector<TallFormat> formater{*HentTallFormat(Profilnummer), *HentTallFormat(Hoeyde),
                                           *HentTallFormat(Avstand),      TallFormat{6, 0},
                                           *HentTallFormat(Promille),     *HentTallFormat(Hoeyde)};
    ASSERT_EQ(r.kolonner.size(), 6u);
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(r.kolonner[c].tittel, enheter[c]);
        EXPECT_EQ(r.kolonner[c].format, formater[c]);
    }
    ASSERT_EQ(r.rader.size(), 2u);
    // The fall is shown in per mille, so 0.015 becomes 15. The outlet height is worked out for
    // each row: 99 - 10 * 0.015 = 98.85, and with length 0 it stays at 101.
    const std::vector<double> foerste{10, 101, 0, 400, 0, 101};
    const std::vector<double> andre{20, 99, 10, 600, 15, 98.85};
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_TRUE(r.rader[0].celler[c].erTall);
        EXPECT_NEAR(r.rader[0].celler[c].verdi, foerste[c], 1e-12) << c;
        EXPECT_NEAR(r.rader[1].celler[c].verdi, andre[c], 1e-12) << c;
    }
}

// Commands keep a reference to t that is resolved through ref when they are read back, so SetUp
// sets ref before any command exists. The members are destroyed in reverse order: the history, the
// master, ref, then the table.
class StikkrenneHandlingTest : public ::testing::Test {
protected:
    static void Start(Stikkrenner& s) {
        Legg(s, Stikkrenne(10, 101, 8, 600, 0.01));
        Legg(s, Stikkrenne(20, 100, 8, 600, 0.01));
        Legg(s, Stikkrenne(30, 99, 8, 600, 0.01));
    }
    void SetUp() override {
        Start(t);
        ref.stikkrenner = &t;
        history.SetTickSource([this] { return now += 1000; });
    }

    std::uint32_t now = 0;
    Stikkrenner t;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    Action::History history;
};

TEST_F(StikkrenneHandlingTest, EachCommandRunsUndoesRedoesAndReplays) {
    struct Case {
        const char* beskrivelse;
        std::function<std::unique_ptr<Action::Command>()> lag;
        std::vector<double> stasjoner;
    };
    // Each case works on the table left by the one before. Station 5 is offered index 2 but sorts
    // to index 0, hence #1. The change takes index 1, station 10, to 35 and is described by its
    // old place, #2.
    const std::vector<Case> cases{
        {"tilføying av stikkrenne #1",
         [&] { return std::make_unique<TilfoeyStikkrenne>(t, Stikkrenne(5, 102, 6, 400, 0.02), 2); },
         {5, 10, 20, 30}},
        // Past its neighbours: undo finds it at its new index.
        {"endring av stikkrenne #2",
         [&] { return std::make_unique<EndreStikkrenne>(t, Stikkrenne(35, 98, 6, 400, 0.02), 1); },
         {5, 20, 30, 35}},
        {"sletting av stikkrenne #1", [&] { return std::make_unique<SlettStikkrenne>(t, 0); }, {20, 30, 35}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beskrivelse);
        const std::string foer = Psl(t);
        auto command = c.lag();
        ASSERT_NO_THROW(history.Execute(*command));
        EXPECT_EQ(Stasjoner(t), c.stasjoner);
        const std::string etter = Psl(t);
        EXPECT_EQ(history.At(history.Position() - 1).Description(), c.beskrivelse);
        history.Undo();
        EXPECT_EQ(Psl(t), foer);
        history.Redo();
        EXPECT_EQ(Psl(t), etter);
    }
    const auto& endre = dynamic_cast<EndreStikkrenne&>(history.At(1));
    // The change ended at index 3 in 5, 20, 30, 35. Undo needs this number, because index 1 by
    // then holds station 20.
    EXPECT_EQ(endre.NyIndeks(), 3);

    // Replayed from the stored history on a fresh table with the starting culverts.
    const std::string text = Psl(history);
    // The 0 after the memento is the index the culvert really got, not the 2 given to the
    // constructor.
    EXPECT_EQ(text.find("CSRT 1\nCSRB 1\nCMND 1\nSTRR\nCTMD 1\nSTKR 2\\n5\\n102\\n6\\n400\\n0.02\\n\n0\n") !=
                  std::string::npos,
              true)
        << text;
    Stikkrenner fresh;
    Start(fresh);
    // Must come before the commands are read and done, or they would work on t, which already
    // holds their results.
    ref.stikkrenner = &fresh;
    Action::History back;
    ReadPsl(back, text);
    EXPECT_EQ(Psl(back), text);
    for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
    EXPECT_EQ(Psl(fresh), Psl(t));
    ref.stikkrenner = &t;
}

TEST_F(StikkrenneHandlingTest, RefusalsChangeNothing) {
    const std::string foer = Psl(t);
    struct Case {
        const char* feil;
        std::function<std::unique_ptr<Action::Command>()> lag;
    };
    // The first two clash with the stations at 20 and 30. In the third, station 31 is free, but
    // index 3 is one past the last of three culverts, so only the index can be the cause.
    const std::vector<Case> cases{
        // A refusal of the table names the culvert and the rule it breaks.
        {"Tilfoey sviktet: stikkrenna i profilnummer 20 kan ikke brukes, fordi en annen stikkrenne har samme "
         "profilnummer",
         [&] { return std::make_unique<TilfoeyStikkrenne>(t, Stikkrenne(20, 0, 0, 0, 0), 0); }},
        {"Endre sviktet: stikkrenna i profilnummer 30 kan ikke brukes, fordi en annen stikkrenne har samme "
         "profilnummer",
         [&] { return std::make_unique<EndreStikkrenne>(t, Stikkrenne(30, 0, 0, 0, 0), 0); }},
        {"Endre sviktet", [&] { return std::make_unique<EndreStikkrenne>(t, Stikkrenne(31, 0, 0, 0, 0), 3); }},
        {"Slett sviktet", [&] { return std::make_unique<SlettStikkrenne>(t, 3); }},
    };
    for (const Case& c : cases) {
        auto command = c.lag();
        EXPECT_EQ(Feil([&] { history.Execute(*command); }), c.feil);
        EXPECT_EQ(Psl(t), foer);
        // Written, read back and done again: the same refusal.
        auto back = Persistent::Master::Instance().Create(command->Tag());
        ReadPsl(*back, Psl(*command));
        // Do is called directly, not through the history, so the later check that the history is
        // empty speaks only of the refused Execute calls.
        EXPECT_EQ(Feil([&] { dynamic_cast<Action::Command&>(*back).Do(); }), c.feil);
        EXPECT_EQ(Psl(t), foer);
    }
    EXPECT_TRUE(history.IsEmpty());
    SlettStikkrenne s;
    // The command's own version is accepted; the newer number is on its base CSRB.
    EXPECT_THROW(ReadPsl(s, "CSRS 1\nCSRB 2\nCMND 1\nSTRR\nCTMD 1\n\n0\n"), Persistent::XVersion);

    // A file holding two culverts at one station is refused in the words of the
    // replayed command.
    std::string fil = Psl(t);
    const auto at = fil.find("STKR 2\n30\n");
    ASSERT_NE(at, std::string::npos) << fil;
    // The searched text is ten characters long. Changing 30 to 20 makes the last row clash with
    // the one before it.
    fil.replace(at, 10, "STKR 2\n20\n");
    Stikkrenner lest;
    try {
        ReadPsl(lest, fil);
        ADD_FAILURE() << "read";
    } catch (const Persistent::XLesefeil& e) {
        // The reason stands alone here, without the "Tilfoey sviktet: " or "Endre sviktet: " that
        // a command puts in front.
        EXPECT_EQ(e.Grunn(), "stikkrenna i profilnummer 20 kan ikke brukes, fordi en annen stikkrenne har samme profilnummer");
    }
}

// A culvert's fall is kept as a ratio and typed in per mille: a file or a replayed
// command holding a fall keeps the range it is typed with, and refuses a fall of 2
// (2000 per mille) in the words that refuse the typed 2000.
TEST_F(StikkrenneHandlingTest, AFallKeepsTheRangeItIsTypedWithInAFileAndAMemento) {
    // The limits themselves are taken: 1.0 and -1.0 are 1000 and -1000 per mille, while 2.0 and
    // -2.0 are refused.
    const struct {
        double fall;
        bool refused;
    } cases[] = {{2.0, true}, {100.0, true}, {-2.0, true}, {1.0, false}, {-1.0, false}, {0.02, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        Stikkrenne med(35, 98, 6, 400, 0.0);
        // The setter accepts a fall outside the range, which is how a text with such a fall can be
        // written here; the refusal is expected when that text is read or the command done.
        med.SettFall(c.fall);
        const std::string typed =
            PSL::TypedRoadValueRefusal(PSL::RoadQuantity::PerMille, c.fall * 1000.0).value_or("");
        // Ties the refused flag to the rule for typed values, so the table of cases cannot drift
        // away from it.
        EXPECT_EQ(typed.empty(), !c.refused) << typed;
        // The words of a read refusal name the same kind and value as the typed one.
        const auto same = [&](const std::function<void()>& read) {
            try {
                read();
                // Reached only when nothing was thrown, which is right only for a fall within the
                // range.
                EXPECT_FALSE(c.refused) << "taken";
            } catch (const PSL::XOutOfRoadRange& e) {
                EXPECT_TRUE(c.refused);
                EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PerMille);
                EXPECT_DOUBLE_EQ(e.Value(), c.fall * 1000.0);
                // The exception carries the value in per mille, not the stored ratio, so a fall of
                // 2.0 gives the text for 2000.
                EXPECT_EQ(PSL::TypedOutOfRoadRangeText(e.Quantity(), e.Value()), typed);
            } catch (const PSL::XMadeOutOfRoadRange& e) {
                // A replayed command names the culvert it would change.
                EXPECT_TRUE(c.refused);
                // Only the kind and the value are compared here, since this message also names the
                // culvert and so differs from the typed one.
                EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::PerMille);
                EXPECT_DOUBLE_EQ(e.Value(), c.fall * 1000.0);
            }
        };
        // In a project file.
        Stikkrenner fil;
        Legg(fil, med);
        const std::string tekst = Psl(fil);
        same([&] {
            Stikkrenner lest;
            ReadPsl(lest, tekst);
        });
        // In a replayed command's memento.
        EndreStikkrenne endre(t, med, 1);
        // Written without being done, so t is unchanged and the new culvert travels in the
        // memento.
        const std::string kommando = Psl(endre);
        same([&] {
            auto back = Persistent::Master::Instance().Create(endre.Tag());
            ReadPsl(*back, kommando);
            dynamic_cast<Action::Command&>(*back).Do();
            // Puts t back for the next case. Left done, the table would hold 10, 30, 35, and the
            // next accepted fall would try to move index 1 to 35, which is then taken.
            dynamic_cast<Action::Command&>(*back).Undo();
        });
    }
}

}  // namespace
