/*
 * Gives dialogs and property pages a presets button and moves values between the settings object,
 * the controls and saved presets. Choosing, saving and browsing presets work on a clone of the
 * settings object, which itself is written only by TransferData on OK or Apply. DialogBase holds
 * the shared logic, while Dialog and PropertyPage connect it to their own set-up and closing. The
 * base set-up must run first, then the button is made, and then the controls are filled.
 * PostKommando closes the dialog or sheet only when the chain key is held.
 */
#include "ui/gui/presets/OppsettDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "toolkit/controls/ThemeButton.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/presets/ValgDlg.h"
#include "ui/presets/Oppsett.h"

#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace Oppsett {

namespace {

// One menu chooser shared by the dialogs and pages with presets; while it is empty, VisMeny shows
// the real menu.
DialogBase::MenyVelger& velger() {
    static DialogBase::MenyVelger v;
    return v;
}

// The picture of the presets button: a small card index of three sheets.
QImage knappBilde() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));  // transparent in a tool button
    QPainter p(&image);
    // Drawn from back to front: the sheets start at (2,2), (4,5) and (6,8), and each white fill
    // covers part of the one before. The two lines after the loop fall on the front sheet.
    for (int i = 0; i < 3; ++i) {
        const QRect r(2 + 2 * i, 2 + 3 * i, 10, 8);
        p.fillRect(r, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(r);
    }
    p.drawLine(8, 11, 13, 11);
    p.drawLine(8, 13, 12, 13);
    return image;
}

// Read at the moment of the call. The right button counts as well as Shift, since a menu item can
// be chosen with it.
bool kjedeTast() {
    return platform::IsInputDown(platform::InputKey::Shift) || platform::IsInputDown(platform::InputKey::RightButton);
}

void visFeil(QWidget* owner, const std::exception& e) {
    platform::MessageBox(e.what(), tkl::LoadStringA(6109), platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
}

// Keeps the presets button in the corner and turns its double click into "Åpne...".
class KnappFilter : public QObject {
public:
    // Made with the window as parent, which both ties its lifetime to the window and lets
    // eventFilter tell the window from the button.
    KnappFilter(QObject* parent, std::function<void()> plasser, std::function<void()> dobbeltklikk)
        : QObject(parent), plasser_(std::move(plasser)), dobbeltklikk_(std::move(dobbeltklikk)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Watches both window and button. When Plasser itself resizes the button this runs once
        // more, but setting the same geometry again sends no new Resize, so it ends there.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) plasser_();
        // Only a double click on the button counts, not one on the window behind it. Returning
        // true keeps the event from the button, which would otherwise handle it as one more press.
        if (event->type() == QEvent::MouseButtonDblClick && watched != parent()) {
            dobbeltklikk_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> plasser_;
    std::function<void()> dobbeltklikk_;
};

}  // namespace

DialogBase::~DialogBase() = default;

void DialogBase::SettMenyVelger(MenyVelger v) { velger() = std::move(v); }

void DialogBase::TransferData(Retning retning) {
    switch (retning) {
    case Retning::TilKontroller: SkrivTilDialog(GiObjekt()); break;
    case Retning::FraKontroller: LesFraDialog(GiObjekt()); break;
    case Retning::Stoerrelse: break;
    }
}

// Needs a window that the base has already set up. The button is not a default button, so Enter
// does not trigger it, and it is shown explicitly because Qt does not show a child added to a
// visible window.
void DialogBase::LagOppsettKnapp(QWidget* vindu) {
    vindu_ = vindu;
    knapp_ = new tkl::owl::ToolButton(vindu, kOppsettKnapp, knappBilde(), std::string(), 0, 0, 24, 24);
    knapp_->setToolTip(platform::toQt(tkl::LoadStringA(kTipsTekst)));
    knapp_->setAutoDefault(false);
    knapp_->setDefault(false);
    QObject::connect(knapp_, &QPushButton::clicked, vindu, [this] { KlikkOppsettKnapp(); });
    auto* filter = new KnappFilter(
        vindu, [this] { Plasser(); },
        [this] {
            try {
                AapneOppsett();
            } catch (const std::exception& e) {
                visFeil(vindu_, e);
            }
        });
    vindu->installEventFilter(filter);
    knapp_->installEventFilter(filter);
    filter_ = filter;
    Plasser();
    knapp_->show();
    knapp_->raise();
}

void DialogBase::Plasser() {
    if (!knapp_ || !vindu_) return;
    // 34 is the size of 24 plus a margin of 10: in a window of 400 by 300 the button stands at
    // (366,266) and ends 10 pixels from both edges.
    knapp_->setGeometry(vindu_->width() - 34, vindu_->height() - 34, 24, 24);
    knapp_->raise();
}

int DialogBase::VisMeny(const std::vector<std::string>& navn) {
    if (velger()) return velger()(navn);
    QMenu meny(vindu_);
    std::vector<QAction*> actions;
    for (const std::string& n : navn) actions.push_back(meny.addAction(platform::toQt(n)));
    // The separator is not put in actions, so the numbering runs on past the names: with three
    // presets, 3 is the item that opens the presets dialog and 4 the one that saves.
    meny.addSeparator();
    actions.push_back(meny.addAction(platform::toQt(tkl::LoadStringA(kAapneTekst))));
    actions.push_back(meny.addAction(platform::toQt(tkl::LoadStringA(kLagreTekst))));
    // Opens to the left of the button, as a right-aligned menu.
    const QPoint corner = knapp_->mapToGlobal(QPoint(0, 0));
    QAction* chosen = meny.exec(QPoint(corner.x() - meny.sizeHint().width(), corner.y()));
    for (std::size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen) return static_cast<int>(i);
    return -1;
}

void DialogBase::KlikkOppsettKnapp() {
    try {
        const std::vector<std::string> navn = GiNavn(GiObjekt().Tag(), 7);
        // With no presets there is nothing to choose from, so the click goes straight to naming
        // and saving the current values.
        if (navn.empty()) {
            Lagre();
            return;
        }
        const int valg = VisMeny(navn);
        const int n = static_cast<int>(navn.size());
        if (valg < 0) return;
        if (valg < n)
            BrukOppsett(navn[valg]);
        else if (valg == n)
            AapneOppsett();
        else if (valg == n + 1)
            Lagre();
    } catch (const std::exception& e) {
        visFeil(vindu_, e);
    }
}

// The controls are read into a clone, so saving a preset does not change the settings object, even
// if the user cancels the dialog later.
void DialogBase::Lagre() {
    std::unique_ptr<Persistent::Class> kopi = GiObjekt().Clone();
    LesFraDialog(*kopi);
    LagreNytt(vindu_, *kopi);
}

void DialogBase::BrukOppsett(const std::string& navn) {
    std::unique_ptr<Persistent::Class> kopi = GiObjekt().Clone();
    // A preset that cannot be read is not shown at all, not half of it.
    if (!Aapne(navn, *kopi)) {
        platform::MessageBox(tkl::LoadStringA(6110), tkl::LoadStringA(6109), platform::MB_OK | platform::MB_ICONERROR,
                             vindu_);
        return;
    }
    // Reached only after a complete read. The settings object follows when the dialog is closed
    // with OK, which the posted command does at once if the chain key is held.
    SkrivTilDialog(*kopi);
    MerkBrukt(navn, GiObjekt().Tag());
    PostKommando(StandardDialog::IDOK);
}

// The clone carries the current control values into the presets dialog and brings a chosen preset
// back. On another result than OK the controls are left alone, but the result is still passed on,
// so with the chain key held a cancel is sent as well.
void DialogBase::AapneOppsett() {
    std::unique_ptr<Persistent::Class> kopi = GiObjekt().Clone();
    LesFraDialog(*kopi);
    auto dlg = OpprettValgDlg(vindu_, platform::fromQt(vindu_->windowTitle()), *kopi);
    const int resultat = dlg->Execute();
    if (resultat == StandardDialog::IDOK) SkrivTilDialog(*kopi);
    PostKommando(resultat);
}

// ---------------------------------------------------------------------------

Dialog::Dialog(QWidget* parent, int resourceId, bool centreOnParent)
    : StandardDialog(parent, resourceId, centreOnParent) {}

void Dialog::SetupWindow() {
    StandardDialog::SetupWindow();
    LagOppsettKnapp(this);
    TransferData(Retning::TilKontroller);
}

void Dialog::EvCommand(int id) {
    // The controls are read before the base handles OK, so an exception from LesFraDialog stops
    // the command before the base sees it.
    if (id == IDOK) TransferData(Retning::FraKontroller);
    StandardDialog::EvCommand(id);
}

void Dialog::PostKommando(int id) {
    // The key is tested now, not when the queued call runs, as the user may have let go by then.
    // Queuing lets the current click or menu finish before the dialog closes.
    if (!kjedeTast()) return;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            try {
                EvCommand(id);
            } catch (const std::exception& e) {
                visFeil(this, e);
            }
        },
        Qt::QueuedConnection);
}

PropertyPage::PropertyPage(StandardPropertySheet* sheet, int resourceId, const std::string& title)
    : StandardPropertyPage(sheet, resourceId, title) {}

void PropertyPage::SetupWindow() {
    StandardPropertyPage::SetupWindow();
    LagOppsettKnapp(this);
    TransferData(Retning::TilKontroller);
}

// Refusal can only come as an exception from LesFraDialog, because the result is true in both
// cases.
bool PropertyPage::Apply() {
    // A page that was never shown has no values of its own to give.
    if (!IsSetUp()) return true;
    TransferData(Retning::FraKontroller);
    return true;
}

void PropertyPage::PostKommando(int id) {
    if (!kjedeTast()) return;
    StandardPropertySheet* sheet = Sheet();
    if (!sheet) return;
    // Queued on the sheet, since the command concerns the sheet and not this page alone. Qt drops
    // the call if the sheet is destroyed first.
    QMetaObject::invokeMethod(
        sheet,
        [sheet, id] {
            try {
                sheet->EvCommand(id);
            } catch (const std::exception& e) {
                visFeil(sheet, e);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace Oppsett
