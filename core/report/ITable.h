#pragma once
// Report tables: the abstract table every report generator writes, the common
// column state of the writers (TableBase) and the owning handle (TTable).

#include "core/numformat/TallFormat.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace Report {

// Column alignment values: 1 is left; any other value is right (generators pass 0).
inline constexpr int kVenstre = 1;
inline constexpr int kHoeyre = 0;

class ITable {
public:
    // Writes the format's table closing.
    virtual ~ITable() = default;
    // Removes every column and sets both "no heading" flags.
    virtual void Nullstill() = 0;
    // Appends a column. overskriftId: string id of the heading (0: none); tittel: a
    // second heading line, usually the unit such as "(m)"; justering: 1 left,
    // anything else right.
    virtual void LeggTilKolonne(TallFormat format, int overskriftId, std::string tittel,
                                int justering) = 0;
    virtual void LeggTilKolonneUtenTittel(TallFormat format, int overskriftId,
                                          int justering) = 0;
    // Ends the column definitions; writes the header rows and the body's start.
    virtual void StartInnhold() = 0;
    // Starts a row of the given row class (empty: an ordinary row).
    virtual void NyRad(std::string klasse) = 0;
    // The next cell: a number in fixed notation with the column's decimals.
    virtual void Tall(double verdi, std::string klasse) = 0;
    // The next cell: text.
    virtual void Tekst(std::string tekst, std::string klasse) = 0;
    virtual void AvsluttRad() = 0;
    // Sets column indeks's decimals and alignment; its width stays as defined.
    // Throws std::out_of_range for an index outside the defined columns.
    virtual void SettKolonneformat(int indeks, TallFormat format, int justering) = 0;
};

// One defined column.
struct Kolonne {
    int overskriftId = 0;
    std::string tittel;
    TallFormat format;
    int justering = kHoeyre;
};

// The column state shared by the table writers. It implements the column
// operations; its NyRad only resets the column index, its Tall and Tekst only
// advance it, and StartInnhold and AvsluttRad do nothing.
class TableBase : public ITable {
public:
    explicit TableBase(std::ostream& strom) : strom(strom) {}

    void Nullstill() override;
    void LeggTilKolonne(TallFormat format, int overskriftId, std::string tittel,
                        int justering) override;
    void LeggTilKolonneUtenTittel(TallFormat format, int overskriftId,
                                  int justering) override;
    void StartInnhold() override;
    void NyRad(std::string klasse) override;
    void Tall(double verdi, std::string klasse) override;
    void Tekst(std::string tekst, std::string klasse) override;
    void AvsluttRad() override;
    void SettKolonneformat(int indeks, TallFormat format, int justering) override;

    const std::vector<Kolonne>& Kolonner() const { return kolonner; }
    bool UtenOverskrift() const { return utenOverskrift; }
    bool UtenTittel() const { return utenTittel; }

protected:
    // Makes the column at gjeldendeIndeks the current one and advances the index.
    // More cells in a row than columns throw std::out_of_range instead of writing
    // past the definitions.
    const Kolonne& NesteKolonne();

    std::ostream& strom;
    std::vector<Kolonne> kolonner;
    int gjeldendeIndeks = 0;
    const Kolonne* gjeldende = nullptr;
    bool utenOverskrift = true;
    bool utenTittel = true;
};

// Owning handle of a table made by DocBase::LagTabell: forwards every operation;
// its destruction deletes the table, which writes the table closing.
class TTable : public ITable {
public:
    explicit TTable(ITable* tabell) : tabell_(tabell) {}
    TTable(TTable&&) noexcept = default;
    TTable& operator=(TTable&&) noexcept = default;
    ~TTable() override = default;

    void Nullstill() override { tabell_->Nullstill(); }
    void LeggTilKolonne(TallFormat format, int overskriftId, std::string tittel,
                        int justering) override
    {
        tabell_->LeggTilKolonne(format, overskriftId, std::move(tittel), justering);
    }
    void LeggTilKolonneUtenTittel(TallFormat format, int overskriftId,
                                  int justering) override
    {
        tabell_->LeggTilKolonneUtenTittel(format, overskriftId, justering);
    }
    void StartInnhold() override { tabell_->StartInnhold(); }
    void NyRad(std::string klasse) override { tabell_->NyRad(std::move(klasse)); }
    void Tall(double verdi, std::string klasse) override
    {
        tabell_->Tall(verdi, std::move(klasse));
    }
    void Tekst(std::string tekst, std::string klasse) override
    {
        tabell_->Tekst(std::move(tekst), std::move(klasse));
    }
    void AvsluttRad() override { tabell_->AvsluttRad(); }
    void SettKolonneformat(int indeks, TallFormat format, int justering) override
    {
        tabell_->SettKolonneformat(indeks, format, justering);
    }

private:
    std::unique_ptr<ITable> tabell_;
};

}  // namespace Report
