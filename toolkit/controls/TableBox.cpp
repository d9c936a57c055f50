#include "toolkit/controls/TableBox.h"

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

int gEnterMode = 3;

void ShowHelpContext(int context) { tkl::HelpApp::ShowContext(context); }

// Column texts by string id: 0 is the empty text; an id without a string throws,
// as every string lookup does.
std::string TextOf(int id) { return tkl::LoadStringOrEmpty(id); }

Qt::Alignment HorizontalAlignment(int alignment) {
    switch (alignment) {
    case TTableBox::kCentre: return Qt::AlignHCenter;
    case TTableBox::kRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

bool IsMovementKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace

// ---------------------------------------------------------------------------
// TFontAwareLayoutWindow

void TFontAwareLayoutWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) FontChanged();
}

// ---------------------------------------------------------------------------
// Columns

TTableBox::ColumnBase::ColumnBase(std::string heading, std::string unit, int alignment, bool editable)
    : heading_(std::move(heading)), unit_(std::move(unit)), alignment_(alignment), editable_(editable) {}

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

int TTableBox::NumericColumn::GetWidth() const {
    return (GetWidthChars() + 2) * QFontMetrics(grid_.GetFont(), &grid_).horizontalAdvance(QLatin1Char('0'));
}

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
    horizontalScrollBar()->setSingleStep(8);
    verticalScrollBar()->setSingleStep(1);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, grid, [grid] { grid->OnListScrolled(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid, [grid] { grid->OnListScrolled(); });
}

void TableListBox::Clear() {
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
    if (selected_ == index) selected_ = -1;
    else if (selected_ > index) --selected_;
    UpdateScrollBars();
    if (redraw_) viewport()->update();
}

void TableListBox::SetSelIndex(int index) {
    if (index < -1 || index >= count_) index = -1;
    selected_ = index;
    if (index >= 0 && !IsItemFullyVisible(index)) {
        const int top = TopIndex();
        if (index < top) verticalScrollBar()->setValue(index);
        else verticalScrollBar()->setValue(index - std::max(VisibleRows(), 1) + 1);
    }
    if (redraw_) viewport()->update();
}

void TableListBox::SelectByUser(int index) {
    if (count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    const bool changed = index != selected_;
    SetSelIndex(index);
    if (changed) grid_->OnListSelectionChanged();
}

void TableListBox::MoveSelection(int key) {
    if (count_ == 0) return;
    const int page = std::max(VisibleRows() - 1, 1);
    const int from = selected_;
    int to = from;
    switch (key) {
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

int TableListBox::VisibleRows() const { return viewport()->height() / rowHeight_; }

int TableListBox::ItemFromPoint(QPoint p) const {
    if (p.y() < 0) return -1;
    const int index = TopIndex() + p.y() / rowHeight_;
    return index < count_ ? index : -1;
}

QRect TableListBox::ItemRect(int index) const {
    const int width = std::max(extent_, viewport()->width() + ScrollOffset());
    return QRect(-ScrollOffset(), (index - TopIndex()) * rowHeight_, width, rowHeight_);
}

bool TableListBox::IsItemFullyVisible(int index) const {
    const QRect r = ItemRect(index);
    return r.top() >= 0 && r.top() + r.height() <= viewport()->height();
}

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
    v->setRange(0, std::max(0, count_ - visible));
}

void TableListBox::resizeEvent(QResizeEvent* event) {
    const int before = ScrollOffset();
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (ScrollOffset() != before) grid_->OnListScrolled();
}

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
    const int last = std::min(count_ - 1, first + viewport()->height() / rowHeight_ + 1);
    for (int row = first; row <= last; ++row) {
        const QRect r = ItemRect(row);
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
    if (selected_ >= 0) InvalidateItem(selected_);
    else viewport()->update();
}

void TableListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    if (selected_ >= 0) InvalidateItem(selected_);
    else viewport()->update();
}

// ---------------------------------------------------------------------------
// TableEdit

TableEdit::TableEdit(TTableBox* grid) : QLineEdit(grid), grid_(grid) {
    SetControlId(this, 3);
    // The whole text is kept, however long: a text is never cut short silently.
    setMaxLength(INT_MAX);
}

bool TableEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TableEdit::keyPressEvent(QKeyEvent* event) {
    if (grid_ && grid_->OnKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TableEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A shortcut menu does not take the focus away from the cell.
    if (grid_ && event->reason() != Qt::PopupFocusReason) grid_->OnEditorLostFocus(this);
}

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
    for (TableEdit* editor : findChildren<TableEdit*>(Qt::FindDirectChildrenOnly)) {
        editor->Detach();
        delete editor;
    }
    for (Column* c : columns_) delete c;
    columns_.clear();
    widthsValid_ = false;
}

void TTableBox::SetEnterMode(int mode) { gEnterMode = mode; }

int TTableBox::GetEnterMode() { return gEnterMode; }

void TTableBox::SetupWindow() {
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

void TTableBox::showEvent(QShowEvent* event) {
    if (!setUp_) SetupWindow();
    TFontAwareLayoutWindow::showEvent(event);
}

void TTableBox::FontChanged() {
    font_ = font();
    list_->SetRowHeight(CharHeight());
    UpdateExtent();
    SetupLayout();
}

int TTableBox::CharHeight() const { return QFontMetrics(font_, this).height(); }

void TTableBox::SetupLayout() {
    const QFontMetrics fm(font_, this);
    const int h = showUnits_ ? 2 * fm.height() + fm.leading() + 8 : fm.height() + 8;
    header_->setGeometry(0, 0, width(), h);
    list_->setGeometry(0, h, width(), std::max(0, height() - h));
    header_->update();
}

void TTableBox::resizeEvent(QResizeEvent* event) {
    TFontAwareLayoutWindow::resizeEvent(event);
    SetupLayout();
    if (setUp_) UpdateExtent();
}

void TTableBox::CreateColumns() { DeleteColumns(); }

void TTableBox::AddColumn(Column* column) {
    columns_.push_back(column);
    widthsValid_ = false;
    if (setUp_) UpdateExtent();
}

TTableBox::Column* TTableBox::GetColumn(int i) const {
    return i >= 0 && i < GetColumnCount() ? columns_[static_cast<std::size_t>(i)] : nullptr;
}

void TTableBox::DeleteColumns() {
    for (Column* c : columns_) delete c;
    columns_.clear();
    widthsValid_ = false;
    if (currentColumn_ != 0) currentColumn_ = 0;
}

namespace {

// The space before a column: 4 pixels, and two figures more where a text that reads
// from the left follows a number that reads from the right (a unit after its
// value), so that the two are never read as one.
int KolonneAvstand(const TTableBox& tabell, int column) {
    if (column <= 0 || column >= tabell.GetColumnCount()) return 4;
    const TTableBox::Column* foer = tabell.GetColumn(column - 1);
    const TTableBox::Column* c = tabell.GetColumn(column);
    if (!foer || !c || foer->GetAlignment() != TTableBox::kRight || c->GetAlignment() != TTableBox::kLeft) return 4;
    return 4 + QFontMetrics(tabell.GetFont(), &tabell).horizontalAdvance(QStringLiteral("00"));
}

}  // namespace

const std::vector<int>& TTableBox::ColumnWidths() const {
    const int available = list_->viewport()->width();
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
    const int natural = columns_.empty() ? 8 : 8 + sum + gaps;
    naturalExtent_ = natural;
    const int spare = available - natural;
    if (spare > 0 && sum > 0) {
        int given = 0;
        for (std::size_t i = 0; i < widths_.size(); ++i) {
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

int TTableBox::ColumnStart(int column) const {
    int x = 4;
    for (int i = 0; i < column && i < GetColumnCount(); ++i) x += ColumnWidth(i) + KolonneAvstand(*this, i + 1);
    return x;
}

int TTableBox::HorizontalExtent() const {
    // What the columns ask, not what they were widened to: the list scrolls only
    // when it is narrower than that.
    if (columns_.empty()) return 8;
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
    return QRect(r.left() + ColumnStart(column), r.top(), c ? ColumnWidth(column) : 0, r.height());
}

int TTableBox::GetCurrentRow() const { return list_->GetSelIndex(); }

int TTableBox::GetCurrentColumn() const { return GetCurrentRow() < 0 ? -1 : currentColumn_; }

void TTableBox::SetCurrentColumn(int column) {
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

void TTableBox::ShowCurrentCell() {
    ScrollToCurrentCell();
    NotifyCurrentCell();
}

void TTableBox::SetShadeReadOnly(bool shade) {
    shadeReadOnly_ = shade;
    list_->viewport()->update();
}

void TTableBox::ToggleUnits() {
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
        notifiedRow_ = row;
        notifiedColumn_ = currentColumn_;
        CurrentCellChanged();
    }
}

void TTableBox::ScrollToCurrentCell() {
    const int row = GetCurrentRow();
    if (row < 0) return;
    if (!list_->IsItemFullyVisible(row)) list_->SetSelIndex(row);
    const Column* c = GetColumn(currentColumn_);
    if (!c) return;
    const int left = ColumnStart(currentColumn_) - 4;
    const int right = ColumnStart(currentColumn_) + ColumnWidth(currentColumn_) + 4;
    const int offset = list_->ScrollOffset();
    const int visible = list_->viewport()->width();
    if (left >= offset && right - left <= visible) {
        if (right <= offset + visible) return;
        list_->SetScrollOffset(right - visible);
    } else {
        list_->SetScrollOffset(left);
    }
}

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
    if (key == Qt::Key_Left || ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && shift) ||
        key == Qt::Key_Backtab) {
        if (currentColumn_ > 0) {
            SetCurrentColumn(currentColumn_ - 1);
        } else if (key != Qt::Key_Left && row > 0) {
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

void TTableBox::ApplyEnterMode(bool shift) {
    switch (gEnterMode) {
    case 1: list_->MoveSelection(Qt::Key_Down); break;
    case 2: SetCurrentColumn(currentColumn_ + 1); break;
    case 3: MoveColumn(shift ? Qt::Key_Backtab : Qt::Key_Tab, shift); break;
    default: break;
    }
}

bool TTableBox::IsCellEditable(int, int column) const {
    const Column* c = GetColumn(column);
    return c && c->IsEditable();
}

TableEdit* TTableBox::BeginEdit() {
    const int row = GetCurrentRow();
    if (row < 0) return nullptr;
    ScrollToCurrentCell();
    if (!IsCellEditable(row, currentColumn_)) return nullptr;
    QRect r = GetCellRect(row, currentColumn_).adjusted(-2, 0, 2, 0);
    r.moveTopLeft(list_->viewport()->mapTo(this, r.topLeft()));
    r.adjust(0, -2, 0, 2);
    if (editor_) EndEdit(true);
    editor_ = CreateEditor(row, currentColumn_, r);
    list_->InvalidateItem(row);
    return editor_;
}

TableEdit* TTableBox::CreateEditor(int row, int column, const QRect& rect) {
    textBeforeEditing_ = GetCellText(row, column);
    auto* editor = new TableEdit(this);
    editor->setText(platform::toQt(textBeforeEditing_));
    editor->setGeometry(rect);
    const Column* c = GetColumn(column);
    editor->setAlignment(HorizontalAlignment(c ? c->GetAlignment() : kLeft) | Qt::AlignVCenter);
    editor->setFont(font_);
    editor->selectAll();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

void TTableBox::EndEdit(bool cancel) {
    TableEdit* editor = editor_;
    if (!editor) return;
    editor_ = nullptr;  // forgotten first: closing moves the focus, which comes back here
    const std::string text = platform::fromQt(editor->text());
    const bool hadFocus = editor->hasFocus();
    if (hadFocus) list_->setFocus(Qt::OtherFocusReason);
    editor->hide();
    editor->deleteLater();
    list_->InvalidateItem(GetCurrentRow());
    if (cancel || text == textBeforeEditing_) return;
    const int row = GetCurrentRow();
    const int column = currentColumn_;
    if (row < 0) return;
    // A number cell refuses text that is no number at once, naming its column,
    // before the window reads it; the cell keeps its value.
    if (const Column* c = GetColumn(column); dynamic_cast<const NumericColumn*>(c) && !HoldsNumberOrBlank(text)) {
        ShowNotANumber(this, CleanLabel(c->GetHeading()));
        return;
    }
    Guarded([&] { SetCellText(row, column, text); });
}

void TTableBox::OnEditorLostFocus(TableEdit* editor) {
    if (editor == editor_) EndEdit(false);
}

void TTableBox::PositionEditor() {
    if (!editor_) return;
    const int row = GetCurrentRow();
    if (row < 0) return;
    QRect r = GetCellRect(row, currentColumn_).adjusted(-2, 0, 2, 0);
    r.moveTopLeft(list_->viewport()->mapTo(this, r.topLeft()));
    r.adjust(0, -2, 0, 2);
    editor_->setGeometry(r);
    editor_->update();
}

void TTableBox::OnListScrolled() {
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
    if (list_->Count() > 0 && list_->GetSelIndex() < 0) {
        list_->SetSelIndex(0);
        EndEdit(false);
        currentColumn_ = 0;
        ScrollToCurrentCell();
    }
}

bool TTableBox::OnPrintableChar(char ch) {
    TableEdit* editor = BeginEdit();
    if (!editor) return false;
    editor->setText(platform::toQt(std::string(1, ch)));
    editor->setCursorPosition(1);
    return true;
}

bool TTableBox::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (editor_) {
            EndEdit(false);
        } else if (BeginEdit()) {
            return true;
        }
        if (gEnterMode != 0) ApplyEnterMode(shift);
        return true;
    case Qt::Key_Escape:
        if (editor_) EndEdit(true);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!editor_) return false;
        EndEdit(false);
        list_->MoveSelection(key);
        return true;
    case Qt::Key_Home:
        if (editor_ || currentColumn_ == 0) return false;
        SetCurrentColumn(0);
        return true;
    case Qt::Key_End:
        if (editor_ || currentColumn_ == GetColumnCount() - 1) return false;
        SetCurrentColumn(GetColumnCount() - 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (editor_) return false;
        MoveColumn(key, false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        MoveColumn(key, shift || key == Qt::Key_Backtab);
        return true;
    case Qt::Key_Delete:
        if (editor_) return false;
        if (TableEdit* editor = BeginEdit()) editor->del();
        return true;
    case Qt::Key_Menu:
        ShowContextMenu(QPoint(0, 0));
        return true;
    case Qt::Key_F1:
        if (helpContext_ != 0) ShowHelpContext(helpContext_);
        return true;
    case Qt::Key_F2:
        if (editor_) editor_->selectAll();
        else BeginEdit();
        return true;
    default:
        return false;
    }
}

QMenu* TTableBox::ShowContextMenu(QPoint point) {
    QPoint global = mapToGlobal(point);
    const int row = GetCurrentRow();
    if (row >= 0) {
        ScrollToCurrentCell();
        list_->viewport()->update();
        const QRect cell = GetCellRect(row, currentColumn_);
        global = list_->viewport()->mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
    }
    if (!menu_) return nullptr;
    return platform::CommandRouter::Instance().ShowContextMenu(*menu_, global, this);
}

void TTableBox::OnHeaderRightClick(QPoint headerPoint) {
    setFocus(Qt::MouseFocusReason);
    ShowContextMenu(header_->mapTo(this, headerPoint));
}

void TTableBox::CmCopy() {
    const int row = GetCurrentRow();
    if (row < 0) return;
    QApplication::clipboard()->setText(platform::toQt(GetCellText(row, currentColumn_)));
}

void TTableBox::CmCut() {
    const int row = GetCurrentRow();
    if (row < 0 || !IsCellEditable(row, currentColumn_)) return;
    CmCopy();
    const int column = currentColumn_;
    Guarded([&] { SetCellText(row, column, std::string()); });
}

void TTableBox::CmPaste() {
    const int row = GetCurrentRow();
    if (row < 0 || !IsCellEditable(row, currentColumn_)) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    const std::string text = platform::fromQt(data->text());
    const int column = currentColumn_;
    Guarded([&] { SetCellText(row, column, text); });
}

template <class F>
void TTableBox::Guarded(F apply) {
    try {
        apply();
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void TTableBox::ReportError(const std::exception& e) {
    platform::MessageBox(e.what(), platform::fromQt(window()->windowTitle()), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                         this);
}

// ---------------------------------------------------------------------------
// Drawing

void TTableBox::DrawHeader(QPainter& painter, const QRect& rect) {
    const QPalette& pal = palette();
    painter.fillRect(rect, pal.color(QPalette::Button));
    painter.setFont(font_);
    painter.setPen(pal.color(QPalette::ButtonText));
    const QFontMetrics fm(font_, this);
    const int lineHeight = fm.height() + fm.leading();
    int x = 4 - ScrollOffset();
    for (int i = 0; i < GetColumnCount(); ++i) {
        const Column* c = columns_[static_cast<std::size_t>(i)];
        const int w = ColumnWidth(i);
        const Qt::Alignment align = HorizontalAlignment(c->GetAlignment()) | Qt::AlignTop;
        painter.drawText(QRect(x, rect.top() + 4, w, fm.height()), align | Qt::TextSingleLine,
                         platform::toQt(c->GetHeading()));
        if (showUnits_)
            painter.drawText(QRect(x, rect.top() + 4 + lineHeight, w, fm.height()), align | Qt::TextSingleLine,
                             platform::toQt(c->GetUnitText()));
        x += w + KolonneAvstand(*this, i + 1);
    }
    // A raised edge along the bottom.
    const int y = rect.bottom();
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(rect.left(), y, rect.right(), y);
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(rect.left(), y - 1, rect.right(), y - 1);
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
}

void TTableBox::DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) {
    for (int c = 0; c < GetColumnCount(); ++c) {
        const QRect cell(rect.left() + ColumnStart(c), rect.top(), ColumnWidth(c),
                         rect.height());
        if (c == currentColumn_ && editor_ && (itemState & ODS_SELECTED)) continue;
        unsigned state = itemState;
        if (c != currentColumn_) state &= ~ODS_FOCUS;
        DrawCell(painter, row, c, cell, state);
    }
}

void TTableBox::DrawCell(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState) {
    painter.save();
    DrawCellBackground(painter, row, column, rect, itemState);
    painter.setPen(GetCellTextColor(row, column, itemState));
    painter.setFont(GetCellFont(row, column));
    const Column* c = GetColumn(column);
    const Qt::Alignment align = HorizontalAlignment(c ? c->GetAlignment() : kLeft) | Qt::AlignTop;
    painter.setClipRect(rect.adjusted(-2, 0, 2, 0));
    painter.drawText(rect, align | Qt::TextSingleLine, platform::toQt(GetCellText(row, column)));
    painter.restore();
}

QColor TTableBox::GetCellTextColor(int row, int column, unsigned itemState) const {
    const bool editable = row >= 0 && IsCellEditable(row, column);
    if (editable && (itemState & ODS_FOCUS)) return palette().color(QPalette::HighlightedText);
    // A locked cell is read as any other: only its background tells it apart (the
    // disabled text colour is for controls that do not work at all).
    return palette().color(QPalette::Text);
}

QFont TTableBox::GetCellFont(int, int) const { return font_; }

void TTableBox::DrawCellBackground(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState) {
    const QRect r = rect.adjusted(-2, 0, 2, 0);
    const QColor window = palette().color(QPalette::Base);
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor fill = window;
    if (shadeReadOnly_ && row >= 0 && !IsCellEditable(row, column)) fill = palette().color(QPalette::AlternateBase);
    if (itemState & ODS_SELECTED) {
        if ((itemState & ODS_FOCUS) && row >= 0 && IsCellEditable(row, column)) {
            fill = highlight;
        } else {
            auto tint = [](int w, int h) { return w + (h - w) * 10 / 100; };
            fill = QColor(tint(window.red(), highlight.red()), tint(window.green(), highlight.green()),
                          tint(window.blue(), highlight.blue()));
        }
    }
    painter.fillRect(r, fill);
    if (itemState & ODS_FOCUS) {
        // A dotted outline only: some styles fill their focus frame with a
        // translucent gradient, which would change the cell's colour.
        const bool onHighlight = fill == highlight;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(onHighlight ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

}  // namespace tkl::owl
