/*
 * Shows the dialog that collects the parameters of a generated pipe and its manholes, and runs the
 * command around it. Number fields are kept in a map by control id, with their captions in a
 * second map, so that filling, reading, checking and enabling find them the same way. On OK the
 * texts are checked first, then the values on a copy of the parameters, and a refusal keeps the
 * dialog open. The command then writes the parameters to the settings, asks before it replaces a
 * pipe that has content, and runs the generator with the global history.
 */
#include "project/tools/gui/OpprettLedningDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/action/History.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "project/document/Parsell.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Placeholders.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace OpprettLedning {

namespace {

constexpr int kNummerOppNed = 1251;
constexpr int kTekstIkkeTall = 12714;  // "«%s» må være et tall."

QString Q(const std::string& s) { return platform::toQt(s); }

QComboBox* Liste(QWidget* parent, int id, bool redigerbar) {
    auto* c = new QComboBox(parent);
    c->setEditable(redigerbar);
    tkl::owl::SetControlId(c, id);
    return c;
}

constexpr unsigned kHeltall = ~0u;  // no number format: whole numbers

// The number format of the type decides width and decimals; the caller's figures are the fallback
// when the type has none. kHeltall skips the lookup, so Format(kHeltall, 5, 0) gives {5, 0}.
std::pair<int, int> Format(unsigned type, int bredde, int desimaler) {
    if (type != kHeltall)
        if (const TallFormat* f = HentTallFormat(type)) return {f->Bredde, f->Desimaler};
    return {bredde, desimaler};
}

// The field's number: a comma counts as a decimal point; blanks around it are
// allowed; anything else makes it no number.
std::optional<double> LesTall(const QLineEdit* felt) { return tkl::ParseTypedDecimal(platform::fromQt(felt->text())); }

// Turns a caption into the name used in the error message: "Avstand til &CL:" becomes "Avstand til
// CL". Each ampersand goes, and so do several colons at the end.
std::string UtenHurtigtast(std::string tekst) {
    tekst.erase(std::remove(tekst.begin(), tekst.end(), '&'), tekst.end());
    while (!tekst.empty() && tekst.back() == ':') tekst.pop_back();
    return tekst;
}

}  // namespace

// The dialog keeps a reference to the caller's parameters, which must therefore outlive it.
OpprettLedningDlg::OpprettLedningDlg(QWidget* parent, Parametre& parametre, std::vector<std::string> ledninger)
    : Oppsett::Dialog(parent, 32603), parametre_(parametre), ledninger_(std::move(ledninger)) {
    setWindowTitle(Q(tkl::LoadStringA(kTekstDialog)));
    ledning_ = Liste(this, kLedning, true);
    materiell_ = Liste(this, kMateriell, true);
    topp_ = Liste(this, kKumToppRelasjon, false);
    vinkelpunkt_ = LagAvkryssing(this, kKumIVinkelpunkt, "I hvert &vinkelpunkt i vertikalkurvaturen");
    kurvepunkt_ = LagAvkryssing(this, kKumIKurvepunkt, "I hvert &kurvepunkt i horisontalkurvaturen");
    maks_ = LagAvkryssing(this, kHarMaksimumKumAvstand, "&Største profilavstand:");

    // Makes a number field and enters it in both maps under its id. UgyldigTallfelt uses at() on
    // both, so a field it checks needs a caption or the lookup throws.
    auto tall = [this](int id, unsigned type, int bredde, int desimaler, const char* navn) {
        const auto [b, d] = Format(type, bredde, desimaler);
        auto* e = new tkl::owl::TFloatEdit(this, id, b, d);
        e->SetKind(type == kHeltall ? RoadFieldKind(PSL::RoadQuantity::PipeDimension) : RoadFieldKind(type));
        felt_[id] = e;
        feltnavn_[id] = UtenHurtigtast(navn);
        return e;
    };
    auto* dimensjon = tall(kDimensjon, kHeltall, 5, 0, "&Dimensjon:");
    auto* delta = tall(kDelta, Hoeyde, 8, 3, "&Høyde ift. vertikalkurvatur:");
    auto* prefiks = new tkl::owl::TEditWithHelp(this, kKumPrefix);
    // The prefix is free text: it shares the map of fields but has no caption, and the casts to
    // TFloatEdit used for the number fields must not be applied to it.
    felt_[kKumPrefix] = prefiks;
    auto* start = new tkl::owl::TFloatSpinEdit(this, kKumNummerStart, 5, 0, 1.0, kNummerOppNed);
    start->SetRange(0.0, 99999.0, 1.0);
    WithKind(start, PSL::RoadQuantity::Count);
    felt_[kKumNummerStart] = start;
    feltnavn_[kKumNummerStart] = "Kumnummer, start";
    auto* avstandCL = tall(kKumAvstandCL, Avstand, 8, 3, "Avstand til &CL:");
    auto* diameter = tall(kKumDiameter, kHeltall, 5, 0, "D&iameter:");
    auto* bunn = tall(kKumBunnDelta, Dybde, 8, 3, "&Bunn, dybde ift. ledning:");
    auto* avstand = tall(kKumAvstand, Avstand, 8, 3, "Største profilavstand");

    auto* ledningGruppe = new QGroupBox(Q("&Ledning"), this);
    auto* lg = new QGridLayout(ledningGruppe);
    lg->addWidget(LagEtikett(ledningGruppe, 0, "Lednings&navn:", ledning_), 0, 0);
    lg->addWidget(ledning_, 0, 1, 1, 2);
    lg->addWidget(LagEtikett(ledningGruppe, 0, "&Materiell:", materiell_), 1, 0);
    lg->addWidget(materiell_, 1, 1, 1, 2);
    lg->addWidget(LagEtikett(ledningGruppe, 0, "&Dimensjon:", dimensjon), 2, 0);
    lg->addWidget(dimensjon, 2, 1);
    lg->addWidget(new QLabel(Q("mm"), ledningGruppe), 2, 2);
    lg->addWidget(LagEtikett(ledningGruppe, 0, "&Høyde ift. vertikalkurvatur:", delta), 3, 0);
    lg->addWidget(delta, 3, 1);
    lg->addWidget(new QLabel(Q("m"), ledningGruppe), 3, 2);

    auto* kumGruppe = new QGroupBox(Q("&Kummer"), this);
    auto* kg = new QGridLayout(kumGruppe);
    kg->addWidget(LagEtikett(kumGruppe, 0, "Kumnummer, &prefiks:", prefiks), 0, 0);
    kg->addWidget(prefiks, 0, 1);
    kg->addWidget(LagEtikett(kumGruppe, 0, "Kumnummer, s&tart:", start), 1, 0);
    kg->addWidget(start, 1, 1);
    kg->addWidget(LagEtikett(kumGruppe, 0, "Avstand til &CL:", avstandCL), 2, 0);
    kg->addWidget(avstandCL, 2, 1);
    kg->addWidget(new QLabel(Q("m"), kumGruppe), 2, 2);
    kg->addWidget(LagEtikett(kumGruppe, 0, "D&iameter:", diameter), 3, 0);
    kg->addWidget(diameter, 3, 1);
    kg->addWidget(new QLabel(Q("mm"), kumGruppe), 3, 2);
    kg->addWidget(LagEtikett(kumGruppe, 0, "T&opp, høyde:", topp_), 4, 0);
    kg->addWidget(topp_, 4, 1, 1, 2);
    kg->addWidget(LagEtikett(kumGruppe, 0, "&Bunn, dybde ift. ledning:", bunn), 5, 0);
    kg->addWidget(bunn, 5, 1);
    kg->addWidget(new QLabel(Q("m"), kumGruppe), 5, 2);

    auto* plassGruppe = new QGroupBox(Q("&Plassering av kummer"), this);
    auto* pg = new QGridLayout(plassGruppe);
    pg->addWidget(vinkelpunkt_, 0, 0, 1, 3);
    pg->addWidget(kurvepunkt_, 1, 0, 1, 3);
    pg->addWidget(maks_, 2, 0);
    pg->addWidget(avstand, 2, 1);
    pg->addWidget(new QLabel(Q("m"), plassGruppe), 2, 2);

    auto* venstre = new QVBoxLayout;
    venstre->addWidget(ledningGruppe);
    venstre->addWidget(kumGruppe);
    venstre->addWidget(plassGruppe);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true}));

    QObject::connect(maks_, &QCheckBox::toggled, this, [this] { OppdaterAvstand(); });
}

QWidget* OpprettLedningDlg::Kontroll(int id) const { return tkl::owl::GetDlgItem(this, id); }

// The order matters for the editable lists: the first item added to an empty combo box becomes the
// current one and replaces the edit text, so filling them after the parameters were shown would
// overwrite the stored name and material.
void OpprettLedningDlg::SetupWindow() {
    // The lists before the base shows the parameters in them.
    ledning_->clear();
    for (const std::string& n : ledninger_) ledning_->addItem(Q(n));
    materiell_->clear();
    std::string materialer = tkl::LoadStringA(kTekstMaterialer);
    // Splits the text at each bar: "A|B" gives a = 0, b = 1 and the item "A", then a = 2, no
    // further bar and the item "B". The last piece is added before the loop ends, so a text
    // without a bar gives one item.
    for (std::size_t a = 0;;) {
        const std::size_t b = materialer.find('|', a);
        materiell_->addItem(Q(materialer.substr(a, b == std::string::npos ? std::string::npos : b - a)));
        if (b == std::string::npos) break;
        a = b + 1;
    }
    topp_->clear();
    // These two items must stay in this order, because KumToppRelasjon is stored as the index: 0
    // for the first, 1 for the second.
    topp_->addItem(Q(tkl::LoadStringA(kTekstTerreng)));
    topp_->addItem(Q(tkl::LoadStringA(kTekstVertikalkurvatur)));
    Oppsett::Dialog::SetupWindow();
    OppdaterAvstand();
}

// Greying the field also takes it out of the number check, so an unreadable distance cannot hold
// back OK while the largest distance is not in use.
void OpprettLedningDlg::OppdaterAvstand() { felt_.at(kKumAvstand)->setEnabled(maks_->isChecked()); }

void OpprettLedningDlg::SkrivTilDialog(Persistent::Class& objekt) {
    const Parametre& p = dynamic_cast<const Parametre&>(objekt);
    ledning_->setEditText(Q(p.Ledning));
    materiell_->setEditText(Q(p.Materiell));
    auto sett = [this](int id, double v) { static_cast<tkl::owl::TFloatEdit*>(felt_.at(id))->SetValue(v); };
    sett(kDimensjon, p.Dimensjon);
    sett(kDelta, p.Delta);
    felt_.at(kKumPrefix)->setText(Q(p.KumPrefix));
    sett(kKumNummerStart, p.KumNummerStart);
    sett(kKumAvstandCL, p.KumAvstandCL);
    sett(kKumDiameter, p.KumDiameter);
    // A stored value outside the list is moved to the nearest item: -3 selects item 0 and 5
    // selects item 1.
    topp_->setCurrentIndex(std::clamp(p.KumToppRelasjon, 0, 1));
    sett(kKumBunnDelta, p.KumBunnDelta);
    vinkelpunkt_->setChecked(p.KumIVinkelpunkt);
    kurvepunkt_->setChecked(p.KumIKurvepunkt);
    maks_->setChecked(p.HarMaksimumKumAvstand);
    sett(kKumAvstand, p.KumAvstand);
    // The check box sends toggled only when its state changes. When it was unchecked and stays so,
    // no signal comes, and the field would keep the enabled state it was created with.
    OppdaterAvstand();
}

void OpprettLedningDlg::LesFraDialog(Persistent::Class& objekt) {
    Parametre& p = dynamic_cast<Parametre&>(objekt);
    // What the fields give back: the values shown where they were not typed.
    auto tall = [this](int id, double gammel) {
        const std::optional<double> v = static_cast<tkl::owl::TFloatEdit*>(felt_.at(id))->Value();
        return v ? *v : gammel;
    };
    // Whole numbers within their kinds' ranges (the dialogs' check has refused the
    // rest), read as typed.
    auto heltall = [&](int id, int gammel) {
        const std::optional<long long> v = WholeFieldValue(static_cast<tkl::owl::TFloatEdit*>(felt_.at(id)));
        return v ? static_cast<int>(*v) : gammel;
    };
    p.Ledning = platform::fromQt(ledning_->currentText());
    p.Materiell = platform::fromQt(materiell_->currentText());
    p.Dimensjon = heltall(kDimensjon, p.Dimensjon);
    p.Delta = tall(kDelta, p.Delta);
    p.KumPrefix = platform::fromQt(felt_.at(kKumPrefix)->text());
    p.KumNummerStart = heltall(kKumNummerStart, p.KumNummerStart);
    p.KumAvstandCL = tall(kKumAvstandCL, p.KumAvstandCL);
    p.KumDiameter = heltall(kKumDiameter, p.KumDiameter);
    // currentIndex() is -1 when nothing is selected; that is stored as 0.
    p.KumToppRelasjon = std::max(0, topp_->currentIndex());
    p.KumBunnDelta = tall(kKumBunnDelta, p.KumBunnDelta);
    p.KumIVinkelpunkt = vinkelpunkt_->isChecked();
    p.KumIKurvepunkt = kurvepunkt_->isChecked();
    p.HarMaksimumKumAvstand = maks_->isChecked();
    p.KumAvstand = tall(kKumAvstand, p.KumAvstand);
}

// The ids are listed in the order of the dialog, so the topmost wrong field is named first. With
// "abc" as dimension and "x" as diameter the answer is "Dimensjon".
std::string OpprettLedningDlg::UgyldigTallfelt() const {
    for (int id : {kDimensjon, kDelta, kKumNummerStart, kKumAvstandCL, kKumDiameter, kKumBunnDelta, kKumAvstand}) {
        const QLineEdit* e = felt_.at(id);
        if (!e->isEnabled()) continue;
        if (!LesTall(e)) return feltnavn_.at(id);
    }
    return {};
}

// The text check has to come first: LesFraDialog falls back to the old value for a field it cannot
// read, so Kontroller alone would judge a number the user no longer sees. Returning without the
// base call keeps the dialog open.
void OpprettLedningDlg::EvCommand(int id) {
    if (id == IDOK) {
        std::string melding;
        const std::string ugyldig = UgyldigTallfelt();
        if (!ugyldig.empty()) {
            melding = tkl::FillPlaceholders(tkl::LoadStringA(kTekstIkkeTall), {ugyldig});
        } else {
            Parametre kopi = parametre_;
            LesFraDialog(kopi);
            melding = Kontroller(kopi);
        }
        if (!melding.empty()) {
            platform::MessageBox(melding, tkl::LoadStringA(kTekstVerdikontroll),
                                 platform::MB_OK | platform::MB_ICONWARNING, this);
            return;
        }
    }
    Oppsett::Dialog::EvCommand(id);
}

// Ends without a message when the pipes, the Normalprofil or the vertical alignment is missing.
// The horizontal alignment and the terrain line may be null and are passed on as such.
void KjoerOpprettLedning(QWidget* parent, Parsell& parsell) {
    Ledninger* ledninger = parsell.GiLedninger();
    Normalprofil* normalprofil = parsell.GiNormalprofil();
    Vertikalkurvatur* vertikal = parsell.GiVertikalkurvatur();
    if (!ledninger || !normalprofil || !vertikal) return;
    const std::string tittel = tkl::LoadStringA(kTekstTittel);

    const platform::Profile profil(kSeksjon, InnstillingsFil());
    Parametre p = LesParametre(profil);
    std::vector<std::string> navn;
    for (unsigned i = 0; i < ledninger->GiAntall(); ++i) navn.push_back(ledninger->Element(i).GiNavn());
    {
        // The dialog edits p by reference and is gone before the messages and the run that follow.
        // Anything but OK ends the command here, before the settings are written.
        OpprettLedningDlg dlg(parent, p, navn);
        if (dlg.Execute() != StandardDialog::IDOK) return;
    }
    if (!SkrivParametre(profil, p)) {
        // The values are not remembered, but the tool still runs with them.
        const std::string grunn = tkl::ErrorCause(errno);
        // The cause was taken from errno before these calls, since loading text and showing a box
        // may set it anew.
        platform::MessageBox(tkl::LoadStringA(kTekstIkkeLagret) + "\n" + grunn, tittel,
                             platform::MB_OK | platform::MB_ICONWARNING, parent);
    }
    try {
        Generator g(*ledninger, *normalprofil, *vertikal, parsell.GiHorisontalkurvatur(),
                    parsell.GiProfilinndeling() ? parsell.GiProfilinndeling()->GiTerrenglinje() : nullptr, p);
        const Ledning* eksisterende = g.FinnLedning();
        // An existing pipe with no elements is taken without a question. Answering no leaves
        // before Utfoer has run, but the parameters have already gone to the settings by then.
        if (eksisterende && eksisterende->GiAntall() > 0 &&
            !platform::ConfirmOverwrite(tkl::LoadStringA(kTekstOverskriv), tittel,
                                        platform::MB_YESNO | platform::MB_ICONWARNING, parent))
            return;
        tkl::busy::Section seksjon(100, 100);
        g.Utfoer(*Action::GlobalHistory::Instance());
        platform::MessageBox(tkl::LoadStringA(kTekstVellykket), tittel, platform::MB_OK | platform::MB_ICONINFORMATION,
                             parent);
    } catch (const std::exception& e) {
        platform::MessageBox(tkl::LoadStringA(kTekstFeil) + "\n" + e.what(), tittel,
                             platform::MB_OK | platform::MB_ICONWARNING, parent);
    } catch (...) {
        // Something thrown that is not a std::exception has no text to add. It is still caught,
        // because Qt does not support exceptions passing through its event loop.
        platform::MessageBox(tkl::LoadStringA(kTekstFeil), tittel, platform::MB_OK | platform::MB_ICONWARNING,
                             parent);
    }
}

}  // namespace OpprettLedning
