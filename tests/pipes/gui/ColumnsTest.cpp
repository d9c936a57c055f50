// The columns of the pipe point table and the culvert table as the user sees them:
// each heading is the one its column descriptor names, with its unit, and a typed
// key opens an editor in exactly the columns the descriptors let the user edit,
// while a paste into any other changes nothing.

#include "core/action/History.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "platform/MessageBox.h"
#include "tests/pipes/support/PipesTestSupport.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <vector>

using namespace pipetest;

namespace {

class PipeColumnsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        ref.ledninger = &d;
        ref.stikkrenner = &s;
        d.SettHorisontalkurvatur(h.get());
        NyLedning(d, "A", "Vannledning", {Kum(Roer(0, 100.0), "K1", 1000, 102, 99), Roer(20, 99.0), Slutt(Roer(40, 98.0))});
        auto k = std::make_unique<Stikkrenne>(100, 50.0, 12.0, 600, 0.02);
        unsigned at = 0;
        ASSERT_TRUE(s.Tilfoey(k, at));
    }
    void TearDown() override { Action::GlobalHistory::Instance()->Clear(); }

    std::unique_ptr<Horisontalkurvatur> h = RettOgBue();
    Ledninger d;
    Stikkrenner s;
    Referanser ref;
    PersistentReference::ScopedMaster master{ref};
    platform::ScriptedMessageBoxes bokser;
};

struct Kolonne {
    const char* tittel;
    const char* enhet;
    bool redigerbar;
};

// Walks the columns of a view's first row with real keys and a paste.
void SjekkKolonner(TabellViewBase& view, const std::vector<Kolonne>& forventet) {
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.GetList()->setFocus();
    const std::vector<ColumnDescriptor>& beskrivelser = view.GetColumnDescriptors();
    ASSERT_EQ(view.GetColumnCount(), static_cast<int>(forventet.size()));
    ASSERT_EQ(beskrivelser.size(), forventet.size());
    for (int c = 0; c < view.GetColumnCount(); ++c) {
        const Kolonne& k = forventet[static_cast<std::size_t>(c)];
        SCOPED_TRACE(k.tittel);
        EXPECT_EQ(view.GetColumn(c)->GetHeading(), k.tittel);
        EXPECT_EQ(tkl::LoadStringA(beskrivelser[static_cast<std::size_t>(c)].heading), k.tittel);
        EXPECT_EQ(view.GetColumn(c)->GetUnitText(), k.enhet);
        EXPECT_EQ(view.IsCellEditable(0, c), k.redigerbar);

        view.SetCurrentCell(0, c);
        QTest::keyClicks(view.GetList(), QStringLiteral("5"));
        EXPECT_EQ(view.GetEditor() != nullptr, k.redigerbar);
        if (view.GetEditor()) QTest::keyClick(view.GetEditor(), Qt::Key_Escape);
        if (!k.redigerbar) {
            const std::string foer = view.GetCellText(0, c);
            QApplication::clipboard()->setText(QStringLiteral("7"));
            view.CmPaste();
            EXPECT_EQ(view.GetCellText(0, c), foer);
        }
    }
    EXPECT_EQ(Action::GlobalHistory::Instance()->Size(), 0u);
}

}  // namespace

TEST_F(PipeColumnsTest, HeadingsUnitsAndEditableColumnsFollowTheDescriptors) {
    ::LedningerView ledninger(d);
    ledninger.resize(980, 400);
    ledninger.show();
    ASSERT_NE(ledninger.Tabell(), nullptr);
    SjekkKolonner(*ledninger.Tabell(), {{"Profilnr.", "(m)", true},
                                        {"Avstand", "(m)", true},
                                        {"Kum", "", true},
                                        {"Diameter", "(mm)", true},
                                        {"Topp", "(m)", true},
                                        {"Bunn", "(m)", true},
                                        {"Høyde", "(m)", false},
                                        {"Rørh.f.", "(m)", true},
                                        {"Rørh.p.", "(m)", true},
                                        {"Dim.", "(mm)", true},
                                        {"Materiell", "", true},
                                        {"Fall", "(‰)", false},
                                        {"Lengde", "(m)", false},
                                        {"Vinkel", "(°)", false},
                                        {"Retn.e.", "(°)", false}});
    ledninger.hide();

    StikkrenneView stikkrenner(s);
    stikkrenner.show();
    SjekkKolonner(stikkrenner, {{"Profilnr.", "(m)", true},
                                {"Høyde/inn", "(m)", true},
                                {"Lengde", "(m)", true},
                                {"Dim.", "(mm)", true},
                                {"Fall", "(‰)", true},
                                {"Høyde/ut", "(m)", false}});
    EXPECT_TRUE(bokser.Shown().empty());
}
