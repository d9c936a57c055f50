#pragma once
// PennEksempelListe: the entry list of a drawer's dialog. One entry a row: the check
// box and the text in the left part (kTekstandel of the width), a sample of the
// entry's pen in the rest. A double click says whether it hit the sample, so that
// the dialog opens the pen or the whole entry.

#include "ui/draw/Penn.h"

#include <QListWidget>

#include <functional>

class QGroupBox;
class QPushButton;

class PennEksempelListe : public QListWidget {
public:
    // Share of the row width left to the check box and the text.
    static constexpr double kTekstandel = 0.65;

    PennEksempelListe(QWidget* parent, int id);

    // The pen of an item's entry; null draws no sample.
    virtual const Penn* GiPenn(const QListWidgetItem& item) const = 0;

    // A double click: true when it hit the pen sample.
    std::function<void(bool paaPenn)> dobbeltklikk;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// The buttons beside the entry list in a drawer dialog's "Tema" group.
struct Temaknapper {
    QPushButton* ny;
    QPushButton* slett;
    QPushButton* endre;
};
// Lays out a drawer dialog's "Tema" group: the list (at least 260 by 160) with Ny,
// Slett and Endre in a column beside it. Slett and Endre start disabled: no entry
// is chosen yet.
Temaknapper LeggUtTemagruppe(QGroupBox* gruppe, PennEksempelListe* liste, int idNy, int idSlett, int idEndre);
