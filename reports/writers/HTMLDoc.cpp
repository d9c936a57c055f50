/*
 * Streams a report as XHTML in the order the caller makes its calls. The document's constructor
 * writes the head and opens the body, and its destructor closes it. Tables and lists write to the
 * same stream and put out their own closing tags when destroyed, so they have to be gone before
 * anything follows them. Caller text passes through Escape, with a mode for the place where it
 * lands.
 */
#include "reports/writers/HTMLDoc.h"

#include "reports/writers/Tallskriving.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <ostream>

namespace Report {

namespace {

// The characters of the bytes 0x80-0x9F as numeric character references, which
// every XML reader knows without the DTD (the named ones, &euro; or &permil;, need
// it); the five bytes Windows-1252 leaves undefined keep their own number.
const char* const kEntiteter[32] = {
    "&#8364;", "&#129;",  "&#8218;", "&#402;",  "&#8222;", "&#8230;", "&#8224;", "&#8225;",
    "&#710;",  "&#8240;", "&#352;",  "&#8249;", "&#338;",  "&#141;",  "&#381;",  "&#143;",
    "&#144;",  "&#8216;", "&#8217;", "&#8220;", "&#8221;", "&#8226;", "&#8211;", "&#8212;",
    "&#732;",  "&#8482;", "&#353;",  "&#8250;", "&#339;",  "&#157;",  "&#382;",  "&#376;",
};

const char kTabellstart[] = "<table border=\"0\" cellspacing=\"0\">\n";

// Where a text lands decides two things in Escape: a line feed may become markup in Tekst but not
// in the other two, and a double quote is replaced in Attributt, where it would end the value.
enum class Sted { Tekst, Tittel, Attributt };

std::string Escape(std::string_view tekst, Sted sted)
{
    const bool attributt = sted == Sted::Attributt;
    std::string ut;
    ut.reserve(tekst.size());
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x80 picks entry 0 and 0x96 picks entry 22, the reference to 8211. Bytes from 0xA0
        // up fall through to the last branch, since they mean the same in ISO-8859-1.
        if (b >= 0x80 && b <= 0x9F)
            ut += kEntiteter[b - 0x80];
        else if (c == '&')
            ut += "&amp;";
        else if (c == '<')
            ut += "&lt;";
        else if (c == '>')
            ut += "&gt;";
        else if (c == '"' && attributt)
            ut += "&quot;";
        else if (c == '\n')
            ut += sted == Sted::Tekst ? "<br />" : " ";
        else if (c == '\t')
            ut += c;
        else if (b < 0x20 || b == 0x7F)
            continue;
        else
            ut += c;
    }
    return ut;
}

const char* Justering(int justering)
{
    return justering == kVenstre ? "left" : "right";
}

}  // namespace

std::string HtmlEscape(std::string_view tekst)
{
    return Escape(tekst, Sted::Tekst);
}

std::string HtmlEscapeTittel(std::string_view tekst)
{
    return Escape(tekst, Sted::Tittel);
}

std::string HtmlEscapeAttributt(std::string_view tekst)
{
    return Escape(tekst, Sted::Attributt);
}

std::string HtmlStilark(std::string_view stilark)
{
    std::string ren;
    ren.reserve(stilark.size());
    for (const char c : stilark) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && c != '\t' && c != '\n' && c != '\r')
            continue;
        ren += c;
    }
    // Decided on the filtered text, before the loop adds anything. The CDATA markers sit inside
    // CSS comments, so a style sheet parser skips them while an XML reader takes the sheet as
    // plain characters.
    const bool cdata = ren.find_first_of("<&") != std::string::npos;
    std::string ut;
    ut.reserve(ren.size() + 32);
    if (cdata)
        ut += "/*<![CDATA[*/";
    for (std::size_t i = 0; i < ren.size(); ++i) {
        ut += ren[i];
        if (ren[i] == '<' && i + 1 < ren.size() && ren[i + 1] == '/')
            ut += '\\';
        else if (cdata && ren[i] == ']' && ren.compare(i, 3, "]]>") == 0) {
            // The first bracket is already in ut, so this adds the second with a backslash and
            // steps past it; the next round writes the > after them.
            ut += "]\\";
            ++i;
        }
    }
    if (cdata)
        ut += "/*]]>*/";
    return ut;
}

// --- document ------------------------------------------------------------------------------

HTMLDoc::HTMLDoc(std::ostream& strom, std::string tittel, std::string generator, std::string stilark)
    : DocBase(strom)
{
    // The bytes written are ISO-8859-1 (0x80-0x9F go out as references), and the
    // declaration says so, so that XML tools read the letters right.
    strom << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
             "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"\n"
             " \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
             "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
             "<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />\n"
             "<meta name=\"generator\" content=\""
          << HtmlEscapeAttributt(generator) << "\" />\n<title>" << HtmlEscapeTittel(tittel)
          << "</title>\n<style type=\"text/css\">\n"
          << HtmlStilark(stilark) << "</style>\n</head>\n<body>\n";
}

HTMLDoc::~HTMLDoc()
{
    strom << "</body>\n</html>\n";
}

void HTMLDoc::Overskrift(std::string tekst, int nivaa)
{
    // Keeps to h1-h6, the headings XHTML has: 0 gives h1 and 9 gives h6.
    nivaa = std::clamp(nivaa, 1, 6);
    strom << "<h" << nivaa << '>' << HtmlEscape(tekst) << "</h" << nivaa << ">\n";
}

void HTMLDoc::StartAvsnitt()
{
    strom << "<p>";
}

void HTMLDoc::AvsluttAvsnitt()
{
    strom << "</p>\n";
}

void HTMLDoc::StartPreformatert()
{
    strom << "<pre>\n";
}

void HTMLDoc::AvsluttPreformatert()
{
    strom << "</pre>\n";
}

void HTMLDoc::Tekst(std::string tekst)
{
    strom << HtmlEscape(tekst);
}

ITable* HTMLDoc::LagTabell()
{
    return new HTMLTable(strom);
}

IList* HTMLDoc::LagListe(int)
{
    return new HTMLList(strom);
}

// --- table ---------------------------------------------------------------------------------

HTMLTable::~HTMLTable()
{
    if (aapnet_)
        strom << "</tbody></table>\n";
}

// Writes no markup: it notes that headings are due, and Aapne puts them out at the first row. If
// this call is left out, the table opens without a heading row.
void HTMLTable::StartInnhold()
{
    TableBase::StartInnhold();
    innholdStartet_ = true;
    radTeller = 0;
}

// Runs once, from the first NyRad, so the columns must be complete by then: the heading row is
// built from kolonner here.
void HTMLTable::Aapne()
{
    aapnet_ = true;
    strom << kTabellstart;
    if (innholdStartet_ && !utenOverskrift) {
        strom << "<thead><tr>\n";
        for (const Kolonne& k : kolonner) {
            strom << "<th align=\"" << Justering(k.justering) << "\">";
            // A column with neither id nor title still gets its th, which keeps the headings in
            // step with the cells.
            if (k.overskriftId != 0)
                strom << HtmlEscape(tkl::LoadStringA(k.overskriftId));
            if (!k.tittel.empty())
                strom << "<br />" << HtmlEscape(k.tittel);
            strom << "</th>\n";
        }
        strom << "</tr></thead>\n";
    }
    strom << "<tbody>\n";
}

void HTMLTable::NyRad(std::string klasse)
{
    TableBase::NyRad(klasse);
    if (!aapnet_)
        Aapne();
    strom << "<tr class=\"";
    // A named class restarts the striping: rows with the classes empty, empty, delerad, empty come
    // out as o, p, delerad, o.
    if (!klasse.empty()) {
        radTeller = 0;
        strom << HtmlEscapeAttributt(klasse);
    } else {
        strom << (radTeller % 2 == 0 ? 'o' : 'p');
        ++radTeller;
    }
    strom << "\">\n";
}

void HTMLTable::StartCelle(const std::string& klasse)
{
    strom << "<td align=\"" << Justering(gjeldende->justering) << '"';
    if (!klasse.empty())
        strom << " class=\"" << HtmlEscapeAttributt(klasse) << '"';
    strom << '>';
}

void HTMLTable::Tall(double verdi, std::string klasse)
{
    // Has to come first: StartCelle and the number of decimals below read the column from
    // gjeldende.
    NesteKolonne();
    StartCelle(klasse);
    SkrivTall(strom, verdi, gjeldende->format.Desimaler);
    strom << "</td>\n";
}

void HTMLTable::Tekst(std::string tekst, std::string klasse)
{
    NesteKolonne();
    StartCelle(klasse);
    strom << HtmlEscape(tekst) << "</td>\n";
}

void HTMLTable::AvsluttRad()
{
    strom << "</tr>\n";
}

// --- property list -------------------------------------------------------------------------

HTMLList::~HTMLList()
{
    if (aapnet_)
        strom << "</table>\n";
}

void HTMLList::LeggTil(std::string ledetekst, std::string verdi)
{
    // The flag also tells the destructor that there is a table to close.
    if (!aapnet_) {
        aapnet_ = true;
        strom << kTabellstart;
    }
    strom << "<tr class=\"egenskap\">\n<th>" << HtmlEscape(ledetekst) << "</th>\n<td>" << HtmlEscape(verdi)
          << "</td>\n</tr>\n";
}

}  // namespace Report
