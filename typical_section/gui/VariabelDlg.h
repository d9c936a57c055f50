#pragma once
// Dialog 2400 "Variabelpunkt", shared by adding points to a station-dependent
// variable (modeless: one point after the other) and changing one point (modal):
// the station and the value, labelled with the variable's name and unit. A point
// whose station another point already has is refused with "Verdi er allerede
// registrert i samme avstand!", one whose station or value no road has with words
// that name it and its range; the dialog stays open with the entries typed.

#include "core/variables/VariabelDoc.h"
#include "toolkit/controls/FloatEdit.h"
#include "typical_section/commands/VariabelPunktKommandoer.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <string>

class QLabel;

// The part both dialogs share: the controls and their labels.
class VariabelDlg {
public:
    static constexpr int kRessurs = 2400;
    static constexpr int kNavn = 101;          // "Verdi:", then the variable's name and ":"
    static constexpr int kEnhet = 102;         // the variable's unit
    static constexpr int kProfilnummer = 103;  // station, 2 decimals
    static constexpr int kVerdi = 104;         // value, 3 decimals

    tkl::owl::TFloatEdit* GiFelt(int id) const;
    QLabel* GiEtikett(int id) const;
    VariabelDoc& GiVariabel() const { return *variabel_; }

protected:
    explicit VariabelDlg(VariabelDoc& variabel) : variabel_(&variabel) {}
    virtual ~VariabelDlg() = default;

    // Makes and lays out the controls and buttons of the dialog.
    void LagKontroller(StandardDialog* dlg);
    // The labels from the variable: its name followed by ":" and its unit.
    void SettEtiketter();
    void VisPunkt(const VariabelPunkt& punkt);
    void LesPunkt(VariabelPunkt& punkt) const;
    // Whether a point other than the one at `unntatt` stands at the typed station.
    bool StasjonOpptatt(unsigned unntatt) const;
    // Whether the typed point can be taken: its station is free (but for the point at
    // `unntatt`) and its station and value are ones a road has. A value out of range
    // leaves its words for VisFeil.
    bool KanTa(unsigned unntatt);
    void VisFeil(QWidget* dlg);

    // The words of the last refusal of a value out of range, shown once.
    std::string utenfor_;

    VariabelDoc* variabel_;
    tkl::owl::TFloatEdit* profilnummer_ = nullptr;
    tkl::owl::TFloatEdit* verdi_ = nullptr;
    QLabel* navn_ = nullptr;
    QLabel* enhet_ = nullptr;
};

// "Tilføy verdi: <title of the variable>". After the first point the cancel button
// reads "Lukk" and the station field has the focus, its text selected.
class VariabelTilfoeyDlg : public ElementTilfoeyDlgT<VariabelPunkt, ElementTilfoeyDlg, VariabelPunktMemento>,
                           public VariabelDlg {
public:
    VariabelTilfoeyDlg(VariabelDoc& dokument, QWidget* parent);

    void SetupWindow() override;
    bool Valider() override;
    bool LesFraDialog(VariabelPunkt& element) override;
    void Tilfoeyd() override;
    void VisFeil() override;
};

// "Endre verdi: <title of the variable>" on the point at `indeks`.
class VariabelEndreDlg : public ElementEndreDlgT<VariabelPunkt, ElementDlg, VariabelPunktMemento>,
                         public VariabelDlg {
public:
    VariabelEndreDlg(unsigned indeks, VariabelDoc& dokument, QWidget* parent);

    unsigned GiIndeks() const { return indeks; }

    void SetupWindow() override;
    void VisElement() override;
    bool Valider() override;
    bool LesFraDialog(VariabelPunkt& element) override;
    void VisFeil() override;
};
