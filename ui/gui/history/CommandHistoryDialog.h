#pragma once
// The dialog "Kommandohistorie" (10000): every command of the global history, done
// and undone; OK ("Angre") undoes or redoes up to the selected entry. Its hidden
// buttons 102 and 103 open and save command-history files (".chst"). The undo and
// redo tool buttons drop down the next ten commands to undo or redo.
//
// All undoing and redoing goes through the installed TUndoApplication.

#include "ui/gui/dialog/StandardDialog.h"

#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

class QListWidget;

class TCommandHistoryDialog : public StandardDialog {
public:
    static constexpr int kListe = 101;
    static constexpr int kAapne = 102;
    static constexpr int kLagre = 103;
    static constexpr int kMenyKommando = 562;

    TCommandHistoryDialog(QWidget* parent, int startOffset = 0);

    void SetupWindow() override;
    void EvCommand(int id) override;

    QListWidget* Liste() const { return liste_; }
    int NyesteUtfoerte() const { return nyesteUtfoerte_; }
    void FyllListe();

    // The command-history file filter "Kommandohistorie (*.chst)|*.chst".
    static const std::string& Filter();

private:
    void Ok();
    void Aapne();
    void Lagre();
    void OppdaterOk();

    QListWidget* liste_;
    int nyesteUtfoerte_ = 0;
    int startOffset_;
};

// The undo (angre = true) or redo button of the tool bar, with the picture of an
// arrow turning back ("angre") or forward ("gjoer-om"): a click sends its menu
// command; the arrow drops down the next ten commands; the eleventh entry "..."
// opens the command-history dialog.
class TUndoRedoButton : public QToolButton {
public:
    TUndoRedoButton(QWidget* parent, bool angre, int commandId);

    // Answers the drop-down: the 1-based chosen entry, 0 for nothing. Tests install
    // their own; null goes back to the real menu.
    using Velger = std::function<int(const std::vector<std::string>& poster)>;
    static void SettVelger(Velger velger);

    // The arrow's drop-down.
    void VisNedtrekk();
    bool Angre() const { return angre_; }

private:
    bool angre_;
};

// The two buttons as the main frame makes them: the command ids of "&Angre"
// (24321) and "&Gjør om" (24329).
class TUndoButtonGadget : public TUndoRedoButton {
public:
    static constexpr int kAngre = 24321;
    explicit TUndoButtonGadget(QWidget* parent, int commandId = kAngre) : TUndoRedoButton(parent, true, commandId) {}
};

class TRedoButtonGadget : public TUndoRedoButton {
public:
    static constexpr int kGjoerOm = 24329;
    explicit TRedoButtonGadget(QWidget* parent, int commandId = kGjoerOm) : TUndoRedoButton(parent, false, commandId) {}
};
