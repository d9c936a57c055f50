#pragma once
// The main window: the MDI client KlientVindu with every project window, the main
// menu, the tool bar, the status bar with the calculation share and the number of
// cross-sections (refreshed each second), and the display of long-running work (the
// program's one progress observer).

#include "platform/gui/CommandRouter.h"
#include "toolkit/busy/StatusObserver.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>
#include <string>

class QLabel;
class QMenu;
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

private:
    std::string klassenavn_;
};

class KlientVindu : public QMdiArea {
public:
    explicit KlientVindu(QWidget* parent = nullptr);
    // Title bars are shown when no child is active or the active child shows its own.
    bool HarTittelfelt() const;
    void SettTittelfelt(bool vis);
    // Tiles the children; hidden title bars stay hidden.
    void Flislegg();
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
    // Files dropped on the frame (what its drop event hands on).
    void Slipp(const QMimeData& data);
    // The document title after the program's name.
    void SettDokumenttittel(const std::string& tittel);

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
    QTimer* statusTimer_ = nullptr;
    std::unique_ptr<tkl::busy::StatusObserver> observer_;
    bool ventemarkoer_ = false;
    QPointer<QWidget> fokus_;
};
