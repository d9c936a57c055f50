// A number field that holds no number is refused on OK, in every dialog, before
// the dialog reads it: the dialog stays open, the message names the field and the
// field has the focus with its text selected. Driven with real keys and clicks on
// dialogs of different kinds: a plain dialog with buddy-less labels, a scale dialog
// whose field stands behind "1:", and a property sheet whose field is on a page
// that is not shown when OK is clicked.

#include "core/gui/NumberFieldKinds.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "tests/support/TestEnvironment.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/properties/EgenskaperDlg.h"
#include "ui/gui/properties/MaalestokkDlg.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using tkl::owl::TFloatEdit;
using namespace GrafiskVindu;

// A sheet page with one number field named by its label.
class AvstandPage : public StandardPropertyPage {
public:
    explicit AvstandPage(StandardPropertySheet* sheet) : StandardPropertyPage(sheet, 0, "Avstand") {
        auto* form = new QFormLayout(this);
        felt = new TFloatEdit(this, 101, 6, 2);
        felt->SetValue(12.5);
        auto* label = new QLabel(QStringLiteral("&Avstand:"), this);
        label->setBuddy(felt);
        form->addRow(label, felt);
    }
    bool Apply() override {
        ++applied;
        return true;
    }
    TFloatEdit* felt;
    int applied = 0;
};

// An open dialog of one case: its window, the field to type into, the name the
// message gives it and what it has taken so far.
struct Opened {
    std::shared_ptr<QWidget> window;
    TFloatEdit* field = nullptr;
    std::function<void()> toField;   // e.g. a click on the field's tab
    std::function<void()> beforeOk;  // e.g. a click back on another tab
    std::function<bool()> untouched;
};

struct NumberFieldsTest : ::testing::Test {
    void Open(QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void TypeOver(TFloatEdit* field, const char* text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, platform::toQt(text));
    }
    platform::ScriptedMessageBoxes boxes;
};

TEST(NumberFields, TextsThatHoldANumberOrNothing) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"12.5", true}, {" 12,5 ", true}, {"-3", true}, {"", true}, {"   ", true},
                 {"abc", false}, {"12abc", false}, {"1.2.3", false}, {"-", false}, {"x1", false}};
    for (const auto& c : cases) EXPECT_EQ(tkl::owl::HoldsNumberOrBlank(c.text), c.accepted) << c.text;
    EXPECT_EQ(tkl::owl::CleanLabel("&Høyde:"), "Høyde");
}

TEST_F(NumberFieldsTest, OkRefusesAFieldWithoutANumberAndKeepsTheDialogOpenOnIt) {
    struct Case {
        const char* dialog;
        std::string name;
        std::function<Opened()> open;
    };
    static Punkt senter{100, 200};
    static MaalestokkCache cache(12);
    static XYMaalestokk xy(0.001, 0.01);
    const Case cases[] = {
        {"centre", "X",
         [] {
             senter = Punkt{100, 200};
             auto dlg = std::make_shared<SenterDlg>(senter, nullptr);
             return Opened{dlg, dlg->X(), {}, {}, [] { return senter.x == 100 && senter.y == 200; }};
         }},
        {"scale", "Horisontal",
         [] {
             xy = XYMaalestokk(0.001, 0.01);
             auto dlg = std::make_shared<MaalestokkDlg>(xy, cache, nullptr);
             return Opened{dlg, dlg->Horisontal(), {}, {}, [] { return xy.x.verdi == 0.001 && xy.y.verdi == 0.01; }};
         }},
        {"sheet", "Avstand",
         [] {
             auto sheet = std::make_shared<StandardPropertySheet>(nullptr, 5800, false, 0,
                                                                  StandardPropertySheet::kStandardFlags);
             auto* first = new AvstandPage(sheet.get());
             auto* second = new AvstandPage(sheet.get());
             sheet->AddPage(first);
             sheet->AddPage(second);
             QTabBar* tabs = sheet->Tabs()->tabBar();
             const auto click = [tabs](int i) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center()); };
             return Opened{sheet, second->felt, [click] { click(1); }, [click] { click(0); },
                           [first, second] { return first->applied == 0 && second->applied == 0; }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        boxes.Clear();
        Opened o = c.open();
        Open(o.window.get());
        if (o.toField) o.toField();
        ASSERT_TRUE(o.field->isVisible());
        TypeOver(o.field, "abc");
        if (o.beforeOk) o.beforeOk();
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(o.window.get(), StandardDialog::IDOK)),
                          Qt::LeftButton);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "«" + c.name + "» må være et tall.");
        EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
        EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONEXCLAMATION, platform::MB_ICONEXCLAMATION);
        EXPECT_TRUE(o.window->isVisible());
        EXPECT_TRUE(o.field->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), o.field);
        EXPECT_EQ(o.field->selectedText(), QStringLiteral("abc"));
        EXPECT_TRUE(o.untouched());
        // A number then passes the check and the dialog closes with OK.
        boxes.Clear();
        TypeOver(o.field, "15");
        QTest::keyClick(o.field, Qt::Key_Return);
        EXPECT_TRUE(boxes.Shown().empty()) << (boxes.Shown().empty() ? "" : boxes.Shown()[0].text);
        EXPECT_FALSE(o.window->isVisible());
        EXPECT_EQ(static_cast<QDialog*>(o.window.get())->result(), StandardDialog::IDOK);
    }
    EXPECT_EQ(senter.x, 15);
    EXPECT_NEAR(xy.x.verdi, 1.0 / 15, 1e-12);
}

}  // namespace

namespace {

// A dialog with one field that keeps a road's range of heights.
class HoeydeDlg : public StandardDialog {
public:
    HoeydeDlg() : StandardDialog(nullptr, 0) {
        auto* form = new QFormLayout(this);
        felt = WithKind(new TFloatEdit(this, 101, 7, 2), Hoeyde);
        auto* label = new QLabel(QStringLiteral("&H\xF8yde:"), this);
        label->setBuddy(felt);
        form->addRow(label, felt);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        tkl::owl::SetControlId(ok, IDOK);
        form->addRow(ok);
    }
    TFloatEdit* felt;
};

}  // namespace

// A field's check refuses a number outside its range in the check's words, and the
// ends of the range pass; a field of a kind without a range takes any number.
TEST_F(NumberFieldsTest, OkRefusesANumberOutsideTheFieldsRange) {
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"1e15", true}, {"100000,01", true}, {"-1e6", true}, {"100000", false}, {"-100000", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        HoeydeDlg dlg;
        Open(&dlg);
        TypeOver(dlg.felt, c.text);
        QTest::keyClick(dlg.felt, Qt::Key_Return);
        if (c.refused) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_NE(boxes.Shown()[0].text.find(" er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000)."),
                      std::string::npos)
                << boxes.Shown()[0].text;
            EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), dlg.felt);
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_FALSE(dlg.isVisible());
        }
    }
    // Every number format kind stands for a quantity with a range.
    for (unsigned kind = 0; kind < kNumberFormatKinds; ++kind) {
        EXPECT_TRUE(RoadFieldKind(kind).refusal(1e15, "1e15")) << kind;
        EXPECT_TRUE(RoadFieldKind(kind).refusal(std::nan(""), "nan")) << kind;
    }
}

namespace {

// A dialog with one field of a kind, named "Felt".
class ArtDlg : public StandardDialog {
public:
    explicit ArtDlg(PSL::RoadQuantity art) : StandardDialog(nullptr, 0) {
        auto* form = new QFormLayout(this);
        felt = WithKind(new TFloatEdit(this, 101, 8, 2), art);
        auto* label = new QLabel(QStringLiteral("&Felt:"), this);
        label->setBuddy(felt);
        form->addRow(label, felt);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        tkl::owl::SetControlId(ok, IDOK);
        form->addRow(ok);
    }
    TFloatEdit* felt;
};

}  // namespace

// A value in range that a road seldom has is asked about once on OK: no keeps the
// dialog open on the field, yes takes it, and the same text is not asked about again.
TEST_F(NumberFieldsTest, OkAsksOnceAboutAnUnusualValue) {
    const std::string spoersmaal = "Lengden 5000 er uvanlig for en veg (vanligvis fra 0 til 1000 m). Vil du bruke den?";
    {
        ArtDlg dlg(PSL::RoadQuantity::Length);
        Open(&dlg);
        TypeOver(dlg.felt, "5000");
        boxes.Answer(platform::IDNO);
        QTest::keyClick(dlg.felt, Qt::Key_Return);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, spoersmaal);
        EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_YESNO);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), dlg.felt);
        boxes.Clear();
        boxes.Answer(platform::IDYES);
        EXPECT_TRUE(tkl::owl::CheckNumberFields(&dlg));
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // Asked once: the next check of the same text takes it without a word.
        boxes.Clear();
        EXPECT_TRUE(tkl::owl::CheckNumberFields(&dlg));
        EXPECT_TRUE(boxes.Shown().empty());
        // Another unusual text is asked about again.
        TypeOver(dlg.felt, "6000");
        boxes.Answer(platform::IDYES);
        QTest::keyClick(dlg.felt, Qt::Key_Return);
        EXPECT_EQ(boxes.Shown().size(), 1u);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.felt->TypedValue(), 6000.0);
    }
    // A usual value and one outside the range are never asked about.
    for (const char* tekst : {"12", "-14", "10001"}) {
        SCOPED_TRACE(tekst);
        boxes.Clear();
        ArtDlg dlg(PSL::RoadQuantity::Length);
        Open(&dlg);
        TypeOver(dlg.felt, tekst);
        QTest::keyClick(dlg.felt, Qt::Key_Return);
        for (const auto& b : boxes.Shown()) EXPECT_EQ(b.text.find("uvanlig"), std::string::npos) << b.text;
    }
}

// A whole-number field is checked on the number typed, never on one rounded or
// wrapped into its type: 1e15 and 2147483648 are refused in the kind's words, 1.5 for
// its decimals (it lies inside the kind's range), and what it takes is read wide, as
// typed.
TEST_F(NumberFieldsTest, AWholeNumberFieldRefusesWhatItsKindCannotHold) {
    const struct {
        const char* text;
        std::optional<long long> read;  // nothing: refused
    } cases[] = {{"1e15", {}}, {"-1e15", {}}, {"1e308", {}}, {"2147483648", {}}, {"-2147483649", {}},
                 {"1.5", {}},  {"800,4", {}}, {"800", 800},  {" 1e3 ", 1000},     {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        ArtDlg dlg(PSL::RoadQuantity::PipeDimension);
        Open(&dlg);
        TypeOver(dlg.felt, c.text);
        QTest::keyClick(dlg.felt, Qt::Key_Return);
        if (!c.read) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text.rfind("Dimensjonen ", 0), 0u) << boxes.Shown()[0].text;
            const bool brok = std::string_view(c.text) == "1.5" || std::string_view(c.text) == "800,4";
            EXPECT_NE(boxes.Shown()[0].text.find(brok ? "(bare hele tall)." : "(dimensjoner fra 0 til 10000 mm)."),
                      std::string::npos)
                << boxes.Shown()[0].text;
            EXPECT_TRUE(dlg.isVisible());
        } else {
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(WholeFieldValue(dlg.felt), c.read);
        }
    }
}
