#pragma once
// The reading of NYLP and VIPS files as the imports read them, on their own: the
// imports (Vertikalkurvatur::ImporterNYLP, ImporterVIPS) put what they read in place
// of the alignment's VPIs, and the export reads its file back through them before the
// file replaces one (platform::ReadBack).

#include <iosfwd>
#include <string>

class Vertikalkurvatur;

// Read a file into `ny` (a scratch alignment); the line to name in a refusal of what
// was read. Throw Vertikalkurvatur::XFormat on the line where reading stopped.
long LesNYLP(std::istream& in, Vertikalkurvatur& ny);
long LesVIPS(std::istream& in, bool noekkelord, Vertikalkurvatur& ny);
// What an import checks of the VPIs read before they replace an alignment's: each
// one's station and height in their ranges, and the read-back of what the project
// would save (XFormat(feil, linje) when refused).
void SjekkVertikalImport(const Vertikalkurvatur& ny, const std::string& feil, long linje);
// Read and check a file as the imports do, changing nothing.
void KontrollerNYLP(std::istream& in);
void KontrollerVIPS(std::istream& in, bool noekkelord);
