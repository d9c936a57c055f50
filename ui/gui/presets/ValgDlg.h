#pragma once
// The presets dialog (6102 "Oppsett": apply, make, update, rename and delete the
// presets of one settings object's tag) and the naming dialog (6101 "Lagre
// oppsett"). Both work on a copy of the settings object that holds the values of
// the dialog owning the presets.

#include "core/persistent/Class.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <memory>
#include <string>

class QListWidget;
class QLineEdit;

namespace Oppsett {

class ValgBaseDlg : public StandardDialog {
public:
    static constexpr int kNy = 101;
    static constexpr int kSlett = 102;
    static constexpr int kListe = 103;
    static constexpr int kOmdoep = 104;
    static constexpr int kBruk = 105;
    static constexpr int kOppdater = 106;
    static constexpr int kNavn = 107;

    ValgBaseDlg(QWidget* parent, Persistent::Class& objekt, int resourceId);

    void SetupWindow() override;
    void EvCommand(int id) override;
    // A command of a button: its error is shown, the dialog stays open.
    void Kommando(int id);

    QListWidget* Liste() const { return liste_; }
    // The selected name; empty when nothing is selected.
    std::string Valgt() const;
    // Fills the list with the presets of the tag, in the user's order.
    void FyllListe();

protected:
    void Omdoep();
    void Slett();
    // Enables the buttons that need a selection.
    virtual void OppdaterKnapper();
    const std::string& Tag() const { return objekt_.Tag(); }

    Persistent::Class& objekt_;
    QListWidget* liste_;
};

class ValgDlg : public ValgBaseDlg {
public:
    // `caption` empty keeps "Oppsett".
    ValgDlg(QWidget* parent, const std::string& caption, Persistent::Class& objekt);

    void SetupWindow() override;
    void EvCommand(int id) override;

protected:
    void OppdaterKnapper() override;

private:
    void Bruk();
    void Oppdater();
    void Ny();

    std::string caption_;
};

class NyttOppsettDlg : public ValgBaseDlg {
public:
    NyttOppsettDlg(QWidget* parent, std::string& navn, Persistent::Class& objekt);

    void EvCommand(int id) override;
    QLineEdit* NavnFelt() const { return felt_; }

private:
    std::string& navn_;
    QLineEdit* felt_;
    bool kopierer_ = false;
};

// A new presets dialog; IDOK when a preset was applied to the object.
std::unique_ptr<ValgDlg> OpprettValgDlg(QWidget* parent, const std::string& caption, Persistent::Class& objekt);

// Asks for a name and saves the object under it. Answers the name, or the empty
// string when nothing was saved (cancelled, or the file could not be written, which
// is reported).
std::string LagreNytt(QWidget* parent, const Persistent::Class& objekt);

}  // namespace Oppsett
