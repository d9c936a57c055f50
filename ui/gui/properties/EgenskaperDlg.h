#pragma once
// The properties dialog of graphic windows (6200: scales, centre, grid and rulers,
// with named presets), the centre dialog (6201), and the window commands that open
// them and the scale and grid dialogs. The window kinds derive their own
// properties dialogs from EgenskaperDlg.
//
// The window's dialog hooks (CmEgenskaper, CmSenterDlg, VisMaalestokkDlg,
// CmRutenettDlg) run the commands below.

#include "ui/gui/presets/OppsettDialog.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <memory>

class QCheckBox;
namespace tkl::owl {
class TFloatEdit;
}

namespace GrafiskVindu {

class EgenskaperDlg : public Oppsett::Dialog {
public:
    static constexpr int kHorisontal = 104;
    static constexpr int kVertikal = 105;
    static constexpr int kSenterX = 102;
    static constexpr int kSenterY = 101;
    static constexpr int kRutenett = 113;
    static constexpr int kRutenettDlg = 114;
    static constexpr int kLinjaler = 115;

    // `resourceId` 0: 6200. A derived dialog puts its own controls in Innhold().
    EgenskaperDlg(Egenskaper& egenskaper, QWidget* parent, int resourceId = 0);

    Persistent::Class& GiObjekt() override { return egenskaper_; }
    void LesFraDialog(Persistent::Class& objekt) override;
    void SkrivTilDialog(Persistent::Class& objekt) override;
    void EvCommand(int id) override;

    tkl::owl::TFloatEdit* Horisontal() const { return horisontal_; }
    tkl::owl::TFloatEdit* Vertikal() const { return vertikal_; }
    tkl::owl::TFloatEdit* SenterX() const { return senterX_; }
    tkl::owl::TFloatEdit* SenterY() const { return senterY_; }
    QCheckBox* Rutenett() const { return rutenettPaa_; }
    QCheckBox* Linjaler() const { return linjaler_; }
    RutenettSystemTegner& RutenettKopi() { return rutenett_; }

private:
    Egenskaper& egenskaper_;
    tkl::owl::TFloatEdit* horisontal_;
    tkl::owl::TFloatEdit* vertikal_;
    tkl::owl::TFloatEdit* senterX_;
    tkl::owl::TFloatEdit* senterY_;
    QCheckBox* rutenettPaa_;
    QCheckBox* linjaler_;
    RutenettSystemTegner rutenett_;
};

class SenterDlg : public StandardDialog {
public:
    static constexpr int kX = 102;
    static constexpr int kY = 101;

    SenterDlg(Punkt& punkt, QWidget* parent);

    void SetupWindow() override;
    void EvCommand(int id) override;

    tkl::owl::TFloatEdit* X() const { return x_; }
    tkl::owl::TFloatEdit* Y() const { return y_; }

private:
    Punkt& punkt_;
    tkl::owl::TFloatEdit* x_;
    tkl::owl::TFloatEdit* y_;
};

// The properties dialog of the base window: EgenskaperDlg on the window's properties.
std::unique_ptr<EgenskaperDlg> NyEgenskaperDlg(Vindu& vindu);
// The properties command with the given dialog: on OK the properties become the
// standard preset of their class, a changed scale or centre is carried out as one
// undoable view change and the new scale is remembered; the rulers are laid out
// again and the window repainted.
int KjoerEgenskaperDlg(Vindu& vindu, EgenskaperDlg& dlg);
int CmEgenskaper(Vindu& vindu);
// The centre dialog; a new centre is a pan of the view.
int CmSenterDlg(Vindu& vindu);
// The scale dialog on the window's scale and its recent scales.
int VisMaalestokkDlg(Vindu& vindu, bool vertikalFoerst);
// The grid dialog on the window's own grid setting.
int CmRutenettDlg(Vindu& vindu);

}  // namespace GrafiskVindu
