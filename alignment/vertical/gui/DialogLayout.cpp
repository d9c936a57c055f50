/*
 * Builds the parts that the dialogs share, so that a field's size and kind both follow from one
 * number format kind. Qt parents own the widgets made here.
 */
#include "alignment/vertical/gui/DialogLayout.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QLabel>
#include <QPushButton>

namespace vkdlg {

// `art` must be a kind that HentTallFormat has a format for, since the result is used at once.
tkl::owl::TFloatEdit* Felt(QWidget* parent, int id, unsigned art) {
    const TallFormat* f = HentTallFormat(art);
    auto* felt = new tkl::owl::TFloatEdit(parent, id, f->Bredde, f->Desimaler);
    felt->SetKind(RoadFieldKind(art));
    return felt;
}

void Rad(QGridLayout* grid, int rad, const std::string& ledetekst, QWidget* felt, const std::string& enhet) {
    auto* label = new QLabel(platform::toQt(ledetekst));
    // The buddy lets a mnemonic in the label, as in "&Delta:", move the focus to the field.
    label->setBuddy(felt);
    grid->addWidget(label, rad, 0);
    grid->addWidget(felt, rad, 1);
    if (!enhet.empty()) grid->addWidget(new QLabel(platform::toQt(enhet)), rad, 2);
}

QVBoxLayout* Knapper(QWidget* dialog) { return KnappeKolonne(dialog); }

}  // namespace vkdlg
