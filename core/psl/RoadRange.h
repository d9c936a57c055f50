#pragma once
// What a road project can hold, beyond what a file can store (Storable.h): the ranges
// of its stations, coordinates, heights and offsets. Every import checks the values it
// brings in against them before it puts anything in place, and so do the dialogs and
// tables where a user types such a value: a project keeps to them, so that its
// calculation and its drawings stay finite and quick. The ranges are wide enough for
// any real road and narrow enough that a walk along the road in steps of centimetres,
// or a grid of metres over its map, has a number of steps a computer counts quickly.

#include <functional>
#include <optional>
#include <string>

namespace PSL {

// Stations, metres along the centre line: 1000 km of road each way from its start,
// longer than any road is designed in one project.
inline constexpr double kLargestStation = 1e6;
// Plan coordinates, metres east and north: any national or UTM grid, false northings
// and eastings included (Norwegian northings are below 8e6).
inline constexpr double kLargestCoordinate = 1e8;
// Heights, metres: far above the highest mountain and below the deepest sea.
inline constexpr double kLargestHeight = 1e5;
// Offsets from the centre line and widths across the road, metres: 10 km to either
// side, beyond any cross-section or typical-section part.
inline constexpr double kLargestOffset = 1e4;

// What a value is, for its range and the words of a refusal.
enum class RoadQuantity { Station, Coordinate, Height, Depth, Offset, Width };

// The quantity a number format kind (TallFormatType) stands for, where it is one of
// the above: a station, a coordinate, a height, a depth or an offset. The fields and
// table columns of those kinds take their range from it; nothing for the kinds a
// road has no such range for (slopes, radii, quantities).
std::optional<RoadQuantity> RoadQuantityOfFormat(unsigned formatKind);

// The largest magnitude of the quantity.
double LargestRoadValue(RoadQuantity quantity);

// Whether the value is one a road project can hold: finite and within the range.
bool InRoadRange(RoadQuantity quantity, double value);

// An import's words for a value outside its range: "Filen har profilnummeret 1e+15,
// som er utenfor det en parsell kan holde (profilnummer fra -1000000 til
// 1000000).".
std::string OutOfRoadRangeText(RoadQuantity quantity, double value);

// The words for a value a user typed outside its range: "Profilnummeret 1e+15 er
// utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).".
std::string TypedOutOfRoadRangeText(RoadQuantity quantity, double value);

// For an import: throws XNotImportable with OutOfRoadRangeText when the value is
// outside its range.
void CheckRoadValue(RoadQuantity quantity, double value);

// For a dialog or table: the words of TypedOutOfRoadRangeText when the value is outside
// its range, else nothing.
std::optional<std::string> TypedRoadValueRefusal(RoadQuantity quantity, double value);

// The same as a check a number field or a table column keeps: for a number format
// kind without a road range, a check that refuses nothing.
std::function<std::optional<std::string>(double)> TypedRoadValueCheck(unsigned formatKind);

}  // namespace PSL
