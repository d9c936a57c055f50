#pragma once
// Stations as the user meets them: two stations closer together than the point
// tolerance are one station in every comparison a user sees the result of (a road's
// ends, a VPI, a pipe point, the terrain line), and a station in a message is written
// so that two different ones never read alike.
//
// A centre line whose arc ends a rounding error short of its typed length (an end at
// 599.999999999872 that every table shows as 600.00) must not make a VPI typed at 600
// lie "after the road's end".

#include <string>
#include <vector>

// Stations closer together than this are one station: the tolerance within which
// two points of the alignment are one point.
inline constexpr double kStasjonToleranse = 0.001;

// Whether two things `distance` apart are one: two stations, two points (SamePoint),
// a point and an offset asked for. Closer than kStasjonToleranse; a distance that is
// not a number is no such distance.
bool WithinPointTolerance(double distance);

// Whether a and b are one station.
bool SammeStasjon(double a, double b);
// Whether x lies before `grense` / after `grense` as a different station.
bool StasjonFoer(double x, double grense);
bool StasjonEtter(double x, double grense);
// Whether x lies from `fra` to `til`, both ends included as stations.
bool StasjonInnenfor(double x, double fra, double til);

// A station in a message: the decimals of the station format, but at least to the
// millimetre, so that a station one station apart from another never reads as it.
std::string Stasjonstekst(double x);

// Stations named in a message, in the decimals of the station format as the tables
// show them: "430.00, 440.00, 450.00"; a long list is cut short with ", ...".
std::string Stasjonsliste(const std::vector<double>& stasjoner);
