#pragma once
// The horizontal alignment's section of the project report: a caption paragraph and
// one table with a row per element (code, stations, radii, clothoid parameter, start
// and end point north first).

class Horisontalkurvatur;

namespace Report {
class DocBase;
}

namespace hkurv {

// Writes nothing for an empty alignment.
void Rapport(const Horisontalkurvatur& kurvatur, Report::DocBase& doc);

}  // namespace hkurv
