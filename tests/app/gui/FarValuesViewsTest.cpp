// Every kind of window draws a project whatever it holds. The imports and dialogs
// refuse a station, a coordinate or a height far beyond any road, but a project may
// hold one all the same (made before they did, or by a tool): no window walks the
// whole of such a range in fixed steps, so each one opens and draws, and the program
// goes on. The values are put in through the model, since the gate refuses them.
#include "app/gui/Visninger.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LagskillePunkter.h"
#include "ground/map/Kart.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/project/support/Eksempel.h"
#include "ui/gui/services/Visningsregister.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>

#include <string>
#include <vector>

namespace {

constexpr double kFjern = 1e15;

// The sample road with a cross-section at station 1e15 whose terrain rises to a
// height of 1e15, a map line out to the coordinate and height 1e15 and a VPI at that
// station and height.
void LagFjerntProsjekt(Parsell& p) {
    projecttest::LagEksempel(p);
    Profilinndeling& tabell = *p.GiProfilinndeling();
    auto ny = p.GiTverrprofilSkaper().Ny();
    ny->SettProfilnummer(kFjern);
    unsigned at = tabell.GiAntall();
    ASSERT_TRUE(tabell.Tilfoey(ny, at));
    auto& t = dynamic_cast<EnkeltTverrprofil&>(*tabell.FinnTverrprofil(kFjern));
    auto grense = std::make_unique<KartLagskille>(0, kFjern, &t);
    for (const auto& [x, y] : {std::pair{-30.0, 100.0}, {0.0, kFjern}, {30.0, 100.0}}) {
        auto punkt = std::make_unique<KartLagskillePunkt>(x, y);
        unsigned i = grense->GiTabell()->GiAntall();
        ASSERT_TRUE(grense->GiTabell()->Tilfoey(punkt, i));
    }
    t.SettLagskille(0, grense.release());

    std::vector<std::unique_ptr<Kart::Kurve>> kurver;
    const std::vector<tkl::linear_algebra::Point3> punkter = {{0.0, 0.0, 100.0}, {kFjern, kFjern, kFjern}};
    kurver.push_back(std::make_unique<Kart::Terrenglinje>(projecttest::kEksempelKoteKode, punkter));
    p.GiKart()->TilfoeyKurver(std::move(kurver), true);

    projecttest::LeggTilVinkelpunkt(*p.GiVertikalkurvatur(), kFjern, kFjern, 0.0);
}

}  // namespace

// Each window kind the view factory makes opens on the project and paints itself
// into an image; the test finishing is the proof that none of them hangs.
TEST_F(TavoFixture, EveryWindowKindDrawsAProjectWithFarValues) {
    platform::ScriptedMessageBoxes bokser;
    Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
    Frame()->resize(1280, 860);
    ASSERT_TRUE(app_->NyttDokument());
    LagFjerntProsjekt(*app_->GiParsell());
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> klasser = Visningsklasser();
    ASSERT_GE(klasser.size(), 14u);
    for (const std::string& navn : klasser) {
        SCOPED_TRACE(navn);
        ArrangertVindu* vindu = app_->VisVisning(navn);
        ASSERT_NE(vindu, nullptr);
        vindu->resize(900, 600);
        Vent();
        QImage bilde(vindu->size(), QImage::Format_ARGB32);
        bilde.fill(Qt::white);
        {
            QPainter maler(&bilde);
            vindu->render(&maler);
        }
        EXPECT_FALSE(bilde.isNull());
        vindu->close();
        Vent();
    }
}
