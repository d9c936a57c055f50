/*
 * Edits the three line styles of a grid as three identical rows of controls. The row index i ties
 * everything together: it selects the control ids, the style's generator and drawer, and the bit
 * in the grid's alternativer that turns the style on. SkrivTilDialog loads an object into the rows
 * and LesFraDialog stores them, so a setting added to one needs its counterpart in the other.
 * OppdaterTilstand keeps the enabled state in step with the check boxes, both after loading and
 * after clicks.
 */
#include "ui/gui/properties/RutenettSystemDlg.h"
#include "core/gui/NumberFieldKinds.h"

#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The table below fills these fields by position, so their order must match its columns.
struct Ids {
    int paa, penn, skrift, horisontal, vertikal, enhet, paaskrift;
};
// The ids cannot be computed from the first row: most columns rise by 10 per row, but skrift goes
// 103, 108, 109.
constexpr std::array<Ids, 3> kIds = {{{101, 102, 103, 104, 105, 106, 107},
                                      {111, 112, 108, 114, 115, 116, 117},
                                      {121, 122, 109, 124, 125, 126, 127}}};

QLabel* tekst(QWidget* parent, const char* t) { return new QLabel(platform::toQt(t), parent); }

}  // namespace

// A style that is off disables the rest of its row, and the font also needs the label box checked.
// Disabling leaves the contents alone, so they are back in use when the style is turned on again.
void RutenettSystemDlg::RNGeneratorControl::OppdaterTilstand() {
    const bool on = paa->isChecked();
    penn->setEnabled(on);
    horisontal->EnableWindow(on);
    vertikal->EnableWindow(on);
    enhet->setEnabled(on);
    paaskrift->setEnabled(on);
    skrift->setEnabled(on && paaskrift->isChecked());
}

RutenettSystemDlg::RutenettSystemDlg(QWidget* parent, RutenettSystemTegner& rutenett)
    : TegnerDialog(parent, 3600), rutenett_(rutenett) {
    setWindowTitle(QStringLiteral("Rutenett"));
    auto* gruppe = new QGroupBox(QStringLiteral("Streker"), this);
    auto* grid = new QGridLayout(gruppe);
    grid->addWidget(tekst(gruppe, "Penn"), 0, 1);
    grid->addWidget(tekst(gruppe, "Rutestørrelse"), 0, 2, 1, 2, Qt::AlignHCenter);
    grid->addWidget(tekst(gruppe, "Horis."), 1, 2);
    grid->addWidget(tekst(gruppe, "Vert."), 1, 3);
    grid->addWidget(tekst(gruppe, "Enhet*"), 1, 4);
    grid->addWidget(tekst(gruppe, "Påskrift"), 1, 5, 1, 2);
    const char* navn[3] = {"Strek &1:", "Strek &2:", "Strek &3:"};
    for (int i = 0; i < 3; ++i) {
        RNGeneratorControl& r = rader_[i];
        const Ids& id = kIds[i];
        r.paa = new QCheckBox(platform::toQt(navn[i]), this);
        tkl::owl::SetControlId(r.paa, id.paa);
        // The default pen, like the default font below, holds the place until SkrivTilDialog sets
        // the real one.
        r.penn = new PennControl(this, id.penn, Penn());
        r.penn->setMinimumSize(60, 22);
        // The last argument is derived from the field's id, 104 giving 1104, which stays clear of
        // the ids in the table.
        r.horisontal = new tkl::owl::TFloatSpinEdit(this, id.horisontal, 3, 0, 1, id.horisontal + 1000);
        r.vertikal = new tkl::owl::TFloatSpinEdit(this, id.vertikal, 3, 0, 1, id.vertikal + 1000);
        // A grid's cell, in metres or in millimetres on the drawing.
        WithKind(r.horisontal, PSL::RoadQuantity::Length);
        WithKind(r.vertikal, PSL::RoadQuantity::Length);
        r.enhet = new QComboBox(this);
        tkl::owl::SetControlId(r.enhet, id.enhet);
        r.paaskrift = new QCheckBox(this);
        tkl::owl::SetControlId(r.paaskrift, id.paaskrift);
        r.skrift = new SkriftControl(this, id.skrift, Skrift());
        r.skrift->setMinimumSize(50, 22);
        // Rows 0 and 1 hold the headings, so the styles take rows 2 to 4 and the footnote row 5.
        const int row = 2 + i;
        grid->addWidget(r.paa, row, 0);
        grid->addWidget(r.penn, row, 1);
        grid->addWidget(r.horisontal, row, 2);
        grid->addWidget(r.vertikal, row, 3);
        grid->addWidget(r.enhet, row, 4);
        grid->addWidget(r.paaskrift, row, 5);
        grid->addWidget(r.skrift, row, 6);
        // The captured reference stays valid because r is an element of the member array rader_.
        // The clicked signal is not emitted by setChecked, so code that sets the boxes must call
        // OppdaterTilstand itself.
        QObject::connect(r.paa, &QCheckBox::clicked, this, [&r] { r.OppdaterTilstand(); });
        QObject::connect(r.paaskrift, &QCheckBox::clicked, this, [&r] { r.OppdaterTilstand(); });
    }
    auto* fotnote = tekst(gruppe,
                          "* Dersom mm angis blir gitt avstand tolket som mm 'på arket', ellers tolkes gitt\n"
                          "avstand som meter 'i virkeligheten'. Se Hjelp.");
    grid->addWidget(fotnote, 5, 0, 1, 7);
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(gruppe, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .hjelpSkjult = true}));
}

void RutenettSystemDlg::SetupWindow() {
    for (RNGeneratorControl& r : rader_) {
        // The limits are set before the base class setup runs, so they are already in place for
        // what it does with the fields.
        r.horisontal->SetRange(1, 999, 1);
        r.vertikal->SetRange(1, 999, 1);
    }
    TegnerDialog::SetupWindow();
}

void RutenettSystemDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& rs = dynamic_cast<RutenettSystemTegner&>(objekt);
    for (int i = 0; i < 3; ++i) {
        RNGeneratorControl& r = rader_[i];
        const RutenettGenerator& g = rs.GiStrekGenerator(i);
        const RutenettTegner& t = rs.GiStrekTegner(i);
        // Bit i stands for row i: a value of 5 (binary 101) checks the first and third rows.
        r.paa->setChecked(((rs.alternativer >> i) & 1u) != 0);
        r.penn->SettPenn(t.GiPenn());
        r.horisontal->SetValue(g.GiHorisontalRutestoerrelse());
        r.vertikal->SetValue(g.GiVertikalRutestoerrelse());
        // Emptied first, so loading another object does not add the units twice. The order
        // matters: index 0 is metres and index 1 millimetres, here and in LesFraDialog.
        r.enhet->clear();
        r.enhet->addItem(QStringLiteral("m"));
        r.enhet->addItem(QStringLiteral("mm"));
        // A mode other than 1 shows as "m" and is stored as 0 when read back.
        r.enhet->setCurrentIndex(g.GiModus() == 1 ? 1 : 0);
        r.paaskrift->setChecked((t.alternativer & 1u) != 0);
        r.skrift->SettSkrift(t.GiSkrift());
        r.OppdaterTilstand();
    }
}

// Rows that are turned off are stored too, so a style keeps its pen, sizes and font while it is
// not drawn. An object that is not a RutenettSystemTegner makes the cast throw std::bad_cast
// before anything is written.
void RutenettSystemDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& rs = dynamic_cast<RutenettSystemTegner&>(objekt);
    for (int i = 0; i < 3; ++i) {
        RNGeneratorControl& r = rader_[i];
        RutenettGenerator& g = rs.GiStrekGenerator(i);
        RutenettTegner& t = rs.GiStrekTegner(i);
        rs.SettAlternativ(i, r.paa->isChecked());
        t.SettPenn(r.penn->penn);
        g.SettHorisontalRutestoerrelse(r.horisontal->GetValue());
        g.SettVertikalRutestoerrelse(r.vertikal->GetValue());
        g.SettModus(r.enhet->currentIndex() == 1 ? 1 : 0);
        // Alternative 0 of the drawer is the label switch, loaded above from the lowest bit of its
        // alternativer.
        t.SettAlternativ(0, r.paaskrift->isChecked());
        t.SettSkrift(r.skrift->skrift);
    }
}
