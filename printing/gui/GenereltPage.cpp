/*
 * Lets the user edit the settings common to print jobs, moving them between the job and a set of
 * controls. SkrivTilDialog fills the controls and the copies info_, tittelfelt_ and rutenett_ from
 * the job, and LesFraDialog writes them back. Between the two, the Cm methods open sub-dialogs
 * that work on those copies or on the scale fields, while CmSkriveroppsett works directly on the
 * job's printer data. Rammeregel and Strekningsregel keep the enabled state of the fields in step
 * with the frame box and the stretch buttons, and must also be called after the controls are set
 * from code.
 */
#include "printing/gui/GenereltPage.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/Text.h"
#include "printing/gui/TittelfeltDialog.h"
#include "printing/job/Utskrift.h"
#include "project/document/Parsell.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/gui/properties/MaalestokkDlg.h"
#include "ui/gui/properties/RutenettSystemDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace UtskriftModul {

namespace {

// A margin as the job keeps it. The field holds tenths at most (its decimals), so
// this only takes away the binary error of mm * 10 (12.3 * 10 is 122.99999999999999).
int Tiendeler(double mm) {
    // Rounding gives 123 for 12.3 mm, where a plain cast would cut to 122. A value that is not
    // finite becomes 0 before std::lround, whose result for it is unspecified.
    return std::isfinite(mm) ? static_cast<int>(std::lround(mm * UtskriftTegner::kTiendelerPerMm)) : 0;
}

// The decimals of a margin: the job keeps margins in tenths of a millimetre, so the
// field shows and keeps tenths, and refuses a finer margin as every field does.
constexpr int kMargdesimaler = 1;

// The id given here is the one Spinn later looks the field up by, so it must be unique on the
// page.
tkl::owl::TFloatSpinEdit* Margfelt(QWidget* eier, int id, int bredde) {
    auto* felt = new tkl::owl::TFloatSpinEdit(eier, id, bredde, kMargdesimaler, 1, 0);
    felt->SetKind(RoadFieldKind(PSL::RoadQuantity::PaperLength));
    return felt;
}

}  // namespace

// The controls are created with the page as parent, but adding them to a group box's layout makes
// Qt move them under that box. No job values are shown yet; they arrive with SkrivTilDialog.
GenereltPage::GenereltPage(StandardPropertySheet* sheet, Utskrift& jobb)
    : TegnerPage(sheet, kRessurs, jobb, "Generelt") {
    // Strekning.
    auto* strekning = new QGroupBox(platform::toQt("Str&ekning"), this);
    auto* s = new QGridLayout(strekning);
    // The two radio buttons exclude each other because they end up under the same group box; no
    // QButtonGroup ties them together. Moving one to another box would let both be checked.
    hele_ = new QRadioButton(platform::toQt("Hele parsellen"), this);
    tkl::owl::SetControlId(hele_, kHele);
    utvalg_ = new QRadioButton(platform::toQt("Utvalg:"), this);
    tkl::owl::SetControlId(utvalg_, kUtvalg);
    auto* fra = new tkl::owl::TFloatSpinEdit(this, kFra, 7, 2, 1, 0);
    auto* til = new tkl::owl::TFloatSpinEdit(this, kTil, 7, 2, 1, 0);
    fra->SetKind(RoadFieldKind(Profilnummer));
    til->SetKind(RoadFieldKind(Profilnummer));
    s->addWidget(hele_, 0, 0, 1, 4);
    s->addWidget(utvalg_, 1, 0, 1, 4);
    s->addWidget(LagEtikett(this, kFraTekst, "Fra:", fra), 2, 0);
    s->addWidget(fra, 2, 1);
    s->addWidget(LagEtikett(this, kFraEnhet, "m"), 2, 2);
    s->addWidget(LagEtikett(this, kTilTekst, "Til:", til), 3, 0);
    s->addWidget(til, 3, 1);
    s->addWidget(LagEtikett(this, kTilEnhet, "m"), 3, 2);

    // Marger.
    auto* marger = new QGroupBox(platform::toQt("M&arger for ark og ramme"), this);
    auto* m = new QGridLayout(marger);
    m->addWidget(LagEtikett(this, 0, "Ark"), 0, 1);
    m->addWidget(LagEtikett(this, 0, "Ramme"), 0, 2);
    const char* rader[] = {"Venstre:", "Høyre:", "Topp:", "Bunn:"};
    // The ids are computed, so the rows must keep the enum's order: left, right, top, bottom. With
    // i = 2 the row is "Topp:" and the fields get 117 (kArkTopp) and 121 (kRammeTopp).
    for (int i = 0; i < 4; ++i) {
        m->addWidget(LagEtikett(this, 0, rader[i]), i + 1, 0);
        m->addWidget(Margfelt(this, kArkVenstre + i, 3), i + 1, 1);
        m->addWidget(Margfelt(this, kRammeVenstre + i, 4), i + 1, 2);
        m->addWidget(LagEtikett(this, 0, "mm"), i + 1, 3);
    }

    // Visning.
    auto* visning = new QGroupBox(platform::toQt("Visning"), this);
    auto* v = new QGridLayout(visning);
    ramme_ = new QCheckBox(platform::toQt("&Ramme:"), this);
    tkl::owl::SetControlId(ramme_, kRamme);
    // Starts with a default pen; SkrivTilDialog replaces it with the job's.
    rammepenn_ = new PennControl(this, kRammepenn, Penn());
    tittelfeltPaa_ = new QCheckBox(platform::toQt("&Tittelfelt"), this);
    tkl::owl::SetControlId(tittelfeltPaa_, kTittelfelt);
    rutenettPaa_ = new QCheckBox(platform::toQt("R&utenett"), this);
    tkl::owl::SetControlId(rutenettPaa_, kRutenett);
    QPushButton* tittelfelt = LagKnapp(this, kTittelfeltValg, "...");
    QPushButton* rutenett = LagKnapp(this, kRutenettValg, "...");
    v->addWidget(ramme_, 0, 0);
    v->addWidget(rammepenn_, 0, 1);
    v->addWidget(tittelfeltPaa_, 1, 0);
    v->addWidget(tittelfelt, 1, 1);
    v->addWidget(rutenettPaa_, 2, 0);
    v->addWidget(rutenett, 2, 1);

    // Målestokk.
    auto* maalestokk = new QGroupBox(platform::toQt("&Målestokk"), this);
    auto* ms = new QGridLayout(maalestokk);
    horisontal_ = new tkl::owl::TFloatEdit(this, kHorisontal, 5, 0);
    vertikal_ = new tkl::owl::TFloatEdit(this, kVertikal, 5, 0);
    horisontal_->SetKind(ScaleDenominatorKind());
    vertikal_->SetKind(ScaleDenominatorKind());
    // Wide enough to show every scale of the kind.
    horisontal_->setMinimumWidth(
        horisontal_->fontMetrics().horizontalAdvance(QString(horisontal_->MaxLength(), QLatin1Char('0'))) + 12);
    // Same width as the horizontal field, so the two scales line up.
    vertikal_->setMinimumWidth(horisontal_->minimumWidth());
    QPushButton* velgMaalestokk = LagKnapp(this, kMaalestokkValg, "...");
    ms->addWidget(LagEtikett(this, 0, "Horisontal:", horisontal_), 0, 0);
    ms->addWidget(LagEtikett(this, 0, "1:"), 0, 1);
    ms->addWidget(horisontal_, 0, 2);
    ms->addWidget(LagEtikett(this, 0, "Vertikal:", vertikal_), 1, 0);
    ms->addWidget(LagEtikett(this, 0, "1:"), 1, 1);
    ms->addWidget(vertikal_, 1, 2);
    ms->addWidget(velgMaalestokk, 0, 3, 2, 1);

    // Skriver.
    auto* skriver = new QGroupBox(platform::toQt("&Skriver og sideoppsett"), this);
    auto* sk = new QGridLayout(skriver);
    // Created without text, like the details label below; FyllSkrivertekster writes both.
    skriver_ = LagKnapp(this, kSkriver, "");
    skriver_->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    detaljer_ = LagEtikett(this, kDetaljer, "");
    sk->addWidget(LagEtikett(this, 0, "Navn:", skriver_), 0, 0);
    sk->addWidget(skriver_, 0, 1);
    sk->addWidget(LagEtikett(this, 0, "Detaljer:"), 1, 0);
    sk->addWidget(detaljer_, 1, 1);
    sk->setColumnStretch(1, 1);

    // The left column holds stretch, view and scale, the right one the margins, and the printer
    // group runs below both.
    auto* venstre = new QVBoxLayout;
    venstre->addWidget(strekning);
    venstre->addWidget(visning);
    venstre->addWidget(maalestokk);
    auto* topp = new QHBoxLayout;
    topp->addLayout(venstre);
    auto* hoeyre = new QVBoxLayout;
    hoeyre->addWidget(marger);
    // Takes up the spare height, so the margin group stays at the top beside the taller left
    // column.
    hoeyre->addStretch(1);
    topp->addLayout(hoeyre);
    auto* hoved = new QVBoxLayout(this);
    hoved->addLayout(topp);
    hoved->addWidget(skriver);
    // Room for the presets button in the bottom-right corner.
    hoved->addSpacing(26);

    // clicked is emitted for the user's clicks but not for setChecked, so filling the page does
    // not run these rules; SkrivTilDialog calls them itself.
    connect(hele_, &QRadioButton::clicked, this, [this] { Strekningsregel(); });
    connect(utvalg_, &QRadioButton::clicked, this, [this] { Strekningsregel(); });
    connect(ramme_, &QCheckBox::clicked, this, [this] { Rammeregel(); });
    connect(skriver_, &QPushButton::clicked, this, [this] { CmSkriveroppsett(); });
    connect(tittelfelt, &QPushButton::clicked, this, [this] { CmTittelfelt(); });
    connect(velgMaalestokk, &QPushButton::clicked, this, [this] { CmMaalestokk(); });
    connect(rutenett, &QPushButton::clicked, this, [this] { CmRutenett(); });
}

// The reference cast throws std::bad_cast if the object is no Utskrift; the constructor passes one
// to the base class.
Utskrift& GenereltPage::Jobb() { return dynamic_cast<Utskrift&>(objekt_); }

// Gives null when the id belongs to no control or to one of another type. The callers here use the
// result unchecked, so they must pass the id of a spin field made in the constructor.
tkl::owl::TFloatSpinEdit* GenereltPage::Spinn(int id) const {
    return dynamic_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(this, id));
}

// The printer texts are filled here and after the printer set-up, not in SkrivTilDialog, because
// the printer is not among the values that wait for the sheet to be applied.
void GenereltPage::SetupWindow() {
    TegnerPage::SetupWindow();
    FyllSkrivertekster();
    // A print's stretch runs between stations, which the job keeps whole: the arrows
    // step in metres over every station a project holds.
    Spinn(kFra)->SetRange(-PSL::kLargestStation, PSL::kLargestStation, 1);
    Spinn(kTil)->SetRange(-PSL::kLargestStation, PSL::kLargestStation, 1);
    // Margins and frames step within the lengths a sheet has.
    for (int id = kArkVenstre; id <= kRammeBunn; ++id) Spinn(id)->SetRange(0, PSL::kLargestSheetLength, 1);
}

// Loads the page from the job. The from and to stations are not set here but by Strekningsregel,
// which reads them from the page's own job through Jobb() and not from the parameter.
void GenereltPage::SkrivTilDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<Utskrift&>(objekt);
    UtskriftTegner& t = jobb.GiTegner();
    (jobb.GiOmfang() == 0 ? hele_ : utvalg_)->setChecked(true);
    // A scale is kept as 1/n and shown as n.
    horisontal_->SetModelValue(t.maalestokk.x.verdi, 1.0 / t.maalestokk.x.verdi);
    vertikal_->SetModelValue(t.maalestokk.y.verdi, 1.0 / t.maalestokk.y.verdi);
    rammepenn_->SettPenn(t.rammepenn);
    // Each switch is one bit of alternativer: 1 title block, 2 frame, 3 grid. The value 6 (binary
    // 0110) checks frame and title block and leaves the grid off. LesFraDialog must use the same
    // bit numbers.
    ramme_->setChecked((t.alternativer >> 2) & 1u);
    tittelfeltPaa_->setChecked((t.alternativer >> 1) & 1u);
    rutenettPaa_->setChecked((t.alternativer >> 3) & 1u);
    // Both arrays follow the order of the control ids, because the loop below adds the index to
    // kArkVenstre and kRammeVenstre.
    const int ark[] = {t.arkmarger.venstre, t.arkmarger.hoeyre, t.arkmarger.topp, t.arkmarger.bunn};
    const int ramme[] = {t.rammemarger.venstre, t.rammemarger.hoeyre, t.rammemarger.topp, t.rammemarger.bunn};
    for (int i = 0; i < 4; ++i) {
        Spinn(kArkVenstre + i)->SetValue(ark[i] / UtskriftTegner::kTiendelerPerMm);
        Spinn(kRammeVenstre + i)->SetValue(ramme[i] / UtskriftTegner::kTiendelerPerMm);
    }
    // From here on the sub-dialogs edit these copies; LesFraDialog hands them back to the job.
    info_ = jobb.GiInfo();
    tittelfelt_ = t.tittelfelt;
    rutenett_ = t.rutenett;
    // Last, since both rules read the buttons set above.
    Rammeregel();
    Strekningsregel();
}

// Moves everything on the page into the job, the reverse of SkrivTilDialog.
void GenereltPage::LesFraDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<Utskrift&>(objekt);
    UtskriftTegner& t = jobb.GiTegner();
    // With the whole stretch chosen, the fields show the ends of the road or nothing, so they are
    // not read. The job keeps its earlier from and to, which come back when the user picks the
    // selection again.
    if (hele_->isChecked())
        jobb.SettOmfang(0, jobb.GiFra(), jobb.GiTil());
    else
        jobb.SettOmfang(1, Spinn(kFra)->GetValue(), Spinn(kTil)->GetValue());
    // A denominator below 1 (or none) counts as 1.
    const auto skala = [](double n) { return std::isfinite(n) ? 1.0 / std::max(1.0, n) : 1.0; };
    // A field showing 250 is stored as 0.004. Both scales are handed over in one call.
    t.VelgMaalestokk(XYMaalestokk(horisontal_->ModelValue(skala).value_or(1.0), vertikal_->ModelValue(skala).value_or(1.0)));
    t.SettAlternativ(2, ramme_->isChecked());
    t.SettRammepenn(rammepenn_->penn);
    t.SettAlternativ(1, tittelfeltPaa_->isChecked());
    t.SettAlternativ(3, rutenettPaa_->isChecked());
    t.SettArkmarger(Tiendeler(Spinn(kArkVenstre)->GetValue()), Tiendeler(Spinn(kArkHoeyre)->GetValue()),
                    Tiendeler(Spinn(kArkTopp)->GetValue()), Tiendeler(Spinn(kArkBunn)->GetValue()));
    // Read even when the frame is switched off: Rammeregel disables these fields without emptying
    // them, so the margins are kept for when the frame returns.
    t.SettRammemarger(Tiendeler(Spinn(kRammeVenstre)->GetValue()), Tiendeler(Spinn(kRammeHoeyre)->GetValue()),
                      Tiendeler(Spinn(kRammeTopp)->GetValue()), Tiendeler(Spinn(kRammeBunn)->GetValue()));
    jobb.GiInfo() = info_;
    t.SettTittelfelt(tittelfelt_);
    t.SettRutenett(rutenett_);
    // Set on each transfer, without comparing old and new values.
    jobb.SetDirty(true);
}

// Frame pen and frame margins can be edited while the frame is on. The loop needs the four frame
// ids to stay consecutive (119 to 122); the sheet margins are left alone.
void GenereltPage::Rammeregel() {
    const bool paa = ramme_->isChecked();
    EnableDlgItem(kRammepenn, paa);
    for (int id = kRammeVenstre; id <= kRammeBunn; ++id) Spinn(id)->EnableWindow(paa);
}

// Sets both the enabled state and the contents of the stretch fields, so a call replaces the
// numbers they show.
void GenereltPage::Strekningsregel() {
    const bool utvalg = utvalg_->isChecked();
    for (int id : {kFraTekst, kFraEnhet, kTilTekst, kTilEnhet}) EnableDlgItem(id, utvalg);
    Spinn(kFra)->EnableWindow(utvalg);
    Spinn(kTil)->EnableWindow(utvalg);
    Utskrift& jobb = Jobb();
    if (utvalg) {
        Spinn(kFra)->SetValue(jobb.GiFra());
        Spinn(kTil)->SetValue(jobb.GiTil());
        return;
    }
    // The job may have no parsell, and that may have no station table, so both are tested before
    // use.
    const Parsell* p = jobb.GiParsell();
    const Profilinndeling* tabell = p ? p->GiProfilinndeling() : nullptr;
    // The whole stretch runs from the first to the last entry: with 5 stations, indices 0 and 4.
    // The count test keeps the last index from becoming -1.
    if (tabell && tabell->GiAntall() > 0) {
        Spinn(kFra)->SetValue(tabell->Profilnummer(0));
        Spinn(kTil)->SetValue(tabell->Profilnummer(tabell->GiAntall() - 1));
    } else {
        // Without stations the fields are emptied, so they do not go on showing the ends of an
        // earlier selection.
        Spinn(kFra)->clear();
        Spinn(kTil)->clear();
    }
}

// The dots come on top of the limit: 50 characters pass unchanged, while 51 become 50 plus "...",
// 53 in all.
std::string GenereltPage::Kutt(const std::string& tekst) {
    if (tekst.size() <= kMaksTekst) return tekst;
    return tekst.substr(0, kMaksTekst) + "...";
}

// Without a printer the texts stay as they are.
void GenereltPage::FyllSkrivertekster() {
    Skriver* s = Jobb().GiSkriver();
    if (!s) return;
    const platform::Printer& p = s->GiPrinter();
    // The leading space counts towards the limit, so a name that is cut keeps 49 of its
    // characters.
    skriver_->setText(platform::toQt(Kutt(" " + p.DeviceName())));
    // Any orientation other than portrait gets text 3107.
    const std::string retning = tkl::LoadStringA(s->Data().orientation == platform::DMORIENT_PORTRAIT ? 3106 : 3107);
    // Parts the printer does not know are left out with what separates them.
    std::string detaljer = p.FormName();
    // With form "A4", orientation text "R" and output "LPT1:" the line reads "A4 (R), LPT1:";
    // without a form it starts at the parenthesis.
    if (!detaljer.empty()) detaljer += " ";
    detaljer += "(" + retning + ")";
    if (!s->Data().outputName.empty()) detaljer += ", " + s->Data().outputName;
    detaljer_->setText(platform::toQt(Kutt(detaljer)));
}

// Opens the printer set-up with the margins now on the page, applied or not. The data is held by
// reference, so the flags and margins go straight into the job's printer.
void GenereltPage::CmSkriveroppsett() {
    Skriver* s = Jobb().GiSkriver();
    if (!s) return;
    platform::PrintData& d = s->Data();
    // The margins are passed in hundredths of a millimetre, and the inch flag is cleared because
    // the two units exclude each other. PSD_DISABLEMARGINS locks the margin fields of the set-up
    // dialog, leaving this page as the place to edit them.
    d.pageSetupFlags |= platform::PSD_MARGINS | platform::PSD_INHUNDREDTHSOFMILLIMETERS | platform::PSD_DISABLEMARGINS;
    d.pageSetupFlags &= ~platform::PSD_INTHOUSANDTHSOFINCHES;
    auto hundredeler = [this](int id) {
        const double v = Spinn(id)->GetValue();
        // Millimetres to hundredths: 12.5 becomes 1250. A value that is not finite becomes 0,
        // since casting it to int is undefined.
        return std::isfinite(v) ? static_cast<int>(std::trunc(v * 100)) : 0;
    };
    d.marginLeft = hundredeler(kArkVenstre);
    d.marginTop = hundredeler(kArkTopp);
    d.marginRight = hundredeler(kArkHoeyre);
    d.marginBottom = hundredeler(kArkBunn);
    s->Oppsett(this);
    // The set-up may have changed printer, paper or orientation, so the texts are read afresh.
    FyllSkrivertekster();
    if (Sheet()) Sheet()->update();
    PostKommando(1);
}

// The dialog gets the page's copies, so its changes reach the job through LesFraDialog.
void GenereltPage::CmTittelfelt() {
    auto ark = OpprettTittelfeltDialog(this, info_, tittelfelt_, &Jobb());
    const int svar = ark->Execute();
    PostKommando(svar);
}

void GenereltPage::CmMaalestokk() {
    const UtskriftTegner& t = Jobb().GiTegner();
    XYMaalestokk xy(t.maalestokk.x.verdi, t.maalestokk.y.verdi);
    // The dialog opens on the scale the page shows: an OK of it before the sheet's
    // has changed the page's fields, not the drawing.
    const auto skala = [](double n) { return n > 0 ? 1.0 / n : 0.0; };
    // A field without a positive number leaves the job's scale in xy: 500 gives 0.002, while 0
    // gives 0.0 and is passed over. LesFraDialog differs here, counting such a field as 1.
    if (const std::optional<double> h = horisontal_->ModelValue(skala); h && *h > 0) xy.x.verdi = *h;
    if (const std::optional<double> v = vertikal_->ModelValue(skala); v && *v > 0) xy.y.verdi = *v;
    MaalestokkDlg dlg(xy, t.sisteMaalestokker, this);
    const int svar = dlg.Execute();
    // An answer of 1 puts the chosen scales, now in xy, into the fields; after any other answer
    // they stay as they were.
    if (svar == 1) {
        horisontal_->SetModelValue(xy.x.verdi, 1.0 / xy.x.verdi);
        vertikal_->SetModelValue(xy.y.verdi, 1.0 / xy.y.verdi);
    }
    PostKommando(svar);
}

// Works on the copy rutenett_, which LesFraDialog passes to the job.
void GenereltPage::CmRutenett() {
    RutenettSystemDlg dlg(this, rutenett_);
    PostKommando(dlg.Execute());
}

}  // namespace UtskriftModul
