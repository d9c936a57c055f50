/*
 * Shows a window's scales, centre, grid and ruler settings for editing and carries accepted
 * changes into the window. SkrivTilDialog copies a settings object into the controls and
 * LesFraDialog copies them back; in between, the grid lives in a private copy that the nested grid
 * dialog edits. The command functions at the end run a dialog and act when it returns IDOK.
 * Changes of scale or centre go to the window as commands carrying both the new and the old view,
 * so the old one must be captured before it is overwritten.
 */
#include "ui/gui/properties/EgenskaperDlg.h"

#include "core/gui/NumberFieldKinds.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/properties/MaalestokkDlg.h"
#include "ui/gui/properties/RutenettSystemDlg.h"
#include "ui/presets/Oppsett.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace GrafiskVindu {

namespace {

// Sets the text and the control id but connects nothing; the caller must route the click itself.
QPushButton* knapp(QWidget* parent, int id, const char* text) {
    auto* b = new QPushButton(platform::toQt(text), parent);
    tkl::owl::SetControlId(b, id);
    return b;
}

// Turns a shown denominator n into the stored scale 1/n: 500 gives 0.002. Anything below 1, zero
// and negative numbers included, gives 1.0, so nothing is divided by zero and the result does not
// exceed 1:1.
double skala(double n) { return n < 1 ? 1.0 : 1.0 / n; }

// The centre's fields keep the ranges of what the window's x and y are (a plan's
// coordinates, a profile's stations and heights); a dialog without its window
// keeps plan coordinates.
void senterArter(QWidget* parent, tkl::owl::TFloatEdit* x, tkl::owl::TFloatEdit* y) {
    // The cast gives null for a null parent as well as for a parent of another type; both fall
    // back to plan coordinates.
    const auto* vindu = dynamic_cast<const Vindu*>(parent);
    const auto [artX, artY] = vindu ? vindu->SenterArter()
                                    : std::pair{PSL::RoadQuantity::Coordinate, PSL::RoadQuantity::Coordinate};
    WithKind(x, artX);
    WithKind(y, artY);
}

void invalider(Vindu& vindu) { vindu.viewport()->update(); }

}  // namespace

// The settings are held by reference and must outlive the dialog. The grid is copied into
// rutenett_, so changes accepted in the nested grid dialog do not reach the settings until
// LesFraDialog runs.
EgenskaperDlg::EgenskaperDlg(Egenskaper& egenskaper, QWidget* parent, int resourceId)
    : Oppsett::Dialog(parent, resourceId ? resourceId : 6200),
      egenskaper_(egenskaper),
      horisontal_(new tkl::owl::TFloatEdit(this, kHorisontal, ScaleDenominatorWidth(PSL::RoadQuantity::WindowScale), 0)),
      vertikal_(new tkl::owl::TFloatEdit(this, kVertikal, ScaleDenominatorWidth(PSL::RoadQuantity::WindowScale), 0)),
      senterX_(new tkl::owl::TFloatEdit(this, kSenterX, 9, 2)),
      senterY_(new tkl::owl::TFloatEdit(this, kSenterY, 8, 2)),
      rutenettPaa_(new QCheckBox(platform::toQt("&Rutenett"), this)),
      linjaler_(new QCheckBox(platform::toQt("Lin&jaler"), this)),
      rutenett_(egenskaper.rutenett) {
    setWindowTitle(platform::toQt("Egenskaper"));
    // Every scale the window can have, out to the one that shows all of its content.
    horisontal_->SetKind(ScaleDenominatorKind(PSL::RoadQuantity::WindowScale));
    vertikal_->SetKind(ScaleDenominatorKind(PSL::RoadQuantity::WindowScale));
    senterArter(parent, senterX_, senterY_);
    tkl::owl::SetControlId(rutenettPaa_, kRutenett);
    tkl::owl::SetControlId(linjaler_, kLinjaler);
    auto* venstre = new QVBoxLayout;
    auto* maal = new QGroupBox(platform::toQt("&Målestokk"), this);
    auto* mg = new QGridLayout(maal);
    mg->addWidget(new QLabel(platform::toQt("Horisontal:"), maal), 0, 0);
    mg->addWidget(new QLabel(QStringLiteral("1:"), maal), 0, 1);
    mg->addWidget(horisontal_, 0, 2);
    mg->addWidget(new QLabel(platform::toQt("Vertikal:"), maal), 1, 0);
    mg->addWidget(new QLabel(QStringLiteral("1:"), maal), 1, 1);
    mg->addWidget(vertikal_, 1, 2);
    venstre->addWidget(maal);
    auto* senter = new QGroupBox(platform::toQt("&Senter"), this);
    auto* sg = new QGridLayout(senter);
    sg->addWidget(new QLabel(QStringLiteral("X:"), senter), 0, 0);
    sg->addWidget(senterX_, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Y:"), senter), 1, 0);
    sg->addWidget(senterY_, 1, 1);
    venstre->addWidget(senter);
    auto* visning = new QGroupBox(platform::toQt("&Visning"), this);
    auto* vg = new QGridLayout(visning);
    vg->addWidget(rutenettPaa_, 0, 0);
    QPushButton* prikker = knapp(this, kRutenettDlg, "...");
    // Keeps Enter from pressing this button: Qt otherwise lets a push button in a dialog act as
    // the default one.
    prikker->setAutoDefault(false);
    vg->addWidget(prikker, 0, 1);
    vg->addWidget(linjaler_, 1, 0);
    venstre->addWidget(visning);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(venstre, 1);
    hoved->addLayout(KnappeKolonne(this, {.oppsettHjoerne = true, .hjelpSkjult = true}));
    QObject::connect(prikker, &QPushButton::clicked, this, [this] { EvCommand(kRutenettDlg); });
}

// The object is a parameter, so the controls can be filled from another object than egenskaper_.
// It must be an Egenskaper, or the reference cast throws std::bad_cast, and both its scales must
// be nonzero because they are inverted for display (0.002 shows as 500).
void EgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto& e = dynamic_cast<Egenskaper&>(objekt);
    // A scale is kept as 1/n and shown as n.
    horisontal_->SetModelValue(e.maalestokk.x.verdi, 1.0 / e.maalestokk.x.verdi);
    vertikal_->SetModelValue(e.maalestokk.y.verdi, 1.0 / e.maalestokk.y.verdi);
    senterX_->SetValue(e.senter.x);
    senterY_->SetValue(e.senter.y);
    rutenettPaa_->setChecked(e.rutenettPaa);
    // The working copy has to follow the object too; otherwise LesFraDialog would write back the
    // grid of the one loaded before.
    rutenett_ = e.rutenett;
    linjaler_->setChecked(e.linjalerPaa);
}

void EgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    auto& e = dynamic_cast<Egenskaper&>(objekt);
    // When the field yields no value, skala(0.0) supplies 1.0, that is 1:1.
    e.maalestokk.x.verdi = horisontal_->ModelValue(skala).value_or(skala(0.0));
    e.maalestokk.y.verdi = vertikal_->ModelValue(skala).value_or(skala(0.0));
    e.senter.x = senterX_->GetValue();
    e.senter.y = senterY_->GetValue();
    e.rutenettPaa = rutenettPaa_->isChecked();
    e.rutenett = rutenett_;
    e.linjalerPaa = linjaler_->isChecked();
}

void EgenskaperDlg::EvCommand(int id) {
    if (id == kRutenettDlg) {
        RutenettSystemDlg dlg(this, rutenett_);
        PostKommando(dlg.Execute());
        return;
    }
    Oppsett::Dialog::EvCommand(id);
}

// ---------------------------------------------------------------------------

SenterDlg::SenterDlg(Punkt& punkt, QWidget* parent)
    : StandardDialog(parent, 6201),
      punkt_(punkt),
      x_(new tkl::owl::TFloatEdit(this, kX, 9, 2)),
      y_(new tkl::owl::TFloatEdit(this, kY, 8, 2)) {
    setWindowTitle(QStringLiteral("Senter"));
    senterArter(parent, x_, y_);
    auto* grid = new QGridLayout;
    auto* lx = new QLabel(QStringLiteral("X:"), this);
    tkl::owl::SetControlId(lx, 103);
    auto* ly = new QLabel(QStringLiteral("Y:"), this);
    tkl::owl::SetControlId(ly, 104);
    grid->addWidget(lx, 0, 0);
    grid->addWidget(x_, 0, 1);
    grid->addWidget(ly, 1, 0);
    grid->addWidget(y_, 1, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(grid, 1);
    hoved->addLayout(KnappeKolonne(this, {.hjelpSkjult = true}));
}

void SenterDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    x_->SetValue(punkt_.x);
    y_->SetValue(punkt_.y);
}

void SenterDlg::EvCommand(int id) {
    if (id == IDOK) {
        // Copied out before the base class handles IDOK, so the caller's point is complete when
        // the dialog ends. Other commands leave it as it was.
        punkt_.x = x_->GetValue();
        punkt_.y = y_->GetValue();
    }
    StandardDialog::EvCommand(id);
}

// ---------------------------------------------------------------------------

std::unique_ptr<EgenskaperDlg> NyEgenskaperDlg(Vindu& vindu) {
    return std::make_unique<EgenskaperDlg>(vindu.GiEgenskaper(), &vindu, 6200);
}

// The dialog must edit this window's own settings object, since the change is found by comparing e
// with the copies taken before Execute. The steps after OK depend on their order: store the
// standard while e holds the new values, put the old view back, then let the command make the
// change.
int KjoerEgenskaperDlg(Vindu& vindu, EgenskaperDlg& dlg) {
    Egenskaper& e = vindu.GiEgenskaper();
    const Punkt c0 = e.senter;
    const XYMaalestokk s0 = e.maalestokk;
    const int resultat = dlg.Execute();
    if (resultat != StandardDialog::IDOK) return resultat;
    // A standard the presets cannot keep leaves the window as the dialog set it; the
    // refusal is said once the window shows it.
    std::exception_ptr avvist;
    try {
        // Has to run before the old view is restored below, or the standard would be stored with
        // the old scale and centre. Oppsett::Feil is held back; other exceptions leave the
        // function here.
        Oppsett::LagreStandard(e);
    } catch (const Oppsett::Feil&) {
        avvist = std::current_exception();
    }
    // The comparison is exact. An OK that changed just the grid or the rulers makes no view
    // command.
    if (!(e.senter.x == c0.x && e.senter.y == c0.y && e.maalestokk == s0)) {
        const Punkt c1 = e.senter;
        const XYMaalestokk s1 = e.maalestokk;
        // The command must start from the old view. When the scale goes from 0.002 to 0.001, e is
        // set back to 0.002 and the command gets 0.001 as the new scale and 0.002 as the old. The
        // grid and ruler settings keep their new values.
        e.senter = c0;
        e.maalestokk = s0;
        vindu.UtfoerZoomOgPan(ZoomAndPanCommand(vindu, s1, c1, s0, c0));
        // Given s1 directly, because the window's own scale may still be the old one while the
        // zoom animates.
        vindu.GiMaalestokkCache().Tilfoey(s1);
    }
    vindu.OppdaterLinjaler(true);
    invalider(vindu);
    // The caller then gets the exception instead of IDOK, although the new settings are already in
    // effect.
    if (avvist) std::rethrow_exception(avvist);
    return resultat;
}

int CmEgenskaper(Vindu& vindu) {
    std::unique_ptr<EgenskaperDlg> dlg = NyEgenskaperDlg(vindu);
    return KjoerEgenskaperDlg(vindu, *dlg);
}

int CmSenterDlg(Vindu& vindu) {
    // A copy, so the window still has its old centre when that is passed as the command's last
    // argument. OK pans even if the point is unchanged.
    Punkt punkt = vindu.GiSenter();
    SenterDlg dlg(punkt, &vindu);
    const int resultat = dlg.Execute();
    if (resultat == StandardDialog::IDOK) vindu.UtfoerPan(PanCommand(vindu, punkt, vindu.GiSenter()));
    return resultat;
}

int VisMaalestokkDlg(Vindu& vindu, bool vertikalFoerst) {
    // The dialog writes into this copy, so the window's scale is still the old one when the
    // command is built from the two.
    XYMaalestokk kopi = vindu.GiMaalestokk();
    MaalestokkDlg dlg(kopi, vindu.GiMaalestokkCache(), &vindu, vertikalFoerst);
    const int resultat = dlg.Execute();
    if (resultat == StandardDialog::IDOK) {
        vindu.UtfoerZoom(ZoomCommand(vindu, kopi, vindu.GiMaalestokk()));
        // While the zoom animates, the window's scale is still the old one: the cache
        // takes the scale the window ends at.
        vindu.HuskMaalestokk();
    }
    return resultat;
}

int CmRutenettDlg(Vindu& vindu) {
    // Edits the window's grid directly, where EgenskaperDlg works on a copy. The change is not
    // wrapped in a command as a new scale or centre is.
    RutenettSystemDlg dlg(&vindu, vindu.GiEgenskaper().rutenett);
    const int resultat = dlg.Execute();
    if (resultat == StandardDialog::IDOK) {
        vindu.GiEgenskaper().rutenettPaa = true;  // a grid just set up is shown
        vindu.OppdaterLinjaler(true);
        invalider(vindu);
    }
    return resultat;
}

}  // namespace GrafiskVindu
