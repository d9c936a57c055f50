// Drawing a grid: its header, rows and cells.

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
using tablebox::HorizontalAlignment;
using tablebox::KolonneAvstand;

// ---------------------------------------------------------------------------
// Drawing

void TTableBox::DrawHeader(QPainter& painter, const QRect& rect) {
    const QPalette& pal = palette();
    painter.fillRect(rect, pal.color(QPalette::Button));
    painter.setFont(font_);
    painter.setPen(pal.color(QPalette::ButtonText));
    const QFontMetrics fm(font_, this);
    const int lineHeight = fm.height() + fm.leading();
    // x starts at the same 4 pixel margin less the list's scroll offset, so the headings move
    // sideways with the list: scrolled by 30, the first heading starts at 4 - 30 = -26 and is
    // partly off the edge.
    int x = 4 - ScrollOffset();
    for (int i = 0; i < GetColumnCount(); ++i) {
        const Column* c = columns_[static_cast<std::size_t>(i)];
        const int w = ColumnWidth(i);
        const Qt::Alignment align = HorizontalAlignment(c->GetAlignment()) | Qt::AlignTop;
        painter.drawText(QRect(x, rect.top() + 4, w, fm.height()), align | Qt::TextSingleLine,
                         platform::toQt(c->GetHeading()));
        // The unit goes on a second line, one font height plus leading below the heading: with a
        // height of 16 and a leading of 1 it starts 17 pixels lower. The header must be tall
        // enough for both while showUnits_ is set.
        if (showUnits_)
            painter.drawText(QRect(x, rect.top() + 4 + lineHeight, w, fm.height()), align | Qt::TextSingleLine,
                             platform::toQt(c->GetUnitText()));
        // KolonneAvstand gives the space before a column, so it is asked about i + 1, the one
        // drawn next.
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
        // The open editor lies over this cell, so nothing is painted beneath it. The test needs
        // ODS_SELECTED because the editor belongs to the current row only; the same column in
        // other rows is still drawn.
        if (c == currentColumn_ && editor_ && (itemState & ODS_SELECTED)) continue;
        unsigned state = itemState;
        // The list sets ODS_FOCUS for the whole row. It is kept for the current column alone, so
        // one cell gets the focus look and the others just the selection tint.
        if (c != currentColumn_) state &= ~ODS_FOCUS;
        DrawCell(painter, row, c, cell, state);
    }
}

// Paints the background first and the text over it. The save and restore keep this cell's clip,
// pen and font from reaching the next cell drawn with the same painter.
void TTableBox::DrawCell(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState) {
    painter.save();
    DrawCellBackground(painter, row, column, rect, itemState);
    painter.setPen(GetCellTextColor(row, column, itemState));
    painter.setFont(GetCellFont(row, column));
    const Column* c = GetColumn(column);
    const Qt::Alignment align = HorizontalAlignment(c ? c->GetAlignment() : kLeft) | Qt::AlignTop;
    // The clip is widened by 2 pixels on each side, as the background is, so a long text is cut
    // where its own cell's fill ends and does not run into the neighbour.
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

// Chooses one fill colour in rising priority: the base colour, the read-only shade, then the
// selection. Row -1 means the placeholder cell of an empty list; the row >= 0 tests keep
// IsCellEditable from being asked about it.
void TTableBox::DrawCellBackground(QPainter& painter, int row, int column, const QRect& rect, unsigned itemState) {
    const QRect r = rect.adjusted(-2, 0, 2, 0);
    const QColor window = palette().color(QPalette::Base);
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor fill = window;
    if (shadeReadOnly_ && row >= 0 && !IsCellEditable(row, column)) fill = palette().color(QPalette::AlternateBase);
    if (itemState & ODS_SELECTED) {
        // Only an editable cell with the focus gets the full highlight. GetCellTextColor picks the
        // highlighted text colour for such a cell, so the two conditions must be changed together
        // or the text may vanish into its background.
        if ((itemState & ODS_FOCUS) && row >= 0 && IsCellEditable(row, column)) {
            fill = highlight;
        } else {
            // Moves each colour channel a tenth of the way from the base colour to the highlight,
            // in whole numbers: from 255 towards 55 gives 255 + (-200 * 10 / 100) = 235.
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
        // A one pixel outline is drawn along the rectangle's far edges, one pixel outside its
        // width and height, so the rectangle is shrunk by one to stay within the fill.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

}  // namespace tkl::owl
