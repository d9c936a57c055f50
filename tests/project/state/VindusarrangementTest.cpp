// Window arrangements, the project state that holds one, and the stored window state.

#include "core/persistent/Persistent.h"
#include "platform/Text.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/admin/AdmInfo.h"
#include "project/quantities/Korreksjonsfaktorer.h"
#include "project/state/ProsjektTilstand.h"
#include "project/state/Vindusarrangement.h"
#include "project/state/VindusTilstand.h"
#include "tests/support/TestEnvironment.h"
#include "ui/presets/Oppsett.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

std::string Skriv(const Persistent::Class& objekt) {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    objekt.Write(out);
    return tekst.str();
}

template <class T>
void Les(T& t, const std::string& tekst) {
    std::istringstream kilde(tekst);
    PSL::TIStream_PSL in(kilde);
    t.Read(in);
}

VindusTilstand Tilstand() {
    VindusTilstand t;
    t.visning = VindusTilstand::kMinimert;
    t.minX = -1;
    t.minY = -2;
    t.maksX = 3;
    t.maksY = 4;
    t.venstre = 10;
    t.hoeyre = 400;
    t.topp = 20;
    t.bunn = 300;
    return t;
}

}  // namespace

TEST(VindusTilstand, WritesShowStatePositionsAndLeftRightTopBottom) {
    EXPECT_EQ(Tilstand().SomTekst(), "PMCW 1\n2\n-1\n-2\n3\n4\n10\n400\n20\n300\n");
    VindusTilstand t;
    t.LesTekst(Tilstand().SomTekst());
    EXPECT_EQ(t, Tilstand());
}

TEST(VindusTilstand, CarriesThePropertiesObjectsTheWindowHas) {
    // Any persistent object stands for a graphic window's properties here.
    const Massebalanse::Korreksjonsfaktorer egenskaper(1.5, 2.5, 3.5);
    const std::string tekst = Tilstand().SomTekst(&egenskaper);
    EXPECT_EQ(tekst, "PMCW 1\n2\n-1\n-2\n3\n4\n10\n400\n20\n300\nKFAK 1\n1.5\n2.5\n3.5\n");
    Massebalanse::Korreksjonsfaktorer lest;
    VindusTilstand t;
    t.LesTekst(tekst, &lest);
    EXPECT_EQ(lest, egenskaper);
    // The stored object must be of the window's own class.
    VindusTilstand u;
    ProsjektTilstand feilKlasse;
    EXPECT_THROW(u.LesTekst(tekst, &feilKlasse), Persistent::XType);
    EXPECT_EQ(u, VindusTilstand());
}

// The station a window stood at is version 2; the tab a window of several tables
// shows, when not its first, is version 3 with flags saying which values follow.
// Each form reads back to the same state and writes the same text; flags or a tab
// that no window has are damage, refused with the state as it was.
TEST(VindusTilstand, KeepsTheStationAndTheTabInTheFormsTheyNeed) {
    struct Tilfelle {
        std::optional<double> profilnummer;
        std::optional<std::int32_t> fane;
        std::string hale;  // after the placement
        int versjon;
    };
    const Tilfelle tilfeller[] = {
        {std::nullopt, std::nullopt, "", 1},
        {120.5, std::nullopt, "120.5\n", 2},
        {std::nullopt, 3, "2\n3\n", 3},
        {120.5, 3, "3\n120.5\n3\n", 3},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hale);
        VindusTilstand t = Tilstand();
        t.profilnummer = c.profilnummer;
        t.fane = c.fane;
        const std::string tekst = t.SomTekst();
        EXPECT_EQ(tekst, "PMCW " + std::to_string(c.versjon) + "\n2\n-1\n-2\n3\n4\n10\n400\n20\n300\n" + c.hale);
        VindusTilstand lest;
        lest.LesTekst(tekst);
        EXPECT_EQ(lest, t);
        EXPECT_EQ(lest.SomTekst(), tekst);
    }
    for (const std::string hale : {"4\n", "-1\n", "2\n-1\n", "1\nnan\n"}) {
        SCOPED_TRACE(hale);
        VindusTilstand u;
        EXPECT_ANY_THROW(u.LesTekst("PMCW 3\n2\n-1\n-2\n3\n4\n10\n400\n20\n300\n" + hale));
        EXPECT_EQ(u, VindusTilstand());
    }
}

TEST(Vindusarrangement, Version5RoundTrip) {
    Vindusarrangement a;
    a.LeggTil("class LengdeprofilView", Tilstand().SomTekst());
    a.LeggTil("class KostnaderView", "PMCW 1\n1\n0\n0\n0\n0\n0\n10\n0\n10\n");
    const std::string tekst = Skriv(a);
    EXPECT_EQ(tekst,
              "VARR 5\n2\nclass LengdeprofilView\nPMCW 1\\n2\\n-1\\n-2\\n3\\n4\\n10\\n400\\n20\\n300\\n\n"
              "class KostnaderView\nPMCW 1\\n1\\n0\\n0\\n0\\n0\\n0\\n10\\n0\\n10\\n\n");
    Vindusarrangement b;
    Les(b, tekst);
    EXPECT_EQ(b.Vinduer(), a.Vinduer());
    EXPECT_EQ(Skriv(b), tekst);
    // A version-5 arrangement keeps an old name as it is.
    Vindusarrangement c;
    Les(c, "VARR 5\n1\nclass LPGrafiskView\nx\n");
    EXPECT_EQ(c.Vinduer().at(0).klassenavn, "class LPGrafiskView");
}

TEST(Vindusarrangement, Version3TranslatesOldNamesAndReadsInlineTexts) {
    const std::string tekst =
        "VARR 3\n3\n"
        "class LPGrafiskView\nPMCW 1\n1\n0\n0\n0\n0\n0\n100\n0\n50\n"
        "class HPGrafiskView\nPMCW 1\n3\n"
        "class EgenView\nPMCW 1\n";
    Vindusarrangement a;
    Les(a, tekst);
    ASSERT_EQ(a.Vinduer().size(), 3u);
    EXPECT_EQ(a.Vinduer()[0].klassenavn, "class LengdeprofilView");
    EXPECT_EQ(a.Vinduer()[0].tekst, "PMCW 1\n1\n0\n0\n0\n0\n0\n100\n0\n50\n");
    EXPECT_EQ(a.Vinduer()[1].klassenavn, "class HorisontalplanView");
    EXPECT_EQ(a.Vinduer()[1].tekst, "PMCW 1\n3\n");
    EXPECT_EQ(a.Vinduer()[2].klassenavn, "class EgenView");
    // The last text ends at the end of the input.
    EXPECT_EQ(a.Vinduer()[2].tekst, "PMCW 1\n");
    VindusTilstand t;
    t.LesTekst(a.Vinduer()[0].tekst);
    EXPECT_EQ(t.hoeyre, 100);
    EXPECT_EQ(t.bunn, 50);
}

TEST(Vindusarrangement, OldNameTable) {
    const std::pair<const char*, const char*> tabell[] = {
        {"class HorisontalkurvaturView", "class HorisontalkurvaturDataView"},
        {"class HPGrafiskView", "class HorisontalplanView"},
        {"class LPGrafiskView", "class LengdeprofilView"},
        {"class ProfilNormalView", "class NormalprofilView"},
        {"class VertikalkurvaturView", "class VertikalkurvaturDataView"},
        {"class KostnaderView", "class KostnaderView"},
    };
    for (const auto& [gammel, ny] : tabell) EXPECT_EQ(Vindusarrangement::OversettGammeltNavn(gammel), ny);
}

TEST(Vindusarrangement, Version4KeepsNamesAndReadsInline) {
    Vindusarrangement a;
    Les(a, "VARR 4\n2\nclass LPGrafiskView\nA\nB\nclass KostnaderView\nC\n");
    ASSERT_EQ(a.Vinduer().size(), 2u);
    EXPECT_EQ(a.Vinduer()[0].klassenavn, "class LPGrafiskView");
    EXPECT_EQ(a.Vinduer()[0].tekst, "A\nB\n");
    EXPECT_EQ(a.Vinduer()[1].tekst, "C\n");
}

TEST(Vindusarrangement, DamagedArrangementThrowsAndKeepsTheOldOne) {
    Vindusarrangement a;
    a.LeggTil("class KostnaderView", "x");
    const std::string skadde[] = {
        "VARR 5\n3\nclass A\nx\n",            // fewer entries than counted
        "VARR 5\n99999999999\nclass A\nx\n",  // a count the input cannot hold
        "VARR 6\n0\n",                        // newer version
        "VKRV 5\n0\n",                        // another tag
    };
    for (const auto& tekst : skadde) {
        SCOPED_TRACE(tekst);
        EXPECT_ANY_THROW(Les(a, tekst));
        ASSERT_EQ(a.Vinduer().size(), 1u);
        EXPECT_EQ(a.Vinduer()[0].tekst, "x");
    }
}

// A project file's preset is named by its whole path, readable: only what a preset
// name may not hold, '%', control characters and what Windows-1252 lacks are written
// as "%XX". Different paths give different names.
TEST(Vindusarrangement, PresetNameOfAProjectFile) {
    struct Tilfelle {
        const char* sti;
        const char* navn;
    };
    const Tilfelle tilfeller[] = {
        {"/prosjekter/Riksveg7.psl", "__FILE_%2Fprosjekter%2FRiksveg7.psl__"},
        {"/a/veg.psl", "__FILE_%2Fa%2Fveg.psl__"},
        {"/b/veg.psl", "__FILE_%2Fb%2Fveg.psl__"},
        {"/a/./c/../veg.psl", "__FILE_%2Fa%2Fveg.psl__"},
        {"/mine veier/R\xC3\xB8" "dberg.v2.psl", "__FILE_%2Fmine veier%2FR\xF8" "dberg.v2.psl__"},
        {"/x/a:b*c?d\"e<f>g|h\\i%j.psl", "__FILE_%2Fx%2Fa%3Ab%2Ac%3Fd%22e%3Cf%3Eg%7Ch%5Ci%25j.psl__"},
        {"/x/\tny\x7F.psl", "__FILE_%2Fx%2F%09ny%7F.psl__"},
        // The euro sign is in Windows-1252; a Chinese character and a stray byte are
        // not.
        {"/x/\xE2\x82\xAC.psl", "__FILE_%2Fx%2F\x80.psl__"},
        {"/x/\xE4\xB8\xAD.psl", "__FILE_%2Fx%2F%E4%B8%AD.psl__"},
        {"/x/\xF8.psl", "__FILE_%2Fx%2F%F8.psl__"},
    };
    for (const Tilfelle& t : tilfeller) EXPECT_EQ(ArrangementNavnForFil(t.sti), t.navn) << t.sti;
    // A relative path is taken from the current folder.
    EXPECT_EQ(ArrangementNavnForFil("veg.psl"), ArrangementNavnForFil(std::filesystem::current_path() / "veg.psl"));
}

// A path too long for a file name keeps its end after a hash of the whole, so that
// two long paths that differ only far from their end still differ.
TEST(Vindusarrangement, PresetNameOfALongPathFitsAFileName) {
    const std::string dyp = "/" + std::string(150, 'a') + "/" + std::string(150, '\xC3') ;
    std::string lang1 = "/1";
    std::string lang2 = "/2";
    for (int i = 0; i < 20; ++i) {
        lang1 += "/mappe\xC3\xB8" + std::to_string(i);
        lang2 += "/mappe\xC3\xB8" + std::to_string(i);
    }
    lang1 += "/veg.psl";
    lang2 += "/veg.psl";
    const std::string a = ArrangementNavnForFil(lang1);
    const std::string b = ArrangementNavnForFil(lang2);
    EXPECT_NE(a, b);
    for (const std::string& navn : {a, b, ArrangementNavnForFil(dyp)}) {
        SCOPED_TRACE(navn);
        EXPECT_LE(platform::toUtf8(navn + ".VARR").size(), 255u);
        EXPECT_EQ(navn.rfind("__FILE_", 0), 0u);
        EXPECT_EQ(navn.substr(navn.size() - 2), "__");
    }
    // The end of the path, from a whole folder on.
    const std::string slutt = "%2Fmappe\xF8" "19%2Fveg.psl__";
    EXPECT_EQ(a.substr(a.size() - slutt.size()), slutt);
    EXPECT_EQ(a.substr(23, 4), "~%2F");
}

// The name of the first versions: the file's name alone, kept to read old presets.
TEST(Vindusarrangement, PresetNameByTheFileNameAlone) {
    EXPECT_EQ(ArrangementNavnForFilstamme("/prosjekter/Riksveg7.psl"), "__FILE_Riksveg7__");
    EXPECT_EQ(ArrangementNavnForFilstamme("R\xC3\xB8" "dberg.v2.psl"), "__FILE_R\xF8" "dberg.v2__");
}

TEST(ProsjektTilstand, HoldsTheArrangementAsAnEmbeddedObject) {
    ProsjektTilstand t;
    EXPECT_EQ(Skriv(t), "EKST 1\nVARR 5\n0\n");
    t.GiArrangement().LeggTil("class KostnaderView", "y");
    const std::string tekst = Skriv(t);
    EXPECT_EQ(tekst, "EKST 1\nVARR 5\n1\nclass KostnaderView\ny\n");
    ProsjektTilstand u;
    Les(u, tekst);
    EXPECT_EQ(u.GiArrangement().Vinduer(), t.GiArrangement().Vinduer());
    auto kopi = t.Clone();
    EXPECT_EQ(Skriv(*kopi), tekst);
    EXPECT_ANY_THROW(Les(u, "EKST 1\nVARR 5\n2\nclass A\n"));
    EXPECT_EQ(u.GiArrangement().Vinduer().size(), 1u);
}

TEST(ProsjektTilstand, CreatedByTag) {
    std::istringstream kilde("EKST 1\nVARR 5\n0\n");
    PSL::TIStream_PSL in(kilde);
    auto objekt = Persistent::ReadObject(in);
    ASSERT_NE(dynamic_cast<ProsjektTilstand*>(objekt.get()), nullptr);
}

TEST(Vindusarrangement, EmptyTextsWriteAndReadBack) {
    Vindusarrangement a;
    a.LeggTil("", "");
    const std::string tekst = Skriv(a);
    EXPECT_EQ(tekst, "VARR 5\n1\n\n\n");
    Vindusarrangement b;
    Les(b, tekst);
    EXPECT_EQ(b.Vinduer(), a.Vinduer());
}

// A saved arrangement (a preset file) with one line of 8 MB: a window text, a class
// name or an old inline text that long is read as it is; a tag, version or count
// that long is refused, and the arrangement stays as it was.
TEST(Vindusarrangement, PresetWithALineOfManyMegabytes) {
    const std::filesystem::path mappe = tavo::test::freshDir("arrangement-lange-linjer");
    Oppsett::SettMapper(mappe / "program", mappe / "bruker");
    const std::string lang(8u << 20, 'x');
    const std::string siffer(8u << 20, '1');
    struct Tilfelle {
        const char* hva;
        std::string tekst;
        bool lest;
        std::size_t klassenavn;
        std::size_t vindustekst;
    };
    const Tilfelle tilfeller[] = {
        {"window text", "VARR 5\n1\nclass A\n" + lang + "\n", true, 7, lang.size()},
        {"class name", "VARR 5\n1\nclass " + lang + "\nx\n", true, 6 + lang.size(), 1},
        {"inline text", "VARR 3\n1\nclass EgenView\n" + lang + "\nPMCW 1\n", true, 14, lang.size() + 8},
        {"tag", "VARR" + lang + " 5\n1\nclass A\nx\n", false, 0, 0},
        {"version", "VARR " + siffer + "\n1\nclass A\nx\n", false, 0, 0},
        {"count", "VARR 5\n" + siffer + "\nclass A\nx\n", false, 0, 0},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        tavo::test::writeFile(Oppsett::GiFilnavn("Lang", Vindusarrangement::StaticTag()), t.tekst);
        Vindusarrangement a;
        a.LeggTil("class KostnaderView", "y");
        EXPECT_EQ(Oppsett::Aapne("Lang", a), t.lest);
        ASSERT_EQ(a.Vinduer().size(), 1u);
        if (t.lest) {
            EXPECT_EQ(a.Vinduer()[0].klassenavn.size(), t.klassenavn);
            EXPECT_EQ(a.Vinduer()[0].tekst.size(), t.vindustekst);
        } else {
            EXPECT_EQ(a.Vinduer()[0].tekst, "y");
        }
    }
}

// A stored view keeps the ranges of its kinds: the station, the tab (one of the
// window's), the scales (a window's, far beyond the print scales) and the centre (as
// the window's x and y are). The first value outside is named with its window; a view
// inside every range has none.
TEST(VindusTilstand, NamesTheFirstValueOfTheViewOutsideItsKindsRange) {
    using Q = PSL::RoadQuantity;
    const Visningsarter plan;
    const Visningsarter profil{Q::Station, Q::Height, 1};
    const Visningsarter mengder{Q::Coordinate, Q::Coordinate, 3};
    struct Tilfelle {
        const char* hva;
        std::optional<double> profilnummer;
        std::optional<std::int32_t> fane;
        double maalestokk;
        double x, y;
        Visningsarter arter;
        const char* ord;  // nullptr: inside every range
    } tilfeller[] = {
        {"all inside", 1e6, 2, 1e-11, -1e8, 1e8, mengder, nullptr},
        {"a scale beyond the print scales", std::nullopt, std::nullopt, 1e-9, 0.0, 0.0, plan, nullptr},
        {"a station", 1e15, std::nullopt, 0.01, 0.0, 0.0, plan,
         "Vinduet \xABV\xBB har profilnummeret 1e+15, som er utenfor det en parsell kan holde (profilnummer fra "
         "-1000000 til 1000000)."},
        {"a scale", std::nullopt, std::nullopt, 1e-300, 0.0, 0.0, plan,
         "Vinduet \xABV\xBB har m\xE5lestokken 1:1e+300, som er utenfor det en parsell kan holde (m\xE5lestokker "
         "fra 1:100000000000 til 2:1)."},
        {"a plan centre", std::nullopt, std::nullopt, 0.01, -1e15, 0.0, plan,
         "Vinduet \xABV\xBB har koordinaten -1e+15, som er utenfor det en parsell kan holde (koordinater fra "
         "-100000000 til 100000000)."},
        {"a profile's height", std::nullopt, std::nullopt, 0.01, 500.0, 2e5, profil,
         "Vinduet \xABV\xBB har h\xF8yden 200000, som er utenfor det en parsell kan holde (h\xF8yder fra -100000 til "
         "100000)."},
        {"a tab the window lacks", std::nullopt, 3, 0.01, 0.0, 0.0, mengder,
         "Vinduet \xABV\xBB har fane 4, men vinduet har 3 faner."},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        VindusTilstand tilstand = Tilstand();
        tilstand.profilnummer = t.profilnummer;
        tilstand.fane = t.fane;
        GrafiskVindu::Egenskaper egenskaper;
        egenskaper.maalestokk = XYMaalestokk(t.maalestokk, 0.01);
        egenskaper.senter = tkl::linear_algebra::Point{t.x, t.y};
        const std::optional<std::string> ord = tilstand.UtenforOmraade("V", &egenskaper, t.arter);
        if (!t.ord) {
            EXPECT_FALSE(ord.has_value()) << *ord;
            continue;
        }
        ASSERT_TRUE(ord.has_value());
        EXPECT_EQ(*ord, t.ord);
    }
}
