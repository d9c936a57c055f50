#pragma once
// MengdeberegningView: the project's quantities window. A tab strip over a
// read-only grid with one row per cross-section and a total row; the eight tabs
// show the theoretical quantities, the mass balance under the project's correction
// factors, and the pavement volumes and areas of the road and both sidewalks.
//
// From the grid the user opens the cross-section windows of the selected row
// (2800, 2801), the cost view (2803) and, on the mass-balance tab only, edits the correction factors
// (2832), which runs an undoable command through the global history. The window
// follows the project's change notification (256) and takes part in station
// synchronisation: a selected cross-section row announces its station, an announced
// station selects the nearest cross-section.

#include "core/registration/ViewClassNames.h"
#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "toolkit/controls/TableBox.h"
#include "ui/window/Synkronisering.h"

#include <QTabBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Parsell;
class MengdeberegningView;
class QLabel;
namespace Massebalanse {
struct Mengder;
}

// The tab strip: the focus it receives goes on to the grid.
class MengdeNoteTab : public QTabBar {
public:
    MengdeNoteTab(MengdeberegningView& visning, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    MengdeberegningView& visning_;
};

class MengdeTableBox : public tkl::owl::TTableBox {
public:
    static constexpr int CM_VISTVERRPROFIL = 2800;
    static constexpr int CM_VISTVERRPROFILDATA = 2801;
    static constexpr int CM_SNARVEIMENY = 2802;
    static constexpr int CM_VISKOSTNADER = 2803;
    static constexpr int CM_KORREKSJONSFAKTORER = 2832;
    static constexpr int kHjelp = 141;
    static constexpr int kAntallTabeller = 8;
    // The tab of the mass balance, the only one where the factors can be edited.
    static constexpr int kMassebalanse = 1;

    MengdeTableBox(Parsell& prosjekt, MengdeberegningView& visning, QWidget* parent);
    ~MengdeTableBox() override;

    // The shortcut menu 2800 as laid out.
    static platform::MenuDescription Meny();
    const platform::ActionTable& Handlinger() const { return handlinger_; }

    int GiTabellType() const { return tabellType_; }
    // Shows another tab's columns: the current row stays (clamped to the last row).
    void SettTabellType(int type);
    // The number of cross-sections the rows were built for.
    int GiAntallRader() const { return antallRader_; }
    // Builds the rows again: one per cross-section, then the total row.
    void ByggRader();
    // The change notification: rows rebuilt when the number of cross-sections
    // changed, else only redrawn.
    void Oppfrisk();
    // Whether a row stands for a cross-section (not the total row).
    bool ErProfilrad(int row) const;
    // The station of a cross-section row.
    std::optional<double> GiProfilnummer(int row) const;
    // The row of the cross-section nearest a station; none without cross-sections.
    std::optional<int> FinnRad(double profilnummer) const;

    // Grid.
    void SetupWindow() override;
    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    // Cells are read-only: an edited text is ignored.
    void SetCellText(int, int, const std::string&) override {}
    bool IsCellEditable(int, int) const override { return false; }
    void CurrentCellChanged() override;
    void DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) override;
    // Ctrl+Page Up / Ctrl+Page Down step to the previous / next tab.
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

    // Commands.
    void CmVisTverrprofil();
    void CmVisTverrprofildata();
    // 2803: the cost view over the same project (an open one comes forward).
    void CmVisKostnader();
    void CmKorreksjonsfaktorer();
    void CeProfilrad(platform::CommandEnabler& ce) const;
    void CeMassebalanse(platform::CommandEnabler& ce) const;

private:
    bool ErAapen() const;
    int AntallProfiler() const;
    // The quantities of a row (empty when the row has no values), kept until the
    // project changes; null while they cannot be computed (during painting).
    const std::optional<Massebalanse::Mengder>* RadMengder(int row) const;
    void FyllMengder() const;
    void GlemMengder() const;
    void VisProfil(const char* klassenavn);

    Parsell& prosjekt_;
    MengdeberegningView& visning_;
    platform::ActionTable handlinger_;
    int tabellType_ = 0;
    int antallRader_ = 0;
    struct Mellomlager;
    std::unique_ptr<Mellomlager> lager_;
};

class MengdeberegningView : public QWidget, public platform::View, public SyncWindow, public platform::CommandTarget {
public:
    // The view's name in the view factory.
    static constexpr const char* kNavn = "MengdeberegningView";
    static constexpr const char* kKlasse = view_class::kMengdeberegningView;

    explicit MengdeberegningView(Parsell& prosjekt, QWidget* parent = nullptr);
    ~MengdeberegningView() override;

    Parsell& GiProsjekt() const { return *prosjekt_; }
    // Whether the project is still there and open.
    bool ProsjektAapent() const;
    MengdeNoteTab* Faner() const { return faner_; }
    MengdeTableBox* Tabell() const { return tabell_; }
    // The line under the grid that names the cross-sections the totals leave out;
    // hidden when there are none.
    QLabel* Merknad() const { return merknad_; }
    // Names them again (the quantities were computed anew).
    void OppdaterMerknad();

    // Changes the tab: the strip, the grid's columns and its current row. A tab
    // outside 0-7 is ignored.
    void VelgTabell(int type);

    // Document notifications: 256 refreshes, 260 and 261 are the synchronisation's.
    bool Notify(int event, platform::NotifyItem item) override;
    // The caption is the view's own ("Mengder"), not the document's title.
    void SetDocTitle(const std::string&) override {}

    // Synchronisation.
    void Synkroniser() override;
    bool Svar(SyncInfo& info) override;
    void Motta(const SyncInfo& info) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Parsell* prosjekt_;
    MengdeNoteTab* faner_;
    MengdeTableBox* tabell_;
    QLabel* merknad_;
    bool synkronisert_ = false;
};
