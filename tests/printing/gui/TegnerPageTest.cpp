// The drawing-option page base: a page keeps the object it edits, shows it when the
// sheet is set up, and changes it only when the sheet ends with OK.
#include "printing/draw/UtskriftTegner.h"
#include "printing/gui/TegnerPage.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A page of the left sheet margin of a page drawer.
class MargSide : public TegnerPage {
public:
    MargSide(StandardPropertySheet* ark, UtskriftTegner& tegner) : TegnerPage(ark, 3200, tegner), felt(new QSpinBox(this)) {
        felt->setRange(0, 1000);
        (new QVBoxLayout(this))->addWidget(felt);
    }
    void LesFraDialog(Persistent::Class& o) override {
        auto& t = dynamic_cast<UtskriftTegner&>(o);
        t.SettArkmarger(felt->value(), t.arkmarger.hoeyre, t.arkmarger.topp, t.arkmarger.bunn);
    }
    void SkrivTilDialog(Persistent::Class& o) override { felt->setValue(dynamic_cast<UtskriftTegner&>(o).arkmarger.venstre); }
    QSpinBox* felt;
};

}  // namespace

TEST(TegnerPageTest, TheObjectChangesOnlyWhenTheSheetIsApplied) {
    for (const int knapp : {StandardDialog::IDCANCEL, StandardDialog::IDOK}) {
        SCOPED_TRACE(knapp);
        UtskriftTegner tegner;
        auto ark = StandardPropertySheet::Opprett(nullptr, 6115);
        auto* side = new MargSide(ark.get(), tegner);
        ark->AddPage(side);
        EXPECT_EQ(&side->GiObjekt(), &tegner);
        int vist = -1;
        modaltest::VedNesteModal([&](QWidget* w) {
            vist = side->felt->value();
            side->felt->setValue(250);
            static_cast<StandardPropertySheet*>(w)->EvCommand(knapp);
        });
        EXPECT_EQ(ark->Execute(), knapp);
        EXPECT_EQ(vist, 100);
        EXPECT_EQ(tegner.arkmarger.venstre, knapp == StandardDialog::IDOK ? 250 : 100);
    }
}
