#pragma once
// The few DXF release 12 (AC1006) writers that the construction and cross-section
// exports share. They write straight into the caller's stream, every group code and
// value on a line of its own; reals take the notation and decimals the caller set on
// the stream (both exports set fixed with 3 decimals). Texts are Windows-1252.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace DXFEksport {

struct Punkt {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const Punkt&, const Punkt&) = default;
};

// The text without leading and trailing white space (space class of the "C" locale).
std::string Trimmet(std::string_view tekst);

// b, x, b+10, y, b+20, z.
void SkrivXYZ(std::ostream& ut, const Punkt& p, int kode);
// A LAYER table entry named the trimmed name followed by the trimmed suffix; nothing
// when the trimmed name is empty.
void SkrivLag(std::ostream& ut, std::string_view navn, std::string_view suffiks, int farge);
// A 3-D polyline of any number of points.
void SkrivPolylinje(std::ostream& ut, const std::vector<Punkt>& punkter, std::string_view lag);
// A polygon mesh of two rows, the outer line then the inner one; nothing when the
// outer line has fewer than two points. Rows of unequal length are cut to the shorter
// so that the mesh stays whole (2 rows of N vertices, N the shorter count); a shorter
// row of fewer than two points writes nothing.
void SkrivFlate(std::ostream& ut, const std::vector<Punkt>& ytre, const std::vector<Punkt>& indre,
                std::string_view lag);
// A text centred at the point (insertion and alignment point the same).
void SkrivTekst(std::ostream& ut, const Punkt& p, std::string_view lag, double hoeyde, std::string_view tekst,
                double vinkel);

// Writes LINE entities on one layer; a line from a point to itself writes nothing.
class StrekTegner {
public:
    StrekTegner(std::ostream& ut, std::string lag) : ut_(ut), lag_(std::move(lag)) {}
    void Tegn(const Punkt& a, const Punkt& b);

private:
    std::ostream& ut_;
    std::string lag_;
};

// The file frame: the header (with the extents when given) and the start of the
// LAYER table; the end of the table and the start of the entities; the end.
void SkrivHode(std::ostream& ut, const Punkt* min = nullptr, const Punkt* max = nullptr);
void SkrivEntitetStart(std::ostream& ut);
void SkrivSlutt(std::ostream& ut);

}  // namespace DXFEksport
