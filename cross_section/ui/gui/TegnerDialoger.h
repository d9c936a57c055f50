#pragma once
// The option dialogs of the cross-section drawers:
// - LTverrprofilTegnerDlg (3500 "Tegnealternativer for tverrprofil"): layers,
//   boundaries and construction of an EnkeltTverrprofilTegner; button 102 opens the
//   road-profile options on a working copy that reaches the drawer on OK;
// - VegprofilTegnerDlg (4000 "Tegnealternativer for vegprofil"): pavement layers,
//   kerbs, formation level, blasting level and pipes of a VegprofilTegner.
// Both are preset dialogs. A settings object (a preset, a file) whose
// construction-profile drawer is no road-profile drawer is refused with the preset
// error before any control changes.

#include "cross_section/ui/draw/TverrprofilTegner.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "ui/gui/attributes/TegnerDialog.h"

#include <map>
#include <memory>

class PennControl;
class FyllControl;
class QCheckBox;
class QPushButton;

class VegprofilTegnerDlg : public TegnerDialog {
public:
    static constexpr int kRessurs = 4000;

    VegprofilTegnerDlg(QWidget* parent, VegprofilTegner& tegner);
    static std::unique_ptr<VegprofilTegnerDlg> Opprett(VegprofilTegner* tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    // The enable rules (1 to 5).
    void OppdaterTilstand();

private:
    VegprofilTegner& tegner_;
    LedningerTegner ledninger_;
    std::map<int, PennControl*> penner_;
    std::map<int, FyllControl*> fyll_;
    std::map<int, QCheckBox*> bokser_;
};

class LTverrprofilTegnerDlg : public TegnerDialog {
public:
    static constexpr int kRessurs = 3500;

    LTverrprofilTegnerDlg(QWidget* parent, EnkeltTverrprofilTegner& tegner);
    static std::unique_ptr<LTverrprofilTegnerDlg> Opprett(EnkeltTverrprofilTegner* tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    void OppdaterTilstand();
    // The working road-profile drawer that button 102 edits.
    VegprofilTegner& Arbeidskopi() { return veg_; }

private:
    void Vegprofilvalg();

    EnkeltTverrprofilTegner& tegner_;
    VegprofilTegner veg_;
    std::map<int, PennControl*> penner_;
    std::map<int, FyllControl*> fyll_;
    std::map<int, QCheckBox*> bokser_;
};
