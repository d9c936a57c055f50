/*
 * Checks presets on a page inside a property sheet, and the font button such a page uses. A small
 * page class ties a font to a button, and the sheet moves values between them through the page's
 * read and write methods. The font and colour pickers and the preset menu are replaced by
 * functions, which the fixture removes again after each test.
 */
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/ThemeButton.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/presets/OppsettDialog.h"
#include "ui/presets/Oppsett.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page that edits a font through its sample button.
class SkriftSide : public Oppsett::PropertyPage {
public:
    // The font is held by reference and must outlive the page. The button starts with a default
    // font; the real one arrives through SkrivTilDialog.
    SkriftSide(StandardPropertySheet* sheet, Skrift& skrift)
        : Oppsett::PropertyPage(sheet, 4100, "Skrift"), skrift_(skrift), knapp_(new SkriftControl(this, 201, Skrift())) {
        auto* l = new QVBoxLayout(this);
        knapp_->setMinimumSize(80, 30);
        l->addWidget(knapp_);
        l->addSpacing(40);
    }
    Persistent::Class& GiObjekt() override { return skrift_; }
    // Copies from the button to the object, while SkrivTilDialog goes the other way. The reference
    // casts throw std::bad_cast if the object is not a Skrift.
    void LesFraDialog(Persistent::Class& o) override { dynamic_cast<Skrift&>(o) = knapp_->skrift; }
    void SkrivTilDialog(Persistent::Class& o) override { knapp_->SettSkrift(dynamic_cast<Skrift&>(o)); }
    SkriftControl* Knapp() const { return knapp_; }

private:
    Skrift& skrift_;
    SkriftControl* knapp_;
};

// Clears the three replaceable choosers after each test, because they are set through free or
// static functions and would otherwise stay in force for the next one.
struct SidePresets : ::testing::Test {
    void SetUp() override {
        const auto root = tavo::test::homeDir() / ("side-" + std::to_string(++teller));
        Oppsett::SettMapper(root / "program", root / "user");
    }
    void TearDown() override {
        Oppsett::DialogBase::SettMenyVelger(nullptr);
        SettFargeVelger(nullptr);
        SettSkriftVelger(nullptr);
    }
    static inline int teller = 0;
};

const Skrift kArial("Arial", 35, platform::RGB(0, 0, 0), 400, false, false, false);

TEST_F(SidePresets, PresetOnAPageWithShiftClosesTheWholeSheet) {
    // Differs from kArial in name, height, colour and more, so equality at the end can only come
    // from the preset.
    const Skrift lagret("Courier New", 50, platform::RGB(0, 0, 255), 700, true, false, false);
    Oppsett::Lagre("Tittel", lagret);
    Skrift skrift = kArial;
    auto sheet = StandardPropertySheet::Opprett(nullptr, 6115);
    // The page is kept as a plain pointer beside the sheet, and is used only while the sheet
    // exists.
    auto* side = new SkriftSide(sheet.get(), skrift);
    sheet->AddPage(side);
    Oppsett::DialogBase::SettMenyVelger([](const std::vector<std::string>&) { return 0; });
    modaltest::VedNesteModal([&](QWidget*) {
        ASSERT_NE(side->OppsettKnapp(), nullptr);
        platform::ScopedInputState shift;
        shift.Down(platform::InputKey::Shift);
        side->OppsettKnapp()->click();
        QApplication::processEvents();
    });
    // The click on the page's button ends the sheet itself with OK, and that also writes the
    // preset into skrift.
    EXPECT_EQ(sheet->Execute(), StandardDialog::IDOK);
    EXPECT_EQ(skrift, lagret);
}

TEST_F(SidePresets, FontButtonEditsTheFontAndRightClickOnlyItsColour) {
    QWidget eier;
    SkriftControl knapp(&eier, 5, kArial);
    knapp.resize(80, 30);
    Skrift startSkrift;
    // Changes only height and name on the font it is given, so the result shows that the picker
    // started from the button's current font.
    SettSkriftVelger([&](QWidget*, const Skrift& start) {
        startSkrift = start;
        Skrift s = start;
        s.SettHoeyde(42);
        s.SettNavn("Times New Roman");
        return std::optional<Skrift>(s);
    });
    knapp.click();
    EXPECT_EQ(startSkrift, kArial);
    EXPECT_EQ(knapp.skrift.GiHoeyde(), 42);
    EXPECT_EQ(knapp.skrift.GiNavn(), "Times New Roman");
    bool skriftApnet = false;
    // Would cancel the font choice, but its main use is the flag: a right click must not get here.
    SettSkriftVelger([&](QWidget*, const Skrift&) { return skriftApnet = true, std::optional<Skrift>(); });
    SettFargeVelger([](QWidget*, platform::Colour) { return std::optional<platform::Colour>(platform::RGB(255, 0, 0)); });
    QMouseEvent hoeyre(QEvent::MouseButtonPress, QPointF(10, 10), knapp.mapToGlobal(QPointF(10, 10)), Qt::RightButton,
                       Qt::RightButton, Qt::NoModifier);
    // A press without a release is enough to open the colour picker.
    QCoreApplication::sendEvent(&knapp, &hoeyre);
    EXPECT_FALSE(skriftApnet);
    EXPECT_EQ(knapp.skrift.GiFarge(), platform::RGB(255, 0, 0));
    // Still 42 from the first picker, so the colour change left the rest of the font alone.
    EXPECT_EQ(knapp.skrift.GiHoeyde(), 42);
    EXPECT_FALSE(knapp.grab().toImage().isNull());
}

}  // namespace
