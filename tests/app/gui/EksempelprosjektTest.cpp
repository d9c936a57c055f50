// The sample project the program ships (examples/eksempelveg.psl) is what the
// program writes: the sample's road data in a new project, its main windows (plan,
// longitudinal profile, cross-section and quantities) opened and tiled, saved. The
// file holds the project's three drawings and that window arrangement, and opening
// and saving it again gives the same bytes. TAVO_UPDATE_GOLDEN=1 writes the shipped
// file anew.

#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/project/support/Eksempel.h"
#include "tests/support/GoldenFile.h"
#include "ui/presets/Oppsett.h"

#include <QMdiSubWindow>

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kEksempel = fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl";

const std::vector<std::string> kHovedvinduer = {"class HorisontalplanView", "class LengdeprofilView",
                                                "class GrafiskProfilView", "class MengdeberegningView"};

class EksempelprosjektTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        // A new project opens no standard arrangement left by another test.
        if (Oppsett::Finnes("__STANDARD__", "VARR")) Oppsett::Slett("__STANDARD__", "VARR");
    }
    // The program as main starts it, with every view, in a frame of a fixed size:
    // the stored window rectangles are fitted to it.
    void StartProgrammet() {
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        Frame()->resize(1280, 860);
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Vinduer() const {
        std::vector<std::string> navn;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<ArrangertVindu*>(b)) navn.push_back(v->Klassenavn());
        return navn;
    }
    // Saves the open project under a new name through the file dialog.
    void LagreSom(const fs::path& fil) {
        Velg(fil);
        ASSERT_TRUE(app_->CmFilLagreSom());
        ASSERT_TRUE(fs::is_regular_file(fil));
    }
};

}  // namespace

TEST_F(EksempelprosjektTest, IsWhatTheProgramWrites) {
    platform::ScriptedMessageBoxes bokser;
    StartProgrammet();
    ASSERT_TRUE(app_->NyttDokument());
    projecttest::LagEksempel(*app_->GiParsell());
    for (const std::string& navn : kHovedvinduer) ASSERT_NE(app_->VisVisning(navn), nullptr) << navn;
    Frame()->Klient()->tileSubWindows();
    QCoreApplication::processEvents();
    const fs::path laget = mappe_ / "eksempelveg.psl";
    LagreSom(laget);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    EXPECT_TRUE(tavo::test::MatchesGoldenFile(tavo::test::readFile(laget), kEksempel))
        << "the shipped sample is not what the program writes";
}

TEST_F(EksempelprosjektTest, OpensWithItsDrawingsAndWindowsAndSavesTheSameBytes) {
    platform::ScriptedMessageBoxes bokser;
    const fs::path kopi = mappe_ / "eksempelveg.psl";
    fs::copy_file(kEksempel, kopi);
    StartProgrammet();
    app_->AapneParsell(kopi);
    QCoreApplication::processEvents();
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_EQ(app_->GiParsell()->GiTegninger().Antall(), 3u);
    EXPECT_EQ(Vinduer(), kHovedvinduer);
    const fs::path igjen = mappe_ / "igjen.psl";
    LagreSom(igjen);
    EXPECT_TRUE(tavo::test::readFile(igjen) == tavo::test::readFile(kEksempel))
        << "opened and saved, the sample changed";
}
