/*
 * Turns a close with IDOK into the dialog's action, lets an add dialog report its end to the table
 * view, and builds the title, text line and insert-position group of the point-table dialogs.
 * Utfoer, which the add and edit templates in the header supply, does the actual table work. The
 * end of an add dialog is reported once, by whichever of done, an accepted closeEvent or the
 * destructor comes first. The insert-position functions find their radio buttons by control id, so
 * Lag must have run before the others can find one.
 */
#include "ui/gui/dialog/ElementDlg.h"

#include "core/numformat/TallFormat.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------
// ElementDlg

ElementDlg::ElementDlg(QWidget* parent, int resourceId, int captionId) : StandardDialog(parent, resourceId) {
    if (captionId != 0) setWindowTitle(platform::toQt(tkl::LoadStringA(captionId)));
}

ElementDlg::ElementDlg(QWidget* parent, int resourceId, const std::string& caption)
    : StandardDialog(parent, resourceId) {
    setWindowTitle(platform::toQt(caption));
}

// Lukk goes straight to the StandardDialog version for this reason: an edit dialog that closed
// with IDOK through here after its change would run Utfoer again.
void ElementDlg::CloseWindow(int retValue) {
    if (retValue == IDOK) Utfoer();
    else StandardDialog::CloseWindow(retValue);
}

// ---------------------------------------------------------------------------
// ElementTilfoeyDlg

ElementTilfoeyDlg::ElementTilfoeyDlg(QWidget* parent, int resourceId, int captionId)
    : ElementDlg(parent, resourceId, captionId) {}

ElementTilfoeyDlg::ElementTilfoeyDlg(QWidget* parent, int resourceId, const std::string& caption)
    : ElementDlg(parent, resourceId, caption) {}

ElementTilfoeyDlg::~ElementTilfoeyDlg() { TellView(); }

void ElementTilfoeyDlg::SetupWindow() {
    ElementDlg::SetupWindow();
    if (auto* add = qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(this, IDOK)))
        add->setText(platform::toQt(tkl::LoadStringA(kTilfoey)));
}

void ElementTilfoeyDlg::MerkTilfoeyd() {
    if (auto* close = qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(this, IDCANCEL)))
        close->setText(platform::toQt(tkl::LoadStringA(kLukk)));
}

void ElementTilfoeyDlg::TellView() {
    if (told_) return;
    // Set before the call, so that a view which closes the dialog in answer does not bring about a
    // second notification.
    told_ = true;
    if (auto* view = dynamic_cast<TabellViewBase*>(parentWidget())) view->EvParentNotify(this);
}

void ElementTilfoeyDlg::done(int result) {
    TellView();
    ElementDlg::done(result);
}

void ElementTilfoeyDlg::closeEvent(QCloseEvent* event) {
    ElementDlg::closeEvent(event);
    // A refused close leaves the dialog open, so the view must go on knowing it.
    if (event->isAccepted()) TellView();
}

// ---------------------------------------------------------------------------
// Layer-boundary point tables

QLabel* LagTDTekst(QWidget* dialog, int tekstId) {
    auto* label = new QLabel(platform::toQt(tkl::LoadStringA(tekstId)), dialog);
    tkl::owl::SetControlId(label, 101);
    return label;
}

std::string TDTilfoeyTittel(double profilnummer) {
    const TallFormat* format = HentTallFormat(Profilnummer);
    return tkl::LoadStringA(5800) + " (" + tkl::LoadStringA(5801) + " " +
           tkl::FormatNumber(profilnummer, format->Desimaler, true, 0) + ")";
}

QGroupBox* Innsettingsgruppe::Lag(QWidget* dialog) {
    auto* box = new QGroupBox(QStringLiteral("Innsettingspunkt i listen"), dialog);
    tkl::owl::SetControlId(box, kGruppe);
    auto* layout = new QVBoxLayout(box);
    const struct {
        int id;
        const char* text;
    } buttons[] = {{kOeverst, "Ø&verst"}, {kFoerMerket, "&Før merket"}, {kEtterMerket, "&Etter merket"}, {kNederst, "&Nederst"}};
    for (const auto& b : buttons) {
        auto* radio = new QRadioButton(platform::toQt(b.text), box);
        tkl::owl::SetControlId(radio, b.id);
        layout->addWidget(radio);
    }
    return box;
}

void Innsettingsgruppe::SettFoerste(QWidget* dialog) {
    if (auto* first = qobject_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dialog, kOeverst))) first->setChecked(true);
}

// With row 4 selected in a table of 10 elements, the buttons give 0, 4, 5 and 10 from top to
// bottom.
unsigned Innsettingsgruppe::Posisjon(const QWidget* dialog) {
    int valgt = -1;
    const int ids[] = {kOeverst, kFoerMerket, kEtterMerket, kNederst};
    for (int k = 0; k < 4; ++k) {
        auto* b = qobject_cast<const QAbstractButton*>(tkl::owl::GetDlgItem(dialog, ids[k]));
        // A checked but disabled button does not count; valgt then stays -1 and the result is r,
        // the same as for the button before the selected row.
        if (b && b->isChecked() && b->isEnabled()) {
            valgt = k;
            break;
        }
    }
    unsigned r = 0;
    unsigned n = 0;
    // Under any other kind of parent both r and n stay 0, so the bottom position is 0 too.
    if (auto* view = dynamic_cast<const TabellViewBase*>(dialog->parentWidget())) {
        r = view->GetCurrentRow() < 0 ? 0u : static_cast<unsigned>(view->GetCurrentRow());
        if (view->GiDokument()) n = view->GiDokument()->GiAntall();
    }
    switch (valgt) {
    case 0: return 0;
    case 1: return r;
    case 2: return r + 1;
    case 3: return n;
    default: return r;
    }
}
