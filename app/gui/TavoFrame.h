#pragma once
// The main window: the MDI client KlientVindu with every project window, the main
// menu, the tool bar, the status bar with the calculation share and the number of
// cross-sections (refreshed each second), and the display of long-running work (the
// program's one progress observer).

#include "platform/gui/ActionTable.h"
#include "platform/gui/CommandRouter.h"
#include "toolkit/busy/StatusObserver.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QMenuBar;
class QMimeData;
class QTimer;
class QToolBar;
class Tavo;

// The MDI child that holds a project view; it keeps the view's class name, which
// window arrangements store.
class ArrangertVindu : public QMdiSubWindow {
public:
    ArrangertVindu(QWidget* visning, std::string klassenavn);
    const std::string& Klassenavn() const { return klassenavn_; }
    // Whether the window shows its title bar.
    bool HarTittelfelt() const;
    void SettTittelfelt(bool vis);

    // The window's stored state ("PMCW"): its show state and its normal rectangle,
    // kept also while it is maximised or minimised, and the properties of a graphic
    // window. LesTekst throws on a damaged text and then changes nothing. A text
    // whose view holds a value outside its kind's range (a centre, a scale, a
    // station or a tab the window cannot have) places the window but leaves it on its
    // standard view, and LesTekst returns the words naming the value.
    std::string SomTekst() const;
    std::optional<std::string> LesTekst(const std::string& tekst);
    // The rectangle of the window when neither maximised nor minimised.
    QRect NormalRektangel() const;
    // Gives the window a normal rectangle, keeping its show state.
    void SettNormalRektangel(const QRect& r);

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void HuskNormal();

    std::string klassenavn_;
    QRect normal_;
};

class KlientVindu : public QMdiArea {
public:
    explicit KlientVindu(QWidget* parent = nullptr);
    // Title bars are shown when no child is active or the active child shows its own.
    bool HarTittelfelt() const;
    void SettTittelfelt(bool vis);
    // Tiles the children; hidden title bars stay hidden.
    void Flislegg();

protected:
    // Fits the windows to the new size when "TilpassArrangement" is on.
    void resizeEvent(QResizeEvent* event) override;
};

// A view torn out of the main window: a top-level window owned by the main frame
// (so it takes no input while the frame is disabled during long work), holding the
// view until command 422 returns it to an arranged window. Its own menu bar and keys
// offer that way back (422, F12) and closing it (Ctrl+F4); the project's closing
// closes it with the MDI children.
class LoesVindu : public QWidget, public platform::CommandTarget {
public:
    // The window's own command that closes it.
    static constexpr int kLukk = 24367;

    LoesVindu(QWidget* eier, QWidget* visning, std::string klassenavn);
    QWidget* Visning() const { return visning_; }
    const std::string& Klassenavn() const { return klassenavn_; }
    // Gives the view up (it is then no longer a child of this window).
    QWidget* TaVisning();
    QMenuBar* Menylinje() const { return menylinje_; }
    // The commands of the window's menu and keys.
    static const platform::ActionTable& Handlinger();

private:
    QWidget* visning_;
    std::string klassenavn_;
    QMenuBar* menylinje_ = nullptr;
};

class TavoFrame : public QMainWindow, public tkl::busy::StatusDisplay {
public:
    // The status-bar pane ids.
    static constexpr int kBeregning = 2;
    static constexpr int kTverrprofiler = 3;

    TavoFrame(Tavo& app, const std::string& tittel, tkl::busy::StatusObserver::Clock klokke = nullptr);
    ~TavoFrame() override;

    KlientVindu* Klient() const { return klient_; }
    QToolBar* Verktoeylinje() const { return verktoey_; }
    QLabel* Rute(int id) const;
    // The status bar's message area (menu hints and progress texts).
    QString Melding() const;
    // The popup of the main menu with that text ("&Fil").
    QMenu* Meny(const std::string& tekst) const;
    // The frame's progress observer.
    tkl::busy::StatusObserver& Observer() { return *observer_; }

    // Refreshes the two status panes (timer 1, every second).
    void OppdaterStatus();
    // The menu pictures in the current palette.
    void OppdaterMenybilder();
    // Rebuilds the recent-file entries of the "&Fil" menu.
    void OppdaterNyligeFiler();
    // Rebuilds the open windows' entries at the end of the "&Vindu" menu: after a
    // separator, "&1 " and the caption of each window in the order they were opened,
    // the active one checked; choosing one brings it forward.
    void OppdaterVinduliste();
    // Those entries (none while no window is open).
    QList<QAction*> Vinduliste() const { return vindusHandlinger_; }
    // Files dropped on the frame (what its drop event hands on).
    void Slipp(const QMimeData& data);
    // The document title after the program's name.
    void SettDokumenttittel(const std::string& tittel);
    // The views torn out of the frame that are still open, and their closing.
    std::vector<LoesVindu*> LoesVinduer() const;
    void LukkLoesVinduer();

    // The message area is painted at once at most this often: short work that
    // starts and ends many times in a row (reading the pens of a window's
    // settings) would otherwise paint it twice for each; a text held back is
    // painted by the next one after the interval or when the event loop turns.
    static constexpr std::chrono::milliseconds kMeldingIntervall{33};

    // StatusDisplay.
    void SetStatusText(const std::string& text) override;
    void SetWaitCursor(bool on) override;
    bool IsMainWindowEnabled() const override;
    void EnableMainWindow(bool enable) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LagMeny();
    void LagVerktoeylinje();
    void LagStatuslinje();

    Tavo& app_;
    std::string tittel_;
    KlientVindu* klient_;
    QToolBar* verktoey_ = nullptr;
    QLabel* melding_ = nullptr;
    QLabel* beregning_ = nullptr;
    QLabel* antall_ = nullptr;
    QMenu* filMeny_ = nullptr;
    QAction* nyligeStart_ = nullptr;
    QList<QAction*> nyligeHandlinger_;
    QMenu* vinduMeny_ = nullptr;
    QList<QAction*> vindusHandlinger_;
    QTimer* statusTimer_ = nullptr;
    std::unique_ptr<tkl::busy::StatusObserver> observer_;
    tkl::busy::StatusObserver::Clock klokke_;
    std::optional<std::chrono::steady_clock::time_point> meldingMalt_;
    bool ventemarkoer_ = false;
    QPointer<QWidget> fokus_;
};
