/*
 * Builds the option dialogs of the file imports and moves their values between controls, memory
 * and settings. A file dialog holds its options from construction, lends them by reference to a
 * modal options dialog in VisAlternativer, and words them as a summary in GiAlternativtekst. The
 * options dialog fills its controls in SetupWindow and copies them back in EvCommand when the
 * command is IDOK, so other commands leave the options as they were. Centre-line and layer options
 * go to the settings in that same step, while the map options wait in the caller's struct.
 */
#include "project/imports/gui/ImportDialoger.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/Settings.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Keys inside the section given to Les and Skriv: the two centre-line imports share these ids but
// pass different sections, so their values stay apart.
constexpr int kLag = 6769;
constexpr int kStartprofil = 6770;
constexpr int kStartNord = 6771;
constexpr int kStartOest = 6772;

QString T(int id) { return platform::toQt(tkl::LoadStringA(id)); }

TallFormat Format(unsigned type, TallFormat reserve) {
    const TallFormat* f = HentTallFormat(type);
    return f ? *f : reserve;
}

// The buddy lets the mnemonic of the label text move the focus to the field, so the field must be
// created before its label; null leaves the label without one.
QLabel* Etikett(QWidget* eier, int tekst, QWidget* kamerat) {
    auto* l = new QLabel(T(tekst), eier);
    if (kamerat) l->setBuddy(kamerat);
    return l;
}

}  // namespace

// --- the centre-line options (160, 32604) ---------------------------------------------

namespace ImportHorisontalkurvatur {

Parametre Parametre::Les(int seksjon, int flaggnoekkel) {
    const owl::TProfile profil = InnstillingsProfil(seksjon);
    Parametre p;
    p.flagg = ReadSwitchSetting(profil, flaggnoekkel, true);
    p.lag = tkl::owl::ReadProfileString(profil, kLag, "0");
    p.startprofil = ReadSetting(profil, kStartprofil, SettingKind::OfFormat(Profilnummer), 0.0);
    const double nord = ReadSetting(profil, kStartNord, SettingKind::OfFormat(Koordinat), 0.0);
    const double oest = ReadSetting(profil, kStartOest, SettingKind::OfFormat(Koordinat), 0.0);
    // Point takes east as x and north as y, the reverse of the order in which the two are read;
    // Skriv and the dialog depend on the same mapping.
    p.startpunkt = hkurv::Point(oest, nord);
    return p;
}

// The && chain ends at the first failure, so the section may then hold new values for the first
// keys and old ones for the rest.
bool Parametre::Skriv(int seksjon, int flaggnoekkel) const {
    const owl::TProfile profil = InnstillingsProfil(seksjon);
    return tkl::owl::WriteProfileInt(profil, flaggnoekkel, flagg ? 1 : 0) &&
           tkl::owl::WriteProfileString(profil, kLag, lag) &&
           tkl::owl::WriteProfileDouble(profil, kStartprofil, startprofil) &&
           tkl::owl::WriteProfileDouble(profil, kStartNord, startpunkt.y) &&
           tkl::owl::WriteProfileDouble(profil, kStartOest, startpunkt.x);
}

AlternativerDlg::AlternativerDlg(QWidget* parent, Parametre& parametre)
    : AlternativerDlg(parent, parametre, 160, kFlagg, 21510, kSeksjon, kKontroll) {}

// Builds and lays out the controls; SetupWindow fills them. The options are kept by reference and
// changed on OK, so they must outlive the dialog, and the section and key must be the ones they
// were read with.
AlternativerDlg::AlternativerDlg(QWidget* parent, Parametre& parametre, int dialog, int flaggId, int flaggTekst,
                                 int seksjon, int flaggnoekkel)
    : StandardDialog(parent, dialog), parametre_(parametre), seksjon_(seksjon), flaggnoekkel_(flaggnoekkel) {
    setWindowTitle(T(dialog));
    const TallFormat stasjon = Format(Profilnummer, {8, 2});
    const TallFormat koordinat = Format(Koordinat, {10, 3});
    flagg_ = new QCheckBox(T(flaggTekst), this);
    tkl::owl::SetControlId(flagg_, flaggId);
    lag_ = new tkl::owl::TEditWithHelp(this, kLag);
    startprofil_ = new tkl::owl::TFloatEdit(this, kStartprofil, stasjon.Bredde, stasjon.Desimaler);
    nord_ = new tkl::owl::TFloatEdit(this, kNord, koordinat.Bredde, koordinat.Desimaler);
    oest_ = new tkl::owl::TFloatEdit(this, kOest, koordinat.Bredde, koordinat.Desimaler);
    startprofil_->SetKind(RoadFieldKind(Profilnummer));
    nord_->SetKind(RoadFieldKind(Koordinat));
    oest_->SetKind(RoadFieldKind(Koordinat));

    auto* felt = new QGridLayout;
    felt->addWidget(flagg_, 0, 0, 1, 2);
    felt->addWidget(Etikett(this, 21511, lag_), 1, 0);
    felt->addWidget(lag_, 1, 1);
    felt->addWidget(Etikett(this, 21512, startprofil_), 2, 0);
    felt->addWidget(startprofil_, 2, 1);
    auto* punkt = new QGroupBox(T(21523), this);
    auto* pg = new QGridLayout(punkt);
    pg->addWidget(Etikett(punkt, 21513, nord_), 0, 0);
    pg->addWidget(nord_, 0, 1);
    pg->addWidget(Etikett(punkt, 21514, oest_), 1, 0);
    pg->addWidget(oest_, 1, 1);
    felt->addWidget(punkt, 3, 0, 1, 2);
    felt->setColumnStretch(1, 1);
    auto* venstre = new QVBoxLayout;
    venstre->addLayout(felt);
    // The stretch takes up spare height below the fields, which keeps them at the top.
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

void AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    flagg_->setChecked(parametre_.flagg);
    lag_->setText(platform::toQt(parametre_.lag));
    startprofil_->SetValue(parametre_.startprofil);
    nord_->SetValue(parametre_.startpunkt.y);
    oest_->SetValue(parametre_.startpunkt.x);
}

// On IDOK the options are taken over first and the command goes to the base class last, so they
// hold the new values by the time the dialog closes.
void AlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        parametre_.flagg = flagg_->isChecked();
        parametre_.lag = platform::fromQt(lag_->text());
        parametre_.startprofil = startprofil_->GetValue();
        parametre_.startpunkt = hkurv::Point(oest_->GetValue(), nord_->GetValue());
        try {
            parametre_.Skriv(seksjon_, flaggnoekkel_);
        } catch (const std::exception&) {
            // A settings file that cannot be written keeps the choice for this import.
        }
    }
    StandardDialog::EvCommand(id);
}

ImportDlg::ImportDlg(QWidget* parent)
    : ImportBaseDlg(parent, tkl::LoadStringA(6767), tkl::LoadStringA(21468), kSeksjon, true),
      parent_(parent),
      parametre_(Parametre::Les(kSeksjon, kKontroll)) {}

// Parented to the file dialog when it exists, else to the window given at construction. The
// options dialog edits parametre_ directly, and GiAlternativtekst shows the result the next time
// it is asked.
int ImportDlg::VisAlternativer() {
    AlternativerDlg dlg(Dialog() ? static_cast<QWidget*>(Dialog()) : parent_, parametre_);
    return dlg.Execute();
}

// Type 3 with layer "0" gives string 21490, ": 0, ", string 21492, ": ", the start station, ", "
// and then the closing flag text; type 1 skips the prefix and gives the closing text alone.
std::string ImportDlg::GiAlternativtekst(int n) {
    std::string tekst;
    if (n > 1) {
        const TallFormat stasjon = Format(Profilnummer, {8, 2});
        tekst = tkl::LoadStringA(n == 3 ? 21490 : 21491) + ": " + parametre_.lag + ", " + tkl::LoadStringA(21492) +
                ": " + tkl::FormatNumber(parametre_.startprofil, stasjon.Desimaler) + ", ";
    }
    return tekst + tkl::LoadStringA(21493) + " " + tkl::LoadStringA(parametre_.flagg ? 21494 : 21495);
}

}  // namespace ImportHorisontalkurvatur

namespace ImportLengdeprofil {

// Reuses the whole centre-line form; passing its own section and flag key makes the inherited
// EvCommand store under this import.
AlternativerDlg::AlternativerDlg(QWidget* parent, Parametre& parametre)
    : ImportHorisontalkurvatur::AlternativerDlg(parent, parametre, 32604, kHorisontal, 21515, kSeksjon,
                                                kHorisontalkurvatur) {}

ImportDlg::ImportDlg(QWidget* parent)
    : ImportBaseDlg(parent, tkl::LoadStringA(6784), tkl::LoadStringA(21488), kSeksjon, true),
      parent_(parent),
      parametre_(Parametre::Les(kSeksjon, kHorisontalkurvatur)) {}

// AlternativerDlg is here the class of this namespace, which opens dialog 32604 instead of 160 on
// the same Parametre type.
int ImportDlg::VisAlternativer() {
    AlternativerDlg dlg(Dialog() ? static_cast<QWidget*>(Dialog()) : parent_, parametre_);
    return dlg.Execute();
}

}  // namespace ImportLengdeprofil

// --- cross-section data (32601) ----------------------------------------------------------

namespace ImportTverrprofildata {

// The limit to 0..2 matters beyond the dialog: GiAlternativtekst adds the value to a string id,
// and a larger one would pick an unrelated text.
int LesLagskille() {
    // The three layer choices of the dialog.
    return ReadWholeSetting(InnstillingsProfil(kSeksjon), kLagskille, SettingKind::Whole(0, 2), 0);
}

AlternativerDlg::AlternativerDlg(QWidget* parent, int& lagskille)
    : StandardDialog(parent, 32601), lagskille_(lagskille) {
    setWindowTitle(T(32601));
    auto* gruppe = new QGroupBox(T(21516), this);
    auto* g = new QVBoxLayout(gruppe);
    // The buttons get the same parent, which makes Qt treat them as one exclusive set. Their ids
    // follow each other in the order 0, 1, 2 of the stored value, and SetupWindow counts on that.
    for (auto [id, tekst] : {std::pair{kTerreng, 21517}, std::pair{kMasseutskiftning, 21518}, std::pair{kFjell, 21519}}) {
        auto* r = new QRadioButton(T(tekst), gruppe);
        tkl::owl::SetControlId(r, id);
        g->addWidget(r);
    }
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(gruppe);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

void AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    // The value is an offset from the first id: 1 checks 1200 + 1 = 1201. A value outside 0..2
    // checks the first button.
    CheckDlgButton(kTerreng + (lagskille_ >= 0 && lagskille_ <= 2 ? lagskille_ : 0), true);
}

void AlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        lagskille_ = IsDlgButtonChecked(kTerreng) ? 0 : IsDlgButtonChecked(kMasseutskiftning) ? 1 : 2;
        // lagskille_ is set before the write, so the choice holds for this import even when the
        // write throws.
        try {
            tkl::owl::WriteProfileInt(InnstillingsProfil(kSeksjon), kLagskille, lagskille_);
        } catch (const std::exception&) {
        }
    }
    StandardDialog::EvCommand(id);
}

ImportDlg::ImportDlg(QWidget* parent)
    : ImportBaseDlg(parent, tkl::LoadStringA(6790), tkl::LoadStringA(21467), kSeksjon, true),
      parent_(parent),
      lagskille_(LesLagskille()) {}

int ImportDlg::VisAlternativer() {
    AlternativerDlg dlg(Dialog() ? static_cast<QWidget*>(Dialog()) : parent_, lagskille_);
    return dlg.Execute();
}

std::string ImportDlg::GiAlternativtekst(int n) {
    if (n != 1) return {};
    // The names of the three choices are consecutive strings: value 2 gives 21497 + 2 = 21499.
    return tkl::LoadStringA(21496) + ": " + tkl::LoadStringA(21497 + lagskille_);
}

}  // namespace ImportTverrprofildata

// --- the map (32600) ---------------------------------------------------------------------

namespace {
constexpr int kNylige[4] = {18012, 18013, 18014, 18015};
constexpr int kMaksAvvik = 18018;
constexpr int kSupplering = 18019;
}  // namespace

KartImportDlg::Parametre KartImportDlg::Parametre::Les() {
    const owl::TProfile profil = InnstillingsProfil(kSeksjon);
    Parametre p;
    // The member default of the same slot is the fallback for its key, so the defaults in the
    // struct are also those of the settings.
    for (int i = 0; i < 4; ++i) p.nylige[i] = tkl::owl::ReadProfileString(profil, kNylige[i], p.nylige[i]);
    p.valgt = p.nylige[0];
    p.maksAvvik = ReadSetting(profil, kMaksAvvik, SettingKind::Of(PSL::RoadQuantity::Deviation), 0.1);
    p.supplering = ReadSwitchSetting(profil, kSupplering, false);
    return p;
}

void KartImportDlg::Parametre::OppdaterNylige() {
    // The braces copy the old entries into a new array before the assignment, so nothing is
    // overwritten while still needed: A, B, C, D with X chosen becomes X, A, B, C. A second call
    // would shift the list again.
    nylige = {valgt, nylige[0], nylige[1], nylige[2]};
}

// valgt has no key of its own: it reaches the settings as nylige[0], so OppdaterNylige must run
// before this for the choice to be kept.
bool KartImportDlg::Parametre::Skriv() const {
    const owl::TProfile profil = InnstillingsProfil(kSeksjon);
    for (int i = 0; i < 4; ++i)
        if (!tkl::owl::WriteProfileString(profil, kNylige[i], nylige[i])) return false;
    return tkl::owl::WriteProfileDouble(profil, kMaksAvvik, maksAvvik) &&
           tkl::owl::WriteProfileInt(profil, kSupplering, supplering ? 1 : 0);
}

KartImportDlg::AlternativerDlg::AlternativerDlg(QWidget* parent, Parametre& parametre)
    : StandardDialog(parent, 32600), parametre_(parametre) {
    setWindowTitle(T(32600));
    temakoder_ = new QComboBox(this);
    temakoder_->setEditable(true);
    // Typed text stays in the edit line and Qt does not add it to the list.
    temakoder_->setInsertPolicy(QComboBox::NoInsert);
    temakoder_->setMinimumWidth(220);
    tkl::owl::SetControlId(temakoder_, kTemakoder);
    maksAvvik_ = new tkl::owl::TFloatSpinEdit(this, kMaksAvvik, 3, 2, 0.01, kMaksAvvik + 1);
    WithKind(maksAvvik_, PSL::RoadQuantity::Deviation);
    maksAvvik_->SetRange(0.0, 1.0, 0.01);
    maksAvvik_->setMaximumWidth(maksAvvik_->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 40);
    supplering_ = new QCheckBox(T(21522), this);
    tkl::owl::SetControlId(supplering_, kSupplering);

    auto* felt = new QGridLayout;
    felt->addWidget(Etikett(this, 21520, temakoder_), 0, 0);
    felt->addWidget(temakoder_, 0, 1);
    felt->addWidget(Etikett(this, 21521, maksAvvik_), 1, 0);
    auto* avvik = new QHBoxLayout;
    avvik->addWidget(maksAvvik_);
    avvik->addStretch(1);
    felt->addLayout(avvik, 1, 1);
    felt->addWidget(supplering_, 2, 0, 1, 2);
    felt->setColumnStretch(1, 1);
    auto* venstre = new QVBoxLayout;
    venstre->addLayout(felt);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this));
}

void KartImportDlg::AlternativerDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    temakoder_->clear();
    for (const std::string& t : parametre_.nylige) temakoder_->addItem(platform::toQt(t));
    // Set after the items are added, because adding the first item to an empty box makes it
    // current and replaces the text. The chosen text need not be in the list.
    temakoder_->setCurrentText(platform::toQt(parametre_.valgt));
    maksAvvik_->SetValue(parametre_.maksAvvik);
    supplering_->setChecked(parametre_.supplering);
}

// Changes neither the settings nor nylige: until the caller does that, reopening the dialog shows
// the new text over the old list.
void KartImportDlg::AlternativerDlg::EvCommand(int id) {
    if (id == IDOK) {
        parametre_.valgt = platform::fromQt(temakoder_->currentText());
        parametre_.maksAvvik = maksAvvik_->GetValue();
        parametre_.supplering = supplering_->isChecked();
    }
    StandardDialog::EvCommand(id);
}

// Works on the caller's struct, which must outlive the dialog; options confirmed here stay changed
// there even if the file dialog is then cancelled.
KartImportDlg::KartImportDlg(QWidget* parent, Parametre& parametre)
    : ImportBaseDlg(parent, tkl::LoadStringA(21460), tkl::LoadStringA(21463), kSeksjon, true),
      parent_(parent),
      parametre_(parametre) {}

int KartImportDlg::VisAlternativer() {
    AlternativerDlg dlg(Dialog() ? static_cast<QWidget*>(Dialog()) : parent_, parametre_);
    return dlg.Execute();
}

std::string KartImportDlg::GiAlternativtekst(int n) {
    std::string tekst = tkl::LoadStringA(21500);
    if (n == 2) tekst += " (" + tkl::LoadStringA(21490) + ")";
    // The quotes mark where the chosen text ends, since it can contain commas itself, as in
    // "2000-2999, 7000-7999".
    return tekst + ": \"" + parametre_.valgt + "\", " + tkl::LoadStringA(21501) + ": " +
           tkl::FormatNumber(parametre_.maksAvvik, 2) + ", " + tkl::LoadStringA(21558) + ": " +
           tkl::LoadStringA(parametre_.supplering ? 21559 : 21560);
}
