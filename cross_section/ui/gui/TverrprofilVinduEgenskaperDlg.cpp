/*
 * Extends the graphic window's properties dialog with a height-adjustment switch and a button for
 * the cross-section drawer's options. SkrivTilDialog loads the controls and the working copy
 * tegner_ from a properties object, Tegnervalg edits that copy, and LesFraDialog writes both back.
 * KjoerTverrprofilEgenskaper builds the dialog for a window and hands it to the shared run
 * function.
 */
#include "cross_section/ui/gui/TverrprofilVinduEgenskaperDlg.h"

#include "cross_section/ui/gui/TegnerDialoger.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/presets/Oppsett.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TverrprofilVinduEgenskaperDlg::TverrprofilVinduEgenskaperDlg(TverrprofilVinduEgenskaper& egenskaper, QWidget* parent)
    : GrafiskVindu::EgenskaperDlg(egenskaper, parent, kRessurs),
      hoeydejustering_(new QCheckBox(platform::toQt("&Høydejustering"), this)),
      tegner_(egenskaper.tegner) {
    setWindowTitle(platform::toQt("Egenskaper for tverrprofil"));
    tkl::owl::SetControlId(hoeydejustering_, kHoeydejustering);
    auto* tverrprofil = new QPushButton(QStringLiteral("..."), this);
    tkl::owl::SetControlId(tverrprofil, kTegner);
    tverrprofil->setAutoDefault(false);
    // Into the base's "Visning" group, below the grid and rulers switches.
    for (QGroupBox* g : findChildren<QGroupBox*>()) {
        auto* grid = qobject_cast<QGridLayout*>(g->layout());
        // The base class's group is recognised by its title and grid layout; if either changes
        // there, the new controls are not placed in any layout.
        if (!grid || g->title() != platform::toQt("&Visning")) continue;
        auto* etikett = new QLabel(platform::toQt("&Tverrprofil"), g);
        etikett->setBuddy(tverrprofil);
        grid->addWidget(etikett, 2, 0);
        grid->addWidget(tverrprofil, 2, 1);
        grid->addWidget(hoeydejustering_, 3, 0, 1, 2);
    }
    // The centre of a cross-section is an offset and a height.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("X:")) l->setText(platform::toQt("Avstand:"));
        if (l->text() == QStringLiteral("Y:")) l->setText(platform::toQt("Høyde:"));
    }
    QObject::connect(tverrprofil, &QPushButton::clicked, this, [this] { Tegnervalg(); });
    // The help button of this dialog is not shown.
    if (QWidget* hjelp = tkl::owl::GetDlgItem(this, IDHELP)) hjelp->hide();
}

void TverrprofilVinduEgenskaperDlg::SkrivTilDialog(Persistent::Class& objekt) {
    auto* e = dynamic_cast<TverrprofilVinduEgenskaper*>(&objekt);
    // Tested before the base class fills its controls, so that an object of another type leaves
    // the dialog as it was.
    if (!e) throw Oppsett::Feil(platform::fromQt(QStringLiteral("Oppsettet kan ikke benyttes.")));
    EgenskaperDlg::SkrivTilDialog(objekt);
    hoeydejustering_->setChecked(e->hoeydejustering);
    // Remembered across the assignment: the working copy takes over the options of the given
    // drawer but goes on with the cross-section it had.
    Tverrprofil* vist = tegner_.GiTverrprofil();
    tegner_ = e->tegner;
    tegner_.SettTverrprofil(vist);
}

void TverrprofilVinduEgenskaperDlg::LesFraDialog(Persistent::Class& objekt) {
    auto* e = dynamic_cast<TverrprofilVinduEgenskaper*>(&objekt);
    if (!e) throw Oppsett::Feil(platform::fromQt(QStringLiteral("Oppsettet kan ikke benyttes.")));
    EgenskaperDlg::LesFraDialog(objekt);
    e->hoeydejustering = hoeydejustering_->isChecked();
    // The same in the other direction: the target keeps its own cross-section and takes the
    // options from the working copy.
    Tverrprofil* vist = e->tegner.GiTverrprofil();
    e->tegner = tegner_;
    e->tegner.SettTverrprofil(vist);
}

void TverrprofilVinduEgenskaperDlg::Tegnervalg() {
    auto dlg = LTverrprofilTegnerDlg::Opprett(&tegner_, this);
    const int resultat = dlg->Execute();
    PostKommando(resultat);
}

int KjoerTverrprofilEgenskaper(GrafiskVindu::Vindu& vindu, TverrprofilVinduEgenskaper& egenskaper) {
    TverrprofilVinduEgenskaperDlg dlg(egenskaper, &vindu);
    return GrafiskVindu::KjoerEgenskaperDlg(vindu, dlg);
}
