// A FIFO named as a centre line (10-tabell, SOSI, DXF) or as a longitudinal profile,
// from the command line, dropped on the window and from the import commands: it is
// refused before anything opens it (an open would wait for a writer for good), with
// one message that names it, and the project's alignment stays as it was.

#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "project/document/Parsell.h"
#include "ui/gui/filedialog/ImportExportDialog.h"

#include <QDialog>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class CentreLineFifoTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        prosjekt_ = mappe_ / "veg.psl";
        fs::copy_file(Eksempel(), prosjekt_,
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        VisAlternativerVedImport = true;
        TavoFixture::TearDown();
    }
    fs::path Kanal(const char* navn) {
        const fs::path fil = mappe_ / navn;
        fs::remove(fil);
        EXPECT_EQ(::mkfifo(fil.c_str(), 0600), 0);
        return fil;
    }
    // A centre line in a drawing or map file asks for its layer or code first.
    static void GodtaValgene() {
        modaltest::VedNesteModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    }
    fs::path prosjekt_;
};

}  // namespace

TEST_F(CentreLineFifoTest, AFifoIsRefusedOnEveryWayIn) {
    struct Tilfelle {
        const char* hva;
        const char* navn;
        std::function<void(const fs::path&)> les;  // null: on the command line
    };
    const Tilfelle tilfeller[] = {
        {"command line: 10-tabell", "rett.tit", nullptr},
        {"command line: SOSI", "rett.sos", nullptr},
        {"command line: DXF", "rett.dxf", nullptr},
        {"dropped: 10-tabell", "slipp.tit", [](const fs::path& fil) {
             Tavo::Instans()->EvDropFiles({fil});
         }},
        {"Fil/Import/Horisontalkurvatur: 10-tabell", "meny.tit", [this](const fs::path& fil) {
             Velg(fil);
             FilImport("&Horisontalkurvatur...");
         }},
        {"Fil/Import/Horisontalkurvatur: SOSI", "meny.sos", [this](const fs::path& fil) {
             Velg(fil);
             FilImport("&Horisontalkurvatur...");
         }},
        {"the longitudinal profile's import", "profil.sos", [](const fs::path& fil) {
             Velg(fil);
             platform::CommandRouter::Instance().Route(Tavo::CM_IMPORTLENGDEPROFIL);
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        platform::ScriptedMessageBoxes bokser;
        JaTilImportSomErstatter ja{bokser};
        const fs::path kanal = Kanal(t.navn);
        const std::string endelse = kanal.extension().string();
        if (!t.les) {
            if (endelse == ".sos" || endelse == ".dxf") GodtaValgene();
            Start("\"" + prosjekt_.string() + "\" \"" + kanal.string() + "\"");
        } else {
            Start("\"" + prosjekt_.string() + "\"");
        }
        // The start reads the option from the settings: no options pages here.
        VisAlternativerVedImport = false;
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), fs::absolute(prosjekt_));
        const unsigned elementer = app_->GiParsell()->GiHorisontalkurvatur()->GiAntall();
        ASSERT_GT(elementer, 0u);
        if (t.les) {
            bokser.Clear();
            t.les(kanal);
        }
        ASSERT_EQ(bokser.Shown().size(), 1u);
        const std::string& tekst = bokser.Shown()[0].text;
        EXPECT_NE(tekst.find(platform::fromUtf8(kanal.string())), std::string::npos) << tekst;
        EXPECT_NE(tekst.find("ikke en vanlig fil"), std::string::npos) << tekst;
        EXPECT_EQ(app_->GiParsell()->GiHorisontalkurvatur()->GiAntall(), elementer);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
    }
}
