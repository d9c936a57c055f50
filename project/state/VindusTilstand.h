#pragma once
// The stored state of one arranged window (the shell's ArrangertVindu), without the
// window: its placement, and the properties of its graphic window and of its
// cross-section view when it has them, and the station the window stood at. Written
// as the object "PMCW": show state, minimised x, y, maximised x, y, the normal
// rectangle as left, right, top, bottom, in version 2 then the station, in version 3
// instead a set of flags (1: a station follows, 2: a tab follows) and those values,
// then the properties objects. A window without a station is written as version 1,
// as before stations were kept, and one without a tab of its own as version 2 or 1.
// No creator: it is only ever read into an existing window, which says which
// properties objects to expect.

#include "core/persistent/Class.h"
#include "core/psl/RoadRange.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Persistent {
class TIStream;
class TOStream;
}  // namespace Persistent

namespace GrafiskVindu {
class Egenskaper;
}

// The kinds a window's stored view keeps, which only the window knows: what its
// graphic window's x and y are (plan coordinates, a profile's stations and heights,
// a cross-section's offsets and heights) and how many tabs it has.
struct Visningsarter {
    PSL::RoadQuantity senterX = PSL::RoadQuantity::Coordinate;
    PSL::RoadQuantity senterY = PSL::RoadQuantity::Coordinate;
    std::int32_t faner = 1;
};

struct VindusTilstand {
    static constexpr unsigned kNormal = 1;     // the show commands of a placement
    static constexpr unsigned kMinimert = 2;
    static constexpr unsigned kMaksimert = 3;

    unsigned visning = kNormal;
    std::int32_t minX = 0, minY = 0;
    std::int32_t maksX = 0, maksY = 0;
    std::int32_t venstre = 0, hoeyre = 0, topp = 0, bunn = 0;
    // The station a window that follows stations stood at (a table's selected row,
    // the cross-section shown); none for a window that keeps its own view.
    std::optional<double> profilnummer;
    // The tab a window of several tables shows (the quantities), when not its first.
    std::optional<std::int32_t> fane;

    bool operator==(const VindusTilstand&) const = default;

    static const std::string& StaticTag();
    static constexpr int kVersjon = 3;

    // grafisk: the graphic window's properties, or null; tverrprofil: the
    // cross-section view's properties, or null.
    void Skriv(Persistent::TOStream& out, const Persistent::Class* grafisk = nullptr,
               const Persistent::Class* tverrprofil = nullptr) const;
    // Reads into this state and into the properties objects given (each must meet
    // an object of its own class). The state is changed only when all was read.
    void Les(Persistent::TIStream& in, Persistent::Class* grafisk = nullptr,
             Persistent::Class* tverrprofil = nullptr);

    // The words for the first value of the view stored here and in the graphic
    // window's properties (null: none) that is outside its kind's range: the station
    // (a station), the tab (one of the window's), the scales (a window's scale) and
    // the centre (the kinds of arter). `vindu` names the window: "Vinduet
    // «Horisontalplan» har koordinaten -1e+15, som er utenfor ...". None when every
    // value keeps its range. A file can hold such a value (it is a number all the
    // same); the window is not to be given it.
    std::optional<std::string> UtenforOmraade(const std::string& vindu, const GrafiskVindu::Egenskaper* grafisk,
                                              const Visningsarter& arter) const;

    // The PSL text of Skriv, as a window arrangement keeps it.
    std::string SomTekst(const Persistent::Class* grafisk = nullptr,
                         const Persistent::Class* tverrprofil = nullptr) const;
    void LesTekst(const std::string& tekst, Persistent::Class* grafisk = nullptr,
                  Persistent::Class* tverrprofil = nullptr);
};
