/*
 * Edits the three correction factors of a mass balance directly in the caller's object.
 * SetupWindow copies them into the fields, and CloseWindow writes them back only on OK and only
 * when all three are valid. The dialog holds a reference, so that object must outlive it.
 */
#include "reports/quantities/gui/KorreksjonsfaktorerDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

constexpr int kBredde = 5;
constexpr int kDesimaler = 2;

}  // namespace

KorreksjonsfaktorerDlg::KorreksjonsfaktorerDlg(Massebalanse::Korreksjonsfaktorer& faktorer, QWidget* parent)
    : StandardDialog(parent, kDialog), faktorer_(faktorer) {
    setWindowTitle(platform::toQt("Korreksjonsfaktorer"));
    auto* gruppe = new QGroupBox(platform::toQt("Korreksjonsfaktorer"), this);
    auto* g = new QGridLayout(gruppe);
    // "F&ylling:" takes Y as its access key because "&Fjell:" already uses F.
    const struct {
        int id;
        const char* etikett;
    } felter[] = {{kFylling, "F&ylling:"}, {kJord, "&Jord:"}, {kFjell, "&Fjell:"}};
    int rad = 0;
    for (const auto& f : felter) {
        auto* etikett = new QLabel(platform::toQt(f.etikett), gruppe);
        auto* felt = WithKind(new tkl::owl::TFloatEdit(this, f.id, kBredde, kDesimaler), PSL::RoadQuantity::Factor);
        etikett->setBuddy(felt);
        g->addWidget(etikett, rad, 0);
        g->addWidget(felt, rad, 1);
        ++rad;
    }
    g->setColumnStretch(1, 1);

    QVBoxLayout* knapper = KnappeKolonne(this, {.hjelpSkjult = true});

    auto* ytre = new QHBoxLayout(this);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(gruppe);
    venstre->addStretch(1);
    ytre->addLayout(venstre, 1);
    ytre->addLayout(knapper);
}

// Gives null for an id that has no number field. The callers use the result untested, so they may
// pass only the three ids the constructor made fields for.
tkl::owl::TFloatEdit* KorreksjonsfaktorerDlg::Felt(int id) const {
    return dynamic_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(this, id));
}

// Infinity would pass the comparison with 0, so it needs the separate finite test.
bool KorreksjonsfaktorerDlg::ErGyldig(double faktor) { return std::isfinite(faktor) && faktor > 0.0; }

void KorreksjonsfaktorerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    Felt(kFylling)->SetValue(faktorer_.fylling);
    Felt(kJord)->SetValue(faktorer_.jord);
    Felt(kFjell)->SetValue(faktorer_.fjell);
}

void KorreksjonsfaktorerDlg::CloseWindow(int retValue) {
    if (retValue == IDOK) {
        const double fylling = Felt(kFylling)->GetValue();
        const double jord = Felt(kJord)->GetValue();
        const double fjell = Felt(kFjell)->GetValue();
        // A factor of 0 or less would turn the balance around or wipe a volume out;
        // the field's own reading makes text that is no number 0, so it is refused too.
        const std::pair<int, double> lest[] = {{kFylling, fylling}, {kJord, jord}, {kFjell, fjell}};
        // All three values are read before the first is stored, so a refusal leaves the caller's
        // factors untouched. With 1.20, 0 and 1.40 the loop stops at kJord, and that field gets
        // the focus.
        for (const auto& [id, verdi] : lest) {
            if (ErGyldig(verdi)) continue;
            platform::MessageBox("Korreksjonsfaktorene må være tall større enn 0.", "Korreksjonsfaktorer",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            tkl::owl::TFloatEdit* felt = Felt(id);
            felt->setFocus();
            felt->selectAll();
            // Returning without the base's CloseWindow keeps the dialog open for a correction.
            return;
        }
        faktorer_.fylling = fylling;
        faktorer_.jord = jord;
        faktorer_.fjell = fjell;
    }
    StandardDialog::CloseWindow(retValue);
}
