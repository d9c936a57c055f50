#pragma once
// Dialog 5304 "Utstrekning av konstruksjonen": the construction extent of the
// typical section, none, automatic from the cross-section division, or bounded by a
// start and an end station. The two stations can be typed only while "&Avgrenset
// som følger:" is chosen, but OK returns what they hold in every mode. A bounded
// extent whose end lies before its start holds no station: OK says so and asks
// before it keeps it (Nei leaves the dialog open on the end).

#include "toolkit/controls/FloatEdit.h"
#include "ui/gui/dialog/StandardDialog.h"

class QRadioButton;

class UtstrekningDialog : public StandardDialog {
public:
    static constexpr int kRessurs = 5304;
    static constexpr int kSluttprofil = 154;
    static constexpr int kStartprofil = 155;
    static constexpr int kStartTekst = 161;
    static constexpr int kStartEnhet = 162;
    static constexpr int kSluttTekst = 163;
    static constexpr int kSluttEnhet = 164;
    static constexpr int kAutomatisk = 165;
    static constexpr int kIngen = 166;
    static constexpr int kAvgrenset = 167;

    explicit UtstrekningDialog(QWidget* parent);

    // Utstrekningsmodus: 0 automatic, 1 bounded, 2 none.
    int GiModus() const { return modus_; }
    double GiStart() const { return start_; }
    double GiSlutt() const { return slutt_; }
    void Sett(int modus, double start, double slutt);

    QRadioButton* Knapp(int id) const;
    tkl::owl::TFloatEdit* Felt(int id) const;

    void SetupWindow() override;
    void CloseWindow(int retValue) override;

private:
    // The stations and their labels are enabled exactly while 167 is checked.
    void OppdaterFelter();

    int modus_ = 2;
    double start_ = 0.0;
    double slutt_ = 0.0;
    QRadioButton* ingen_;
    QRadioButton* automatisk_;
    QRadioButton* avgrenset_;
    tkl::owl::TFloatEdit* startFelt_;
    tkl::owl::TFloatEdit* sluttFelt_;
};
