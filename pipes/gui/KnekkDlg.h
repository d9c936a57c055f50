#pragma once
// Dialog 4900 "Kum/knekk": one manhole or bend point of a pipe, in an add form
// (modeless, "Tilføy kum/knekk") and a change form (modal, "Endre kum/knekk"). The
// manhole fields are enabled by "&Kum", the outgoing pipe's by "Påfølgende
// &ledning"; a field its box has greyed out is not stored. An empty height field
// means the height is not given. A refused point ("Kum/knekk er allerede registrert i samme
// profilnummer!") leaves the dialog open with what was typed.

#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledning.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

class KnekkDlg {
public:
    enum : int {
        kProfilnummer = 101,
        kAvstand = 103,
        kKum = 105,
        kNummer = 109,
        kDiameter = 117,
        kHoeydeTopp = 104,
        kHoeydeBunn = 106,
        kHoeydeForegaaende = 102,
        kPaafoelgende = 110,
        kHoeydePaafoelgende = 107,
        kDimensjon = 111,
        kMateriell = 112,
    };

    QWidget* Kontroll(int id) const;

protected:
    void LagKontroller(StandardDialog* dlg);
    // The materials, then the enabling rules.
    void Sett();
    void VisPunkt(const Ledningsknekk& k);
    // Every number field holds a number (the two heights may be empty); else the
    // field's message is shown and false.
    bool SjekkTall(QWidget* dlg) const;
    bool LesPunkt(Ledningsknekk& k) const;
    void Aktiver();
    void VisFeil(QWidget* dlg) const;

    std::map<int, QWidget*> kontroller_;
    std::map<int, std::string> navn_;
    QCheckBox* kum_ = nullptr;
    QCheckBox* paafoelgende_ = nullptr;
    QComboBox* materiell_ = nullptr;
    // The number check has shown its own message; the failure message is not shown
    // on top of it.
    mutable bool visteTallfeil_ = false;
};

class KnekkTilfoeyDlg : public ElementTilfoeyDlgT<Ledningsknekk, ElementTilfoeyDlg, LedningerHandling::KnekkMemento>,
                        public KnekkDlg {
public:
    KnekkTilfoeyDlg(Ledning& ledning, QWidget* parent);
    void SetupWindow() override;
    bool Valider() override { return SjekkTall(this); }
    bool LesFraDialog(Ledningsknekk& element) override { return LesPunkt(element); }
    void VisFeil() override { KnekkDlg::VisFeil(this); }
    void Tilfoeyd() override;
};

class KnekkEndreDlg : public ElementEndreDlgT<Ledningsknekk, ElementDlg, LedningerHandling::KnekkMemento>,
                      public KnekkDlg {
public:
    KnekkEndreDlg(Ledning& ledning, unsigned indeks, QWidget* parent);
    void SetupWindow() override;
    void VisElement() override;
    bool Valider() override { return SjekkTall(this); }
    bool LesFraDialog(Ledningsknekk& element) override { return LesPunkt(element); }
    void VisFeil() override { KnekkDlg::VisFeil(this); }
};
