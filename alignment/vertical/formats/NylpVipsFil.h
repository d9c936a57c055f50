#pragma once
// The reading of NYLP and VIPS files as the imports read them, on their own: the
// imports (Vertikalkurvatur::ImporterNYLP, ImporterVIPS) put what they read in place
// of the alignment's VPIs, and the export reads its file back through them before the
// file replaces one (platform::ReadBack).

#include <filesystem>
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

// The forms of a vertical-alignment file, and the one rule that gives a file name its
// form: ".inv" a VIPS block, ".ind" a VIPS block after the keyword "LINJPL", any
// other name NYLP. The export writes, and the import reads, the form of the name, so
// that a file the export wrote under a name is the form the import reads under it.
enum class Vertikalformat { NYLP, VIPS, VIPSMedNoekkelord };
Vertikalformat VertikalformatForNavn(const std::filesystem::path& fil);
// Write, read in place of the alignment's VPIs, or check changing nothing, in a form.
void SkrivVertikal(const Vertikalkurvatur& kurvatur, std::ostream& out, Vertikalformat format);
void LesVertikal(Vertikalkurvatur& kurvatur, std::istream& in, Vertikalformat format);
void KontrollerVertikal(std::istream& in, Vertikalformat format);
