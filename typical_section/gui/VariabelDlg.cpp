/*
 * Edits one station and value pair of a variable, either to add points or to change an existing
 * one. VariabelDlg holds the fields, their labels and the checks, while the two dialog classes
 * pass the hooks of their element dialog bases on to it. KanTa decides whether the typed point is
 * accepted and leaves the reason in utenfor_, which VisFeil then shows and clears, so VisFeil
 * belongs right after the check that failed.
 */
#include "typical_section/gui/VariabelDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>
#include <utility>

using tkl::owl::TFloatEdit;

namespace {

// Stands for "no point is exempt" in StasjonOpptatt. It cannot collide with a found index, since
// those come from a non-negative int.
constexpr unsigned kIngen = std::numeric_limits<unsigned>::max();

// Takes the variable as an argument because the constructors call it while their first base is
// being initialised, before VariabelDlg has set variabel_.
std::string Tittel(int tekstId, const VariabelDoc& variabel) {
    return tkl::LoadStringA(tekstId) + ": " + variabel.GiTittel();
}

}  // namespace

TFloatEdit* VariabelDlg::GiFelt(int id) const {
    switch (id) {
    case kProfilnummer: return profilnummer_;
    case kVerdi: return verdi_;
    default: return nullptr;
    }
}

QLabel* VariabelDlg::GiEtikett(int id) const {
    switch (id) {
    case kNavn: return navn_;
    case kEnhet: return enhet_;
    default: return nullptr;
    }
}

// The dialog is passed in because VariabelDlg is not a widget itself. The field and label pointers
// are null until this has run, so each constructor calls it in its body, when both bases exist.
void VariabelDlg::LagKontroller(StandardDialog* dlg) {
    profilnummer_ = WithKind(new TFloatEdit(dlg, kProfilnummer, 8, 2), PSL::RoadQuantity::Station);
    // A value keeps its variable's range; one without a range of its own (a kind) is
    // any amount.
    verdi_ = WithKind(new TFloatEdit(dlg, kVerdi, 8, 3), variabel_->GiVerdiOmfang().value_or(PSL::RoadQuantity::Amount));
    // This text and the unit below are placeholders until SettEtiketter replaces them with the
    // variable's own.
    navn_ = new QLabel(platform::toQt("Verdi:"), dlg);
    tkl::owl::SetControlId(navn_, kNavn);
    navn_->setBuddy(verdi_);
    enhet_ = new QLabel(platform::toQt("m/m"), dlg);
    tkl::owl::SetControlId(enhet_, kEnhet);

    auto* gruppe = new QGroupBox(platform::toQt("Parameter"), dlg);
    auto* g = new QGridLayout(gruppe);
    auto* stasjon = new QLabel(platform::toQt("Profilnummer:"), gruppe);
    stasjon->setBuddy(profilnummer_);
    g->addWidget(stasjon, 0, 0);
    g->addWidget(profilnummer_, 0, 1);
    g->addWidget(new QLabel(platform::toQt("m"), gruppe), 0, 2);
    // These widgets were created on the dialog; adding them to the group's layout makes them
    // children of the group box.
    g->addWidget(navn_, 1, 0);
    g->addWidget(verdi_, 1, 1);
    g->addWidget(enhet_, 1, 2);
    g->setColumnStretch(2, 1);

    QVBoxLayout* knapper = KnappeKolonne(dlg);

    auto* hoved = new QHBoxLayout(dlg);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(gruppe);
    venstre->addStretch(1);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(knapper);
}

void VariabelDlg::SettEtiketter() {
    navn_->setText(platform::toQt(variabel_->GiNavn() + ":"));
    enhet_->setText(platform::toQt(variabel_->GiEnhet()));
}

void VariabelDlg::VisPunkt(const VariabelPunkt& punkt) {
    profilnummer_->SetValue(punkt.Profilnummer);
    verdi_->SetValue(punkt.Verdi);
}

void VariabelDlg::LesPunkt(VariabelPunkt& punkt) const {
    punkt.Profilnummer = profilnummer_->GetValue();
    punkt.Verdi = verdi_->GetValue();
}

// Searches with a point that has only its station filled in. The sign is tested before the cast,
// as -1 would turn into the largest unsigned number. When the point at index 2 is being changed, a
// hit at 2 is its own station and counts as free, while a hit at 4 is occupied.
bool VariabelDlg::StasjonOpptatt(unsigned unntatt) const {
    VariabelPunkt soekt;
    soekt.Profilnummer = profilnummer_->GetValue();
    const int i = variabel_->Finn(soekt);
    return i >= 0 && static_cast<unsigned>(i) < variabel_->GiAntall() && static_cast<unsigned>(i) != unntatt;
}

// The range is checked first, and a point out of range is refused without looking up its station.
// A refusal for an occupied station leaves utenfor_ empty, which is how VisFeil tells the two
// reasons apart.
bool VariabelDlg::KanTa(unsigned unntatt) {
    VariabelPunkt punkt;
    LesPunkt(punkt);
    if (auto feil = TyptPunktUtenfor(punkt, *variabel_)) {
        utenfor_ = std::move(*feil);
        return false;
    }
    return !StasjonOpptatt(unntatt);
}

void VariabelDlg::VisFeil(QWidget* dlg) {
    // The exchange empties utenfor_ as it is read; otherwise a later refusal for an occupied
    // station would show the old range text again.
    const std::string tekst = utenfor_.empty() ? tkl::LoadStringA(2452) : std::exchange(utenfor_, {});
    platform::MessageBox(tekst, tkl::LoadStringA(2453), platform::MB_OK, dlg);
}

// ------------------------------------------------------------------ add

VariabelTilfoeyDlg::VariabelTilfoeyDlg(VariabelDoc& dokument, QWidget* parent)
    : ElementTilfoeyDlgT<VariabelPunkt, ElementTilfoeyDlg, VariabelPunktMemento>(&dokument, parent, kRessurs,
                                                                                Tittel(2451, dokument)),
      VariabelDlg(dokument) {
    LagKontroller(this);
}

void VariabelTilfoeyDlg::SetupWindow() {
    ElementTilfoeyDlgT::SetupWindow();
    SettEtiketter();
}

// A new point has no index yet, so a hit on any existing point refuses it.
bool VariabelTilfoeyDlg::Valider() { return KanTa(kIngen); }

bool VariabelTilfoeyDlg::LesFraDialog(VariabelPunkt& element) {
    LesPunkt(element);
    return true;
}

// The station just added is now in use, so the next point needs another; with the text selected,
// typing replaces it.
void VariabelTilfoeyDlg::Tilfoeyd() {
    profilnummer_->setFocus();
    profilnummer_->selectAll();
}

// The class name is needed: this override hides the shared VisFeil that takes the parent widget.
void VariabelTilfoeyDlg::VisFeil() { VariabelDlg::VisFeil(this); }

// ------------------------------------------------------------------ change

VariabelEndreDlg::VariabelEndreDlg(unsigned indeks, VariabelDoc& dokument, QWidget* parent)
    : ElementEndreDlgT<VariabelPunkt, ElementDlg, VariabelPunktMemento>(&dokument, indeks, parent, kRessurs,
                                                                       Tittel(2454, dokument)),
      VariabelDlg(dokument) {
    LagKontroller(this);
}

void VariabelEndreDlg::SetupWindow() {
    ElementEndreDlgT::SetupWindow();
    SettEtiketter();
}

// An index past the end of the table leaves the fields as they are instead of reading a point that
// does not exist.
void VariabelEndreDlg::VisElement() {
    if (indeks < tabell->GiAntall()) VisPunkt(tabell->Element(indeks));
}

// Its own station is allowed; another point's is not.
bool VariabelEndreDlg::Valider() { return KanTa(indeks); }

// Copies without checking, because the range and the station are tested in Valider.
bool VariabelEndreDlg::LesFraDialog(VariabelPunkt& element) {
    LesPunkt(element);
    return true;
}

void VariabelEndreDlg::VisFeil() { VariabelDlg::VisFeil(this); }
