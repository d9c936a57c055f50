#include "core/psl/RoadRange.h"

#include "core/numformat/TallFormat.h"
#include "core/persistent/TIStream.h"
#include "core/psl/ControlCharacterRefusal.h"
#include "core/psl/Storable.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace PSL {

namespace {

using Q = RoadQuantity;

// The ranges. Where a value's kind has a range that the program's own drawing or
// calculation needs, it is that one (scales as the scale dialogs keep them, grades as
// a VPI keeps them); elsewhere the ends are beyond every road and the usual range is
// what a designer meets on real roads.
constexpr RoadRangeRow kTable[] = {
    {Q::Station, -kLargestStation, kLargestStation, -kLargestStation, kLargestStation, false,
     "profilnummeret", "profilnummer", ""},
    {Q::Coordinate, -kLargestCoordinate, kLargestCoordinate, -kLargestCoordinate, kLargestCoordinate, false,
     "koordinaten", "koordinater", ""},
    {Q::Height, -kLargestHeight, kLargestHeight, -kLargestHeight, kLargestHeight, false, "h\xF8yden", "h\xF8yder",
     ""},
    {Q::Depth, -kLargestHeight, kLargestHeight, -kLargestHeight, kLargestHeight, false, "dybden", "dybder", ""},
    {Q::Offset, -kLargestOffset, kLargestOffset, -kLargestOffset, kLargestOffset, false, "avstanden", "avstander",
     ""},
    // A part's extent is never below 0 (a lane of -3.5 m would fold back over the
    // one beside it); beyond 100 m it is seldom a lane, verge or culvert.
    {Q::Width, 0.0, kLargestOffset, 0.0, 100.0, false, "bredden", "bredder", ""},
    // Lanes and verges fall a few per cent, a rock-cut drainage surface a quarter.
    {Q::Crossfall, -100.0, 100.0, -30.0, 30.0, false, "tverrfallet", "tverrfall", " %"},
    {Q::Grade, -100.0, 100.0, -100.0, 100.0, false, "stigningen", "stigninger", ""},
    // Grades and pipe falls: steeper than 200 per mille is seldom a road or a pipe.
    {Q::PerMille, -1000.0, 1000.0, -200.0, 200.0, false, "promilleverdien", "promilleverdier", " \x89"},
    {Q::Slope, -1000.0, 1000.0, -100.0, 100.0, false, "hellingen", "hellinger", ""},
    {Q::Radius, -1e6, 1e6, -1e6, 1e6, false, "radien", "radier", " m"},
    {Q::ClothoidParameter, -1e6, 1e6, -1e6, 1e6, false, "klotoideparameteren", "klotoideparametere", " m"},
    {Q::Direction, -400.0, 400.0, -400.0, 400.0, false, "retningen", "retninger", " gon"},
    {Q::Scale, kSmallestScale, kLargestScale, kSmallestScale, kLargestScale, false, "m\xE5lestokken",
     "m\xE5lestokker", ""},
    {Q::WindowScale, kSmallestWindowScale, kLargestScale, kSmallestWindowScale, kLargestScale, false,
     "m\xE5lestokken", "m\xE5lestokker", ""},
    {Q::PaperOffset, -kLargestSheetLength, kLargestSheetLength, -kLargestSheetLength, kLargestSheetLength, false,
     "forskyvningen p\xE5 papiret", "forskyvninger p\xE5 papiret", " mm"},
    {Q::PaperLength, 0.0, kLargestSheetLength, 0.0, kLargestSheetLength, false, "lengden p\xE5 papiret",
     "lengder p\xE5 papiret", " mm"},
    // Pipes and culverts beyond 4 m across are seldom laid under a road.
    {Q::PipeDimension, 0.0, 1e4, 0.0, 4000.0, true, "dimensjonen", "dimensjoner", " mm"},
    {Q::Count, 0.0, 1e6, 0.0, 1e6, true, "antallet", "antall", ""},
    {Q::Price, -1e9, 1e9, -1e9, 1e9, false, "prisen", "priser", " kr"},
    {Q::Deviation, 0.0, 1e4, 0.0, 1e4, false, "avviket", "avvik", " m"},
    {Q::Thickness, -1e3, 1e3, -1e3, 1e3, false, "tykkelsen", "tykkelser", " m"},
    {Q::Amount, -1e12, 1e12, -1e12, 1e12, false, "mengden", "mengder", ""},
    // A culvert or a pipe longer than a kilometre is no culvert under a road.
    {Q::Length, 0.0, kLargestOffset, 0.0, 1000.0, false, "lengden", "lengder", " m"},
    // Swell and shrink of earth and rock stay within a few tenths of one.
    {Q::Factor, 0.001, 1000.0, 0.1, 10.0, false, "faktoren", "faktorer", ""},
};

std::string Number(double value) {
    if (!std::isfinite(value)) return XUnstorable::Text(value);
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return std::string(buffer, end);
}

// A scale factor as the scale dialogs write it: 0.001 is "1:1000", 2 is "2:1".
std::string ScaleText(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) return Number(factor);
    if (factor >= 1.0) return Number(factor) + ":1";
    return "1:" + Number(std::round(1.0 / factor * 1e6) / 1e6);
}

std::string ValueText(Q quantity, double value) {
    return quantity == Q::Scale || quantity == Q::WindowScale ? ScaleText(value) : Number(value);
}

std::string Capitalised(std::string words) {
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z') words[0] = static_cast<char>(words[0] - 'a' + 'A');
    return words;
}

}  // namespace

std::string RoadValueText(RoadQuantity quantity, double value) { return ValueText(quantity, value); }

const RoadRangeRow& RoadRangeOf(RoadQuantity quantity) {
    for (const RoadRangeRow& row : kTable)
        if (row.quantity == quantity) return row;
    return kTable[0];
}

namespace {

// "profilnummer fra -1000000 til 1000000"
std::string RangeWords(RoadQuantity quantity) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    return std::string(row.all) + " fra " + ValueText(quantity, row.smallest) + " til " +
           ValueText(quantity, row.largest) + row.unit;
}

}  // namespace

std::string RoadRangeText(RoadQuantity quantity) { return "(" + RangeWords(quantity) + ")"; }

std::string UnsavableRoadValueText(RoadQuantity quantity, double value, const std::string& where) {
    return Capitalised(RoadRangeOf(quantity).one) + " " + ValueText(quantity, value) +
           (where.empty() ? "" : " " + where) + " kan ikke lagres: en parsell kan bare holde " +
           RangeWords(quantity) + ", og en fil med denne verdien kunne ikke \xE5pnes igjen.";
}

bool RoadValueRepairs::Repairable(RoadQuantity quantity, double value) {
    if (!std::isfinite(value) || !IsStorable(value) || std::fabs(value) > kLargestRepairable) return false;
    return !RoadRangeOf(quantity).whole || value == std::floor(value);
}

namespace {

// Why a value is no value an older version wrote.
constexpr const char* kNoVersionWroteIt =
    "Ingen eldre versjon av programmet kunne lagre en slik verdi, s\xE5 filen er skadet.";

}  // namespace

std::string RoadValueRepairs::UnrepairableReason(RoadQuantity quantity, double value, RoadValueRole role) {
    if (!Repairable(quantity, value)) return kNoVersionWroteIt;
    const std::string verdien = Capitalised(RoadRangeOf(quantity).one);
    switch (role) {
    case RoadValueRole::Alone: return {};
    case RoadValueRole::RowKey:
        return verdien + " er n\xF8kkelen til en rad i en tabell og kan ikke flyttes: satt til n\xE6rmeste grense "
                         "ville raden bytte plass eller sl\xE5s sammen med en annen rad.";
    case RoadValueRole::Geometry:
        return verdien + " er en del av geometrien og kan ikke flyttes: satt til n\xE6rmeste grense ville ogs\xE5 "
                         "andre data flytte seg.";
    case RoadValueRole::Extent:
        return verdien + " er en ende av strekningen der andre data gjelder, og kan ikke flyttes: satt til "
                         "n\xE6rmeste grense ville de gjelde p\xE5 en annen strekning, eller ingen steder.";
    }
    return {};
}

double RoadValueRepairs::Nearest(RoadQuantity quantity, double value) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    return std::clamp(value, row.smallest, row.largest);
}

namespace {

// The words of a kind kept in a file in another unit than its own, for what names the
// file's lines: the value, the range and the unit as the line holds them.
struct StoredUnitWords {
    RoadQuantity quantity;
    double unitsPerStored;
    const char* one;
    const char* all;
    const char* unit;
};

constexpr StoredUnitWords kStoredUnits[] = {
    {Q::PaperLength, 0.1, "lengden p\xE5 papiret", "lengder p\xE5 papiret", " tideler mm"},
    {Q::PerMille, 1000.0, "fallet", "fall som br\xF8k", ""},
};

const StoredUnitWords* StoredUnitOf(RoadQuantity quantity, double unitsPerStored) {
    for (const StoredUnitWords& words : kStoredUnits)
        if (words.quantity == quantity && std::fabs(words.unitsPerStored - unitsPerStored) <= 1e-12 * unitsPerStored)
            return &words;
    return nullptr;
}

}  // namespace

std::string RoadValueRepairText(const RoadValueRepair& repair) {
    if (const StoredUnitWords* stored = StoredUnitOf(repair.quantity, repair.unitsPerStored)) {
        const RoadRangeRow& row = RoadRangeOf(repair.quantity);
        const auto inFile = [&](double value) { return Number(value / repair.unitsPerStored); };
        return std::string(stored->one) + " " + inFile(repair.value) + " blir " + inFile(repair.kept) + " (" +
               stored->all + " fra " + inFile(row.smallest) + " til " + inFile(row.largest) + stored->unit + ")";
    }
    return std::string(RoadRangeOf(repair.quantity).one) + " " + ValueText(repair.quantity, repair.value) +
           " blir " + ValueText(repair.quantity, repair.kept) + " " + RoadRangeText(repair.quantity);
}

double LargestRoadValue(RoadQuantity quantity) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    return std::max(std::fabs(row.smallest), std::fabs(row.largest));
}

bool InRoadRange(RoadQuantity quantity, double value) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    if (!(value >= row.smallest && value <= row.largest)) return false;  // NaN too
    return !row.whole || value == std::floor(value);
}

bool InUsualRoadRange(RoadQuantity quantity, double value) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    return InRoadRange(quantity, value) && value >= row.usualSmallest && value <= row.usualLargest;
}

std::string OutOfRoadRangeText(RoadQuantity quantity, double value) {
    return OutOfRoadRangeText(quantity, value, "Filen");
}

std::string OutOfRoadRangeText(RoadQuantity quantity, double value, const std::string& holder) {
    return holder + " har " + RoadRangeOf(quantity).one + " " + ValueText(quantity, value) +
           ", som er utenfor det en parsell kan holde " + RoadRangeText(quantity) + ".";
}

XOutOfRoadRange::XOutOfRoadRange(std::streampos position, RoadQuantity quantity, double value, std::string reason)
    : XRead(position), quantity_(quantity), value_(value), reason_(std::move(reason)), text_(Text("Filen")) {}

XOutOfRoadRange::XOutOfRoadRange(const Persistent::ReadField& written, RoadQuantity quantity, double value,
                                 std::string reason)
    : XRead(std::streampos(written.place), written),
      quantity_(quantity),
      value_(value),
      reason_(std::move(reason)),
      written_(written.text + (written.cut ? "..." : "")),
      text_(Text("Filen")) {}

XOutOfRoadRange::XOutOfRoadRange(const XUnreadableNumber& unreadable, RoadQuantity quantity, std::string reason)
    : XRead(unreadable.Position()),
      quantity_(quantity),
      value_(std::strtod(unreadable.Text().c_str(), nullptr)),
      reason_(std::move(reason)),
      asRead_(unreadable.Text()),
      text_(Text("Filen")) {}

std::string XOutOfRoadRange::Text(const std::string& holder) const {
    std::string shown = asRead_.empty() ? ValueText(quantity_, value_) : asRead_;
    if (!written_.empty() && written_ != shown) shown += " (skrevet \xAB" + ControlCharactersAsQuestionMarks(written_) + "\xBB)";
    const std::string text = holder + " har " + RoadRangeOf(quantity_).one + " " + shown +
                             ", som er utenfor det en parsell kan holde " + RoadRangeText(quantity_) + ".";
    return reason_.empty() ? text : text + " " + reason_;
}

namespace {

// The value just read as the stream tells it; where it cannot, the place before the
// reader's (it has taken the separator after the value too, a line's end as well).
Persistent::ReadField FieldOfLastValue(Persistent::TIStream& in) {
    Persistent::ReadField field = in.LastField();
    if (field.Known()) return field;
    field = {};
    try {
        field.place = std::streamoff(in.Tell());
    } catch (const std::exception&) {
        return {};
    }
    if (field.place > 0) field.place -= 1;
    return field;
}

// Whether a field's text reads as `value` (as a double, or as the float a float is
// read as).
bool ReadsAs(const std::string& text, double value) {
    std::string_view number(text);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double read = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), read);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    if (read == value) return true;
    const float asFloat = static_cast<float>(read);
    return std::isfinite(asFloat) && asFloat == static_cast<float>(value);
}

// The field `value` was read from, where a reader reads a few values (a point's two)
// before it checks them: the latest of the fields the stream keeps that reads as that
// number. Where none does, the place of the last field without its text.
Persistent::ReadField FieldOfValue(Persistent::TIStream& in, double value) {
    for (std::size_t back = 0; back < Persistent::TIStream::kKeptFields; ++back) {
        const Persistent::ReadField field = in.LastField(back);
        if (!field.Known()) break;
        if (ReadsAs(field.text, value)) return field;
    }
    Persistent::ReadField field = FieldOfLastValue(in);
    field.text.clear();
    return field;
}

}  // namespace

bool IsUnboundedMark(double value) {
    constexpr double kMark = 3.4028234663852886e38;
    return std::fabs(value) >= kMark * (1 - 1e-12) && std::fabs(value) <= kMark * (1 + 1e-12);
}

namespace {

std::function<void(RoadQuantity, double)>& ReadWatcher() {
    static std::function<void(RoadQuantity, double)> watcher;
    return watcher;
}

}  // namespace

RoadValueReadWatch::RoadValueReadWatch(std::function<void(RoadQuantity, double)> watcher)
    : previous_(std::exchange(ReadWatcher(), std::move(watcher))) {}

RoadValueReadWatch::~RoadValueReadWatch() { ReadWatcher() = std::move(previous_); }

namespace {

std::function<void(const RoadValueRead&, double&)>& ReadVisitor() {
    static std::function<void(const RoadValueRead&, double&)> visitor;
    return visitor;
}

}  // namespace

RoadValueReadVisit::RoadValueReadVisit(std::function<void(const RoadValueRead&, double&)> visitor)
    : previous_(std::exchange(ReadVisitor(), std::move(visitor))) {}

RoadValueReadVisit::~RoadValueReadVisit() { ReadVisitor() = std::move(previous_); }

namespace {

// The one check of a value read: told to the watcher, kept in range, repaired or
// refused at the field `field()` gives (asked only then: telling the place costs).
// Where the stream takes repairs, a refusal says why this value could not be one.
template <class Field>
void CheckRead(Persistent::TIStream& in, RoadQuantity quantity, double& value, RoadValueRole role,
               const std::source_location& reader, Field&& field, double unitsPerStored = 1.0) {
    const double read = value;
    if (ReadVisitor()) ReadVisitor()(RoadValueRead{reader, quantity, role, unitsPerStored}, value);
    if (ReadWatcher()) ReadWatcher()(quantity, value);
    if (InRoadRange(quantity, value)) return;
    // A value a visitor put in place of the one read is as if the file held it.
    const auto written = [&] {
        Persistent::ReadField f = field();
        if (std::memcmp(&read, &value, sizeof value) != 0) f.text.clear();
        return f;
    };
    RoadValueRepairs* repairs = in.GetRoadValueRepairs();
    if (!repairs) throw XOutOfRoadRange(written(), quantity, value);
    std::string reason = RoadValueRepairs::UnrepairableReason(quantity, value, role);
    if (!reason.empty()) throw XOutOfRoadRange(written(), quantity, value, std::move(reason));
    const double kept = RoadValueRepairs::Nearest(quantity, value);
    repairs->Add({quantity, value, kept, std::streampos(field().place), unitsPerStored});
    value = kept;
}

}  // namespace

void CheckReadRoadValueAt(Persistent::TIStream& in, const Persistent::ReadField& field, RoadQuantity quantity,
                          double& value, RoadValueRole role, std::source_location reader) {
    CheckRead(in, quantity, value, role, reader, [&field] { return field; });
}

Persistent::ReadField FieldOfReadValue(Persistent::TIStream& in) { return FieldOfLastValue(in); }

bool ReadValueKeepsRoadRange(RoadQuantity quantity, double value) {
    if (ReadWatcher()) ReadWatcher()(quantity, value);
    return InRoadRange(quantity, value);
}

void CheckReadRoadValue(Persistent::TIStream& in, RoadQuantity quantity, double& value, RoadValueRole role,
                        std::source_location reader) {
    const double read = value;
    CheckRead(in, quantity, value, role, reader, [&in, read] { return FieldOfValue(in, read); });
}

namespace {

// Reads a number of the kind: a field that is no number the program keeps is refused
// naming the kind, as a value outside its range is.
template <class T>
T ReadOfKind(Persistent::TIStream& in, RoadQuantity quantity) {
    T value{};
    try {
        in >> value;
    } catch (const XUnreadableNumber& e) {
        throw XOutOfRoadRange(e, quantity, in.GetRoadValueRepairs() ? kNoVersionWroteIt : "");
    }
    return value;
}

}  // namespace

namespace {

// The check of the value just read from `in`, the last field.
void CheckJustRead(Persistent::TIStream& in, RoadQuantity quantity, double& value, RoadValueRole role,
                   const std::source_location& reader, double unitsPerStored = 1.0) {
    CheckRead(in, quantity, value, role, reader, [&in] { return FieldOfLastValue(in); }, unitsPerStored);
}

}  // namespace

double ReadRoadValue(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role,
                     std::source_location reader) {
    double value = ReadOfKind<double>(in, quantity);
    CheckJustRead(in, quantity, value, role, reader);
    return value;
}

double ReadRoadValueIn(Persistent::TIStream& in, RoadQuantity quantity, double unitsPerStored, RoadValueRole role,
                       std::source_location reader) {
    const double value = ReadOfKind<double>(in, quantity);
    double inUnits = value * unitsPerStored;
    CheckJustRead(in, quantity, inUnits, role, reader, unitsPerStored);
    return inUnits / unitsPerStored;
}

double ReadRoadValueOrUnbounded(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role,
                                std::source_location reader) {
    double value = ReadOfKind<double>(in, quantity);
    if (!IsUnboundedMark(value)) CheckJustRead(in, quantity, value, role, reader);
    return value;
}

int ReadRoadWhole(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role, double unitsPerStored,
                  std::source_location reader) {
    const long long value = ReadOfKind<long long>(in, quantity);
    // Wider than the field: no version wrote it.
    if (value < INT32_MIN || value > INT32_MAX)
        throw XOutOfRoadRange(FieldOfLastValue(in), quantity, static_cast<double>(value),
                              in.GetRoadValueRepairs() ? kNoVersionWroteIt : "");
    // Checked in its kind's unit; a value set to the nearest end of its range goes
    // back into the stored unit.
    double checked = static_cast<double>(value) * unitsPerStored;
    CheckJustRead(in, quantity, checked, role, reader, unitsPerStored);
    return static_cast<int>(std::lround(checked / unitsPerStored));
}

std::string TypedOutOfRoadRangeText(RoadQuantity quantity, double value) {
    return TypedOutOfRoadRangeText(quantity, ValueText(quantity, value));
}

std::string TypedOutOfRoadRangeText(RoadQuantity quantity, std::string_view typed) {
    return Capitalised(RoadRangeOf(quantity).one) + " " + std::string(typed) +
           " er utenfor det en parsell kan holde " + RoadRangeText(quantity) + ".";
}

std::string UnusualRoadValueQuestion(RoadQuantity quantity, double value) {
    const RoadRangeRow& row = RoadRangeOf(quantity);
    return Capitalised(row.one) + " " + ValueText(quantity, value) + " er uvanlig for en veg (vanligvis fra " +
           ValueText(quantity, row.usualSmallest) + " til " + ValueText(quantity, row.usualLargest) + row.unit +
           "). Vil du bruke den?";
}

void CheckRoadValue(RoadQuantity quantity, double value) {
    if (!InRoadRange(quantity, value)) throw XNotImportable(OutOfRoadRangeText(quantity, value));
}

std::string MadeOutOfRoadRangeText(RoadQuantity quantity, double value, const std::string& holder) {
    return holder + " ville f\xE5 " + RoadRangeOf(quantity).one + " " + ValueText(quantity, value) +
           ", som er utenfor det en parsell kan holde " + RoadRangeText(quantity) + ". Ingenting er endret.";
}

XMadeOutOfRoadRange::XMadeOutOfRoadRange(RoadQuantity quantity, double value, const std::string& holder)
    : std::runtime_error(MadeOutOfRoadRangeText(quantity, value, holder)), quantity_(quantity), value_(value) {}

std::optional<std::string> TypedRoadValueRefusal(RoadQuantity quantity, double value,
                                                 std::optional<std::string_view> typed) {
    if (InRoadRange(quantity, value)) return std::nullopt;
    return typed ? TypedOutOfRoadRangeText(quantity, *typed) : TypedOutOfRoadRangeText(quantity, value);
}

std::optional<RoadQuantity> RoadQuantityOfFormat(unsigned formatKind) {
    switch (formatKind) {
    case Avstand: return Q::Offset;
    case Dybde: return Q::Depth;
    case Helling: return Q::Slope;
    case Hoeyde: return Q::Height;
    case Klotoideparameter: return Q::ClothoidParameter;
    case Koordinat: return Q::Coordinate;
    case Mengde: return Q::Amount;
    case Profilnummer: return Q::Station;
    case Promille: return Q::PerMille;
    case RadiusHorisontal:
    case RadiusVertikal: return Q::Radius;
    case Stigning: return Q::Grade;
    case Tverrfall: return Q::Crossfall;
    case Tykkelse: return Q::Thickness;
    default: return std::nullopt;
    }
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    const std::size_t digits = text.size() - (!text.empty() && text.front() == '-' ? 1 : 0);
    if (digits == 0 || digits > 18) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace PSL
