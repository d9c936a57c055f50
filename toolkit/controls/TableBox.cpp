/*
 * Keeps a grid's columns, lays out its header and list, and moves the current cell. Set-up runs
 * late: the first show calls SetupWindow, which picks the font, lets CreateColumns fill the grid
 * and then measures it. Geometry goes through ColumnWidths, a cache that must be marked stale when
 * columns or font change; ColumnStart, GetCellRect and the hit test build on it. The current cell
 * is split between two owners, the row in the list's selection and the column in the grid, and
 * NotifyCurrentCell joins them to report a move once.
 */
#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/TableBoxParts.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace tkl::owl {
namespace {

// Column texts by string id: 0 is the empty text; an id without a string throws,
// as every string lookup does.
std::string TextOf(int id) { return tkl::LoadStringOrEmpty(id); }

}  // namespace

namespace tablebox {

// A value other than kCentre and kRight, even one out of range, aligns left.
Qt::Alignment HorizontalAlignment(int alignment) {
    switch (alignment) {
    case TTableBox::kCentre: return Qt::AlignHCenter;
    case TTableBox::kRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Gives the gap in front of `column`. Right-aligned text followed by left-aligned text would
// almost touch, so that pair gets two digit widths more: with a 7-pixel "0" the gap is 4 + 14 =
// 18. The first column and an index past the last get the plain 4, so ColumnStart may ask for one
// column too many.
int KolonneAvstand(const TTableBox& tabell, int column) {
    if (column <= 0 || column >= tabell.GetColumnCount()) return 4;
    const TTableBox::Column* foer = tabell.GetColumn(column - 1);
    const TTableBox::Column* c = tabell.GetColumn(column);
    if (!foer || !c || foer->GetAlignment() != TTableBox::kRight || c->GetAlignment() != TTableBox::kLeft) return 4;
    return 4 + QFontMetrics(tabell.GetFont(), &tabell).horizontalAdvance(QStringLiteral("00"));
}

}  // namespace tablebox

using tablebox::HorizontalAlignment;
using tablebox::KolonneAvstand;

// ---------------------------------------------------------------------------
// TFontAwareLayoutWindow

void TFontAwareLayoutWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Runs inside setFont as well, so FontChanged can be entered from SetupWindow before the
    // columns are made.
    if (event->type() == QEvent::FontChange) FontChanged();
}

// ---------------------------------------------------------------------------
// Columns

TTableBox::ColumnBase::ColumnBase(std::string heading, std::string unit, int alignment, bool editable)
    : heading_(std::move(heading)), unit_(std::move(unit)), alignment_(alignment), editable_(editable) {}

// The column keeps a reference to the grid to measure in its font, so the grid must outlive it. A
// column handed to that same grid meets this, as the grid deletes its columns in its destructor.
TTableBox::NumericColumn::NumericColumn(std::string heading, std::string unit, TTableBox& grid, int widthChars,
                                        int decimals, int alignment, bool editable)
    : ColumnBase(std::move(heading), std::move(unit), alignment, editable),
      grid_(grid),
      widthChars_(widthChars),
      decimals_(decimals) {}

TTableBox::NumericColumn::NumericColumn(int headingId, int unitId, TTableBox& grid, int widthChars, int decimals,
                                        int alignment, bool editable)
    : NumericColumn(TextOf(headingId), TextOf(unitId), grid, widthChars, decimals, alignment, editable) {}

std::string TTableBox::NumericColumn::GetUnitText() const { return "(" + unit_ + ")"; }

// Measured at each call with the grid's present font, so a font change needs no update here, just
// a stale width cache. With 8 characters and a 7-pixel "0" it gives (8 + 2) * 7 = 70.
int TTableBox::NumericColumn::GetWidth() const {
    return (GetWidthChars() + 2) * QFontMetrics(grid_.GetFont(), &grid_).horizontalAdvance(QLatin1Char('0'));
}

// Takes the decimals from the virtual GetDecimals, as Parse does, so that an override changes what
// is shown and what is read back together.
std::string TTableBox::NumericColumn::Format(double value) const {
    return tkl::FormatNumber(value, GetDecimals(), true, 0);
}

double TTableBox::NumericColumn::Parse(const std::string& text) const {
    return tkl::ParseDouble(text, GetDecimals());
}

TTableBox::StringColumn::StringColumn(std::string heading, std::string unit, int width, int alignment,
                                      bool editable)
    : ColumnBase(std::move(heading), std::move(unit), alignment, editable), width_(width) {}

TTableBox::StringColumn::StringColumn(int headingId, int unitId, int width, int alignment, bool editable)
    : StringColumn(TextOf(headingId), TextOf(unitId), width, alignment, editable) {}

// ---------------------------------------------------------------------------
// TTableBox

TTableBox::TTableBox(QWidget* parent, bool fixedFont, const std::string& title,
                     std::optional<platform::MenuDescription> menu,
                     const std::vector<platform::Accelerator>& accelerators, int helpContext)
    : TFontAwareLayoutWindow(parent),
      helpContext_(helpContext),
      fixedFont_(fixedFont),
      header_(new TableHeader(this)),
      list_(new TableListBox(this)),
      menu_(std::move(menu)) {
    setFocusPolicy(Qt::StrongFocus);
    if (!title.empty()) setWindowTitle(platform::toQt(title));
    // Cut and paste change the cell and so need an editable one; copy needs just a selected row.
    SetCommand(CM_EDITCUT, [this] { CmCut(); }, [this](platform::CommandEnabler& ce) {
        ce.Enable(GetCurrentRow() >= 0 && IsCellEditable(GetCurrentRow(), currentColumn_));
    });
    SetCommand(CM_EDITCOPY, [this] { CmCopy(); },
               [this](platform::CommandEnabler& ce) { ce.Enable(GetCurrentRow() >= 0); });
    SetCommand(CM_EDITPASTE, [this] { CmPaste(); }, [this](platform::CommandEnabler& ce) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        ce.Enable(GetCurrentRow() >= 0 && data && data->hasText() &&
                  IsCellEditable(GetCurrentRow(), currentColumn_));
    });
    if (!accelerators.empty()) platform::CommandRouter::Instance().InstallAccelerators(this, accelerators);
}

TTableBox::~TTableBox() {
    // An edit still open when the grid goes is dropped: the window that would take
    // its text is already destroyed. Every editor, the open one and those closed
    // but not yet deleted, is cut loose first, so that losing the focus as it is
    // deleted does not call back into this half-destroyed grid.
    editor_ = nullptr;
    // findChildren returns a list of its own, so deleting children inside the loop does not
    // disturb it.
    for (TableEdit* editor : findChildren<TableEdit*>(Qt::FindDirectChildrenOnly)) {
        editor->Detach();
        delete editor;
    }
    for (Column* c : columns_) delete c;
    columns_.clear();
    widthsValid_ = false;
}

void TTableBox::SetupWindow() {
    // Set before CreateColumns, so that each AddColumn from here on measures the grid again.
    setUp_ = true;
    if (fixedFont_) {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        font.setWeight(QFont::Normal);
        font.setPixelSize(QFontInfo(QApplication::font()).pixelSize());
        font_ = font;
    } else {
        font_ = CreateNonClientFont(NonClientFont::Message);
    }
    setFont(font_);
    CreateColumns();
    list_->SetRowHeight(CharHeight());
    UpdateExtent();
    SetupLayout();
}

// Set-up waits for the first show because CreateColumns is virtual: called from the constructor,
// it would not reach the derived window's version.
void TTableBox::showEvent(QShowEvent* event) {
    if (!setUp_) SetupWindow();
    TFontAwareLayoutWindow::showEvent(event);
}

// Metrics use font_, not the widget's font, so it is copied first; the row height, the widths and
// the header height then follow from it.
void TTableBox::FontChanged() {
    font_ = font();
    list_->SetRowHeight(CharHeight());
    UpdateExtent();
    SetupLayout();
}

int TTableBox::CharHeight() const { return QFontMetrics(font_, this).height(); }

void TTableBox::SetupLayout() {
    const QFontMetrics fm(font_, this);
    // The header has 8 pixels of padding around one line or two. For a font 16 high with leading 1
    // that is 24 without units and 2 * 16 + 1 + 8 = 41 with them.
    const int h = showUnits_ ? 2 * fm.height() + fm.leading() + 8 : fm.height() + 8;
    header_->setGeometry(0, 0, width(), h);
    list_->setGeometry(0, h, width(), std::max(0, height() - h));
    header_->update();
}

void TTableBox::resizeEvent(QResizeEvent* event) {
    TFontAwareLayoutWindow::resizeEvent(event);
    // The layout comes first, because UpdateExtent shares out the room by the width of the list's
    // viewport.
    SetupLayout();
    if (setUp_) UpdateExtent();
}

// The base version just empties the grid. An override that calls it first can run again without
// doubling its columns.
void TTableBox::CreateColumns() { DeleteColumns(); }

// The column must not be null, since ColumnWidths uses each entry unchecked.
void TTableBox::AddColumn(Column* column) {
    columns_.push_back(column);
    widthsValid_ = false;
    if (setUp_) UpdateExtent();
}

TTableBox::Column* TTableBox::GetColumn(int i) const {
    return i >= 0 && i < GetColumnCount() ? columns_[static_cast<std::size_t>(i)] : nullptr;
}

// Pointers got from GetColumn are invalid afterwards. The current column goes back to 0, so that
// it does not point past a shorter new set.
void TTableBox::DeleteColumns() {
    for (Column* c : columns_) delete c;
    columns_.clear();
    widthsValid_ = false;
    if (currentColumn_ != 0) currentColumn_ = 0;
}

const std::vector<int>& TTableBox::ColumnWidths() const {
    const int available = list_->viewport()->width();
    // The cache also depends on the viewport's width, which can change without a call to
    // UpdateExtent, for instance when a scroll bar appears.
    if (widthsValid_ && widthsFor_ == available && widths_.size() == columns_.size()) return widths_;
    // Each column as wide as it asks, its heading and its unit; what the list has
    // to spare beyond that is shared out in proportion, so that the columns widen
    // with the window.
    const QFontMetrics fm(font_, this);
    widths_.clear();
    int sum = 0;
    for (const Column* c : columns_) {
        int w = c->GetWidth();
        w = std::max(w, fm.horizontalAdvance(platform::toQt(c->GetHeading())) + 4);
        w = std::max(w, fm.horizontalAdvance(platform::toQt(c->GetUnitText())) + 4);
        widths_.push_back(w);
        sum += w;
    }
    int gaps = 0;
    for (int i = 1; i < GetColumnCount(); ++i) gaps += KolonneAvstand(*this, i);
    // The 8 is a margin of 4 on each side; ColumnStart begins with the left one.
    const int natural = columns_.empty() ? 8 : 8 + sum + gaps;
    naturalExtent_ = natural;
    const int spare = available - natural;
    if (spare > 0 && sum > 0) {
        int given = 0;
        for (std::size_t i = 0; i < widths_.size(); ++i) {
            // The last column takes what rounding left over, so the columns fill the list to the
            // pixel. Widths 100 and 50 with a gap of 4 ask for 162; in a list 200 wide 38 are
            // spare, the first gets 38 * 100 / 150 = 25 and the last 13. The product is formed in
            // long long so that it cannot overflow an int.
            const int extra = i + 1 == widths_.size()
                                  ? spare - given
                                  : static_cast<int>(static_cast<long long>(spare) * widths_[i] / sum);
            widths_[i] += extra;
            given += extra;
        }
    }
    widthsFor_ = available;
    widthsValid_ = true;
    return widths_;
}

int TTableBox::ColumnWidth(int column) const {
    const std::vector<int>& w = ColumnWidths();
    return column >= 0 && column < static_cast<int>(w.size()) ? w[static_cast<std::size_t>(column)] : 0;
}

// Widths 60 and 80 with plain gaps put column 1 at 4 + 60 + 4 = 68. A column past the end gives
// the position after the last one.
int TTableBox::ColumnStart(int column) const {
    int x = 4;
    for (int i = 0; i < column && i < GetColumnCount(); ++i) x += ColumnWidth(i) + KolonneAvstand(*this, i + 1);
    return x;
}

int TTableBox::HorizontalExtent() const {
    // What the columns ask, not what they were widened to: the list scrolls only
    // when it is narrower than that.
    if (columns_.empty()) return 8;
    // Called for its side effect: it brings naturalExtent_ up to date.
    ColumnWidths();
    return naturalExtent_;
}

void TTableBox::UpdateExtent() {
    widthsValid_ = false;
    list_->SetHorizontalExtent(HorizontalExtent());
    header_->update();
}

QRect TTableBox::GetCellRect(int row, int column) const {
    const QRect r = list_->ItemRect(row);
    const Column* c = GetColumn(column);
    // The row's left edge already carries the scroll: scrolled by 20 it is -20, and a column
    // starting at 68 lands at 48. An unknown column gives a rectangle of width 0.
    return QRect(r.left() + ColumnStart(column), r.top(), c ? ColumnWidth(column) : 0, r.height());
}

int TTableBox::GetCurrentRow() const { return list_->GetSelIndex(); }

int TTableBox::GetCurrentColumn() const { return GetCurrentRow() < 0 ? -1 : currentColumn_; }

void TTableBox::SetCurrentColumn(int column) {
    // An open edit is closed while currentColumn_ still names the old column. This happens even
    // when the column stays the same or the index is out of range.
    EndEdit(false);
    if (column != currentColumn_ && column >= 0 && column < GetColumnCount()) {
        currentColumn_ = column;
        list_->InvalidateItem(GetCurrentRow());
        NotifyCurrentCell();
    }
    ScrollToCurrentCell();
}

void TTableBox::SetCurrentCell(int row, int column) {
    list_->SetSelIndex(row);
    SetCurrentColumn(column);
}

// For use after the row was set by code, which does not notify by itself.
void TTableBox::ShowCurrentCell() {
    ScrollToCurrentCell();
    NotifyCurrentCell();
}

void TTableBox::SetShadeReadOnly(bool shade) {
    shadeReadOnly_ = shade;
    list_->viewport()->update();
}

void TTableBox::ToggleUnits() {
    // The widths need no new measuring, as ColumnWidths counts the units whether they show or not.
    showUnits_ = keepUnits_ || !showUnits_;
    SetupLayout();
    list_->setFocus(Qt::OtherFocusReason);
}

void TTableBox::KeepUnits() {
    keepUnits_ = true;
    if (!showUnits_) {
        showUnits_ = true;
        SetupLayout();
    }
}

void TTableBox::NotifyCurrentCell() {
    const int row = GetCurrentRow();
    if (row != notifiedRow_ || currentColumn_ != notifiedColumn_) {
        // The new cell is noted before the call, so that a CurrentCellChanged that leads back here
        // for the same cell does not recurse.
        notifiedRow_ = row;
        notifiedColumn_ = currentColumn_;
        CurrentCellChanged();
    }
}

void TTableBox::ScrollToCurrentCell() {
    const int row = GetCurrentRow();
    if (row < 0) return;
    // Selecting the same row again is done for the scrolling that SetSelIndex brings.
    if (!list_->IsItemFullyVisible(row)) list_->SetSelIndex(row);
    const Column* c = GetColumn(currentColumn_);
    if (!c) return;
    const int left = ColumnStart(currentColumn_) - 4;
    const int right = ColumnStart(currentColumn_) + ColumnWidth(currentColumn_) + 4;
    const int offset = list_->ScrollOffset();
    const int visible = list_->viewport()->width();
    // Scrolls as little as needed. With offset 0 and 200 visible, a cell from 180 to 260 moves the
    // offset to 60. A cell left of the view, or wider than it, is aligned by its left edge, so its
    // start is seen.
    if (left >= offset && right - left <= visible) {
        if (right <= offset + visible) return;
        list_->SetScrollOffset(right - visible);
    } else {
        list_->SetScrollOffset(left);
    }
}

// `x` is in viewport coordinates. The first column whose right edge plus 4 lies beyond it wins, so
// a click in a plain gap belongs to the column before it, and one right of everything to the last
// column. Without columns nothing is selected.
void TTableBox::SelectColumnAt(int x) {
    int column = GetColumnCount() - 1;
    for (int i = 0; i < GetColumnCount(); ++i) {
        if (ColumnStart(i) + ColumnWidth(i) + 4 - ScrollOffset() > x) {
            column = i;
            break;
        }
    }
    EndEdit(false);
    if (column >= 0) SetCurrentColumn(column);
}

void TTableBox::MoveColumn(int key, bool shift) {
    EndEdit(false);
    const int row = GetCurrentRow();
    const int last = GetColumnCount() - 1;
    // Backtab goes back with or without Shift, Tab just with it.
    if (key == Qt::Key_Left || ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && shift) ||
        key == Qt::Key_Backtab) {
        if (currentColumn_ > 0) {
            SetCurrentColumn(currentColumn_ - 1);
        } else if (key != Qt::Key_Left && row > 0) {
            // Tab wraps to the row above, while the Left key stops at column 0. The column is set
            // before the row moves, so CurrentCellChanged can run twice, first for the last column
            // of the old row.
            SetCurrentColumn(last);
            list_->MoveSelection(Qt::Key_Up);
        }
    } else {
        if (currentColumn_ < last) {
            SetCurrentColumn(currentColumn_ + 1);
        } else if (key != Qt::Key_Right && row >= 0 && row < list_->Count() - 1) {
            SetCurrentColumn(0);
            list_->MoveSelection(Qt::Key_Down);
        }
    }
}

void TTableBox::OnListScrolled() {
    // The header and an open editor lie outside the list's own scrolling and have to follow it.
    header_->update();
    PositionEditor();
}

void TTableBox::OnListSelectionChanged() {
    ScrollToCurrentCell();
    NotifyCurrentCell();
}

void TTableBox::focusInEvent(QFocusEvent* event) {
    TFontAwareLayoutWindow::focusInEvent(event);
    list_->setFocus(event->reason());
    // The first time the focus comes to a grid with rows but no selection, it starts at the top
    // left cell, so that keys have a cell to act on.
    if (list_->Count() > 0 && list_->GetSelIndex() < 0) {
        list_->SetSelIndex(0);
        EndEdit(false);
        currentColumn_ = 0;
        ScrollToCurrentCell();
    }
}

QMenu* TTableBox::ShowContextMenu(QPoint point) {
    QPoint global = mapToGlobal(point);
    const int row = GetCurrentRow();
    if (row >= 0) {
        ScrollToCurrentCell();
        list_->viewport()->update();
        const QRect cell = GetCellRect(row, currentColumn_);
        // The menu opens at the cell's lower left corner so that the cell stays visible; `point`
        // counts just when no row is selected.
        global = list_->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
    }
    if (!menu_) return nullptr;
    return platform::CommandRouter::Instance().ShowContextMenu(*menu_, global, this);
}

void TTableBox::OnHeaderRightClick(QPoint headerPoint) {
    setFocus(Qt::MouseFocusReason);
    ShowContextMenu(header_->mapTo(this, headerPoint));
}
}  // namespace tkl::owl
