#pragma once
// The five small dialogs of graphic vertical-alignment edits. Each only collects
// values; the caller acts on IDOK and turns them into a command.
//
//   VertikalVinkelpunktDlg 4200 "Vinkelpunkt"       station and elevation of a VPI
//   TangentDlg             4210 "Tangent"           gradient (shown in per mille)
//   HoeydeforskyvningDlg   4215 "Høydeforskyvning"  offset and whole-alignment flag
//   RadiusDlg              4220 "Overgangskurve"    vertical radius
//   KurvepunktDlg          4230 "Kurvepunkt"        station of a curve point
//
// Spin fields get their range from the number format: maximum 10^(W-D-1) - 1 with
// decimals (one character goes to the point), 10^W - 1 without; minimum -maximum
// (gradient, offset) or 0 (radius); step 10^-D.

#include "toolkit/controls/FloatEdit.h"
#include "toolkit/geometry/LinearAlgebra.h"
#include "ui/gui/dialog/StandardDialog.h"

class QCheckBox;

namespace vkdlg {

struct Omfang {
    double minimum;
    double maksimum;
    double steg;
};
// The spin range of a format of width W and D decimals; `negativ`: minimum is
// -maximum, else 0. In single precision, as the control keeps it.
Omfang SpinOmfang(int bredde, int desimaler, bool negativ);

}  // namespace vkdlg

class VertikalVinkelpunktDlg : public StandardDialog {
public:
    VertikalVinkelpunktDlg(QWidget* parent, const tkl::linear_algebra::Point& punkt);
    tkl::linear_algebra::Point GiPunkt() const { return punkt_; }
    void SetupWindow() override;
    void EvCommand(int id) override;

private:
    tkl::linear_algebra::Point punkt_;
    tkl::owl::TFloatEdit* profilnummer_;
    tkl::owl::TFloatEdit* hoeyde_;
};

class TangentDlg : public StandardDialog {
public:
    TangentDlg(QWidget* parent, double stigning);
    double GiStigning() const { return stigning_; }
    void SetupWindow() override;
    void EvCommand(int id) override;
    tkl::owl::TFloatSpinEdit* Felt() const { return felt_; }

private:
    double stigning_;
    tkl::owl::TFloatSpinEdit* felt_;
};

class HoeydeforskyvningDlg : public StandardDialog {
public:
    explicit HoeydeforskyvningDlg(QWidget* parent);
    double GiForskyvning() const { return forskyvning_; }
    bool HeleKurvaturen() const { return hele_; }
    void SetupWindow() override;
    void EvCommand(int id) override;
    tkl::owl::TFloatSpinEdit* Felt() const { return felt_; }

private:
    double forskyvning_ = 0.0;
    bool hele_ = false;
    tkl::owl::TFloatSpinEdit* felt_;
    QCheckBox* hele_kurvaturen_;
};

class RadiusDlg : public StandardDialog {
public:
    RadiusDlg(QWidget* parent, double radius);
    double GiRadius() const { return radius_; }
    void SetupWindow() override;
    void EvCommand(int id) override;
    tkl::owl::TFloatSpinEdit* Felt() const { return felt_; }

private:
    double radius_;
    tkl::owl::TFloatSpinEdit* felt_;
};

class KurvepunktDlg : public StandardDialog {
public:
    KurvepunktDlg(QWidget* parent, double profilnummer);
    double GiProfilnummer() const { return profilnummer_; }
    void SetupWindow() override;
    void EvCommand(int id) override;

private:
    double profilnummer_;
    tkl::owl::TFloatEdit* felt_;
};
