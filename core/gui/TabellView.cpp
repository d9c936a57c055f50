/*
 * Draws a grid from a table document and turns the user's adding, editing and deleting into calls
 * on the concrete view. The list holds bare rows: DrawRow and GetCellText ask the document or the
 * column descriptors at paint time, so rows and elements must keep the same count and order. That
 * is the work of Notify, which passes each document event to a Vn method that inserts, removes or
 * repaints rows. An edited text goes the other way, through SetCellText to the column's setter.
 * The one add dialog is tracked in tilfoeyDlg_, which also decides whether the add command is
 * enabled.
 */
#include "core/gui/TabellView.h"

#include "core/gui/TypedColumns.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QCloseEvent>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <utility>

TabellViewBase::TabellViewBase(TabellDocBase& document, std::optional<platform::MenuDescription> menu,
                               const std::vector<platform::Accelerator>& accelerators, QWidget* parent,
                               bool fixedFont, int helpContext)
    : TTableBox(parent, fixedFont, {}, std::move(menu), accelerators, helpContext),
      TWindowUtilities(this),
      document_(&document) {
    // Attaching makes the document's changes reach Notify. The rows are first made in SetupWindow,
    // not here.
    document.AttachView(*this);
    SetCommand(CM_SHORTCUTMENU, [this] { ShowContextMenu(QPoint(0, 0)); });
}

TabellViewBase::~TabellViewBase() {
    // The dialog goes first, while the view is still attached to its document, since the dialog
    // adds to that document through this view.
    if (tilfoeyDlg_) delete tilfoeyDlg_.data();
    // The attached document is asked for through GetDocument, not document_, so nothing is
    // detached when the view has none.
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

void TabellViewBase::BytDokument(TabellDocBase& document) {
    // Switching to the document already shown changes nothing: an edit in progress and an open add
    // dialog both stay.
    if (&document == document_) return;
    EndEdit(true);
    if (tilfoeyDlg_) {
        QWidget* dialog = tilfoeyDlg_.data();
        // Forgotten before it is deleted, so that EvParentNotify, if called during the
        // destruction, finds no dialog to match.
        tilfoeyDlg_.clear();
        delete dialog;
    }
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
    // Rows and columns still follow the old document here. Until the caller runs Oppdater, the row
    // checks in DrawRow and GetCellText keep a surplus row from reading past the new document's
    // end.
    document_ = &document;
    document.AttachView(*this);
}

void TabellViewBase::SetDocTitle(const std::string& title) { setWindowTitle(platform::toQt(title)); }

void TabellViewBase::SetupWindow() {
    TTableBox::SetupWindow();
    if (document_ && document_->GiAntall() > 0) Fyll();
}

void TabellViewBase::Fyll() {
    tkl::owl::TableListBox* list = GetList();
    list->SetRedraw(false);
    // Turns drawing on again on every way out, an exception included. As it runs at the end of the
    // method, the selection is already restored when the list may draw again.
    struct RedrawAgain {
        tkl::owl::TableListBox* list;
        ~RedrawAgain() { list->SetRedraw(true); }
    } redrawAgain{list};

    const int n = document_ ? static_cast<int>(document_->GiAntall()) : 0;
    // Read before Clear, which empties the list and with it the selection.
    const int s = list->GetSelIndex();
    // While this is set DrawRow paints nothing, since the number of rows does not match the
    // document until the loop is done.
    fyller_ = true;
    list->Clear();
    for (int i = 0; i < n; ++i) list->AddItem();
    fyller_ = false;
    // Keeps the selected row number, not the selected element. With row 7 selected and 5 elements
    // left, min(7, 4) selects row 4, the last; with no earlier selection none is made.
    if (s >= 0 && n > 0) list->SetSelIndex(std::min(s, n - 1));
    if (n == 0) GetHeader()->update();
}

void TabellViewBase::Oppdater() {
    // Columns come before rows, so that the rows are drawn with the new columns.
    CreateColumns();
    Fyll();
}

void TabellViewBase::DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) {
    // The list may hold a row the document no longer has, between a change and its notification;
    // such a row is left undrawn.
    if (fyller_ || !document_ || row < 0 || static_cast<unsigned>(row) >= document_->GiAntall()) return;
    TTableBox::DrawRow(painter, row, rect, itemState);
}

// ---------------------------------------------------------------------------
// Described columns

void TabellViewBase::SetColumnDescriptors(std::vector<ColumnDescriptor> columns, std::string emptyCell) {
    // Only stores the description. The grid keeps its present columns until CreateColumns runs,
    // which is why GetCellText checks a column number against both the grid's columns and the
    // descriptors.
    descriptors_ = std::move(columns);
    emptyCell_ = std::move(emptyCell);
}

void TabellViewBase::CreateColumns() {
    DeleteColumns();
    // Columns are added in descriptor order, because the other methods use a column's number
    // directly as its index in descriptors_.
    for (const ColumnDescriptor& d : descriptors_) {
        std::string heading = tkl::LoadStringOrEmpty(d.heading);
        // A string id takes precedence over the literal unit; id 0 means that the literal is used.
        std::string unit = d.unitId ? tkl::LoadStringA(d.unitId) : d.unit;
        const bool editable = d.IsEditable();
        switch (d.format.kind) {
        case ColumnFormat::Kind::Typed:
            if (d.format.quantity)
                AddColumn(new TypedNumericColumn(heading, unit, d.format.formatKind, *d.format.quantity, *this,
                                                 editable));
            else
                AddColumn(new TypedNumericColumn(heading, unit, d.format.formatKind, *this, editable));
            break;
        case ColumnFormat::Kind::Fixed:
            // A fixed-width column becomes a typed one only when it has a quantity, which
            // CellQuantityAt can then report; otherwise it is a plain number column, aligned
            // right.
            if (d.format.quantity)
                AddColumn(new TypedNumericColumn(heading, unit, d.format.width, d.format.decimals,
                                                 *d.format.quantity, *this, editable));
            else
                AddColumn(new NumericColumn(std::move(heading), std::move(unit), *this, d.format.width,
                                            d.format.decimals, kRight, editable));
            break;
        case ColumnFormat::Kind::Text:
            AddColumn(new StringColumn(std::move(heading), std::move(unit), d.format.width,
                                       d.format.centred ? kCentre : kLeft, editable));
            break;
        }
    }
}

std::string TabellViewBase::GetCellText(int row, int column) const {
    if (!document_ || row < 0 || static_cast<unsigned>(row) >= document_->GiAntall() || column < 0 ||
        column >= GetColumnCount() || static_cast<std::size_t>(column) >= descriptors_.size())
        return {};
    const ColumnDescriptor& d = descriptors_[static_cast<std::size_t>(column)];
    // A column without a getter shows the empty-cell text in each row, while a row or column out
    // of range gives an empty string.
    if (!d.get) return emptyCell_;
    CellValue value;
    try {
        value = d.get(static_cast<unsigned>(row));
    } catch (const std::exception&) {
        // A value that cannot be computed yet (a pipe stretch before there is an
        // alignment) is drawn as an empty cell rather than failing the paint.
        return emptyCell_;
    }
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<double>(&value)) {
        // A number is written by its own column, which knows the decimals. In a column that is not
        // numeric it is written with no decimals.
        if (const auto* c = dynamic_cast<const NumericColumn*>(GetColumn(column))) return c->Format(*number);
        return tkl::FormatNumber(*number, 0);
    }
    return emptyCell_;
}

bool TabellViewBase::IsCellEditable(int row, int column) const {
    // A view without descriptors leaves the decision to the grid.
    if (descriptors_.empty()) return TTableBox::IsCellEditable(row, column);
    if (!document_ || row < 0 || static_cast<unsigned>(row) >= document_->GiAntall() || column < 0 ||
        static_cast<std::size_t>(column) >= descriptors_.size() || !TTableBox::IsCellEditable(row, column))
        return false;
    const ColumnDescriptor& d = descriptors_[static_cast<std::size_t>(column)];
    // Both the column and the row must allow editing; a column without a row test allows it in
    // each row.
    return d.IsEditable() && (!d.editableRow || d.editableRow(static_cast<unsigned>(row)));
}

void TabellViewBase::SetCellText(int row, int column, const std::string& text) {
    // Without descriptors edited texts are ignored: a view that edits otherwise
    // overrides this.
    if (descriptors_.empty() || !IsCellEditable(row, column)) return;
    const ColumnDescriptor& d = descriptors_[static_cast<std::size_t>(column)];
    // The number starts out empty and is filled in only for a numeric column. A setter that gets
    // no number therefore has either a text column or a cell cleared by a blank.
    CellInput input{text, std::nullopt};
    if (const auto* c = dynamic_cast<const NumericColumn*>(GetColumn(column))) {
        // In a column with blankClears a blank text skips reading and range checks and reaches the
        // setter without a number. In other numeric columns a blank is read like any other text.
        if (!(d.blankClears && tkl::IsBlank(text))) {
            // Text that is no number is refused, never taken as 0; a whole number is
            // read wide, never wrapped.
            const std::optional<double> number =
                ReadCellNumber(c, text, [this](const std::string& t) { return ParseCellNumber(t); });
            if (!number) {
                RefuseCellText(row, column);
                return;
            }
            // Nor a value no road has; one a road seldom has is asked about.
            if (!TakeCellValue(this, c, *number, {}, text)) {
                // The value was not taken, so the row is repainted from the document and shows the
                // old one.
                GetList()->InvalidateItem(row);
                return;
            }
            input.number = *number;
        }
    }
    // Reached only after IsCellEditable has checked the row, the column and the setter. An
    // exception from the setter passes on to the caller.
    d.set(static_cast<unsigned>(row), input);
}

// The row is ignored, since a quantity belongs to the whole column.
std::optional<PSL::RoadQuantity> TabellViewBase::CellQuantityAt(int, int column) const {
    return column >= 0 && column < GetColumnCount() ? CellQuantity(GetColumn(column)) : std::nullopt;
}

std::optional<double> TabellViewBase::ParseCellNumber(const std::string& text) const {
    return tkl::ParseTypedDecimal(text);
}

void TabellViewBase::RefuseCellText(int row, int column) {
    tkl::owl::ShowNotANumber(this, tkl::owl::CleanLabel(GetColumn(column)->GetHeading()));
    GetList()->InvalidateItem(row);
}

// ---------------------------------------------------------------------------
// Commands

void TabellViewBase::BindElementCommands(int addId, int deleteId, int editId) {
    SetCommand(addId, [this] { CmTilfoeyElement(); }, [this](platform::CommandEnabler& ce) { CeTilfoeyElement(ce); });
    SetCommand(deleteId, [this] { CmSlettElement(); }, [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
    SetCommand(editId, [this] { CmEndreElement(); }, [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
}

platform::ActionTable TabellViewBase::ElementHandlinger(TabellViewBase* v, int tilfoeyId, std::string tilfoeyTekst,
                                                        int slettId, std::string slettTekst, int endreId,
                                                        std::string endreTekst) {
    using platform::ActionEntry;
    platform::ActionTable t{
        ActionEntry(tilfoeyId, std::move(tilfoeyTekst), {QKeySequence(Qt::CTRL | Qt::Key_T)}),
        ActionEntry(slettId, std::move(slettTekst), {QKeySequence(Qt::Key_Delete)}),
        ActionEntry(endreId, std::move(endreTekst),
                    {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_Return),
                     QKeySequence(Qt::CTRL | Qt::Key_Enter)}),
    };
    // Without a view the entries carry texts and keys alone, so the table can be made before there
    // is a window to act on.
    if (!v) return t;
    platform::ActionTable bundet;
    bundet.Add(t.Get(tilfoeyId).With([v] { v->CmTilfoeyElement(); },
                                     [v](platform::CommandEnabler& ce) { v->CeTilfoeyElement(ce); }));
    bundet.Add(t.Get(slettId).With([v] { v->CmSlettElement(); },
                                   [v](platform::CommandEnabler& ce) { v->CeValgtElement(ce); }));
    bundet.Add(t.Get(endreId).With([v] { v->CmEndreElement(); },
                                   [v](platform::CommandEnabler& ce) { v->CeValgtElement(ce); }));
    return bundet;
}

void TabellViewBase::OpenAddDialog(std::optional<QPoint> screenTopLeft) {
    // At most one add dialog per view; a second request leaves the open one where it is.
    if (tilfoeyDlg_) return;
    // Also reached from a key press: an error is shown here, never passed on to
    // the event loop.
    try {
        QWidget* dialog = LagTilfoeyDlg();
        if (!dialog) return;
        tilfoeyDlg_ = dialog;
        // The view owns the add dialog: closing it destroys it, and the view forgets it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Placed once shown, when the window knows its frame.
        dialog->show();
        // The corner is chosen after show because TilfoeyHjoerne may need the dialog's final size.
        // A point given by the caller replaces it, and the result is moved into the work area.
        tkl::owl::MoveWindowIntoWorkArea(dialog, screenTopLeft ? *screenTopLeft : TilfoeyHjoerne(*dialog));
    } catch (const std::exception& e) {
        VisFeil(e);
    }
}

void TabellViewBase::CmTilfoeyElement() { OpenAddDialog(std::nullopt); }

QPoint TabellViewBase::TilfoeyHjoerne(const QWidget&) const {
    // Top-left corner of the dialog at the top-right corner of the grid.
    return mapToGlobal(QPoint(width(), 0));
}

void TabellViewBase::AapneTilfoeyDlg(QPoint screenPoint) { OpenAddDialog(screenPoint); }

void TabellViewBase::LukkTilfoeyDlg() {
    // The view forgets the dialog at once, so the add command is enabled again, but the close
    // waits for the event loop and so runs after the handler that called this has returned. The
    // lambda holds a QPointer and tests it again, as the dialog may be destroyed in the meantime.
    QPointer<QWidget> dialog = tilfoeyDlg_;
    tilfoeyDlg_.clear();
    if (dialog) QMetaObject::invokeMethod(dialog, [dialog] { if (dialog) dialog->close(); }, Qt::QueuedConnection);
}

void TabellViewBase::EvParentNotify(QWidget* child) {
    // Other child windows are ignored; only the add dialog is tracked.
    if (child && child == tilfoeyDlg_) tilfoeyDlg_.clear();
}

void TabellViewBase::CmEndreElement() {
    const int row = GetCurrentRow();
    if (row < 0) return;
    try {
        EndreRad(row);
    } catch (const std::exception& e) {
        VisFeil(e);
    }
}

void TabellViewBase::CmSlettElement() {
    const int row = GetCurrentRow();
    // The result is not needed here: TabellViewT's SlettRad shows a failure itself before it
    // returns false.
    if (row >= 0) SlettRad(row);
}

void TabellViewBase::CeTilfoeyElement(platform::CommandEnabler& ce) const { ce.Enable(!tilfoeyDlg_); }

void TabellViewBase::CeValgtElement(platform::CommandEnabler& ce) const { ce.Enable(GetCurrentRow() >= 0); }

void TabellViewBase::VisFeil(const std::exception& error) {
    MessageBox(error.what(), platform::fromQt(window()->windowTitle()), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------
// Keys

bool TabellViewBase::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Insert) {
        // During a cell edit the key is reported as not handled, so that no dialog opens over the
        // edit.
        if (IsEditing()) return false;
        if (!tilfoeyDlg_) CmTilfoeyElement();
        return true;
    }
    // Only Ctrl+Delete is taken here; Delete alone goes on to the grid.
    if (key == Qt::Key_Delete && (modifiers & Qt::ControlModifier)) {
        if (IsEditing()) return false;
        const int row = GetCurrentRow();
        if (row >= 0) SlettRad(row);
        return true;
    }
    return TTableBox::OnKeyDown(key, modifiers);
}

// ---------------------------------------------------------------------------
// Notifications

bool TabellViewBase::Notify(int event, platform::NotifyItem item) {
    if (!document_) return false;
    // Events are numbered from the document's own base. With a base of 100, event 104 gives 4, a
    // changed element, whose item points to two row numbers; the other row events carry the number
    // itself.
    switch (event - document_->GiHendelsesbase()) {
    case TabellDocBase::kTilfoeyd: return VnTilfoeyd(static_cast<unsigned>(item));
    case TabellDocBase::kSlettet: return VnSlettet(static_cast<unsigned>(item));
    case TabellDocBase::kEndret: return VnEndret(platform::notifyPointer<const int>(item));
    case TabellDocBase::kToemt: return VnToemt();
    default: return false;
    }
}

bool TabellViewBase::VnTilfoeyd(unsigned i) {
    // The edit is dropped before the rows shift. An editor open on row 3 would otherwise stand
    // over another element once a row is inserted at 1.
    EndEdit(true);
    GetList()->InsertItem(static_cast<int>(i));
    GetList()->SetSelIndex(static_cast<int>(i));
    ShowCurrentCell();
    return true;
}

bool TabellViewBase::VnSlettet(unsigned i) {
    EndEdit(true);
    tkl::owl::TableListBox* list = GetList();
    list->DeleteItem(static_cast<int>(i));
    if (list->Count() > 0) {
        // The row that moved up into the gap is selected, or the last one. Deleting row 4 of 5
        // leaves 4 rows, and min(4, 3) selects row 3.
        list->SetSelIndex(std::min(static_cast<int>(i), list->Count() - 1));
        ShowCurrentCell();
    }
    return true;
}

bool TabellViewBase::VnEndret(const int* fraTil) {
    // A change without row numbers counts as handled but updates nothing.
    if (!fraTil) return true;
    const int i = fraTil[0];
    const int j = fraTil[1];
    tkl::owl::TableListBox* list = GetList();
    if (i == j) {
        list->InvalidateItem(i);
    } else {
        EndEdit(true);
        // The target is the row's final number, counted after the removal. Moving 1 to 3 among A B
        // C D leaves A C D, and inserting at 3 gives A C D B.
        list->DeleteItem(i);
        list->InsertItem(j);
        list->SetSelIndex(j);
        ShowCurrentCell();
    }
    return true;
}

bool TabellViewBase::VnToemt() {
    EndEdit(true);
    // Rebuilds from the document's count instead of just clearing, so it also serves a document
    // that still has elements after the change.
    Fyll();
    ScrollToCurrentCell();
    return true;
}
