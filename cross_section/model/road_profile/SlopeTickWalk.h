#pragma once
// The walk along the cross-sections that chooses where the slope ticks of a road's
// construction are drawn: the plan draws them and the construction's DXF export
// writes them, and both choose the same cross-sections through this one walk.
//
// From station s to e by the interval, the walk takes at every walk station the
// cross-section nearest to it; long and short ticks alternate, the last walk station
// gets long ones, one that does not compute is passed over, and one nearest to two
// walk stations in a row is taken once. Stations between two cross-sections that can
// give nothing new are leapt over, so that the walk takes a few steps for each
// cross-section however far apart they are.

#include <cstddef>
#include <cstdint>
#include <optional>

class SlopeTickWalk {
public:
    virtual ~SlopeTickWalk() = default;
    // The cross-section nearest to station s (its row; the first of equals and the
    // earlier on a tie), or -1 when there is none.
    virtual int Naermeste(double s) = 0;
    // Whether the cross-section of the row computes.
    virtual bool Beregnet(int rad) = 0;
    virtual double Stasjon(int rad) = 0;
    // The next station above the row's, none above the last: the walk leaps over the
    // stations between the two.
    virtual std::optional<double> NesteStasjon(int rad) = 0;
    // Takes the row: long ticks or short ones.
    virtual void Tegn(int rad, bool lang) = 0;
};

// Walks from s to e by `intervall` (above 0). False when a walk station has no
// cross-section (the walk stops there). `maksSteg` bounds the walk stations asked
// about: beyond it std::logic_error, for a walk that would step through the whole
// road (tests give a limit, so that a fault fails rather than hangs).
bool WalkSlopeTicks(SlopeTickWalk& gang, double s, double e, double intervall,
                    std::size_t maksSteg = SIZE_MAX);
