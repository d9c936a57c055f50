#pragma once
// Background calculation of cross-sections in idle time: the cross-sections whose
// results are not valid are computed one after another, round robin, from where the
// last idle period stopped; a complete round ends the work, and waiting input ends a
// turn early so the user interface stays responsive.
//
// The cross-sections come through Tverrprofilkilde; Tabellkilde gives those of the
// project's station table.

#include "core/calc/Beregning.h"

#include <exception>
#include <functional>

class Tverrprofilkilde {
public:
    virtual ~Tverrprofilkilde() = default;
    // Whether the project's own calculated result is valid (nothing to do then).
    virtual bool ResultatGyldig() const = 0;
    virtual int Antall() const = 0;
    virtual bool ErBeregnet(int indeks) const = 0;
    // The calculation step of one cross-section; it stays invalid when that fails.
    virtual void Beregn(int indeks) = 0;
};

// The source over a table of calculations (the project's station table of
// cross-sections): a cross-section's result is valid when it is calculated, and its
// calculation step is its own Beregn. `prosjekt` is the project's own calculation.
template <class Tabell>
class Tabellkilde : public Tverrprofilkilde {
public:
    Tabellkilde(Tabell& tabell, const Beregning& prosjekt) : tabell_(tabell), prosjekt_(prosjekt) {}
    bool ResultatGyldig() const override { return prosjekt_.IsCalculated(); }
    int Antall() const override { return static_cast<int>(tabell_.GiAntall()); }
    bool ErBeregnet(int i) const override { return tabell_.Element(static_cast<unsigned>(i)).IsCalculated(); }
    // A calculation that fails, by its answer or by an error, leaves the element
    // invalid; the next round tries it again.
    void Beregn(int i) override {
        try {
            tabell_.Element(static_cast<unsigned>(i)).Beregn();
        } catch (const std::exception&) {
        }
    }

private:
    Tabell& tabell_;
    const Beregning& prosjekt_;
};

class Bakgrunnsberegning {
public:
    // One idle period over the source: true when more idle time is wanted (input
    // came while the round was not complete), false when the round is complete or
    // there is nothing to do. `inndataVenter` is asked after each cross-section.
    // A round interrupted by input goes on in the next period from where it stopped
    // and ends where it began, so a caller that yields after every cross-section
    // still comes to the end of its round.
    bool Steg(Tverrprofilkilde& kilde, const std::function<bool()>& inndataVenter);

    int Posisjon() const { return posisjon_; }
    bool IRunde() const { return rundeStart_ >= 0; }
    // The cross-sections still not valid when the last round ended: every one of
    // them was tried in that round and failed.
    int GiUberegnelige() const { return uberegnelige_; }
    void Nullstill() {
        posisjon_ = 0;
        rundeStart_ = -1;
        uberegnelige_ = 0;
    }

private:
    int posisjon_ = 0;
    int rundeStart_ = -1;
    int uberegnelige_ = 0;
};

// How the calculation ended, for a status that must not look as if it were still at
// work: -1 while work remains; once it has ended, the number of cross-sections not
// computed (0 when all are). It has ended when every cross-section is valid, when
// the project's own result is valid (its calculation has taken the cross-sections
// it needs, and no other is tried), or when the last complete round left just the
// ones that are invalid now: those cannot be computed, and the rounds that try them
// again do not change their count.
int IkkeBeregnetNaarFerdig(const Tverrprofilkilde* kilde, const Bakgrunnsberegning& bakgrunn);

// The percentage of cross-sections whose calculation is valid: 100 - (m * 100 / n)
// with n cross-sections of which m are not valid; -1 without a source or without
// cross-sections.
int Beregningsgrad(const Tverrprofilkilde* kilde);
