/*
 * Lets the user choose the construction extent and type its two stations. Values go one way
 * through plain members: Sett stores them, SetupWindow copies them into the buttons and fields,
 * and CloseWindow copies them back on OK once the typed extent is accepted. Sett therefore has to
 * run before SetupWindow, and after a cancel the members still hold what Sett stored.
 */
#include "typical_section/gui/UtstrekningDialog.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

UtstrekningDialog::UtstrekningDialog(QWidget* parent) : StandardDialog(parent, kRessurs) {
    setWindowTitle(platform::toQt("Utstrekning av konstruksjonen"));
    auto* gruppe = new QGroupBox(platform::toQt("Utstrekning"), this);
    ingen_ = LagRadioknapp(gruppe, kIngen, "&Ingen");
    automatisk_ = LagRadioknapp(gruppe, kAutomatisk, "Automatisk ifølge &profilinndeling");
    avgrenset_ = LagRadioknapp(gruppe, kAvgrenset, "&Avgrenset som følger:");
    startFelt_ = new tkl::owl::TFloatEdit(gruppe, kStartprofil, 9, 2);
    sluttFelt_ = new tkl::owl::TFloatEdit(gruppe, kSluttprofil, 9, 2);
    startFelt_->SetKind(RoadFieldKind(Profilnummer));
    sluttFelt_->SetKind(RoadFieldKind(Profilnummer));

    auto* g = new QVBoxLayout(gruppe);
    g->addWidget(ingen_);
    g->addWidget(automatisk_);
    g->addWidget(avgrenset_);
    auto* felter = new QGridLayout;
    felter->setContentsMargins(20, 0, 0, 0);
    QLabel* startTekst = LagEtikett(gruppe, kStartTekst, "Startprofil:");
    startTekst->setBuddy(startFelt_);
    felter->addWidget(startTekst, 0, 0);
    felter->addWidget(startFelt_, 0, 1);
    felter->addWidget(LagEtikett(gruppe, kStartEnhet, "m"), 0, 2);
    QLabel* sluttTekst = LagEtikett(gruppe, kSluttTekst, "Sluttprofil:");
    sluttTekst->setBuddy(sluttFelt_);
    felter->addWidget(sluttTekst, 1, 0);
    felter->addWidget(sluttFelt_, 1, 1);
    felter->addWidget(LagEtikett(gruppe, kSluttEnhet, "m"), 1, 2);
    felter->setColumnStretch(3, 1);
    g->addLayout(felter);

    // The signal clicked comes from the user's clicks, not from setChecked, so code that checks a
    // button itself must call OppdaterFelter afterwards.
    for (QRadioButton* r : {ingen_, automatisk_, avgrenset_})
        connect(r, &QRadioButton::clicked, this, [this] { OppdaterFelter(); });

    QVBoxLayout* knapper = KnappeKolonne(this, {.avbrytTekst = "Cancel"});
    auto* hoved = new QHBoxLayout(this);
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(gruppe);
    venstre->addStretch(1);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(knapper);
}

// Only the members change here. A call after SetupWindow does not reach the controls, and a later
// OK would overwrite it with what they show.
void UtstrekningDialog::Sett(int modus, double start, double slutt) {
    modus_ = modus;
    start_ = start;
    slutt_ = slutt;
}

// Maps a control id to its button; an id that is none of the three gives null, so callers must
// check.
QRadioButton* UtstrekningDialog::Knapp(int id) const {
    switch (id) {
    case kIngen: return ingen_;
    case kAutomatisk: return automatisk_;
    case kAvgrenset: return avgrenset_;
    default: return nullptr;
    }
}

tkl::owl::TFloatEdit* UtstrekningDialog::Felt(int id) const {
    return id == kStartprofil ? startFelt_ : id == kSluttprofil ? sluttFelt_ : nullptr;
}

void UtstrekningDialog::SetupWindow() {
    StandardDialog::SetupWindow();
    // The mode numbers do not follow the order of the buttons on screen: the first button is 2,
    // the second 0 and the third 1. CloseWindow holds the reverse mapping, so the two must be
    // changed together.
    ingen_->setChecked(modus_ == 2);
    automatisk_->setChecked(modus_ == 0);
    avgrenset_->setChecked(modus_ == 1);
    startFelt_->SetValue(start_);
    sluttFelt_->SetValue(slutt_);
    // Has to come after the buttons are checked, because it reads the state of avgrenset_.
    OppdaterFelter();
}

void UtstrekningDialog::OppdaterFelter() {
    const bool paa = avgrenset_->isChecked();
    // The labels are not kept as members, so all six controls are found by id; an id that finds no
    // widget is skipped.
    for (int id : {kStartprofil, kStartTekst, kStartEnhet, kSluttprofil, kSluttTekst, kSluttEnhet})
        if (QWidget* w = tkl::owl::GetDlgItem(this, id)) w->setEnabled(paa);
}

// On OK the controls are read into locals first and the members are written last. With the bounded
// mode, start 500 and end 200, the question appears with No as the default button: No leaves the
// members and the dialog as they were, Yes stores 500 and 200 as typed.
void UtstrekningDialog::CloseWindow(int retValue) {
    if (retValue == IDOK) {
        // With neither the bounded nor the automatic button checked the mode becomes 2, none.
        const int modus = avgrenset_->isChecked() ? 1 : automatisk_->isChecked() ? 0 : 2;
        const double start = startFelt_->GetValue();
        const double slutt = sluttFelt_->GetValue();
        // An end before the start bounds no station: the typical section would apply
        // nowhere. Kept only when the user says so.
        if (const std::string tom = modus == UtstrekningAvgrenset ? TomUtstrekningTekst(start, slutt) : std::string();
            !tom.empty() &&
            platform::MessageBox(tom + ". Normalprofilet gjelder da ingen steder, og ingen tverrprofiler kan "
                                       "beregnes.\nVil du beholde utstrekningen?",
                                 platform::fromQt(windowTitle()),
                                 platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2,
                                 this) != platform::IDYES) {
            // Puts the user on the end station with its text selected, ready to be retyped.
            // Returning before the base class is called is what keeps the dialog open.
            sluttFelt_->setFocus();
            sluttFelt_->selectAll();
            return;
        }
        modus_ = modus;
        start_ = start;
        slutt_ = slutt;
    }
    // Any result other than IDOK comes straight here, past the question and with the members
    // untouched.
    StandardDialog::CloseWindow(retValue);
}
