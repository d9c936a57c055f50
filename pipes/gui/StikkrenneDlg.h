#pragma once
// Dialog 6400 "Stikkrenne": one culvert's station, inlet height, length, dimension
// and slope (per mille), in an add form (modeless, "Tilføy stikkrenne") and a
// change form (modal, "Endre stikkrenne"). A station another culvert has is refused
// ("Stikkrenne er allerede registrert i samme profilnummer!"), and so is text that
// is no number; the dialog stays open with what was typed.

#include "pipes/culverts/StikkrenneHandling.h"
#include "pipes/culverts/Stikkrenner.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <map>
#include <string>

namespace tkl::owl {
class TFloatEdit;
}

class StikkrenneDlg {
public:
    enum : int { kProfilnummer = 101, kHoeydeInn = 102, kLengde = 107, kDimensjon = 111, kFall = 112 };
    tkl::owl::TFloatEdit* Felt(int id) const { return felt_.at(id); }

protected:
    void LagKontroller(StandardDialog* dlg);
    void VisStikkrenne(const Stikkrenne& s);
    bool SjekkTall(QWidget* dlg) const;
    void LesStikkrenne(Stikkrenne& s) const;
    void VisFeil(QWidget* dlg) const;

    std::map<int, tkl::owl::TFloatEdit*> felt_;
    std::map<int, std::string> navn_;
    mutable bool visteTallfeil_ = false;
};

class StikkrenneTilfoeyDlg
    : public ElementTilfoeyDlgT<Stikkrenne, ElementTilfoeyDlg, StikkrenneHandling::StikkrenneMemento>,
      public StikkrenneDlg {
public:
    StikkrenneTilfoeyDlg(Stikkrenner& stikkrenner, QWidget* parent);
    bool Valider() override { return SjekkTall(this); }
    bool LesFraDialog(Stikkrenne& s) override {
        LesStikkrenne(s);
        return true;
    }
    void VisFeil() override { StikkrenneDlg::VisFeil(this); }
    void Tilfoeyd() override;
};

class StikkrenneEndreDlg : public ElementEndreDlgT<Stikkrenne, ElementDlg, StikkrenneHandling::StikkrenneMemento>,
                           public StikkrenneDlg {
public:
    StikkrenneEndreDlg(Stikkrenner& stikkrenner, unsigned indeks, QWidget* parent);
    void VisElement() override;
    bool Valider() override { return SjekkTall(this); }
    bool LesFraDialog(Stikkrenne& s) override {
        LesStikkrenne(s);
        return true;
    }
    void VisFeil() override { StikkrenneDlg::VisFeil(this); }
};
