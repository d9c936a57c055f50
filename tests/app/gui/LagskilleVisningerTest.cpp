// The program's views at start: every measured boundary kind makes its point view
// through its table-view maker, which the cross-section data view relies on.
#include "app/gui/Visninger.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Clears the makers, checks that no view comes, then registers the program's views and checks each
// kind again, so a pass depends on the registration made here.
TEST(ProgrammetsVisninger, EveryMeasuredBoundaryMakesItsPointView) {
    KartLagskille kart(0, 10.0, nullptr);
    // Takes a pointer to kart, which is declared first and so is destroyed after it.
    BordybdeLagskille bordybde(2, 10.0, &kart, nullptr);
    NivellementLagskille nivellement(1, 10.0, nullptr);
    SkraamaalLagskille skraamaal(0, 10.0, nullptr);
    WaterstangLagskille waterstang(2, 10.0, nullptr);
    struct {
        KorrigertLagskille* lagskille;
        const char* navn;
    } tilfeller[] = {{&kart, "KartLagskilleTabellView"},
                     {&bordybde, "BordybdeLagskilleTabellView"},
                     {&nivellement, "NivellementLagskilleTabellView"},
                     {&skraamaal, "SkraamaalLagskilleTabellView"},
                     {&waterstang, "WaterstangLagskilleTabellView"}};
    // The makers are static, kept per tag, so one set earlier in the same process would otherwise
    // still answer below.
    for (const auto& t : tilfeller) KorrigertLagskille::SetTableViewMaker(t.lagskille->Tag(), nullptr);
    for (const auto& t : tilfeller) EXPECT_EQ(t.lagskille->LagTabellView(), nullptr) << t.navn;
    RegistrerProgrammetsVisninger();
    for (const auto& t : tilfeller) {
        std::unique_ptr<platform::View> view = t.lagskille->LagTabellView();
        // A missing view and a view that is no QWidget both give null here, so the assertion stops
        // the test before either pointer is used.
        auto* widget = dynamic_cast<QWidget*>(view.get());
        ASSERT_NE(widget, nullptr) << t.navn;
        EXPECT_EQ(widget->objectName().toStdString(), t.navn);
        // The view must stand on the document of the very boundary that made it.
        EXPECT_EQ(view->GetDocument(), t.lagskille->GiDokument());
    }
}
