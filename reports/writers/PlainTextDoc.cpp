/*
 * Writes a report as plain text straight to the stream. Headings, the rule under them and the
 * cells of a table are laid out from the same Bredde values, with one space between neighbours. A
 * property list sends its values through Ombryt and indents what follows the first bit. The blank
 * line after a table or list comes from its destructor, so it must be destroyed before later text
 * is written.
 */
#include "reports/writers/PlainTextDoc.h"

#include "reports/writers/Tallskriving.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <ostream>

namespace Report {

std::vector<std::string> Ombryt(std::string_view linje, std::size_t bredde)
{
    std::vector<std::string> biter;
    // A width of 0 would cut nothing off a line without spaces, and the loop would not end.
    if (bredde == 0)
        bredde = 1;
    while (linje.size() > bredde) {
        std::size_t kutt = bredde;
        // With a width of 5, "ab cdefg" has its space at index 2 and gives "ab " and "cdefg".
        // Counting down in the condition lets the unsigned index reach 0 without wrapping.
        for (std::size_t i = std::min(bredde - 1, linje.size()); i-- > 0;) {
            if (linje[i] == ' ') {
                kutt = i + 1;
                break;
            }
        }
        biter.emplace_back(linje.substr(0, kutt));
        linje.remove_prefix(kutt);
    }
    biter.emplace_back(linje);
    return biter;
}

// --- document ------------------------------------------------------------------------------

void TPlainTextDoc::Overskrift(std::string tekst, int)
{
    strom << tekst << "\n\n";
}

void TPlainTextDoc::AvsluttAvsnitt()
{
    strom << "\n\n";
}

void TPlainTextDoc::Tekst(std::string tekst)
{
    strom << tekst;
}

ITable* TPlainTextDoc::LagTabell()
{
    return new PlainTextTable(strom);
}

IList* TPlainTextDoc::LagListe(int ledetekstBredde)
{
    return new PlainTextList(strom, ledetekstBredde);
}

// --- table ---------------------------------------------------------------------------------

PlainTextTable::~PlainTextTable()
{
    strom << '\n';
    strom.flush();
}

void PlainTextTable::Felt(const Kolonne& k, bool foerste, std::string_view tekst)
{
    if (!foerste)
        strom << ' ';
    // A negative width counts as 0; cast directly, it would become a huge size.
    const std::size_t bredde = static_cast<std::size_t>(std::max(k.format.Bredde, 0));
    // The cut keeps the subtraction below from wrapping: at width 6, "Mengder" becomes "Mengde"
    // with no padding.
    tekst = tekst.substr(0, std::min(tekst.size(), bredde));
    const std::string fyll(bredde - tekst.size(), ' ');
    if (k.justering == kVenstre)
        strom << tekst << fyll;
    else
        strom << fyll << tekst;
}

void PlainTextTable::StartInnhold()
{
    TableBase::StartInnhold();
    if (utenOverskrift)
        return;
    for (std::size_t i = 0; i < kolonner.size(); ++i)
        Felt(kolonner[i], i == 0, tkl::LoadStringOrEmpty(kolonner[i].overskriftId));
    strom << '\n';
    if (!utenTittel) {
        for (std::size_t i = 0; i < kolonner.size(); ++i)
            Felt(kolonner[i], i == 0, kolonner[i].tittel);
        strom << '\n';
    }
    std::size_t lengde = 0;
    for (const Kolonne& k : kolonner)
        lengde += static_cast<std::size_t>(std::max(k.format.Bredde, 0));
    // Widths 10, 8 and 8 give 26 plus 2 separators, a rule of 28. Without columns, size() - 1
    // would wrap.
    if (!kolonner.empty())
        lengde += kolonner.size() - 1;
    strom << std::string(lengde, '-') << '\n';
}

void PlainTextTable::Tall(double verdi, std::string)
{
    const bool foerste = gjeldendeIndeks == 0;
    const Kolonne& k = NesteKolonne();
    if (!foerste)
        strom << ' ';
    SkrivTall(strom, verdi, k.format.Desimaler, k.format.Bredde, k.justering == kVenstre);
}

void PlainTextTable::Tekst(std::string tekst, std::string)
{
    // Read in a statement of its own, since NesteKolonne moves the index and the order in which
    // arguments are evaluated is not fixed.
    const bool foerste = gjeldendeIndeks == 0;
    Felt(NesteKolonne(), foerste, tekst);
}

void PlainTextTable::AvsluttRad()
{
    strom << '\n';
    strom.flush();
}

// --- property list -------------------------------------------------------------------------

PlainTextList::~PlainTextList()
{
    strom << '\n';
}

void PlainTextList::LeggTil(std::string ledetekst, std::string verdi)
{
    const std::size_t bredde = static_cast<std::size_t>(std::max(ledetekstBredde, 0));
    if (ledetekst.size() > bredde)
        ledetekst.resize(bredde);
    strom << ledetekst << std::string(bredde - ledetekst.size(), ' ');

    const std::string innrykk(std::max<std::size_t>(bredde, 1), ' ');
    bool foerste = true;
    std::string_view rest = verdi;
    while (true) {
        const std::size_t slutt = rest.find('\n');
        std::string_view linje = rest.substr(0, slutt);
        if (!linje.empty() && linje.back() == '\r')
            linje.remove_suffix(1);
        for (const std::string& bit : Ombryt(linje, 60)) {
            if (!foerste)
                strom << '\n' << innrykk;
            strom << bit;
            foerste = false;
        }
        // Tested after the line is written, so a value ending in a line feed adds one more line,
        // empty but indented.
        if (slutt == std::string_view::npos)
            break;
        rest.remove_prefix(slutt + 1);
    }
    strom << '\n';
}

}  // namespace Report
