#pragma once
// The two cross-section files the project imports, read whole into records before
// anything in the project is changed:
//
// ".prv" (the program's own): numbers separated by white space, each record the
// station, the number of points left and right, the centre height, then that many
// (offset, height) pairs. Counts are checked against what remains of the file.
//
// VIPS cross-section files: words separated by white space; a first word beginning
// with "T" is a title; each record is a header of nine words ("P", station, two
// integers, height, three depths, kind) and point lines of four words (distance,
// height, depth, code) up to the next word beginning with "P". Numbers take a comma
// or a point as decimal sign and are rounded to the decimals of their number format
// (station, height, depth, distance). A record whose first integer is not 0 is
// skipped; one of a kind other than 1 is refused. The left side is listed outward-in
// with positive distances, the right side inward-out: the sign of the offsets turns
// from negative to positive at the first distance greater than the one before; a
// point that does not lie beyond the one before it (the same offset, or one back
// towards the centre on the right) is damage, refused on its line. A last point line
// without a line end is used.
//
// A number that a project file cannot hold (PSL::IsStorable) is damage, and every
// number is kept as the saved project gives it back (PSL::AsStored): two offsets the
// file could not tell apart are one offset already here.

#include <iosfwd>
#include <vector>

namespace tverrprofilfil {

struct Punkt {
    double avstand = 0.0;  // offset, negative to the left
    double hoeyde = 0.0;
};

struct Profil {
    double profilnummer = 0.0;
    // ".prv": the centre height comes first, at offset 0, as the first point.
    std::vector<Punkt> punkter;
};

// Throws XImportTomFil for a file without records and XImportFormat (with the line)
// for damage.
std::vector<Profil> LesPrv(std::istream& in);
// Also XImportNoSupport for a record of a kind other than 1.
std::vector<Profil> LesVips(std::istream& in);

// The gate of every import, passed by the records read before any cross-section
// changes: every number one a project file can hold, every station, offset and
// height one a road has (PSL::XNotImportable, PSL::XOutOfRoadRange).
void SjekkImport(const std::vector<Profil>& profiler);

}  // namespace tverrprofilfil
