#pragma once
// Whole centimetres, the compact point records in which the map stores its curves:
// "PTI2" (x, y) and "PTI3" (x, y, z), signed 32-bit integers. In the PSL text form
// they are one line of numbers without a header line, so they are read only where a
// curve asks for them. Never copied.

#include "core/persistent/Class.h"

#include <cstdint>

class PunktInt : public Persistent::Class {
public:
    PunktInt() = default;
    PunktInt(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    std::int32_t x = 0;
    std::int32_t y = 0;
};

class PunktInt3 : public Persistent::Class {
public:
    PunktInt3() = default;
    PunktInt3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override { return nullptr; }

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};
