/*
 * Lets the user pick one of three clean-ups and carries the choice from one time to the next
 * through the settings file. The mode is the index of the radio button, 0 to 2, and links modus_,
 * knapper_ and the stored number. A caller sets the mode before the dialog runs and reads it after
 * OK; the clean-up itself is left to the caller.
 */
#include "typical_section/gui/OppryddingDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

namespace {

constexpr const char* kTittel = "Opprydding av normalprofil";
// "Valget av opprydding kunne ikke lagres i innstillingsfilen."
constexpr int kLagringFeilet = 6798;

}  // namespace

OppryddingDialog::OppryddingDialog(QWidget* parent) : StandardDialog(parent, kRessurs) {
    setWindowTitle(platform::toQt(kTittel));
    auto* gruppe = new QGroupBox(platform::toQt("Handling"), this);
    auto* g = new QVBoxLayout(gruppe);
    const char* tekster[3] = {"Fjern &alle variasjoner.", "Fjern &overflødige variasjoner.",
                              "Samle &faste verdier i gjeldende profilnummer."};
    for (int i = 0; i < 3; ++i) {
        knapper_[i] = new QRadioButton(platform::toQt(tekster[i]), gruppe);
        // Modes 0, 1 and 2 get the ids 1001, 1002 and 1003. Knapp subtracts kFjernAlle again, so
        // the three ids must stay consecutive and in the order of the modes.
        tkl::owl::SetControlId(knapper_[i], kFjernAlle + i);
        g->addWidget(knapper_[i]);
    }
    QVBoxLayout* knapper = KnappeKolonne(this, {.avbrytTekst = "Cancel"});
    auto* hoved = new QHBoxLayout(this);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(gruppe);
    venstre->addStretch(1);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(knapper);
}

QRadioButton* OppryddingDialog::Knapp(int id) const {
    return id >= kFjernAlle && id <= kSamleFaste ? knapper_[id - kFjernAlle] : nullptr;
}

int OppryddingDialog::LesLagretModus() {
    try {
        // The three ways of the dialog's buttons.
        return ReadWholeSetting(InnstillingsProfil(kSeksjon), kNoekkel, SettingKind::Whole(0, 2), 2);
    } catch (const std::exception&) {
        return 2;
    }
}

std::string OppryddingDialog::LagreModus(int modus) {
    try {
        if (tkl::owl::WriteProfileInt(InnstillingsProfil(kSeksjon), kNoekkel, modus)) return {};
        return tkl::ErrorCause(errno);
    } catch (const std::exception& e) {
        return e.what();
    }
}

void OppryddingDialog::SetupWindow() {
    StandardDialog::SetupWindow();
    for (int i = 0; i < 3; ++i) knapper_[i]->setChecked(modus_ == i);
}

void OppryddingDialog::CloseWindow(int retValue) {
    if (retValue == IDOK) {
        // Mode 2 is also the result when no button is checked, as after SettModus with a number
        // outside 0 to 2.
        modus_ = knapper_[0]->isChecked() ? 0 : knapper_[1]->isChecked() ? 1 : 2;
        const std::string grunn = LagreModus(modus_);
        if (!grunn.empty())
            platform::MessageBox(tkl::LoadStringA(kLagringFeilet) + "\n" + grunn, kTittel,
                                 platform::MB_OK | platform::MB_ICONWARNING, this);
    }
    StandardDialog::CloseWindow(retValue);
}
