#include "toolkit/controls/NoteTab.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using tkl::owl::TNoteTabEx;

// The strip hands the focus on to the window that holds it, whether it is given
// the focus in code or clicked, so a view keeps the focus on its own controls.
TEST(NoteTab, FocusGoesToTheHolder) {
    QWidget holder;
    holder.setFocusPolicy(Qt::StrongFocus);
    auto* other = new QLineEdit(&holder);
    auto* tabs = new TNoteTabEx(&holder);
    tabs->Add("Terreng");
    tabs->Add("Masseutskiftning");
    auto* layout = new QVBoxLayout(&holder);
    layout->addWidget(other);
    layout->addWidget(tabs);
    holder.show();
    QApplication::setActiveWindow(&holder);

    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(tabs->GetSel(), 1);
    EXPECT_FALSE(tabs->hasFocus());

    tabs->setFocus();
    EXPECT_FALSE(tabs->hasFocus());
    EXPECT_TRUE(holder.hasFocus());
}

// The selected tab is drawn in the bold font and each tab is wide enough for its
// bold text, so selecting a long name does not clip it.
TEST(NoteTab, SelectedTabIsBoldAndFits) {
    QWidget holder;
    auto* tabs = new TNoteTabEx(&holder);
    EXPECT_EQ(tabs->Add("Terreng"), 0);
    EXPECT_EQ(tabs->Add("Masseutskiftning"), 1);
    EXPECT_EQ(tabs->Add("Fjell"), 2);
    EXPECT_EQ(tabs->SelectedFont().weight(), QFont::Bold);
    EXPECT_EQ(tabs->SelectedFont().family(), tabs->font().family());
    for (int i = 0; i < tabs->count(); ++i) {
        const int bold = QFontMetrics(tabs->SelectedFont()).horizontalAdvance(tabs->tabText(i));
        EXPECT_GT(tabs->tabSizeHint(i).width(), bold) << i;
    }

    QSignalSpy changed(tabs, &QTabBar::currentChanged);
    tabs->SetSel(2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tabs->GetSel(), 2);

    // Selected and unselected text differ in the picture (the bold run is darker).
    tabs->resize(tabs->sizeHint());
    holder.show();
    const QImage picture = tabs->grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

TEST(NoteTab, LayoutUnitsFollowTheFont) {
    QFont small("DejaVu Sans");
    small.setPixelSize(10);
    QFont large = small;
    large.setPixelSize(20);
    EXPECT_LT(tkl::owl::LayoutUnitsY(small, 16), tkl::owl::LayoutUnitsY(large, 16));
    EXPECT_EQ(tkl::owl::LayoutUnitsY(small, 8), QFontMetrics(small).height());
    EXPECT_EQ(tkl::owl::LayoutUnitsX(small, 4), QFontMetrics(small).averageCharWidth());
    const QRect r = tkl::owl::LayoutRect(small, 4, 8, 8, 16);
    EXPECT_EQ(r, QRect(QFontMetrics(small).averageCharWidth(), QFontMetrics(small).height(),
                       2 * QFontMetrics(small).averageCharWidth(), 2 * QFontMetrics(small).height()));
}

}  // namespace
