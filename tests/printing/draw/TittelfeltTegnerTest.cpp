// The title block: every line, label and text of the block with its reference
// point, alignment and font, checked on the recording DC against the block's
// layout tables; the revision table, both option bits, the title split into
// lines, the drawing number with the page number, and the stored forms.
#include "printing/draw/TittelfeltTegner.h"
#include "printing/info/UtskriftInfo.h"
#include "tests/printing/support/PrintingTestSupport.h"
#include "ui/world/SynligTekst.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using namespace printtest;

namespace {

const Colour kGraa = RGB(128, 128, 128);
constexpr unsigned kTopLeft = TA_LEFT | TA_TOP;  // 0
constexpr unsigned kBaseLeft = 24;
constexpr unsigned kBaseCentre = 30;
const Point kOrigo{3000, 500};

struct Fixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = std::make_unique<Parsell>();
    std::unique_ptr<Utskrift> jobb;
    TittelfeltTegner tf;
    RecordingDC dc;

    Fixture() {
        parsell->SettAdmInfo(Admin());
        jobb = std::make_unique<Utskrift>("Tverrprofil", parsell.get());
        UtskriftInfo& info = jobb->GiInfo();
        info.SettTittel("Tverrprofiler P 0 - P 400");
        info.SettTegningsnummer("B-101");
        info.SettRevisjon("C");
        info.SettTegnetAv("TA");
        info.SettSidemannskontroll("SK");
        info.SettDato("01.02.2026");
        info.SettMaalestokktekster("1: 200", "1: 50");
        info.SettSidenummer(2);
        info.SettFoersteSidenummer(3);
        tf.SettInfo(&info);
        dc.SetMapMode(MM_LOMETRIC);
    }
    UtskriftInfo& Info() { return jobb->GiInfo(); }
    void Tegn() {
        dc.clear();
        tf.Tegn(dc, kOrigo);
    }
};

struct ForventetTekst {
    int x, y;
    const char* tekst;
    unsigned justering;
    int hoeyde;  // the font's character height in 0.1 mm
};

// Every text of the block, in the order drawn: first the nine field labels, then
// the texts.
const ForventetTekst kTekster[] = {
    {860, 390, "Tegnet av", kTopLeft, 20},
    {1060, 390, "Saksbehandler", kTopLeft, 20},
    {860, 310, "Sidemannskontr.", kTopLeft, 20},
    {1060, 310, "Prosjektansvarlig", kTopLeft, 20},
    {860, 230, "Dato", kTopLeft, 20},
    {1060, 230, "Målestokk", kTopLeft, 20},
    {860, 150, "Prosj.nr.", kTopLeft, 20},
    {860, 70, "Tegn.nr.", kTopLeft, 20},
    {1160, 70, "Rev.", kTopLeft, 20},
    {20, 330, "Statens vegvesen", kBaseLeft, 50},
    {20, 280, "Fv. 33 Eksempel", kBaseLeft, 40},
    {20, 220, "Tverrprofiler P 0 - P 400", kBaseLeft, 30},
    {20, 90, "Vegkonsult AS", kBaseLeft, 40},
    {20, 50, "Gate 1, 0150 Oslo", kBaseLeft, 20},
    {20, 20, "Tlf: 22 00 00 00, E-Post: post@vk.no", kBaseLeft, 20},
    {1000, 15, "B-101-4", kBaseCentre, 30},
    {1200, 15, "C", kBaseCentre, 30},
    {1150, 160, "1: 200", kBaseCentre, 30},
    {1150, 120, "1: 50", kBaseCentre, 30},
    {950, 335, "TA", kBaseCentre, 30},
    {950, 255, "SK", kBaseCentre, 30},
    {950, 175, "01.02.2026", kBaseCentre, 30},
    {1150, 335, "Siri Saksb", kBaseCentre, 30},
    {1150, 255, "Per Ansvar", kBaseCentre, 30},
    {950, 95, "P-1234", kBaseCentre, 30},
};

// The seven separator lines of the block proper.
const Linje kSkillelinjer[] = {
    {{850, 320}, {1250, 320}, 2, kGraa}, {{850, 240}, {1250, 240}, 2, kGraa}, {{0, 160}, {1050, 160}, 2, kGraa},
    {{850, 80}, {1250, 80}, 2, kGraa},   {{850, 400}, {850, 0}, 2, kGraa},    {{1050, 400}, {1050, 80}, 2, kGraa},
    {{1150, 80}, {1150, 0}, 2, kGraa},
};

Linje Flytt(Linje l) {
    l.fra.x += kOrigo.x;
    l.fra.y += kOrigo.y;
    l.til.x += kOrigo.x;
    l.til.y += kOrigo.y;
    return l;
}

void SjekkTekster(const std::vector<RecordedCall>& faktiske, const ForventetTekst* forventet, std::size_t antall) {
    ASSERT_EQ(faktiske.size(), antall) << Beskriv(faktiske);
    for (std::size_t i = 0; i < antall; ++i) {
        const ForventetTekst& f = forventet[i];
        const RecordedCall& c = faktiske[i];
        SCOPED_TRACE(f.tekst);
        EXPECT_EQ(c.text, f.tekst);
        EXPECT_EQ(c.points.at(0), (Point{kOrigo.x + f.x, kOrigo.y + f.y}));
        EXPECT_EQ(c.textAlign, f.justering);
        EXPECT_EQ(c.font.face, "Arial");
        EXPECT_EQ(c.font.height, -f.hoeyde);
        EXPECT_EQ(c.font.escapement, 0);
        EXPECT_EQ(c.font.weight, 400);
        EXPECT_EQ(c.textColour, RGB(0, 0, 0));
        EXPECT_EQ(c.bkMode, TRANSPARENT);
    }
}

}  // namespace

TEST_F(Fixture, WithoutRevisionsEveryLineLabelAndTextIsWhereTheLayoutPutsIt) {
    EXPECT_EQ(tf.GiStoerrelse(), (Size{1250, 400}));
    Tegn();
    const std::vector<RecordedCall> calls = dc.calls();
    std::vector<Linje> forventet;
    for (const Linje& l : kSkillelinjer) forventet.push_back(Flytt(l));
    EXPECT_EQ(Linjer(calls), forventet) << Beskriv(calls);
    SjekkTekster(Tekster(calls), kTekster, std::size(kTekster));

    // No fill (bit 1 clear); the frame last, grey 4 with a hollow brush, around the block.
    const auto rektangler = dc.callsOf(RecordedCall::Kind::Rectangle);
    ASSERT_EQ(rektangler.size(), 1u);
    EXPECT_EQ(rektangler[0].points, (std::vector<Point>{{3000, 900}, {4250, 500}}));
    EXPECT_EQ(rektangler[0].pen.width, 4);
    EXPECT_EQ(rektangler[0].pen.colour, kGraa);
    EXPECT_EQ(rektangler[0].brush.kind, Brush::Kind::Null);
    EXPECT_TRUE(dc.drawingCalls().back().kind == RecordedCall::Kind::Rectangle);
}

TEST_F(Fixture, ThreeRevisionsStackTheirTableOnTopFirstStoredLowest) {
    for (int i = 0; i < 3; ++i) {
        Revisjon r;
        for (int k = 0; k < Revisjon::kAntallFelt; ++k) r.tekst[static_cast<std::size_t>(k)] = std::to_string(i) + char('a' + k);
        Info().SettInnRevisjon(static_cast<std::size_t>(i), r);
    }
    EXPECT_EQ(tf.GiStoerrelse(), (Size{1250, 560}));
    Tegn();
    const std::vector<RecordedCall> calls = dc.calls();
    std::vector<Linje> forventet;
    for (int x : {50, 100, 240, 850, 950, 1050, 1150}) forventet.push_back(Flytt({{x, 560}, {x, 400}, 1, kGraa}));
    forventet.push_back(Flytt({{0, 400}, {1250, 400}, 2, kGraa}));
    for (int y : {440, 480, 520}) forventet.push_back(Flytt({{0, y}, {1250, y}, 1, kGraa}));
    for (const Linje& l : kSkillelinjer) forventet.push_back(Flytt(l));
    EXPECT_EQ(Linjer(calls), forventet) << Beskriv(calls);

    std::vector<ForventetTekst> tekster = {
        {25, 410, "Rev.", kBaseCentre, 20},      {75, 410, "Ant.", kBaseCentre, 20},
        {170, 410, "Dato", kBaseCentre, 20},     {545, 410, "Endring", kBaseCentre, 20},
        {900, 410, "Tegnet av", kBaseCentre, 20}, {1000, 410, "Saksb.", kBaseCentre, 20},
        {1100, 410, "Sidem.k.", kBaseCentre, 20}, {1200, 410, "Prosj.a.", kBaseCentre, 20},
    };
    std::vector<std::string> radtekster;
    const int xs[] = {10, 60, 110, 250, 860, 960, 1060, 1160};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 8; ++k) radtekster.push_back(std::to_string(i) + char('a' + k));
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 8; ++k)
            tekster.push_back({xs[k], 450 + 40 * i, radtekster[static_cast<std::size_t>(i * 8 + k)].c_str(), kBaseLeft, 20});
    tekster.insert(tekster.end(), std::begin(kTekster), std::end(kTekster));
    SjekkTekster(Tekster(calls), tekster.data(), tekster.size());

    const auto rektangler = dc.callsOf(RecordedCall::Kind::Rectangle);
    ASSERT_EQ(rektangler.size(), 1u);
    EXPECT_EQ(rektangler[0].points, (std::vector<Point>{{3000, 1060}, {4250, 500}}));

    // Bit 0 clear: no table, the block proper only.
    tf.SettAlternativ(0, false);
    EXPECT_EQ(tf.GiStoerrelse(), (Size{1250, 400}));
    Tegn();
    SjekkTekster(Tekster(dc.calls()), kTekster, std::size(kTekster));
}

// The user's texts of the block, each as long as a project holds, are cut as every
// label is (synligtekst::kMaksTegnPaaLinje characters): what lies beyond runs off
// the sheet, and measuring and shaping millions of characters would hold up the
// drawing. A text within the count is written whole.
TEST_F(Fixture, EveryTextIsCutAsEveryLabelIs) {
    constexpr std::size_t kLang = 100000;
    const std::string lang(kLang, 'x');
    Info().SettTittel(lang);
    Info().SettTegningsnummer(lang);
    Info().SettRevisjon(lang);
    Info().SettTegnetAv(lang);
    Info().SettSidemannskontroll(lang);
    Info().SettDato(lang);
    Info().SettMaalestokktekster(lang, lang + "y");
    Info().SettFoersteSidenummer(0);
    Revisjon r;
    for (auto& t : r.tekst) t = lang;
    Info().SettInnRevisjon(0, r);
    Tegn();
    std::size_t lange = 0;
    for (const RecordedCall& c : Tekster(dc.calls())) {
        EXPECT_LE(c.text.size(), synligtekst::kMaksTegnPaaLinje);
        if (c.text.size() == synligtekst::kMaksTegnPaaLinje) ++lange;
    }
    // Every text is fitted to its box, the revision row's eight too: none is drawn
    // as long as a label may be.
    EXPECT_EQ(lange, 0u) << Beskriv(dc.calls());
    Info().SettTegnetAv(std::string(synligtekst::kMaksTegnPaaLinje, 'z'));
    Tegn();
    const auto tekster = Tekster(dc.calls());
    EXPECT_TRUE(std::any_of(tekster.begin(), tekster.end(), [](const RecordedCall& c) {
        return !c.text.empty() && c.text[0] == 'z' && c.text.size() <= synligtekst::kMaksTegnPaaLinje;
    }));
}

TEST_F(Fixture, BackgroundBitFillsFirstWithoutOutlineAndTheFrameComesLast) {
    tf.SettAlternativ(1, true);
    Tegn();
    const auto tegning = dc.drawingCalls();
    ASSERT_GE(tegning.size(), 2u);
    EXPECT_EQ(tegning.front().kind, RecordedCall::Kind::Rectangle);
    EXPECT_EQ(tegning.front().pen.style & PS_STYLE_MASK, PS_NULL);
    EXPECT_EQ(tegning.front().brush, Brush::solid(RGB(255, 255, 255)));
    EXPECT_EQ(tegning.front().points, (std::vector<Point>{{3000, 900}, {4250, 500}}));
    EXPECT_EQ(tegning.back().kind, RecordedCall::Kind::Rectangle);
    EXPECT_EQ(tegning.back().brush.kind, Brush::Kind::Null);
    EXPECT_EQ(tegning.back().pen.width, 4);
}

TEST(TittelfeltTittel, SplitsAtTheFirstLineBreakOrAfterFiftyCharacters) {
    struct Case {
        std::string tittel;
        bool toLinjer;
        std::string linje1, linje2;
    };
    const std::string seksti(60, 'x');
    std::string medMellomrom = std::string(45, 'a') + " " + std::string(14, 'b');  // space at 45
    std::string medBindestrek = std::string(50, 'a') + "-" + std::string(9, 'b');   // hyphen at 50
    const Case cases[] = {
        {"Linje en\r\nLinje to", true, "Linje en", "Linje to"},
        {"Slutt\r", true, "Slutt", ""},
        {"Lang\r\n" + seksti + " - x", true, "Lang", seksti + " - x"},
        {medMellomrom, true, std::string(45, 'a') + " ", std::string(14, 'b')},
        {medBindestrek, true, std::string(50, 'a') + "-", std::string(9, 'b')},
        {seksti, true, std::string(50, 'x'), std::string(10, 'x')},
        {std::string(50, 'y'), false, std::string(50, 'y'), ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tittel);
        bool to = !c.toLinjer;
        const auto [a, b] = TittelfeltTegner::DelTittel(c.tittel, to);
        EXPECT_EQ(to, c.toLinjer);
        EXPECT_EQ(a, c.linje1);
        EXPECT_EQ(b, c.linje2);
        EXPECT_EQ(a.size() + b.size() + (c.tittel.find('\r') != std::string::npos ? std::min<std::size_t>(2, c.tittel.size() - c.tittel.find('\r')) : 0),
                  c.tittel.size());
    }
}

TEST_F(Fixture, TitleOfTwoLinesIsDrawnAtBothBaselinesWithoutLineBreak) {
    Info().SettTittel("Første linje\r\nAndre linje");
    Tegn();
    const auto tekster = Tekster(dc.calls());
    std::vector<std::pair<Point, std::string>> tittel;
    for (const auto& c : tekster)
        if (c.font.height == -30 && c.textAlign == kBaseLeft) tittel.emplace_back(c.points.at(0), c.text);
    ASSERT_EQ(tittel.size(), 2u);
    EXPECT_EQ(tittel[0], std::make_pair(Point{3020, 720}, std::string("Første linje")));
    EXPECT_EQ(tittel[1], std::make_pair(Point{3020, 685}, std::string("Andre linje")));
}

// The scale cell: a drawing with one scale for both directions (the plan, the
// cross-sections) names it once; a profile with its own vertical scale names both.
TEST_F(Fixture, TheScaleCellNamesAScaleOnceAndAVerticalScaleOfItsOwnBelowIt) {
    struct Case {
        const char *horisontal, *vertikal;
        std::vector<std::pair<Point, std::string>> forventet;
    };
    const Case cases[] = {
        {"1: 1000", "1: 1000", {{{4150, 660}, "1: 1000"}}},
        {"1: 200", "1: 200", {{{4150, 660}, "1: 200"}}},
        {"1: 1000", "1: 100", {{{4150, 660}, "1: 1000"}, {{4150, 620}, "1: 100"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horisontal) + " / " + c.vertikal);
        Info().SettMaalestokktekster(c.horisontal, c.vertikal);
        Tegn();
        std::vector<std::pair<Point, std::string>> maalestokk;
        for (const auto& t : Tekster(dc.calls()))
            if (t.text.rfind("1: ", 0) == 0) maalestokk.emplace_back(t.points.at(0), t.text);
        EXPECT_EQ(maalestokk, c.forventet);
    }
}

TEST(TittelfeltTegningsnummer, NumberTrimmedAndJoinedWithThePageNumber) {
    struct Case {
        std::string nummer;
        int foerste, side;
        std::string forventet;
    };
    const Case cases[] = {
        {" B-101 ", 3, 2, "B-101-4"}, {"", 3, 2, "4"},          {" B-101 ", 0, 2, "B-101"},
        {"\tA\r\n", 1, 1, "A-1"},     {"A", -2, 5, "A"},        {"  ", 0, 1, ""},
        {"X", 1, 12, "X-12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nummer);
        UtskriftInfo info;
        info.SettTegningsnummer(c.nummer);
        info.SettFoersteSidenummer(c.foerste);
        info.SettSidenummer(c.side);
        EXPECT_EQ(TittelfeltTegner::Tegningsnummer(info), c.forventet);
    }
}

TEST_F(Fixture, EmptyTextsAndAProjectWithoutConsultantDrawNothing) {
    AdmInfo a = Admin();
    a.Konsulent = AdmInfo::Kontakt{};
    parsell->SettAdmInfo(a);
    Info().SettTegningsnummer("");
    Info().SettFoersteSidenummer(0);
    Info().SettRevisjon("");
    Tegn();
    for (const auto& c : Tekster(dc.calls())) {
        EXPECT_FALSE(c.text.empty());
        EXPECT_NE(c.points.at(0).y, kOrigo.y + 90);
        EXPECT_NE(c.points.at(0).y, kOrigo.y + 50);
        EXPECT_NE(c.points.at(0).y, kOrigo.y + 20);
        EXPECT_NE(c.points.at(0).y, kOrigo.y + 15);
    }
}

TEST(TittelfeltPersistens, GoldenRecordAndRoundTrip) {
    TittelfeltTegner tf;
    const std::string psl = PslOf(tf);
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(psl, "printing", "tftg3.psl"));
    TittelfeltTegner lest;
    lest.SettAlternativ(1, true);
    lest.feltdataSkrift.SettHoeyde(99);
    ReadPslInto(lest, psl);
    EXPECT_EQ(PslOf(lest), psl);
    EXPECT_EQ(lest.feltdataSkrift.GiHoeyde(), 30);
}

TEST(TittelfeltPersistens, OlderVersionsTakeThePensInTheirOrderAndDefaultFonts) {
    // Version 2: one float, then revision separator, separator, frame, background.
    const std::string pens = "PENN 3\n1\n11\n0\n0\nPENN 3\n2\n22\n0\n0\nPENN 3\n3\n33\n0\n0\nFYLL 2\n0\n0\n255\n16777215\n";
    for (const std::string& hode : {std::string("TFTG 2\nTGNR 2\n3\n1.5\n"), std::string("TFTG 1\nTGNR 2\n3\n7\n8\n")}) {
        SCOPED_TRACE(hode);
        TittelfeltTegner tf;
        tf.feltdataSkrift.SettHoeyde(77);
        ReadPslInto(tf, hode + pens);
        EXPECT_EQ(tf.alternativer, 3u);
        EXPECT_EQ(tf.revisjonsstrekPenn.GiBredde(), 11);
        EXPECT_EQ(tf.skillestrekPenn.GiBredde(), 22);
        EXPECT_EQ(tf.rammePenn.GiBredde(), 33);
        EXPECT_EQ(tf.bakgrunnFyll.GiFarge(), RGB(255, 0, 0));
        EXPECT_EQ(tf.feltdataSkrift.GiHoeyde(), 30);
        EXPECT_EQ(tf.oppdragsgiverSkrift.GiHoeyde(), 50);
    }
}

TEST(TittelfeltPersistens, DamagedRecordsAreRefusedAndChangeNothing) {
    TittelfeltTegner tf;
    tf.rammePenn.SettBredde(9);
    const std::string foer = PslOf(tf);
    const std::string god = PslOf(TittelfeltTegner{});
    for (const std::string& skadet : {god.substr(0, god.size() / 2), std::string("TFTG 4\n"), std::string("TFTX 3\n"),
                                      std::string("TFTG 3\nTGNR 2\nx\n")}) {
        SCOPED_TRACE(skadet);
        EXPECT_ANY_THROW(ReadPslInto(tf, skadet));
        EXPECT_EQ(PslOf(tf), foer);
    }
}

// A project name too wide for its field is drawn smaller, then in two lines in the
// band between the client's line and the title, and what still does not fit ends in
// "...": no line runs past x = 840 (the field ends at 850, where the right-hand
// fields begin). A name that fits keeps its type and place; the other texts of the
// block keep theirs.
TEST_F(Fixture, ALongProjectNameIsFittedToItsFieldInSmallerTypeThenTwoLines) {
    struct Case {
        std::size_t lengde;  // characters of the name
        std::size_t linjer;
        bool mindre;         // drawn below the set 4 mm
        bool kuttet;         // ends in "..."
    };
    // The recording DC's letters are half their height wide: at 40, 41 letters fit
    // the field's 820; at 24 (60 %), 68.
    const Case cases[] = {
        {41, 1, false, false}, {50, 1, true, false}, {68, 1, true, false}, {100, 2, true, false},
        {296, 2, true, true},
    };
    const std::string ord = "Gang- og sykkelveg langs Fv 704 ved Tanemsbrua ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengde);
        AdmInfo a = Admin();
        a.ProsjektNavn.clear();
        while (a.ProsjektNavn.size() < c.lengde) a.ProsjektNavn += ord;
        a.ProsjektNavn.resize(c.lengde);
        if (a.ProsjektNavn.back() == ' ') a.ProsjektNavn.back() = 'x';
        parsell->SettAdmInfo(a);
        Tegn();
        std::vector<RecordedCall> navn;
        for (const RecordedCall& t : Tekster(dc.calls()))
            if (t.textAlign == kBaseLeft && t.points.at(0).y > kOrigo.y + 240 && t.points.at(0).y < kOrigo.y + 320)
                navn.push_back(t);
        ASSERT_EQ(navn.size(), c.linjer) << Beskriv(dc.calls());
        std::string sammen;
        for (const RecordedCall& t : navn) {
            const int h = -t.font.height;
            EXPECT_EQ(h < 40, c.mindre);
            EXPECT_GE(h, 24);
            EXPECT_LE(static_cast<int>(t.text.size()) * h / 2, 820) << t.text;
            EXPECT_EQ(t.points.at(0).x, kOrigo.x + 20);
            // Inside the band: below the client's letters (330 less their descent at
            // 50, 12) and above the title's (220 and their ascent at 30, 28).
            const int celle = h * 6 / 5;
            EXPECT_LE(t.points.at(0).y - kOrigo.y + celle * 4 / 5, 318) << t.text;
            EXPECT_GE(t.points.at(0).y - kOrigo.y - (celle - celle * 4 / 5), 248) << t.text;
            sammen += (sammen.empty() ? "" : " ") + t.text;
        }
        if (c.linjer == 2) {
            EXPECT_LT(navn[1].points.at(0).y, navn[0].points.at(0).y);
        }
        const bool kuttet = sammen.size() >= 3 && sammen.compare(sammen.size() - 3, 3, "...") == 0;
        EXPECT_EQ(kuttet, c.kuttet) << sammen;
        if (!c.kuttet) {
            EXPECT_EQ(sammen, a.ProsjektNavn);
        } else {
            EXPECT_EQ(a.ProsjektNavn.rfind(sammen.substr(0, 60), 0), 0u);
        }
        // The client and the title keep their type and place.
        bool klient = false;
        bool tittel = false;
        for (const RecordedCall& t : Tekster(dc.calls())) {
            klient |= t.text == "Statens vegvesen" && t.points.at(0) == Point{3020, 830} && t.font.height == -50;
            tittel |= t.text == "Tverrprofiler P 0 - P 400" && t.points.at(0) == Point{3020, 720} && t.font.height == -30;
        }
        EXPECT_TRUE(klient);
        EXPECT_TRUE(tittel);
    }
}

// Every other text of the block is kept inside its field the same way: a long
// client, consultant or name in a right-hand field is drawn smaller and cut, never
// past its field's side.
TEST_F(Fixture, EveryTextStaysInsideItsField) {
    AdmInfo a = Admin();
    a.Oppdragsgiver.Navn = std::string(120, 'O');
    a.Saksbehandler = std::string(40, 'S');
    a.ProsjektNummer = std::string(40, 'N');
    parsell->SettAdmInfo(a);
    Info().SettTegnetAv(std::string(40, 'T'));
    Info().SettRevisjon("REV-2026-01");
    Tegn();
    // The fields by the reference point's x: the left field and the columns on the
    // right (left, right).
    const std::map<int, std::pair<int, int>> felt = {
        {20, {0, 850}}, {950, {850, 1050}}, {1150, {1050, 1250}}, {1000, {850, 1150}}, {1200, {1150, 1250}}};
    for (const RecordedCall& t : Tekster(dc.calls())) {
        if (t.textAlign == kTopLeft) continue;  // the labels
        const int x = t.points.at(0).x - kOrigo.x;
        ASSERT_TRUE(felt.count(x)) << x;
        const int bredde = static_cast<int>(t.text.size()) * (-t.font.height) / 2;
        const int venstre = t.textAlign == kBaseCentre ? x - bredde / 2 : x;
        SCOPED_TRACE(t.text);
        EXPECT_GE(venstre, felt.at(x).first);
        EXPECT_LE(venstre + bredde, felt.at(x).second);
    }
}

// The revision table's texts are fitted to their cells as the block's are: a long
// change is drawn smaller and cut before the signatures' cells, never over them,
// and VisteTegn says how much of each text its cell shows, as drawn.
TEST_F(Fixture, EveryRevisionTextStaysInsideItsCellAndVisteTegnSaysHowMuchItShows) {
    const int kanter[] = {0, 50, 100, 240, 850, 950, 1050, 1150, 1250};
    const struct {
        std::string tekst;
        bool kuttet;  // too long for every column it is tried in but the change's
    } tilfeller[] = {
        {"B", false},
        {"Omlagt avkj\xF8rsel ved P 340 og justert gr\xF8" "ftebunn etter m\xF8te med grunneier", true},
        {std::string(200, 'E'), true},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.tekst);
        Revisjon r;
        for (auto& felt : r.tekst) felt = t.tekst;
        while (!Info().GiRevisjoner().empty()) Info().SlettRevisjon(0);
        Info().SettInnRevisjon(0, r);
        Tegn();
        int i = 0;
        for (const RecordedCall& c : Tekster(dc.calls())) {
            const int y = c.points.at(0).y - kOrigo.y;
            if (y != 450) continue;
            ASSERT_LT(i, Revisjon::kAntallFelt);
            SCOPED_TRACE(i);
            const int h = -c.font.height;
            const int bredde = static_cast<int>(c.text.size()) * h / 2;
            const int venstre = c.points.at(0).x - kOrigo.x;
            EXPECT_EQ(c.textAlign, kBaseLeft);
            EXPECT_EQ(venstre, kanter[i] + 10);
            EXPECT_LE(venstre + bredde, kanter[i + 1] - 10) << c.text;
            EXPECT_GE(h, 12);
            const std::size_t vist = TittelfeltTegner::VisteTegn(dc, tf.GiRevisjonsplass(i, 0), t.tekst);
            const bool endelse = c.text.size() >= 3 && c.text.compare(c.text.size() - 3, 3, "...") == 0;
            if (!endelse) {
                EXPECT_EQ(c.text, t.tekst);
                EXPECT_EQ(vist, t.tekst.size());
            } else {
                EXPECT_EQ(c.text, t.tekst.substr(0, vist) + "...");
                EXPECT_LT(vist, t.tekst.size());
            }
            // The change's cell holds the sentence; every other cell cuts what does
            // not fit it.
            if (i != Revisjon::kEndring || t.tekst.size() > 100) {
                EXPECT_EQ(endelse, t.kuttet);
            } else {
                EXPECT_FALSE(endelse);
            }
            ++i;
        }
        EXPECT_EQ(i, Revisjon::kAntallFelt);
    }
}
