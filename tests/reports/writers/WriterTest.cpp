// The three report writers: their exact bytes for one table of calls (golden files
// in Windows-1252), the escapes, the row styles, the column rules, the plain-text
// wrapping, and what outside readers make of the output (xmllint against the XHTML
// 1.1 DTD, unrtf).

#include "reports/writers/HTMLDoc.h"
#include "reports/writers/PlainTextDoc.h"
#include "reports/writers/RTFDoc.h"
#include "tests/reports/support/Orakler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

using namespace rapporttest;

namespace {

enum class Fmt { Html, Rtf, Tekst };

std::unique_ptr<Report::DocBase> LagDoc(Fmt f, std::ostream& ut, const std::string& stilark = "h1 { color: navy; }\n") {
    switch (f) {
        case Fmt::Html: return std::make_unique<Report::HTMLDoc>(ut, "Rapport for Fv. 33 <Test> & Co", "Tavo Oxa 4.12.0", stilark);
        case Fmt::Rtf:
            return std::make_unique<Report::RTFDoc>(ut, "Rapport for Fv. 33 {Test}", "Tavo Oxa 4.12.0",
                                                    "13. desember 2026 01:02", "/hjem/bruker/veg\\æøå.psl");
        default: return std::make_unique<Report::TPlainTextDoc>(ut);
    }
}

// What a test writes, checked by the outside readers as it is made: every HTML
// document is valid XHTML 1.1, every RTF document balances its braces and unrtf
// reads it.
std::string Skriv(Fmt f, const std::function<void(Report::DocBase&)>& kall,
                  const std::string& stilark = "h1 { color: navy; }\n") {
    std::ostringstream ut;
    {
        auto doc = LagDoc(f, ut, stilark);
        kall(*doc);
    }
    const std::string tekst = ut.str();
    const std::string navn = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (f == Fmt::Html && HarXmllint()) {
        EXPECT_TRUE(GyldigXhtml(tekst, navn + ".html"));
    }
    if (f == Fmt::Rtf) {
        EXPECT_TRUE(BalanserteKlammer(tekst));
        if (HarUnrtf()) {
            EXPECT_NE(UnrtfTekst(tekst, navn + ".rtf").find("-----------------"), std::string::npos);
        }
    }
    return tekst;
}

// One table of calls that touches every operation of the interface.
void Kalltabell(Report::DocBase& d) {
    d.Overskrift("Rapport for Fv. 33 <Test> & Co", 1);
    {
        Report::TList l(d.LagListe(20));
        l.LeggTil("Generator:", "Tavo Oxa 4.12.0");
        l.LeggTil("Dato:", "13.12.26");
        l.LeggTil("En ledetekst som er for lang:", "kort");
        l.LeggTil("Merknad:", std::string(70, 'x'));
        l.LeggTil("Adresse:", "Gate 1\r\n0150 Oslo");
        l.LeggTil("Tom:", "");
        l.LeggTil("Lang linje:", "Ord som er mange nok til at linjen blir lengre enn seksti tegn og brytes ved et mellomrom.");
    }
    d.Overskrift("Seksjon æ, ø og å", 2);
    d.Overskrift("Under {klammer} og \\", 3);
    d.Overskrift("Nivå 0", 0);
    d.Overskrift("Nivå 7", 7);
    d.StartAvsnitt();
    d.Tekst("Tekst med \"sitat\", tab\tog\r\nlinjeskift, euro \x80 og tankestrek \x96 & <vinkler>.");
    d.AvsluttAvsnitt();
    d.StartPreformatert();
    d.Tekst("pre {klamme} \\ bak\nlinje 2");
    d.AvsluttPreformatert();
    {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({10, 2}, 5124, "(m)", Report::kHoeyre);
        t.LeggTilKolonneUtenTittel({18, 0}, 5125, Report::kVenstre);
        t.LeggTilKolonne({13, 2}, 0, "(m)", Report::kHoeyre);
        t.LeggTilKolonne({8, 3}, 5159, "(m³)", Report::kHoeyre);
        t.StartInnhold();
        const auto rad = [&t](const std::string& klasse, double x, const std::string& tema, double a, double b) {
            t.NyRad(klasse);
            t.Tall(x, "");
            t.Tekst(tema, "");
            t.Tall(a, "");
            t.Tall(b, "");
            t.AvsluttRad();
        };
        rad("", 100.0, "Terreng", 1.5, -0.25);
        rad("", 120.0, "En tekst lenger enn atten tegn", 12345678.125, 0.0005);
        rad("", 140.5, "Fjell & <jord>", -3.0, 1e9);
        t.NyRad("delerad");
        for (int i = 0; i < 4; ++i) t.Tekst("-", "");
        t.AvsluttRad();
        rad("", 160.0, "Etter delerad", 0.0, 2.0);
        t.NyRad("");
        t.Tall(180.0, "");
        t.Tekst("Med fortegn", "merket");
        d.strom.setf(std::ios_base::showpos);
        t.Tall(0.75, "");
        d.strom.unsetf(std::ios_base::showpos);
        t.Tall(-0.75, "");
        t.AvsluttRad();
        t.SettKolonneformat(2, {3, 0}, Report::kVenstre);
        rad("tabellseksjonhode", 200.0, "Seksjonshode", 7.6, 8.0);
        rad("", 220.0, "Etter formatbytte", 7.6, 8.0);
    }
    {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonneUtenTittel({6, 0}, 0, Report::kVenstre);
        t.LeggTilKolonneUtenTittel({9, 1}, 0, Report::kHoeyre);
        t.StartInnhold();
        t.NyRad("");
        t.Tekst("Total", "");
        t.Tall(42.25, "");
        t.AvsluttRad();
    }
    {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({10, 2}, 5124, "(m)", Report::kHoeyre);
        t.StartInnhold();
    }
    { Report::TList l(d.LagListe(20)); }
    d.StartAvsnitt();
    d.Tekst("Slutt.");
    d.AvsluttAvsnitt();
}

TEST(Skrivere, GoldenForEnTabellAvKall) {
    EXPECT_TRUE(Golden("skrivere.html", Skriv(Fmt::Html, Kalltabell)));
    EXPECT_TRUE(Golden("skrivere.rtf", Skriv(Fmt::Rtf, Kalltabell)));
    EXPECT_TRUE(Golden("skrivere.txt", Skriv(Fmt::Tekst, Kalltabell)));
}

// --- HTML ------------------------------------------------------------------------------------

TEST(HtmlEscape, ErstatterOgDropperByteForByte) {
    const struct {
        std::string inn, ut;
    } tilfeller[] = {
        {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
        {"linje 1\r\nlinje 2\r\n", "linje 1<br />linje 2<br />"},
        {"\x96", "&#8211;"},
        {"\x80\x81\x89\x8e\x9f", "&#8364;&#129;&#8240;&#381;&#376;"},
        {"\"sitat\" 'enkel'", "\"sitat\" 'enkel'"},
        {"tab\there", "tab\there"},
        {std::string("nul\0bell\x07" "del\x7f", 13), "nulbelldel"},
        {"\xe6\xf8\xe5\xa0", "\xe6\xf8\xe5\xa0"},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(Report::HtmlEscape(t.inn), t.ut) << t.inn;
    EXPECT_EQ(Report::HtmlEscapeAttributt("a \"b\" <c>\nd"), "a &quot;b&quot; &lt;c&gt; d");
    EXPECT_EQ(Report::HtmlEscapeTittel("a \"b\" <c>\nd"), "a \"b\" &lt;c&gt; d");
}

TEST(HtmlStilark, GjoerArketTrygtIStilelementet) {
    const struct {
        std::string inn, ut;
    } tilfeller[] = {
        {"", ""},
        {"p > a { color: red; }\n", "p > a { color: red; }\n"},
        {"x</style><script>", "/*<![CDATA[*/x<\\/style><script>/*]]>*/"},
        {"a::after { content: \"&\"; }", "/*<![CDATA[*/a::after { content: \"&\"; }/*]]>*/"},
        {"a { b: \"]]>\" } <", "/*<![CDATA[*/a { b: \"]]\\>\" } </*]]>*/"},
        {"a\x01{}\x1f\tb\r\n", "a{}\tb\r\n"},
        {"\xe6\x96" "\x80", "\xe6\x96" "\x80"},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(Report::HtmlStilark(t.inn), t.ut) << t.inn;
}

// A style sheet of many MB that tries again and again to end the style element and
// holds control bytes: it stays inside the style element whole, the document is
// well-formed and valid, and making it is linear in the sheet's length.
TEST(HTMLDoc, StortFiendtligStilarkBlirIStilelementet) {
    std::string ark;
    const std::string bit = "p { color: red; }</style><script>alert(1)</script>\x01\x1b</STYLE >\n";
    while (ark.size() < (6u << 20)) ark += bit;
    const std::string html = Skriv(Fmt::Html, Kalltabell, ark);
    const auto start = html.find("<style type=\"text/css\">\n");
    const auto slutt = html.find("</style>\n</head>");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(slutt, std::string::npos);
    const std::string stil = html.substr(start, slutt - start);
    EXPECT_EQ(stil.find("</"), std::string::npos);
    EXPECT_EQ(stil.find_first_of("\x01\x1b"), std::string::npos);
    EXPECT_GT(stil.size(), ark.size() - ark.size() / 10);
    EXPECT_EQ(html.find("<script"), stil.find("<script") + start);
}

TEST(HTMLDoc, TomtStilarkGirTomtStilelement) {
    const std::string html = Skriv(Fmt::Html, [](Report::DocBase&) {}, "");
    EXPECT_NE(html.find("<style type=\"text/css\">\n</style>\n</head>\n<body>\n</body>\n</html>\n"), std::string::npos);
}

TEST(HTMLDoc, RadklasserVekslerOgStartesPaaNyttEtterKlassetRad) {
    const std::string html = Skriv(Fmt::Html, [](Report::DocBase& d) {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonneUtenTittel({4, 0}, 0, Report::kHoeyre);
        t.StartInnhold();
        for (const char* k : {"", "", "", "delerad", "", ""}) {
            t.NyRad(k);
            t.Tall(1, "");
            t.AvsluttRad();
        }
    });
    std::vector<std::string> klasser;
    for (std::size_t p = html.find("<tr class=\""); p != std::string::npos; p = html.find("<tr class=\"", p + 1))
        klasser.push_back(html.substr(p + 11, html.find('"', p + 11) - p - 11));
    EXPECT_EQ(klasser, (std::vector<std::string>{"o", "p", "o", "delerad", "o", "p"}));
    EXPECT_EQ(html.find("<thead>"), std::string::npos) << "no heading ids, no header rows";
}

TEST(HTMLDoc, TabellOgListeUtenRaderSkriverIngenting) {
    const std::string tom = Skriv(Fmt::Html, [](Report::DocBase&) {});
    const std::string html = Skriv(Fmt::Html, [](Report::DocBase& d) {
        {
            Report::TTable t(d.LagTabell());
            t.Nullstill();
            t.LeggTilKolonne({4, 0}, 5124, "(m)", Report::kHoeyre);
            t.StartInnhold();
        }
        Report::TList l(d.LagListe(20));
    });
    EXPECT_EQ(html, tom);
    EXPECT_TRUE(GyldigXhtml(html, "tom.html")) << "an empty table would need a row to be valid";
}

TEST(HTMLDoc, KolonneUtenOverskriftMenMedTittel) {
    const std::string html = Skriv(Fmt::Html, [](Report::DocBase& d) {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonneUtenTittel({4, 0}, 5124, Report::kVenstre);
        t.LeggTilKolonne({4, 0}, 0, "(m)", Report::kHoeyre);
        t.StartInnhold();
        t.NyRad("");
        t.Tekst("a", "");
        t.Tall(2, "");
        t.AvsluttRad();
    });
    EXPECT_NE(html.find("<th align=\"left\">Profil</th>\n<th align=\"right\"><br />(m)</th>\n"), std::string::npos);
}

TEST(HTMLDoc, OverskriftsnivaaHoldesInnenfor1Til6) {
    const std::string html = Skriv(Fmt::Html, [](Report::DocBase& d) {
        d.Overskrift("a", -3);
        d.Overskrift("b", 0);
        d.Overskrift("c", 6);
        d.Overskrift("d", 99);
    });
    EXPECT_NE(html.find("<h1>a</h1>\n<h1>b</h1>\n<h6>c</h6>\n<h6>d</h6>\n"), std::string::npos);
}

TEST(HTMLDoc, XmllintGodtarAltViSkriver) {
    if (!HarXmllint()) GTEST_SKIP() << "libxml2-utils or w3c-sgml-lib (the XHTML DTD) is not installed";
    EXPECT_TRUE(GyldigXhtml(Skriv(Fmt::Html, Kalltabell), "kalltabell.html"));

    // Every byte in every place a text goes.
    std::string alle;
    for (int b = 0; b < 256; ++b) alle += static_cast<char>(b);
    std::ostringstream ut;
    {
        Report::HTMLDoc d(ut, alle, alle, alle);
        d.Overskrift(alle, 2);
        d.StartAvsnitt();
        d.Tekst(alle);
        d.AvsluttAvsnitt();
        d.StartPreformatert();
        d.Tekst(alle);
        d.AvsluttPreformatert();
        {
            Report::TList l(d.LagListe(20));
            l.LeggTil(alle, alle);
        }
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({4, 0}, 5159, alle, Report::kHoeyre);
        t.LeggTilKolonne({4, 0}, 0, alle, Report::kVenstre);
        t.StartInnhold();
        t.NyRad(alle);
        t.Tekst(alle, alle);
        t.Tall(1.5, alle);
        t.AvsluttRad();
    }
    EXPECT_TRUE(GyldigXhtml(ut.str(), "alle-byte.html"));

    // Hostile style sheets.
    int n = 0;
    for (const std::string& ark : std::vector<std::string>{"</style><script>alert(1)</script>", "p { content: \"&amp; <b>\"; }",
                                  "a { x: \"]]>\" } </style>", std::string("\x01\x02</\x80\x9f\xff", 8),
                                  "<!-- --> <![CDATA[ x ]]>"}) {
        EXPECT_TRUE(GyldigXhtml(Skriv(Fmt::Html, Kalltabell, ark), "stil" + std::to_string(++n) + ".html")) << ark;
    }
}

// --- RTF -------------------------------------------------------------------------------------

TEST(RtfEscape, ErstatterByteForByte) {
    const struct {
        std::string inn, ut;
    } tilfeller[] = {
        {"\xf8", "\\'f8"},
        {"a\\b", "a\\\\b"},
        {"{x}", "\\{x\\}"},
        {"1\r\n2", "1\\line 2"},
        {"a\tb", "a\\tab b"},
        {"\x97\x80\xff", "\\'97\\'80\\'ff"},
        {"ren tekst", "ren tekst"},
    };
    for (const auto& t : tilfeller) EXPECT_EQ(Report::RtfEscape(t.inn), t.ut) << t.inn;
}

TEST(RTFDoc, CelleGrenserOgRadstiler) {
    const std::string rtf = Skriv(Fmt::Rtf, [](Report::DocBase& d) {
        d.Overskrift("fem", 5);
        d.Overskrift("null", 0);
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({10, 0}, 5124, "(m)", Report::kHoeyre);
        t.LeggTilKolonne({13, 0}, 0, "", Report::kVenstre);
        t.StartInnhold();
        for (const char* k : {"", "", "", "delerad", "", "tabellseksjonhode", "annet"}) {
            t.NyRad(k);
            t.Tall(1, "");
            t.Tekst("x", "");
            t.AvsluttRad();
        }
    });
    EXPECT_NE(rtf.find("\\pard\\plain\\s3\\sb120\\sa120\\keepn\\widctlpar\\outlinelevel2 \\b\\f0\\fs28\\cf2 fem\\par"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\pard\\plain\\s1\\sb0\\sa240\\keepn\\widctlpar\\outlinelevel0 \\b\\f0\\fs42\\cf2\\kerning28 null"),
              std::string::npos);
    EXPECT_NE(rtf.find("\\trowd\\trgaph72\\trhdr\\trkeep\n\\clshdng5000\\clcbpat3\\clcfpat1\\cellx990"
                       "\\clshdng5000\\clcbpat3\\clcfpat1\\cellx2340\n\\pard\\plain\\intbl \\s5"),
              std::string::npos);
    std::vector<std::string> stiler;
    for (std::size_t p = rtf.find("\\intbl "); p != std::string::npos; p = rtf.find("\\intbl ", p + 1))
        stiler.push_back(rtf.substr(p + 7, rtf.find_first_of("\\ ", p + 8) - p - 7));
    EXPECT_EQ(stiler, (std::vector<std::string>{"\\s5", "\\s8", "\\s7", "\\s8", "\\s9", "\\s8", "\\s6", "\\nowidctlpar"}));
    EXPECT_NE(rtf.find("\\trowd\\trgaph72\\trkeep\n\\clshdng7000\\clcbpat2\\clcfpat1\\cellx990"), std::string::npos);
    EXPECT_NE(rtf.find("\\trowd\\trgaph72\n\\clshdng1000\\clcbpat1\\cellx990"), std::string::npos);
}

TEST(RTFDoc, UtenOverskriftsiderIngenHoderad) {
    const std::string rtf = Skriv(Fmt::Rtf, [](Report::DocBase& d) {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({10, 0}, 0, "(m)", Report::kHoeyre);
        t.StartInnhold();
        t.NyRad("");
        t.Tall(1, "");
        t.AvsluttRad();
    });
    EXPECT_EQ(rtf.find("\\trhdr"), std::string::npos);
}

TEST(RTFDoc, GeneratorenEscapesOgsaaITopptekst) {
    std::ostringstream ut;
    { Report::RTFDoc d(ut, "T", "Gen {x} \\y \xe6", "dato", "fil"); }
    const std::string rtf = ut.str();
    EXPECT_NE(rtf.find("{\\header \\s11\\qc \\f1\\fs14\\cf0 Gen \\{x\\} \\\\y \\'e6 \x97 dato \x97 fil}\n"),
              std::string::npos);
    EXPECT_TRUE(BalanserteKlammer(rtf));
}

TEST(RTFDoc, UnrtfLeserCellerOgBokstaver) {
    if (!HarUnrtf()) GTEST_SKIP() << "unrtf is not installed";
    const std::string rtf = Skriv(Fmt::Rtf, Kalltabell);
    EXPECT_TRUE(BalanserteKlammer(rtf));
    const std::string tekst = UnrtfTekst(rtf, "kalltabell.rtf");
    // unrtf writes the document's own code page, 1252.
    for (const char* ventet : {"Seksjon \xe6, \xf8 og \xe5", "Terreng", "12345678.12", "Fjell & <jord>",
                               "Etter delerad", "Profil", "+0.75", "Gate 1", "0150 Oslo", "Generator:"}) {
        EXPECT_NE(tekst.find(ventet), std::string::npos) << ventet << "\n" << tekst;
    }
}

// --- plain text --------------------------------------------------------------------------------

TEST(Ombryt, BryterVedSisteMellomromFoer59) {
    EXPECT_EQ(Report::Ombryt(std::string(60, 'a')), std::vector<std::string>{std::string(60, 'a')});
    EXPECT_EQ(Report::Ombryt(std::string(70, 'a')),
              (std::vector<std::string>{std::string(60, 'a'), std::string(10, 'a')}));
    const std::string ord = std::string(58, 'a') + " " + std::string(10, 'b');
    EXPECT_EQ(Report::Ombryt(ord), (std::vector<std::string>{std::string(58, 'a') + " ", std::string(10, 'b')}));
    // A space at index 59 is past the search: the cut falls at an earlier space.
    const std::string sent = std::string(10, 'a') + " " + std::string(48, 'b') + "c " + std::string(10, 'd');
    EXPECT_EQ(Report::Ombryt(sent)[0], std::string(10, 'a') + " ");
    EXPECT_EQ(Report::Ombryt(""), std::vector<std::string>{""});
}

TEST(TPlainTextDoc, EgenskapslisteEtterReglene) {
    const std::string txt = Skriv(Fmt::Tekst, [](Report::DocBase& d) {
        Report::TList l(d.LagListe(20));
        l.LeggTil("Dato:", "13.12.26");
        l.LeggTil(std::string(25, 'L'), "v");
        l.LeggTil("Lang:", std::string(70, 'x'));
        l.LeggTil("To linjer:", "en\r\nto");
        l.LeggTil("Tom:", "");
    });
    const std::string i20(20, ' ');
    EXPECT_EQ(txt, "Dato:" + std::string(15, ' ') + "13.12.26\n" + std::string(20, 'L') + "v\n" + "Lang:" +
                       std::string(15, ' ') + std::string(60, 'x') + "\n" + i20 + std::string(10, 'x') + "\n" +
                       "To linjer:" + std::string(10, ' ') + "en\n" + i20 + "to\n" + "Tom:" + std::string(16, ' ') +
                       "\n\n");
}

TEST(TPlainTextDoc, TabellMedLinjalOgKuttedeTekster) {
    const std::string txt = Skriv(Fmt::Tekst, [](Report::DocBase& d) {
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonneUtenTittel({10, 2}, 5124, Report::kHoeyre);
        t.LeggTilKolonneUtenTittel({18, 0}, 5125, Report::kVenstre);
        t.StartInnhold();
        t.NyRad("");
        t.Tall(1.005, "");
        t.Tekst("En tekst lenger enn atten", "");
        t.AvsluttRad();
        t.SettKolonneformat(0, {3, 4}, Report::kVenstre);
        t.NyRad("");
        t.Tall(2, "");
        t.Tekst("kort", "");
        t.AvsluttRad();
    });
    EXPECT_EQ(txt, "    Profil Tema              \n" + std::string(29, '-') + "\n" +
                       "      1.00 En tekst lenger en\n" + "2.0000     kort              \n\n");
}

TEST(TPlainTextDoc, TabellUtenOverskriftStarterMedFoersteRad) {
    const std::string txt = Skriv(Fmt::Tekst, [](Report::DocBase& d) {
        d.Overskrift("Tittel", 3);
        Report::TTable t(d.LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({6, 0}, 0, "(m)", Report::kVenstre);
        t.StartInnhold();
        t.NyRad("");
        t.Tekst("Total", "");
        t.AvsluttRad();
    });
    EXPECT_EQ(txt, "Tittel\n\nTotal \n\n");
}

// --- all writers ---------------------------------------------------------------------------------

// A stream buffer that refuses everything after the first n bytes.
class FeilendeBuffer : public std::streambuf {
public:
    explicit FeilendeBuffer(std::size_t n) : igjen_(n) {}

protected:
    int_type overflow(int_type c) override {
        if (igjen_ == 0) return traits_type::eof();
        --igjen_;
        return c;
    }

private:
    std::size_t igjen_;
};

TEST(Skrivere, EnFeilendeStroemEtterlatesIFeiltilstandUtenKrasj) {
    for (Fmt f : {Fmt::Html, Fmt::Rtf, Fmt::Tekst}) {
        for (std::size_t n : {std::size_t{0}, std::size_t{100}, std::size_t{1000}}) {
            FeilendeBuffer buffer(n);
            std::ostream ut(&buffer);
            {
                auto doc = LagDoc(f, ut);
                Kalltabell(*doc);
            }
            EXPECT_TRUE(ut.bad()) << static_cast<int>(f) << " " << n;
        }
    }
}

TEST(Skrivere, SettKolonneformatUtenforKolonneneKaster) {
    for (Fmt f : {Fmt::Html, Fmt::Rtf, Fmt::Tekst}) {
        std::ostringstream ut;
        auto doc = LagDoc(f, ut);
        Report::TTable t(doc->LagTabell());
        t.Nullstill();
        t.LeggTilKolonne({4, 0}, 0, "", Report::kHoeyre);
        EXPECT_THROW(t.SettKolonneformat(1, {4, 0}, 0), std::out_of_range);
        EXPECT_THROW(t.SettKolonneformat(-1, {4, 0}, 0), std::out_of_range);
    }
}

}  // namespace
