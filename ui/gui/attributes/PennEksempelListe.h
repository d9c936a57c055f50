#pragma once
// PennEksempelListe: the entry list of a drawer's dialog. One entry a row: the check
// box and the text in the left part (kTekstandel of the width), a sample of the
// entry's pen in the rest. A double click says whether it hit the sample, so that
// the dialog opens the pen or the whole entry.

#include "ui/draw/Penn.h"

#include <QListWidget>

#include <functional>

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
