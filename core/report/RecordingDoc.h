#pragma once
// A report document that records what a generator writes instead of formatting it,
// and checks the fixed calling order as it goes. For tests of report generators:
// compare the recorded tables cell by cell (numbers with a tolerance) and look at
// the call log.
//
// A call out of order throws Report::XCallOrder at once. Faults that show only when
// a table, list or the document is destroyed (an open row, a table that never
// started its body, an open paragraph) cannot throw from a destructor; they are
// collected in Feil().

#include "core/report/DocBase.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Report {

class XCallOrder : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct RecordedCell {
    bool erTall = false;
    double verdi = 0.0;       // the number, when erTall
    std::string tekst;        // the text; for a number, as a writer would show it:
                              // fixed notation with the column's decimals, no padding
    std::string klasse;
    int justering = kHoeyre;  // the column's alignment when the cell was written
};

struct RecordedRow {
    std::string klasse;
    std::vector<RecordedCell> celler;
};

struct RecordedTable {
    std::vector<Kolonne> kolonner;          // as defined when the body started
    std::vector<std::string> overskrifter;  // heading texts looked up by id ("" for 0)
    std::vector<RecordedRow> rader;
    bool lukket = false;                    // the table was destroyed

    // The recorded cell text of row r, column c; throws std::out_of_range.
    const std::string& Celle(std::size_t r, std::size_t c) const;
};

struct RecordedList {
    int ledetekstBredde = 0;
    std::vector<std::pair<std::string, std::string>> rader;
    bool lukket = false;
};

namespace detail {
// Holds the recording document's own stream, so that it exists before DocBase
// takes a reference to it.
struct OwnedStream {
    std::ostringstream eget;
};
struct RecordingState;
}  // namespace detail

class RecordingDoc : private detail::OwnedStream, public DocBase {
public:
    // Records into its own stream (see Utskrift()).
    RecordingDoc();
    ~RecordingDoc() override;

    void Overskrift(std::string tekst, int nivaa) override;
    void StartAvsnitt() override;
    void AvsluttAvsnitt() override;
    void StartPreformatert() override;
    void AvsluttPreformatert() override;
    void Tekst(std::string tekst) override;
    ITable* LagTabell() override;
    IList* LagListe(int ledetekstBredde) override;

    // One line per call, in order ("Overskrift 2: Lengdeprofil", "NyRad",
    // "Tall 12.500", ...); also written to strom, one per line.
    const std::vector<std::string>& Logg() const;
    // Every table and list made, in order of creation.
    const std::vector<RecordedTable>& Tabeller() const;
    const std::vector<RecordedList>& Lister() const;
    // Order faults found at destruction of a table or list.
    const std::vector<std::string>& Feil() const;
    // Order faults that the document's own destruction would report now (open
    // paragraph, table or list), together with Feil().
    std::vector<std::string> FeilVedAvslutning() const;
    // Everything written to the stream so far.
    std::string Utskrift() const { return eget.str(); }

private:
    void Krev(bool ok, const std::string& kall, const std::string& grunn) const;

    std::shared_ptr<detail::RecordingState> tilstand_;
};

}  // namespace Report
