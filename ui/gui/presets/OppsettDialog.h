#pragma once
// Settings dialogs and property pages with named presets. A derived dialog names
// its settings object (GiObjekt) and copies it into and out of its controls
// (SkrivTilDialog, LesFraDialog); the base shows the object when the dialog is set
// up, takes the controls into it on OK, and puts the presets button (id 6100) in
// the bottom-right corner: its menu applies one of the seven most recently used
// presets, opens the presets dialog ("Åpne...") or names and saves the current
// values ("Lagre..."); a double click opens the presets dialog at once.
//
// Applying a preset only shows it in the controls; the settings object changes when
// the dialog is closed with OK. With Shift (or the right mouse button) held, applying
// a preset closes the dialog (or the page's whole sheet) with OK at once.

#include "core/persistent/Class.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace tkl::owl {
class ToolButton;
}

namespace Oppsett {

class DialogBase {
public:
    static constexpr int kOppsettKnapp = 6100;
    static constexpr int kTipsTekst = 6115;
    static constexpr int kAapneTekst = 6113;
    static constexpr int kLagreTekst = 6114;

    enum class Retning { TilKontroller, FraKontroller, Stoerrelse };

    virtual ~DialogBase();

    // The settings object the dialog edits (owned elsewhere).
    virtual Persistent::Class& GiObjekt() = 0;
    // Sends the command to the dialog (or to the page's sheet) when Shift or the
    // right mouse button is down; otherwise nothing.
    virtual void PostKommando(int id) = 0;
    // Copies the controls into the object.
    virtual void LesFraDialog(Persistent::Class& objekt) = 0;
    // Shows the object in the controls.
    virtual void SkrivTilDialog(Persistent::Class& objekt) = 0;

    void TransferData(Retning retning);

    // The presets button and what its click and double click do.
    tkl::owl::ToolButton* OppsettKnapp() const { return knapp_; }
    void KlikkOppsettKnapp();
    void AapneOppsett();

    // Answers the menu of the presets button: given the preset names, the index of
    // the chosen item: 0..n-1 a preset, n "Åpne...", n+1 "Lagre...", -1 nothing.
    // Tests install their own; null goes back to the real menu.
    using MenyVelger = std::function<int(const std::vector<std::string>& navn)>;
    static void SettMenyVelger(MenyVelger velger);

protected:
    // Puts the presets button on the window; after the base's set-up.
    void LagOppsettKnapp(QWidget* vindu);
    // Reads the preset into a copy of the object and shows it (item of the menu).
    void BrukOppsett(const std::string& navn);
    QWidget* Vindu() const { return vindu_; }

private:
    void Plasser();
    int VisMeny(const std::vector<std::string>& navn);
    void Lagre();

    QWidget* vindu_ = nullptr;
    tkl::owl::ToolButton* knapp_ = nullptr;
    QObject* filter_ = nullptr;
};

class Dialog : public StandardDialog, public DialogBase {
public:
    Dialog(QWidget* parent, int resourceId, bool centreOnParent = false);

    void SetupWindow() override;
    void EvCommand(int id) override;
    void PostKommando(int id) override;
};

class PropertyPage : public StandardPropertyPage, public DialogBase {
public:
    PropertyPage(StandardPropertySheet* sheet, int resourceId, const std::string& title = {});

    void SetupWindow() override;
    bool Apply() override;
    void PostKommando(int id) override;
};

}  // namespace Oppsett
