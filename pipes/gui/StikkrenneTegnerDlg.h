#pragma once
// Dialog 6500 "Tegnealternativer for stikkrenner": the outline pen of the culverts
// and their label (on or off, and its font), with presets saved under "SRTG". The
// font button is usable only while labels are on.

#include "pipes/draw/StikkrenneTegner.h"
#include "ui/gui/attributes/TegnerDialog.h"

#include <memory>

class QCheckBox;
class PennControl;
class SkriftControl;

class StikkrenneTegnerDlg : public TegnerDialog {
public:
    static constexpr int kRessurs = 6500;
    static constexpr int kPaaskrift = 103;
    static constexpr int kPenn = 104;
    static constexpr int kSkrift = 108;

    StikkrenneTegnerDlg(StikkrenneTegner& tegner, QWidget* parent);
    static std::unique_ptr<StikkrenneTegnerDlg> Opprett(StikkrenneTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    QCheckBox* Paaskrift() const { return paaskrift_; }
    PennControl* Penn() const { return penn_; }
    SkriftControl* Skrift() const { return skrift_; }

private:
    void OppdaterKontroller();

    StikkrenneTegner& tegner_;
    PennControl* penn_;
    QCheckBox* paaskrift_;
    SkriftControl* skrift_;
};
