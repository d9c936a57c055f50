/*
 * Checks helpers that keep a window inside a work area, reach child controls by id, show message
 * boxes owned by the window, map coordinates and supply fonts. Placement is tested first as plain
 * arithmetic on rectangles, then through a real dialog on the primary screen. The tests that need
 * a window each build their own Dialog, so no check, enabled or position state carries over from
 * one to the next. Its constructor gives the controls the ids that the by-id calls use.
 */
#include "toolkit/controls/WindowUtilities.h"

#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace tkl::owl;

TEST(PlaceInWorkArea, CorrectsLeftTopRightBottomAndKeepsTheLeftEdgeOfAWideWindow) {
    const QRect work(0, 30, 1000, 700);  // x 0..999, y 30..729
    struct Case {
        QPoint at;
        QSize size;
        QPoint expected;
    };
    // Columns are the wanted position, the size and the corrected position. For {900, 680} with
    // 200 x 100 the limits are 0 + 1000 - 200 = 800 and 30 + 700 - 100 = 630. A width of 1200
    // would put the right limit at -200, so the left edge has to win and x becomes 0.
    const Case cases[] = {
        {{100, 100}, {200, 100}, {100, 100}},   // inside: unchanged
        {{-50, 10}, {200, 100}, {0, 30}},       // left and top edges
        {{900, 680}, {200, 100}, {800, 630}},   // right and bottom edges
        {{-10, 100}, {1200, 100}, {0, 100}},    // wider than the work area: left edge stays on it
        {{300, 100}, {1200, 100}, {0, 100}},
        {{100, 500}, {200, 900}, {100, 30}},    // taller: top edge stays on it
        {{1000, 730}, {1000, 700}, {0, 30}},    // exactly as large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(PlaceInWorkArea(c.at, c.size, work), c.expected);
    }
}

// QWidget is the first base, so it is already built when TWindowUtilities receives the pointer.
// The controls are children of the dialog and are deleted with it, so the raw pointers below own
// nothing.
struct Dialog : QWidget, TWindowUtilities {
    Dialog() : TWindowUtilities(this) {
        auto* layout = new QVBoxLayout(this);
        check = new QCheckBox("a", this);
        // The third state is what separates IsDlgButtonChecked from IsChecked in the test below.
        check->setTristate(true);
        SetControlId(check, 101);
        radio = new QRadioButton("b", this);
        SetControlId(radio, 102);
        edit = new QLineEdit(this);
        SetControlId(edit, 103);
        button = new QPushButton("c", this);
        SetControlId(button, 104);
        for (QWidget* w : {static_cast<QWidget*>(check), static_cast<QWidget*>(radio), static_cast<QWidget*>(edit),
                           static_cast<QWidget*>(button)})
            layout->addWidget(w);
    }
    QCheckBox* check;
    QRadioButton* radio;
    QLineEdit* edit;
    QPushButton* button;
};

TEST(WindowUtilities, ChecksAndEnablesControlsById) {
    Dialog d;
    EXPECT_EQ(GetDlgItem(&d, 103), d.edit);
    EXPECT_EQ(GetDlgItem(&d, 999), nullptr);

    d.CheckDlgButton(101, true);
    EXPECT_TRUE(d.IsDlgButtonChecked(101));
    EXPECT_TRUE(IsChecked(d.check));
    d.check->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(d.IsDlgButtonChecked(101));  // indeterminate counts here...
    EXPECT_FALSE(IsChecked(d.check));        // ...but not for IsChecked
    d.CheckDlgButton(101, false);
    EXPECT_FALSE(d.IsDlgButtonChecked(101));
    d.CheckDlgButton(102, true);
    EXPECT_TRUE(d.radio->isChecked());
    // The box is unchecked here and has three states, so the check is for Checked itself, not just
    // for something other than Unchecked.
    SetCheck(d.check, true);
    EXPECT_EQ(d.check->checkState(), Qt::Checked);

    // The upper id is excluded: reaching the button as well would take 105.
    d.EnableDlgItems(102, 104, false);  // 102 and 103, not 104
    EXPECT_TRUE(d.check->isEnabled());
    EXPECT_FALSE(d.radio->isEnabled());
    EXPECT_FALSE(d.edit->isEnabled());
    EXPECT_TRUE(d.button->isEnabled());
    d.EnableDlgItem(103, true);
    EXPECT_TRUE(d.edit->isEnabled());
}

TEST(WindowUtilities, MessageBoxesByStringIdOwnedByTheWindow) {
    Dialog d;
    platform::ScriptedMessageBoxes boxes;
    // Only one answer is queued. The first box takes IDCANCEL, and the second, with none left,
    // returns IDOK.
    boxes.Answer(platform::IDCANCEL);
    // An id without a string shows an empty text and does not fail.
    EXPECT_EQ(d.MessageBox(987654, "Tittel", platform::MB_OKCANCEL), platform::IDCANCEL);
    EXPECT_EQ(d.MessageBox("Tekst", 987655, platform::MB_ICONEXCLAMATION), platform::IDOK);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, "");
    EXPECT_EQ(boxes.Shown()[0].caption, "Tittel");
    EXPECT_EQ(boxes.Shown()[0].owner, &d);
    EXPECT_EQ(boxes.Shown()[1].text, "Tekst");
    EXPECT_EQ(boxes.Shown()[1].caption, "");
}

TEST(WindowUtilities, MoveIntoWorkAreaOnTheScreen) {
    Dialog d;
    d.resize(300, 200);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // Positions are offsets from the work area's corner, which need not be (0, 0) when a panel
    // takes up a screen edge.
    ASSERT_TRUE(d.MoveIntoWorkArea(work.topLeft() + QPoint(20, 30)));
    EXPECT_EQ(d.pos(), work.topLeft() + QPoint(20, 30));
    d.MoveIntoWorkArea(QPoint(work.right() - 10, work.bottom() - 10));
    // Built from left + width because QRect::right() is one less: for a work area 1000 wide from
    // 0, right() is 999 but the dialog's x must be 700. The same holds for bottom().
    EXPECT_EQ(d.pos(), QPoint(work.left() + work.width() - 300, work.top() + work.height() - 200));
    d.MoveIntoWorkArea(QPoint(-500, -500));
    EXPECT_EQ(d.pos(), work.topLeft());

    d.SetSize(120, 90);
    EXPECT_EQ(d.size(), QSize(120, 90));
    // With no window to move, the call reports false.
    TWindowUtilities none(nullptr);
    EXPECT_FALSE(none.MoveIntoWorkArea(QPoint(0, 0)));
}

TEST(WindowUtilities, MapsCoordinates) {
    Dialog d;
    d.move(100, 50);
    d.show();
    // Going to the screen and back must return the starting point wherever the window ends up, so
    // the result does not hang on the move above being honoured.
    const QPoint inside = d.ScreenToClient(d.mapToGlobal(QPoint(7, 9)));
    EXPECT_EQ(inside, QPoint(7, 9));
    // The edit's position is in the dialog's coordinates; seen from the edit itself, that corner
    // is the origin.
    EXPECT_EQ(d.MapWindowPoints(d.edit->pos(), d.edit), QPoint(0, 0));
    const QRect r = d.ScreenToClient(QRect(d.mapToGlobal(QPoint(1, 2)), QSize(10, 10)));
    EXPECT_EQ(r.topLeft(), QPoint(1, 2));
}

TEST(WindowUtilities, NonClientFontsExist) {
    // The family differs between desktops, so only its presence is checked.
    EXPECT_FALSE(CreateNonClientFont(NonClientFont::Message).family().isEmpty());
    EXPECT_FALSE(CreateNonClientFont(NonClientFont::Status).family().isEmpty());
}

}  // namespace
