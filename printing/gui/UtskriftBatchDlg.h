#pragma once
// The print dialog "Utskrift" (3101): print the current page of the current drawing,
// or all pages of the drawings checked in the list; "A&lternativer..." opens the
// selected drawing's settings. Opened without a current drawing (the File menu,
// where no page is on screen) it offers only the second choice, with every drawing
// checked (printing "everything" prints everything) and the drawing of the window
// the user works in selected, so that its settings are the ones at hand. Opening it
// takes in printers that came or went since, keeping the printer, paper and
// orientation the user set up.

#include "ui/gui/dialog/StandardDialog.h"

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class UtskriftBatch;

class UtskriftBatchDlg : public StandardDialog {
public:
    static constexpr int kRessurs = 3101;
    static constexpr int kGjeldendeSide = 120;
    static constexpr int kBeskrivelse = 102;
    static constexpr int kAlleSider = 121;
    static constexpr int kListe = 103;
    static constexpr int kAlternativer = 231;

    // indeks: the current drawing, -1 for none; forvalgt: without a current drawing,
    // the drawing selected in the list, -1 for none.
    UtskriftBatchDlg(QWidget* parent, UtskriftBatch& batch, int indeks, int forvalgt = -1);

    void SetupWindow() override;
    void EvCommand(int id) override;

    // After OK: all pages of the checked drawings, and which were checked.
    bool AlleSider() const { return alleSider_; }
    const std::vector<bool>& Valgt() const { return valgt_; }

    // "<title> på <printer>".
    static std::string Beskrivelse(const UtskriftBatch& batch, int i);

    QRadioButton* GjeldendeSide() const { return gjeldende_; }
    QRadioButton* AlleSiderKnapp() const { return alle_; }
    QLabel* BeskrivelseTekst() const { return beskrivelse_; }
    QListWidget* Liste() const { return liste_; }
    QPushButton* AlternativerKnapp() const { return alternativer_; }

private:
    void Oppdater();
    void OppdaterAlternativer();
    void Alternativer();

    UtskriftBatch& batch_;
    int indeks_;
    int forvalgt_;
    std::vector<bool> valgt_;
    bool alleSider_ = false;
    QRadioButton* gjeldende_;
    QLabel* beskrivelse_;
    QRadioButton* alle_;
    QListWidget* liste_;
    QPushButton* alternativer_;
};
