#pragma once
// The scale dialog (1800 "Målestokk"): the denominators of the horizontal and the
// vertical scale, and the recently used pairs to pick again. Changes the edited pair
// only on OK; a zero denominator is refused with a message.

#include "ui/gui/dialog/StandardDialog.h"
#include "ui/scale/Maalestokk.h"

#include <string>

class QListWidget;

namespace tkl::owl {
class TFloatEdit;
}

class MaalestokkDlg : public StandardDialog {
public:
    static constexpr int kHorisontal = 101;
    static constexpr int kVertikal = 102;
    static constexpr int kListe = 103;

    MaalestokkDlg(XYMaalestokk& xy, const MaalestokkCache& cache, QWidget* parent, bool vertikalFoerst = false);

    void SetupWindow() override;
    void EvCommand(int id) override;

    tkl::owl::TFloatEdit* Horisontal() const { return horisontal_; }
    tkl::owl::TFloatEdit* Vertikal() const { return vertikal_; }
    QListWidget* Liste() const { return liste_; }

    // "n:m" of a pair: both denominators rounded to whole numbers.
    static std::string Tekst(const XYMaalestokk& xy);

private:
    void CmOk();
    void Valgt();

    XYMaalestokk& xy_;
    const MaalestokkCache& cache_;
    bool vertikalFoerst_;
    tkl::owl::TFloatEdit* horisontal_;
    tkl::owl::TFloatEdit* vertikal_;
    QListWidget* liste_;
};
