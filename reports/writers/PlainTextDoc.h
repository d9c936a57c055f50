#pragma once
// The plain-text report writer: Windows-1252 text with fixed-width tables. Nothing
// is escaped; every table cell is a field of its column's width, and property lists
// hang their values after a label column, wrapped at 60 characters.

#include "core/report/DocBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace Report {

// Breaks a line into bits of at most `bredde` characters: a longer line is cut
// after the last space at an index from bredde - 2 down to 0 (the space stays at the
// bit's end), or after `bredde` characters when there is none. An empty line is
// one empty bit.
std::vector<std::string> Ombryt(std::string_view linje, std::size_t bredde = 60);

class TPlainTextDoc : public DocBase {
public:
    explicit TPlainTextDoc(std::ostream& strom) : DocBase(strom) {}

    // The text and an empty line; the level is not shown.
    void Overskrift(std::string tekst, int nivaa) override;
    void StartAvsnitt() override {}
    void AvsluttAvsnitt() override;
    void StartPreformatert() override {}
    void AvsluttPreformatert() override {}
    void Tekst(std::string tekst) override;
    ITable* LagTabell() override;
    IList* LagListe(int ledetekstBredde) override;
};

class PlainTextTable : public TableBase {
public:
    explicit PlainTextTable(std::ostream& strom) : TableBase(strom) {}
    // An empty line after the table.
    ~PlainTextTable() override;

    void StartInnhold() override;
    void Tall(double verdi, std::string klasse) override;
    void Tekst(std::string tekst, std::string klasse) override;
    void AvsluttRad() override;

private:
    // A text field of column k's width: cut when longer, padded by its alignment;
    // every field but a line's first is preceded by one space.
    void Felt(const Kolonne& k, bool foerste, std::string_view tekst);
};

class PlainTextList : public ListBase {
public:
    PlainTextList(std::ostream& strom, int ledetekstBredde) : ListBase(strom), ledetekstBredde(ledetekstBredde) {}
    // An empty line after the list.
    ~PlainTextList() override;
    void LeggTil(std::string ledetekst, std::string verdi) override;

private:
    int ledetekstBredde;
};

}  // namespace Report
