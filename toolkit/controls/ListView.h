#pragma once
// Builders and accessors for report-style list views (a QTreeWidget without
// tree decoration): columns left to right, rows cell by cell, item texts.

#include <string>

class QTreeWidget;

namespace tkl::owl {

// Column alignment formats.
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;

// Makes a QTreeWidget look and behave as a report-style list view: no tree
// decoration, whole rows selected, one selection.
void MakeReportList(QTreeWidget* list);

class ListViewColumns {
public:
    explicit ListViewColumns(QTreeWidget* list, int width = 100, int format = LVCFMT_LEFT)
        : list_(list), width_(width), format_(format) {}

    ListViewColumns& SetWidth(int width) {
        width_ = width;
        return *this;
    }
    ListViewColumns& SetFormat(int format) {
        format_ = format;
        return *this;
    }
    // Adds a column with the heading, the builder's width and format.
    ListViewColumns& Add(const std::string& heading);

    int NextIndex() const { return index_; }

private:
    QTreeWidget* list_;
    int index_ = 0;
    int width_;
    int format_;
};

class ListViewRow {
public:
    // The row goes in at `item` (at the end when beyond the last row).
    explicit ListViewRow(QTreeWidget* list, int item = 0x7fffffff) : list_(list), item_(item) {}

    // The first call inserts the item, later calls fill its next cells.
    ListViewRow& Add(const std::string& text);

    int Item() const { return item_; }

private:
    QTreeWidget* list_;
    int subItem_ = 0;
    int item_;
};

// The text of a cell (at most 999 characters).
std::string GetItemText(const QTreeWidget* list, int item, int subItem);
// Selects the item and gives it the focus mark.
void SelectItem(QTreeWidget* list, int item);
// Throws std::runtime_error "tkl::owl::SetItemText: Fail" when there is no such cell.
void SetItemText(QTreeWidget* list, int item, int subItem, const std::string& text);

}  // namespace tkl::owl
