/*
 * Edits how culverts are drawn: the pen, and a label with its font. SkrivTilDialog copies a
 * StikkrenneTegner into the controls and LesFraDialog copies them back, while OppdaterKontroller
 * ties the font button to the check box.
 */
#include "pipes/gui/StikkrenneTegnerDlg.h"

#include "alignment/vertical/gui/DialogLayout.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

StikkrenneTegnerDlg::StikkrenneTegnerDlg(StikkrenneTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, kRessurs), tegner_(tegner) {
    setWindowTitle(platform::toQt("Tegnealternativer for stikkrenner"));
    auto* gruppe = new QGroupBox(platform::toQt("Stikkrenne"), this);
    auto* g = new QGridLayout(gruppe);
    auto* pennTekst = new QLabel(platform::toQt("&Penn:"), gruppe);
    penn_ = new PennControl(this, kPenn, tegner.penn);
    pennTekst->setBuddy(penn_);
    g->addWidget(pennTekst, 0, 0);
    g->addWidget(penn_, 0, 1);
    paaskrift_ = new QCheckBox(platform::toQt("På&skrift:"), gruppe);
    tkl::owl::SetControlId(paaskrift_, kPaaskrift);
    skrift_ = new SkriftControl(this, kSkrift, tegner.skrift);
    g->addWidget(paaskrift_, 1, 0);
    g->addWidget(skrift_, 1, 1);
    // Qt emits clicked for user action but not for setChecked, so SkrivTilDialog has to refresh
    // the font button itself.
    QObject::connect(paaskrift_, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(vkdlg::Knapper(this));
    // Room under Hjelp for the presets button in the corner.
    setMinimumHeight(sizeHint().height() + 28);
}

std::unique_ptr<StikkrenneTegnerDlg> StikkrenneTegnerDlg::Opprett(StikkrenneTegner& tegner, QWidget* parent) {
    return std::make_unique<StikkrenneTegnerDlg>(tegner, parent);
}

void StikkrenneTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    // Works on the argument, not on tegner_; an object of another type makes the cast throw
    // std::bad_cast.
    auto& t = dynamic_cast<StikkrenneTegner&>(objekt);
    penn_->SettPenn(t.penn);
    skrift_->SettSkrift(t.skrift);
    // The option is a bit number, not a mask: number 2 would test the value 4. Keep the qualifier,
    // since the dialog's own kPaaskrift is the control id 103.
    paaskrift_->setChecked(t.alternativer & (1u << StikkrenneTegner::kPaaskrift));
    OppdaterKontroller();
}

void StikkrenneTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<StikkrenneTegner&>(objekt);
    t.penn = penn_->penn;
    // Stored even when labels are off, so the chosen font is still there when they are turned on
    // again.
    t.skrift = skrift_->skrift;
    t.SettAlternativ(StikkrenneTegner::kPaaskrift, paaskrift_->isChecked());
}

void StikkrenneTegnerDlg::OppdaterKontroller() { skrift_->setEnabled(paaskrift_->isChecked()); }
