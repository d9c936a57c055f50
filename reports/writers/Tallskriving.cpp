#include "reports/writers/Tallskriving.h"

#include <algorithm>
#include <ios>
#include <ostream>

namespace Report {

void SkrivTall(std::ostream& ut, double verdi, int desimaler, int bredde, bool venstre)
{
    const std::ios_base::fmtflags flagg = ut.flags();
    const std::streamsize presisjon = ut.precision();
    const std::streamsize vidde = ut.width();
    const char fyll = ut.fill(' ');
    // More decimals than a double holds only pad with zeros; keep it finite.
    ut.precision(std::clamp(desimaler, 0, 30));
    ut.setf(std::ios_base::fixed, std::ios_base::floatfield);
    ut.setf(venstre ? std::ios_base::left : std::ios_base::right, std::ios_base::adjustfield);
    ut.width(bredde > 0 ? bredde : 0);
    ut << verdi;
    ut.flags(flagg);
    ut.precision(presisjon);
    ut.width(vidde);
    ut.fill(fyll);
}

}  // namespace Report
