#pragma once
// The pipes window: one sheet (tab) per pipe along the bottom, above it the point
// table of the selected pipe (LedningView). The menu "Ledning" holds the point
// commands, which the point table answers, and the pipe commands (new, remove,
// properties, move, copy, the pipe list, next and previous sheet), which this
// window answers wherever the focus is inside it. Every change is one undoable
// command.
//
// LedningView shows a pipe's manhole and bend points with the computed gradient,
// length, angle and change of direction of the stretches; cells are edited in
// place (a blank manhole cell makes a plain point, a blank dimension ends the pipe
// at the point). It sends the selected point's station to the other windows and
// follows theirs to the nearest point.
//
// PlasseringDlg (4902 "Flytt ledning", 4957 "Kopier ledning") asks before which
// sheet a moved or copied pipe goes ("." for the end).

#include "core/gui/TabellView.h"
#include "core/registration/ViewClassNames.h"
#include "pipes/commands/LedningHandling.h"
#include "pipes/model/Ledninger.h"
#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "platform/gui/CommandRouter.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/window/Synkronisering.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QListWidget;

namespace tkl::owl {
class TNoteTabEx;
}

class LedningerView;

class LedningView : public TabellViewT<Ledningsknekk, LedningerHandling::KnekkMemento>, public SyncWindow {
public:
    static constexpr int kHjelp = 125;
    static constexpr const char* kNavn = "LedningView";

    LedningView(Ledning& ledning, LedningerView& eier);
    ~LedningView() override;

    Ledning& GiLedning() const { return *ledning_; }

    QWidget* LagTilfoeyDlg() override;
    void EndreRad(int row) override;
    bool SlettRad(int row) override;
    bool Notify(int event, platform::NotifyItem item) override;
    void SetDocTitle(const std::string& title) override;

    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;
    void Synkroniser() override;
    void CurrentCellChanged() override;
    // The row of the point nearest to station s (the earlier on a tie), or -1.
    int FinnNaermeste(double s) const;

private:
    std::vector<ColumnDescriptor> Kolonner();
    RadProfilnummer Stasjon() const;
    void TegnRad(int row);
    Ledning* ledning_;
    LedningerView* eier_;
};

class LedningerView : public QWidget, public platform::View, public platform::CommandTarget {
public:
    enum : int {
        CM_TILFOEYKNEKK = 4900,
        CM_SLETTKNEKK = 4901,
        CM_ENDREKNEKK = 4902,
        CM_EGENSKAPER = 4952,
        CM_NYLEDNING = 4959,
        CM_FJERNLEDNING = 4960,
        CM_FLYTT = 4966,
        CM_KOPIER = 4967,
        CM_LEDNINGSLISTE = 4970,
        CM_NESTE = 4971,
        CM_FORRIGE = 4972,
    };
    static constexpr int kHjelp = 125;
    static constexpr const char* kNavn = "LedningerView";
    // The name window arrangements and the view register know it by.
    static constexpr const char* kKlasse = view_class::kLedningerView;

    explicit LedningerView(Ledninger& ledninger, QWidget* parent = nullptr);
    ~LedningerView() override;

    // Menu 4900 and its keys; with a view, the pipe commands bound to it.
    static platform::ActionTable Handlinger(LedningerView* view = nullptr);

    Ledninger& GiLedninger() const { return *ledninger_; }
    tkl::owl::TNoteTabEx* Faner() const { return faner_; }
    LedningView* Tabell() const { return tabell_; }
    // The selected sheet, -1 when none.
    int Valgt() const;

    bool Notify(int event, platform::NotifyItem item) override;
    void SetDocTitle(const std::string& title) override;
    QSize sizeHint() const override { return {980, 400}; }

    void CmNyLedning();
    void CmFjernLedning();
    void CmEgenskaper();
    void CmFlytt();
    void CmKopier();
    void CmLedningsliste();
    void CmNeste();
    void CmForrige();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class LedningView;
    void Fyll(int oensket);
    void VisTabell();
    void Plasser();
    void OppdaterTittel();

    Ledninger* ledninger_;
    tkl::owl::TNoteTabEx* faner_;
    LedningView* tabell_ = nullptr;
    bool tabellHaddeFokus_ = false;
    bool fyller_ = false;
    std::string tittel_;
    QPointer<QWidget> tilfoeyDlg_;
};

class PlasseringDlg : public StandardDialog {
public:
    // `flytt`: the pipe itself is not among the places (a move); else it is (a copy).
    PlasseringDlg(QWidget* parent, int ressurs, Ledninger& ledninger, unsigned ledning, bool flytt);
    void SetupWindow() override;
    void EvCommand(int id) override;
    // The chosen place, as an index of the list (the last entry "." is the end).
    int Valg() const { return valg_; }
    QListWidget* Liste() const { return liste_; }

private:
    Ledninger& ledninger_;
    unsigned ledning_;
    bool flytt_;
    int valg_;
    QListWidget* liste_;
};
