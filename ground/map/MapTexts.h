#pragma once
// String ids of the map's texts (resources/strings/map.nb.txt).

enum MapTextId : int {
    // What the map import reports when a reading left the map without curves.
    kTextMapReadButEmpty = 719,
    kTextArcTooManyPoints = 7100,         // ARC
    kTextLwPolylineTooManyPoints = 7101,  // a bulge of an LWPOLYLINE
    kTextPolylineTooManyPoints = 7102,    // a bulge of a POLYLINE
    kTextBueTooManyPoints = 7103,         // SOSI BUE
    kTextBuepTooManyPoints = 7104,        // SOSI BUEP
    kTextReadingTooManyPoints = 7105,     // the arcs of one file together
    kTextLwPolylineWithoutVertices = 7106,
    kTextNumberNotFinite = 7107,
    kTextExtrusionWithoutDirection = 7108,  // an extrusion direction (0, 0, 0)
};
