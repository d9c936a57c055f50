/*
 * Lets the user manage saved presets in two dialogs built on one base, which holds the list and
 * the renaming and deleting. ValgDlg applies, updates or creates presets, and NyttOppsettDlg asks
 * for the name of a new one. Both work on an object and a tag supplied by the caller. A command
 * falls through from the derived EvCommand to the base and then to StandardDialog, and button
 * clicks enter through Kommando, which reports exceptions. LagreNytt runs the naming dialog until
 * a name is accepted or the user gives up.
 */
#include "ui/gui/presets/ValgDlg.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/InputDialog.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/presets/Oppsett.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Oppsett {

namespace {

int melding(QWidget* owner, int textId, int captionId, unsigned flags) {
    return platform::MessageBox(tkl::LoadStringA(textId), tkl::LoadStringA(captionId), flags, owner);
}

bool bekreftOverskriving(QWidget* owner, int textId, int captionId, unsigned flags) {
    return platform::ConfirmOverwrite(tkl::LoadStringA(textId), tkl::LoadStringA(captionId), flags, owner);
}

// Holding Shift skips the confirmation in Slett and Oppdater.
bool shift() { return platform::IsInputDown(platform::InputKey::Shift); }

}  // namespace

// ---------------------------------------------------------------------------

ValgBaseDlg::ValgBaseDlg(QWidget* parent, Persistent::Class& objekt, int resourceId)
    : StandardDialog(parent, resourceId, true), objekt_(objekt), liste_(new QListWidget(this)) {
    // The base makes the list but does not place it; the derived constructors put it into their
    // own grids.
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(liste_, &QListWidget::itemSelectionChanged, this, [this] { OppdaterKnapper(); });
}

// The buttons are updated after the filling because an unchanged, empty selection sends no signal,
// and they would otherwise start enabled.
void ValgBaseDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    FyllListe();
    OppdaterKnapper();
}

void ValgBaseDlg::FyllListe() {
    liste_->clear();
    for (const std::string& navn : GiNavn(Tag(), 0)) liste_->addItem(platform::toQt(navn));
}

// An empty string stands for no selection, so the commands test for it before they do their work.
std::string ValgBaseDlg::Valgt() const {
    const QList<QListWidgetItem*> items = liste_->selectedItems();
    return items.isEmpty() ? std::string() : platform::fromQt(items.front()->text());
}

void ValgBaseDlg::OppdaterKnapper() {
    const bool valgt = !liste_->selectedItems().isEmpty();
    // A missing button is skipped, which lets a dialog be set up without one of them.
    for (int id : {kOmdoep, kSlett})
        if (QWidget* w = tkl::owl::GetDlgItem(this, id)) w->setEnabled(valgt);
}

// The entry for Qt slots, which must not let exceptions out. EvCommand itself does not catch, so a
// direct caller gets the exception.
void ValgBaseDlg::Kommando(int id) {
    try {
        EvCommand(id);
    } catch (const std::exception& e) {
        platform::MessageBox(e.what(), tkl::LoadStringA(6109), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
}

void ValgBaseDlg::EvCommand(int id) {
    switch (id) {
    case kOmdoep: Omdoep(); break;
    case kSlett: Slett(); break;
    default: StandardDialog::EvCommand(id); break;
    }
}

// Checks run from cheap to lasting: no selection, cancel, unchanged name, invalid name, name in
// use. The stored preset is renamed only when they have passed, and the list is changed last.
void ValgBaseDlg::Omdoep() {
    const std::string gammelt = Valgt();
    if (gammelt.empty()) return;
    tkl::owl::TInputDialogEx input(this, tkl::LoadStringA(6101), tkl::LoadStringA(6100), gammelt);
    if (input.Execute() != IDOK) return;
    const std::string nytt = Trim(input.GetBuffer());
    // Must come before the test for an existing name, since the old name is itself found there and
    // would be reported as taken.
    if (nytt == gammelt) return;
    if (!GyldigNavn(nytt)) {
        // An empty name gets its own message; other invalid names share one.
        melding(this, nytt.empty() ? 6117 : 6112, 6109, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (Finnes(nytt, Tag())) {
        melding(this, 6107, 6108, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // An exception here skips the list changes below, so the list keeps showing the old name.
    GiNyttNavn(gammelt, nytt, Tag());  // a refusal of the file system reaches the caller's report
    // takeItem hands the item over to the caller, so it has to be deleted here.
    for (QListWidgetItem* item : liste_->findItems(platform::toQt(gammelt), Qt::MatchExactly))
        delete liste_->takeItem(liste_->row(item));
    liste_->addItem(platform::toQt(nytt));
    // In an unsorted list the renamed preset stays last, where addItem put it.
    if (liste_->isSortingEnabled()) liste_->sortItems();
    const auto found = liste_->findItems(platform::toQt(nytt), Qt::MatchExactly);
    // Selecting the new name keeps the buttons enabled, and in the naming dialog it also copies
    // the name into the field.
    if (!found.isEmpty()) liste_->setCurrentItem(found.front());
}

void ValgBaseDlg::Slett() {
    const std::string navn = Valgt();
    if (navn.empty()) return;
    if (!shift() &&
        !bekreftOverskriving(this, 6103, 6104, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION))
        return;
    // The qualified name is needed: inside this class a plain Slett would find the method and not
    // the function that deletes the preset. The row is removed afterwards, so a failed deletion
    // keeps it in the list.
    Oppsett::Slett(navn, Tag());
    for (QListWidgetItem* item : liste_->findItems(platform::toQt(navn), Qt::MatchExactly))
        delete liste_->takeItem(liste_->row(item));
}

// ---------------------------------------------------------------------------

ValgDlg::ValgDlg(QWidget* parent, const std::string& caption, Persistent::Class& objekt)
    : ValgBaseDlg(parent, objekt, 6102), caption_(caption) {
    setWindowTitle(QStringLiteral("Oppsett"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(platform::toQt("Lagrede oppsett:"), this), 0, 0);
    // The list spans rows 1 to 9 beside the buttons. Row 4 takes the spare height, which parts the
    // closing buttons above it from the editing buttons below.
    grid->addWidget(liste_, 1, 0, 9, 1);
    QPushButton* bruk = LagKnapp(this, kBruk, "&Bruk");
    bruk->setDefault(true);
    grid->addWidget(bruk, 1, 1);
    grid->addWidget(LagKnapp(this, IDCANCEL, "&Lukk"), 2, 1);
    QPushButton* hjelp = LagKnapp(this, IDHELP, "&Hjelp");
    hjelp->hide();
    grid->addWidget(hjelp, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(LagKnapp(this, kNy, "&Nytt..."), 5, 1);
    grid->addWidget(LagKnapp(this, kOppdater, "Opp&dater"), 6, 1);
    grid->addWidget(LagKnapp(this, kOmdoep, "&Omdøp..."), 7, 1);
    grid->addWidget(LagKnapp(this, kSlett, "&Slett"), 8, 1);
    // The ids are looked up again, so the buttons must already have been made with them. Going
    // through Kommando gives each one the same error report.
    for (int id : {kBruk, kNy, kOppdater, kOmdoep, kSlett}) {
        auto* b = static_cast<QPushButton*>(tkl::owl::GetDlgItem(this, id));
        QObject::connect(b, &QPushButton::clicked, this, [this, id] { Kommando(id); });
    }
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { Kommando(kBruk); });
}

void ValgDlg::SetupWindow() {
    ValgBaseDlg::SetupWindow();
    // The caption replaces the title from the constructor; AapneOppsett passes the title of the
    // window that owns the presets.
    if (!caption_.empty()) setWindowTitle(platform::toQt(caption_));
}

void ValgDlg::OppdaterKnapper() {
    ValgBaseDlg::OppdaterKnapper();
    const bool valgt = !liste_->selectedItems().isEmpty();
    for (int id : {kBruk, kOppdater})
        if (QWidget* w = tkl::owl::GetDlgItem(this, id)) w->setEnabled(valgt);
}

void ValgDlg::EvCommand(int id) {
    switch (id) {
    case kBruk: Bruk(); break;
    case kOppdater: Oppdater(); break;
    case kNy: Ny(); break;
    default: ValgBaseDlg::EvCommand(id); break;
    }
}

// Reads the preset straight into the object of the caller, and OK tells the caller to show it. If
// the read fails the dialog stays open, so the caller never gets OK for that attempt.
void ValgDlg::Bruk() {
    const std::string navn = Valgt();
    if (navn.empty()) return;
    if (!Aapne(navn, objekt_)) {
        melding(this, 6110, 6109, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    MerkBrukt(navn, Tag());  // a lost order is no reason to refuse the preset
    CloseWindow(IDOK);
}

void ValgDlg::Oppdater() {
    const std::string navn = Valgt();
    if (navn.empty()) return;
    if (!shift() &&
        !bekreftOverskriving(this, 6105, 6106, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION))
        return;
    // Saves the values the caller handed in, which for AapneOppsett are those in the controls when
    // the dialog opened. The dialog stays open afterwards.
    Lagre(navn, objekt_, false);
}

void ValgDlg::Ny() {
    // The presets dialog ends after the naming dialog, as if closed.
    LagreNytt(parentWidget(), objekt_);
    // Cancel and not OK, because no preset was read into the object and the caller has nothing to
    // show.
    CloseWindow(IDCANCEL);
}

// ---------------------------------------------------------------------------

NyttOppsettDlg::NyttOppsettDlg(QWidget* parent, std::string& navn, Persistent::Class& objekt)
    : ValgBaseDlg(parent, objekt, 6101), navn_(navn), felt_(new tkl::owl::TEditWithHelp(this, kNavn)) {
    setWindowTitle(platform::toQt("Lagre oppsett"));
    liste_->setSortingEnabled(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(platform::toQt("Navn:"), this), 0, 0);
    grid->addWidget(felt_, 1, 0);
    grid->addWidget(liste_, 2, 0, 6, 1);
    QPushButton* ok = LagKnapp(this, IDOK, "OK");
    ok->setDefault(true);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(LagKnapp(this, IDCANCEL, "Avbryt"), 2, 1);
    QPushButton* hjelp = LagKnapp(this, IDHELP, "&Hjelp");
    hjelp->hide();
    grid->addWidget(hjelp, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(LagKnapp(this, kOmdoep, "&Omdøp..."), 5, 1);
    grid->addWidget(LagKnapp(this, kSlett, "&Slett"), 6, 1);
    for (int id : {kOmdoep, kSlett}) {
        auto* b = static_cast<QPushButton*>(tkl::owl::GetDlgItem(this, id));
        QObject::connect(b, &QPushButton::clicked, this, [this, id] { Kommando(id); });
    }
    // The user types the name first: the dialog opens with the focus in its field,
    // and Tab goes on to the list (which was made first).
    setTabOrder(felt_, liste_);
    felt_->setFocus(Qt::OtherFocusReason);
    // Typing clears the selection, so renaming and deleting apply only to a name picked in the
    // list. While a picked name is being copied into the field the flag holds this back; without
    // it the copy would undo the selection that caused it.
    QObject::connect(felt_, &QLineEdit::textChanged, this, [this] {
        if (!kopierer_) liste_->clearSelection();
    });
    QObject::connect(liste_, &QListWidget::itemSelectionChanged, this, [this] {
        const std::string valgt = Valgt();
        // Clearing the selection while typing also comes here; returning keeps the typed text from
        // being replaced by an empty one.
        if (valgt.empty()) return;
        kopierer_ = true;
        felt_->setText(platform::toQt(valgt));
        kopierer_ = false;
    });
}

// Only OK is handled here. An invalid name gives a message and leaves the dialog open, and the
// string of the caller is set just before closing with OK.
void NyttOppsettDlg::EvCommand(int id) {
    if (id != IDOK) {
        ValgBaseDlg::EvCommand(id);
        return;
    }
    const std::string navn = Trim(platform::fromQt(felt_->text()));
    if (!GyldigNavn(navn)) {
        melding(this, navn.empty() ? 6117 : 6112, 6109, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    navn_ = navn;
    CloseWindow(IDOK);
}

// ---------------------------------------------------------------------------

std::unique_ptr<ValgDlg> OpprettValgDlg(QWidget* parent, const std::string& caption, Persistent::Class& objekt) {
    return std::make_unique<ValgDlg>(parent, caption, objekt);
}

// Returns the saved name, or an empty string both when the user cancels and when saving fails, so
// the caller cannot tell the two apart. A failure has already been shown to the user.
std::string LagreNytt(QWidget* parent, const Persistent::Class& objekt) {
    auto& object = const_cast<Persistent::Class&>(objekt);  // the naming dialog only reads its tag
    std::string navn;
    for (;;) {
        navn.clear();
        // A new dialog is made for each round. If the user answers no to overwriting, the loop
        // asks for a name again with an empty field and a freshly read list.
        NyttOppsettDlg dlg(parent, navn, object);
        if (dlg.Execute() != StandardDialog::IDOK) return {};
        if (Finnes(navn, objekt.Tag()) &&
            !bekreftOverskriving(parent, 6111, 6108, platform::MB_YESNO | platform::MB_ICONEXCLAMATION))
            continue;
        try {
            Lagre(navn, objekt, false);
        } catch (const std::exception& e) {
            // Caught here and not passed on, so a failed save ends the loop and does not ask for
            // another name.
            platform::MessageBox(tkl::LoadStringA(6116) + "\n" + e.what(), tkl::LoadStringA(6109),
                                 platform::MB_OK | platform::MB_ICONERROR, parent);
            return {};
        }
        return navn;
    }
}

}  // namespace Oppsett
