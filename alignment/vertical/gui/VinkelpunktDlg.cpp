/*
 * Carries a VPI's station, elevation and radius between three number fields and a Vinkelpunkt
 * value, for the change and the add dialog. Each constructor passes its dialog to LagKontroller,
 * which creates the fields; until then their pointers are null, and the functions that show, read
 * or report use them unchecked. LesFraDialog builds a new VPI from the fields, and a failure comes
 * back through VisFeil as a message box.
 */
#include "alignment/vertical/gui/VinkelpunktDlg.h"

#include "alignment/vertical/gui/DialogLayout.h"
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"
#include "core/numformat/TallFormat.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"

#include <QGroupBox>
#include <QHBoxLayout>

using tkl::owl::TFloatEdit;

// The ids are those LagKontroller gives the fields; another id gives null, as does a known id
// before LagKontroller has run.
TFloatEdit* VinkelpunktDlg::GiFelt(int id) const {
    switch (id) {
    case 101: return profilnummer_;
    case 102: return hoeyde_;
    case 103: return radius_;
    default: return nullptr;
    }
}

void VinkelpunktDlg::LagKontroller(StandardDialog* dlg) {
    // The station and the elevation keep the road's ranges: the dialogs' number
    // check refuses one outside them before OK reads the fields.
    profilnummer_ = vkdlg::Felt(dlg, 101, Profilnummer);
    hoeyde_ = vkdlg::Felt(dlg, 102, Hoeyde);
    radius_ = vkdlg::Felt(dlg, 103, RadiusVertikal);
    auto* punkt = new QGroupBox(platform::toQt("Vinkelpunkt"), dlg);
    auto* pg = new QGridLayout(punkt);
    vkdlg::Rad(pg, 0, "&Profilnummer:", profilnummer_, "m");
    vkdlg::Rad(pg, 1, "&Høyde:", hoeyde_, "m");
    auto* kurve = new QGroupBox(platform::toQt("Overgangskurve"), dlg);
    auto* kg = new QGridLayout(kurve);
    vkdlg::Rad(kg, 0, "&Radius:", radius_, "m");
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(punkt);
    venstre->addWidget(kurve);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(dlg);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(vkdlg::Knapper(dlg));
}

void VinkelpunktDlg::VisVinkelpunkt(const Vinkelpunkt& vp) {
    profilnummer_->SetValue(vp.x);
    hoeyde_->SetValue(vp.y);
    radius_->SetValue(vp.GiRadius());
}

Vinkelpunkt VinkelpunktDlg::LesVinkelpunkt() const {
    return Vinkelpunkt(tkl::linear_algebra::Point(profilnummer_->GetValue(), hoeyde_->GetValue()),
                       radius_->GetValue());
}

// The radius is read from its field again here, so the text is chosen for the value still standing
// in the dialog. The caller's tekstId differs: 1603 when changing, 1601 when adding.
void VinkelpunktDlg::VisFeil(QWidget* dlg, int tekstId, const std::exception& feil) const {
    // The table's refusal in its own words, as a replay and an opening say it.
    platform::MessageBox(AvvisningsMelding(feil, VertikalkurvaturRedigering::RadiusAvvist(radius_->GetValue(), tekstId)),
                         tkl::LoadStringA(1600), platform::MB_OK | platform::MB_ICONEXCLAMATION, dlg);
}

// ------------------------------------------------------------------ change

VinkelpunktEndreDlg::VinkelpunktEndreDlg(unsigned indeks, Vertikalkurvatur& dokument, QWidget* parent)
    : ElementEndreDlgT<Vinkelpunkt>(&dokument, indeks, parent, 1600, 1606) {
    LagKontroller(this);
}

// An index at or past the count leaves the fields untouched: with 3 VPIs, index 3 shows nothing.
void VinkelpunktEndreDlg::VisElement() {
    if (indeks < tabell->GiAntall()) VisVinkelpunkt(tabell->Element(indeks));
}

// True means only that the fields were read; whether the VPI fits among its neighbours is not
// judged here.
bool VinkelpunktEndreDlg::LesFraDialog(Vinkelpunkt& element) {
    element = LesVinkelpunkt();
    return true;
}

void VinkelpunktEndreDlg::VisFeil() { VinkelpunktDlg::VisFeil(this, 1603, SisteFeil()); }


// ------------------------------------------------------------------ add

VinkelpunktTilfoeyDlg::VinkelpunktTilfoeyDlg(Vertikalkurvatur& dokument, QWidget* parent)
    : ElementTilfoeyDlgT<Vinkelpunkt>(&dokument, parent, 1600, 1605) {
    LagKontroller(this);
}

bool VinkelpunktTilfoeyDlg::LesFraDialog(Vinkelpunkt& element) {
    element = LesVinkelpunkt();
    return true;
}

void VinkelpunktTilfoeyDlg::VisFeil() { VinkelpunktDlg::VisFeil(this, 1601, SisteFeil()); }

// The base class's step runs first, and the station is then read from the field, so that step must
// leave the field as typed. An empty callback is skipped, since calling it would throw.
void VinkelpunktTilfoeyDlg::Tilfoeyd() {
    ElementTilfoeyDlgT<Vinkelpunkt>::Tilfoeyd();
    if (etterTilfoeyd) etterTilfoeyd(profilnummer_->GetValue());
}
