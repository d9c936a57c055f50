#pragma once
// TverrprofilVinduEgenskaperDlg (2000 "Egenskaper for tverrprofil"): the graphic
// window's properties dialog with, in its "Visning" group, the cross-section
// drawer's options (106 "...", opening dialog 3500 on a working copy that reaches
// the properties on OK) and the height-adjustment switch (1001).

#include "cross_section/ui/window/TverrprofilVinduEgenskaper.h"
#include "ui/gui/properties/EgenskaperDlg.h"

class QCheckBox;

class TverrprofilVinduEgenskaperDlg : public GrafiskVindu::EgenskaperDlg {
public:
    static constexpr int kRessurs = 2000;
    static constexpr int kHoeydejustering = 1001;
    static constexpr int kTegner = 106;

    TverrprofilVinduEgenskaperDlg(TverrprofilVinduEgenskaper& egenskaper, QWidget* parent);

    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;

    EnkeltTverrprofilTegner& Arbeidskopi() { return tegner_; }

private:
    void Tegnervalg();

    QCheckBox* hoeydejustering_;
    EnkeltTverrprofilTegner tegner_;
};

// Runs the dialog for a window's properties and applies the result to the window.
namespace GrafiskVindu {
class Vindu;
}
int KjoerTverrprofilEgenskaper(GrafiskVindu::Vindu& vindu, TverrprofilVinduEgenskaper& egenskaper);
