#pragma once
// Whole centimetres, the compact point records in which the map stores its curves:
// "PTI2" (x, y) and "PTI3" (x, y, z), signed 32-bit integers. In the PSL text form
// they are one line of numbers without a header line, so they are read only where a
// curve asks for them. Never copied.

#include "core/persistent/ClassDeclaration.h"

#include <cstdint>

class PunktInt : public Persistent::Class {
public:
    PunktInt() = default;
    PunktInt(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::PTI2, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    std::int32_t x = 0;
    std::int32_t y = 0;
};

class PunktInt3 : public Persistent::Class {
public:
    PunktInt3() = default;
    PunktInt3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::PTI3, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};
