#pragma once
// The report document interface. Every report the program writes goes through a
// Report::DocBase: headings, paragraphs, preformatted blocks and text, and tables
// and property lists that the document creates. A report generator never knows
// which format it writes (HTML, RTF or plain text).
//
// Calling order that every generator follows and every writer relies on:
//   1. LagTabell (wrapped in a TTable), then Nullstill;
//   2. one LeggTilKolonne / LeggTilKolonneUtenTittel per column, left to right;
//   3. StartInnhold;
//   4. per row: NyRad, exactly one Tall or Tekst per column, AvsluttRad;
//   5. destruction of the handle, which writes the table closing.
// Lists: LagListe(20) wrapped in a TList, any number of LeggTil, destruction.
// Headings, paragraphs and text go between tables and lists, never inside them;
// StartAvsnitt/AvsluttAvsnitt and StartPreformatert/AvsluttPreformatert come in
// pairs with Tekst between them.
//
// All text is Windows-1252. Output errors are left in the stream's state.

#include "core/report/ITable.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace Rapport {

// The report file formats; chosen from the file name's extension and kept as the
// application's default report format.
enum Format : int {
    Text = 0,
    Rtf = 1,
    Html = 2,
};

}  // namespace Rapport

namespace Report {

class IList;

class DocBase {
public:
    // The document does not own the stream; generators may set flags on it around
    // a call (and must set them back).
    explicit DocBase(std::ostream& strom);
    DocBase(const DocBase&) = delete;
    DocBase& operator=(const DocBase&) = delete;

    // Writers write their closing text in their own destructor; this one flushes.
    virtual ~DocBase();

    // A heading: 1 report title, 2 report section, 3 sub-section.
    virtual void Overskrift(std::string tekst, int nivaa) = 0;
    virtual void StartAvsnitt() = 0;
    virtual void AvsluttAvsnitt() = 0;
    virtual void StartPreformatert() = 0;
    virtual void AvsluttPreformatert() = 0;
    // Running text, escaped as the format requires.
    virtual void Tekst(std::string tekst) = 0;
    // A new table, owned by the caller (wrap it in a TTable); writes the format's
    // table opening.
    virtual ITable* LagTabell() = 0;
    // A new property list, owned by the caller (wrap it in a TList);
    // ledetekstBredde is the label column's width in characters (plain text).
    virtual IList* LagListe(int ledetekstBredde) = 0;

    std::ostream& strom;
};

// A property list: label and value rows.
class IList {
public:
    // Writes the format's list closing.
    virtual ~IList() = default;
    virtual void LeggTil(std::string ledetekst, std::string verdi) = 0;
};

// Common base of the list writers.
class ListBase : public IList {
public:
    explicit ListBase(std::ostream& strom) : strom(strom) {}

protected:
    std::ostream& strom;
};

// Owning handle of a list made by DocBase::LagListe; its destruction deletes the
// list, which writes the list closing.
class TList : public IList {
public:
    explicit TList(IList* liste) : liste_(liste) {}
    TList(TList&&) noexcept = default;
    TList& operator=(TList&&) noexcept = default;
    ~TList() override = default;

    void LeggTil(std::string ledetekst, std::string verdi) override
    {
        liste_->LeggTil(std::move(ledetekst), std::move(verdi));
    }

private:
    std::unique_ptr<IList> liste_;
};

}  // namespace Report
