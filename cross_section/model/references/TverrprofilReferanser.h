#pragma once
// The station table's part of the application's object references (the reference
// master, Tavo::CreateReference and Tavo::Dereference, calls these for the objects
// below and names everything else itself):
//
//   "PRIN"                       the station table
//   "LTPR#<row>"                 the cross-section at that row of the station table
//   "<tag>#<station>#<surface>"  the point table of the measured boundary of that
//                                surface of the cross-section at that station; tag:
//                                "BDLD", "KALD", "NILD", "SKLD" or "WALD" after the
//                                boundary's kind, the station with 15 significant
//                                digits
//
// A point-table reference names its boundary by station and surface, so a command
// that holds one always acts on the boundary that stands there when it is done.
// Resolving errors are std::logic_error:
//   "FinnElement: Korrupt referanse!" / "FinnElement: Ukjent referanse!"
//   "FinnLagskilleData: Korrupt referanse!" / "FinnLagskilleData: Ukjent tverrprofil!" /
//   "FinnLagskilleData: Ukjent lagskille!"

#include "core/persistent/PersistentReference.h"

#include <optional>
#include <string>

class Profilinndeling;

namespace TverrprofilReferanser {

// The reference of the object, when it is the table, one of its cross-sections or
// the point table of a measured boundary; nothing for any other object.
std::optional<std::string> LagReferanse(const Profilinndeling& tabell, const PersistentReference::Object* objekt);

// The object a reference of these kinds names (or the errors above); null when the
// text is of none of these kinds.
PersistentReference::Object* FinnObjekt(Profilinndeling& tabell, const std::string& referanse);

// The cross-section at the row the text names ("LTPR#<row>").
PersistentReference::Object& FinnElement(Profilinndeling& tabell, const std::string& referanse);
// The point table the text names ("<tag>#<station>#<surface>").
PersistentReference::Object& FinnLagskilleData(Profilinndeling& tabell, const std::string& referanse);

}  // namespace TverrprofilReferanser
