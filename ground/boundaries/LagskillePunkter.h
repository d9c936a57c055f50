#pragma once
// The measurements of the five measured layer-boundary kinds, each a persistent
// value held by value in its kind's point table. A table holds a point as its plain
// values (no class-table pointer in every point); the registry makes and reads one
// alone as Persistent::ValueClass of the kind, under the same tag.
//
// Sorted kinds (key: the offset in metres, negative to the left):
//   BordybdeLagskillePunkt    "BDPT"  offset, depth below the reference boundary
//   KartLagskillePunkt        "KAPT"  offset, height
//   NivellementLagskillePunkt "NIPT"  offset, staff reading, instrument height
//                                     (stored as instrument height, offset, reading)
// Two-part kinds, chained out from the centre line (the centre row holds the
// centre-line height in its first value, kNotGiven when not given, and 0):
//   SkraamaalLagskillePunkt   "SKPT"  slope length, gradient
//   WaterstangLagskillePunkt  "WAPT"  horizontal distance, height difference
//
// In the PSL text form all five are compact records: their values on one line.

#include "core/persistent/ClassDeclaration.h"
#include "ground/boundaries/Skillelinje.h"
#include "toolkit/geometry/LinearAlgebra.h"

#include "core/psl/RoadRange.h"

#include <cmath>
#include <cstdint>
#include <ios>
#include <memory>
#include <string>
#include <vector>

class BordybdeLagskillePunkt;
class KartLagskillePunkt;
class NivellementLagskillePunkt;
class SkraamaalLagskillePunkt;
class WaterstangLagskillePunkt;

// A point in a message, naming its values: "kartpunktet i avstand 5 med høyden 2".
std::string PunktTekst(const BordybdeLagskillePunkt& punkt);
std::string PunktTekst(const KartLagskillePunkt& punkt);
std::string PunktTekst(const NivellementLagskillePunkt& punkt);
// A chained point names its first value as the kind of its row
// (KjedetForsteVerdiArt): the centre row's centre-line height ("skråmålpunktet i
// senterlinja med høyden 100"), another row's length out from the point before
// ("skråmålpunktet med skråmålet 2.5 og stigningen 0.1").
std::string PunktTekst(const SkraamaalLagskillePunkt& punkt, bool senterrad);
std::string PunktTekst(const WaterstangLagskillePunkt& punkt, bool senterrad);

// The rule a point breaks wherever it stands in its table: every value a number, and
// a drill depth not below 0. Empty when it keeps them.
std::string PunktFeil(const BordybdeLagskillePunkt& punkt);
template <class X>
std::string PunktFeil(const X& punkt) {
    return punkt.IsFinite() ? std::string() : std::string("et av tallene er ikke et tall");
}

class BordybdeLagskillePunkt : public tkl::linear_algebra::Point {
public:
    BordybdeLagskillePunkt() = default;
    BordybdeLagskillePunkt(double avstand, double dybde) : Point(avstand, dybde) {}
    BordybdeLagskillePunkt(const BordybdeLagskillePunkt&) = default;
    BordybdeLagskillePunkt& operator=(const BordybdeLagskillePunkt&) = default;

    double Avstand() const { return x; }
    double Dybde() const { return y; }
    double TableKey() const { return x; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    bool operator==(const BordybdeLagskillePunkt& o) const { return x == o.x && y == o.y; }

    TAVO_PERSISTENT_VALUE(Persistent::tags::BDPT, 1)
    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);
};

class KartLagskillePunkt : public tkl::linear_algebra::Point {
public:
    KartLagskillePunkt() = default;
    KartLagskillePunkt(double avstand, double hoeyde) : Point(avstand, hoeyde) {}
    KartLagskillePunkt(const KartLagskillePunkt&) = default;
    KartLagskillePunkt& operator=(const KartLagskillePunkt&) = default;

    double Avstand() const { return x; }
    double Hoeyde() const { return y; }
    double TableKey() const { return x; }
    bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
    bool operator==(const KartLagskillePunkt& o) const { return x == o.x && y == o.y; }

    TAVO_PERSISTENT_VALUE(Persistent::tags::KAPT, 1)
    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);
};

class NivellementLagskillePunkt {
public:
    NivellementLagskillePunkt() = default;
    // In the order of the stored form and the table view's columns.
    NivellementLagskillePunkt(double instrumenthoeyde, double avstand, double avlesning)
        : avstand(avstand), avlesning(avlesning), instrumenthoeyde(instrumenthoeyde) {}
    NivellementLagskillePunkt(const NivellementLagskillePunkt&) = default;
    NivellementLagskillePunkt& operator=(const NivellementLagskillePunkt&) = default;

    // The height of the point: the line of sight less the reading.
    double Hoeyde() const { return instrumenthoeyde - avlesning; }
    double TableKey() const { return avstand; }
    bool IsFinite() const {
        return std::isfinite(avstand) && std::isfinite(avlesning) && std::isfinite(instrumenthoeyde);
    }
    bool operator==(const NivellementLagskillePunkt& o) const {
        return avstand == o.avstand && avlesning == o.avlesning && instrumenthoeyde == o.instrumenthoeyde;
    }

    TAVO_PERSISTENT_VALUE(Persistent::tags::NIPT, 1)
    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);

    double avstand = 0.0;
    double avlesning = 0.0;
    double instrumenthoeyde = 0.0;
};

// The first value of a chained point (SkraamaalLagskillePunkt,
// WaterstangLagskillePunkt): in the centre row the centre-line height, typed as a
// height; in every other row a distance out from the point before, typed as an
// offset. The one rule of its kind that the points' reader, the tables' cells and
// the dialogs keep.
PSL::RoadQuantity KjedetForsteVerdiArt(bool senterrad);

// How the chained points read while it lives take their first value: as the centre
// row's (a command that changes the centre row, TabellT::LesTilRad), or unchecked,
// each noted with where it stood, for the table that reads them to check once it
// knows its centre row, which it stores after them (Sjekk). Without one a point is
// read as a point row: a command's new point, a point read alone.
class KjedetLesing {
public:
    enum class Rad { Senter, Utsatt };
    explicit KjedetLesing(Rad rad);
    ~KjedetLesing();
    KjedetLesing(const KjedetLesing&) = delete;
    KjedetLesing& operator=(const KjedetLesing&) = delete;

    // Checks the first values noted, in the order read, as the kinds of their rows,
    // row `senter` being the centre row; a value refused names its row.
    template <class X>
    void Sjekk(Persistent::TIStream& in, std::vector<X>& punkter, std::int64_t senter) {
        for (std::size_t i = 0; i < punkter.size() && i < steder_.size(); ++i) {
            double verdi = punkter[i].FirstValue();
            SjekkForsteVerdi(in, steder_[i], i, static_cast<std::int64_t>(i) == senter, verdi);
            punkter[i].SetFirstValue(verdi);
        }
    }

    // The first value of a chained point, read from `in` as the living KjedetLesing
    // says (a point row without one).
    static double LesForsteVerdi(Persistent::TIStream& in);

private:
    static void SjekkForsteVerdi(Persistent::TIStream& in, const Persistent::ReadField& felt, std::size_t rad,
                                 bool senter, double& verdi);

    Rad rad_;
    std::vector<Persistent::ReadField> steder_;
    KjedetLesing* forrige_;
};

class SkraamaalLagskillePunkt {
public:
    SkraamaalLagskillePunkt() = default;
    SkraamaalLagskillePunkt(double skraamaal, double stigning) : Skraamaal(skraamaal), Stigning(stigning) {}
    SkraamaalLagskillePunkt(const SkraamaalLagskillePunkt&) = default;
    SkraamaalLagskillePunkt& operator=(const SkraamaalLagskillePunkt&) = default;

    // The centre row of a table: the centre-line height (kNotGiven: not given).
    static SkraamaalLagskillePunkt Senter(double hoeyde) { return {hoeyde, 0.0}; }

    double FirstValue() const { return Skraamaal; }
    void SetFirstValue(double value) { Skraamaal = value; }
    // The horizontal step and the rise of the stretch from the point before.
    double HorizontalStep() const { return Skraamaal * std::cos(std::atan(Stigning)); }
    double Rise() const { return Skraamaal * std::sin(std::atan(Stigning)); }
    bool IsFinite() const { return std::isfinite(Skraamaal) && std::isfinite(Stigning); }
    bool operator==(const SkraamaalLagskillePunkt& o) const {
        return Skraamaal == o.Skraamaal && Stigning == o.Stigning;
    }

    TAVO_PERSISTENT_VALUE(Persistent::tags::SKPT, 1)
    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);

    double Skraamaal = kNotGiven;  // metres along the ground
    double Stigning = 0.0;         // metres per metre, positive rising outward
};

class WaterstangLagskillePunkt {
public:
    WaterstangLagskillePunkt() = default;
    WaterstangLagskillePunkt(double avstand, double hoeyde) : Avstand(avstand), Hoeyde(hoeyde) {}
    WaterstangLagskillePunkt(const WaterstangLagskillePunkt&) = default;
    WaterstangLagskillePunkt& operator=(const WaterstangLagskillePunkt&) = default;

    // The centre row of a table: the centre-line height (kNotGiven: not given).
    static WaterstangLagskillePunkt Senter(double hoeyde) { return {hoeyde, 0.0}; }

    double FirstValue() const { return Avstand; }
    void SetFirstValue(double value) { Avstand = value; }
    double HorizontalStep() const { return Avstand; }
    double Rise() const { return Hoeyde; }
    bool IsFinite() const { return std::isfinite(Avstand) && std::isfinite(Hoeyde); }
    bool operator==(const WaterstangLagskillePunkt& o) const { return Avstand == o.Avstand && Hoeyde == o.Hoeyde; }

    TAVO_PERSISTENT_VALUE(Persistent::tags::WAPT, 1)
    void Write(Persistent::TOStream& out) const;
    void Read(Persistent::TIStream& in);

    double Avstand = kNotGiven;  // horizontal metres from the point before
    double Hoeyde = 0.0;         // metres above the point before
};
