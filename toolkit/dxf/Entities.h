#pragma once
// The entity records the DXF reader hands to its callbacks. Numbers are drawing units,
// angles degrees, as the file gives them. A record is reused for every entity of its
// kind and is valid only during the callback that receives it.

#include <string>
#include <vector>

namespace tkl::dxf {

// What every entity carries.
struct EntityAttributes {
    int space = 0;                    // group 67: 0 model space, 1 paper space, 2 anything else
    std::string layer;                // group 8
    std::string lineType = "BYLAYER"; // group 6
    double lineTypeScale = 1.0;       // group 48
    int color = 256;                  // group 62 (256: by layer)

    void ResetAttributes();
};

struct LineEntity : EntityAttributes {
    double startX = 0, startY = 0, startZ = 0;  // groups 10, 20, 30
    double endX = 0, endY = 0, endZ = 0;        // groups 11, 21, 31

    void Reset();
};

struct ArcEntity : EntityAttributes {
    double centerX = 0, centerY = 0, centerZ = 0;                   // groups 10, 20, 30
    double radius = 0;                                              // group 40
    double extrusionX = 0, extrusionY = 0, extrusionZ = 1;          // groups 210, 220, 230
    double startAngle = 0;                                          // group 50
    double endAngle = 0;                                            // group 51

    void Reset();
};

struct LwVertex {
    double x = 0, y = 0;     // groups 10, 20
    double startWidth = 0;   // group 40
    double endWidth = 0;     // group 41
    double bulge = 0;        // group 42
};

struct LwPolylineEntity : EntityAttributes {
    double elevation = 0;      // group 38
    double thickness = 0;      // group 39
    double constantWidth = 0;  // group 43
    int flags = 0;             // group 70 (1: closed)
    double extrusionX = 0, extrusionY = 0, extrusionZ = 1;  // groups 210, 220, 230
    std::vector<LwVertex> vertices;
    int verticesBegun = 0;     // vertices opened by a group 10 so far

    void Reset();
};

struct VertexEntity : EntityAttributes {
    double x = 0, y = 0, z = 0;   // groups 10, 20, 30
    double startWidth = 0;        // group 40
    double endWidth = 0;          // group 41
    double bulge = 0;             // group 42
    double tangentDirection = 0;  // group 50 (curve fitting)
    int flags = 0;                // group 70

    void Reset();
};

struct PolylineEntity : EntityAttributes {
    double elevation = 0;  // group 30
    int flags = 0;         // group 70 (1: closed, 8: 3-D polyline, ...)
    double extrusionX = 0, extrusionY = 0, extrusionZ = 1;  // groups 210, 220, 230
    std::vector<VertexEntity> vertices;

    void Reset();
};

// A POLYLINE is a curve, or a mesh (a polygon mesh, flag 16, or a polyface mesh, flag
// 64), whose vertices are the corners of faces and describe no curve.
bool IsMesh(const PolylineEntity& polyline);

// Whether a VERTEX of a POLYLINE that is a curve is a point of the curve. A fitted
// polyline holds the curve its fitting made: a curve fit (flag 2) all its vertices, the
// defining ones and those the fitting put in between (flag 1), each with the bulge of
// its own segment; a spline fit (flag 4) the spline's vertices (flag 8) beside the
// frame of control points (flag 16), which the curve only approaches. GDAL reads them
// so too.
bool IsCurveVertex(const VertexEntity& vertex);

// True when a name cannot serve as a DXF layer name: empty, or holding a blank or one of
// < > / \ " ' ` : ; . , + * = ! ? | ¦ ^ ¬ % @ £ € [ ] { } & # ~ (Windows-1252 text).
bool IsInvalidLayerName(const std::string& name);

}  // namespace tkl::dxf
