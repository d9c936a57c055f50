#pragma once
// KorreksjonsfaktorerDlg (dialog 2832): the three volume correction factors of the
// mass balance (fill, soil, rock), each in a field of two decimals. It edits the
// factors the caller hands it, and only when OK closes it; a factor that is not a
// finite number above 0 keeps the dialog open with a message, and nothing is taken.

#include "project/quantities/Korreksjonsfaktorer.h"
#include "ui/gui/dialog/StandardDialog.h"

namespace tkl::owl {
class TFloatEdit;
}

class KorreksjonsfaktorerDlg : public StandardDialog {
public:
    static constexpr int kDialog = 2832;
    static constexpr int kFylling = 1001;
    static constexpr int kJord = 1002;
    static constexpr int kFjell = 1003;

    KorreksjonsfaktorerDlg(Massebalanse::Korreksjonsfaktorer& faktorer, QWidget* parent);

    void SetupWindow() override;
    void CloseWindow(int retValue) override;

    tkl::owl::TFloatEdit* Felt(int id) const;

    // Whether a factor can be used: a finite number above 0.
    static bool ErGyldig(double faktor);

private:
    Massebalanse::Korreksjonsfaktorer& faktorer_;
};
