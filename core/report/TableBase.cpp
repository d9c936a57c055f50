/*
 * Keeps a table's column definitions and an index that walks through them; the texts and numbers
 * passed for cells are ignored here. Columns are added first, then Tall and Tekst each take the
 * next column through NesteKolonne, and StartInnhold and NyRad set the index back to the first.
 */
#include "core/report/ITable.h"

#include <stdexcept>

namespace Report {

void TableBase::Nullstill()
{
    kolonner.clear();
    gjeldendeIndeks = 0;
    gjeldende = nullptr;
    utenOverskrift = true;
    utenTittel = true;
}

void TableBase::LeggTilKolonne(TallFormat format, int overskriftId, std::string tittel,
                               int justering)
{
    if (overskriftId != 0)
        utenOverskrift = false;
    if (!tittel.empty())
        utenTittel = false;
    // A pointer into the vector would dangle after the append.
    gjeldende = nullptr;
    kolonner.push_back(Kolonne{overskriftId, std::move(tittel), format, justering});
}

void TableBase::LeggTilKolonneUtenTittel(TallFormat format, int overskriftId, int justering)
{
    LeggTilKolonne(format, overskriftId, std::string(), justering);
}

void TableBase::StartInnhold()
{
    gjeldendeIndeks = 0;
}

void TableBase::NyRad(std::string)
{
    gjeldendeIndeks = 0;
}

void TableBase::Tall(double, std::string)
{
    NesteKolonne();
}

void TableBase::Tekst(std::string, std::string)
{
    NesteKolonne();
}

void TableBase::AvsluttRad() {}

// Takes over only Desimaler from the given format, together with the alignment; anything else in
// the format is ignored.
void TableBase::SettKolonneformat(int indeks, TallFormat format, int justering)
{
    if (indeks < 0 || static_cast<std::size_t>(indeks) >= kolonner.size())
        throw std::out_of_range("Report::TableBase::SettKolonneformat: ugyldig kolonneindeks");
    Kolonne& k = kolonner[static_cast<std::size_t>(indeks)];
    k.format.Desimaler = format.Desimaler;
    k.justering = justering;
}

// With two columns, the cells of a row take indices 0 and 1; a third cell finds the index at 2 and
// throws before gjeldende or the index changes.
const Kolonne& TableBase::NesteKolonne()
{
    if (gjeldendeIndeks < 0 || static_cast<std::size_t>(gjeldendeIndeks) >= kolonner.size())
        throw std::out_of_range("Report::TableBase: flere celler enn kolonner i raden");
    gjeldende = &kolonner[static_cast<std::size_t>(gjeldendeIndeks)];
    ++gjeldendeIndeks;
    return *gjeldende;
}

}  // namespace Report
