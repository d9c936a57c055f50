// What a view, a print layout or a preset holds never ends the program: a write of a
// preset that refuses a value is said once, and the program goes on. A save that
// refuses a value names where the user finds it, not an object of the file.

#include "app/gui/Visninger.h"
#include "core/psl/Storable.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/Prosjekttekst.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "typical_section/model/VegParameter.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/window/GrafiskVindu.h"
#include "ui/presets/Oppsett.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>


#include <algorithm>
#include <sstream>

#include <string>
#include <vector>

namespace avviste_skrivinger {

namespace fs = std::filesystem;

class RefusedWrites : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        RegistrerProgrammetsVisninger();
        eksempel_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), eksempel_);
        Start("\"" + eksempel_.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        // What reaches the event loop is recorded, not ended with: the test sees
        // whether the program would have ended.
        app_->SettKrasjbehandler([this](const std::exception* e) { krasj_.push_back(e ? e->what() : "?"); });
    }
    template <class V>
    V* Visning() const {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<V*>(b->widget())) return v;
        return nullptr;
    }
    // The next dialog is closed with OK, as the user clicks it.
    static void OkPaaNesteDialog() {
        new modaltest::NesteModal([](QWidget* dlg) {
            auto* ok = static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK));
            ASSERT_NE(ok, nullptr);
            ok->click();
        });
    }

    fs::path eksempel_;
    std::vector<std::string> krasj_;
    platform::ScriptedMessageBoxes bokser_;
};

// The Horisontalplan window's Egenskaper writes the window's standard preset on OK: a
// value that the preset cannot hold is said once, and the window and the program go on.
TEST_F(RefusedWrites, APresetThatCannotBeWrittenOnADialogsOkIsSaidOnceAndTheProgramGoesOn) {
    ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_HORISONTALPLAN, Frame()));
    QCoreApplication::processEvents();
    auto* plan = Visning<HorisontalplanView>();
    ASSERT_NE(plan, nullptr);
    // A grid size no file holds, where no field of the dialog shows it.
    plan->GiEgenskaper().rutenett.GiStrekGenerator(0).SettHorisontalRutestoerrelse(1e308);
    plan->setFocus();
    bokser_.Clear();
    OkPaaNesteDialog();
    EXPECT_TRUE(platform::CommandRouter::Instance().Route(GrafiskVindu::CM_EGENSKAPER, plan));
    QCoreApplication::processEvents();

    EXPECT_TRUE(krasj_.empty()) << krasj_[0];
    ASSERT_EQ(bokser_.Shown().size(), 1u);
    const std::string& tekst = bokser_.Shown()[0].text;
    EXPECT_EQ(tekst.rfind("Standardoppsettet kan ikke skrives: Verdien 1e+308", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("Det blir ikke husket til neste gang."), std::string::npos) << tekst;
    EXPECT_EQ(tekst.find("__STANDARD__"), std::string::npos) << tekst;
    // The program, its window and the project are there still.
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Visning<HorisontalplanView>(), plan);
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel_);

    // Another command after it runs as ever.
    bokser_.Clear();
    EXPECT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_LEDNINGER, Frame()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(krasj_.empty());
    EXPECT_TRUE(bokser_.Shown().empty());
}

// Every place an error leaves a handler comes to the same answer: a preset or a
// setting that could not be written is said, anything else is a crash.
TEST_F(RefusedWrites, EveryCatchPointSaysARefusedWriteAndGoesOn) {
    const Oppsett::Feil oppsett("Standardoppsettet kan ikke skrives: Verdien 1e+308 kan ikke lagres.");
    const PSL::XUnstorable verdi(1e308, "MSTK");
    const std::runtime_error annet("noe annet");
    bokser_.Clear();
    app_->Krasj(&oppsett);
    app_->Krasj(&verdi);
    EXPECT_TRUE(krasj_.empty());
    ASSERT_EQ(bokser_.Shown().size(), 2u);
    EXPECT_EQ(bokser_.Shown()[0].text.rfind(oppsett.what(), 0), 0u);
    EXPECT_EQ(bokser_.Shown()[1].text, verdi.what());
    app_->Krasj(&annet);
    ASSERT_EQ(krasj_.size(), 1u);
    EXPECT_EQ(krasj_[0], "noe annet");
}

using namespace prosjekttekst;

// A save that meets a value no file holds names where the user finds it: the row and
// the side of the Normalprofil table, the field of the print job's sheet. The file on
// disk stays as it was.
TEST_F(RefusedWrites, ARefusedSaveNamesTheTableRowOrFieldThatHoldsTheValue) {
    const std::string paaDisk = Utpakket(eksempel_);
    struct Tilfelle {
        const char* hva;
        std::function<void(Parsell&)> sett;
        std::function<void(Parsell&)> tilbake;
        std::string ord;
    };
    auto parameter = [](Parsell& p) {
        return p.GiNormalprofil()->GiParameter(vegparameter::MidtrabattTverrfall, 0);
    };
    auto jobb = [](Parsell& p) -> TverrprofilUtskriftTegner& {
        auto& batch = dynamic_cast<UtskriftBatch&>(p.GiTegninger());
        return dynamic_cast<TverrprofilUtskrift&>(*batch.GiJobb(0)).GiTverrprofilTegner();
    };
    double foer = 0.0;
    const Tilfelle tilfeller[] = {
        {"a crossfall of the typical section",
         [&](Parsell& p) {
             foer = parameter(p)->GiKonstant();
             parameter(p)->SettVerdi(1e308);
         },
         [&](Parsell& p) { parameter(p)->SettVerdi(foer); },
         "Verdien 1e+308 for \xABMidtrabatt, tverrfall\xBB til venstre i Normalprofil kan ikke lagres"},
        {"the side shift of the cross-section sheet",
         [&](Parsell& p) {
             foer = jobb(p).sideforskyvning;
             jobb(p).sideforskyvning = 1e308;
         },
         [&](Parsell& p) { jobb(p).sideforskyvning = foer; },
         "Verdien 1e+308 for \xABSideforskyvning\xBB p\xE5 arket Tverrprofil"},
        {"the highest profile height of the cross-section sheet",
         [&](Parsell& p) {
             foer = jobb(p).maksProfilhoeyde;
             jobb(p).maksProfilhoeyde = 1e308;
         },
         [&](Parsell& p) { jobb(p).maksProfilhoeyde = foer; },
         "Verdien 1e+308 for \xABMaks. profilh\xF8yde\xBB p\xE5 arket Tverrprofil"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        Parsell& parsell = *app_->GiParsell();
        t.sett(parsell);
        parsell.SetDirty(true);
        bokser_.Clear();
        EXPECT_FALSE(app_->CmFilLagre());
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        const std::string& tekst = bokser_.Shown()[0].text;
        EXPECT_NE(tekst.find(t.ord), std::string::npos) << tekst;
        EXPECT_EQ(tekst.find("(objekt"), std::string::npos) << tekst;
        EXPECT_EQ(tekst.find(" i objekt"), std::string::npos) << tekst;
        EXPECT_TRUE(Utpakket(eksempel_) == paaDisk) << "the file changed";
        t.tilbake(parsell);
    }
    EXPECT_TRUE(krasj_.empty());
}

// Closing (Avslutt, Ja to saving) when the save is refused: the refusal is said, and
// then the user is asked whether the changes go. No keeps the project open with its
// changes; Yes closes it.
TEST_F(RefusedWrites, ClosingAfterARefusedSaveAsksWhetherTheChangesGo) {
    Normalprofil::Parameter* p = app_->GiParsell()->GiNormalprofil()->GiParameter(vegparameter::MidtrabattTverrfall, 0);
    p->SettVerdi(1e308);
    app_->GiParsell()->SetDirty(true);
    const std::string paaDisk = Utpakket(eksempel_);

    bokser_.Clear();
    bokser_.Answer(platform::IDYES);  // save the changes?
    bokser_.Answer(platform::IDOK);   // the save is refused
    bokser_.Answer(platform::IDNO);   // close without them? no
    EXPECT_FALSE(app_->CanClose());
    ASSERT_EQ(bokser_.Shown().size(), 3u);
    EXPECT_NE(bokser_.Shown()[1].text.find("\xABMidtrabatt, tverrfall\xBB"), std::string::npos);
    EXPECT_NE(bokser_.Shown()[2].text.find("Vil du lukke den uten \xE5 lagre?"), std::string::npos)
        << bokser_.Shown()[2].text;
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(p->GiKonstant(), 1e308);

    bokser_.Clear();
    bokser_.Answer(platform::IDYES);
    bokser_.Answer(platform::IDOK);
    bokser_.Answer(platform::IDYES);
    EXPECT_TRUE(app_->CanClose());
    EXPECT_EQ(bokser_.Shown().size(), 3u);
    EXPECT_TRUE(Utpakket(eksempel_) == paaDisk) << "the file changed";
    EXPECT_TRUE(krasj_.empty());
}

// A project whose text holds a value outside its kind's range: a number an older
// version could have stored is listed on its line with the question to open it at
// the nearest end of the range (here answered Nei); one no version wrote (wider than
// its field) is refused on open, naming its line, as other damage is. Either way the
// open project stays as it was. The sample the program saves opens again.
TEST_F(RefusedWrites, AProjectHoldingAValueNoRoadHasIsRefusedOnItsLine) {
    const std::string psl = Utpakket(eksempel_);
    const int renne = Linjenummer(psl, "STKR 2");
    const int profil = Linjenummer(psl, "LTPR 3");
    const int kart = Linjenummer(psl, "KART 1");
    const int knekk = Linjenummer(psl, "LDNK 2");
    const int hkrv = Linjenummer(psl, "HKRV 2");
    ASSERT_GT(renne, 0);
    ASSERT_GT(profil, 0);
    ASSERT_GT(kart, 0);
    ASSERT_GT(knekk, 0);
    ASSERT_GT(hkrv, 0);
    // The culvert: station, inlet height, length, dimension, fall.
    ASSERT_TRUE(MedLinje(psl, renne + 1, "800") == psl);
    // The first cross-section: its header, the common part, its station.
    ASSERT_TRUE(MedLinje(psl, profil + 2, "0") == psl);
    // The map's first contour: curve part, height, count, then its points.
    ASSERT_TRUE(MedLinje(psl, kart + 7, "45 54.0702981179378") == psl);
    // The first pipe point: station, offset, ..., the manhole's diameter (8), ...,
    // the pipe's dimension (13).
    ASSERT_TRUE(MedLinje(psl, knekk + 9, "1600") == psl);
    ASSERT_TRUE(MedLinje(psl, knekk + 13, "200") == psl);
    // The centre line's first element: its end point.
    ASSERT_TRUE(MedLinje(psl, hkrv + 7, "0 400") == psl);

    const std::string utenfor = ", som er utenfor det en parsell kan holde";
    struct Tilfelle {
        const char* hva;
        int linje;
        std::string ny;
        std::string ord;
        bool spurt;  // listed with the question rather than refused
    };
    const Tilfelle tilfeller[] = {
        // A station keys its row and a coordinate places an element: refused, never
        // moved to the end of the range.
        {"a culvert at station 1e15", renne + 1, "1e15",
         "har profilnummeret 1e+15 (skrevet \xAB" "1e15\xBB)" + utenfor, false},
        {"a culvert's inlet height", renne + 2, "-1e15", "h\xF8yden -1e+15 blir -100000", true},
        {"a culvert's dimension", renne + 4, "2147483647", "dimensjonen 2147483647 blir 10000", true},
        {"a cross-section at station 1e15", profil + 2, "1e15",
         "har profilnummeret 1e+15 (skrevet \xAB" "1e15\xBB)" + utenfor, false},
        // A map point is geometry: refused, never moved to the range's end.
        {"a map point at -1e15", kart + 7, "-1e15 54.0702981179378",
         "har koordinaten -1e+15 (skrevet \xAB-1e15\xBB), som er utenfor det en parsell kan holde", false},
        {"a manhole's diameter", knekk + 9, "20000", "dimensjonen 20000 blir 10000", true},
        // A whole number is read wide: one beyond its field is refused for its kind,
        // never wrapped into the field.
        {"a pipe's dimension beyond a whole number's field", knekk + 13, "4294967296",
         "har dimensjonen 4294967296" + utenfor, false},
        {"a pipe's dimension below a whole number's field", knekk + 13, "-2147483649",
         "har dimensjonen -2147483649" + utenfor, false},
        {"a centre line's coordinate", hkrv + 7, "0 4294967296", "har koordinaten 4294967296" + utenfor, false},
    };
    std::ostringstream ut;
    app_->GiParsell()->SkrivTil(ut, false);
    const std::string foer = ut.str();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = mappe_ / "utenfor.psl";
        tavo::test::writeFile(fil, MedLinje(psl, t.linje, t.ny));
        bokser_.Clear();
        bokser_.Answer(platform::IDNO);
        Velg(fil);
        app_->CmFilAapne();
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        const std::string& tekst = bokser_.Shown()[0].text;
        const std::string ventet = t.spurt ? "\nLinje " + std::to_string(t.linje) + ": " + t.ord + " ("
                                           : "Filen \"" + platform::fromUtf8(fil.string()) + "\": Linje " +
                                                 std::to_string(t.linje) + " " + t.ord;
        EXPECT_NE(tekst.find(ventet), std::string::npos) << tekst;
        EXPECT_EQ(bokser_.Shown()[0].flags & platform::MB_TYPEMASK, t.spurt ? platform::MB_YESNO : platform::MB_OK);
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel_);
        std::ostringstream naa;
        app_->GiParsell()->SkrivTil(naa, false);
        EXPECT_TRUE(naa.str() == foer) << "the project changed";
    }

    // What the program saves, it opens.
    const fs::path lagret = mappe_ / "lagret.psl";
    tavo::test::writeFile(lagret, foer);
    bokser_.Clear();
    Velg(lagret);
    app_->CmFilAapne();
    EXPECT_TRUE(bokser_.Shown().empty()) << bokser_.Shown()[0].text;
    EXPECT_EQ(app_->GiParsell()->GetDocPath(), lagret);
    EXPECT_TRUE(krasj_.empty());
}

// A field that is no number the program keeps (beyond a double, infinity, "nan", a
// whole number of twenty digits) is no value any version wrote: the open refuses it
// naming the field as it stands, on its line, with its kind where the reader knows
// it, as it names a whole number beyond its field. The open project stays as it was.
TEST_F(RefusedWrites, AProjectHoldingANumberNoFileKeepsIsRefusedNamingIt) {
    const std::string psl = Utpakket(eksempel_);
    const int renne = Linjenummer(psl, "STKR 2");
    const int profil = Linjenummer(psl, "LTPR 3");
    const int knekk = Linjenummer(psl, "LDNK 2");
    const int hkrv = Linjenummer(psl, "HKRV 2");
    ASSERT_GT(renne, 0);
    ASSERT_GT(profil, 0);
    ASSERT_GT(knekk, 0);
    ASSERT_GT(hkrv, 0);
    struct Tilfelle {
        const char* hva;
        int linje;
        std::string ny;
        std::string ord;
    };
    const Tilfelle tilfeller[] = {
        {"a culvert at station 1e400", renne + 1, "1e400", "har profilnummeret 1e400, som er utenfor"},
        {"a culvert's inlet height -1e400", renne + 2, "-1e400", "har h\xF8yden -1e400, som er utenfor"},
        {"a cross-section at station nan", profil + 2, "nan", "har profilnummeret nan, som er utenfor"},
        {"a culvert's length inf", renne + 3, "inf", "har lengden inf, som er utenfor"},
        {"a pipe's dimension of twenty digits", knekk + 13, "12345678901234567890",
         "har dimensjonen 12345678901234567890, som er utenfor"},
        {"a centre line's coordinate 1e400", hkrv + 7, "0 1e400", "har koordinaten 1e400, som er utenfor"},
    };
    std::ostringstream ut;
    app_->GiParsell()->SkrivTil(ut, false);
    const std::string foer = ut.str();
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        const fs::path fil = mappe_ / "tall.psl";
        tavo::test::writeFile(fil, MedLinje(psl, t.linje, t.ny));
        bokser_.Clear();
        bokser_.Answer(platform::IDOK);
        Velg(fil);
        app_->CmFilAapne();
        ASSERT_EQ(bokser_.Shown().size(), 1u);
        const std::string& tekst = bokser_.Shown()[0].text;
        const std::string ventet = "Filen \"" + platform::fromUtf8(fil.string()) + "\": Linje " +
                                   std::to_string(t.linje) + " " + t.ord;
        EXPECT_NE(tekst.find(ventet), std::string::npos) << tekst;
        EXPECT_EQ(tekst.find("Lesefeil"), std::string::npos) << tekst;
        EXPECT_EQ(app_->GiParsell()->GetDocPath(), eksempel_);
        std::ostringstream naa;
        app_->GiParsell()->SkrivTil(naa, false);
        EXPECT_TRUE(naa.str() == foer) << "the project changed";
    }
    EXPECT_TRUE(krasj_.empty());
}

}  // namespace avviste_skrivinger
