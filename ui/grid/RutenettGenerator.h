#pragma once
// RutenettGenerator: the spacing of one grid line style. In mode 1 the sizes are
// millimetres of paper, snapped for the scale to 0.1, 0.2, 0.25, 0.5 or 1 times a
// power of ten; in any other mode they are metres of terrain as given.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "ui/scale/Maalestokk.h"
#include "ui/world/TWorldDC.h"

#include <memory>
#include <string>

class RutenettGenerator : public Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::RNGN, 1)

    // The grid values of one axis: from the first multiple of step not below min,
    // in steps of step, while not above max.
    struct Intervall {
        double min = 0.0;
        double max = 0.0;
        double step = 0.0;
    };

    // The grid of one drawing: the world box it covers and its two axes.
    struct Rutenett {
        WorldBox boks;
        Intervall x;
        Intervall y;
    };

    // Walks the grid values of an interval. An interval whose step is not a
    // positive finite number has no values.
    class Iterator {
    public:
        explicit Iterator(const Intervall& intervall);
        bool HarNeste() const;
        double Neste();

    private:
        Intervall intervall_;
        double verdi_;
    };

    RutenettGenerator() = default;
    RutenettGenerator(int modus, double horisontal, double vertikal)
        : modus_(modus), horisontal_(horisontal), vertikal_(vertikal) {}

    bool operator==(const RutenettGenerator& other) const {
        return modus_ == other.modus_ && horisontal_ == other.horisontal_ && vertikal_ == other.vertikal_;
    }

    int GiModus() const { return modus_; }
    void SettModus(int modus) { modus_ = modus; }
    double GiHorisontalRutestoerrelse() const { return horisontal_; }
    void SettHorisontalRutestoerrelse(double v) { horisontal_ = v; }
    double GiVertikalRutestoerrelse() const { return vertikal_; }
    void SettVertikalRutestoerrelse(double v) { vertikal_ = v; }

    // The grid for a world box at the given scales. An axis whose size or scale is
    // not a positive finite number gets no grid values (step 0).
    Rutenett GiRutenett(const WorldBox& boks, const XYMaalestokk& maalestokk) const;
    // The step of one axis for a size and a scale; 0 when it cannot be found.
    double Steg(double stoerrelse, double maalestokk) const;

    void Write(Persistent::TOStream& out) const override;
    // A size that is not a positive finite number is refused with an error.
    void Read(Persistent::TIStream& in) override;

private:
    int modus_ = 1;
    double horisontal_ = 10.0;
    double vertikal_ = 10.0;
};
