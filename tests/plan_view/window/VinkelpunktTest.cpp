// Adding vertices of the centre line by pointing: three points on an empty
// alignment, one after an arc; each step undone, redone and replayed from the stored
// history on a fresh alignment.

#include "plan_view/window/Vinkelpunkt.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/Master.h"
#include "core/psl/TIStream_PSL.h"
#include "core/services/ReferanseRegister.h"
#include "tests/support/PslText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using P = tkl::linear_algebra::Point;

// Plain copies of an element's end points and stations, which stay comparable after the alignment
// itself has changed.
struct El {
    double x0, y0, x1, y1, fra, til;
};

std::vector<El> Elementer(const Horisontalkurvatur& h) {
    std::vector<El> r;
    for (unsigned i = 0; i < h.GiAntall(); ++i) {
        const auto& e = h.Element(i);
        r.push_back({e.startPoint().x, e.startPoint().y, e.endPoint().x, e.endPoint().y, e.fromStation(),
                     e.toStation()});
    }
    return r;
}

void ForventLike(const std::vector<El>& a, const std::vector<El>& b) {
    // A failed ASSERT leaves only this helper, which keeps the loop from indexing past the shorter
    // list; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a[i].x0, b[i].x0, 1e-9);
        EXPECT_NEAR(a[i].y0, b[i].y0, 1e-9);
        EXPECT_NEAR(a[i].x1, b[i].x1, 1e-9);
        EXPECT_NEAR(a[i].y1, b[i].y1, 1e-9);
        EXPECT_NEAR(a[i].fra, b[i].fra, 1e-9);
        EXPECT_NEAR(a[i].til, b[i].til, 1e-9);
    }
}

class VinkelpunktTest : public ::testing::Test {
protected:
    void SetUp() override {
        MeldingskanalImp::Instans().ResetForTests();
        registry.Registrer(&h, "HKRV");
        Historie().Clear();
        // Each call moves the tick on by 1000, so the commands' times do not depend on the clock.
        Historie().SetTickSource([this] { return now += 1000; });
    }
    void TearDown() override {
        Historie().Clear();
        // The global history outlives the fixture, and the tick source captures this, so it must
        // be removed before the fixture is destroyed.
        Historie().SetTickSource(nullptr);
        MeldingskanalImp::Instans().ResetForTests();
    }
    static Action::History& Historie() { return *Action::GlobalHistory::Instance(); }

    // The stored history done again, command by command, on a fresh alignment with
    // the starting elements.
    std::vector<El> SpillAv(const std::function<void(Horisontalkurvatur&)>& start) {
        const std::string tekst = testsupport::PslOf(Historie());
        Horisontalkurvatur fersk;
        start(fersk);
        // The fresh alignment takes over the name before the stored commands are read and done, so
        // they act on it and not on h. The name goes back to h before returning, because fersk is
        // destroyed here and later undo steps need h.
        registry.Registrer(&fersk, "HKRV");
        Action::History lest;
        testsupport::ReadPslInto(lest, tekst);
        for (std::size_t i = 0; i < lest.Position(); ++i) lest.At(i).Do();
        registry.Registrer(&h, "HKRV");
        return Elementer(fersk);
    }

    std::uint32_t now = 0;
    Horisontalkurvatur h;
    ReferanseRegister registry;
    // Declared after registry because it is initialised from it; members are destroyed in reverse
    // order, so it also goes first.
    PersistentReference::ScopedMaster master{registry};
};

TEST_F(VinkelpunktTest, ThreeVerticesOnAnEmptyAlignment) {
    // Indexed by the number of points added. The first point gives an element of zero length, the
    // second stretches it to length 50 (30 across, 40 up), and the third appends one of length 40,
    // from station 50 to 90.
    const std::vector<std::vector<El>> trinn = {
        {},
        {{10, 20, 10, 20, 0, 0}},
        {{10, 20, 40, 60, 0, 50}},
        {{10, 20, 40, 60, 0, 50}, {40, 60, 40, 100, 50, 90}},
    };
    TilfoeyVinkelpunkt(h, P{10, 20});
    ForventLike(Elementer(h), trinn[1]);
    TilfoeyVinkelpunkt(h, P{40, 60});
    ForventLike(Elementer(h), trinn[2]);
    TilfoeyVinkelpunkt(h, P{40, 100});
    ForventLike(Elementer(h), trinn[3]);
    EXPECT_EQ(Historie().Size(), 3u);

    ForventLike(SpillAv([](Horisontalkurvatur&) {}), trinn[3]);

    // Starts at 2 because all three points are in place; the last undo must leave the alignment
    // empty again.
    for (int i = 2; i >= 0; --i) {
        Historie().Undo();
        ForventLike(Elementer(h), trinn[static_cast<std::size_t>(i)]);
    }
    for (int i = 1; i <= 3; ++i) {
        Historie().Redo();
        ForventLike(Elementer(h), trinn[static_cast<std::size_t>(i)]);
    }
}

TEST_F(VinkelpunktTest, AfterAnArcFromItsEndPointAndStation) {
    auto start = [](Horisontalkurvatur& a) {
        // The arc is a quarter circle of radius 100, about 157.08 long, so it ends at station
        // 257.08 or so. The new point lies 30 across and 40 up from its end, which adds 50.
        a.LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point{0, 0}, hkurv::Point{0, 100}, 0, 100));
        a.LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point{0, 100}, hkurv::Point{100, 200}, 100,
                                                     100 + 3.141592653589793 / 2 * 100, 100));
    };
    // These elements are added directly, not through the history, so the undo below stops at two
    // elements and the replay needs the same start.
    start(h);
    const double slutt = 100 + 3.141592653589793 / 2 * 100;
    TilfoeyVinkelpunkt(h, P{130, 240});
    auto etter = Elementer(h);
    ASSERT_EQ(etter.size(), 3u);
    ForventLike({etter[2]}, {{100, 200, 130, 240, slutt, slutt + 50}});
    ForventLike(SpillAv(start), etter);
    Historie().Undo();
    EXPECT_EQ(h.GiAntall(), 2u);
    Historie().Redo();
    ForventLike(Elementer(h), etter);
}

}  // namespace
