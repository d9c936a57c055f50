/*
 * Sets up a QTreeWidget as a flat table, fills it through two chained builders and reads or
 * changes cells by row and column number. ListViewColumns::Add stores each column's alignment in
 * the header item and ListViewRow::Add copies it from there, so columns have to be added before
 * rows. Row numbers are current top-level positions, so inserting a row shifts those after it.
 */
#include "toolkit/controls/ListView.h"

#include "platform/Text.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <stdexcept>

namespace tkl::owl {
namespace {

// Only the two lowest bits count: 6 masks to 2 and centres, while 3 falls through to left.
Qt::Alignment AlignmentOf(int format) {
    switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

void MakeReportList(QTreeWidget* list) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setAllColumnsShowFocus(true);
    list->header()->setStretchLastSection(false);
    list->setColumnCount(0);
}

ListViewColumns& ListViewColumns::Add(const std::string& heading) {
    const int column = index_++;
    // The count only grows, so a second builder on the same list starts at column 0 and overwrites
    // the headings there.
    if (list_->columnCount() < column + 1) list_->setColumnCount(column + 1);
    QTreeWidgetItem* header = list_->headerItem();
    header->setText(column, platform::toQt(heading));
    header->setTextAlignment(column, AlignmentOf(format_));
    list_->setColumnWidth(column, width_);
    return *this;
}

ListViewRow& ListViewRow::Add(const std::string& text) {
    const int column = subItem_++;
    if (column == 0) {
        auto* item = new QTreeWidgetItem;
        const int count = list_->topLevelItemCount();
        // Clamped to 0..count: with three rows, 0x7fffffff becomes 3 and appends, -5 becomes 0.
        const int at = item_ < 0 ? 0 : item_ > count ? count : item_;
        list_->insertTopLevelItem(at, item);
        // Later calls and Item() need the position the row really got.
        item_ = list_->indexOfTopLevelItem(item);
    }
    QTreeWidgetItem* item = list_->topLevelItem(item_);
    if (!item) return *this;
    item->setText(column, platform::toQt(text));
    const QVariant align = list_->headerItem()->data(column, Qt::TextAlignmentRole);
    if (align.isValid()) item->setTextAlignment(column, Qt::Alignment(align.toInt()));
    return *this;
}

std::string GetItemText(const QTreeWidget* list, int item, int subItem) {
    const QTreeWidgetItem* it = list->topLevelItem(item);
    if (!it) return {};
    return platform::fromQt(it->text(subItem)).substr(0, 999);
}

void SelectItem(QTreeWidget* list, int item) {
    QTreeWidgetItem* it = list->topLevelItem(item);
    if (!it) return;
    it->setSelected(true);
    list->setCurrentItem(it);
}

void SetItemText(QTreeWidget* list, int item, int subItem, const std::string& text) {
    QTreeWidgetItem* it = list->topLevelItem(item);
    // Column 0 is accepted even before a column has been added.
    if (!it || subItem < 0 || subItem >= std::max(list->columnCount(), 1))
        throw std::runtime_error("tkl::owl::SetItemText: Fail");
    it->setText(subItem, platform::toQt(text));
}

}  // namespace tkl::owl
