#pragma once
// What a road project can hold, beyond what a file can store (Storable.h): the range
// of every kind of number it keeps. One table (RoadRange.cpp) holds the ranges and
// their words; every way a number comes in passes the check of its kind before
// anything changes: typed into a dialog field or a table cell, replayed from a command
// history, read from a project file or brought in by an import. A project keeps to
// them, so that its calculation and its drawings stay finite and quick, and whatever
// the program saves it can open again. The ranges are wide enough for any real road
// and narrow enough that a walk along the road in steps of centimetres, or a grid of
// metres over its map, has a number of steps a computer counts quickly.

#include "core/psl/XRead.h"

#include <cstdint>
#include <functional>
#include <ios>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Persistent {
class TIStream;
}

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
// Lengths on a drawing's sheet, millimetres: up to the long side of the largest paper
// (4A0), so that margins, frames and columns fit a sheet.
inline constexpr double kLargestSheetLength = 2378.0;
// Drawing scales, paper length per terrain length: from 1:2000000 to 2:1, the
// scales a drawing is printed at.
inline constexpr double kSmallestScale = 5e-7;
inline constexpr double kLargestScale = 2.0;
// A window's scales reach farther out: to 1:100000000000, at which the whole range of
// plan coordinates (and the whole Earth many times over) fits in a window a
// centimetre across, so that a window can always show all of its content at once.
inline constexpr double kSmallestWindowScale = 1e-11;

// The kinds of number a project holds, for their range and the words of a refusal.
enum class RoadQuantity {
    Station,            // metres along the centre line
    Coordinate,         // metres east or north
    Height,             // metres above the datum
    Depth,              // metres below a height
    Offset,             // metres across the centre line
    Width,              // metres, a part's extent across the road
    Crossfall,          // per cent
    Grade,              // gradient as a fraction (0.05 is 5 %)
    PerMille,           // per mille
    Slope,              // a side slope's ratio (1:n, the n)
    Radius,             // metres, the sign giving the turn
    ClothoidParameter,  // metres
    Direction,          // gon
    Scale,              // a drawing scale as a factor (0.001 is 1:1000)
    WindowScale,        // a window's scale as a factor, out to a view of all the content
    PaperLength,        // millimetres on a sheet, never below 0
    PaperOffset,        // millimetres a drawing is moved on its sheet, either way
    PipeDimension,      // millimetres, a pipe's or culvert's dimension
    Count,              // a whole number of things
    Price,              // kroner
    Deviation,          // metres, a tolerance
    Thickness,          // metres, a layer's thickness
    Amount,             // an area or a volume
    Length,             // metres, a length that is never negative (a culvert's)
    Factor,             // a factor multiplying an amount (a volume's correction)
};

// One row of the table: the range a value of the kind must keep, the narrower range
// a road usually keeps (a value outside it, but inside the range, is asked about once
// where it is typed), and whether only whole numbers are values of the kind.
struct RoadRangeRow {
    RoadQuantity quantity;
    double smallest;
    double largest;
    double usualSmallest;
    double usualLargest;
    bool whole;
    const char* one;   // the value, definite form: "profilnummeret"
    const char* all;   // the range, plural: "profilnummer"
    const char* unit;  // appended to the range's ends: "" or " mm"
};

// The row of a kind.
const RoadRangeRow& RoadRangeOf(RoadQuantity quantity);

// The quantity a number format kind (TallFormatType) stands for. Every number format
// kind stands for one.
std::optional<RoadQuantity> RoadQuantityOfFormat(unsigned formatKind);

// The largest magnitude of the quantity (the larger of its ends' magnitudes).
double LargestRoadValue(RoadQuantity quantity);

// Whether the value is one a road project can hold: finite, within the range, and
// whole where the kind takes whole numbers only.
bool InRoadRange(RoadQuantity quantity, double value);

// Whether a value in range is also one a road usually has.
bool InUsualRoadRange(RoadQuantity quantity, double value);

// A value as the messages write it: "1000400", a scale "1:1000".
std::string RoadValueText(RoadQuantity quantity, double value);

// "(profilnummer fra -1000000 til 1000000)", "(målestokker fra 1:2000000 til 2:1)".
std::string RoadRangeText(RoadQuantity quantity);

// An import's words for a value outside its range: "Filen har profilnummeret 1e+15,
// som er utenfor det en parsell kan holde (profilnummer fra -1000000 til
// 1000000).".
std::string OutOfRoadRangeText(RoadQuantity quantity, double value);

// The words for a value a user typed outside its range: "Profilnummeret 1e+15 er
// utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).".
std::string TypedOutOfRoadRangeText(RoadQuantity quantity, double value);
// The same words quoting the value as it was typed ("-1e308", "1:2147483648"), not as
// the program writes it.
std::string TypedOutOfRoadRangeText(RoadQuantity quantity, std::string_view typed);

// The question for a value in range but outside the usual one: "Bredden 500 er
// uvanlig for en veg (vanligvis fra 0 til 100). Vil du bruke den?".
std::string UnusualRoadValueQuestion(RoadQuantity quantity, double value);

// For an import, a replayed command or an opened file: throws XNotImportable with
// OutOfRoadRangeText when the value is outside its range.
void CheckRoadValue(RoadQuantity quantity, double value);

// What a value read holds in place besides itself. An opening of what an older
// version saved (RoadValueRepairs) sets a value outside its range to the nearest end
// only where that changes the value alone; every reader says so of each value it
// checks (there is no default: a reader nobody looked at is refused, never repaired),
// and a value that is more than itself is refused instead.
enum class RoadValueRole {
    // The value and nothing else: nothing else in the file is placed or reckoned by
    // it, so at the end of its range every row, key and geometry stays where it was
    // (a height, a width, a crossfall, a radius of a vertical curve, a setting of a
    // drawing or a print).
    Alone,
    // Keys its row in a table sorted by it (a cross-section's, a VPI's or a pipe
    // point's station, a map point's offset): at the end of its range it would move
    // the row among the others, and rows beyond the end would fall together.
    RowKey,
    // Fixes the geometry of an element or the place of other data (a horizontal
    // element's stations, coordinates and radii, a map line's point, a pipe point's
    // offset across the road, a VPI's height, which fixes the grades to both its
    // neighbours, a chained terrain point's values, which place every point after
    // it): at the end of its range it would move more than itself.
    Geometry,
    // An end of the stretch of road where other data apply (the typical section's
    // extent): at the end of its range the stretch would be another, or shrink to one
    // station where the data apply nowhere.
    Extent,
};

// A reader's refusal of a value outside its kind's range: damage of the text, at the
// place where the value stood, so that a refusal names its line as other damage does.
// what(): OutOfRoadRangeText, and the reason an opening that sets such values to the
// nearest end of their ranges could not set this one (empty where it was not asked).
class XOutOfRoadRange : public XRead {
public:
    XOutOfRoadRange(std::streampos position, RoadQuantity quantity, double value, std::string reason = {});
    // The same of the field `written` (its place the position): where the file
    // writes the value otherwise than the words do ("1e-07" for a scale of
    // 1:10000000, a fraction for a value in per mille), they name it as written too.
    XOutOfRoadRange(const Persistent::ReadField& written, RoadQuantity quantity, double value,
                    std::string reason = {});
    // A field of the kind that is no number the program keeps (XUnreadableNumber):
    // named as it stands ("1e400", "nan"), with the words of a value outside the range.
    XOutOfRoadRange(const XUnreadableNumber& unreadable, RoadQuantity quantity, std::string reason = {});
    const char* what() const noexcept override { return text_.c_str(); }
    RoadQuantity Quantity() const { return quantity_; }
    double Value() const { return value_; }
    // "Linje 12 har profilnummeret 2000000, som er utenfor ... . Profilnummeret er
    // nøkkelen til ...": the words with `holder` in place of "Filen".
    std::string Text(const std::string& holder) const;
    // The row (from 1) of the table whose element held the value, 0 when no table
    // was being read. A table reading its elements names the row on the way out, so
    // the outermost table (the one a window shows) has the last word.
    std::uint64_t Row() const { return row_; }
    void SetRow(std::uint64_t row) { row_ = row; }

private:
    RoadQuantity quantity_;
    double value_;
    std::uint64_t row_ = 0;
    std::string reason_;
    std::string asRead_;   // the field as it stands, where no number shows it
    std::string written_;  // the field as it stands, where the words show the number otherwise
    std::string text_;
};

// The row of a table that an element's reading stands at, for a refusal of a value
// outside its range that passes on the way out (XOutOfRoadRange::SetRow); every
// reader of a table's elements reads each through it. `row` from 0.
template <class Read>
decltype(auto) ReadTableRow(std::uint64_t row, Read&& read) {
    try {
        return read();
    } catch (XOutOfRoadRange& e) {
        e.SetRow(row + 1);
        throw;
    }
}

// The words of a save refused because the open would refuse a value of the project:
// "Profilnummeret 1000400 i «horisontalkurvatur», rad 3, kan ikke lagres: en parsell
// kan bare holde profilnummer fra -1000000 til 1000000, og en fil med denne verdien
// kunne ikke åpnes igjen.". `where` is put after the value as it is ("" for none).
std::string UnsavableRoadValueText(RoadQuantity quantity, double value, const std::string& where);

// A value an opening set to the nearest end of its kind's range, and where the file
// had it.
struct RoadValueRepair {
    RoadQuantity quantity;
    double value;  // in the kind's unit
    double kept;   // what the project holds instead, in the kind's unit
    std::streampos place;
    // The kind's units in one unit of the file's line (ReadRoadValueIn, ReadRoadWhole):
    // 0.1 for a length on a sheet kept in tenths of a millimetre, 1000 for a fall kept
    // as a fraction and checked in per mille.
    double unitsPerStored = 1.0;
};

// An opening of what an older version saved: a value outside its kind's range that
// such a version could have written (finite, at most kLargestRepairable, whole where
// the kind takes whole numbers only) and that stands alone (RoadValueRole::Alone) is
// set to the nearest end of the range and listed here, rather than refused. Given to
// the stream being read (Persistent::TIStream::SetRoadValueRepairs); without it every
// such value is refused. A value no version could write, and a key or a part of the
// geometry, is refused all the same, saying why (UnrepairableReason).
class RoadValueRepairs {
public:
    // Beyond this no older version held a value of any kind: the largest ranges are
    // a hundred million metres and a thousand billion of an amount, and a number of
    // more than fifteen digits is no value a designer typed. Such a value is damage.
    static constexpr double kLargestRepairable = 1e15;
    // Whether an older version could have written the value: finite, at most
    // kLargestRepairable either way, whole where the kind takes whole numbers only.
    static bool Repairable(RoadQuantity quantity, double value);
    // Why the opening cannot set the value, outside its range, to the nearest end:
    // "Profilnummeret er nøkkelen til en rad i en tabell ...". Empty when it can.
    static std::string UnrepairableReason(RoadQuantity quantity, double value, RoadValueRole role);
    // The value of the kind nearest to `value`.
    static double Nearest(RoadQuantity quantity, double value);
    void Add(const RoadValueRepair& repair) { list_.push_back(repair); }
    const std::vector<RoadValueRepair>& List() const { return list_; }

private:
    std::vector<RoadValueRepair> list_;
};

// "bredden -0.5 blir 0 (bredder fra 0 til 10000)": a repaired value in a list. The
// list names the line of the file, so the value and its range are written as the line
// holds them: a length on a sheet kept in tenths of a millimetre as "lengden på
// papiret 237800 blir 23780 (lengder på papiret fra 0 til 23780 tideler mm)", a
// culvert's fall kept as a fraction as "fallet 10 blir 1 (fall som brøk fra -1 til 1)".
std::string RoadValueRepairText(const RoadValueRepair& repair);

// The words of XOutOfRoadRange with its place: "Linje 12 har profilnummeret 1e+15, som
// er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).".
std::string OutOfRoadRangeText(RoadQuantity quantity, double value, const std::string& holder);

// Whether a value is the mark a project keeps where a value is not given or a range
// is open: the largest single-precision value, either sign (once written with 15
// digits, it reads back a little off that value). It is no number of a kind.
bool IsUnboundedMark(double value);

// For every reader of what a project, a command history or a preset holds: the value
// just read from `in`, refused there (XOutOfRoadRange) when it is outside its kind's
// range, or set to the nearest end of it when the stream takes such values
// (RoadValueRepairs). The one check of each number that comes in by a file; a save
// reads what it wrote back through the same checks before it replaces a file.
// `role`: what else the value holds in place (RoadValueRole); anything but Alone is
// refused rather than set to the nearest end. Every reader says it, in the reads
// below alike: none has a default. `reader`: where the reader checks the value, for
// whoever walks the readers (RoadValueReadVisit); left to its default.
void CheckReadRoadValue(Persistent::TIStream& in, RoadQuantity quantity, double& value, RoadValueRole role,
                        std::source_location reader = std::source_location::current());
// The same for a value read earlier, the field `field` (FieldOfReadValue), whose kind
// the reader learns only after it: a two-part table names its centre row after its rows.
void CheckReadRoadValueAt(Persistent::TIStream& in, const Persistent::ReadField& field, RoadQuantity quantity,
                          double& value, RoadValueRole role,
                          std::source_location reader = std::source_location::current());
// For a reader that checks what it read only once it learns its kinds, and then drops
// it rather than refusing the file (a window's stored view, whose kinds only the
// window knows): whether the value keeps its kind's range, told to whoever watches
// (RoadValueReadWatch) as the other checks of a reader are.
bool ReadValueKeepsRoadRange(RoadQuantity quantity, double value);
// The field of the value just read from `in` (where it stood, as written), for a
// check made later.
Persistent::ReadField FieldOfReadValue(Persistent::TIStream& in);
// Reads a number of the kind from `in` and checks it so.
double ReadRoadValue(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role,
                     std::source_location reader = std::source_location::current());
// A value kept in another unit than its kind's (a culvert's fall, kept as a ratio of
// heights and typed in per mille): read, and checked as `unitsPerStored` times the
// number stored, so that it keeps the range and the words it is typed with.
double ReadRoadValueIn(Persistent::TIStream& in, RoadQuantity quantity, double unitsPerStored, RoadValueRole role,
                       std::source_location reader = std::source_location::current());
// The same where the project may keep the mark of a value not given or an open end
// (IsUnboundedMark) instead: the mark is read as it is.
double ReadRoadValueOrUnbounded(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role,
                                std::source_location reader = std::source_location::current());
// A whole number of the kind: read wide, refused when it does not fit the kind (and so
// never wraps into the field). A whole number kept in another unit than its kind's
// (a margin in tenths of a millimetre) is checked as `unitsPerStored` times it.
int ReadRoadWhole(Persistent::TIStream& in, RoadQuantity quantity, RoadValueRole role, double unitsPerStored = 1.0,
                  std::source_location reader = std::source_location::current());

// Every number a reader checks, told to whoever watches (tests that compare the kind
// a value is read with to the kind its field and cell keep): its kind and its value in
// the kind's unit. One watcher at a time; while an object of this class lives.
class RoadValueReadWatch {
public:
    explicit RoadValueReadWatch(std::function<void(RoadQuantity, double)> watcher);
    ~RoadValueReadWatch();
    RoadValueReadWatch(const RoadValueReadWatch&) = delete;
    RoadValueReadWatch& operator=(const RoadValueReadWatch&) = delete;

private:
    std::function<void(RoadQuantity, double)> previous_;
};

// A value a reader checks, as the check is told of it: where the reader checks it (its
// source file and line), its kind and its role.
struct RoadValueRead {
    std::source_location reader;
    RoadQuantity quantity;
    RoadValueRole role;
    // The kind's units in one unit of the file (RoadValueRepair::unitsPerStored).
    double unitsPerStored = 1.0;
};

// For a test that walks every reader of a value of a kind, from the checks themselves
// rather than from a list: while an object of this class lives, each check of a value
// read (CheckReadRoadValue and the reads above) is first told to `visitor`, which may
// put another value in its place, as if the file held it; the check then takes that
// one. One visitor at a time.
class RoadValueReadVisit {
public:
    explicit RoadValueReadVisit(std::function<void(const RoadValueRead&, double& value)> visitor);
    ~RoadValueReadVisit();
    RoadValueReadVisit(const RoadValueReadVisit&) = delete;
    RoadValueReadVisit& operator=(const RoadValueReadVisit&) = delete;

private:
    std::function<void(const RoadValueRead&, double&)> previous_;
};

// A command's refusal of a value it would make outside its kind's range. What a
// calculation or a move makes of typed values (stations counted on from a start, a
// height shifted by an amount) is held to the kind's range as a typed value is, and
// before anything changes: a project never holds what it could not open again.
// what(): MadeOutOfRoadRangeText.
class XMadeOutOfRoadRange : public std::runtime_error {
public:
    XMadeOutOfRoadRange(RoadQuantity quantity, double value, const std::string& holder);
    RoadQuantity Quantity() const { return quantity_; }
    double Value() const { return value_; }

private:
    RoadQuantity quantity_;
    double value_;
};

// "Element 3 (sirkelbue) ville få profilnummeret 1000400, som er utenfor det en
// parsell kan holde (profilnummer fra -1000000 til 1000000). Ingenting er endret."
std::string MadeOutOfRoadRangeText(RoadQuantity quantity, double value, const std::string& holder);

// The one check of what a command makes: throws XMadeOutOfRoadRange naming the
// holder (`holder()` gives its words, asked only for a refusal) when the value is
// outside its kind's range.
template <class Holder>
void CheckMadeRoadValue(RoadQuantity quantity, double value, Holder&& holder) {
    if (!InRoadRange(quantity, value)) throw XMadeOutOfRoadRange(quantity, value, holder());
}

// For a dialog or table: the words of TypedOutOfRoadRangeText when the value is outside
// its range, else nothing; quoting `typed` when given (the text the value was read
// from).
std::optional<std::string> TypedRoadValueRefusal(RoadQuantity quantity, double value,
                                                 std::optional<std::string_view> typed = std::nullopt);

// A typed whole number, read into a wide type: the value when the text (blanks around
// it allowed) is one whole number of up to 18 digits with an optional sign, else
// nothing ("1e15", "12abc" and "1.5" are none). Whether the value fits its field is the
// kind's range's to say (InRoadRange), so "2147483648" is read as what it is and never
// wraps.
std::optional<long long> ParseWholeNumber(std::string_view text);

}  // namespace PSL
