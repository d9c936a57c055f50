#pragma once
// The cross-section exports: the ".prv" text of the measured terrain of every
// cross-section, and one DXF drawing of every layer boundary and road-profile line,
// the cross-sections stacked along Z by station (Z = -station).
//
// The writers take the cross-sections as plain lines (Hent gathers them from the
// station table), so the file layouts are tested without building a project.

#include <iosfwd>
#include <string>
#include <vector>

class Profilinndeling;

namespace tverrprofil {

struct Punkt {
    double x = 0.0;  // offset, negative to the left
    double y = 0.0;  // height
};

struct Linje {
    int kode = 0;         // the layer-name code: boundary kind, 10, 11 or 20 + kind
    bool finnes = true;   // false: the code has a layer but no line is drawn
    std::vector<Punkt> punkter;
};

struct Profil {
    double profilnummer = 0.0;
    // The measured terrain in ascending offset (empty: none), and its height at the
    // centre line.
    std::vector<Punkt> terreng;
    double terrenghoeyde = 0.0;
    // The layers' upper boundaries, then for a road profile the planum (10), the
    // construction line (11) and the pavement boundary lines (20 + kind).
    std::vector<Linje> linjer;
};

// The cross-sections of the station table in table order. With `linjer` false only
// the terrain is gathered (for ".prv"). Errors of the model propagate.
std::vector<Profil> Hent(Profilinndeling& tabell, bool linjer);

// ".prv": per cross-section with terrain points the station, the counts left and
// right, the height at the centre line, then the points off the centre line; 2
// decimals. Lines end with "\n" (the file writer makes them CR LF).
void SkrivPrv(std::ostream& ut, const std::vector<Profil>& profiler);

// The layer name of a station and code: the station times 10^d cut to an integer,
// right-aligned with zeros to `bredde`, "_", the code.
std::string Lagnavn(double profilnummer, int kode, int bredde, int desimaler);

// The DXF drawing (fixed, 3 decimals). A layer name stands once in the LAYER table
// even when two stations closer than the last decimal give the same name.
void SkrivDxf(std::ostream& ut, const std::vector<Profil>& profiler, int bredde, int desimaler);

}  // namespace tverrprofil
