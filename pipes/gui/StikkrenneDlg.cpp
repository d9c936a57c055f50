/*
 * Builds one set of culvert fields for both the add and the change form and carries values between
 * them and a Stikkrenne. LagKontroller has to run first, because it fills the id-keyed maps that
 * the other methods read with at(). On the way back SjekkTall vets the text, LesStikkrenne moves
 * it into the culvert, and VisFeil explains a refusal unless SjekkTall has already done so.
 */
#include "pipes/gui/StikkrenneDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace {

constexpr int kTekstTilfoey = 12740;
constexpr int kTekstEndre = 12741;
constexpr int kTekstFinnes = 12742;

QString Q(const std::string& s) { return platform::toQt(s); }

}  // namespace

void StikkrenneDlg::LagKontroller(StandardDialog* dlg) {
    struct Rad {
        int id;
        const char* ledetekst;
        const char* enhet;
        int desimaler;
        PSL::RoadQuantity kind;  // the field's range
    };
    using Art = PSL::RoadQuantity;
    // A row here is enough to build a field, but showing and reading name each id separately, so a
    // new field also needs a line in VisStikkrenne and LesStikkrenne.
    const Rad rader[] = {{kProfilnummer, "&Profilnummer:", "m", 2, Art::Station},
                         {kHoeydeInn, "&Høyde, inn:", "m", 2, Art::Height},
                         {kLengde, "&Lengde:", "m", 2, Art::Length},
                         {kDimensjon, "&Dimensjon:", "mm", 0, Art::PipeDimension},
                         {kFall, "&Fall:", "‰", 2, Art::PerMille}};
    auto* gruppe = new QGroupBox(dlg);
    auto* g = new QGridLayout(gruppe);
    int r = 0;
    for (const Rad& rad : rader) {
        auto* e = new tkl::owl::TFloatEdit(dlg, rad.id, 8, rad.desimaler);
        e->SetKind(RoadFieldKind(rad.kind));
        e->setMinimumWidth(100);
        felt_[rad.id] = e;
        navn_[rad.id] = ledningsdlg::Feltnavn(rad.ledetekst);
        // The dialogs' number check names the field by it.
        e->setAccessibleName(Q(navn_[rad.id]));
        auto* l = new QLabel(Q(rad.ledetekst), gruppe);
        l->setBuddy(e);
        g->addWidget(l, r, 0);
        g->addWidget(e, r, 1);
        g->addWidget(new QLabel(Q(rad.enhet), gruppe), r, 2);
        ++r;
    }
    auto* hoved = new QHBoxLayout(dlg);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(dlg));
}

void StikkrenneDlg::VisStikkrenne(const Stikkrenne& s) {
    felt_.at(kProfilnummer)->SetValue(s.GiProfilnummer());
    felt_.at(kHoeydeInn)->SetValue(s.GiHoeydeInn());
    felt_.at(kLengde)->SetValue(s.GiLengde());
    felt_.at(kDimensjon)->SetValue(s.GiDimensjon());
    // The field gets both the stored fraction and the per mille figure, because the display is
    // rounded: 0.01234567 shows as 12.35, which would turn into 0.01235 if converted back.
    felt_.at(kFall)->SetModelValue(s.GiFall(), s.GiFallPromille());
}

// Stops at the first field that fails, in ascending id order, which is also the order on screen.
// Blank text passes.
bool StikkrenneDlg::SjekkTall(QWidget* dlg) const {
    for (const auto& [id, e] : felt_) {
        const std::string t = ledningsdlg::Tekst(e);
        if (ledningsdlg::ErBlank(t) || ledningsdlg::LesTall(t)) continue;
        ledningsdlg::VisIkkeTall(dlg, navn_.at(id));
        e->setFocus();
        // Remembered so that VisFeil does not put a second message on top of this one; mutable
        // because the check is const.
        visteTallfeil_ = true;
        return false;
    }
    return true;
}

void StikkrenneDlg::LesStikkrenne(Stikkrenne& s) const {
    // What the fields give back: the culvert's own values where they were not typed.
    auto tall = [this](int id) { return felt_.at(id)->GetValue(); };
    s.SettProfilnummer(tall(kProfilnummer));
    s.SettHoeydeInn(tall(kHoeydeInn));
    s.SettLengde(tall(kLengde));
    // Whole millimetres within the kind's range (the dialogs' check has refused the
    // rest), read as typed.
    s.SettDimensjon(static_cast<int>(WholeFieldValue(felt_.at(kDimensjon)).value_or(0)));
    // The slope is kept as a fraction and shown in per mille.
    s.SettFall(felt_.at(kFall)
                   ->ModelValue([](double promille) { return promille / Stikkrenne::kPromillePerFall; })
                   .value_or(0.0));
}

// Clears the flag as it swallows the message, so the next refusal, such as a station already in
// use, is reported again.
void StikkrenneDlg::VisFeil(QWidget* dlg) const {
    if (visteTallfeil_) {
        visteTallfeil_ = false;
        return;
    }
    platform::MessageBox(tkl::LoadStringA(kTekstFinnes), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONWARNING, dlg);
}

StikkrenneTilfoeyDlg::StikkrenneTilfoeyDlg(Stikkrenner& stikkrenner, QWidget* parent)
    : ElementTilfoeyDlgT(&stikkrenner, parent, 6400, kTekstTilfoey) {
    LagKontroller(this);
}

// Selects the old station so that typing the next one replaces it, while the other fields keep
// their values.
void StikkrenneTilfoeyDlg::Tilfoeyd() {
    felt_.at(kProfilnummer)->setFocus();
    felt_.at(kProfilnummer)->selectAll();
}

StikkrenneEndreDlg::StikkrenneEndreDlg(Stikkrenner& stikkrenner, unsigned indeks, QWidget* parent)
    : ElementEndreDlgT(&stikkrenner, indeks, parent, 6400, kTekstEndre) {
    LagKontroller(this);
}

// An index past the end, such as 3 in a table of three culverts, leaves the fields untouched
// instead of reading outside the table.
void StikkrenneEndreDlg::VisElement() {
    if (indeks < tabell->GiAntall()) VisStikkrenne(tabell->Element(indeks));
}
