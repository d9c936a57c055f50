// The longitudinal profile's drawing-options dialog (1901) on its own: its header
// brings the presets dialog base, which must not meet the pages' base.
#include "printing/bands/gui/ProfiltegnerDialog.h"

#include "project/profile/gui/LengdeprofilTegnerDlg.h"

int KjoerLengdeprofilTegnerDlg(LengdeprofilTegner& tegner, QWidget* parent) {
    auto dlg = LengdeprofilTegnerDlg::Opprett(tegner, parent);
    return dlg->Execute();
}
