#pragma once
// The XHTML report writer: an XHTML 1.1 document in the ISO-8859-1 character set,
// declared in its XML declaration, with the report's style sheet copied into a style
// element of the head (nothing is linked). Every document it writes is well-formed
// XML without its DTD and valid against the XHTML 1.1 DTD:
//  - texts are escaped (HtmlEscape), inside attribute values quotes too, and in
//    the title and attributes a line feed is a space (they hold no markup);
//  - the headings of columns are escaped like any text;
//  - heading levels are kept within 1..6;
//  - a table or list opens only when its first row comes, so one without rows
//    writes nothing at all (XHTML has no empty table);
//  - the style sheet is made safe for a style element (HtmlStilark).
// The style sheet decides how the row classes "o", "p", "egenskap", "delerad" and
// "tabellseksjonhode" look; the writer adds no inline styling besides the align
// attributes and the table's border and cellspacing.

#include "core/report/DocBase.h"

#include <string>
#include <string_view>

namespace Report {

// Windows-1252 text as XHTML text in ISO-8859-1: "&", "<", ">" as entities, the
// bytes 0x80-0x9F as numeric references to their characters, line feed
// as "<br />", tab kept, other control bytes and 0x7F dropped, the rest unchanged.
std::string HtmlEscape(std::string_view tekst);
// The same for the title, which holds text only: a line feed becomes a space.
std::string HtmlEscapeTittel(std::string_view tekst);
// The same for an attribute value (no "<br />": a line feed becomes a space), with
// the double quote as "&quot;".
std::string HtmlEscapeAttributt(std::string_view tekst);
// A style sheet as the content of a style element: unchanged, except that "</"
// becomes "<\/" (so nothing can close the element), that a sheet holding "<" or "&"
// is wrapped in "/*<![CDATA[*/" ... "/*]]>*/" (with any "]]>" inside written
// "]]\>"), and that control bytes XML does not allow are dropped.
std::string HtmlStilark(std::string_view stilark);

class HTMLDoc : public DocBase {
public:
    // Writes the document's opening at once; `stilark` is the whole CSS text (may be
    // empty: the style element is written all the same).
    HTMLDoc(std::ostream& strom, std::string tittel, std::string generator, std::string stilark);
    ~HTMLDoc() override;

    void Overskrift(std::string tekst, int nivaa) override;
    void StartAvsnitt() override;
    void AvsluttAvsnitt() override;
    void StartPreformatert() override;
    void AvsluttPreformatert() override;
    void Tekst(std::string tekst) override;
    ITable* LagTabell() override;
    IList* LagListe(int ledetekstBredde) override;
};

class HTMLTable : public TableBase {
public:
    explicit HTMLTable(std::ostream& strom) : TableBase(strom) {}
    ~HTMLTable() override;

    void StartInnhold() override;
    void NyRad(std::string klasse) override;
    void Tall(double verdi, std::string klasse) override;
    void Tekst(std::string tekst, std::string klasse) override;
    void AvsluttRad() override;

private:
    // The table's opening, its header rows and the body's start, at the first row.
    void Aapne();
    void StartCelle(const std::string& klasse);

    int radTeller = 0;
    bool innholdStartet_ = false;
    bool aapnet_ = false;
};

class HTMLList : public ListBase {
public:
    explicit HTMLList(std::ostream& strom) : ListBase(strom) {}
    ~HTMLList() override;
    void LeggTil(std::string ledetekst, std::string verdi) override;

private:
    bool aapnet_ = false;
};

}  // namespace Report
