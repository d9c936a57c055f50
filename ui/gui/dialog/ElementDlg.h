#pragma once
// Dialogs that add elements to a table (modeless: the user adds one element after
// the other) and change one element (modal). Both make or copy the element, let the
// concrete dialog check its controls and write them into the element, and change the
// table only through an undoable command run through the global history.
//
// OK and Enter (close code 1) run the dialog's action instead of closing it: the add
// dialog stays open after each addition (its Cancel button then reads "Lukk"), the
// edit dialog closes when its change succeeded. A failed action keeps the dialog
// open and calls VisFeil, where the concrete dialog shows its message.
//
// These live beside the dialog base they derive from (the table views that open them
// sit lower, in core's GUI part, and know them only as windows).
//
// Layer-boundary point tables add: a line of text (control 101), a caption naming
// the cross-section by its station, and for the unsorted tables the insert-position
// radio group (113 top, 112 before the selected row, 111 after it, 110 bottom).

#include "core/gui/TabellKommandoer.h"
#include "core/gui/TabellView.h"
#include "core/tables/RadAvvisning.h"
#include "core/tables/TabellT.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QAbstractButton>

#include <memory>
#include <stdexcept>
#include <string>

class QGroupBox;
class QLabel;

class ElementDlg : public StandardDialog {
public:
    static constexpr int kLukk = 2700;
    static constexpr int kTilfoey = 2701;

    // `captionId` 0 keeps the dialog's own caption.
    ElementDlg(QWidget* parent, int resourceId, int captionId = 0);
    ElementDlg(QWidget* parent, int resourceId, const std::string& caption);

    // Whether the controls hold acceptable values.
    virtual bool Valider() { return true; }
    // The action failed: the concrete dialog shows its message here.
    virtual void VisFeil() {}
    // The dialog's action (add or change).
    virtual void Utfoer() = 0;

    // A close with code 1 (OK, Enter) runs Utfoer instead; any other code closes.
    void CloseWindow(int retValue) override;

protected:
    // Closes with a result without running the action again.
    void Lukk(int retValue) { StandardDialog::CloseWindow(retValue); }
};

// The table part of the typed dialogs.
template <class X>
class ElementDlgT {
public:
    explicit ElementDlgT(TabellT<X>* tabell) : tabell(tabell) {}
    virtual ~ElementDlgT() = default;
    // Writes the controls' values into the element; false when they cannot be taken.
    virtual bool LesFraDialog(X& element) = 0;
    // What the last add or change that failed said (its table's refusal), for the
    // dialog's message (AvvisningsMelding); a plain failure when nothing was said.
    const std::exception& SisteFeil() const { return sisteFeil_; }

protected:
    // Keeps what a failed command said.
    void MerkFeil(const std::exception& e) {
        if (const auto* avvist = dynamic_cast<const XRadAvvist*>(&e))
            sisteFeil_ = *avvist;
        else
            sisteFeil_ = XRadAvvist("", "");
    }

    TabellT<X>* tabell;

private:
    XRadAvvist sisteFeil_{"", ""};
};

// The add part: the first button reads "Tilføy"; a destroyed add dialog tells its
// view, which forgets it.
class ElementTilfoeyDlg : public ElementDlg {
public:
    ElementTilfoeyDlg(QWidget* parent, int resourceId, int captionId = 0);
    ElementTilfoeyDlg(QWidget* parent, int resourceId, const std::string& caption);
    ~ElementTilfoeyDlg() override;

    // After a successful addition (concrete dialogs focus their first field).
    virtual void Tilfoeyd() {}

    void SetupWindow() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    // The cancel button reads "Lukk" once something was added.
    void MerkTilfoeyd();

private:
    void TellView();
    bool told_ = false;
};

template <class X, class Base = ElementTilfoeyDlg, class M = TabellHandling::DynamicMemento<X>>
class ElementTilfoeyDlgT : public Base, public ElementDlgT<X> {
public:
    template <class... A>
    ElementTilfoeyDlgT(TabellT<X>* tabell, A&&... args) : Base(std::forward<A>(args)...), ElementDlgT<X>(tabell) {}

    // The position for an unsorted table.
    virtual unsigned GiInnsettingsposisjon(const X&) { return 0; }
    virtual bool KanTilfoeye() { return true; }
    virtual bool UtfoerTilfoey(X& element) {
        try {
            TabellKommandoer<X, M>::TilfoeyElement(*this->tabell, element, GiInnsettingsposisjon(element));
            return true;
        } catch (const std::exception& e) {
            this->MerkFeil(e);
            return false;
        }
    }
    virtual std::unique_ptr<X> NyttElement() { return this->tabell->GiSkaper()->Ny(); }

    void Utfoer() override { CmTilfoey(); }

    // Add: a new element, checked, filled from the controls, added through the
    // history; the dialog stays open.
    void CmTilfoey() {
        std::unique_ptr<X> element;
        this->MerkFeil(std::runtime_error(""));
        try {
            element = NyttElement();
            if (!element || !this->Valider() || !KanTilfoeye() || !this->LesFraDialog(*element) ||
                !UtfoerTilfoey(*element))
                throw std::runtime_error("Tilføying feilet");
            element.reset();
            this->MerkTilfoeyd();
            this->Tilfoeyd();
        } catch (const std::runtime_error&) {
            element.reset();
            this->VisFeil();
        }
    }
};

// The edit part: shows element `indeks` when set up.
template <class X, class Base = ElementDlg, class M = TabellHandling::DynamicMemento<X>>
class ElementEndreDlgT : public Base, public ElementDlgT<X> {
public:
    template <class... A>
    ElementEndreDlgT(TabellT<X>* tabell, unsigned indeks, A&&... args)
        : Base(std::forward<A>(args)...), ElementDlgT<X>(tabell), indeks(indeks) {}

    // Shows element `indeks` in the controls.
    virtual void VisElement() = 0;
    virtual bool KanEndre() { return true; }
    virtual bool UtfoerEndring(X& element, unsigned i) {
        try {
            TabellKommandoer<X, M>::EndreElement(*this->tabell, element, i);
            return true;
        } catch (const std::exception& e) {
            this->MerkFeil(e);
            return false;
        }
    }

    void SetupWindow() override {
        Base::SetupWindow();
        VisElement();
    }
    void Utfoer() override { CmOk(); }

    // Change: a copy of the element, checked, filled from the controls, changed
    // through the history; the dialog closes on success. Controls that give back the
    // element as it is (closed with OK untouched) make no command: the project is
    // not marked changed and the history stays as it was.
    void CmOk() {
        std::unique_ptr<X> element;
        this->MerkFeil(std::runtime_error(""));
        try {
            if (indeks >= this->tabell->GiAntall()) throw std::runtime_error("Endring feilet");
            element = this->tabell->GiSkaper()->Kopier(this->tabell->Element(indeks));
            if (!element || !this->Valider() || !KanEndre() || !this->LesFraDialog(*element))
                throw std::runtime_error("Endring feilet");
            if (Endrer(*element) && !UtfoerEndring(*element, indeks)) throw std::runtime_error("Endring feilet");
        } catch (const std::runtime_error&) {
            element.reset();
            this->VisFeil();
            return;
        }
        this->Lukk(StandardDialog::IDOK);
    }

protected:
    // Whether the element read from the controls differs from the one the table
    // holds, as the table writes them (a dialog whose command takes a part of the
    // element compares that part).
    virtual bool Endrer(const X& element) const {
        ElementSkaperT<X>& skaper = *this->tabell->GiSkaper();
        return TabellHandling::SkrivElementTekst(skaper, element) !=
               TabellHandling::SkrivElementTekst(skaper, this->tabell->Element(indeks));
    }

    unsigned indeks;
};

// ---------------------------------------------------------------------------
// Layer-boundary point tables

// A static text (control 101) showing a string of the string table.
QLabel* LagTDTekst(QWidget* dialog, int tekstId);

// The layer-boundary point dialogs' line of text (control 101); the concrete dialog
// places Tekst() in its layout.
template <class Base>
class TDElementDlgT : public Base {
public:
    template <class... A>
    TDElementDlgT(int tekstId, A&&... args) : Base(std::forward<A>(args)...), tekst_(LagTDTekst(this, tekstId)) {}
    QLabel* Tekst() const { return tekst_; }

private:
    QLabel* tekst_;
};

// "Tilføy punkt (Tverrprofil <station>)", the station with the station format's
// decimals.
std::string TDTilfoeyTittel(double profilnummer);

// The insert-position group of the unsorted point tables.
class Innsettingsgruppe {
public:
    static constexpr int kOeverst = 113;
    static constexpr int kFoerMerket = 112;
    static constexpr int kEtterMerket = 111;
    static constexpr int kNederst = 110;
    static constexpr int kGruppe = 199;

    // Makes the group box with its four radio buttons inside `dialog`.
    static QGroupBox* Lag(QWidget* dialog);
    // Sets the first button (when the dialog's data goes into its controls).
    static void SettFoerste(QWidget* dialog);
    // The position of a new element: the index of the set, enabled button decides
    // (0 top, 1 before the selected row r, 2 after it, 3 at the end n); none set: r.
    // r and n come from the view that is the dialog's parent (r = 0 when no row is
    // selected).
    static unsigned Posisjon(const QWidget* dialog);
};

template <class X>
class TDTilfoeyDlgT : public ElementTilfoeyDlgT<X, TDElementDlgT<ElementTilfoeyDlg>> {
public:
    using Base = ElementTilfoeyDlgT<X, TDElementDlgT<ElementTilfoeyDlg>>;
    TDTilfoeyDlgT(TabellT<X>* tabell, QWidget* parent, int resourceId, int tekstId, double profilnummer)
        : Base(tabell, tekstId, parent, resourceId, TDTilfoeyTittel(profilnummer)) {}
};

template <class X>
class TDEndreDlgT : public ElementEndreDlgT<X, TDElementDlgT<ElementDlg>> {
public:
    using Base = ElementEndreDlgT<X, TDElementDlgT<ElementDlg>>;
    TDEndreDlgT(TabellT<X>* tabell, unsigned indeks, QWidget* parent, int resourceId, int tekstId,
                int captionId = 0)
        : Base(tabell, indeks, tekstId, parent, resourceId, captionId) {}
};

template <class X>
class TDUTilfoeyDlgT : public TDTilfoeyDlgT<X> {
public:
    TDUTilfoeyDlgT(TabellT<X>* tabell, QWidget* parent, int resourceId, int tekstId, double profilnummer)
        : TDTilfoeyDlgT<X>(tabell, parent, resourceId, tekstId, profilnummer) {
        gruppe_ = Innsettingsgruppe::Lag(this);
    }
    unsigned GiInnsettingsposisjon(const X&) override { return Innsettingsgruppe::Posisjon(this); }
    void SetupWindow() override {
        TDTilfoeyDlgT<X>::SetupWindow();
        Innsettingsgruppe::SettFoerste(this);
    }
    QGroupBox* Gruppe() const { return gruppe_; }

private:
    QGroupBox* gruppe_;
};

template <class X>
class TDUEndreDlgT : public TDEndreDlgT<X> {
public:
    TDUEndreDlgT(TabellT<X>* tabell, unsigned indeks, QWidget* parent, int resourceId, int tekstId,
                 int captionId = 0)
        : TDEndreDlgT<X>(tabell, indeks, parent, resourceId, tekstId, captionId) {
        gruppe_ = Innsettingsgruppe::Lag(this);
    }
    void SetupWindow() override {
        TDEndreDlgT<X>::SetupWindow();
        Innsettingsgruppe::SettFoerste(this);
    }
    QGroupBox* Gruppe() const { return gruppe_; }

private:
    QGroupBox* gruppe_;
};
