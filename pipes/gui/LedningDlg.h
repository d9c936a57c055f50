#pragma once
// Dialog 4901 "Egenskaper for ledning": a pipe's name, category and pressure flag,
// in an add form (modeless, "Tilføy ledning") and a change form (modal, "Endre
// ledning"). The name is trimmed; a blank one ("Ledningsnavn er blankt!") or one
// another pipe has ("Ledning med samme navn er allerede registrert!") leaves the
// dialog open.

#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledninger.h"
#include "ui/gui/dialog/ElementDlg.h"

class QCheckBox;
class QLineEdit;

class LedningDlg {
public:
    enum : int { kNavn = 101, kKategori = 103, kTrykkledning = 102 };
    QWidget* Kontroll(int id) const;

protected:
    void LagKontroller(StandardDialog* dlg);
    void VisLedning(const Ledning& l);
    bool LesLedning(Ledning& l);
    void VisFeil(QWidget* dlg) const;

    QLineEdit* navn_ = nullptr;
    QLineEdit* kategori_ = nullptr;
    QCheckBox* trykk_ = nullptr;
    // Set by the last transfer when the name was blank.
    bool navnVarBlankt_ = false;
};

class LedningTilfoeyDlg : public ElementTilfoeyDlgT<Ledning, ElementTilfoeyDlg, LedningerHandling::LedningMemento>,
                          public LedningDlg {
public:
    LedningTilfoeyDlg(Ledninger& ledninger, QWidget* parent);
    unsigned GiInnsettingsposisjon(const Ledning&) override { return tabell->GiAntall(); }
    bool LesFraDialog(Ledning& element) override { return LesLedning(element); }
    void VisFeil() override { LedningDlg::VisFeil(this); }
    void Tilfoeyd() override;
};

class LedningEndreDlg : public ElementEndreDlgT<Ledning, ElementDlg, LedningerHandling::LedningMemento>,
                        public LedningDlg {
public:
    LedningEndreDlg(Ledninger& ledninger, unsigned indeks, QWidget* parent);
    void VisElement() override;
    bool LesFraDialog(Ledning& element) override { return LesLedning(element); }
    void VisFeil() override { LedningDlg::VisFeil(this); }
};
