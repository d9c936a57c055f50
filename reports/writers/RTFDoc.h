#pragma once
// The RTF report writer: a Rich Text Format document (code page 1252) for A4 paper
// with its own style sheet of 13 paragraph and 2 character styles, a running header
// (generator, date, project file) from the second page on and a footer with the
// title and the page number. The output is ASCII: bytes above 0x7F are written as
// hexadecimal escapes, except the em dash that separates the parts of the header and
// footer.

#include "core/report/DocBase.h"

#include <string>
#include <string_view>

namespace Report {

// One entry of the style sheet: the control words that switch it on (ending in a
// space) and the style sheet's tail with the style's name.
struct Style {
    const char* kontrollord;
    const char* navn;
    // 0 a paragraph style, 1 a character style.
    virtual int Type() const { return 0; }
    constexpr Style(const char* kontrollord, const char* navn) : kontrollord(kontrollord), navn(navn) {}
    virtual ~Style() = default;
};

struct CharacterStyle : Style {
    using Style::Style;
    int Type() const override { return 1; }
};

// The paragraph styles 0-12 and the character styles 0-1.
inline constexpr int kAntallStiler = 13;
const Style& RtfStil(int nummer);
const CharacterStyle& RtfTegnstil(int nummer);

// Windows-1252 text as RTF text: bytes 0x80-0xFF as "\'" and two lower-case hex
// digits, tab as "\tab ", carriage return as "\line ", line feed dropped (so CR LF is
// one line break), backslash and braces escaped, all else unchanged.
std::string RtfEscape(std::string_view tekst);

class RTFDoc : public DocBase {
public:
    // Writes the document's opening, header and footer at once.
    RTFDoc(std::ostream& strom, std::string tittel, std::string generator, std::string dato, std::string fil);
    ~RTFDoc() override;

    // The level is kept within 1..3.
    void Overskrift(std::string tekst, int nivaa) override;
    void StartAvsnitt() override;
    void AvsluttAvsnitt() override;
    void StartPreformatert() override;
    void AvsluttPreformatert() override;
    void Tekst(std::string tekst) override;
    ITable* LagTabell() override;
    IList* LagListe(int ledetekstBredde) override;
};

class RTFTable : public TableBase {
public:
    explicit RTFTable(std::ostream& strom) : TableBase(strom) {}
    ~RTFTable() override;

    void StartInnhold() override;
    void NyRad(std::string klasse) override;
    void Tall(double verdi, std::string klasse) override;
    void Tekst(std::string tekst, std::string klasse) override;
    void AvsluttRad() override;

    // The start of a row of paragraph style `stil`: the row definition with the
    // style's cell shading and the right edge of every cell, then the paragraph of
    // the first cell.
    void RadStart(int stil);

private:
    void StartCelle();
    int radTeller = 0;
};

class RTFList : public ListBase {
public:
    explicit RTFList(std::ostream& strom) : ListBase(strom) {}
    void LeggTil(std::string ledetekst, std::string verdi) override;
};

}  // namespace Report
