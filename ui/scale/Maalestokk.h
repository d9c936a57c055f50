#pragma once
// Scales: paper length per terrain length (0.01 is 1:100), one per axis, and the
// short list of scale pairs a graphic window used last.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "core/psl/RoadRange.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class Maalestokk : public Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::MSTK, 1)

    explicit Maalestokk(double verdi = 0.01) : verdi(verdi) {}

    // Equal when the values are the same, or differ by less than a millionth of the
    // larger: the one test of one scale, for the windows and the prints alike.
    bool operator==(const Maalestokk& other) const;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    // Read as a scale of the kind: a print's (Scale) or a window's (WindowScale),
    // kept in its range as its field keeps it.
    void LesSom(Persistent::TIStream& in, PSL::RoadQuantity art);

    // Paper length per terrain length; the user reads it as 1:(1 / verdi).
    double verdi;

private:
    void Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art);
};

class XYMaalestokk : public Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::XYMS, 1)

    XYMaalestokk() = default;
    XYMaalestokk(double x, double y) : x(x), y(y) {}
    XYMaalestokk(const Maalestokk& x, const Maalestokk& y) : x(x), y(y) {}

    // Both scales equal (Maalestokk::operator==).
    bool operator==(const XYMaalestokk& other) const { return x == other.x && y == other.y; }

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    // Both scales as scales of the kind (Maalestokk::LesSom).
    void LesSom(Persistent::TIStream& in, PSL::RoadQuantity art);

    Maalestokk x;  // along the horizontal world axis
    Maalestokk y;  // along the vertical world axis

private:
    void Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art);
};

class MaalestokkCache : public Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::MSCA, 1)
    // The capacity graphic windows give their caches.
    static constexpr int kVinduKapasitet = 12;

    // A cache made by the class-tag creator has capacity 0 until it is read.
    explicit MaalestokkCache(int kapasitet = 0) : kapasitet(kapasitet) {}

    // Records a scale pair as the most recently used: an equal pair already in the
    // list moves to the front; a full list drops its oldest entry.
    void Tilfoey(const XYMaalestokk& xy);

    std::size_t Antall() const { return liste.size(); }
    // Entry i, 0 being the newest; throws std::out_of_range past the count.
    const XYMaalestokk& Gi(std::size_t i) const { return liste.at(i); }
    int GiKapasitet() const { return kapasitet; }

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    // Every pair as scales of the kind (Maalestokk::LesSom).
    void LesSom(Persistent::TIStream& in, PSL::RoadQuantity art);

private:
    void Les(Persistent::TIStream& in, std::optional<PSL::RoadQuantity> art);

    int kapasitet;
    std::deque<XYMaalestokk> liste;  // newest first
};
