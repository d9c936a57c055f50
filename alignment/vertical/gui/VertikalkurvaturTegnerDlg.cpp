/*
 * Builds two dialogs, the drawer's options and the window's properties, where the second opens the
 * first. The options dialog finds its controls by id in kontroller_, which the constructor fills
 * and the other methods rely on. SkrivTilDialog moves a drawer's settings into the controls and
 * LesFraDialog moves them back, both using the table of check boxes and option bits.
 * OppdaterKontroller works out anew what is enabled, after a load and after a click on a check
 * box. The properties dialog keeps a drawer of its own, so changes made in the inner dialog reach
 * the window's properties only when the outer one is read.
 */
#include "alignment/vertical/gui/VertikalkurvaturTegnerDlg.h"

#include "alignment/vertical/gui/DialogLayout.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Check box id -> option bit.
const std::pair<int, int> kBokser[] = {{107, 0},  {101, 1},  {124, 2},  {123, 3},  {120, 4},  {109, 5},
                                       {112, 6},  {130, 7},  {110, 8},  {132, 9},  {111, 10}, {134, 11},
                                       {136, 12}};

}  // namespace

// Pens and fonts get their values here, while check marks, lead texts and the unit stay unset
// until SkrivTilDialog runs. A control must be entered in kontroller_ here, since later lookups
// use its id without testing for null.
VertikalkurvaturTegnerDlg::VertikalkurvaturTegnerDlg(VertikalkurvaturTegner& tegner, QWidget* parent)
    : TegnerDialog(parent, 3000), tegner_(tegner) {
    setWindowTitle(platform::toQt("Tegnealternativer for vertikalkurvatur"));
    const auto& o = tegner.GiOppsett();
    auto boks = [this](int id, const char* tekst) {
        auto* b = new QCheckBox(platform::toQt(tekst), this);
        tkl::owl::SetControlId(b, id);
        kontroller_[id] = b;
        // clicked comes from the user, not from setChecked, so loading the dialog does not run the
        // rules once per box.
        QObject::connect(b, &QCheckBox::clicked, this, [this] { OppdaterKontroller(); });
        return b;
    };
    auto penn = [this](int id, const Penn& p) {
        auto* c = new PennControl(this, id, p);
        kontroller_[id] = c;
        return c;
    };
    auto skrift = [this](int id, const Skrift& s) {
        auto* c = new SkriftControl(this, id, s);
        kontroller_[id] = c;
        return c;
    };
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        tkl::owl::SetControlId(e, id);
        kontroller_[id] = e;
        return e;
    };
    // No click handler: no enabling rule depends on which unit is chosen.
    auto radio = [this](int id, const char* tekst) {
        auto* r = new QRadioButton(platform::toQt(tekst), this);
        tkl::owl::SetControlId(r, id);
        kontroller_[id] = r;
        return r;
    };

    auto* kurve = new QGroupBox(platform::toQt("Kurve"), this);
    auto* kg = new QGridLayout(kurve);
    // This pen has no check box in front of it, so the label carries the shortcut key and passes
    // the focus to the pen as its buddy.
    auto* definert = new QLabel(platform::toQt("&Definert område:"), kurve);
    kg->addWidget(definert, 0, 0);
    auto* p0 = penn(104, o.penn[0]);
    definert->setBuddy(p0);
    kg->addWidget(p0, 0, 1);
    kg->addWidget(boks(107, "Ekstr&apolering:"), 1, 0);
    kg->addWidget(penn(106, o.penn[1]), 1, 1);

    auto* mark = new QGroupBox(platform::toQt("Markering"), this);
    auto* mg = new QGridLayout(mark);
    mg->addWidget(boks(101, "Tegn &markering."), 0, 0, 1, 2);
    mg->addWidget(boks(124, "&Vinkelpunkt:"), 1, 0);
    mg->addWidget(penn(103, o.penn[2]), 1, 1);
    mg->addWidget(boks(123, "&Kurvepunkt:"), 2, 0);
    mg->addWidget(penn(119, o.penn[3]), 2, 1);
    mg->addWidget(boks(120, "&Tangent:"), 3, 0);
    mg->addWidget(penn(121, o.penn[4]), 3, 1);

    auto* tekst = new QGroupBox(platform::toQt("Påskrift"), this);
    auto* tg = new QGridLayout(tekst);
    tg->addWidget(boks(109, "Tegn &påskrift."), 0, 0, 1, 4);
    tg->addWidget(boks(112, "V&inkelpunkt:"), 1, 0);
    tg->addWidget(skrift(105, o.vinkelpunktSkrift), 1, 1);
    tg->addWidget(boks(130, "Ledetekst:"), 1, 2);
    tg->addWidget(edit(131), 1, 3);
    tg->addWidget(boks(110, "&Radius:"), 2, 0);
    tg->addWidget(skrift(108, o.radiusSkrift), 2, 1);
    tg->addWidget(boks(132, "Ledetekst:"), 2, 2);
    tg->addWidget(edit(133), 2, 3);
    tg->addWidget(boks(111, "&Stigning:"), 3, 0);
    tg->addWidget(skrift(113, o.stigningSkrift), 3, 1);
    tg->addWidget(boks(134, "Ledetekst:"), 3, 2);
    tg->addWidget(edit(135), 3, 3);
    auto* enhet = new QHBoxLayout;
    enhet->addWidget(boks(136, "Benevning:"));
    // The three units share one parent widget, which makes Qt keep at most one of them checked.
    enhet->addWidget(radio(116, "‰"));
    enhet->addWidget(radio(117, "m/m"));
    enhet->addWidget(radio(118, "°"));
    enhet->addStretch(1);
    tg->addLayout(enhet, 4, 2, 1, 2);

    auto* venstre = new QVBoxLayout;
    auto* topp = new QHBoxLayout;
    topp->addWidget(kurve);
    topp->addWidget(mark);
    venstre->addLayout(topp);
    venstre->addWidget(tekst);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(vkdlg::Knapper(this));
}

std::unique_ptr<VertikalkurvaturTegnerDlg> VertikalkurvaturTegnerDlg::Opprett(VertikalkurvaturTegner& tegner,
                                                                              QWidget* parent) {
    return std::make_unique<VertikalkurvaturTegnerDlg>(tegner, parent);
}

// Null for an id that was never registered.
QWidget* VertikalkurvaturTegnerDlg::Kontroll(int id) const {
    auto it = kontroller_.find(id);
    return it == kontroller_.end() ? nullptr : it->second;
}

// The cast is unchecked: id must belong to a check box or radio button. A pen's or edit field's id
// would compile and then be used as the wrong type.
QAbstractButton* VertikalkurvaturTegnerDlg::Knapp(int id) const { return static_cast<QAbstractButton*>(Kontroll(id)); }

bool VertikalkurvaturTegnerDlg::Av(int id) const { return Knapp(id)->isChecked(); }

void VertikalkurvaturTegnerDlg::SkrivTilDialog(Persistent::Class& objekt) {
    // An object of another class makes the reference cast throw std::bad_cast before a control is
    // touched.
    auto& t = dynamic_cast<VertikalkurvaturTegner&>(objekt);
    const auto& o = t.GiOppsett();
    // The position in this list is the index in penn: 104 is pen 0, 106 pen 1, 103 pen 2, 119 pen
    // 3 and 121 pen 4. The constructor and LesFraDialog use the same order, and a change in one
    // place would swap pens.
    const int penner[] = {104, 106, 103, 119, 121};
    for (int i = 0; i < 5; ++i) static_cast<PennControl*>(Kontroll(penner[i]))->SettPenn(o.penn[i]);
    // Bit by bit: box 123 stands for bit 3, so it is checked when alternativer contains the value
    // 8.
    for (const auto& [id, bit] : kBokser) Knapp(id)->setChecked((t.alternativer >> bit) & 1u);
    static_cast<SkriftControl*>(Kontroll(105))->SettSkrift(o.vinkelpunktSkrift);
    static_cast<SkriftControl*>(Kontroll(108))->SettSkrift(o.radiusSkrift);
    static_cast<SkriftControl*>(Kontroll(113))->SettSkrift(o.stigningSkrift);
    static_cast<QLineEdit*>(Kontroll(131))->setText(platform::toQt(o.vinkelpunktTekst));
    static_cast<QLineEdit*>(Kontroll(133))->setText(platform::toQt(o.radiusTekst));
    static_cast<QLineEdit*>(Kontroll(135))->setText(platform::toQt(o.stigningTekst));
    // Two bits hold three units, and bit 14 wins. With 14 set it is degrees whatever 13 says, with
    // 13 alone per mille, with neither m/m, so one button is checked for every combination.
    const bool b13 = (t.alternativer >> 13) & 1u;
    const bool b14 = (t.alternativer >> 14) & 1u;
    Knapp(118)->setChecked(b14);
    Knapp(116)->setChecked(b13 && !b14);
    Knapp(117)->setChecked(!b13 && !b14);
    // Needed here because setChecked does not emit clicked.
    OppdaterKontroller();
}

void VertikalkurvaturTegnerDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& t = dynamic_cast<VertikalkurvaturTegner&>(objekt);
    // Starts from the present settings, so that fields without a control here keep their values.
    VertikalkurvaturTegner::Oppsett o = t.GiOppsett();
    const int penner[] = {104, 106, 103, 119, 121};
    for (int i = 0; i < 5; ++i) o.penn[i] = static_cast<PennControl*>(Kontroll(penner[i]))->penn;
    o.vinkelpunktSkrift = static_cast<SkriftControl*>(Kontroll(105))->skrift;
    o.radiusSkrift = static_cast<SkriftControl*>(Kontroll(108))->skrift;
    o.stigningSkrift = static_cast<SkriftControl*>(Kontroll(113))->skrift;
    o.vinkelpunktTekst = platform::fromQt(static_cast<QLineEdit*>(Kontroll(131))->text());
    o.radiusTekst = platform::fromQt(static_cast<QLineEdit*>(Kontroll(133))->text());
    o.stigningTekst = platform::fromQt(static_cast<QLineEdit*>(Kontroll(135))->text());
    // Reads the check mark even of a disabled box, so choices under a switched-off heading are
    // kept for when it is switched on again.
    for (const auto& [id, bit] : kBokser) t.SettAlternativ(bit, Av(id));
    // m/m has no bit of its own: with 117 chosen both bits are cleared, which SkrivTilDialog reads
    // back as m/m. At most one of the two is set from here.
    t.SettAlternativ(13, Av(116));
    t.SettAlternativ(14, Av(118));
    t.GiOppsett() = o;
}

// A heading box (101 for marks, 109 for labels) governs its group, and each row's box governs what
// stands beside it. With 101 on and 124 off, box 124 can be clicked but its pen 103 is grey. Check
// marks are left alone.
void VertikalkurvaturTegnerDlg::OppdaterKontroller() {
    auto en = [this](int id, bool b) { Kontroll(id)->setEnabled(b); };
    en(104, true);
    en(106, Av(107));
    const bool m = Av(101);
    en(124, m);
    en(123, m);
    en(120, m);
    en(103, m && Av(124));
    en(119, m && Av(123));
    en(121, m && Av(120));
    const bool p = Av(109);
    en(112, p);
    en(110, p);
    en(111, p);
    en(105, p && Av(112));
    en(130, p && Av(112));
    // The text field is three levels down: labels on, VPI label on, lead text on.
    en(131, p && Av(112) && Av(130));
    en(108, p && Av(110));
    en(132, p && Av(110));
    en(133, p && Av(110) && Av(132));
    en(113, p && Av(111));
    en(134, p && Av(111));
    en(136, p && Av(111));
    en(135, p && Av(111) && Av(134));
    // The unit can be chosen only when the gradient label is drawn and shows a unit.
    for (int id : {116, 117, 118}) en(id, p && Av(111) && Av(136));
}

// ------------------------------------------------------------------ 1701

#include <QPushButton>

VertikalkurvaturVinduEgenskaperDlg::VertikalkurvaturVinduEgenskaperDlg(VertikalkurvaturVinduEgenskaper& egenskaper,
                                                                       QWidget* parent)
    : GrafiskVindu::EgenskaperDlg(egenskaper, parent, 1701), kopi_(egenskaper.tegner) {
    setWindowTitle(platform::toQt("Egenskaper for vertikalkurvatur"));
    // The centre is a station and a height here.
    for (QLabel* l : findChildren<QLabel*>()) {
        // The base dialog's labels are recognised by their exact text. If that wording changed,
        // the label would quietly keep it.
        if (l->text() == QStringLiteral("X:")) l->setText(platform::toQt("Profilnr.:"));
        else if (l->text() == QStringLiteral("Y:")) l->setText(platform::toQt("Høyde:"));
    }
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        // Found by title, ampersand included; without such a group the button is not made. The
        // cast below needs the group to be laid out in a grid.
        if (g->title() != platform::toQt("&Visning")) continue;
        auto* grid = static_cast<QGridLayout*>(g->layout());
        auto* b = new QPushButton(QStringLiteral("..."), this);
        tkl::owl::SetControlId(b, kTegner);
        // Keeps Enter in another field from pressing this button.
        b->setAutoDefault(false);
        // The count is the first free row, as rows start at 0. It is read once, because adding the
        // label makes the grid grow and the button belongs in the same row.
        const int rad = grid->rowCount();
        grid->addWidget(new QLabel(platform::toQt("Vertikalkurvatur"), g), rad, 0);
        grid->addWidget(b, rad, 1);
        QObject::connect(b, &QPushButton::clicked, this, [this] { EvCommand(kTegner); });
    }
}

void VertikalkurvaturVinduEgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    GrafiskVindu::EgenskaperDlg::SkrivTilDialog(objekt);
    // Replaces the working copy, including changes made through the inner dialog since the last
    // load.
    kopi_ = dynamic_cast<VertikalkurvaturVinduEgenskaper&>(objekt).tegner;
}

void VertikalkurvaturVinduEgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    GrafiskVindu::EgenskaperDlg::LesFraDialog(objekt);
    dynamic_cast<VertikalkurvaturVinduEgenskaper&>(objekt).tegner = kopi_;
}

void VertikalkurvaturVinduEgenskaperDlg::EvCommand(int id) {
    if (id == kTegner) {
        // The inner dialog writes into kopi_, not into the window's properties, so cancelling the
        // outer dialog also drops what was accepted in the inner one.
        auto dlg = VertikalkurvaturTegnerDlg::Opprett(kopi_, this);
        PostKommando(dlg->Execute());
        return;
    }
    GrafiskVindu::EgenskaperDlg::EvCommand(id);
}
