#pragma once
// GrafiskVindu::Egenskaper: the view settings of a graphic window that outlive the
// window: the scale pair, the view centre, the grid switch with the grid setup and
// the rulers switch. Saved with the project, copied, and stored as a named preset;
// the properties of every window kind derive from it and add their drawers.
//
// Stored form ("GVES" 3): the scale as an "XYMS" object, the centre as a "VKTR"
// value, the grid switch, the grid setup as an "RSTG" object, the rulers switch.
// Older versions: below 3 the scale is two "MSTK" objects (x, then y); below 2
// there is no rulers switch and the field keeps its value.
//
// A derived window kind writes this part as a nested object: it calls
// Egenskaper::Write (header "GVES" 3 whatever the derived tag is) or, when it
// frames the part itself, Skriv and Les with the stored version.

#include "core/persistent/ClassDeclaration.h"
#include "core/persistent/Persistent.h"
#include "core/psl/RoadRange.h"
#include "toolkit/geometry/LinearAlgebra.h"
#include "ui/grid/RutenettSystemTegner.h"
#include "ui/scale/Maalestokk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace GrafiskVindu {

class Egenskaper : public Persistent::Class {
public:
    TAVO_PERSISTENT(Persistent::tags::GVES, 3)

    // Scale 1:100 both ways, centre (0, 0), grid on with the default grid setup
    // (no line style switched on), rulers on.
    Egenskaper() = default;
    Egenskaper(const Egenskaper&) = default;
    Egenskaper& operator=(const Egenskaper&) = default;

    // The "GVES" object, also when called for the base part of a derived kind.
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The fields alone: in the current layout, and in the layout of a stored
    // version (1 to 3).
    void Skriv(Persistent::TOStream& out) const;
    void Les(Persistent::TIStream& in, int versjon);

    // A value of the view that a window kind keeps besides the scales and the
    // centre, with its kind.
    struct Visningsverdi {
        PSL::RoadQuantity art;
        double verdi;
    };
    // The values of the view the window kind adds (a cross-section window's offset
    // from its reference point): checked with the scales and the centre wherever a
    // stored view is (VisningUtenfor). None here.
    virtual std::vector<Visningsverdi> FlereVisningsverdier() const { return {}; }

    XYMaalestokk maalestokk{0.01, 0.01};
    tkl::linear_algebra::Point senter{0.0, 0.0};
    bool rutenettPaa = true;
    RutenettSystemTegner rutenett;
    bool linjalerPaa = true;
};

// The words for the first value of the view the properties hold that is outside its
// kind's range: the scale both ways (a window's scale), then the centre (its x and y
// of the kinds the window gives them), then what the window kind adds
// (Egenskaper::FlereVisningsverdier), for `holder` ("Vinduet «Horisontalplan»
// har koordinaten -1e+15, som er utenfor ..."). None when the view is one a window
// can have. Every stored view passes here before a window is given it: a window's
// state in a project file, and the standard preset. Each check is told to whoever
// watches the reads (RoadValueReadWatch), as a reader's own checks are.
std::optional<std::string> VisningUtenfor(const Egenskaper& e, PSL::RoadQuantity senterX, PSL::RoadQuantity senterY,
                                          const std::string& holder);

// The user's standard preset over `e` (read into a copy first): taken when it reads
// completely, `tar` (when given) takes it and its view is in its kinds' ranges. A
// preset whose view is outside them leaves `e` as it was (the window's built-in
// standard view) and gives the words naming the value (VisningUtenfor, held by
// "Standardoppsettet"); nothing otherwise.
std::optional<std::string> LesStandardoppsett(Egenskaper& e, PSL::RoadQuantity senterX, PSL::RoadQuantity senterY,
                                              const std::function<bool(const Egenskaper&)>& tar = {});

// The message of a window opened on its standard view in place of a stored one: the
// stored view (`hva`: "vindusarrangementet til ...", "standardoppsettet til ...")
// could not be used, `utenfor` names each value outside its range, one a line.
std::string StandardvisningMelding(const std::string& hva, const std::vector<std::string>& utenfor);

}  // namespace GrafiskVindu
