/*
 * Lets tests describe an alignment as plain station, elevation and radius triples. Fill and TryAdd
 * turn the triples into VPIs and insert them, Values reads them back, and SameVps compares two
 * such lists within a tolerance. Listener records change messages so a test can check what an edit
 * announced, while the PSL helpers move objects to and from text.
 */
#pragma once
// Helpers of the vertical-alignment tests: building alignments, a listener of the
// change messages, a recording view and PSL text of objects.

#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/calc/Melding.h"
#include "core/calc/Meldingskanal.h"
#include "tests/support/PslText.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace verttest {

using tkl::linear_algebra::Point;

// An aggregate, so tests can write {100, 2, 2000} for station 100, elevation 2 and radius 2000.
struct Vp {
    double s;
    double h;
    double r;
};

inline std::unique_ptr<Vinkelpunkt> Make(const Vp& v) {
    return std::make_unique<Vinkelpunkt>(Point(v.s, v.h), v.r);
}

// Inserts the VPIs in order; fails the test when one is refused.
inline void Fill(Vertikalkurvatur& k, std::initializer_list<Vp> vps) {
    for (const Vp& v : vps) {
        auto vp = Make(v);
        unsigned at = 0;
        // A fatal assertion returns from Fill only: VPIs already inserted stay, the rest are
        // skipped, and the calling test carries on.
        ASSERT_TRUE(k.Tilfoey(vp, at)) << "VPI at " << v.s << " refused";
    }
}

// Reports a refusal as false without failing the test, for cases where refusal may be the expected
// result.
inline bool TryAdd(Vertikalkurvatur& k, const Vp& v) {
    auto vp = Make(v);
    unsigned at = 0;
    return k.Tilfoey(vp, at);
}

// Copies the numbers out, so the result still holds the old state after the alignment is edited.
inline std::vector<Vp> Values(const Vertikalkurvatur& k) {
    std::vector<Vp> out;
    for (unsigned i = 0; i < k.GiAntall(); ++i) {
        const Vinkelpunkt& v = k.Element(i);
        out.push_back({v.x, v.y, v.GiRadius()});
    }
    return out;
}

inline ::testing::AssertionResult SameVps(const std::vector<Vp>& a, const std::vector<Vp>& b, double tol) {
    // Sizes must match first, since the loop indexes b by a's length.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " VPIs vs " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The tolerance is absolute and applies to each value separately; a difference equal to it
        // still passes.
        if (std::fabs(a[i].s - b[i].s) > tol || std::fabs(a[i].h - b[i].h) > tol || std::fabs(a[i].r - b[i].r) > tol)
            return ::testing::AssertionFailure() << "VPI " << i << ": (" << a[i].s << ", " << a[i].h << ", " << a[i].r
                                                 << ") vs (" << b[i].s << ", " << b[i].h << ", " << b[i].r << ")";
    }
    return ::testing::AssertionSuccess();
}

// Hears the vertical-alignment change messages of the channel.
class Listener : public Komponent {
public:
    Listener() : Komponent(true, false) {}
    // Deregisters here, while heard and the override below still exist; a base destructor would
    // run after they are gone.
    ~Listener() override { Avregistrer(); }
    // Messages of other types are ignored, and the return value is false whether or not one was
    // recorded.
    bool BehandleMelding(const Melding& m) override {
        if (const auto* v = dynamic_cast<const VertikalkurvaturEndring*>(&m))
            heard.push_back({v->fra, v->til, v->indeks, v->art});
        return false;
    }
    struct Heard {
        double fra;
        double til;
        int indeks;
        int art;
    };
    // In order of arrival, and never cleared by this class.
    std::vector<Heard> heard;
};

// Records view notifications as "offset:item" ("4:old>new" for a change).
using RecordingView = testsupport::RecordingViewOf<Vertikalkurvatur>;

inline std::string Psl(const Persistent::Class& object) { return testsupport::PslOf(object); }
inline void ReadPsl(Persistent::Class& object, const std::string& text) { testsupport::ReadPslInto(object, text); }

}  // namespace verttest
