#pragma once
// The reading of an ".ldnr" file as the import reads it, on its own: the import
// (Ledninger::ImporterLDNR) puts what it read in place of the pipes, and the export
// reads its file back through it before the file replaces one (platform::ReadBack).

#include <iosfwd>

class Ledninger;

// Reads the whole file into `lest` (a scratch document that announces nothing) with
// every check of the import: a text with a control character or longer than the
// project could save is refused on its line, and so is what the project could not
// save or a point no road has.
void LesLDNR(std::istream& in, Ledninger& lest);
// The same into a scratch document of its own: changes nothing.
void KontrollerLDNR(std::istream& in);
