#pragma once
// Helpers shared by the alignment document tests: element makers, tolerant
// comparisons, a recording view, a listener of the change messages, the PSL text of
// an object, and a fixed construction extent standing in for the typical section.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/persistence/Konstruksjonsutstrekning.h"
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

namespace aligntest {

using hkurv::Point;
using hkurv::Vector;

inline std::unique_ptr<hkurv::Element> Straight(Point a, Point b, double from, double to) {
    return std::make_unique<hkurv::Rettlinje>(a, b, from, to);
}
inline std::unique_ptr<hkurv::Element> Arc(Point a, Point b, double from, double to, double r) {
    return std::make_unique<hkurv::Sirkelbue>(a, b, from, to, r);
}
inline std::unique_ptr<hkurv::Element> Clothoid(Point a, Point b, double from, double to, double r1,
                                                double r2, double p) {
    return std::make_unique<hkurv::Klotoide>(a, b, from, to, r1, r2, p);
}

inline void Add(Horisontalkurvatur& h, std::unique_ptr<hkurv::Element> e) { h.LeggTil(std::move(e)); }

inline ::testing::AssertionResult Near(const Point& a, const Point& b, double tol) {
    const double d = std::hypot(a.x - b.x, a.y - b.y);
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                                         << "), distance " << d << " > " << tol;
}

// Records every view notification: "offset:item", and "4:old>new" for a change.
using RecordingView = testsupport::RecordingViewOf<Horisontalkurvatur>;

// Hears the change messages of the channel.
class Listener : public Komponent {
public:
    Listener() : Komponent(true, false) {}
    ~Listener() override { Avregistrer(); }
    bool BehandleMelding(const Melding& m) override {
        if (m.code == kLongitudinalProfileChanged) {
            const auto& l = static_cast<const LengdeEndring&>(m);
            heard.push_back({m.sender, l.fra, l.til});
        }
        return false;
    }
    struct Heard {
        Komponent* sender;
        double fra;
        double til;
    };
    std::vector<Heard> heard;
};

inline std::string Psl(const Persistent::Class& object) { return testsupport::PslOf(object); }
inline void ReadPsl(Persistent::Class& object, const std::string& text) { testsupport::ReadPslInto(object, text); }

// A construction extent fixed at two stations (the typical section stands behind the
// real one).
class FastUtstrekning : public hkurv::Konstruksjonsutstrekning {
public:
    FastUtstrekning(double start, double slutt) : start_(start), slutt_(slutt) {}
    double GiStartprofil() const override { return start_; }
    double GiSluttprofil() const override { return slutt_; }

private:
    double start_;
    double slutt_;
};

}  // namespace aligntest
