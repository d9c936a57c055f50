#pragma once
// SOSI objects with geometry. A caller reads the file element by element:
//
//     tkl::sosi::IStream sosi(file, registerFolder);
//     tkl::sosi::Element element;
//     for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
//         if (element.Level() != 1) continue;          // attributes of skipped objects
//         tkl::sosi::PointSet line(element.Name(), 1);  // for LINJE and KURVE
//         line.ReadBody(sosi);                         // up to the next level-1 element
//         ...
//     }
//
// LINJE and KURVE are point sets, BUE an Arc, BUEP an ArcP, KLOTOIDE a Clothoid.
// Coordinates are x east, y north, z height, in metres: the file's numbers times the
// unit, plus the origin of the head (heights get no origin).

#include "toolkit/geometry/LinearAlgebra.h"
#include "toolkit/sosi/Element.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkl::sosi {

class GraphicElement : public Element {
public:
    using Element::Element;

    // Reads the object's attributes up to the next element of level 1, or the end of
    // the input, and leaves the stream in front of it. An object without LTEMA gets
    // the register's code of its OBJTYPE (0 when unknown). Throws Error for values
    // that cannot be read and for geometry that has no valid shape (see Arc and ArcP).
    void ReadBody(IStream& stream);

    // Handles OBJTYPE, LTEMA, HØYDE, ENHET, NØ and NØH; false for other names.
    virtual bool ReadAttribute(IStream& stream, const Element& element);
    virtual void AddPoint(IStream& stream, const linear_algebra::Point3& point) = 0;
    // AddPoint for each of `count` points in turn, unless a class takes them at once.
    virtual void AddPoints(IStream& stream, const linear_algebra::Point3* points, std::size_t count);

    std::string objectType;  // OBJTYPE, in Windows-1252
    int featureCode = 0;     // LTEMA, or from the register
    double originEast = 0.0;
    double originNorth = 0.0;
    double unit = 1.0;
    double height = -9999.0;  // HØYDE, given to points without their own height

protected:
    // Checks the object once its body is read; throws Error at `position` (where the
    // body began) when its geometry is unusable.
    virtual void Finish(std::int64_t position);

private:
    void ReadPoints(IStream& stream, bool withHeight);
};

// LINJE, KURVE: a polyline.
class PointSet : public GraphicElement {
public:
    using GraphicElement::GraphicElement;
    void AddPoint(IStream& stream, const linear_algebra::Point3& point) override;
    void AddPoints(IStream& stream, const linear_algebra::Point3* first, std::size_t count) override;

    std::vector<linear_algebra::Point3> points;
};

// BUE: a circular arc from its start to its end point with the radius as written.
// Reading refuses an arc with fewer than two distinct points and one whose chord is
// longer than the diameter; a chord longer by no more than the coordinates' rounding
// makes the radius exactly half the chord (a half circle).
class Arc : public GraphicElement {
public:
    using GraphicElement::GraphicElement;
    bool ReadAttribute(IStream& stream, const Element& element) override;
    void AddPoint(IStream& stream, const linear_algebra::Point3& point) override;

    int pointCount = 0;
    linear_algebra::Point3 start;
    linear_algebra::Point3 end;
    double radius = 0.0;  // > 0 turns clockwise (x east, y north)
    bool large = false;   // STORBUE 1: longer than half the circle

protected:
    void Finish(std::int64_t position) override;
};

// BUEP: an arc through its start, middle and end point; radius and large-arc flag
// are computed from the points. Reading refuses fewer than three points and points
// on one line (no circle passes through them).
class ArcP : public Arc {
public:
    using Arc::Arc;
    void AddPoint(IStream& stream, const linear_algebra::Point3& point) override;

    linear_algebra::Point3 middle;

protected:
    void Finish(std::int64_t position) override;

private:
    // Radius and flag from start, middle and end; false when the points have no circle.
    bool Compute();
    bool circle_ = false;
};

// KLOTOIDE: start and end point, start and end radius and the clothoid parameter.
class Clothoid : public GraphicElement {
public:
    using GraphicElement::GraphicElement;
    bool ReadAttribute(IStream& stream, const Element& element) override;
    void AddPoint(IStream& stream, const linear_algebra::Point3& point) override;

    int pointCount = 0;
    linear_algebra::Point3 start;
    linear_algebra::Point3 end;
    double startRadius = 0.0;  // KLOTRAD1
    double endRadius = 0.0;    // KLOTRAD2
    double parameter = 0.0;    // KLOTPAR
};

}  // namespace tkl::sosi
