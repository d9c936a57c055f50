// A model's refusal reaches the user in its words alone, without the name of the
// function that refused, on every way it takes there: a message box wherever its
// text was put together, and the status bar.

#include "alignment/horizontal/elements/Element.h"
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <typeinfo>

namespace {

class RefusalWordsTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        StartPaaEksempelet();
    }
    platform::ScriptedMessageBoxes bokser;
};

// Beregn sirkelbue with the first of two straights selected: the refusal says what
// the user did wrong and which element to select, and names no function.
TEST_F(RefusalWordsTest, AnArcAtTheFirstStraightSaysWhichElementToSelect) {
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_HORISONTALKURVATUR, Frame()));
    auto* hk = Visning<HorisontalkurvaturDataView>();
    ASSERT_NE(hk, nullptr);
    const Horisontalkurvatur& kurvatur = *app_->GiParsell()->GiHorisontalkurvatur();
    ASSERT_GE(kurvatur.GiAntall(), 2u);
    ASSERT_EQ(typeid(kurvatur.Element(0)), typeid(hkurv::Rettlinje));
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    hk->SetCurrentCell(0, 1);
    modaltest::VedNesteModal([](QWidget* dlg) {
        static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, SirkelbueBeregningDlg::kRadius))
            ->setText(QStringLiteral("300"));
        QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK)),
                          Qt::LeftButton);
    });
    platform::CommandRouter::Instance().Route(HorisontalkurvaturDataView::CM_SIRKELBUE, hk);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Kan bare beregne bue mellom to rettlinjer!\n\nMerk den andre av to rettlinjer som følger etter "
              "hverandre, så kommer buen i hjørnet mellom dem, eller merk en sirkelbue som ligger mellom to "
              "rettlinjer for å beregne den på nytt.");
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
}

// The status bar shows what it is given as a box does.
TEST_F(RefusalWordsTest, TheStatusBarShowsNoFunctionName) {
    Frame()->SetStatusText("Parsell::BeregnKonstruksjon: Grunnlagsdata er ikke ok.");
    EXPECT_EQ(platform::fromQt(Frame()->Melding()), "Grunnlagsdata er ikke ok.");
}

}  // namespace
