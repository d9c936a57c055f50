/*
 * Edits what a horizontal-plan print shows and builds the settings sheet that holds this page
 * after the general one. SkrivTilDialog loads centre, switches and a copy of the plan drawer, the
 * user changes these, and LesFraDialog stores them, leaving centre and scale fitting alone when
 * the user did not change them. Clicks on the centring box and the options button go through
 * EvCommand. LagArk puts the two pages together for one job and leaves running the sheet to its
 * caller.
 */
#include "printing/gui/HorisontalplanSider.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "plan_view/gui/PlanDialogKjoering.h"
#include "platform/Text.h"
#include "printing/gui/GenereltPage.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace horisontalplan {

namespace {
// The number format of coordinates.
constexpr unsigned kKoordinatformat = 5;
}  // namespace

// Builds the controls and connects them; the values come with SkrivTilDialog. The fitting box has
// no handler, as its state is first read when the sheet is applied.
InnholdPage::InnholdPage(StandardPropertySheet* sheet, HorisontalplanUtskrift& jobb)
    : TegnerPage(sheet, kRessurs, jobb), jobb_(jobb) {
    auto* gruppe = new QGroupBox(platform::toQt("Horisontalplan"), this);
    nordTekst_ = new QLabel(platform::toQt("&X/Nord:"), gruppe);
    tkl::owl::SetControlId(nordTekst_, kNordTekst);
    oestTekst_ = new QLabel(platform::toQt("&Y/Øst:"), gruppe);
    tkl::owl::SetControlId(oestTekst_, kOestTekst);
    const TallFormat* f = HentTallFormat(kKoordinatformat);
    // 12 characters wide if the coordinate format is not found.
    const int bredde = f ? f->Bredde : 12;
    nord_ = new tkl::owl::TFloatSpinEdit(gruppe, kNord, bredde, 0, 1.0, kNord + 1000);
    oest_ = new tkl::owl::TFloatSpinEdit(gruppe, kOest, bredde, 0, 1.0, kOest + 1000);
    nord_->SetKind(RoadFieldKind(kKoordinatformat));
    oest_->SetKind(RoadFieldKind(kKoordinatformat));
    // As buddies, the fields take the focus when the user presses the shortcut letters marked in
    // the labels.
    nordTekst_->setBuddy(nord_);
    oestTekst_->setBuddy(oest_);
    sentrert_ = new QCheckBox(platform::toQt("&Sentrert i tegneområdet"), gruppe);
    tkl::owl::SetControlId(sentrert_, kSentrert);
    tilpasset_ = new QCheckBox(platform::toQt("Tilpass &målestokken til senterlinjen"), gruppe);
    tkl::owl::SetControlId(tilpasset_, kTilpasset);
    alternativer_ = new QPushButton(platform::toQt("&Tegnealternativer..."), gruppe);
    tkl::owl::SetControlId(alternativer_, kTegnealternativer);
    // Otherwise Qt could make this the dialog's default button, and Enter would open the options.
    alternativer_->setAutoDefault(false);
    auto* g = new QGridLayout(gruppe);
    g->addWidget(nordTekst_, 0, 0);
    g->addWidget(nord_, 0, 1);
    g->addWidget(oestTekst_, 1, 0);
    g->addWidget(oest_, 1, 1);
    g->addWidget(sentrert_, 2, 0, 1, 2);
    g->addWidget(tilpasset_, 3, 0, 1, 2);
    g->addWidget(alternativer_, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    auto* lag = new QVBoxLayout(this);
    lag->addWidget(gruppe);
    lag->addStretch(1);
    QObject::connect(sentrert_, &QCheckBox::clicked, this, [this] { EvCommand(kSentrert); });
    QObject::connect(alternativer_, &QPushButton::clicked, this, [this] { EvCommand(kTegnealternativer); });
}

void InnholdPage::SetupWindow() {
    TegnerPage::SetupWindow();
    const TallFormat* f = HentTallFormat(kKoordinatformat);
    // Places left for whole digits: the width less the decimals and one more. A width of 12 with 3
    // decimals gives 8, so the arrows stop at plus and minus 100000000; the same limit is used
    // when the format is missing.
    const int n = f ? f->Bredde - f->Desimaler - 1 : 8;
    const double grense = std::pow(10.0, n);
    // The arrows step within what the coordinate format's width writes; the centre
    // holds every coordinate, so this is the up-down's range alone, not the field's.
    nord_->UpDown()->SetRange(-grense, grense, 1.0);
    oest_->UpDown()->SetRange(-grense, grense, 1.0);
}

void InnholdPage::SkrivTilDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<HorisontalplanUtskrift&>(objekt).GiPlanTegner();
    // The centre's x is east and its y is north, the reverse of the labels, where X stands for
    // north. LesFraDialog builds its point in the same order.
    oest_->SetValue(t.senter.x);
    nord_->SetValue(t.senter.y);
    sentrert_->setChecked((t.alternativer >> HorisontalplanUtskriftTegner::kSentrert) & 1u);
    // Remembers the box as shown, so that LesFraDialog can tell a change by the user from a change
    // made elsewhere in the meantime.
    tilpassetVist_ = (t.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u;
    tilpasset_->setChecked(tilpassetVist_);
    kopi_ = t.plan;
    // Called here because setChecked does not emit clicked.
    OppdaterKontroller();
}

void InnholdPage::LesFraDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<HorisontalplanUtskrift&>(objekt);
    auto& t = jobb.GiPlanTegner();
    // A centre as it was shown is no new one: closed with OK, the page changes
    // nothing.
    const tkl::linear_algebra::Point c{oest_->GetValue(), nord_->GetValue()};
    if (c.x != t.senter.x || c.y != t.senter.y) t.SettSenter(c);
    t.SettAlternativ(HorisontalplanUtskriftTegner::kSentrert, sentrert_->isChecked());
    // If the box was shown checked and the job's fitting has been turned off since, an untouched
    // box must not turn it on again.
    if (tilpasset_->isChecked() != tilpassetVist_)
        t.SettAlternativ(HorisontalplanUtskriftTegner::kTilpasset, tilpasset_->isChecked());
    // Replaces the job's plan drawer with the copy the options dialog worked on.
    t.plan = kopi_;
    jobb.SetDirty(true);
}

// A centred sheet needs no typed centre, so the coordinate fields and their labels are disabled;
// their numbers stay and are still read by LesFraDialog.
void InnholdPage::OppdaterKontroller() {
    const bool fri = !sentrert_->isChecked();
    // The list type is spelled out because labels and number fields are different pointer types,
    // from which none could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{nordTekst_, nord_, oestTekst_, oest_}) w->setEnabled(fri);
}

void InnholdPage::EvCommand(int id) {
    switch (id) {
    case kSentrert: OppdaterKontroller(); return;
    case kTegnealternativer: {
        // The dialog edits kopi_, so accepted options wait there until the sheet is applied. An
        // answer of 1 also repaints the parent, and any answer is passed on.
        const int svar = KjoerHorisontalplanTegnerDlg(kopi_, this);
        if (svar == 1 && parentWidget()) parentWidget()->update();
        PostKommando(svar);
        return;
    }
    default: return;
    }
}

// The sheet must exist before the pages, whose constructors take a pointer to it. The caller owns
// the returned sheet.
std::unique_ptr<StandardPropertySheet> LagArk(QWidget* parent, HorisontalplanUtskrift& jobb) {
    auto sheet = StandardPropertySheet::Opprett(parent, 8500);
    sheet->AddPage(new UtskriftModul::GenereltPage(sheet.get(), jobb));
    sheet->AddPage(new InnholdPage(sheet.get(), jobb));
    // InnholdPage gives its base class no title, so its tab is named here. It was added last,
    // which makes count() - 1 its index; adding another page before this line would rename the
    // wrong tab.
    if (QTabWidget* faner = sheet->Tabs()) faner->setTabText(faner->count() - 1, platform::toQt("Horisontalplan"));
    return sheet;
}

}  // namespace horisontalplan
