/*
 * Implements a report document that records what a generator does instead of formatting it. Calls
 * become lines in a log, echoed to the document's stream, while table and list contents are kept
 * as records for the accessors. The document and the table and list objects it creates share one
 * detail::RecordingState, which also tells the document whether a table, list or text block is
 * open. A call out of order throws XCallOrder before anything is recorded; faults seen only when a
 * table is deleted are collected in feil instead.
 */
#include "core/report/RecordingDoc.h"

#include "toolkit/util/LoadString.h"

#include <ios>
#include <ostream>

namespace Report {

namespace detail {

enum class TextState { Fri, Avsnitt, Preformatert };

// Held through shared_ptr by the document and by each table and list it made, so an object deleted
// after the document can still log its deletion and close its record.
struct RecordingState {
    std::ostream* strom = nullptr;
    std::vector<std::string> logg;
    std::vector<RecordedTable> tabeller;
    std::vector<RecordedList> lister;
    std::vector<std::string> feil;
    // One value for both kinds of block, so a paragraph and a preformatted block can never be open
    // together.
    TextState tekst = TextState::Fri;
    // The two counters never exceed 1 in sum, because LagTabell and LagListe refuse to run while
    // either is above zero.
    int aapneTabeller = 0;
    int aapneLister = 0;
    bool dokumentLever = true;

    // Once the document is gone, lines are still added to the log but no longer written to the
    // stream.
    void Logg(std::string linje)
    {
        if (dokumentLever && strom)
            *strom << linje << '\n';
        logg.push_back(std::move(linje));
    }
};

}  // namespace detail

namespace {

// Formats a number with the column's decimals and the flags of mal. With showpos set, 2.5 and one
// decimal give "+2.5"; negative decimals count as 0, so 3.7 with -1 gives "4".
std::string TallTekst(const std::ostream& mal, double verdi, int desimaler)
{
    std::ostringstream ut;
    // The generator's flags on the document stream (an explicit plus sign, say)
    // show in what the writers print; keep them, but not width or fill.
    ut.copyfmt(mal);
    // With width 0 there is no padding, so the copied fill character has no effect.
    ut.width(0);
    ut.setf(std::ios::fixed, std::ios::floatfield);
    ut.precision(desimaler < 0 ? 0 : desimaler);
    ut << verdi;
    return ut.str();
}

// A table that checks the calling order as a small state machine. Nullstill leads from Ny to
// Definerer, StartInnhold to Innhold, and NyRad and AvsluttRad switch between Innhold and IRad.
// Each method checks the phase first, so a refused call changes neither the record nor the log.
class RecordingTable : public TableBase {
public:
    enum class Fase { Ny, Definerer, Innhold, IRad };

    RecordingTable(std::ostream& strom, std::shared_ptr<detail::RecordingState> tilstand,
                   std::size_t indeks)
        : TableBase(strom), tilstand_(std::move(tilstand)), indeks_(indeks)
    {
    }

    ~RecordingTable() override
    {
        // A destructor must not throw, least of all while an exception is already unwinding, so a
        // wrong phase is noted in feil rather than reported by Krev.
        auto& t = *tilstand_;
        t.Logg("SlettTabell");
        if (fase_ == Fase::IRad)
            t.feil.push_back("Tabell " + std::to_string(indeks_) + ": slettet midt i en rad");
        else if (fase_ != Fase::Innhold)
            t.feil.push_back("Tabell " + std::to_string(indeks_) +
                             ": slettet uten StartInnhold");
        t.tabeller[indeks_].lukket = true;
        // From here on the document accepts headings, text and new tables again.
        --t.aapneTabeller;
    }

    void Nullstill() override
    {
        Krev(fase_ == Fase::Ny || fase_ == Fase::Definerer, "Nullstill",
             "bare rett etter LagTabell");
        TableBase::Nullstill();
        fase_ = Fase::Definerer;
        tilstand_->Logg("Nullstill");
    }

    void LeggTilKolonne(TallFormat format, int overskriftId, std::string tittel,
                        int justering) override
    {
        Krev(fase_ == Fase::Definerer, "LeggTilKolonne", "bare mellom Nullstill og StartInnhold");
        tilstand_->Logg("LeggTilKolonne " + std::to_string(overskriftId) + " \"" + tittel +
                        "\" " + std::to_string(format.Bredde) + "." +
                        std::to_string(format.Desimaler) + " " + std::to_string(justering));
        TableBase::LeggTilKolonne(format, overskriftId, std::move(tittel), justering);
    }

    void LeggTilKolonneUtenTittel(TallFormat format, int overskriftId, int justering) override
    {
        // Goes through the overload with a title, so the phase check is shared and the log shows a
        // LeggTilKolonne line with an empty title.
        LeggTilKolonne(format, overskriftId, std::string(), justering);
    }

    void StartInnhold() override
    {
        Krev(fase_ == Fase::Definerer, "StartInnhold", "bare etter kolonnedefinisjonene");
        Krev(!kolonner.empty(), "StartInnhold", "tabellen har ingen kolonner");
        RecordedTable& r = Tabell();
        // A copy of the columns as they stand now; a later SettKolonneformat changes kolonner, and
        // so the cells written after it, but not this copy.
        r.kolonner = kolonner;
        r.overskrifter.clear();
        // Look the headings up as a writer does, so a missing string id fails here.
        for (const Kolonne& k : kolonner)
            r.overskrifter.push_back(tkl::LoadStringOrEmpty(k.overskriftId));
        TableBase::StartInnhold();
        fase_ = Fase::Innhold;
        tilstand_->Logg("StartInnhold");
    }

    void NyRad(std::string klasse) override
    {
        Krev(fase_ == Fase::Innhold, "NyRad", "bare etter StartInnhold eller AvsluttRad");
        tilstand_->Logg(klasse.empty() ? std::string("NyRad") : "NyRad " + klasse);
        // klasse is copied here because the base call below moves it away.
        Tabell().rader.push_back(RecordedRow{klasse, {}});
        TableBase::NyRad(std::move(klasse));
        fase_ = Fase::IRad;
    }

    void Tall(double verdi, std::string klasse) override
    {
        Krev(fase_ == Fase::IRad, "Tall", "bare inne i en rad");
        // gjeldendeIndeks counts the cells already written in this row. With three columns it is 3
        // after the third cell, so a fourth fails here with XCallOrder before NesteKolonne can
        // throw std::out_of_range.
        Krev(static_cast<std::size_t>(gjeldendeIndeks) < kolonner.size(), "Tall",
             "flere celler enn kolonner");
        // NesteKolonne already advances the column index; calling TableBase::Tall as well would
        // count the cell twice.
        const Kolonne& k = NesteKolonne();
        RecordedCell c;
        c.erTall = true;
        c.verdi = verdi;
        c.tekst = TallTekst(strom, verdi, k.format.Desimaler);
        c.klasse = std::move(klasse);
        c.justering = k.justering;
        tilstand_->Logg("Tall " + c.tekst);
        Tabell().rader.back().celler.push_back(std::move(c));
    }

    void Tekst(std::string tekst, std::string klasse) override
    {
        Krev(fase_ == Fase::IRad, "Tekst", "bare inne i en rad");
        Krev(static_cast<std::size_t>(gjeldendeIndeks) < kolonner.size(), "Tekst",
             "flere celler enn kolonner");
        // As in Tall, this is the only step that advances the column index. erTall and verdi keep
        // their defaults for a text cell.
        const Kolonne& k = NesteKolonne();
        RecordedCell c;
        c.tekst = std::move(tekst);
        c.klasse = std::move(klasse);
        c.justering = k.justering;
        tilstand_->Logg("Tekst " + c.tekst);
        Tabell().rader.back().celler.push_back(std::move(c));
    }

    void AvsluttRad() override
    {
        Krev(fase_ == Fase::IRad, "AvsluttRad", "ingen rad er startet");
        // Catches rows that are too short: with three columns and two cells, 2 == 3 fails and the
        // row stays open.
        Krev(static_cast<std::size_t>(gjeldendeIndeks) == kolonner.size(), "AvsluttRad",
             "raden har " + std::to_string(gjeldendeIndeks) + " celler, tabellen " +
                 std::to_string(kolonner.size()) + " kolonner");
        TableBase::AvsluttRad();
        fase_ = Fase::Innhold;
        tilstand_->Logg("AvsluttRad");
    }

    void SettKolonneformat(int indeks, TallFormat format, int justering) override
    {
        // Allowed in every later phase, even inside a row, where it affects the cells still to
        // come.
        Krev(fase_ != Fase::Ny, "SettKolonneformat", "bare etter Nullstill");
        // The base call comes first, so an index outside the columns throws before a log line is
        // written.
        TableBase::SettKolonneformat(indeks, format, justering);
        tilstand_->Logg("SettKolonneformat " + std::to_string(indeks) + " " +
                        std::to_string(format.Desimaler) + " " + std::to_string(justering));
    }

private:
    RecordedTable& Tabell() { return tilstand_->tabeller[indeks_]; }

    void Krev(bool ok, const char* kall, const std::string& grunn) const
    {
        if (!ok)
            throw XCallOrder("Report::RecordingDoc: tabell " + std::to_string(indeks_) + ": " +
                             kall + " ute av rekkefoelge (" + grunn + ")");
    }

    std::shared_ptr<detail::RecordingState> tilstand_;
    // Zero-based position in tabeller, also used in the messages. It stays valid because records
    // are only appended.
    std::size_t indeks_;
    Fase fase_ = Fase::Ny;
};

// Unlike the table it has no phases: rows are accepted for as long as the object exists.
class RecordingList : public ListBase {
public:
    RecordingList(std::ostream& strom, std::shared_ptr<detail::RecordingState> tilstand,
                  std::size_t indeks)
        : ListBase(strom), tilstand_(std::move(tilstand)), indeks_(indeks)
    {
    }

    ~RecordingList() override
    {
        tilstand_->Logg("SlettListe");
        tilstand_->lister[indeks_].lukket = true;
        --tilstand_->aapneLister;
    }

    void LeggTil(std::string ledetekst, std::string verdi) override
    {
        // The log line is built before the next statement moves both strings away.
        tilstand_->Logg("LeggTil " + ledetekst + " = " + verdi);
        tilstand_->lister[indeks_].rader.emplace_back(std::move(ledetekst), std::move(verdi));
    }

private:
    std::shared_ptr<detail::RecordingState> tilstand_;
    std::size_t indeks_;
};

}  // namespace

// Both indices are zero-based; a missing row or cell throws std::out_of_range. A number cell
// returns its formatted text, not its value.
const std::string& RecordedTable::Celle(std::size_t r, std::size_t c) const
{
    return rader.at(r).celler.at(c).tekst;
}

RecordingDoc::RecordingDoc()
    : DocBase(eget), tilstand_(std::make_shared<detail::RecordingState>())
{
    tilstand_->strom = &strom;
}

RecordingDoc::~RecordingDoc()
{
    // Logged before the stream is detached, so this line still reaches the stream.
    tilstand_->Logg("SlettDokument");
    tilstand_->dokumentLever = false;
    tilstand_->strom = nullptr;
}

void RecordingDoc::Krev(bool ok, const std::string& kall, const std::string& grunn) const
{
    if (!ok)
        throw XCallOrder("Report::RecordingDoc: " + kall + " ute av rekkefoelge (" + grunn + ")");
}

namespace {
// True while a table or list is undeleted. Generators must therefore destroy the handle before the
// next heading, paragraph, text, table or list.
bool Inni(const detail::RecordingState& t)
{
    return t.aapneTabeller > 0 || t.aapneLister > 0;
}
}  // namespace

void RecordingDoc::Overskrift(std::string tekst, int nivaa)
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "Overskrift", "en tabell eller liste er aapen");
    Krev(t.tekst == detail::TextState::Fri, "Overskrift", "et avsnitt er aapent");
    t.Logg("Overskrift " + std::to_string(nivaa) + ": " + tekst);
}

void RecordingDoc::StartAvsnitt()
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "StartAvsnitt", "en tabell eller liste er aapen");
    Krev(t.tekst == detail::TextState::Fri, "StartAvsnitt", "et avsnitt er allerede aapent");
    t.tekst = detail::TextState::Avsnitt;
    t.Logg("StartAvsnitt");
}

void RecordingDoc::AvsluttAvsnitt()
{
    auto& t = *tilstand_;
    // No check for open tables is needed: LagTabell and LagListe demand TextState::Fri, so none
    // can exist while a paragraph is open.
    Krev(t.tekst == detail::TextState::Avsnitt, "AvsluttAvsnitt", "intet avsnitt er aapent");
    t.tekst = detail::TextState::Fri;
    t.Logg("AvsluttAvsnitt");
}

void RecordingDoc::StartPreformatert()
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "StartPreformatert", "en tabell eller liste er aapen");
    Krev(t.tekst == detail::TextState::Fri, "StartPreformatert", "et avsnitt er allerede aapent");
    t.tekst = detail::TextState::Preformatert;
    t.Logg("StartPreformatert");
}

void RecordingDoc::AvsluttPreformatert()
{
    auto& t = *tilstand_;
    Krev(t.tekst == detail::TextState::Preformatert, "AvsluttPreformatert",
         "ingen preformatert blokk er aapen");
    t.tekst = detail::TextState::Fri;
    t.Logg("AvsluttPreformatert");
}

// The text state is not checked, so text is accepted inside a paragraph, inside a preformatted
// block and outside both.
void RecordingDoc::Tekst(std::string tekst)
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "Tekst", "en tabell eller liste er aapen");
    t.Logg("Tekst: " + tekst);
}

ITable* RecordingDoc::LagTabell()
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "LagTabell", "en tabell eller liste er aapen");
    Krev(t.tekst == detail::TextState::Fri, "LagTabell", "et avsnitt er aapent");
    // The record must exist before the table object, which refers to it by index: the first table
    // gets 0, the second 1.
    t.tabeller.emplace_back();
    ++t.aapneTabeller;
    t.Logg("LagTabell");
    return new RecordingTable(strom, tilstand_, t.tabeller.size() - 1);
}

IList* RecordingDoc::LagListe(int ledetekstBredde)
{
    auto& t = *tilstand_;
    Krev(!Inni(t), "LagListe", "en tabell eller liste er aapen");
    Krev(t.tekst == detail::TextState::Fri, "LagListe", "et avsnitt er aapent");
    RecordedList l;
    // The width is only recorded and logged; the labels are not padded to it.
    l.ledetekstBredde = ledetekstBredde;
    t.lister.push_back(std::move(l));
    ++t.aapneLister;
    t.Logg("LagListe " + std::to_string(ledetekstBredde));
    return new RecordingList(strom, tilstand_, t.lister.size() - 1);
}

const std::vector<std::string>& RecordingDoc::Logg() const { return tilstand_->logg; }
const std::vector<RecordedTable>& RecordingDoc::Tabeller() const { return tilstand_->tabeller; }
const std::vector<RecordedList>& RecordingDoc::Lister() const { return tilstand_->lister; }
const std::vector<std::string>& RecordingDoc::Feil() const { return tilstand_->feil; }

// Adds whatever is still open to the faults already noted, working on a copy so that repeated
// calls do not accumulate. Handles must be destroyed first, or their table or list is reported.
// One table deleted in mid-row followed by an unclosed paragraph gives two entries.
std::vector<std::string> RecordingDoc::FeilVedAvslutning() const
{
    std::vector<std::string> alle = tilstand_->feil;
    if (tilstand_->tekst == detail::TextState::Avsnitt)
        alle.push_back("et avsnitt er ikke avsluttet");
    if (tilstand_->tekst == detail::TextState::Preformatert)
        alle.push_back("en preformatert blokk er ikke avsluttet");
    if (tilstand_->aapneTabeller > 0)
        alle.push_back("en tabell er ikke slettet");
    if (tilstand_->aapneLister > 0)
        alle.push_back("en liste er ikke slettet");
    return alle;
}

}  // namespace Report
