#pragma once
// A plane line stored as a tagged object ("LINJ", version 1): its point, then its
// direction, each as a "VKTR" object.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"
#include "toolkit/geometry/Geometry.h"

class PersistentLinje : public Persistent::Class, public tkl::geometry::Line {
public:
    PersistentLinje() = default;  // point (0, 0)
    explicit PersistentLinje(const tkl::geometry::Line& line) : tkl::geometry::Line(line) {}

    TAVO_PERSISTENT(Persistent::tags::LINJ, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    static Persistent::TOStream& SkrivVerdi(Persistent::TOStream& out, const tkl::geometry::Line& line);
    static Persistent::TIStream& LesVerdi(Persistent::TIStream& in, tkl::geometry::Line& line);
};
