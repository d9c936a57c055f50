/*
 * Checks the pen, fill, colour and font choosers by what they hand back to their button and to the
 * edited object. Clicking a property button runs a nested modal dialog, so a test gives its steps
 * to VedNesteModal before the click, and the lambda edits and closes the dialog while click() is
 * still waiting. LinjeTegnerDialog plays the owner of such a button and logs the events that reach
 * it. Colour picks are answered by a function set through SettFargeVelger, which stays in force
 * until it is replaced or cleared.
 */
#include "core/gui/NumberFieldKinds.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/Text.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/attributes/Attributter.h"
#include "ui/draw/Tegner.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/attributes/TegnerDialog.h"
#include "ui/presets/Oppsett.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The cast is unchecked, so the id must belong to a QPushButton in w.
QPushButton* button(QWidget* w, int id) { return static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)); }

// A drawer with one pen, as the drawers of the other subsystems hold theirs.
class LinjeTegner : public Tegner {
public:
    Penn penn;
    // The copy constructor takes the pen along, so a clone starts out equal to its source.
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<LinjeTegner>(*this); }
};

// Owner dialog with one pen button over a LinjeTegner. It refers to the drawer it was given, so
// the drawer must outlive it. The pen moves to the button in SkrivTilDialog and back in
// LesFraDialog; endret and kjede keep the notices in the order they arrived.
class LinjeTegnerDialog : public TegnerDialog {
public:
    static constexpr int kPenn = 201;
    LinjeTegnerDialog(QWidget* parent, LinjeTegner& tegner)
        : TegnerDialog(parent, 4000), tegner_(tegner), knapp_(new PennControl(this, kPenn, Penn())) {
        auto* layout = new QVBoxLayout(this);
        knapp_->setMinimumSize(80, 24);
        layout->addWidget(knapp_);
        auto* ok = new QPushButton("OK", this);
        // The id is what lets button(&dlg, IDOK) find this button later.
        tkl::owl::SetControlId(ok, IDOK);
        layout->addWidget(ok);
        layout->addSpacing(34);
    }
    Persistent::Class& GiObjekt() override { return tegner_; }
    void LesFraDialog(Persistent::Class& o) override { dynamic_cast<LinjeTegner&>(o).penn = knapp_->penn; }
    void SkrivTilDialog(Persistent::Class& o) override { knapp_->SettPenn(dynamic_cast<LinjeTegner&>(o).penn); }
    PennControl* Knapp() const { return knapp_; }

    std::vector<int> endret;
    std::vector<std::pair<int, int>> kjede;

protected:
    // Notes the control id of a property change, and the control id with the closing command of a
    // chain message. The event then goes on to TegnerDialog, so the logging takes nothing away
    // from the normal handling.
    bool event(QEvent* e) override {
        if (e->type() == PropertyChangedEvent::EventType()) endret.push_back(static_cast<PropertyChangedEvent*>(e)->ControlId());
        if (e->type() == DialogChainEvent::EventType()) {
            auto* c = static_cast<DialogChainEvent*>(e);
            kjede.emplace_back(c->ControlId(), c->CommandId());
        }
        return TegnerDialog::event(e);
    }

private:
    LinjeTegner& tegner_;
    PennControl* knapp_;
};

class PennDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both preset folders are placed under the test home directory before a test body creates
        // its first dialog.
        const auto root = tavo::test::homeDir() / "penn-oppsett";
        Oppsett::SettMapper(root / "program", root / "user");
    }
    // Runs even when an ASSERT ends the test early, so a scripted colour answer cannot carry over
    // into the next test.
    void TearDown() override { SettFargeVelger(nullptr); }
};

TEST_F(PennDialogTest, PenChosenInTheDialogReachesTheButtonAndTheDrawer) {
    LinjeTegner tegner;
    tegner.penn = Penn(0, platform::RGB(0, 0, 0), 0);
    LinjeTegnerDialog dlg(nullptr, tegner);
    dlg.Create();
    SettFargeVelger([](QWidget*, platform::Colour) { return platform::RGB(255, 0, 0); });
    modaltest::VedNesteModal([](QWidget* w) {
        auto* pd = dynamic_cast<PennDialog*>(w);
        // A failed ASSERT returns from this lambda alone, not from the test body.
        ASSERT_NE(pd, nullptr);
        // The dash field is open only for the user dash style; the pen starts as style 0, so it is
        // disabled until the style changes.
        EXPECT_FALSE(pd->Stipling()->isEnabled());
        pd->Stil()->setCurrentIndex(5);  // user dashes
        EXPECT_TRUE(pd->Stipling()->isEnabled());
        pd->Stipling()->setText("2,5 1");  // a decimal comma as in every other field
        pd->Bredde()->setText("0.3");
        pd->Farge()->click();  // the scripted colour chooser answers red
        // The pen held by the style list follows the colour and width fields at once, before OK is
        // pressed.
        EXPECT_EQ(pd->Stil()->penn.GiFarge(), platform::RGB(255, 0, 0));
        EXPECT_EQ(pd->Stil()->penn.GiBredde(), 3);
        modaltest::Bilde(pd, "pen-dialog");
        button(pd, StandardDialog::IDOK)->click();
    });
    dlg.Knapp()->click();
    // Lets queued notices reach event() before endret and kjede are read.
    QApplication::processEvents();
    // The pen counts in tenths of a millimetre: 0.3 becomes 3, and the dashes 2.5 and 1 become 25
    // and 10. List index 5 comes back as pen style 7.
    Penn expected(7, platform::RGB(255, 0, 0), 3);
    expected.SettStiplinger({25, 10});
    EXPECT_EQ(dlg.Knapp()->penn, expected);
    // Style, dashes, width and colour were all changed, yet the owner hears of one property
    // change.
    EXPECT_EQ(dlg.endret, std::vector<int>{LinjeTegnerDialog::kPenn});
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(dlg.kjede.empty());
    EXPECT_EQ(dlg.kjede.back(), std::make_pair(LinjeTegnerDialog::kPenn, int(StandardDialog::IDOK)));
    EXPECT_EQ(tegner.penn, Penn(0, platform::RGB(0, 0, 0), 0));  // the drawer changes on OK
    button(&dlg, StandardDialog::IDOK)->click();
    EXPECT_EQ(tegner.penn, expected);
}

// The width the pen dialog shows is the one a file's pen is read as: the same kind,
// in the same unit (millimetres on the sheet).
TEST_F(PennDialogTest, TheWidthFieldKeepsTheKindAPensReaderReadsItAs) {
    LinjeTegner tegner;
    tegner.penn = Penn(0, platform::RGB(0, 0, 0), 37);
    LinjeTegnerDialog dlg(nullptr, tegner);
    dlg.Create();
    std::string vist;
    // Filled inside the lambda, because the field is gone once the nested dialog has closed;
    // harArt tells whether the value means anything.
    tkl::owl::TFloatEdit::Kind art;
    bool harArt = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* pd = dynamic_cast<PennDialog*>(w);
        ASSERT_NE(pd, nullptr);
        vist = platform::fromQt(pd->Bredde()->text());
        harArt = pd->Bredde()->HasKind();
        art = pd->Bredde()->GetKind();
        button(pd, StandardDialog::IDCANCEL)->click();
    });
    dlg.Knapp()->click();
    QApplication::processEvents();

    // The other half of the comparison: the same pen is written as PSL text and read back, while
    // the watch collects each road value with its quantity.
    std::vector<std::pair<PSL::RoadQuantity, double>> lest;
    {
        // The watch must exist before the reading starts, and it ends with this block.
        PSL::RoadValueReadWatch watch([&](PSL::RoadQuantity q, double v) { lest.emplace_back(q, v); });
        std::istringstream tekst([&] {
            std::ostringstream ut;
            PSL::TOStream_PSL out(ut);
            out << tegner.penn;
            return ut.str();
        }());
        PSL::TIStream_PSL in(tekst);
        Penn tilbake;
        in >> tilbake;
    }
    // Exactly one value is reported for a pen, so lest[0] is its width; style and colour do not
    // show up here. The assertion also guards the indexing below.
    ASSERT_EQ(lest.size(), 1u);
    ASSERT_TRUE(harArt);
    const tkl::owl::TFloatEdit::Kind forventet = RoadFieldKind(lest[0].first);
    EXPECT_EQ(art.name, forventet.name);
    EXPECT_EQ(art.smallest, forventet.smallest);
    EXPECT_EQ(art.largest, forventet.largest);
    // The pen holds 37 tenths: the field shows 3.7, and the reader reports the same 3.7
    // millimetres.
    EXPECT_EQ(vist, "3.7");
    EXPECT_DOUBLE_EQ(lest[0].second, 3.7);
}

TEST_F(PennDialogTest, CancelLeavesThePenAndSendsOnlyTheChainMessage) {
    LinjeTegner tegner;
    tegner.penn = Penn(1, platform::RGB(0, 0, 9), 4);
    LinjeTegnerDialog dlg(nullptr, tegner);
    dlg.Create();
    modaltest::VedNesteModal([](QWidget* w) {
        auto* pd = dynamic_cast<PennDialog*>(w);
        ASSERT_NE(pd, nullptr);
        pd->Bredde()->setText("5");
        // The width was already changed to 5 in the field, so this shows that an edit is dropped
        // when the dialog is rejected.
        pd->reject();
    });
    dlg.Knapp()->click();
    QApplication::processEvents();
    EXPECT_EQ(dlg.Knapp()->penn, tegner.penn);
    // A cancelled dialog sends no property change, but the chain message still arrives and carries
    // IDCANCEL.
    EXPECT_TRUE(dlg.endret.empty());
    ASSERT_FALSE(dlg.kjede.empty());
    EXPECT_EQ(dlg.kjede.back().second, int(StandardDialog::IDCANCEL));
}

TEST_F(PennDialogTest, PenOutsideTheListAndDashesShown) {
    // Style 5 has no entry in the style list, so nothing is selected and the index is -1.
    // Accepting the dialog in that state stores style 0, while the colour and the width of 20
    // tenths, shown as 2.0, are kept.
    Penn ukjent(5, platform::RGB(1, 2, 3), 20);
    {
        PennDialog pd(nullptr, ukjent);
        pd.Create();
        EXPECT_EQ(pd.Stil()->currentIndex(), -1);
        EXPECT_EQ(pd.Bredde()->GetValue(), 2.0);
        // PennDialog writes its result into the pen it was constructed with, so ukjent itself
        // changes here.
        button(&pd, StandardDialog::IDOK)->click();
    }
    EXPECT_EQ(ukjent, Penn(0, platform::RGB(1, 2, 3), 20));
    Penn stiplet(7, platform::RGB(0, 0, 0), 0);
    stiplet.SettStiplinger({25, 10});
    PennDialog pd(nullptr, stiplet);
    pd.Create();
    // Each dash length is followed by a space, the last one too: 25 and 10 become "2.5 1 ".
    EXPECT_EQ(platform::fromQt(pd.Stipling()->text()), "2.5 1 ");
}

TEST_F(PennDialogTest, FillDialogEnablesTheBackgroundForHatches) {
    Fyll fyll(3, platform::RGB(0, 0, 0), platform::RGB(255, 255, 255));
    FyllDialog fd(nullptr, fyll);
    fd.Create();
    EXPECT_EQ(fd.Stil()->currentIndex(), 4);  // "Diagonal skravur (/)"
    EXPECT_TRUE(fd.Bakgrunn()->isEnabled());
    // The enabled state follows the list at once, for the background button and for its label
    // alike.
    fd.Stil()->setCurrentIndex(0);
    EXPECT_FALSE(fd.Bakgrunn()->isEnabled());
    EXPECT_FALSE(tkl::owl::GetDlgItem(&fd, FyllDialog::kBakgrunnTekst)->isEnabled());
    // The list index runs one ahead of the hatch number: the fill made with 3 stood at index 4,
    // and index 6 is read back as hatch 5.
    fd.Stil()->setCurrentIndex(6);
    button(&fd, StandardDialog::IDOK)->click();
    EXPECT_EQ(fyll.GiType(), Fyll::kSkravert);
    EXPECT_EQ(fyll.GiSkravur(), 5u);
}

TEST_F(PennDialogTest, DisabledSampleShowsAHatchAndSamplesDraw) {
    QWidget parent;
    PennControl tykk(&parent, 1, Penn(0, platform::RGB(0, 0, 255), 10));
    tykk.resize(80, 24);
    const QImage bilde = tykk.grab().toImage();
    // A 1 mm blue line across the middle.
    int blue = 0;
    // Walks down the single column at x = 40, the middle of the 80 pixel wide button, so the count
    // is the thickness of the line. At 96 dpi 1 mm is about 3.8 pixels; asking for 2 leaves room
    // for blended edges.
    for (int y = 0; y < bilde.height(); ++y) {
        const QColor c = bilde.pixelColor(40, y);
        if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++blue;
    }
    EXPECT_GE(blue, 2);
    tykk.setEnabled(false);
    const QImage av = tykk.grab().toImage();
    int blaa = 0;
    // Here the whole picture is searched, since a blue pixel anywhere would mean the pen sample is
    // still drawn.
    for (int y = 0; y < av.height(); ++y)
        for (int x = 0; x < av.width(); ++x) {
            const QColor c = av.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 80 && c.green() < 80) ++blaa;
        }
    EXPECT_EQ(blaa, 0);
}

TEST_F(PennDialogTest, ColourChooserSharesItsSixteenCustomColours) {
    QWidget eier;
    ColorControl knapp(&eier, 7, platform::RGB(0, 0, 0));
    // The two slots checked fit a grey ramp of 255 - 16 * i: slot 1 gives 239 and slot 15 gives
    // 15.
    EXPECT_EQ(attributter::EgendefinerteFarger()[1], platform::RGB(239, 239, 239));
    modaltest::VedNesteModal([](QWidget* w) {
        auto* chooser = dynamic_cast<QColorDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(QColorDialog::customColor(15), QColor(15, 15, 15));
        // Changes Qt's own custom colour list; the new value must be copied back to
        // EgendefinerteFarger() when the chooser closes.
        QColorDialog::setCustomColor(1, QColor(10, 200, 30));
        chooser->setCurrentColor(QColor(255, 0, 0));
        chooser->accept();
    });
    knapp.click();
    EXPECT_EQ(knapp.farge, platform::RGB(255, 0, 0));
    EXPECT_EQ(attributter::EgendefinerteFarger()[1], platform::RGB(10, 200, 30));
    // The colours are shared beyond this test, so the slot is put back to the value the first
    // check expects.
    attributter::EgendefinerteFarger()[1] = platform::RGB(239, 239, 239);
}

TEST_F(PennDialogTest, FontChooserOpensInPointsAndStoresTenthsOfAMillimetre) {
    QWidget eier;
    SkriftControl knapp(&eier, 8, Skrift("Liberation Sans", 35, platform::RGB(0, 0, 0), 400, false, false, false));
    int startPunkt = 0;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* chooser = dynamic_cast<QFontDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        startPunkt = chooser->currentFont().pointSize();
        QFont f = chooser->currentFont();
        f.setPointSize(12);
        chooser->setCurrentFont(f);
        chooser->accept();
    });
    knapp.click();
    // 35 tenths are 3.5 mm, and 3.5 / 25.4 * 72 = 9.9, rounded to 10 points. The other way, 12
    // points are 12 / 72 * 25.4 = 4.23 mm, stored as 42.
    EXPECT_EQ(startPunkt, 10);
    EXPECT_EQ(knapp.skrift.GiHoeyde(), 42);
    EXPECT_EQ(knapp.skrift.GiVekt(), 400);
}

TEST_F(PennDialogTest, FontChooserEditsTheColourWithTheFont) {
    QWidget eier;
    SkriftControl knapp(&eier, 8, Skrift("Liberation Sans", 35, platform::RGB(0, 0, 0), 400, false, false, false));
    SettFargeVelger([](QWidget*, platform::Colour start) {
        // The chooser is opened on the colour the font already has.
        EXPECT_EQ(start, platform::RGB(0, 0, 0));
        return std::optional<platform::Colour>(platform::RGB(200, 20, 40));
    });
    bool harFarge = false;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dialog = dynamic_cast<SkriftDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        modaltest::Bilde(w, "skriftdialog");
        // Must be read while the dialog is open, as a child of a closed window is not visible.
        harFarge = dialog->FargeKnapp()->isVisible();
        dialog->FargeKnapp()->click();
        // Starts from the dialog's current font so that underlining is the only thing changed.
        QFont f = dialog->currentFont();
        f.setUnderline(true);
        dialog->setCurrentFont(f);
        dialog->accept();
    });
    knapp.click();
    SettFargeVelger(nullptr);
    EXPECT_TRUE(harFarge);
    EXPECT_EQ(knapp.skrift.GiFarge(), platform::RGB(200, 20, 40));
    EXPECT_TRUE(knapp.skrift.GiUnderstreket());
    // The trip through whole points does no harm here: 35 tenths open as 10 points, which are 3.53
    // mm and round to 35 again.
    EXPECT_EQ(knapp.skrift.GiHoeyde(), 35);
}

TEST_F(PennDialogTest, FontChooserCancelledKeepsTheColour) {
    QWidget eier;
    SkriftControl knapp(&eier, 8, Skrift("Liberation Sans", 35, platform::RGB(1, 2, 3), 400, false, false, false));
    SettFargeVelger([](QWidget*, platform::Colour) { return std::optional<platform::Colour>(platform::RGB(9, 9, 9)); });
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dialog = dynamic_cast<SkriftDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        // The colour is picked before the dialog is rejected, so it has to be held by the dialog
        // and not written to the button's font straight away.
        dialog->FargeKnapp()->click();
        dialog->reject();
    });
    knapp.click();
    SettFargeVelger(nullptr);
    EXPECT_EQ(knapp.skrift.GiFarge(), platform::RGB(1, 2, 3));
}

}  // namespace
