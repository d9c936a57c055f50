#pragma once
// Dialog 1600 "Vertikalvinkelpunkt", shared by adding a VPI (modeless, one per
// table view) and changing one (modal): station, elevation and radius. A refused
// command leaves the dialog open with its fields as typed and shows the reason; a
// station or elevation no road has is refused with words that name it and its range.

#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "toolkit/controls/FloatEdit.h"
#include "ui/gui/dialog/ElementDlg.h"

#include <exception>
#include <functional>

// The part both dialogs share: the three fields in their group boxes.
class VinkelpunktDlg {
public:
    tkl::owl::TFloatEdit* GiFelt(int id) const;

protected:
    // Lays out the fields and buttons in the dialog.
    void LagKontroller(StandardDialog* dlg);
    void VisVinkelpunkt(const Vinkelpunkt& vp);
    // The VPI of the three fields.
    Vinkelpunkt LesVinkelpunkt() const;
    void VisFeil(QWidget* dlg, int tekstId, const std::exception& feil) const;

    tkl::owl::TFloatEdit* profilnummer_ = nullptr;
    tkl::owl::TFloatEdit* hoeyde_ = nullptr;
    tkl::owl::TFloatEdit* radius_ = nullptr;
};

class VinkelpunktEndreDlg : public ElementEndreDlgT<Vinkelpunkt>, public VinkelpunktDlg {
public:
    VinkelpunktEndreDlg(unsigned indeks, Vertikalkurvatur& dokument, QWidget* parent);
    void VisElement() override;
    bool LesFraDialog(Vinkelpunkt& element) override;
    void VisFeil() override;
};

class VinkelpunktTilfoeyDlg : public ElementTilfoeyDlgT<Vinkelpunkt>, public VinkelpunktDlg {
public:
    VinkelpunktTilfoeyDlg(Vertikalkurvatur& dokument, QWidget* parent);
    bool LesFraDialog(Vinkelpunkt& element) override;
    void VisFeil() override;
    void Tilfoeyd() override;

    // Told the station of each VPI the dialog added (the table warns of one past the
    // road's ends).
    std::function<void(double)> etterTilfoeyd;
};
