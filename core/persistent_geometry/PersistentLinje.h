#pragma once
// A plane line stored as a tagged object ("LINJ", version 1): its point, then its
// direction, each as a "VKTR" object.

#include "core/persistent/Class.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "toolkit/geometry/Geometry.h"

class PersistentLinje : public Persistent::Class, public tkl::geometry::Line {
public:
    PersistentLinje() = default;  // point (0, 0)
    explicit PersistentLinje(const tkl::geometry::Line& line) : tkl::geometry::Line(line) {}

    static const std::string& StaticTag();
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override;

    static Persistent::TOStream& SkrivVerdi(Persistent::TOStream& out, const tkl::geometry::Line& line);
    static Persistent::TIStream& LesVerdi(Persistent::TIStream& in, tkl::geometry::Line& line);
};
