#include "core/psl/RoadRange.h"

#include "core/numformat/TallFormat.h"
#include "core/psl/Storable.h"

#include <charconv>
#include <cmath>

namespace PSL {

namespace {

struct Words {
    const char* one;  // the value, definite form
    const char* all;  // the range, plural
};

Words WordsFor(RoadQuantity quantity) {
    switch (quantity) {
    case RoadQuantity::Station: return {"profilnummeret", "profilnummer"};
    case RoadQuantity::Coordinate: return {"koordinaten", "koordinater"};
    case RoadQuantity::Height: return {"h\xF8yden", "h\xF8yder"};
    case RoadQuantity::Depth: return {"dybden", "dybder"};
    case RoadQuantity::Offset: return {"avstanden", "avstander"};
    case RoadQuantity::Width: return {"bredden", "bredder"};
    }
    return {"verdien", "verdier"};
}

std::string Number(double value) {
    if (!std::isfinite(value)) return XUnstorable::Text(value);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return std::string(buffer, end);
}

std::string RangeText(RoadQuantity quantity) {
    const double largest = LargestRoadValue(quantity);
    return std::string("(") + WordsFor(quantity).all + " fra " + Number(-largest) + " til " + Number(largest) + ")";
}

}  // namespace

double LargestRoadValue(RoadQuantity quantity) {
    switch (quantity) {
    case RoadQuantity::Station: return kLargestStation;
    case RoadQuantity::Coordinate: return kLargestCoordinate;
    case RoadQuantity::Height:
    case RoadQuantity::Depth: return kLargestHeight;
    case RoadQuantity::Offset:
    case RoadQuantity::Width: return kLargestOffset;
    }
    return 0.0;
}

bool InRoadRange(RoadQuantity quantity, double value) {
    const double largest = LargestRoadValue(quantity);
    return value >= -largest && value <= largest;
}

std::string OutOfRoadRangeText(RoadQuantity quantity, double value) {
    return std::string("Filen har ") + WordsFor(quantity).one + " " + Number(value) +
           ", som er utenfor det en parsell kan holde " + RangeText(quantity) + ".";
}

std::string TypedOutOfRoadRangeText(RoadQuantity quantity, double value) {
    std::string navn = WordsFor(quantity).one;
    navn[0] = static_cast<char>(navn[0] - 'a' + 'A');
    return navn + " " + Number(value) + " er utenfor det en parsell kan holde " + RangeText(quantity) + ".";
}

void CheckRoadValue(RoadQuantity quantity, double value) {
    if (!InRoadRange(quantity, value)) throw XNotImportable(OutOfRoadRangeText(quantity, value));
}

std::optional<std::string> TypedRoadValueRefusal(RoadQuantity quantity, double value) {
    if (InRoadRange(quantity, value)) return std::nullopt;
    return TypedOutOfRoadRangeText(quantity, value);
}

std::optional<RoadQuantity> RoadQuantityOfFormat(unsigned formatKind) {
    switch (formatKind) {
    case Profilnummer: return RoadQuantity::Station;
    case Koordinat: return RoadQuantity::Coordinate;
    case Hoeyde: return RoadQuantity::Height;
    case Dybde: return RoadQuantity::Depth;
    case Avstand: return RoadQuantity::Offset;
    default: return std::nullopt;
    }
}

std::function<std::optional<std::string>(double)> TypedRoadValueCheck(unsigned formatKind) {
    const std::optional<RoadQuantity> quantity = RoadQuantityOfFormat(formatKind);
    if (!quantity) return [](double) { return std::optional<std::string>(); };
    return [q = *quantity](double value) { return TypedRoadValueRefusal(q, value); };
}

}  // namespace PSL
