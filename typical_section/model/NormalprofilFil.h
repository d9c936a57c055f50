#pragma once
// The reading of an ".npd" file as the import reads it, on its own: the import
// (Normalprofil::Importer) puts what it read in place of the typical section's
// values, and the export reads its file back through it before the file replaces
// one (platform::ReadBack).

#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/NormalprofilParametre.h"

#include <iosfwd>

// Reads the file into `ny` (a scratch set, given the extent of `mal`, the typical
// section it is for) with every check of the import: a line longer than the project
// could save, what the project could not save, a station no road has and a value
// outside its parameter's range are refused.
void LesNormalprofil(std::istream& in, const Normalprofil& mal, Normalprofil::Parametre& ny);
// The same into a scratch set of its own: changes nothing.
void KontrollerNormalprofil(std::istream& in, const Normalprofil& mal);
