/*
 * Writes a report as one RTF group that the document's constructor opens and its destructor
 * closes. The table kStiler drives the layout: its control words define the styles in the header
 * and are written out again before paragraphs and rows, because an RTF style number alone does not
 * bring the formatting with it. A table row runs in the order RadStart, cells, AvsluttRad. Tables
 * and lists share the document's stream and must be finished before it closes.
 */
#include "reports/writers/RTFDoc.h"

#include "reports/writers/Tallskriving.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace Report {

namespace {

// An entry's position is its \s number, and the constants below and the heading levels 1-3 index
// it directly, so entries cannot be reordered alone. The space at the end of the control words
// ends the last one, so that text after it is not read as part of it.
const Style kStiler[kAntallStiler] = {
    {"\\nowidctlpar\\sb0\\sa120 \\f1\\fs18\\cf0 ", "\\snext0 Normal"},
    {"\\s1\\sb0\\sa240\\keepn\\widctlpar\\outlinelevel0 \\b\\f0\\fs42\\cf2\\kerning28 ", "\\snext0 Overskrift 1"},
    {"\\s2\\sb240\\sa240\\keepn\\widctlpar\\outlinelevel1 \\b\\f0\\fs34\\cf2 ", "\\sbasedon0 \\snext0  Overskrift 2"},
    {"\\s3\\sb120\\sa120\\keepn\\widctlpar\\outlinelevel2 \\b\\f0\\fs28\\cf2 ", "\\sbasedon0 \\snext0  Overskrift 3"},
    {"\\s4\\sa60\\fi-1985\\li2127\\tx2127 \\f1\\fs18\\cf0 ", "\\sbasedon0 \\snext4 Egenskap"},
    {"\\s5\\keepn\\shading5000\\cfpat1\\cbpat3 \\b\\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext8 Tabellhode"},
    {"\\s6\\keepn\\shading7000\\cfpat1\\cbpat2 \\b\\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext8 Tabellseksjonhode"},
    {"\\s7\\shading1000\\cbpat1 \\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext8 Partallsrad"},
    {"\\s8\\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext7 Oddetallsrad"},
    {"\\s9\\shading7000\\cfpat1\\cbpat2 \\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext8 Delerad"},
    {"\\s10\\nowidctlpar\\sb0\\sa120 \\f2\\fs18\\cf0 ", "\\sbasedon0 \\snext10 Ren tekst"},
    {"\\s11\\qc \\f1\\fs14\\cf0 ", "\\sbasedon0 \\snext11 Topptekst"},
    {"\\s12\\qc \\f1\\fs16\\cf0 ", "\\sbasedon0 \\snext12 Bunntekst"},
};

const CharacterStyle kTegnstiler[2] = {
    {"\\cs100 ", "\\additive Standardskrift"},
    {"\\cs101\\b ", "\\additive \\sbasedon10 Navn"},
};

// The paragraph styles of the rows.
constexpr int kNormal = 0;
constexpr int kEgenskap = 4;
constexpr int kTabellhode = 5;
constexpr int kTabellseksjonhode = 6;
constexpr int kPartallsrad = 7;
constexpr int kOddetallsrad = 8;
constexpr int kDelerad = 9;
constexpr int kRenTekst = 10;
constexpr int kTopptekst = 11;
constexpr int kBunntekst = 12;

// Between the parts of the header and the footer: a space, the Windows-1252 em dash
// (written as it is) and a space.
const char kSkille[] = " \x97 ";

const char* Justering(int justering)
{
    return justering == kVenstre ? "\\ql " : "\\qr ";
}

}  // namespace

const Style& RtfStil(int nummer)
{
    return kStiler[nummer];
}

const CharacterStyle& RtfTegnstil(int nummer)
{
    return kTegnstiler[nummer];
}

std::string RtfEscape(std::string_view tekst)
{
    static const char kHex[] = "0123456789abcdef";
    std::string ut;
    ut.reserve(tekst.size());
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0xE5 becomes \'e5: the high four bits give e, the low four give 5.
        if (b >= 0x80) {
            ut += "\\'";
            ut += kHex[b >> 4];
            ut += kHex[b & 0x0F];
        } else if (c == '\t') {
            ut += "\\tab ";
        } else if (c == '\n') {
            // The carriage return writes the break, so the pair CR LF gives one \line, not two.
            continue;
        } else if (c == '\r') {
            ut += "\\line ";
        } else if (c == '\\' || c == '{' || c == '}') {
            ut += '\\';
            ut += c;
        } else {
            ut += c;
        }
    }
    return ut;
}

// --- document ------------------------------------------------------------------------------

RTFDoc::RTFDoc(std::ostream& strom, std::string tittel, std::string generator, std::string dato, std::string fil)
    : DocBase(strom)
{
    // Lengths are in twips: the page is A4 and the margins of 1134 are 20 mm. The colour table
    // starts with an empty entry, the automatic colour 0, so \cf2 in the styles is the dark blue
    // and \cbpat3 the green.
    strom << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1044\n\\paperw11906\\paperh16838\n"
             "\\margl1134\\margr1134\\margt1134\\margb1134\n\n"
             "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}"
             "{\\f2\\fmodern\\fprq2\\fcharset0 Courier New;}}\n\n"
             "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue0;}\n\n"
             "{\\stylesheet\n";
    for (const Style& s : kStiler)
        strom << '{' << s.kontrollord << s.navn << ";}\n";
    for (const CharacterStyle& s : kTegnstiler)
        strom << "{\\*" << s.kontrollord << s.navn << ";}\n";
    strom << "}\n\n";
    strom << "{\\*\\generator " << RtfEscape(generator) << ";}\n\n";
    // \titlepg with empty first-page groups leaves page one without header and footer.
    strom << "\\headery567\\footery567\\titlepg{\\headerf }{\\footerf }\n\n";
    // The generator is escaped here too: a brace or backslash in it would otherwise
    // end the header group early.
    strom << "{\\header " << kStiler[kTopptekst].kontrollord << RtfEscape(generator) << kSkille
          << RtfEscape(dato) << kSkille << RtfEscape(fil) << "}\n";
    strom << "{\\footer " << kStiler[kBunntekst].kontrollord << RtfEscape(tittel) << kSkille
          << "Side \\chpgn}\n";
}

RTFDoc::~RTFDoc()
{
    strom << "}\n";
}

void RTFDoc::Overskrift(std::string tekst, int nivaa)
{
    // Entry 4 is the property style, not a heading, so level 5 is written as level 3.
    nivaa = std::clamp(nivaa, 1, 3);
    strom << "\\pard\\plain" << kStiler[nivaa].kontrollord << RtfEscape(tekst) << "\\par\n\n";
}

void RTFDoc::StartAvsnitt()
{
    strom << "\\pard\\plain" << kStiler[kNormal].kontrollord;
}

void RTFDoc::AvsluttAvsnitt()
{
    strom << "\\par\n\n";
}

void RTFDoc::StartPreformatert()
{
    strom << "\\pard\\plain" << kStiler[kRenTekst].kontrollord;
}

void RTFDoc::AvsluttPreformatert()
{
    strom << "\\par\n\n";
}

void RTFDoc::Tekst(std::string tekst)
{
    strom << RtfEscape(tekst);
}

ITable* RTFDoc::LagTabell()
{
    strom << '\n';
    return new RTFTable(strom);
}

IList* RTFDoc::LagListe(int)
{
    // Set once for the whole list: \par keeps the paragraph formatting, so the lines from LeggTil
    // inherit it.
    strom << "\\pard\\plain" << kStiler[kEgenskap].kontrollord << '\n';
    return new RTFList(strom);
}

// --- table ---------------------------------------------------------------------------------

RTFTable::~RTFTable()
{
    strom << "\\pard\n";
}

void RTFTable::RadStart(int stil)
{
    // \trowd clears the previous row's definition, so cell edges and shading are written anew for
    // this row.
    strom << "\\trowd\\trgaph72";
    // The heading row is repeated at the top of each page the table runs on to, and neither kind
    // is split across pages.
    if (stil == kTabellhode)
        strom << "\\trhdr\\trkeep";
    else if (stil == kTabellseksjonhode)
        strom << "\\trkeep";
    strom << '\n';

    // The cell shading follows the style's own shading words.
    const std::string ord = kStiler[stil].kontrollord;
    std::string skygge;
    static const char* const kNoekler[3][2] = {
        {"shading", "\\clshdng"}, {"cbpat", "\\clcbpat"}, {"cfpat", "\\clcfpat"}};
    for (const auto& [noekkel, celleord] : kNoekler) {
        const std::size_t pos = ord.find(noekkel);
        if (pos == std::string::npos)
            continue;
        skygge += celleord;
        // atoi stops at the first character that is no digit: from \shading5000\cfpat1\cbpat3,
        // kTabellhode gets \clshdng5000\clcbpat3\clcfpat1. A style without these words leaves its
        // cells unshaded.
        skygge += std::to_string(std::atoi(ord.c_str() + pos + std::char_traits<char>::length(noekkel)));
    }

    // The right edges are running totals: widths 10 and 8 give 10 * 90 + 90 = 990 and 18 * 90 + 90
    // + 180 = 1890.
    long sum = 0;
    for (std::size_t i = 0; i < kolonner.size(); ++i) {
        sum += static_cast<long>(kolonner[i].format.Bredde) * 90;
        strom << skygge << "\\cellx" << (sum + 90 + 180 * static_cast<long>(i));
    }
    strom << "\n\\pard\\plain\\intbl " << kStiler[stil].kontrollord;
}

void RTFTable::StartInnhold()
{
    TableBase::StartInnhold();
    radTeller = 0;
    if (utenOverskrift)
        return;
    RadStart(kTabellhode);
    for (const Kolonne& k : kolonner) {
        strom << Justering(k.justering);
        if (k.overskriftId != 0)
            strom << RtfEscape(tkl::LoadStringA(k.overskriftId));
        if (!k.tittel.empty())
            strom << "\\line " << RtfEscape(k.tittel);
        strom << "\\cell ";
    }
    strom << "\\row\n";
}

void RTFTable::NyRad(std::string klasse)
{
    TableBase::NyRad(klasse);
    int stil;
    // The count starts at 0, so the first row is an odd one: the classes empty, empty, delerad,
    // empty give styles 8, 7, 9, 8. A class not named here gets kNormal.
    if (klasse.empty()) {
        stil = radTeller % 2 == 0 ? kOddetallsrad : kPartallsrad;
        ++radTeller;
    } else {
        stil = klasse == "tabellseksjonhode" ? kTabellseksjonhode : klasse == "delerad" ? kDelerad : kNormal;
        radTeller = 0;
    }
    RadStart(stil);
}

void RTFTable::StartCelle()
{
    NesteKolonne();
    // Sets the alignment alone; the rest of the style stays in force from RadStart across the
    // cells.
    strom << Justering(gjeldende->justering);
}

void RTFTable::Tall(double verdi, std::string)
{
    StartCelle();
    SkrivTall(strom, verdi, gjeldende->format.Desimaler);
    strom << "\\cell ";
}

void RTFTable::Tekst(std::string tekst, std::string)
{
    StartCelle();
    strom << RtfEscape(tekst) << "\\cell ";
}

void RTFTable::AvsluttRad()
{
    strom << "\\row\n";
}

// --- property list -------------------------------------------------------------------------

void RTFList::LeggTil(std::string ledetekst, std::string verdi)
{
    // Repeats the words of \cs101, and the braces end the bold before the value. The tab goes to
    // the stop at 2127, which is also the left indent of the list's style, so wrapped lines of a
    // value line up under its start.
    strom << "{\\cs101\\b " << RtfEscape(ledetekst) << "}\\tab " << RtfEscape(verdi) << "\\par\n";
}

}  // namespace Report
