#include "app/shell/Bakgrunnsberegning.h"
#include "app/shell/NyligeFiler.h"
#include "app/shell/Verktoey.h"
#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace fs = std::filesystem;

TEST(TekstTilHeltall, ReadsTheLeadingNumber) {
    struct Tilfelle {
        const char* tekst;
        unsigned verdi;
    };
    for (const Tilfelle t : {Tilfelle{"12", 12}, {"  7 og mer", 7}, {"42abc", 42}, {"", 0}, {"abc", 0},
                             {"-3", 0}, {"\t 0009", 9}, {"99999999999", 0}})
        EXPECT_EQ(TekstTilHeltall(t.tekst), t.verdi) << '"' << t.tekst << '"';
}

TEST(Rekursjonsvakt, OnlyTheOutermostGuardClearsTheFlag) {
    bool flagg = false;
    {
        Rekursjonsvakt ytre(flagg);
        EXPECT_TRUE(ytre.Eier());
        EXPECT_TRUE(flagg);
        {
            Rekursjonsvakt indre(flagg);
            EXPECT_FALSE(indre.Eier());
        }
        EXPECT_TRUE(flagg);
    }
    EXPECT_FALSE(flagg);
    try {
        Rekursjonsvakt vakt(flagg);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flagg);
}

TEST(Kommandolinje, QuotedArgumentsKeepTheirBlanks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(DelKommandolinje("\"/tmp/mine prosjekter/a.psl\""), (V{"/tmp/mine prosjekter/a.psl"}));
    EXPECT_EQ(DelKommandolinje("a.psl b.tit"), (V{"a.psl", "b.tit"}));
    EXPECT_EQ(DelKommandolinje("   a.psl   \"b c.tit\"  d"), (V{"a.psl", "b c.tit", "d"}));
    EXPECT_EQ(DelKommandolinje("\"\" x \"uten slutt"), (V{"x", "uten slutt"}));
    EXPECT_EQ(DelKommandolinje(""), V{});
    // The program's arguments become a text that parses back to them.
    const V argumenter{"/tmp/a b/c.psl", "d.tit", "e f", "veg\nUtgangspunkt=offer.txt\n.psl", "g\r\nh", "i\tj"};
    EXPECT_EQ(DelKommandolinje(LagKommandolinje(argumenter)), argumenter);
}

TEST(Filendelse, LowerCaseFromTheLastDotOfTheName) {
    EXPECT_EQ(Filendelse("/a/b/Vei.TIT"), ".tit");
    EXPECT_EQ(Filendelse("/a.b/vei"), "");
    EXPECT_EQ(Filendelse(".dxf"), ".dxf");
    EXPECT_EQ(Filendelse("x.tar.GZ"), ".gz");
}

TEST(NyligeFiler, KeepsFourNewestFirstInTheSettingsFile) {
    const fs::path mappe = tavo::test::freshDir("nylige");
    const fs::path ini = mappe / "tavowin.ini";
    NyligeFiler liste(ini);
    for (const char* navn : {"a.psl", "b.psl", "c.psl", "d.psl", "e.psl", "b.psl"}) ASSERT_TRUE(liste.LeggTil(mappe / navn));
    ASSERT_EQ(liste.Filer().size(), 4u);
    EXPECT_EQ(liste.Filer()[0], mappe / "b.psl");
    EXPECT_EQ(liste.Filer()[1], mappe / "e.psl");
    EXPECT_EQ(liste.Filer()[3], mappe / "c.psl");
    NyligeFiler lest(ini);
    lest.Les();
    EXPECT_EQ(lest.Filer(), liste.Filer());
    EXPECT_EQ(platform::Profile("Nylige filer", ini).GetString("Fil1"), (mappe / "b.psl").string());
}

TEST(NyligeFiler, MenuTextsStayWithinFortyCharacters) {
    EXPECT_EQ(NyligeFiler::Menytekst(0, "/tmp/a.psl"), "&1 a.psl (/tmp)");
    const std::string lang = "/home/bruker/prosjekter/2026/veier/fylkesvei/strekning.psl";
    const std::string kort = NyligeFiler::Forkort(lang, 40);
    EXPECT_EQ(kort.size(), 40u);
    EXPECT_EQ(kort, "/home/bruker/prosjekter.../strekning.psl");
    EXPECT_EQ(kort.substr(kort.size() - 13), "strekning.psl");
    const std::string navn(60, 'x');
    EXPECT_EQ(NyligeFiler::Forkort("/a/" + navn, 40).size(), 40u);
    // A name too long by itself keeps its start and, twice as long, its end: the
    // road the project is about, and the extension.
    EXPECT_EQ(NyligeFiler::Forkort("/p/Reguleringsplan gang- og sykkelveg langs fylkesvegen, Fv 704 Tanemsbrua.psl", 40),
              "Reguleringsp...en, Fv 704 Tanemsbrua.psl");
}

// Every entry of the list in one form, its name and then its folder in brackets,
// whether its path is short or long, in at most 40 characters after "&n ". Entries
// of the same name read differently, by the folders where they part.
TEST(NyligeFiler, EveryEntryShowsItsNameAndItsFolderTheSameWay) {
    struct Tilfelle {
        const char* hva;
        std::vector<std::filesystem::path> filer;
        std::vector<std::string> tekster;
    };
    const Tilfelle tilfeller[] = {
        {"short and long paths",
         {"/tmp/a.psl", "/home/bruker/prosjekter/2026/veier/fylkesvei/strekning.psl",
          "/p/Reguleringsplan gang- og sykkelveg langs fylkesvegen, Fv 704 Tanemsbrua.psl"},
         {"&1 a.psl (/tmp)", "&2 strekning.psl (.../2026/veier/fylkesvei)",
          "&3 Reguler... Tanemsbrua.psl (/p)"}},
        {"one name in two folders that part near the root",
         {"/data/nord/prosjekter/2026/veier/fylkesvei/veg.psl", "/data/sor/prosjekter/2026/veier/fylkesvei/veg.psl",
          "/data/nord/prosjekter/2026/veier/fylkesvei/annen.psl"},
         {"&1 veg.psl (.../nord/.../fylkesvei)", "&2 veg.psl (.../sor/.../fylkesvei)",
          "&3 annen.psl (.../2026/veier/fylkesvei)"}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const std::vector<std::string> tekster = NyligeFiler::Menytekster(t.filer);
        EXPECT_EQ(tekster, t.tekster);
        for (std::size_t i = 0; i < tekster.size(); ++i) {
            EXPECT_LE(tekster[i].size(), 3 + NyligeFiler::kTekstlengde) << tekster[i];
            const std::string navn = t.filer[i].filename().string();
            // The name first (or its start, where it is too long), the folder after it.
            EXPECT_EQ(tekster[i].compare(3, 5, navn, 0, 5), 0) << tekster[i];
            EXPECT_EQ(tekster[i].back(), ')') << tekster[i];
        }
        for (std::size_t i = 0; i < tekster.size(); ++i)
            for (std::size_t j = i + 1; j < tekster.size(); ++j)
                EXPECT_NE(tekster[i].substr(3), tekster[j].substr(3));
    }
}

namespace {

// Cross-sections that are computed when asked, recording the order.
struct Kilde : Tverrprofilkilde {
    explicit Kilde(std::vector<bool> gyldig) : gyldig(std::move(gyldig)) {}
    bool ResultatGyldig() const override { return false; }
    int Antall() const override { return static_cast<int>(gyldig.size()); }
    bool ErBeregnet(int i) const override { return gyldig[i]; }
    void Beregn(int i) override {
        beregnet.push_back(i);
        if (!feiler) gyldig[i] = true;
    }
    std::vector<bool> gyldig;
    std::vector<int> beregnet;
    bool feiler = false;
};

}  // namespace

// Interrupted after cross-section 5 of 10, the next idle period starts at 5 and the
// round ends after the other five.
TEST(Bakgrunnsberegning, KeepsItsPositionAcrossIdlePeriods) {
    Kilde kilde(std::vector<bool>(10, false));
    Bakgrunnsberegning b;
    int sett = 0;
    EXPECT_TRUE(b.Steg(kilde, [&] { return ++sett == 5; }));
    EXPECT_EQ(b.Posisjon(), 5);
    EXPECT_EQ(kilde.beregnet, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(b.Steg(kilde, [] { return false; }));
    EXPECT_EQ(kilde.beregnet, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(b.Posisjon(), 0);
    EXPECT_FALSE(b.IRunde());
    EXPECT_EQ(Beregningsgrad(&kilde), 100);
}

// A caller that yields after every cross-section still ends its round.
TEST(Bakgrunnsberegning, OneCrossSectionATurnEndsTheRound) {
    Kilde kilde(std::vector<bool>(6, false));
    kilde.gyldig[2] = true;
    Bakgrunnsberegning b;
    int turer = 1;
    while (b.Steg(kilde, [] { return true; })) ++turer;
    EXPECT_EQ(turer, 6);
    EXPECT_EQ(kilde.beregnet, (std::vector<int>{0, 1, 3, 4, 5}));
    // The next round starts where the last one ended.
    kilde.gyldig[4] = false;
    while (b.Steg(kilde, [] { return true; })) {
    }
    EXPECT_EQ(kilde.beregnet.back(), 4);
}

// All valid but the overall result not: each idle period is one full round.
TEST(Bakgrunnsberegning, AFullRoundEndsTheWork) {
    Kilde kilde(std::vector<bool>(4, true));
    Bakgrunnsberegning b;
    EXPECT_FALSE(b.Steg(kilde, [] { return false; }));
    EXPECT_TRUE(kilde.beregnet.empty());
    // One that fails stays invalid and is tried again next round.
    Kilde feil(std::vector<bool>{true, false, true});
    feil.feiler = true;
    EXPECT_FALSE(b.Steg(feil, [] { return false; }));
    EXPECT_FALSE(b.Steg(feil, [] { return false; }));
    EXPECT_EQ(feil.beregnet, (std::vector<int>{1, 1}));
}

// A round that leaves cross-sections invalid has found those that cannot be computed;
// the calculation has ended with them while no other one waits.
TEST(Bakgrunnsberegning, CrossSectionsThatCannotBeComputed) {
    Kilde kilde(std::vector<bool>{false, true, false, false});
    kilde.feiler = true;
    Bakgrunnsberegning b;
    EXPECT_EQ(IkkeBeregnetNaarFerdig(&kilde, b), -1);  // not tried yet
    EXPECT_TRUE(b.Steg(kilde, [] { return true; }));
    EXPECT_EQ(IkkeBeregnetNaarFerdig(&kilde, b), -1);  // still at work
    while (b.Steg(kilde, [] { return true; })) {
    }
    EXPECT_EQ(kilde.beregnet, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(b.GiUberegnelige(), 3);
    EXPECT_EQ(IkkeBeregnetNaarFerdig(&kilde, b), 3);
    // Another one to compute: work to do again, until a round has tried it.
    kilde.feiler = false;
    kilde.gyldig[1] = false;
    EXPECT_EQ(IkkeBeregnetNaarFerdig(&kilde, b), -1);
    while (b.Steg(kilde, [] { return true; })) {
    }
    EXPECT_EQ(b.GiUberegnelige(), 0);
    EXPECT_EQ(IkkeBeregnetNaarFerdig(&kilde, b), 0);
    EXPECT_EQ(IkkeBeregnetNaarFerdig(nullptr, b), -1);
    EXPECT_EQ(kilde.beregnet.size(), 7u);
}

TEST(Bakgrunnsberegning, ShareOfComputedCrossSections) {
    EXPECT_EQ(Beregningsgrad(nullptr), -1);
    EXPECT_EQ(Beregningsgrad(&static_cast<const Kilde&>(Kilde({}))), -1);
    EXPECT_EQ(Beregningsgrad(&static_cast<const Kilde&>(Kilde({true, false, true}))), 67);
    EXPECT_EQ(Beregningsgrad(&static_cast<const Kilde&>(Kilde({false, false, false}))), 0);
    EXPECT_EQ(Beregningsgrad(&static_cast<const Kilde&>(Kilde({true, true}))), 100);
}

namespace {

// A calculation that succeeds when allowed, counting its runs.
class Snitt : public Beregning {
public:
    bool lykkes = true;
    int kjoeringer = 0;

protected:
    bool UtfoerBeregning() override {
        ++kjoeringer;
        return lykkes;
    }
};

struct Tabell {
    std::vector<Snitt> snitt;
    unsigned GiAntall() const { return static_cast<unsigned>(snitt.size()); }
    Snitt& Element(unsigned i) { return snitt.at(i); }
    const Snitt& Element(unsigned i) const { return snitt.at(i); }
};

}  // namespace

// The source over a table of calculations: the idle round computes what is not
// calculated, and a failure stays to be tried again.
TEST(Bakgrunnsberegning, TableSourceComputesTheElements) {
    Tabell tabell;
    tabell.snitt.resize(4);
    tabell.snitt[2].lykkes = false;
    tabell.snitt[3].Beregn();
    Snitt prosjekt;
    prosjekt.lykkes = false;
    Tabellkilde<Tabell> kilde(tabell, prosjekt);
    EXPECT_EQ(Beregningsgrad(&kilde), 25);
    Bakgrunnsberegning b;
    EXPECT_FALSE(b.Steg(kilde, [] { return false; }));
    EXPECT_EQ(Beregningsgrad(&kilde), 75);
    EXPECT_EQ(tabell.snitt[3].kjoeringer, 1) << "a calculated one is not computed again";
    EXPECT_FALSE(b.Steg(kilde, [] { return false; }));
    EXPECT_EQ(tabell.snitt[2].kjoeringer, 2);
    // Once the project's own result is valid there is nothing to do.
    prosjekt.lykkes = true;
    prosjekt.Beregn();
    EXPECT_FALSE(b.Steg(kilde, [] { return false; }));
    EXPECT_EQ(tabell.snitt[2].kjoeringer, 2);
}

// A drawing or map file is known by its first bytes, whatever its name says; nothing
// else, and nothing that is not a regular file, is taken for one.
TEST(Tegningsformat, ByWhatTheFileHoldsWhateverItsName) {
    const fs::path mappe = tavo::test::freshDir("tegningsformat");
    const std::string binaer(std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0\0SECTION\0", 10));
    struct Tilfelle {
        const char* navn;
        std::string innhold;
        Tegningsformat format;
    };
    const std::vector<Tilfelle> tilfeller = {
        {"kart.dxfb", binaer, Tegningsformat::DXF},
        {"kart", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n", Tegningsformat::DXF},
        {"kart.txt", "\xEF\xBB\xBF" "999\ndxflib\n0\nSECTION\n", Tegningsformat::DXF},
        {"kart.dat", "\n.HODE\n..TEGNSETT ISO8859-1\n", Tegningsformat::SOSI},
        {"senter.tit", "10      1.000      0.000\n", Tegningsformat::Ukjent},
        {"tom.dxfb", "", Tegningsformat::Ukjent},
        {"kort.dxfb", "AutoCAD Binary", Tegningsformat::Ukjent},
        // What the file holds wins over what its name says; a file of neither form
        // is of neither whatever its name.
        {"feil.dxf", ".HODE\n", Tegningsformat::SOSI},
        {"feil.SOS", "0\nSECTION\n", Tegningsformat::DXF},
        {"binaer.sos", binaer, Tegningsformat::DXF},
        {"tekst.dxf", "Hei verden\n", Tegningsformat::Ukjent},
        {"tekst.sos", "Hei verden\n", Tegningsformat::Ukjent},
        // Comment lines before the head, as the SOSI reader passes them over.
        {"kommentar.sos", "! laget av et annet program\n\n!\n.HODE\n", Tegningsformat::SOSI},
        // A byte-order mark before the head or its comments, as an editor that saves
        // UTF-8 puts it.
        {"merket.sos", "\xEF\xBB\xBF" ".HODE\n..TEGNSETT UTF-8\n", Tegningsformat::SOSI},
        {"merket-kommentar.sos", "\xEF\xBB\xBF" "! utf-8\n.HODE\n", Tegningsformat::SOSI},
    };
    for (const Tilfelle& t : tilfeller) {
        tavo::test::writeFile(mappe / t.navn, t.innhold);
        EXPECT_EQ(FinnTegningsformat(mappe / t.navn), t.format) << t.navn;
    }
    EXPECT_EQ(FinnTegningsformat(mappe / "finnes-ikke.dxfb"), Tegningsformat::Ukjent);
    EXPECT_EQ(FinnTegningsformat(mappe), Tegningsformat::Ukjent);
    // A FIFO is not opened, so that nothing waits for a writer.
    const fs::path fifo = mappe / "kart.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(FinnTegningsformat(fifo), Tegningsformat::Ukjent);
}
