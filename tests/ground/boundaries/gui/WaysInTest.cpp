// Every value of a measured boundary's points that a cell of its point view or a
// field of its dialogs shows is read from a project file, and from a replayed
// command, as the same kind in the same unit as the cell and the field keep. The
// boundary kinds are those registered for the project file; the view is the one the
// boundary makes, its dialogs those its rows open, the commands those its cells make
// when their values are typed again. Then the kinds themselves: the first value of a
// chained point (slope length, rod distance) is an offset, the centre row's a
// height, in a file and in a command alike.

#include "core/action/History.h"
#include "core/persistent/Errors.h"
#include "core/persistent/Master.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/Registration.h"
#include "core/services/ReferanseRegister.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/BoundaryRegistration.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/LeseDokument.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "ground/boundaries/commands/PunktHandling.h"
#include "ground/boundaries/gui/LagskilleTabellViews.h"
#include "platform/Document.h"
#include "platform/MessageBox.h"
#include "tests/support/PslText.h"
#include "tests/support/WaysIn.h"

#include <gtest/gtest.h>

#include <set>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr double kStasjon = 1234.5;

class WaysInTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        // Every value of a boundary different from its others.
        kart = std::make_unique<KartLagskille>(0, kStasjon, &dokument);
        Legg(*kart->GiTabell(), KartLagskillePunkt(-5.25, 101.75));
        Legg(*kart->GiTabell(), KartLagskillePunkt(4.5, 99.25));
        bordybde = std::make_unique<BordybdeLagskille>(2, kStasjon, kart.get(), &dokument);
        Legg(*bordybde->GiTabell(), BordybdeLagskillePunkt(-2.75, 1.5));
        Legg(*bordybde->GiTabell(), BordybdeLagskillePunkt(3.25, 2.25));
        nivellement = std::make_unique<NivellementLagskille>(1, kStasjon, &dokument);
        Legg(*nivellement->GiTabell(), NivellementLagskillePunkt(101.5, -3.25, 1.2));
        Legg(*nivellement->GiTabell(), NivellementLagskillePunkt(102.75, 4.5, 2.05));
        skraamaal = std::make_unique<SkraamaalLagskille>(0, kStasjon, &dokument);
        skraamaal->SettVerdiISenter(100.25);
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(2.5, 0.125), 0);
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(3.75, -0.25), 0);
        Legg(*skraamaal->GiTabell(), SkraamaalLagskillePunkt(4.25, 0.375), 3);
        waterstang = std::make_unique<WaterstangLagskille>(2, kStasjon, &dokument);
        waterstang->SettVerdiISenter(99.75);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(3.25, -0.5), 0);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(2.5, 0.4), 2);
        Legg(*waterstang->GiTabell(), WaterstangLagskillePunkt(1.75, 0.15), 3);
        // The tables by the references the application makes of them.
        registry.Registrer(kart->GiTabell(), "KALD#1234.5#0");
        registry.Registrer(bordybde->GiTabell(), "BDLD#1234.5#2");
        registry.Registrer(nivellement->GiTabell(), "NILD#1234.5#1");
        registry.Registrer(skraamaal->GiTabell(), "SKLD#1234.5#0");
        registry.Registrer(waterstang->GiTabell(), "WALD#1234.5#2");
        alle = {kart.get(), bordybde.get(), nivellement.get(), skraamaal.get(), waterstang.get()};
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }

    template <class T, class X>
    static void Legg(T& tabell, X punkt, unsigned rad = 0) {
        auto p = std::make_unique<X>(punkt);
        if (!tabell.Tilfoey(p, rad)) throw std::logic_error("point refused");
    }

    // Reads a boundary through the class registry, as its cross-section does.
    std::unique_ptr<KorrigertLagskille> LesObjekt(const std::string& psl) {
        ReadingDocumentScope lesing(&dokument);
        std::istringstream text(psl);
        PSL::TIStream_PSL in(text);
        auto b = Persistent::ReadObjectAs<KorrigertLagskille>(in);
        if (auto* bd = dynamic_cast<BordybdeLagskille*>(b.get())) bd->SettReferanse(kart.get());
        return b;
    }

    platform::Document dokument;
    std::unique_ptr<KartLagskille> kart;
    std::unique_ptr<BordybdeLagskille> bordybde;
    std::unique_ptr<NivellementLagskille> nivellement;
    std::unique_ptr<SkraamaalLagskille> skraamaal;
    std::unique_ptr<WaterstangLagskille> waterstang;
    std::vector<KorrigertLagskille*> alle;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    platform::ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(WaysInTest, EveryRegisteredBoundaryKindIsCompared) {
    // The boundary kinds of the project file: each has a boundary here.
    Persistent::Registration registrering;
    RegisterBoundaryClasses(registrering);
    std::set<std::string> her;
    for (const KorrigertLagskille* b : alle) her.insert(b->Tag());
    for (const Persistent::Creator* c : registrering.Offered()) {
        const std::unique_ptr<Persistent::Class> objekt = c->Create();
        if (dynamic_cast<KorrigertLagskille*>(objekt.get())) {
            EXPECT_TRUE(her.count(c->Tag())) << c->Tag();
        }
    }
    EXPECT_EQ(her.size(), alle.size());
}

TEST_F(WaysInTest, APointsValuesAreOneKindInTheFileTheCommandsTheCellsAndTheDialogs) {
    for (KorrigertLagskille* b : alle) {
        SCOPED_TRACE(b->Tag());
        const std::string fil = testsupport::PslOf(*b);
        const auto lest = waysin::Read("filen", [&] { ASSERT_NE(LesObjekt(fil), nullptr); });

        std::unique_ptr<platform::View> v = b->LagTabellView();
        auto* view = dynamic_cast<TabellViewBase*>(v.get());
        ASSERT_NE(view, nullptr);
        view->show();
        const auto celler = waysin::AllCells(*view);
        std::vector<waysin::WayIn> felter;
        for (int rad = 0; rad < view->GetList()->Count(); ++rad) {
            const auto dialog = waysin::RowDialogFields(*view, rad);
            felter.insert(felter.end(), dialog.begin(), dialog.end());
        }
        Action::GlobalHistory::Instance()->Clear();
        waysin::RetypeCells(*view);
        const auto kommandoer = waysin::ReplayedHistory();

        // Every value of every row: two or three a point, the centre row's height.
        const std::size_t verdier = view->GetList()->Count() * static_cast<std::size_t>(view->GetColumnCount());
        const std::size_t minst = dynamic_cast<TodeltLagskilleTabellT<SkraamaalLagskillePunkt>*>(b->GiDokument()) ||
                                          dynamic_cast<TodeltLagskilleTabellT<WaterstangLagskillePunkt>*>(b->GiDokument())
                                      ? verdier - 1
                                      : verdier;
        waysin::Expect(lest, celler, minst);
        waysin::Expect(lest, felter, minst);
        waysin::Expect(kommandoer, celler, minst);
        waysin::Expect(kommandoer, felter, minst);
    }
}


// The first value of a chained point comes in as its cell types it: a slope length or
// a rod's distance is an offset, the centre row's value a height, read from a file
// (whose centre row is named after its rows, or before them in the older form) or
// from a command's values.
TEST_F(WaysInTest, AChainedPointsFirstValueIsAnOffsetOffTheCentreRowAndAHeightInIt) {
    const struct {
        const char* psl;
        bool tatt;  // read; else refused as an offset on the first line
    } tilfeller[] = {
        // A length along the ground of 20 km: no offset.
        {"SKLD 2\n2\n20000 0\n100 0\n1\n", false},
        {"WALD 2\n2\n20000 0.4\n100 0\n1\n", false},
        {"SKLD 1\nSKTB 1\n2\n1\n20000 0\n100 0\n", false},
        // A centre-line height of 20 km is a height.
        {"SKLD 2\n2\n5 0\n20000 0\n1\n", true},
        {"WALD 2\n2\n3 0.4\n20000 0\n1\n", true},
        {"SKLD 1\nSKTB 1\n2\n1\n5 0\n20000 0\n", true},
        // Right of the centre as well.
        {"SKLD 2\n2\n100 0\n20000 0\n0\n", false},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.psl);
        if (t.tatt) {
            const auto b = LesObjekt(t.psl);
            ASSERT_NE(b, nullptr);
            double hoeyde = 0.0;
            if (auto* sk = dynamic_cast<SkraamaalLagskille*>(b.get())) hoeyde = sk->GiTabell()->GiSenterhoeyde();
            if (auto* wa = dynamic_cast<WaterstangLagskille*>(b.get())) hoeyde = wa->GiTabell()->GiSenterhoeyde();
            EXPECT_EQ(hoeyde, 20000.0);
            continue;
        }
        try {
            LesObjekt(t.psl);
            ADD_FAILURE() << "tatt";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), PSL::RoadQuantity::Offset);
            EXPECT_EQ(e.Value(), 20000.0);
        }
    }
}

// An older project's value outside its range is set to the nearest end on the open's
// question only where it stands alone: a map point's or a drill depth's height. The
// offset that keys a point among the others of its table, and every value of a
// chained point (each places the points after it), are refused saying why, with
// nothing listed.
TEST_F(WaysInTest, AnOlderProjectsValueIsSetToTheNearestEndOnlyWhereItStandsAlone) {
    using Q = PSL::RoadQuantity;
    const std::string noekkel = " er n\xF8kkelen til en rad i en tabell og kan ikke flyttes";
    const std::string geometri = " er en del av geometrien og kan ikke flyttes";
    struct Tilfelle {
        KorrigertLagskille* lagskille;
        const char* fra;  // a value of its stored form, and what it becomes
        const char* til;
        Q art;
        double verdi;
        std::string grunn;  // empty: set to the nearest end and listed
    };
    const Tilfelle tilfeller[] = {
        {kart.get(), "-5.25 101.75\n", "-5.25 200000\n", Q::Height, 200000, ""},
        {bordybde.get(), "-2.75 1.5\n", "-2.75 200000\n", Q::Depth, 200000, ""},
        {kart.get(), "-5.25 101.75\n", "-20000 101.75\n", Q::Offset, -20000, "Avstanden" + noekkel},
        {bordybde.get(), "3.25 2.25\n", "20000 2.25\n", Q::Offset, 20000, "Avstanden" + noekkel},
        {nivellement.get(), "101.5 -3.25 1.2\n", "101.5 -20000 1.2\n", Q::Offset, -20000, "Avstanden" + noekkel},
        {skraamaal.get(), "2.5 0.125\n", "20000 0.125\n", Q::Offset, 20000, "Avstanden" + geometri},
        {skraamaal.get(), "4.25 0.375\n", "4.25 2000\n", Q::Slope, 2000, "Hellingen" + geometri},
        {waterstang.get(), "99.75 ", "200000 ", Q::Height, 200000, "H\xF8yden" + geometri},
    };
    for (const Tilfelle& t : tilfeller) {
        std::string psl = testsupport::PslOf(*t.lagskille);
        SCOPED_TRACE(psl);
        const std::size_t hvor = psl.find(t.fra);
        ASSERT_NE(hvor, std::string::npos);
        psl.replace(hvor, std::string(t.fra).size(), t.til);
        SCOPED_TRACE(psl);
        PSL::RoadValueRepairs reparasjoner;
        ReadingDocumentScope lesing(&dokument);
        std::istringstream text(psl);
        PSL::TIStream_PSL in(text);
        in.SetRoadValueRepairs(&reparasjoner);
        if (t.grunn.empty()) {
            std::unique_ptr<KorrigertLagskille> b;
            ASSERT_NO_THROW(b = Persistent::ReadObjectAs<KorrigertLagskille>(in));
            ASSERT_NE(b, nullptr);
            ASSERT_EQ(reparasjoner.List().size(), 1u);
            EXPECT_EQ(reparasjoner.List()[0].quantity, t.art);
            EXPECT_EQ(reparasjoner.List()[0].value, t.verdi);
            continue;
        }
        try {
            Persistent::ReadObjectAs<KorrigertLagskille>(in);
            ADD_FAILURE() << "lest";
        } catch (const PSL::XOutOfRoadRange& e) {
            EXPECT_EQ(e.Quantity(), t.art);
            EXPECT_EQ(e.Value(), t.verdi);
            EXPECT_NE(std::string(e.what()).find(". " + t.grunn), std::string::npos) << e.what();
        }
        EXPECT_TRUE(reparasjoner.List().empty());
    }
}

TEST_F(WaysInTest, AReplayedChangeReadsTheCentreRowAsAHeightAndAPointAsAnOffset) {
    SkraamaalLagskilleTabell& tabell = *skraamaal->GiTabell();
    const unsigned senter = static_cast<unsigned>(tabell.GiSenterindeks());
    // The centre-line height of 20 km goes in.
    PunktHandling::EndreSkraamaalpunkt hoeyde(tabell, SkraamaalLagskillePunkt::Senter(20000), senter);
    EXPECT_NO_THROW(waysin::Replayed(hoeyde));
    EXPECT_EQ(tabell.GiSenterhoeyde(), 20000.0);
    // A slope length of 20 km does not, named by its point.
    PunktHandling::EndreSkraamaalpunkt lengde(tabell, SkraamaalLagskillePunkt(20000, 0), 0);
    EXPECT_THROW(waysin::Replayed(lengde), PSL::XMadeOutOfRoadRange);
    EXPECT_EQ(tabell.Element(0).Skraamaal, 3.75);
}
