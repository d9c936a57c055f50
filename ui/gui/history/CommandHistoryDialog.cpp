/*
 * Lists the commands of the global history and turns a chosen row into a number of undo or redo
 * steps. FyllListe stores the row of the newest done command beside the list, and Ok measures the
 * selected row against it, so the two must be refreshed together. The dialog and the tool buttons
 * both go through undo and redo at the top. Lagre builds the file in memory and reads it back,
 * while Aapne plays a file into the history and then refills the list. A tool button opens the
 * dialog when its dots entry is chosen.
 */
#include "ui/gui/history/CommandHistoryDialog.h"

#include "core/action/History.h"
#include "core/action/UndoApplication.h"
#include "core/errors/ReadBack.h"
#include "core/errors/ReadError.h"
#include "core/psl/Storable.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/gui/CommandRouter.h"
#include "platform/gui/Icon.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/dialog/Kontroller.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"
#include "ui/history/KommandoListe.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

// One chooser is shared by the undo and redo buttons. As a local static it is made on first use,
// so SettVelger does not depend on the start-up order of globals.
TUndoRedoButton::Velger& velger() {
    static TUndoRedoButton::Velger v;
    return v;
}

// Takes n steps back in one call. Without an installed application nothing happens and the history
// stays as it is; redo below follows the same rule.
void undo(unsigned n) {
    if (TUndoApplication* app = TUndoApplication::Installed()) app->Undo(*Action::GlobalHistory::Instance(), n);
}
void redo(unsigned n) {
    if (TUndoApplication* app = TUndoApplication::Installed()) app->Redo(*Action::GlobalHistory::Instance(), n);
}

}  // namespace

TCommandHistoryDialog::TCommandHistoryDialog(QWidget* parent, int startOffset)
    : StandardDialog(parent, 10000, true), liste_(new QListWidget(this)), startOffset_(startOffset) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(10006)));
    tkl::owl::SetControlId(liste_, kListe);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setMinimumSize(380, 260);
    auto* hoved = new QHBoxLayout(this);
    hoved->addWidget(liste_, 1);
    QVBoxLayout* kolonne = KnappeKolonne(this, {.hjelpSkjult = true, .autoDefault = false, .okTekst = "Angre"});
    // In the dialog but not shown; their commands work when they arrive.
    QPushButton* aapne = LagKnapp(this, kAapne, "&Åpne");
    QPushButton* lagre = LagKnapp(this, kLagre, "&Lagre");
    aapne->hide();
    lagre->hide();
    kolonne->addWidget(aapne);
    kolonne->addWidget(lagre);
    hoved->addLayout(kolonne);
    // Qt does not support exceptions leaving a slot, so failures of the two file commands are
    // caught and shown here. Lagre relies on this, as it reports by throwing. A command that
    // arrives through EvCommand by another way passes the exception on to its sender.
    for (int id : {kAapne, kLagre})
        QObject::connect(static_cast<QPushButton*>(tkl::owl::GetDlgItem(this, id)), &QPushButton::clicked, this,
                         [this, id] {
                             try {
                                 EvCommand(id);
                             } catch (const std::exception& e) {
                                 platform::MessageBox(e.what(), tkl::LoadStringA(10006),
                                                      platform::MB_OK | platform::MB_ICONERROR, this);
                             }
                         });
    QObject::connect(liste_, &QListWidget::itemSelectionChanged, this, [this] { OppdaterOk(); });
    // The double-clicked row is already selected when this signal comes, so OK works on that row.
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { EvCommand(IDOK); });
}

const std::string& TCommandHistoryDialog::Filter() {
    // Built on the first call, not at program start, and then kept, so the text is loaded once.
    // The same string serves the open and the save dialog.
    static const std::string filter = tkl::LoadStringA(10006) + " (*." + "chst" + ")|*." + "chst";
    return filter;
}

void TCommandHistoryDialog::SetupWindow() {
    StandardDialog::SetupWindow();
    FyllListe();
}

// Rebuilds the rows from the history, so it has to run again whenever the history has changed
// while the dialog is open, as after Aapne.
void TCommandHistoryDialog::FyllListe() {
    const auto liste = kommandoliste::LagListe(*Action::GlobalHistory::Instance());
    liste_->clear();
    for (const std::string& post : liste.poster) liste_->addItem(platform::toQt(post));
    nyesteUtfoerte_ = liste.nyesteUtfoerte;
    // The offset is counted from the newest done command. With that command on row 3 and an offset
    // of 10, row 13 is selected; in a list of 12 entries row 13 does not exist, so nothing is
    // selected and OK is disabled.
    const int valgt = nyesteUtfoerte_ + startOffset_;
    if (valgt >= 0 && valgt < liste_->count())
        liste_->setCurrentRow(valgt);
    else
        liste_->clearSelection();
    // Called directly because the selection signal comes only on a change: a list with no
    // selection before and after would otherwise leave OK in its old state.
    OppdaterOk();
}

void TCommandHistoryDialog::OppdaterOk() {
    if (QWidget* ok = tkl::owl::GetDlgItem(this, IDOK)) ok->setEnabled(!liste_->selectedItems().isEmpty());
}

void TCommandHistoryDialog::EvCommand(int id) {
    switch (id) {
    case IDOK: Ok(); break;
    case kAapne: Aapne(); break;
    case kLagre: Lagre(); break;
    default: StandardDialog::EvCommand(id); break;
    }
}

// Runs the steps before closing, so an exception from an undo or redo leaves CloseWindow uncalled.
// With no selection, or when StegFor gives no step, the dialog just closes.
void TCommandHistoryDialog::Ok() {
    const QList<QListWidgetItem*> valgte = liste_->selectedItems();
    if (!valgte.isEmpty()) {
        // The row, the newest done row and the row count must come from the same filling of the
        // list; otherwise the count of steps would be measured from the wrong command.
        const auto steg = kommandoliste::StegFor(liste_->row(valgte.front()), nyesteUtfoerte_, liste_->count());
        if (steg) {
            if (steg->gjoerOm)
                redo(steg->antall);
            else
                undo(steg->antall);
        }
    }
    CloseWindow(IDOK);
}

// Cancelling the file dialog returns at once and leaves the list and its offset alone. After that
// point the list is refilled, whether the file was played back or refused.
void TCommandHistoryDialog::Aapne() {
    TOpenDlg dlg(this, tkl::LoadStringA(10004), {}, Filter(), 0, "chst");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    const std::string feilTittel = tkl::LoadStringA(10007);
    try {
        // The same size limit and check are used by the read-back in Lagre, so a file is judged
        // alike when saved and when opened.
        platform::checkInputFile(dlg.FileName(), platform::maxsize::kTextImport);
        std::ifstream fil(dlg.FileName(), std::ios::binary);
        if (!fil) throw std::runtime_error("Filen kan ikke åpnes.");
        kommandoliste::SpillAv(fil, *Action::GlobalHistory::Instance(), [&] {
            return platform::ConfirmOverwrite(tkl::LoadStringA(10008), feilTittel,
                                              platform::MB_YESNO | platform::MB_ICONQUESTION, this);
        });
    } catch (const std::exception& e) {
        // The project and the history are as they were.
        std::string tekst = readerror::InFile(dlg.FileName(), e);
        // Some error texts already say that nothing was changed; the sentence is added only when
        // those words are missing, so that it is not shown twice.
        if (tekst.find("ikke endret") == std::string::npos) tekst += "\n\nProsjektet er ikke endret.";
        platform::MessageBox(tekst, feilTittel, platform::MB_OK | platform::MB_ICONERROR, this);
    }
    // The offset came from the drop-down and belonged to the old list. From now on the newest done
    // command itself is selected.
    startOffset_ = 0;
    FyllListe();
}

void TCommandHistoryDialog::Lagre() {
    TSaveDlg dlg(this, tkl::LoadStringA(10005), {}, Filter(), 0, "chst");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    // The whole history is written to memory first, so an exception from Write comes before the
    // chosen file is touched.
    std::ostringstream tekst(std::ios::binary | std::ios::out);
    PSL::TOStream_PSL out(tekst);
    Action::GlobalHistory::Instance()->Write(out);
    // Read back as Aapne reads a history: a file it would refuse never replaces the
    // one there.
    try {
        platform::writeFileReadBack(dlg.FileName(), tekst.str(),
                                    readback::Reader("Kommandohistorien", [](const std::filesystem::path& fil) {
                                        platform::checkInputFile(fil, platform::maxsize::kTextImport);
                                        std::ifstream inn(fil, std::ios::binary);
                                        // The stream gives no cause of its own, so a general
                                        // input/output error code is supplied.
                                        if (!inn) throw std::system_error(EIO, std::generic_category());
                                        kommandoliste::Kontroller(inn);
                                    }));
    } catch (const std::system_error& e) {
        // Rethrown with the path and the cause in one text, since the message box of the button
        // shows only what().
        throw std::runtime_error("Kan ikke lagre " + platform::shownPath(dlg.FileName()) + ": " + tkl::ErrorCause(e) + ".");
    } catch (const PSL::XWriteRefused& e) {
        throw std::runtime_error(std::string(e.what()) + "\n" + readback::UnchangedFile(dlg.FileName()));
    }
}

// ---------------------------------------------------------------------------

TUndoRedoButton::TUndoRedoButton(QWidget* parent, bool angre, int commandId) : QToolButton(parent), angre_(angre) {
    tkl::owl::SetControlId(this, commandId);
    setIcon(platform::Icon(angre ? "angre" : "gjoer-om"));
    setPopupMode(QToolButton::MenuButtonPopup);
    // The button itself sends its menu command through the program's command routing.
    QObject::connect(this, &QToolButton::clicked, this,
                     [this, commandId] { platform::CommandRouter::Instance().Route(commandId, this); });
    // An empty menu makes the arrow; its contents are built when it opens.
    auto* meny = new QMenu(this);
    setMenu(meny);
    // The empty menu is hidden as soon as it is about to show, and the real drop-down is queued.
    // It then runs its own event loop after Qt has finished with this signal, not inside it.
    QObject::connect(meny, &QMenu::aboutToShow, this, [this, meny] {
        meny->hide();
        QMetaObject::invokeMethod(this, [this] { VisNedtrekk(); }, Qt::QueuedConnection);
    });
}

void TUndoRedoButton::SettVelger(Velger v) { velger() = std::move(v); }

// The position of an entry is also the number of steps: choosing the third entry undoes or redoes
// three commands. Nothing opens when there is nothing to undo or redo.
void TUndoRedoButton::VisNedtrekk() {
    Action::History& historie = *Action::GlobalHistory::Instance();
    if (angre_ ? !historie.CanUndo() : !historie.CanRedo()) return;
    const auto nedtrekk = kommandoliste::LagNedtrekk(historie, angre_);
    std::vector<std::string> poster = nedtrekk.poster;
    if (nedtrekk.flere) poster.push_back("...");
    int valgt = 0;
    if (velger()) {
        valgt = velger()(poster);
    } else {
        QMenu meny(this);
        std::vector<QAction*> actions;
        for (const std::string& p : poster) actions.push_back(meny.addAction(platform::toQt(p)));
        QAction* chosen = meny.exec(mapToGlobal(QPoint(0, height())));
        // A dismissed menu gives a null action, which matches no entry, so valgt stays 0. The
        // index is raised by one because 0 means no choice.
        for (std::size_t i = 0; i < actions.size(); ++i)
            if (actions[i] == chosen) valgt = static_cast<int>(i) + 1;
    }
    setDown(false);
    if (valgt <= 0) return;
    // The dots are the last entry: after ten commands they are number 11, which must open the
    // dialog and not undo eleven steps.
    if (nedtrekk.flere && valgt == static_cast<int>(poster.size())) {
        // Both offsets point at the eleventh command, the first one the drop-down left out. Undo
        // counts from the newest done row itself, so rows +0 to +9 were shown and +10 is next;
        // redo starts one row above it, so -1 to -10 were shown and -11 is next.
        TCommandHistoryDialog dialog(window(), angre_ ? 10 : -11);
        dialog.Execute();
        return;
    }
    if (angre_)
        undo(static_cast<unsigned>(valgt));
    else
        redo(static_cast<unsigned>(valgt));
}
