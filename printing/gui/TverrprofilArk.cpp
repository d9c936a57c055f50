/*
 * Runs the settings sheet for a cross-section print job and moves values between its contents page
 * and the job's drawer settings. The constructor creates the controls and gives them ids, and
 * SetupWindow then sets ranges, fills the position list and loads the values. SkrivTilDialog
 * copies the job into the controls and LesFraDialog copies them back, so a new setting has to be
 * added to both. The drawing options travel separately in kopi_, which the options dialog edits
 * and LesFraDialog hands to the job. OppdaterTilstand greys out fields whose radio button or check
 * box is off.
 */
#include "printing/gui/TverrprofilArk.h"
#include "core/gui/NumberFieldKinds.h"

#include "cross_section/ui/gui/TegnerDialoger.h"
#include "platform/Text.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/gui/GenereltPage.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/dialog/Kontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace TverrprofilModul {

namespace {

// Drops the decimals, so 2.9 gives 2. NaN and infinity give 0, because casting them to int is
// undefined in C++; finite values must fit an int.
int Heltall(double v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; }

// The room between profiles and between columns is kept in tenths of a millimetre:
// the fields show and keep tenths, so that what is kept is what was typed and shown.
constexpr int kMellomromsdesimaler = 1;
// Rounds to the nearest tenth, so 2.5 mm becomes 25 and -1.2 mm becomes -12. Truncating instead
// could lose a tenth when the binary product lands just below the whole number.
int Tiendeler(double mm) { return std::isfinite(mm) ? static_cast<int>(std::lround(mm * 10)) : 0; }

}  // namespace

InnholdPage::InnholdPage(StandardPropertySheet* sheet, TverrprofilUtskrift& jobb)
    : TegnerPage(sheet, kRessurs, jobb, "Tverrprofil") {
    using Q = PSL::RoadQuantity;
    // Each numeric field is created with its control id, which is how Spinn finds it again later.
    // The quantity kind is attached here too, so a field made without this helper would lack it.
    auto spinn = [this](int id, int bredde, int desimaler, Q kind) {
        auto* felt = new tkl::owl::TFloatSpinEdit(this, id, bredde, desimaler, 1, 0);
        WithKind(felt, kind);
        return felt;
    };
    auto* filter = new QGroupBox(platform::toQt("&Filter"), this);
    auto* f = new QGridLayout(filter);
    // Adding the buttons to the grid makes the group box their parent. Qt's automatic exclusivity
    // works among siblings, so this pair and the column pair below are chosen independently.
    alle_ = LagRadioknapp(this, kAlle, "Inkluder alle profiler.");
    intervall_ = LagRadioknapp(this, kIntervall, "Intervall:");
    f->addWidget(alle_, 0, 0, 1, 3);
    f->addWidget(intervall_, 1, 0);
    f->addWidget(spinn(kIntervallverdi, 6, 2, Q::Length), 1, 1);
    f->addWidget(LagEtikett(this, kIntervallEnhet, "m"), 1, 2);

    auto* spalter = new QGroupBox(platform::toQt("Spa&lter"), this);
    auto* s = new QGridLayout(spalter);
    antall_ = LagRadioknapp(this, kAntall, "Antall:");
    bredde_ = LagRadioknapp(this, kProfilbredde, "Profilbredde:");
    s->addWidget(antall_, 0, 0);
    s->addWidget(spinn(kAntallverdi, 2, 0, Q::Count), 0, 1);
    s->addWidget(bredde_, 1, 0);
    s->addWidget(spinn(kBreddeverdi, 6, 2, Q::Width), 1, 1);
    s->addWidget(LagEtikett(this, kBreddeEnhet, "m"), 1, 2);
    s->addWidget(LagEtikett(this, 0, "Profilmellomrom:"), 2, 0);
    s->addWidget(spinn(kProfilmellomrom, 3, kMellomromsdesimaler, Q::PaperLength), 2, 1);
    s->addWidget(LagEtikett(this, 0, "mm"), 2, 2);
    s->addWidget(LagEtikett(this, 0, "Spaltemellomrom:"), 3, 0);
    s->addWidget(spinn(kSpaltemellomrom, 3, kMellomromsdesimaler, Q::PaperLength), 3, 1);
    s->addWidget(LagEtikett(this, 0, "mm"), 3, 2);

    auto* tverrprofil = new QGroupBox(platform::toQt("T&verrprofil"), this);
    auto* t = new QGridLayout(tverrprofil);
    // Three rows with the same layout: id, label text and quantity kind. Another metre field with
    // width 6 and two decimals needs only an entry here, plus its range and its transfer in both
    // directions.
    const std::tuple<int, const char*, Q> tall[] = {{kSideforskyvning, "Sideforskyvning:", Q::Offset},
                                                    {kMinHoeyde, "Min. profilhøyde:", Q::Height},
                                                    {kMaksHoeyde, "Maks. profilhøyde:", Q::Height}};
    int rad = 0;
    for (const auto& [id, tekst, kind] : tall) {
        auto* e = spinn(id, 6, 2, kind);
        t->addWidget(LagEtikett(this, 0, tekst, e), rad, 0);
        t->addWidget(e, rad, 1);
        t->addWidget(LagEtikett(this, 0, "m"), rad, 2);
        ++rad;
    }
    // The loop leaves rad at 3, so the font goes in row 3, the position in row 4, the frame in row
    // 5 and the options button in row 6. The default Skrift is only a start value until
    // SkrivTilDialog sets the job's own.
    skrift_ = new SkriftControl(this, kSkrift, Skrift());
    t->addWidget(LagEtikett(this, 0, "Profilnr., påskrift:", skrift_), rad, 0);
    t->addWidget(skrift_, rad++, 1, 1, 2);
    posisjon_ = new QComboBox(this);
    tkl::owl::SetControlId(posisjon_, kPosisjon);
    t->addWidget(LagEtikett(this, 0, "Profilnr., posisjon:", posisjon_), rad, 0);
    t->addWidget(posisjon_, rad++, 1, 1, 2);
    innramming_ = new QCheckBox(platform::toQt("&Innramming:"), this);
    tkl::owl::SetControlId(innramming_, kInnramming);
    rammepenn_ = new PennControl(this, kRammepenn, Penn());
    t->addWidget(innramming_, rad, 0);
    t->addWidget(rammepenn_, rad++, 1, 1, 2);
    auto* alternativer = new QPushButton(platform::toQt("Tegne&alternativer..."), this);
    tkl::owl::SetControlId(alternativer, kTegnealternativer);
    // Push buttons in a Qt dialog are auto-default, so without this Enter could open the drawing
    // options while the button has focus.
    alternativer->setAutoDefault(false);
    t->addWidget(alternativer, rad, 0, 1, 3);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(filter);
    venstre->addWidget(spalter);
    venstre->addStretch(1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre);
    hoved->addWidget(tverrprofil, 0, Qt::AlignTop);

    // Qt emits clicked when the user clicks, not when setChecked is called. Code that sets these
    // buttons must therefore call OppdaterTilstand itself, as SkrivTilDialog does.
    for (QRadioButton* r : {alle_, intervall_, antall_, bredde_})
        connect(r, &QRadioButton::clicked, this, [this] { OppdaterTilstand(); });
    connect(innramming_, &QCheckBox::clicked, this, [this] { OppdaterTilstand(); });
    connect(alternativer, &QPushButton::clicked, this, [this] { CmTegnealternativer(); });
}

// Gives null for an id that is missing or belongs to another kind of control. The callers here use
// the result unchecked, so they may pass only ids that the constructor gave to spin fields.
tkl::owl::TFloatSpinEdit* InnholdPage::Spinn(int id) const {
    return dynamic_cast<tkl::owl::TFloatSpinEdit*>(tkl::owl::GetDlgItem(this, id));
}

void InnholdPage::SetupWindow() {
    TegnerPage::SetupWindow();
    // Lowest value, highest value and step for each spin field. The interval runs from 5 to 95 in
    // steps of 5, and both spacings may be negative, down to -99 mm.
    const struct {
        int id;
        double lo, hi, steg;
    } omraader[] = {{kIntervallverdi, 5, 95, 5}, {kSideforskyvning, -999, 999, 1}, {kMinHoeyde, 1, 99, 1},
                    {kMaksHoeyde, 1, 99, 1},     {kAntallverdi, 1, 99, 1},      {kBreddeverdi, 1, 999, 1},
                    {kProfilmellomrom, -99, 999, 1}, {kSpaltemellomrom, -99, 999, 1}};
    for (const auto& o : omraader) Spinn(o.id)->SetRange(o.lo, o.hi, o.steg);
    // The choice is read before clear() wipes it. On the first run the list is empty and this is
    // -1.
    const int valgt = posisjon_->currentIndex();
    posisjon_->clear();
    // The items come as one string split at '|': "A|B" gives A and then B, where the search finds
    // no further bar and the loop ends. An empty string gives one empty item.
    const std::string deler = tkl::LoadStringA(3201);
    std::size_t a = 0;
    while (true) {
        const std::size_t b = deler.find('|', a);
        posisjon_->addItem(platform::toQt(deler.substr(a, b == std::string::npos ? std::string::npos : b - a)));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    // Qt selects the first item by itself when items are added to an empty combo box, so -1 is set
    // explicitly to restore "nothing chosen".
    posisjon_->setCurrentIndex(valgt >= 0 ? valgt : -1);
    // The set-data transfer ran before the list had its items.
    TransferData(Retning::TilKontroller);
}

// The object must be a TverrprofilUtskrift; the reference cast throws std::bad_cast for anything
// else.
void InnholdPage::SkrivTilDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<TverrprofilUtskrift&>(objekt);
    const TverrprofilUtskriftTegner& t = jobb.GiTverrprofilTegner();
    alle_->setChecked(!t.intervallfilter);
    intervall_->setChecked(t.intervallfilter);
    Spinn(kIntervallverdi)->SetValue(t.intervall);
    Spinn(kSideforskyvning)->SetValue(t.sideforskyvning);
    Spinn(kMinHoeyde)->SetValue(t.minProfilhoeyde);
    Spinn(kMaksHoeyde)->SetValue(t.maksProfilhoeyde);
    skrift_->SettSkrift(t.profilnummerSkrift);
    posisjon_->setCurrentIndex(t.profilnummerPosisjon);
    // Bit 4 of alternativer is the frame and bit 5 selects columns by count instead of by profile
    // width. With the value 32 only bit 5 is set: no frame, and the count button is checked.
    innramming_->setChecked((t.alternativer >> 4) & 1u);
    rammepenn_->SettPenn(t.innrammingspenn);
    antall_->setChecked((t.alternativer >> 5) & 1u);
    bredde_->setChecked(!((t.alternativer >> 5) & 1u));
    Spinn(kAntallverdi)->SetValue(t.antallSpalter);
    Spinn(kBreddeverdi)->SetValue(t.profilbredde);
    // Spacings are stored as whole tenths, so a stored 25 is shown as 2.5 mm. Tiendeler does the
    // reverse when the page is read.
    Spinn(kSpaltemellomrom)->SetValue(t.spaltemellomrom * 0.1);
    Spinn(kProfilmellomrom)->SetValue(t.profilmellomrom * 0.1);
    // Loading replaces the working copy, so option changes not yet read back by LesFraDialog are
    // dropped here.
    kopi_ = t.tverrprofiltegner;
    OppdaterTilstand();
}

// Mirrors SkrivTilDialog field by field and marks the job changed even when every value is the
// same as before.
void InnholdPage::LesFraDialog(Persistent::Class& objekt) {
    auto& jobb = dynamic_cast<TverrprofilUtskrift&>(objekt);
    TverrprofilUtskriftTegner& t = jobb.GiTverrprofilTegner();
    t.intervallfilter = intervall_->isChecked();
    t.intervall = Spinn(kIntervallverdi)->GetValue();
    t.sideforskyvning = Spinn(kSideforskyvning)->GetValue();
    t.minProfilhoeyde = Spinn(kMinHoeyde)->GetValue();
    t.maksProfilhoeyde = Spinn(kMaksHoeyde)->GetValue();
    t.profilnummerSkrift = skrift_->skrift;
    // With no item chosen the combo box reports -1, which is stored as position 0.
    t.profilnummerPosisjon = std::max(posisjon_->currentIndex(), 0);
    t.SettAlternativ(4, innramming_->isChecked());
    t.innrammingspenn = rammepenn_->penn;
    t.SettAlternativ(5, antall_->isChecked());
    // The count is stored as an int of at least 1, so the drawer never gets zero columns from this
    // page.
    t.antallSpalter = std::max(Heltall(Spinn(kAntallverdi)->GetValue()), 1);
    t.profilbredde = Spinn(kBreddeverdi)->GetValue();
    t.spaltemellomrom = Tiendeler(Spinn(kSpaltemellomrom)->GetValue());
    t.profilmellomrom = Tiendeler(Spinn(kProfilmellomrom)->GetValue());
    t.tverrprofiltegner = kopi_;
    jobb.SetDirty(true);
}

// Fields that depend on a choice follow it together with their unit labels. Values in disabled
// fields are kept, and LesFraDialog still stores them.
void InnholdPage::OppdaterTilstand() {
    const bool intervall = intervall_->isChecked();
    Spinn(kIntervallverdi)->EnableWindow(intervall);
    EnableDlgItem(kIntervallEnhet, intervall);
    EnableDlgItem(kRammepenn, innramming_->isChecked());
    Spinn(kAntallverdi)->EnableWindow(antall_->isChecked());
    Spinn(kBreddeverdi)->EnableWindow(bredde_->isChecked());
    EnableDlgItem(kBreddeEnhet, bredde_->isChecked());
}

// The dialog gets a pointer to kopi_, not to the job's drawer, so its changes reach the job only
// through LesFraDialog.
void InnholdPage::CmTegnealternativer() {
    auto dlg = LTverrprofilTegnerDlg::Opprett(&kopi_, this);
    PostKommando(dlg->Execute());
}

}  // namespace TverrprofilModul

// The parent may be a QObject that is not a widget, or null; the active window then becomes the
// owner of the sheet.
int VisTverrprofilEgenskaper(QObject* parent, TverrprofilUtskrift& jobb) {
    auto* vindu = qobject_cast<QWidget*>(parent);
    if (!vindu) vindu = QApplication::activeWindow();
    auto ark = StandardPropertySheet::Opprett(vindu, 3200, true);
    ark->AddPage(new UtskriftModul::GenereltPage(ark.get(), jobb));
    ark->AddPage(new TverrprofilModul::InnholdPage(ark.get(), jobb));
    return ark->Execute();
}
