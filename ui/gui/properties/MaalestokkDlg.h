#pragma once
// The scale dialog (1800 "Målestokk"): the denominators of the horizontal and the
// vertical scale, and the recently used pairs to pick again. Changes the edited pair
// only on OK; a zero denominator, or one whose scale lies outside the range the
// window allows, is refused with a message and the dialog stays open.

#include "ui/gui/dialog/StandardDialog.h"
#include "ui/scale/Maalestokk.h"
#include "ui/window/Visningsregning.h"

#include <string>

class QListWidget;

namespace tkl::owl {
class TFloatEdit;
}

// The scales (paper per terrain length) the scale dialog accepts on either axis,
// bounds included: by default those of the graphic windows.
struct MaalestokkOmraade {
    double minste = GrafiskVindu::kMinMaalestokk;
    double stoerste = GrafiskVindu::kMaksMaalestokk;
};

class MaalestokkDlg : public StandardDialog {
public:
    static constexpr int kHorisontal = 101;
    static constexpr int kVertikal = 102;
    static constexpr int kListe = 103;

    using Omraade = MaalestokkOmraade;

    MaalestokkDlg(XYMaalestokk& xy, const MaalestokkCache& cache, QWidget* parent, bool vertikalFoerst = false,
                  Omraade omraade = {});

    void SetupWindow() override;
    void EvCommand(int id) override;

    tkl::owl::TFloatEdit* Horisontal() const { return horisontal_; }
    tkl::owl::TFloatEdit* Vertikal() const { return vertikal_; }
    QListWidget* Liste() const { return liste_; }

    // "n:m" of a pair: both denominators rounded to whole numbers.
    static std::string Tekst(const XYMaalestokk& xy);
    // A bound of the range as the user reads it: "2:1", "1:2000000".
    static std::string Omraadetekst(double maalestokk);

private:
    void CmOk();
    void Valgt();

    XYMaalestokk& xy_;
    const MaalestokkCache& cache_;
    bool vertikalFoerst_;
    Omraade omraade_;
    tkl::owl::TFloatEdit* horisontal_;
    tkl::owl::TFloatEdit* vertikal_;
    QListWidget* liste_;
};
