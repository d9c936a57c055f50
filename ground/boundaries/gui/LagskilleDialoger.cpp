/*
 * Builds, lays out and reads the controls of the measured boundaries' point dialogs and of the
 * centre-line height dialog. Constructors only create controls; positions and the fixed window
 * size come later, in Plasser or SetupWindow, because they are computed from the dialog's font at
 * that moment. Buttons and insert-position choices are found again by control id instead of being
 * kept as members. Values pass between fields and callers as a plain list in field order, and a
 * field without a number stops the reading.
 */
#include "ground/boundaries/gui/LagskilleDialoger.h"
#include "core/gui/NumberFieldKinds.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <stdexcept>

namespace {

QLabel* Tekst(QWidget* dialog, const char* tekst) { return new QLabel(platform::toQt(tekst), dialog); }

// The dialog's width and height in dialog units.
constexpr int kBredde = 200;
// The frame around the fields: at (6, 36), 130 wide, a row of 14 per field.
constexpr int kRammeY = 36;
constexpr int kRammeBredde = 130;
constexpr int kRadhoeyde = 14;
constexpr int kRammeTillegg = 16;  // above the first and below the last row
// The insert-position group under the frame, and its buttons inside.
constexpr int kGruppeAvstand = 8;
constexpr int kGruppeHoeyde = 64;
constexpr int kGruppeBunn = 7;

// Two fields give 2 * 14 + 16 = 44 dialog units.
int RammeHoeyde(std::size_t felter) { return static_cast<int>(felter) * kRadhoeyde + kRammeTillegg; }

}  // namespace

// ---------------------------------------------------------------------------
// Dialog units

DialogEnheter::DialogEnheter(const QWidget* dialog) {
    const QFontMetrics fm(dialog->font());
    static const QString alfabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average width of the 52 letters, rounded to the nearest pixel in integer steps: an advance
    // of 364 gives 364 / 26 = 14, then (14 + 1) / 2 = 7. The lower limit of 1 keeps controls from
    // collapsing to zero size.
    baseX_ = std::max(1, (fm.horizontalAdvance(alfabet) / 26 + 1) / 2);
    baseY_ = std::max(1, fm.height());
}

// Adding half the divisor rounds non-negative values to nearest: with a base of 7, 6 units give
// (42 + 2) / 4 = 11 pixels.
int DialogEnheter::X(int dlu) const { return (dlu * baseX_ + 2) / 4; }

int DialogEnheter::Y(int dlu) const { return (dlu * baseY_ + 4) / 8; }

void LagKnapper(QWidget* dialog) {
    auto knapp = [dialog](int id, const char* tekst) {
        auto* b = new QPushButton(platform::toQt(tekst), dialog);
        tkl::owl::SetControlId(b, id);
        return b;
    };
    knapp(StandardDialog::IDOK, "OK")->setDefault(true);
    knapp(StandardDialog::IDCANCEL, "Avbryt");
    // Shown by the dialog base when the dialog has a help topic.
    knapp(StandardDialog::IDHELP, "Hjelp")->hide();
}

// The y step is taken even when a button is missing or hidden, so each keeps its own slot: 8, 26
// and 44.
void PlasserKnapper(QWidget* dialog, const DialogEnheter& du, int x) {
    const int ids[] = {StandardDialog::IDOK, StandardDialog::IDCANCEL, StandardDialog::IDHELP};
    int y = 8;
    for (int id : ids) {
        if (QWidget* b = tkl::owl::GetDlgItem(dialog, id)) b->setGeometry(du.Rekt(x, y, 44, 14));
        y += 18;
    }
}

// ---------------------------------------------------------------------------
// PunktDlgDel

PunktDlgDel::PunktDlgDel(QWidget* dialog, const PunktDlgOppsett& oppsett, QLabel* tekst)
    : dialog_(dialog), oppsett_(oppsett), tekst_(tekst) {
    // A caption already set on the dialog wins; the kind's own is only a fallback.
    if (oppsett_.tittel && dialog->windowTitle().isEmpty()) dialog->setWindowTitle(platform::toQt(oppsett_.tittel));
    lagskille_ = Tekst(dialog, "Lagskille:");
    metodeLedetekst_ = Tekst(dialog, "Reg.metode:");
    metode_ = Tekst(dialog, oppsett_.metode);
    auto* ramme = new QFrame(dialog);
    ramme->setFrameShape(QFrame::Box);
    ramme->setFrameShadow(QFrame::Sunken);
    // Puts the frame at the bottom of the stacking order, so that it does not cover the controls
    // placed inside its rectangle.
    ramme->lower();
    ramme_ = ramme;
    for (const PunktFelt& f : oppsett_.felter) {
        auto* felt = new tkl::owl::TFloatEdit(dialog, f.id, f.bredde, f.desimaler);
        felt->SetKind(RoadFieldKind(f.format));
        auto* ledetekst = Tekst(dialog, f.ledetekst);
        ledetekst->setBuddy(felt);
        // Label, field and unit are appended together, so one index addresses the same row in all
        // three lists; Plasser depends on that.
        ledetekster_.push_back(ledetekst);
        felter_.push_back(felt);
        enheter_.push_back(Tekst(dialog, f.enhet));
    }
    LagKnapper(dialog);
}

void PunktDlgDel::Plasser(QGroupBox* gruppe) {
    const DialogEnheter du(dialog_);
    lagskille_->setGeometry(du.Rekt(6, 8, 58, 10));
    if (tekst_) tekst_->setGeometry(du.Rekt(64, 8, 80, 10));
    metodeLedetekst_->setGeometry(du.Rekt(6, 20, 58, 10));
    metode_->setGeometry(du.Rekt(64, 20, 80, 10));
    const int rammeHoeyde = RammeHoeyde(felter_.size());
    ramme_->setGeometry(du.Rekt(6, kRammeY, kRammeBredde, rammeHoeyde));
    const int x = oppsett_.feltX;
    for (std::size_t i = 0; i < felter_.size(); ++i) {
        // The first row starts at 36 + 12 = 48 and the second at 62; fields 12 high leave 2 units
        // between rows.
        const int y = kRammeY + 12 + static_cast<int>(i) * kRadhoeyde;
        // Starting at 12 and x - 14 wide, the label ends 2 units before the field.
        ledetekster_[i]->setGeometry(du.Rekt(12, y + 1, x - 14, 10));
        felter_[i]->setGeometry(du.Rekt(x, y, 36, 12));
        enheter_[i]->setGeometry(du.Rekt(x + 40, y + 1, 20, 10));
    }
    // With two fields the frame ends at 36 + 44 = 80. Without a group the dialog is then 87 units
    // high; with one, the group starts at 88 and ends at 152, which makes the dialog 159 high.
    int bunn = kRammeY + rammeHoeyde;
    if (gruppe) {
        const int gy = bunn + kGruppeAvstand;
        gruppe->setGeometry(du.Rekt(6, gy, kRammeBredde, kGruppeHoeyde));
        // The radio buttons one under the other inside the group, in their order.
        delete gruppe->layout();
        // With the layout gone, the positions set here are not recomputed. They count from the
        // group's own top: 12, 24, 36 and 48, so the last button ends at 60 of the 64 units.
        const int ids[] = {Innsettingsgruppe::kOeverst, Innsettingsgruppe::kFoerMerket, Innsettingsgruppe::kEtterMerket,
                           Innsettingsgruppe::kNederst};
        int ry = 12;
        for (int id : ids) {
            if (QWidget* b = tkl::owl::GetDlgItem(gruppe, id)) b->setGeometry(du.Rekt(10, ry, 100, 12));
            ry += 12;
        }
        bunn = gy + kGruppeHoeyde;
    }
    PlasserKnapper(dialog_, du);
    dialog_->setFixedSize(du.X(kBredde), du.Y(bunn + kGruppeBunn));
}

bool PunktDlgDel::Les(std::vector<double>& verdier) const {
    verdier.clear();
    // What the fields give back: the point's own values where they were not typed.
    for (const tkl::owl::TFloatEdit* f : felter_) {
        const std::optional<double> v = f->Value();
        // On failure the list holds just the values before the failing field, so callers must
        // check the result before using it.
        if (!v) return false;
        verdier.push_back(*v);
    }
    return true;
}

void PunktDlgDel::Skriv(const std::vector<double>& verdier) {
    // The shorter list decides: surplus values are ignored and surplus fields keep their content.
    for (std::size_t i = 0; i < felter_.size() && i < verdier.size(); ++i) felter_[i]->SetValue(verdier[i]);
}

void PunktDlgDel::FokusFoerste() {
    if (felter_.empty()) return;
    felter_[0]->setFocus();
    felter_[0]->selectAll();
}

void PunktDlgDel::VisFeil() {
    platform::MessageBox(tkl::LoadStringA(oppsett_.feilTekst), tkl::LoadStringA(oppsett_.feilTittel),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION, dialog_);
}

// Must run after Plasser, since it reads the width and the group's position set there. A group
// whose top is at pixel 176 leaves a dialog 175 high.
void KuttVedGruppe(QWidget* dialog, QGroupBox* gruppe) {
    gruppe->setEnabled(false);
    const int ids[] = {Innsettingsgruppe::kOeverst, Innsettingsgruppe::kFoerMerket, Innsettingsgruppe::kEtterMerket,
                       Innsettingsgruppe::kNederst};
    for (int id : ids) {
        // A button disabled by itself stays disabled even if the group is enabled again later.
        if (QWidget* b = tkl::owl::GetDlgItem(gruppe, id)) b->setEnabled(false);
    }
    // The window keeps its place and width and ends just above the group.
    dialog->setFixedSize(dialog->width(), std::max(1, gruppe->geometry().top() - 1));
}

// ---------------------------------------------------------------------------
// SenterhoeydeDlg

SenterhoeydeDlg::SenterhoeydeDlg(QWidget* parent, int ressurs, double hoeyde, int feilTekst, int feilTittel)
    : StandardDialog(parent, ressurs), hoeyde_(hoeyde), feilTekst_(feilTekst), feilTittel_(feilTittel) {
    setWindowTitle(platform::toQt("Senterlinjehøyde"));
    ledetekst_ = Tekst(this, "Senterlinjehøyde:");
    // Here 101 is the number field itself, whereas in the point dialogs that id belongs to the
    // surface text.
    felt_ = new tkl::owl::TFloatEdit(this, 101, 7, 2);
    // The centre row's value of a chained boundary, of that row's kind.
    felt_->SetKind(RoadFieldKind(KjedetForsteVerdiArt(true)));
    ledetekst_->setBuddy(felt_);
    enhet_ = Tekst(this, "m");
    LagKnapper(this);
}

void SenterhoeydeDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    const DialogEnheter du(this);
    ledetekst_->setGeometry(du.Rekt(7, 11, 70, 10));
    felt_->setGeometry(du.Rekt(80, 10, 40, 12));
    enhet_->setGeometry(du.Rekt(124, 11, 12, 10));
    PlasserKnapper(this, du, 160);
    // Without its Help button the dialog ends under Avbryt.
    const QWidget* hjelp = tkl::owl::GetDlgItem(this, IDHELP);
    // Help ends at 44 + 14 = 58 and Avbryt at 26 + 14 = 40; 8 units of margin give 66 and 48. The
    // test is isHidden because isVisible is also false for every child of a window not yet shown.
    setFixedSize(du.X(211), du.Y(hjelp && !hjelp->isHidden() ? 66 : 48));
    // kNotGiven is a marker and not a height, so the field is left empty instead of showing it.
    if (hoeyde_ != kNotGiven) felt_->SetValue(hoeyde_);
    felt_->setFocus();
    felt_->selectAll();
}

// Only OK reads the field; any other code closes with hoeyde_ unchanged.
void SenterhoeydeDlg::CloseWindow(int retValue) {
    if (retValue == IDOK) {
        const std::optional<double> hoeyde = felt_->Value();
        if (!hoeyde) {
            platform::MessageBox(tkl::LoadStringA(feilTekst_), tkl::LoadStringA(feilTittel_),
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
            // Returning before the base call is what keeps the dialog open, with the typed text
            // still in place.
            return;
        }
        hoeyde_ = *hoeyde;
        // Runs before the base class closes the dialog, so an override such as LagskilleSenterDlgT
        // has updated its element by then.
        Bekreft(hoeyde_);
    }
    StandardDialog::CloseWindow(retValue);
}
