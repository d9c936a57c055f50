#pragma once
// Dialog 5305 "Opprydding av normalprofil": which of the three clean-ups to run on
// the typical section. The choice is remembered in the settings file (section
// "OppryddingNormalprofil", key "Handling", default 2) and preselected next time.

#include "ui/gui/dialog/StandardDialog.h"

#include <string>

class QRadioButton;

class OppryddingDialog : public StandardDialog {
public:
    static constexpr int kRessurs = 5305;
    static constexpr int kFjernAlle = 1001;
    static constexpr int kFjernOverfloedige = 1002;
    static constexpr int kSamleFaste = 1003;
    static constexpr int kSeksjon = 6787;  // "OppryddingNormalprofil"
    static constexpr int kNoekkel = 6797;  // "Handling"

    explicit OppryddingDialog(QWidget* parent);

    // The clean-up mode (0 remove all variations, 1 remove superfluous ones, 2
    // collect the fixed values at the station).
    int GiModus() const { return modus_; }
    void SettModus(int modus) { modus_ = modus; }

    // The remembered mode (2 when none, or one out of range, is stored).
    static int LesLagretModus();
    // Remembers the mode; the system's reason when the write failed, else empty.
    static std::string LagreModus(int modus);

    QRadioButton* Knapp(int id) const;

    void SetupWindow() override;
    // OK takes the checked button as the mode and remembers it; a failed write is
    // told, and the dialog closes with OK all the same.
    void CloseWindow(int retValue) override;

private:
    int modus_ = 2;
    QRadioButton* knapper_[3] = {};
};
