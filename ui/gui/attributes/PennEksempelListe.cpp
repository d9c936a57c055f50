/*
 * Paints list rows as text on the left and a pen sample on the right, and tells which part a
 * double click hit. The delegate asks the list for the entry's pen at each painting, so a changed
 * pen shows at the next repaint without being stored in the item. Painting and hit testing both
 * split the width at kTekstandel and must go on doing so. A helper sets the list and its buttons
 * in a group box.
 */
#include "ui/gui/attributes/PennEksempelListe.h"

#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace {

class PennEksempelTegner : public QStyledItemDelegate {
public:
    explicit PennEksempelTegner(PennEksempelListe& liste) : QStyledItemDelegate(&liste), liste_(liste) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem venstre(option);
        const int bredde = option.rect.width();
        // QRect::right() is the last pixel inside, hence the -1: a row 200 wide gives the text
        // pixels 0 to 129 and the sample starts at 130.
        venstre.rect.setRight(option.rect.left() + static_cast<int>(bredde * PennEksempelListe::kTekstandel) - 1);
        QStyledItemDelegate::paint(painter, venstre, index);
        const QListWidgetItem* item = liste_.item(index.row());
        const Penn* penn = item ? liste_.GiPenn(*item) : nullptr;
        // Returns before painter->save(), so save and restore stay paired.
        if (!penn) return;
        QRect eksempel = option.rect;
        eksempel.setLeft(venstre.rect.right() + 1);
        painter->save();
        // The sample lies on the plain base colour even in a selected row, so the pen keeps its
        // true look; the frame below marks the selection instead.
        painter->fillRect(eksempel, option.palette.color(QPalette::Base));
        TegnPennEksempel(*painter, eksempel.adjusted(4, 1, -4, -1), *penn, false);
        if (option.state & QStyle::State_Selected) {
            painter->setPen(option.palette.color(QPalette::Highlight));
            painter->drawRect(eksempel.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), 18));
        return s;
    }

private:
    PennEksempelListe& liste_;
};

}  // namespace

PennEksempelListe::PennEksempelListe(QWidget* parent, int id) : QListWidget(parent) {
    tkl::owl::SetControlId(this, id);
    // The view then measures one row and uses its height for the rest, so rows must not differ in
    // height.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new PennEksempelTegner(*this));
}

void PennEksempelListe::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    const QPoint p = event->position().toPoint();
    const QRect klient = viewport()->rect();
    // The position is relative to the viewport, as is the split. The callback also runs for a
    // click below the last row, so the receiver must check that an entry is chosen.
    const bool paaPenn = klient.contains(p) && p.x() >= klient.width() * kTekstandel;
    if (dobbeltklikk) dobbeltklikk(paaPenn);
}

Temaknapper LeggUtTemagruppe(QGroupBox* gruppe, PennEksempelListe* liste, int idNy, int idSlett, int idEndre) {
    liste->setMinimumSize(260, 160);
    const Temaknapper k{LagKnapp(gruppe, idNy, "&Ny"), LagKnapp(gruppe, idSlett, "&Slett"),
                        LagKnapp(gruppe, idEndre, "&Endre")};
    // The caller has to enable these two once an entry is selected.
    k.slett->setEnabled(false);
    k.endre->setEnabled(false);
    // Adding the list and buttons to this layout makes the group their parent, so the returned
    // pointers are valid only as long as the group lives.
    auto* rad = new QHBoxLayout(gruppe);
    rad->addWidget(liste, 1);
    auto* kolonne = new QVBoxLayout;
    kolonne->addWidget(k.ny);
    kolonne->addWidget(k.slett);
    kolonne->addWidget(k.endre);
    kolonne->addStretch(1);
    rad->addLayout(kolonne);
    return k;
}
