#pragma once
// Grid views of table documents: one row per element, drawn from the document at
// paint time (the list holds no texts). Every change of the document, whoever made
// it (this view, a dialog, an undo, another window), reaches the view as a
// notification at the document's base id and updates the rows at once:
//
//   base + 0  element inserted at i   an empty row at i, selected
//   base + 2  element i deleted       row i removed; min(i, count - 1) selected
//   base + 4  element moved i -> j    i == j: row repainted; else moved and j selected
//   base + 5  all changed             rows rebuilt; the selection kept where it exists
//
// Adding opens a modeless add dialog next to the grid (at most one per view);
// editing opens the modal edit dialog of the selected row; deleting runs an undoable
// command. A concrete view gives its columns, cell texts and dialogs and binds its
// three command ids with BindElementCommands. A view that describes its columns in
// one table (SetColumnDescriptors, see ColumnDescriptor.h) has them made, written,
// locked and edited by this base.

#include "core/gui/ColumnDescriptor.h"
#include "core/gui/TabellKommandoer.h"
#include "core/gui/TypedColumns.h"
#include "core/tables/TabellDoc.h"
#include "platform/Document.h"
#include "platform/gui/ActionTable.h"
#include "platform/gui/CommandRouter.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QPointer>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class TabellViewBase : public tkl::owl::TTableBox,
                       public platform::View,
                       public tkl::owl::TWindowUtilities,
                       public TypedCellGrid {
public:
    // The shortcut-menu command (Applications key, Shift+F10, Alt+F10).
    static constexpr int CM_SHORTCUTMENU = 6000;

    TabellViewBase(TabellDocBase& document, std::optional<platform::MenuDescription> menu,
                   const std::vector<platform::Accelerator>& accelerators, QWidget* parent, bool fixedFont = false,
                   int helpContext = 0);
    ~TabellViewBase() override;

    TabellDocBase* GiDokument() const { return document_; }

    // Rebuilds every row from the document's element count.
    virtual void Fyll();
    // Makes the columns again (number formats may have changed), then Fyll.
    virtual void Oppdater();
    // The concrete view's add dialog (not yet shown), or null.
    virtual QWidget* LagTilfoeyDlg() = 0;
    // Opens the edit dialog of a row.
    virtual void EndreRad(int row) = 0;
    // Deletes a row's element through an undoable command; false when refused.
    virtual bool SlettRad(int row) = 0;

    // Binds the view's command ids (add, delete, edit) to the handlers below.
    void BindElementCommands(int addId, int deleteId, int editId);
    // The add, delete and change commands of a view that has no others, with texts
    // naming its elements: Ctrl+T, Delete, and Ctrl+E or Ctrl+Enter. Ctrl+S is the
    // main menu's Lagre everywhere, so no table deletes on it. Bound to the
    // handlers below when a view is given; texts and keys alone without one.
    static platform::ActionTable ElementHandlinger(TabellViewBase* v, int tilfoeyId, std::string tilfoeyTekst,
                                                   int slettId, std::string slettTekst, int endreId,
                                                   std::string endreTekst);
    void CmTilfoeyElement();
    void CmEndreElement();
    void CmSlettElement();
    void CeTilfoeyElement(platform::CommandEnabler& ce) const;
    void CeValgtElement(platform::CommandEnabler& ce) const;

    // For other windows (a graphic window adding at a clicked point): opens the add
    // dialog with its top-left corner at a screen point, unless one is open.
    void AapneTilfoeyDlg(QPoint screenPoint);
    QWidget* GiTilfoeyDlg() const { return tilfoeyDlg_; }
    // Closes the add dialog and forgets it at once.
    void LukkTilfoeyDlg();
    // A child window is being destroyed: the add dialog is forgotten.
    void EvParentNotify(QWidget* child);

    // Document notifications.
    bool Notify(int event, platform::NotifyItem item) override;
    // The document's title becomes the window's title.
    void SetDocTitle(const std::string& title) override;
    bool VnTilfoeyd(unsigned i);
    bool VnSlettet(unsigned i);
    bool VnEndret(const int* fraTil);
    bool VnToemt();

    bool IsFilling() const { return fyller_; }

    // The view's columns in column order. `emptyCell` is written where a getter
    // gives nothing.
    void SetColumnDescriptors(std::vector<ColumnDescriptor> columns, std::string emptyCell = {});
    const std::vector<ColumnDescriptor>& GetColumnDescriptors() const { return descriptors_; }

    // With descriptors: the columns they describe (number formats read now), the
    // getter's value written with its column's decimals (a value that cannot be
    // computed writes the empty-cell text), a cell editable where its column has a
    // setter and its row is allowed, and an edited text read, rounded and handed to
    // the setter. Without: as the grid does.
    void CreateColumns() override;
    std::string GetCellText(int row, int column) const override;
    bool IsCellEditable(int row, int column) const override;
    void SetCellText(int row, int column, const std::string& text) override;
    // The quantity of the cell's column (TypedNumericColumn).
    std::optional<PSL::RoadQuantity> CellQuantityAt(int row, int column) const override;

    void SetupWindow() override;
    void DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) override;
    bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers) override;

protected:
    // How a described number cell reads typed text: a comma counts as the decimal
    // point, blanks around the number are allowed, a blank text is no number.
    virtual std::optional<double> ParseCellNumber(const std::string& text) const;
    // A described number cell was given text that is no number: "«heading» må være
    // et tall." and the cell shows its value again.
    virtual void RefuseCellText(int row, int column);
    // Shows a failed change's message in a box owned by this view.
    void VisFeil(const std::exception& error);
    // Makes the view show another table document: an edit in progress is dropped,
    // an open add dialog (which adds to the old document) closes, the old document
    // loses the view and is otherwise left as it is. The caller rebuilds columns and
    // rows (Oppdater).
    void BytDokument(TabellDocBase& document);
    // Where the add command opens its dialog, shown and sized already: the screen
    // point of its top-left corner. Beside the grid, at the grid's top-right corner.
    virtual QPoint TilfoeyHjoerne(const QWidget& dialog) const;

private:
    // No point: where TilfoeyHjoerne puts it.
    void OpenAddDialog(std::optional<QPoint> screenTopLeft);

    TabellDocBase* document_;
    QPointer<QWidget> tilfoeyDlg_;
    bool fyller_ = false;
    std::vector<ColumnDescriptor> descriptors_;
    std::string emptyCell_;
};

// A view of a table document of elements X whose table commands keep elements in
// mementos of type M.
template <class X, class M = TabellHandling::DynamicMemento<X>>
class TabellViewT : public TabellViewBase {
public:
    TabellViewT(TabellDocT<X>& document, std::optional<platform::MenuDescription> menu,
                const std::vector<platform::Accelerator>& accelerators, QWidget* parent, bool fixedFont = false,
                int helpContext = 0)
        : TabellViewBase(document, std::move(menu), accelerators, parent, fixedFont, helpContext), tabell_(&document) {}

    TabellDocT<X>& GiTabell() const { return *tabell_; }
    // Shows another document of the same element type (see BytDokument).
    void SettTabell(TabellDocT<X>& document) {
        BytDokument(document);
        tabell_ = &document;
    }

    // The delete command; its failure is shown, not swallowed.
    bool SlettRad(int row) override {
        if (row < 0) return false;
        try {
            TabellKommandoer<X, M>::SlettElement(*tabell_, static_cast<unsigned>(row));
            return true;
        } catch (const std::exception& e) {
            VisFeil(e);
            return false;
        }
    }

private:
    TabellDocT<X>* tabell_;
};
