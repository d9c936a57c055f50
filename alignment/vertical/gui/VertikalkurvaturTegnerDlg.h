#pragma once
// Dialog 3000 "Tegnealternativer for vertikalkurvatur": the settings of a
// vertical-alignment drawer (pens, marks, labels), with presets saved under
// "VKTG". It edits the drawer in place at OK. Each check box enables what
// depends on it.

#include "alignment/vertical/draw/VertikalkurvaturTegner.h"
#include "ui/gui/attributes/TegnerDialog.h"

#include <map>
#include <memory>

class QAbstractButton;
class QLineEdit;
class PennControl;
class SkriftControl;

class VertikalkurvaturTegnerDlg : public TegnerDialog {
public:
    VertikalkurvaturTegnerDlg(VertikalkurvaturTegner& tegner, QWidget* parent);
    static std::unique_ptr<VertikalkurvaturTegnerDlg> Opprett(VertikalkurvaturTegner& tegner, QWidget* parent);

    Persistent::Class& GiObjekt() override { return tegner_; }
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    // The enabling rules, all at once.
    void OppdaterKontroller();

    QWidget* Kontroll(int id) const;

private:
    QAbstractButton* Knapp(int id) const;
    bool Av(int id) const;

    VertikalkurvaturTegner& tegner_;
    std::map<int, QWidget*> kontroller_;
};

// Dialog 1701 "Egenskaper for vertikalkurvatur": the graphic window's properties
// (scales, centre as station and height, grid, rulers) and, behind the button
// 106, the drawer's settings on a working copy that OK hands back.
#include "alignment/vertical/draw/VertikalkurvaturVinduEgenskaper.h"
#include "ui/gui/properties/EgenskaperDlg.h"

class VertikalkurvaturVinduEgenskaperDlg : public GrafiskVindu::EgenskaperDlg {
public:
    static constexpr int kTegner = 106;
    VertikalkurvaturVinduEgenskaperDlg(VertikalkurvaturVinduEgenskaper& egenskaper, QWidget* parent);
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void LesFraDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;
    VertikalkurvaturTegner& Kopi() { return kopi_; }

private:
    VertikalkurvaturTegner kopi_;
};
