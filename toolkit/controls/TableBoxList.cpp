// The grid's header and its list of rows: their painting, mouse and keys.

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

// The keys that MoveSelection understands; a key added to one must be added to the other. Left and
// Right are absent because OnKeyDown handles them.
bool IsMovementKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

// ---------------------------------------------------------------------------
// TableHeader

TableHeader::TableHeader(TTableBox* grid) : QAbstractButton(grid), grid_(grid) {
    SetControlId(this, 1);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    connect(this, &QAbstractButton::clicked, grid, [grid] { grid->ToggleUnits(); });
}

void TableHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    grid_->DrawHeader(painter, rect());
}

void TableHeader::mousePressEvent(QMouseEvent* event) {
    // The right button is taken here and not passed to the button class, so it opens no click and
    // does not toggle the units.
    if (event->button() == Qt::RightButton) {
        grid_->OnHeaderRightClick(event->position().toPoint());
        event->accept();
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// TableListBox

TableListBox::TableListBox(TTableBox* grid) : QAbstractScrollArea(grid), grid_(grid) {
    SetControlId(this, 2);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The two bars count in different units: the horizontal one in pixels, 8 a step, the vertical
    // one in whole rows. TopIndex and ScrollOffset return their values directly.
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(1);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, grid, [grid] { grid->OnListScrolled(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid, [grid] { grid->OnListScrolled(); });
}

void TableListBox::Clear() {
    // Both fields are set before UpdateScrollBars, since a shorter range can move a bar and call
    // the grid's OnListScrolled at once. The other methods that change the count keep the same
    // order.
    count_ = 0;
    selected_ = -1;
    UpdateScrollBars();
    if (redraw_) viewport()->update();
}

int TableListBox::AddItem() {
    ++count_;
    UpdateScrollBars();
    if (redraw_) viewport()->update();
    return count_ - 1;
}

// An index outside 0 to count_ appends. The selection stays on the same row, not the same number:
// with row 2 selected, inserting at 2 or before makes it 3.
void TableListBox::InsertItem(int index) {
    if (index < 0 || index > count_) index = count_;
    ++count_;
    if (selected_ >= index) ++selected_;
    UpdateScrollBars();
    if (redraw_) viewport()->update();
}

void TableListBox::DeleteItem(int index) {
    if (index < 0 || index >= count_) return;
    --count_;
    // Deleting the selected row leaves nothing selected; deleting one above it moves the number
    // down, so 5 becomes 4 when row 2 goes. The grid is not told of either.
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
    UpdateScrollBars();
    if (redraw_) viewport()->update();
}

// Selects a row and scrolls just far enough to show it whole, without telling the grid;
// SelectByUser is the way that does. An index out of range selects nothing (-1).
void TableListBox::SetSelIndex(int index) {
    if (index < -1 || index >= count_) index = -1;
    selected_ = index;
    if (index >= 0 && !IsItemFullyVisible(index)) {
        const int top = TopIndex();
        // A row above the view becomes the top row, one below it the last whole row: with 10
        // visible rows, row 14 gives a top of 14 - 10 + 1 = 5, showing rows 5 to 14.
        if (index < top) verticalScrollBar()->setValue(index);
        else verticalScrollBar()->setValue(index - std::max(VisibleRows(), 1) + 1);
    }
    if (redraw_) viewport()->update();
}

// Clamps the index into the list, so a move past either end stops at the first or last row. The
// grid is told only when the selection changed, and after it has, so it can read the new row.
void TableListBox::SelectByUser(int index) {
    if (count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    const bool changed = index != selected_;
    SetSelIndex(index);
    if (changed) grid_->OnListSelectionChanged();
}

void TableListBox::MoveSelection(int key) {
    if (count_ == 0) return;
    // A page is one row less than fits, so one row stays in view as a landmark: with 10 visible
    // rows, Page Down goes from row 3 to row 12. The lower limit of 1 keeps the key working in a
    // very low window.
    const int page = std::max(VisibleRows() - 1, 1);
    const int from = selected_;
    int to = from;
    switch (key) {
    // With nothing selected, the first press selects the first row. Values past the ends, such as
    // -1 from row 0, are left for SelectByUser to clamp.
    case Qt::Key_Up: to = from < 0 ? 0 : from - 1; break;
    case Qt::Key_Down: to = from < 0 ? 0 : from + 1; break;
    case Qt::Key_PageUp: to = from < 0 ? 0 : from - page; break;
    case Qt::Key_PageDown: to = from < 0 ? 0 : from + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count_ - 1; break;
    default: return;
    }
    SelectByUser(to);
}

void TableListBox::SetRowHeight(int height) {
    // Never below 1, because VisibleRows and ItemFromPoint divide by it.
    rowHeight_ = std::max(height, 1);
    UpdateScrollBars();
    viewport()->update();
}

void TableListBox::SetHorizontalExtent(int extent) {
    extent_ = extent;
    UpdateScrollBars();
    viewport()->update();
}

int TableListBox::ScrollOffset() const { return horizontalScrollBar()->value(); }

void TableListBox::SetScrollOffset(int offset) { horizontalScrollBar()->setValue(offset); }

int TableListBox::TopIndex() const { return verticalScrollBar()->value(); }

// Whole rows only: a viewport of 205 pixels with rows of 20 gives 10. It can be 0, so callers that
// need a row set their own lower limit.
int TableListBox::VisibleRows() const { return viewport()->height() / rowHeight_; }

// Only the height counts; the column is found separately by SelectColumnAt. With top row 5 and
// rows of 20 pixels, y = 47 is row 5 + 2 = 7. Above the view or below the last row gives -1.
int TableListBox::ItemFromPoint(QPoint p) const {
    if (p.y() < 0) return -1;
    const int index = TopIndex() + p.y() / rowHeight_;
    return index < count_ ? index : -1;
}

QRect TableListBox::ItemRect(int index) const {
    // At least wide enough to reach the viewport's right edge once shifted left by the scroll
    // offset, even where the columns end earlier.
    const int width = std::max(extent_, viewport()->width() + ScrollOffset());
    return QRect(-ScrollOffset(), (index - TopIndex()) * rowHeight_, width, rowHeight_);
}

bool TableListBox::IsItemFullyVisible(int index) const {
    const QRect r = ItemRect(index);
    return r.top() >= 0 && r.top() + r.height() <= viewport()->height();
}

// While off, changes to the rows ask for no repaint and paintEvent draws nothing, which spares
// work during a long fill. Turning it on repaints everything, so each call with false needs a
// later one with true.
void TableListBox::SetRedraw(bool redraw) {
    redraw_ = redraw;
    if (redraw) viewport()->update();
}

void TableListBox::InvalidateItem(int index) {
    if (redraw_) viewport()->update(QRect(0, ItemRect(index).top(), viewport()->width(), rowHeight_));
}

void TableListBox::UpdateScrollBars() {
    QScrollBar* h = horizontalScrollBar();
    h->setPageStep(std::max(viewport()->width(), 1));
    h->setRange(0, std::max(0, extent_ - viewport()->width()));
    QScrollBar* v = verticalScrollBar();
    const int visible = std::max(VisibleRows(), 1);
    v->setPageStep(visible);
    // The largest value is the top row that puts the last row at the bottom: 30 rows with 10
    // visible give 0 to 20. Qt pulls a value outside the new range back in, which may scroll the
    // list.
    v->setRange(0, std::max(0, count_ - visible));
}

void TableListBox::resizeEvent(QResizeEvent* event) {
    const int before = ScrollOffset();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (ScrollOffset() != before) grid_->OnListScrolled();
}

// Rows are painted afresh from the scroll bars' values, so the whole viewport is redrawn and no
// pixels are shifted.
void TableListBox::scrollContentsBy(int, int) { viewport()->update(); }

bool TableListBox::event(QEvent* event) {
    // Tab belongs to the grid (next cell), not to the focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Asks in a fixed order: the grid's own keys, then movement of the selection, then typing that
// starts an edit. The grid must come first, or Home and End would never change the column.
void TableListBox::keyPressEvent(QKeyEvent* event) {
    if (grid_->OnKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    if (IsMovementKey(event->key())) {
        MoveSelection(event->key());
        event->accept();
        return;
    }
    const QString text = event->text();
    // Ctrl and Alt combinations are left for shortcuts. The character must also be a single byte
    // in the program's own character set, since OnPrintableChar takes one char.
    if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const std::string ch = platform::fromQt(text);
        if (ch.size() == 1 && grid_->OnPrintableChar(ch[0])) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TableListBox::paintEvent(QPaintEvent* event) {
    if (!redraw_) return;
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    // An empty list with the focus still shows a focus frame where the first cell would be, so the
    // user can see where the keys go. Row -1 marks it as no real row.
    if (count_ == 0) {
        if (hasFocus()) {
            const QRect row(-ScrollOffset(), 0, std::max(extent_, viewport()->width()), rowHeight_);
            grid_->DrawCellBackground(painter, -1, 0,
                                      QRect(row.left() + grid_->ColumnStart(0), row.top(),
                                            grid_->GetColumnCount() ? grid_->ColumnWidth(0) : 0,
                                            row.height()),
                                      ODS_FOCUS);
        }
        return;
    }
    const int first = TopIndex();
    // One more than the whole rows that fit, to include a row cut off at the bottom, but never
    // past the last one.
    const int last = std::min(count_ - 1, first + viewport()->height() / rowHeight_ + 1);
    for (int row = first; row <= last; ++row) {
        const QRect r = ItemRect(row);
        // The painted area is widened sideways by a full row width, so in effect this skips rows
        // by their height alone.
        if (!r.intersects(event->rect().adjusted(-r.width(), 0, r.width(), 0))) continue;
        unsigned state = 0;
        if (row == selected_) {
            state |= ODS_SELECTED;
            if (hasFocus()) state |= ODS_FOCUS;
        }
        painter.save();
        grid_->DrawRow(painter, row, r, state);
        painter.restore();
    }
}

void TableListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const int row = ItemFromPoint(p);
        if (row >= 0) SelectByUser(row);
        grid_->SelectColumnAt(p.x());
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        const int row = ItemFromPoint(p);
        // The row and column under the pointer are selected before the menu opens, so its commands
        // act on the cell that was clicked. Below the last row the row selection stays and only
        // the column may change.
        if (row >= 0) SelectByUser(row);
        grid_->SelectColumnAt(p.x());
        grid_->setFocus(Qt::MouseFocusReason);
        grid_->window()->raise();
        grid_->ShowContextMenu(viewport()->mapTo(grid_, p));
        event->accept();
    } else {
        QAbstractScrollArea::mousePressEvent(event);
    }
}

void TableListBox::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the left button held selects as a press does, so the selection follows the
    // pointer.
    if (event->buttons() & Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        const int row = ItemFromPoint(p);
        if (row >= 0) SelectByUser(row);
        grid_->SelectColumnAt(p.x());
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TableListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // As F2: begin editing.
        if (!grid_->OnKeyDown(Qt::Key_F2, Qt::NoModifier)) grid_->BeginEdit();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void TableListBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus changes only the look of the selected row, so that row alone is repainted. With
    // none selected, the whole viewport is, for the frame drawn in an empty list.
    if (selected_ >= 0) InvalidateItem(selected_);
    else viewport()->update();
}

void TableListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (selected_ >= 0) InvalidateItem(selected_);
    else viewport()->update();
}

}  // namespace tkl::owl
