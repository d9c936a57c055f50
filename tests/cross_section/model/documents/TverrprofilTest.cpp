// The cross-section documents: the layer stack after each SettLagskille, the
// relinked boundaries, what is refused, the height and depth setters (all or
// nothing), the registration methods, the station comparisons, ranges, messages,
// view events and the report rows.

#include "tests/cross_section/model/support/TverrprofilTestStoette.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Tolerances.h"

#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "core/registration/StartupValues.h"
#include "core/report/RecordingDoc.h"
#include "ground/boundaries/LesTall.h"
#include "toolkit/util/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cstest;
namespace tol = testsupport::tolerance;

namespace {

// The stack as text: per layer its type, then "o" when it holds its own upper
// boundary and "n" its own lower one, e.g. "0n 2 3o".
std::string Stabel(const Tverrprofil& t) {
    std::string s;
    for (unsigned i = 0; i < t.GiAntall(); ++i) {
        // Only ownership shows in the text. A soil layer that borrows the rock's top is a plain
        // "2" beside "3o"; had both layers owned that boundary, the text would read "2n 3o" and
        // the comparison would fail.
        const KonstruertLag& l = t.GiLag(i);
        if (!s.empty()) s += " ";
        s += std::to_string(l.GiLagType());
        if (l.GiEgenOevreLagskille()) s += "o";
        if (l.GiEgenNedreLagskille()) s += "n";
    }
    return s;
}

// Hears the cross-section changes (201) of the channel.
class Lytter : public Komponent {
public:
    // The flags are the reverse of those given to the sending component in
    // MessagesThatAffectACrossSection: this one listens and sends nothing.
    Lytter() : Komponent(true, false) {}
    // Deregistering has to happen in this destructor, while the override and the recorded list
    // still exist. Once the body ends, the derived part is gone and a message delivered to the
    // object could no longer be handled here.
    ~Lytter() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (m.code == kCrossSectionChanged) {
            // The cast is unchecked, so the test of the code above is what makes it valid: a
            // message with that code must be a TverrprofilEndring.
            const auto& e = static_cast<const TverrprofilEndring&>(m);
            // The values are copied because the message need not outlive the call. The boundary is
            // kept as a bare pointer, to be compared and not followed.
            hoert.push_back({e.fra, e.til, e.lagskille});
        }
        return false;
    }
    struct Hoert {
        double fra;
        double til;
        Lagskille* terreng;
    };
    std::vector<Hoert> hoert;
};

// The station format for as long as it lives.
class Stasjonsformat {
public:
    // The old format is copied by value before the new one is installed, so the destructor can put
    // it back. The width is kept and the decimals alone change. Guards may be nested: the inner
    // one restores the outer one's format, as StationComparisons relies on.
    explicit Stasjonsformat(int desimaler) : gammel_(*HentTallFormat(Profilnummer)) {
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, {gammel_.Bredde, desimaler});
    }
    ~Stasjonsformat() { TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, gammel_); }

private:
    TallFormat gammel_;
};

class TverrprofilTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test. The creator is a member, so it
    // outlives the cross-sections that a test body holds as locals.
    TestTverrprofilSkaper skaper;
};

}  // namespace

TEST_F(TverrprofilTest, ANewCrossSectionHasNoLayers) {
    Tverrprofil t(nullptr, 100.0, nullptr);
    // FinnLag answers an unsigned index, so the not-found value is converted to the same type
    // before it is compared.
    EXPECT_EQ(t.FinnLag(0), static_cast<unsigned>(kNotFound));
    EXPECT_FALSE(t.Beregn());
    EXPECT_EQ(t.GiOmraade(), TverrprofilOmraade{});
    EXPECT_EQ(t.GetTitle(), tkl::FormatNumber(100.0, HentTallFormat(Profilnummer)->Desimaler));
    // The creators' cross-sections.
    EnkeltTverrprofil tom;
    EXPECT_EQ(tom.GiProfilnummer(), kIngenProfilnummer);
    EXPECT_EQ(tom.GiKonstruksjonsprofil(), nullptr);
    EXPECT_EQ(tom.GetParentDoc(), nullptr);
}

TEST_F(TverrprofilTest, TheMaterialsAreNamedWhenCrossSectionsAreMade) {
    // The materials are shared by the whole process. Without the reset, names given by an earlier
    // test would remain, and the check that soil is still unnamed after a plain Tverrprofil would
    // depend on the order of the tests.
    startup::ResetSurfaceMaterials();
    Tverrprofil t(nullptr, 0.0, nullptr);
    EXPECT_EQ(startup::AirMaterial().navn, "Luft");
    EXPECT_EQ(startup::SoilMaterial().navn, "");
    // The derived class names the remaining materials when it is constructed. It must therefore be
    // made after the checks above, which show that the base class names air and leaves soil empty.
    EnkeltTverrprofil e;
    EXPECT_EQ(startup::MassReplacementMaterial().navn, "Masseutskiftning");
    EXPECT_EQ(startup::SoilMaterial().navn, "Jord");
    EXPECT_EQ(startup::RockMaterial().navn, "Fjell");
    EXPECT_EQ(startup::RockMaterial().kode, 0x7fffffff);
}

TEST_F(TverrprofilTest, LayerStacksAfterEachSettLagskille) {
    auto t = skaper.LagNy(100.0);
    testsupport::RecordingViewOf<Tverrprofil> view;
    t->AttachView(view);
    Lytter lytter;
    struct Steg {
        int flate;
        int kode;  // kIngen: no boundary
        const char* stabel;
        int luft, masse, jord, fjell;  // indices, -1 for none
        bool noeGaar;                  // a layer or a boundary goes away
    };
    // The steps work on one cross-section, each starting from the stack the previous one left, so
    // they cannot be reordered. For example, removing surface 1 in the fourth step turns "0n 1n 2
    // 3o" into "0n 2 3o", and the rock index drops from 3 to 2.
    const std::vector<Steg> steg{
        {2, kKart, "0 2 3o", 0, -1, 1, 2, false},         // air, soil and rock made, in this order
        {1, kNivellement, "0 1n 2 3o", 0, 1, 2, 3, false}, // mass replacement between air and soil
        {0, kKart, "0n 1n 2 3o", 0, 1, 2, 3, false},
        {1, kIngen, "0n 2 3o", 0, -1, 1, 2, true},         // the mass-replacement layer goes
        {2, kIngen, "0n 2", 0, -1, 1, -1, true},           // the rock layer goes
        {0, kIngen, "0 2", 0, -1, 1, -1, true},            // air stays without a terrain
        {1, kIngen, "0 2", 0, -1, 1, -1, false},           // nothing to remove: no layer made for it
        {2, kIngen, "0 2", 0, -1, 1, -1, false},
    };
    for (const Steg& s : steg) {
        SCOPED_TRACE(s.stabel);
        // With kIngen this gives null, and handing null to SettLagskille is how a boundary is
        // removed. The bare pointer is taken before release(), which empties the unique_ptr as
        // ownership passes to the cross-section.
        std::unique_ptr<KorrigertLagskille> b = t->OpprettLagskille(s.flate, s.kode);
        KorrigertLagskille* ny = b.get();
        // Read after the new boundary is made, so that the difference belongs to SettLagskille
        // alone. Growth is tested and not an exact amount, because one step can take away a layer
        // as well as its boundary.
        const std::uint64_t foer = MeldingskanalImp::Instans().AntallBortfallTilbud();
        t->SettLagskille(s.flate, b.release());
        EXPECT_EQ(MeldingskanalImp::Instans().AntallBortfallTilbud() > foer, s.noeGaar);
        EXPECT_EQ(Stabel(*t), s.stabel);
        EXPECT_EQ(t->FinnLag(kLuft), static_cast<unsigned>(s.luft));
        EXPECT_EQ(t->FinnLag(kMasseutskiftning), s.masse < 0 ? static_cast<unsigned>(kNotFound) : static_cast<unsigned>(s.masse));
        EXPECT_EQ(t->FinnLag(kJord), static_cast<unsigned>(s.jord));
        EXPECT_EQ(t->FinnLag(kFjell), s.fjell < 0 ? static_cast<unsigned>(kNotFound) : static_cast<unsigned>(s.fjell));
        EXPECT_EQ(t->GiLagskille(s.flate), ny);
        if (ny) {
            EXPECT_EQ(ny->GiFlate(), s.flate);
            EXPECT_EQ(ny->GiProfilnummer(), 100.0);
        }
        // Zero is the answer expected of a well-formed layer, although the name reads like a
        // yes-or-no question.
        for (unsigned i = 0; i < t->GiAntall(); ++i) EXPECT_EQ(t->GiLag(i).ErKonsistent(), 0);
        // The views heard of it once, while the channel was held: 135 alone.
        EXPECT_EQ(view.Take(), (std::vector<std::string>{"5:0"}));
        // back() on an empty vector is undefined, so the test stops here if no message came.
        ASSERT_FALSE(lytter.hoert.empty());
        EXPECT_EQ(lytter.hoert.back().fra, 100.0);
        EXPECT_EQ(lytter.hoert.back().til, 100.0);
        // The message carries the terrain whichever surface was set. In the first step the rock
        // top is set and the terrain is still null, so null is expected.
        EXPECT_EQ(lytter.hoert.back().terreng, t->GiLagskille(0));
    }
    // One message per step, the two last ones included, where there was nothing to remove.
    EXPECT_EQ(lytter.hoert.size(), steg.size());
}

TEST_F(TverrprofilTest, TheSoilBorrowsTheRockTop) {
    auto t = skaper.LagNy(50.0);
    auto b = KartLinje({{0, -3}});
    KorrigertLagskille* fjelltopp = b.get();
    t->SettLagskille(2, b.release());
    const KonstruertLag& jord = t->GiLag(t->FinnLag(kJord));
    const KonstruertLag& fjell = t->GiLag(t->FinnLag(kFjell));
    EXPECT_EQ(fjell.GiEgenOevreLagskille(), fjelltopp);
    EXPECT_EQ(jord.GiEgenNedreLagskille(), nullptr);
    // The soil's lower boundary is the very object the rock layer owns. With a single owner it is
    // deleted once, and a change to the rock top is seen from both layers.
    EXPECT_EQ(jord.GiNedreLagskille(), fjelltopp);
}

TEST_F(TverrprofilTest, BoundariesAreRelinkedAfterEveryChange) {
    auto t = skaper.LagNy(10.0);
    t->SettLagskille(0, KartLinje({{0, 5}}).release());
    t->SettLagskille(2, KartLinje({{0, -5}}).release());
    KorrigertLagskille* terreng = t->GiLagskille(0);
    KorrigertLagskille* fjell = t->GiLagskille(2);
    // With no mass-replacement boundary between them, terrain and rock are linked directly; the
    // missing surface is skipped and does not break the chain.
    EXPECT_EQ(terreng->GiUnderliggende(), fjell);
    EXPECT_EQ(fjell->GiOverliggende(), terreng);
    EXPECT_EQ(terreng->GiOverliggende(), nullptr);
    t->SettLagskille(1, KartLinje({{0, 0}}).release());
    KorrigertLagskille* masse = t->GiLagskille(1);
    EXPECT_EQ(terreng->GiUnderliggende(), masse);
    EXPECT_EQ(masse->GiOverliggende(), terreng);
    EXPECT_EQ(masse->GiUnderliggende(), fjell);
    EXPECT_EQ(fjell->GiOverliggende(), masse);
    EXPECT_EQ(fjell->GiUnderliggende(), nullptr);
    // This deletes the boundary that masse points to, so that pointer must not be used below. Its
    // two neighbours have to be joined again, or they would keep links to a deleted object.
    t->SettLagskille(1, nullptr);
    EXPECT_EQ(terreng->GiUnderliggende(), fjell);
    EXPECT_EQ(fjell->GiOverliggende(), terreng);
}

TEST_F(TverrprofilTest, AnAttachedBoundaryOrAnUnknownSurfaceIsRefused) {
    auto t = skaper.LagNy(10.0);
    t->SettLagskille(0, KartLinje({{0, 5}}).release());
    t->SettLagskille(2, KartLinje({{0, -5}}).release());
    const std::string foer = Psl(*t);
    KorrigertLagskille* terreng = t->GiLagskille(0);
    // A boundary that is already attached is refused even for the surface it is on. Accepting it
    // would mean replacing, and so deleting, the object being handed in.
    EXPECT_THROW(t->SettLagskille(0, terreng), std::logic_error);
    EXPECT_THROW(t->SettLagskille(1, terreng), std::logic_error);
    EXPECT_THROW(t->SettLagskille(1, t->GiLagskille(2)), std::logic_error);
    // Surfaces run from 0 to 2. The number is checked even when there is no boundary to attach.
    EXPECT_THROW(t->SettLagskille(3, nullptr), std::logic_error);
    EXPECT_EQ(t->GiLagskille(0), terreng);
    EXPECT_EQ(Stabel(*t), "0n 2 3o");
    EXPECT_EQ(Psl(*t), foer);
    // Calculating the terrain shows that the refusals left it alive and usable, not just that the
    // pointer is unchanged.
    EXPECT_TRUE(terreng->Beregn());
}

TEST_F(TverrprofilTest, ADrillDepthMeasuresFromTheTerrainOfTheDay) {
    auto t = skaper.LagNy(10.0);
    t->SettLagskille(0, KartLinje({{-5, 10}, {5, 10}}).release());
    auto b = t->OpprettLagskille(2, kBordybde);
    auto* bordybde = dynamic_cast<BordybdeLagskille*>(b.get());
    ASSERT_NE(bordybde, nullptr);
    // The reference is set when the boundary is created, before it is attached, so the terrain
    // must already be in place at that point.
    EXPECT_EQ(bordybde->GiReferanse(), t->GiLagskille(0));
    t->SettLagskille(2, b.release());
    // The value is a height, not a depth: 8 under a terrain at 10 gives a stored depth of 2.
    ASSERT_TRUE(bordybde->SettVerdiISenter(8.0));
    EXPECT_NEAR(bordybde->GiHoeyde(0), 8.0, tol::kExact);
    // Another terrain: the drill depth follows it (its depth stays 2).
    t->SettLagskille(0, KartLinje({{-5, 20}, {5, 20}}).release());
    EXPECT_EQ(bordybde->GiReferanse(), t->GiLagskille(0));
    // 20 - 2 = 18: the depth is what the boundary keeps, and the height is worked out from the
    // terrain now attached.
    EXPECT_NEAR(bordybde->GiHoeyde(0), 18.0, tol::kExact);
}

TEST_F(TverrprofilTest, RegistrationMethods) {
    auto t = skaper.LagNy(10.0);
    const std::vector<std::pair<int, std::string>> koder{
        {kKart, "KALD"}, {kNivellement, "NILD"}, {kWaterstang, "WALD"}, {kSkraamaal, "SKLD"}, {kBordybde, "BDLD"}};
    for (const auto& [kode, tag] : koder) {
        SCOPED_TRACE(tag);
        // Creating does not attach. The caller owns the result, and here it is deleted at the end
        // of each round.
        std::unique_ptr<KorrigertLagskille> b = t->OpprettLagskille(1, kode);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Tag(), tag);
        EXPECT_EQ(b->GiFlate(), 1);
        EXPECT_EQ(b->GiProfilnummer(), 10.0);
        EXPECT_EQ(b->GiDokument()->GetParentDoc(), t.get());
        EXPECT_EQ(EnkeltTverrprofil::LagskilleType(b.get()), kode);
        EXPECT_EQ(t->GiLagskille(1), nullptr);  // not attached
    }
    EXPECT_EQ(t->OpprettLagskille(1, kIngen), nullptr);
    // A code that is no registration method gives null and not an exception, the same answer as
    // for kIngen.
    EXPECT_EQ(t->OpprettLagskille(1, 6), nullptr);
    EXPECT_EQ(EnkeltTverrprofil::LagskilleType(nullptr), kIngen);
    // A boundary of the plain base class was registered by none of the methods, so it is classed
    // like a missing one.
    Lagskille vanlig(0, 0, false, false);
    EXPECT_EQ(EnkeltTverrprofil::LagskilleType(&vanlig), kIngen);
    EXPECT_EQ(EnkeltTverrprofil::GiFlatenavn(0), "Terreng");
    EXPECT_EQ(EnkeltTverrprofil::GiFlatenavn(1), "Masseutskiftning");
    EXPECT_EQ(EnkeltTverrprofil::GiFlatenavn(2), "Fjell");
}

TEST_F(TverrprofilTest, SettHoeyde) {
    auto t = skaper.LagNy(10.0);
    t->SettHoeyde(0, "");  // no terrain: nothing
    EXPECT_EQ(t->GiAntall(), 0u);
    // On an empty surface a height creates a map-type boundary with a single point at offset 0.
    t->SettHoeyde(0, "12");
    KorrigertLagskille* terreng = t->GiLagskille(0);
    ASSERT_NE(dynamic_cast<KartLagskille*>(terreng), nullptr);
    ASSERT_TRUE(terreng->Beregn());
    EXPECT_EQ(terreng->GiPunkter(), (std::vector<Punkt>{{0, 12}}));
    t->SettHoeyde(0, " 12,5 ");
    // An existing boundary has its value changed in place, so pointers to it stay valid.
    // Surrounding blanks and a decimal comma are accepted.
    EXPECT_EQ(t->GiLagskille(0), terreng);
    EXPECT_NEAR(terreng->GiHoeyde(0), 12.5, tol::kExact);
    // Rounded to the height decimals.
    t->SettHoeyde(0, "12.34567");
    // Read at offset 3 although the point lies at 0: a boundary of one point is level, with the
    // same height everywhere.
    EXPECT_NEAR(terreng->GiHoeyde(3), tkl::Round(12.34567, HentTallFormat(Hoeyde)->Desimaler), tol::kExact);
    // A text that is no number changes nothing, here or on an empty surface.
    const std::string foer = Psl(*t);
    EXPECT_THROW(t->SettHoeyde(0, "tolv"), XIkkeTall);
    // The text must be read before anything is created; otherwise a bad text would leave an empty
    // rock layer behind.
    EXPECT_THROW(t->SettHoeyde(2, "x1"), XIkkeTall);
    EXPECT_EQ(Psl(*t), foer);
    EXPECT_EQ(t->FinnLag(kFjell), static_cast<unsigned>(kNotFound));
    // A boundary of several points does not take a single value.
    t->SettLagskille(1, KartLinje({{-1, 3}, {1, 4}}).release());
    t->SettHoeyde(1, "7");
    ASSERT_TRUE(t->GiLagskille(1)->Beregn());
    EXPECT_EQ(t->GiLagskille(1)->GiPunkter(), (std::vector<Punkt>{{-1, 3}, {1, 4}}));
    // An empty text removes the boundary.
    t->SettHoeyde(1, "");
    EXPECT_EQ(t->GiLagskille(1), nullptr);
    // The mass-replacement layer goes with its boundary, while air keeps the terrain and soil
    // remains.
    EXPECT_EQ(Stabel(*t), "0n 2");
}

TEST_F(TverrprofilTest, SettDybde) {
    auto t = skaper.LagNy(10.0);
    const std::string tom = Psl(*t);
    // A depth has no meaning without a terrain to measure from. The refusal comes before any layer
    // is made, so the stack is still empty afterwards.
    EXPECT_EQ(Feil([&] { t->SettDybde(1, "2"); }), "Terrengoverflate må registreres før bordybder.");
    EXPECT_EQ(Psl(*t), tom);
    EXPECT_EQ(t->GiAntall(), 0u);

    t->SettHoeyde(0, "10");
    t->SettDybde(1, " 1,5 ");
    auto* b = dynamic_cast<BordybdeLagskille*>(t->GiLagskille(1));
    ASSERT_NE(b, nullptr);
    // 10 - 1.5 = 8.5: the text is a depth below the terrain, where SettHoeyde takes the height
    // itself.
    EXPECT_NEAR(b->GiHoeyde(0), 8.5, tol::kExact);
    EXPECT_EQ(b->GiReferanse(), t->GiLagskille(0));

    const std::string foer = Psl(*t);
    EXPECT_EQ(Feil([&] { t->SettDybde(1, "-1"); }), "Bordybde kan ikke være negativ.");
    // Surface 2 has no boundary yet, so this tries the refusal on the creating path, while the
    // line above tries it on an existing drill depth.
    EXPECT_EQ(Feil([&] { t->SettDybde(2, "-1"); }), "Bordybde kan ikke være negativ.");
    EXPECT_THROW(t->SettDybde(2, "dyp"), XIkkeTall);
    EXPECT_EQ(Psl(*t), foer);
    EXPECT_EQ(t->FinnLag(kFjell), static_cast<unsigned>(kNotFound));  // no empty boundary left behind
    // A terrain that does not calculate is as good as none.
    dynamic_cast<KartLagskille&>(*t->GiLagskille(0)).GiTabell()->Toem();
    EXPECT_EQ(Feil([&] { t->SettDybde(2, "3"); }), "Terrengoverflate må registreres før bordybder.");
    EXPECT_EQ(t->FinnLag(kFjell), static_cast<unsigned>(kNotFound));
}

TEST_F(TverrprofilTest, StationComparisons) {
    Stasjonsformat to(2);
    Tverrprofil a(nullptr, 100.0, nullptr);
    Tverrprofil b(nullptr, 100.004, nullptr);
    Tverrprofil c(nullptr, 100.01, nullptr);
    // The tolerance is ten to the power of minus the decimals: two decimals give 0.01. Stations
    // 0.004 apart count as the same, and 100.01 already counts as later than 100.
    EXPECT_DOUBLE_EQ(Tverrprofil::Toleranse(), 0.01);
    EXPECT_TRUE(a.ErLik(b));
    EXPECT_FALSE(a.ErFoer(b));
    EXPECT_TRUE(a.ErFoer(c));
    EXPECT_FALSE(c.ErFoer(a));
    EXPECT_FALSE(a.ErLik(c));
    {
        // Negative decimals round to the left of the point: -2 gives a tolerance of 100, so 100
        // and 199, which are 99 apart, count as one station.
        Stasjonsformat hundre(-2);
        EXPECT_DOUBLE_EQ(Tverrprofil::Toleranse(), 100.0);
        Tverrprofil d(nullptr, 199.0, nullptr);
        EXPECT_TRUE(a.ErLik(d));
        EXPECT_FALSE(a.ErFoer(d));
    }
    // The same two objects compare differently once the inner format is gone, since the tolerance
    // is taken from the current format and not stored in the cross-section.
    EXPECT_TRUE(a.ErFoer(c));
}

TEST_F(TverrprofilTest, StationChangeReachesLayersBoundariesAndViews) {
    auto t = skaper.LagNy(10.0);
    t->SettLagskille(0, KartLinje({{0, 5}}).release());
    t->SettLagskille(2, KartLinje({{0, -5}}).release());
    testsupport::RecordingViewOf<Tverrprofil> view;
    // Attached after the boundaries are set, so that the station change is the one event recorded.
    t->AttachView(view);
    t->SettProfilnummer(12.25);
    EXPECT_EQ(t->GetTitle(), tkl::FormatNumber(12.25, HentTallFormat(Profilnummer)->Desimaler));
    for (unsigned i = 0; i < t->GiAntall(); ++i) EXPECT_EQ(t->GiLag(i).GiProfilnummer(), 12.25);
    EXPECT_EQ(t->GiLagskille(0)->GiProfilnummer(), 12.25);
    EXPECT_EQ(t->GiLagskille(2)->GiProfilnummer(), 12.25);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"6:0"}));
}

TEST_F(TverrprofilTest, MessagesThatAffectACrossSection) {
    auto t = skaper.LagNy(100.0);
    t->SettLagskille(0, KartLinje({{-5, 5}, {5, 5}}).release());
    // The cross-section has to be calculated first, or there would be no valid result for the
    // messages to invalidate.
    ASSERT_TRUE(t->Beregn());
    struct Tilfelle {
        const char* navn;
        std::unique_ptr<Melding> melding;
        bool beroert;
    };
    std::vector<Tilfelle> tilfeller;
    tilfeller.push_back({"200 here", std::make_unique<LagskilleEndring>(nullptr, 100.0, -1, 1), true});
    tilfeller.push_back({"200 elsewhere", std::make_unique<LagskilleEndring>(nullptr, 100.5, -1, 1), false});
    // The station 100 is the very start of this range, so the ends count as part of it. The next
    // case stops at 99.9, just short of it.
    tilfeller.push_back({"202 over it", std::make_unique<NormalprofilEndring>(100, 200), true});
    tilfeller.push_back({"202 beside it", std::make_unique<NormalprofilEndring>(0, 99.9), false});
    tilfeller.push_back({"204", std::make_unique<LedningEndring>(0, 1), true});
    tilfeller.push_back({"205", std::make_unique<StikkrenneEndring>(0, 1), true});
    tilfeller.push_back({"203", std::make_unique<LengdeprofilEndring>(0, 1000), false});
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        EXPECT_EQ(t->BehandleMelding(*c.melding), c.beroert);
    }
    // Invalidated by a message on the channel, the views hear 136.
    testsupport::RecordingViewOf<Tverrprofil> view;
    t->AttachView(view);
    Komponent sender(false, true);
    NormalprofilEndring endring(0, 1000);
    // Sent through the channel and not handed over directly as in the loop above, so this also
    // covers the cross-section being registered as a listener.
    sender.Send(endring);
    EXPECT_EQ(view.Take(), (std::vector<std::string>{"6:0"}));
    EXPECT_FALSE(t->IsCalculated());
    EXPECT_TRUE(t->Beregn());
}

TEST_F(TverrprofilTest, CalculationNeedsLayersAndAProfile) {
    auto t = skaper.LagNy(0.0);
    EXPECT_FALSE(t->Beregn());  // no layers
    t->SettLagskille(0, KartLinje({{-5, 5}, {5, 5}}).release());
    EXPECT_TRUE(t->Beregn());
    dynamic_cast<KartLagskille&>(*t->GiLagskille(0)).GiTabell()->Toem();  // a terrain without points
    EXPECT_FALSE(t->Beregn());
    Tverrprofil utenProfil(nullptr, 0.0, nullptr);
    EXPECT_FALSE(utenProfil.Beregn());
}

TEST_F(TverrprofilTest, HeightRangeAndBox) {
    auto t = skaper.LagNy(0.0);
    t->SettLagskille(0, KartLinje({{-8, 4}, {0, 6}, {6, 3}}).release());
    t->SettLagskille(2, KartLinje({{-4, -2}, {4, -3}}).release());
    // Over [-2, 2]: terrain 5..6 (and 4.5 at 2), rock -2.25..-2.75 (infinite lines
    // take their heights at the ends), the profile 0 and -1.
    const auto y = t->GiUtstrekningY(-2, 2);
    // The rock falls 1 over 8 m, so at offset 2 it lies at -2 - 6/8 = -2.75, below the profile's
    // -1.
    EXPECT_NEAR(y.first, -2.75, tol::kExact);
    // The maximum is the terrain's point at offset 0, inside the interval, so looking at the two
    // ends would not be enough.
    EXPECT_NEAR(y.second, 6.0, tol::kExact);
    // The box: the registered points' offsets (-8 .. 6) widened by the profile's
    // (-20 .. 20); heights over them.
    const TverrprofilOmraade r = t->GiOmraade();
    EXPECT_EQ(r.x0, -20.0);
    EXPECT_EQ(r.x1, 20.0);
    // From -3 at offset 4 the line goes on to -3 - 2/8 = -3.25 at 6. At the box's edge, 20, it
    // would reach -5; the heights are thus taken over the registered offsets and not over the
    // widened box.
    EXPECT_NEAR(r.y0, -3.25, tol::kExact);  // the rock at 6
    EXPECT_NEAR(r.y1, 6.0, tol::kExact);
}

TEST_F(TverrprofilTest, ReportRows) {
    auto t = skaper.LagNy(120.0);
    const auto rapport = [&](const std::function<void(Report::ITable&)>& skriv) {
        Report::RecordingDoc doc;
        {
            // The table lives in an inner block so that it is finished before the document is
            // asked for its errors and rows.
            Report::TTable tabell(doc.LagTabell());
            tabell.Nullstill();
            for (int i = 0; i < 6; ++i) tabell.LeggTilKolonneUtenTittel(TallFormat{8, 2}, 0, Report::kHoeyre);
            tabell.StartInnhold();
            skriv(tabell);
        }
        EXPECT_TRUE(doc.FeilVedAvslutning().empty());
        std::vector<std::string> rader;
        for (const Report::RecordedRow& r : doc.Tabeller().at(0).rader) {
            // A row becomes one string: its class in brackets if it has one, then each cell
            // followed by a bar. Empty cells still count, so a row of six cells ends in several
            // bars.
            std::string s = r.klasse.empty() ? "" : "[" + r.klasse + "]";
            for (const Report::RecordedCell& c : r.celler) s += c.tekst + "|";
            rader.push_back(s);
        }
        return rader;
    };
    // Nothing registered: the terrain's row alone.
    EXPECT_EQ(rapport([&](Report::ITable& tab) { t->GenererRapport(tab); }),
              (std::vector<std::string>{"120.00|Terreng|(Ikke reg.)||||"}));
    // A terrain with points writes its own section; a mass-replacement bottom
    // without points a row; the rock top nothing until it is measured.
    t->SettLagskille(0, KartLinje({{0, 5}}).release());
    t->SettLagskille(1, t->OpprettLagskille(1, kKart).release());
    const std::vector<std::string> rader = rapport([&](Report::ITable& tab) { t->GenererRapport(tab); });
    // The terrain's rows are taken from the boundary's own report and not spelled out, so this
    // test checks which sections are written and in what order, not their layout.
    const std::vector<std::string> terreng = rapport([&](Report::ITable& tab) {
        t->GiLagskille(0)->SkrivRapport("Terreng", tab);
    });
    std::vector<std::string> forventet = terreng;
    forventet.push_back("120.00|Masseutskiftning|(Ikke reg.)||||");
    EXPECT_EQ(rader, forventet);
    t->SettLagskille(2, KartLinje({{0, -4}}).release());
    EXPECT_EQ(rapport([&](Report::ITable& tab) { t->GenererRapport(tab); }).size(),
              forventet.size() + rapport([&](Report::ITable& tab) { t->GiLagskille(2)->SkrivRapport("Fjell", tab); }).size());
}

TEST_F(TverrprofilTest, TheComponentsOfACrossSectionFormAGroup) {
    // A listener in each cross-section's group and one in none: a boundary going away
    // is announced to its own cross-section's group and to the one in no group.
    class Lytter100 : public Komponent {
    public:
        Lytter100() : Komponent(true, false) {}
        ~Lytter100() override { Avregistrer(); }
        // The component is on its way out when this is called, so its address is recorded for
        // comparison and must not be followed later.
        bool KomponentFjernet(Komponent* k) override {
            fjernet.push_back(k);
            return false;
        }
        std::vector<Komponent*> fjernet;
    };
    auto a = skaper.LagNy(10.0);
    auto b = skaper.LagNy(20.0);
    a->SettHoeyde(0, "5");
    b->SettHoeyde(0, "6");
    std::unique_ptr<Lytter100> iA;
    std::unique_ptr<Lytter100> iB;
    {
        // A component joins the group whose guard is alive when it is constructed. The pointers
        // are declared outside the block so that the listeners outlive the guard.
        GruppeVakt vakt(a->GiGruppe());
        iA = std::make_unique<Lytter100>();
    }
    {
        GruppeVakt vakt(b->GiGruppe());
        iB = std::make_unique<Lytter100>();
    }
    Lytter100 utenfor;
    // Taken before the removal, since afterwards the boundary can no longer be fetched. From then
    // on the pointer is an address to search for.
    Komponent* terreng = a->GiLagskille(0);
    a->SettHoeyde(0, "");  // the terrain of a goes
    const auto hoerte = [&](const Lytter100& l) {
        return std::find(l.fjernet.begin(), l.fjernet.end(), terreng) != l.fjernet.end();
    };
    EXPECT_TRUE(hoerte(*iA));
    EXPECT_TRUE(hoerte(utenfor));
    EXPECT_FALSE(hoerte(*iB));
    EXPECT_TRUE(iB->fjernet.empty());
    // Boundaries made by the cross-section's own operations are in its group too.
    EXPECT_THROW(a->SettDybde(1, "1"), std::runtime_error);  // no terrain: refused
    a->SettHoeyde(1, "2");
    // Emptied so that what follows reflects the second removal alone.
    iB->fjernet.clear();
    a->SettLagskille(1, nullptr);
    // No guard is active in the test when surface 1 gets its boundary, so the cross-section itself
    // must have put it in its group. Without that, the removal would be announced to the other
    // group as well.
    EXPECT_TRUE(iB->fjernet.empty());
    EXPECT_FALSE(iA->fjernet.empty());
}
