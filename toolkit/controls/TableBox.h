#pragma once
// TTableBox: the spreadsheet-like grid of the program. A header of column
// headings (a click shows a second line with the units), a list with one line per
// row, typed columns, a current cell that keys and mouse move, in-place editing
// of a cell, cut, copy and paste of a cell's text, a shortcut menu and F1.
//
// The grid holds no data: a derived window answers GetCellText for every cell it
// draws and receives every edited text through SetCellText. It adds its columns
// in CreateColumns, which runs when the grid is set up (first shown, or
// SetupWindow called) and may run again to replace them.
//
// Geometry: column i starts 4 pixels from the left plus the widths of the columns
// before it and a 4-pixel gap after each; the list is 8 + the sum of the widths +
// 4 per gap wide. A column is drawn at least as wide as its heading and unit, and
// the room a wider window leaves is shared out over the columns. Texts are
// Windows-1252.

#include "platform/gui/CommandRouter.h"
#include "toolkit/controls/OwnerDraw.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPainter;

namespace tkl::owl {

class TTableBox;

// A composite window whose layout follows its font: a font change lays out its
// children again.
class TFontAwareLayoutWindow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent* event) override;
    // Lays the children out for the current font.
    virtual void FontChanged() {}
};

// The header: one owner-drawn button across the grid (control id 1).
class TableHeader : public QAbstractButton {
public:
    explicit TableHeader(TTableBox* grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TTableBox* grid_;
};

// The rows (control id 2): owner-drawn lines of one height, one selected row.
class TableListBox : public QAbstractScrollArea {
public:
    explicit TableListBox(TTableBox* grid);

    int Count() const { return count_; }
    void Clear();
    // Adds an empty row at the end, or inserts one at `index`.
    int AddItem();
    void InsertItem(int index);
    void DeleteItem(int index);

    // The selected row, -1 when none.
    int GetSelIndex() const { return selected_; }
    // Selects a row (-1 or a row out of range: none) and scrolls it into view.
    // Only a change made by the user (keys, mouse) notifies the grid.
    void SetSelIndex(int index);

    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height);
    int HorizontalExtent() const { return extent_; }
    void SetHorizontalExtent(int extent);
    // The horizontal scroll position in pixels.
    int ScrollOffset() const;
    void SetScrollOffset(int offset);

    int TopIndex() const;
    // The row under a point of the viewport, -1 below the last row.
    int ItemFromPoint(QPoint viewportPoint) const;
    // The row's rectangle in viewport coordinates (left edge moved by the scroll).
    QRect ItemRect(int index) const;
    bool IsItemFullyVisible(int index) const;

    // Turns drawing off while rows are rebuilt; turning it on repaints.
    void SetRedraw(bool redraw);
    void InvalidateItem(int index);

    // The list's own handling of a movement key (Up, Down, Page Up, Page Down,
    // Home, End): moves the selection and notifies the grid.
    void MoveSelection(int key);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBars();
    void SelectByUser(int index);
    int VisibleRows() const;

    TTableBox* grid_;
    int count_ = 0;
    int selected_ = -1;
    int rowHeight_ = 16;
    int extent_ = 8;
    bool redraw_ = true;
};

// The in-place editor (control id 3). Its keys go to the grid first.
class TableEdit : public QLineEdit {
public:
    explicit TableEdit(TTableBox* grid);

    // Cuts the editor loose from its grid, which is going: from then on it hands
    // nothing back to it.
    void Detach() { grid_ = nullptr; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TTableBox* grid_;
};

class TTableBox : public TFontAwareLayoutWindow, public platform::CommandTarget {
public:
    // Commands of the edit menu the grid handles.
    static constexpr int CM_EDITCUT = 24322;
    static constexpr int CM_EDITCOPY = 24323;
    static constexpr int CM_EDITPASTE = 24324;

    // Column alignment.
    static constexpr int kLeft = 0;
    static constexpr int kCentre = 1;
    static constexpr int kRight = 2;

    class Column {
    public:
        virtual ~Column() = default;
        virtual std::string GetHeading() const = 0;
        virtual std::string GetUnitText() const = 0;
        virtual int GetWidth() const = 0;  // pixels
        virtual int GetAlignment() const = 0;
        virtual bool IsEditable() const = 0;
    };

    class ColumnBase : public Column {
    public:
        ColumnBase(std::string heading, std::string unit, int alignment, bool editable);
        std::string GetHeading() const override { return heading_; }
        std::string GetUnitText() const override { return unit_; }
        int GetAlignment() const override { return alignment_; }
        bool IsEditable() const override { return editable_; }

    protected:
        std::string heading_;
        std::string unit_;
        int alignment_;
        bool editable_;
    };

    // A column of numbers with a width in characters and a number of decimals.
    class NumericColumn : public ColumnBase {
    public:
        NumericColumn(std::string heading, std::string unit, TTableBox& grid, int widthChars, int decimals,
                      int alignment, bool editable);
        // Heading and unit as string ids (0: empty).
        NumericColumn(int headingId, int unitId, TTableBox& grid, int widthChars, int decimals, int alignment,
                      bool editable);

        virtual int GetWidthChars() const { return widthChars_; }
        virtual int GetDecimals() const { return decimals_; }
        // "(" + unit + ")".
        std::string GetUnitText() const override;
        // (width in characters + 2) times the width of "0" in the grid's font.
        int GetWidth() const override;

        // The value in fixed notation with the column's decimals.
        std::string Format(double value) const;
        // A typed number (decimal comma or point), rounded to the decimals.
        double Parse(const std::string& text) const;

    private:
        TTableBox& grid_;
        int widthChars_;
        int decimals_;
    };

    class StringColumn : public ColumnBase {
    public:
        StringColumn(std::string heading, std::string unit, int width, int alignment, bool editable);
        StringColumn(int headingId, int unitId, int width, int alignment, bool editable);
        int GetWidth() const override { return width_; }

    private:
        int width_;
    };

    // `menu`: the shortcut menu (none: no menu); `accelerators`: keys that give
    // commands while the grid has the focus; `helpContext`: shown on F1 (0: none).
    TTableBox(QWidget* parent, bool fixedFont = false, const std::string& title = {},
              std::optional<platform::MenuDescription> menu = std::nullopt,
              const std::vector<platform::Accelerator>& accelerators = {}, int helpContext = 0);
    ~TTableBox() override;

    // The Enter mode of every grid: 0 nothing, 1 next row, 2 next column,
    // 3 next cell (as Tab; Shift+Enter goes back).
    static void SetEnterMode(int mode);
    static int GetEnterMode();

    // Sets the font, makes the columns (CreateColumns) and lays the grid out.
    // Runs by itself before the grid is first shown.
    virtual void SetupWindow();
    bool IsSetUp() const { return setUp_; }

    void AddColumn(Column* column);  // the grid owns it
    void AddColumn(std::unique_ptr<Column> column) { AddColumn(column.release()); }
    Column* GetColumn(int i) const;
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    void DeleteColumns();
    TableListBox* GetList() const { return list_; }
    TableHeader* GetHeader() const { return header_; }
    const QFont& GetFont() const { return font_; }

    int GetCurrentRow() const;
    // -1 while no row is selected.
    int GetCurrentColumn() const;
    void SetCurrentColumn(int column);
    void SetCurrentCell(int row, int column);
    void ShowCurrentCell();
    // Whether locked cells get their own background (the palette's alternate base);
    // their text keeps the normal text colour either way.
    void SetShadeReadOnly(bool shade);
    bool GetShadeReadOnly() const { return shadeReadOnly_; }
    bool ShowsUnits() const { return showUnits_; }
    // Shows or hides the units' line (the header's click); a grid whose units are
    // kept keeps showing them.
    void ToggleUnits();
    // Shows the units' line for good: a grid whose headings are not understood
    // without their units keeps them through clicks on the header.
    void KeepUnits();
    bool KeepsUnits() const { return keepUnits_; }
    int GetHelpContext() const { return helpContext_; }

    // Geometry: where a column starts (before scrolling), the cell's rectangle in
    // the list's viewport, the horizontal extent and scroll offset.
    int ColumnStart(int column) const;
    // The width a column is drawn at: as its column asks, at least as wide as its
    // heading and unit, and widened by a share of the room the list has to spare.
    int ColumnWidth(int column) const;
    QRect GetCellRect(int row, int column) const;
    int HorizontalExtent() const;
    int ScrollOffset() const { return list_->ScrollOffset(); }
    int CharHeight() const;

    // Editing.
    bool IsEditing() const { return editor_ != nullptr; }
    TableEdit* GetEditor() const { return editor_; }
    const std::string& TextBeforeEditing() const { return textBeforeEditing_; }
    // Closes the editor; unless cancelled, a changed text goes to SetCellText.
    void EndEdit(bool cancel);

    // The shortcut menu at the current cell, or at `point` (grid coordinates)
    // when no row is selected. Returns the menu shown (null: none).
    QMenu* ShowContextMenu(QPoint point);
    void ScrollToCurrentCell();
    void NotifyCurrentCell();
    void SelectColumnAt(int x);
    void MoveColumn(int key, bool shift);
    void ApplyEnterMode(bool shift);

    void CmCut();
    void CmCopy();
    void CmPaste();

    // What a derived window supplies.
    virtual std::string GetCellText(int row, int column) const = 0;
    virtual void SetCellText(int row, int column, const std::string& text) = 0;

    virtual void SetupLayout();
    virtual void CreateColumns();
    virtual TableEdit* CreateEditor(int row, int column, const QRect& rect);
    virtual void DrawHeader(QPainter& painter, const QRect& rect);
    virtual void DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState);
    virtual void DrawCell(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState);
    virtual QColor GetCellTextColor(int row, int column, unsigned itemState) const;
    virtual QFont GetCellFont(int row, int column) const;
    virtual void DrawCellBackground(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState);
    virtual bool IsCellEditable(int row, int column) const;
    virtual TableEdit* BeginEdit();
    virtual void CurrentCellChanged() {}
    // Keys of the list and the editor come here first; true when handled.
    virtual bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual bool OnPrintableChar(char ch);

    // Called by the children.
    void OnListSelectionChanged();
    void OnListScrolled();
    void OnEditorLostFocus(TableEdit* editor);
    void OnHeaderRightClick(QPoint headerPoint);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void FontChanged() override;

    // Runs `apply` (which gives a text to SetCellText); an error is shown in a
    // message box instead of leaving the event handler.
    template <class F>
    void Guarded(F apply);

private:
    void UpdateExtent();
    void PositionEditor();
    void ReportError(const std::exception& e);

    int helpContext_;
    QFont font_;
    bool fixedFont_;
    TableHeader* header_;
    TableListBox* list_;
    bool showUnits_ = false;
    bool keepUnits_ = false;
    const std::vector<int>& ColumnWidths() const;
    mutable std::vector<int> widths_;
    mutable int widthsFor_ = -1;
    mutable int naturalExtent_ = 8;
    mutable bool widthsValid_ = false;
    bool shadeReadOnly_ = true;
    int currentColumn_ = 0;
    TableEdit* editor_ = nullptr;
    std::string textBeforeEditing_;
    std::vector<Column*> columns_;
    int notifiedRow_ = -1;
    int notifiedColumn_ = -1;
    std::optional<platform::MenuDescription> menu_;
    bool setUp_ = false;
};

}  // namespace tkl::owl
