// The views wired into the application: command 282 opens the horizontal
// alignment's table on the open project in an MDI child, and brings it to the
// front when it is open; the view factory makes it by its class name.
#include "tests/app/gui/TavoFixture.h"

#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "app/gui/Visninger.h"
#include "project/document/Parsell.h"
#include "ui/gui/services/Visningsregister.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TEST_F(TavoFixture, Command282OpensOrActivatesTheAlignmentTable) {
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    Parsell* parsell = app_->GiParsell();
    ASSERT_NE(parsell, nullptr);
    Horisontalkurvatur* hk = parsell->GiHorisontalkurvatur();
    ASSERT_NE(hk, nullptr);
    auto& router = platform::CommandRouter::Instance();
    EXPECT_TRUE(router.IsEnabled(Tavo::CM_HORISONTALKURVATUR, Frame()));
    EXPECT_TRUE(router.Route(Tavo::CM_HORISONTALKURVATUR, Frame()));
    HorisontalkurvaturDataView* view = FinnHorisontalkurvaturDataView(*hk);
    ASSERT_NE(view, nullptr);
    // A view without a caption of its own is named as its "Vis" command.
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Horisontalkurvatur"));
    const int children = static_cast<int>(Frame()->Klient()->subWindowList().size());
    EXPECT_GE(children, 1);
    // Again: the same table comes to the front, no second one.
    EXPECT_TRUE(router.Route(Tavo::CM_HORISONTALKURVATUR, Frame()));
    EXPECT_EQ(FinnHorisontalkurvaturDataView(*hk), view);
    EXPECT_EQ(static_cast<int>(Frame()->Klient()->subWindowList().size()), children);
    // The factory makes a table by its class name, and nothing for other names.
    const Visningslager* lag = FinnVisning(HorisontalkurvaturDataView::kKlasse);
    ASSERT_NE(lag, nullptr);
    std::unique_ptr<QWidget> made((*lag)(*app_->GiParsell()));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<HorisontalkurvaturDataView*>(made.get()), nullptr);
    EXPECT_EQ(FinnVisning("class IngenView"), nullptr);
    made.reset();
    // Without a project the command is off.
    app_->LukkParsell();
    EXPECT_FALSE(router.IsEnabled(Tavo::CM_HORISONTALKURVATUR, Frame()));
}
