#pragma once
// Helpers of the exchange, report and command tests: the elements of an alignment
// as plain values compared with a tolerance, a stream that fails after a number of
// bytes, and a few small alignments.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/action/Command.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/NoopCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <typeinfo>
#include <vector>

namespace aligntest {

// One element as values: kind 'R', 'S' or 'K', stations, points, radii, parameter.
struct El {
    char kind = 'R';
    double from = 0, to = 0;
    Point start, end;
    double r1 = 0, r2 = 0, a = 0;
};

inline El Values(const hkurv::Element& e) {
    El v;
    v.from = e.fromStation();
    v.to = e.toStation();
    v.start = e.startPoint();
    v.end = e.endPoint();
    if (auto* s = dynamic_cast<const hkurv::Sirkelbue*>(&e)) {
        v.kind = 'S';
        v.r1 = v.r2 = s->radius();
    } else if (auto* k = dynamic_cast<const hkurv::Klotoide*>(&e)) {
        v.kind = 'K';
        v.r1 = k->startRadius();
        v.r2 = k->endRadius();
        v.a = k->parameter();
    }
    return v;
}

inline std::vector<El> Values(const Horisontalkurvatur& h) {
    std::vector<El> out;
    for (unsigned i = 0; i < h.GiAntall(); ++i) out.push_back(Values(h.Element(i)));
    return out;
}

inline std::string Describe(const El& e) {
    std::ostringstream s;
    s << e.kind << " " << e.from << "-" << e.to << " (" << e.start.x << ", " << e.start.y << ")-(" << e.end.x << ", "
      << e.end.y << ") r " << e.r1 << "/" << e.r2 << " a " << e.a;
    return s.str();
}

// Same kinds and values within tol; with stations false the stations are not compared.
inline ::testing::AssertionResult Same(const std::vector<El>& a, const std::vector<El>& b, double tol,
                                       bool stations = true) {
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " elements vs " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const El& x = a[i];
        const El& y = b[i];
        const double d = std::max({std::fabs(x.start.x - y.start.x), std::fabs(x.start.y - y.start.y),
                                   std::fabs(x.end.x - y.end.x), std::fabs(x.end.y - y.end.y),
                                   std::fabs(x.r1 - y.r1), std::fabs(x.r2 - y.r2), std::fabs(x.a - y.a),
                                   stations ? std::fabs(x.from - y.from) : 0.0,
                                   stations ? std::fabs(x.to - y.to) : 0.0,
                                   std::fabs((x.to - x.from) - (y.to - y.from))});
        if (x.kind != y.kind || !(d <= tol))
            return ::testing::AssertionFailure() << "element " << i << ": " << Describe(x) << " vs " << Describe(y);
    }
    return ::testing::AssertionSuccess();
}

// An output buffer that takes `room` bytes and then fails.
class FullBuffer : public std::streambuf {
public:
    explicit FullBuffer(std::size_t room) : room_(room) {}
    std::string written;

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (written.size() >= room_) return traits_type::eof();
        written.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::size_t room_;
};

// The what() of what a step throws, "(no error)" when it throws nothing.
inline std::string ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

using Noop = testsupport::NoopCommand;

// A straight, a left-turning arc and a straight that join: (0,0)-(100,0), a quarter
// circle of radius 50 to (150,50), then north to (150,150).
inline void Chain(Horisontalkurvatur& h) {
    const double q = 0.25 * hkurv::kTwoPi * 50;
    Add(h, Straight({0, 0}, {100, 0}, 0, 100));
    Add(h, Arc({100, 0}, {150, 50}, 100, 100 + q, -50));
    Add(h, Straight({150, 50}, {150, 150}, 100 + q, 200 + q));
}

}  // namespace aligntest
