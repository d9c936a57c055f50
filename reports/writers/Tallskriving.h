#pragma once
// How the report writers put a number into their output: fixed notation with the
// column's decimals, never scientific, on the document's own stream so that a flag
// the generator set (the explicit plus sign) is honoured; the stream's notation,
// precision, width and alignment are set back afterwards.

#include <iosfwd>

namespace Report {

// Writes `verdi` with `desimaler` decimals (below 0 counts as 0). With `bredde` above
// 0 the number is padded with spaces to that width, on the left when `venstre` is
// false; a wider number is written whole.
void SkrivTall(std::ostream& ut, double verdi, int desimaler, int bredde = 0, bool venstre = false);

}  // namespace Report
