#pragma once
// The undoable commands particular to the vertical alignment:
//   Hoeydeforskyv ("CVKH" 1)  raises or lowers the whole alignment;
//   FlyttTangent  ("CVKF" 2)  moves tangent i (VPI i to VPI i+1) onto a new line, the
//                             two VPIs sliding along their other tangents;
//   EndreStigning ("CVKG" 1)  gives tangent i a new gradient by turning it about VPI i.
// Each names the alignment by its text reference. A failed move leaves the alignment
// untouched and throws std::runtime_error "Flytting av tangent sviktet"; a new line
// whose gradient is outside its kind's range (Stigningsart) is refused before anything
// changes, naming the tangent and the value (PSL::XMadeOutOfRoadRange), and a stored
// one is refused by its reader (PSL::XOutOfRoadRange). IsValid
// resolves the reference as Do does (its failure text when it names nothing) and
// answers false for stored values that no alignment could take (numbers that are
// not finite, a negative tangent index).

#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"
#include "core/psl/RoadRange.h"
#include "toolkit/geometry/Geometry.h"

#include <string>

class Vertikalkurvatur;

namespace VertikalkurvaturHandling {

inline constexpr const char* kFlyttingSviktet = "Flytting av tangent sviktet";
inline constexpr const char* kHoeydeforskyvningSviktet = "Hoeydeforskyvning av vertikalkurvatur sviktet";

// A tangent's gradient is kept as a ratio (m/m), the direction of its line, and typed
// in per mille in the tangent dialog and the VPI table: the kind and the unit every
// way in holds it to, a stored or a moved line as a typed gradient.
inline constexpr PSL::RoadQuantity kStigningsart = PSL::RoadQuantity::PerMille;
inline constexpr double kPromillePerStigning = 1000.0;

// The gradient of a tangent's line in the unit of its kind; no number for a vertical
// line (or none at all), which no kind holds.
double StigningIPromille(const tkl::geometry::Line& linje);

class Hoeydeforskyv : public Action::Command {
public:
    Hoeydeforskyv() = default;
    Hoeydeforskyv(Vertikalkurvatur& kurvatur, double forskyvning);

    TAVO_PERSISTENT(Persistent::tags::CVKH, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Do() override;
    void Undo() override;
    bool IsValid() override;
    // "høydeforskyvning av vertikalkurvatur <offset> meter", the offset with as many
    // significant digits as the height format has decimals.
    std::string Description() override;

    const std::string& Referanse() const { return referanse_; }
    double Forskyvning() const { return forskyvning_; }

private:
    void Utfoer(double dh) const;

    std::string referanse_;
    double forskyvning_ = 0.0;
};

struct FlyttTangentTraits : VinkelpunktRedigering::ElementTraits {
    static const std::string& Tag() {
        static const std::string tag(Persistent::tags::CVKF);
        return tag;
    }
};

class FlyttTangent : public TabellHandling::Kommando<Vinkelpunkt, FlyttTangentTraits, VinkelpunktMemento> {
    using Base = TabellHandling::Kommando<Vinkelpunkt, FlyttTangentTraits, VinkelpunktMemento>;

public:
    static constexpr int kVersjon = 2;

    FlyttTangent() = default;
    FlyttTangent(Vertikalkurvatur& kurvatur, int tangent, const tkl::geometry::Line& nyLinje);

    int Version() const override { return kVersjon; }
    void Write(Persistent::TOStream& out) const override;
    // A stored section below version 2 has no reader: Persistent::XVersion.
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<FlyttTangent>(*this); }

    void Do() override;
    void Undo() override;
    // The old line is taken anew at every Do, so only the new one is checked.
    bool IsValid() override;
    // "forskyvning av tangent #<i+1>"
    std::string Description() override;

    const tkl::geometry::Line& NyLinje() const { return nyLinje_; }
    const tkl::geometry::Line& GammelLinje() const { return gammelLinje_; }

protected:
    Vertikalkurvatur& FinnKurvatur() const;

private:
    // Level until a line is given: a line of no direction has no gradient to keep.
    tkl::geometry::Line nyLinje_{tkl::linear_algebra::Point(0.0, 0.0), tkl::linear_algebra::Vector(1.0, 0.0)};
    tkl::geometry::Line gammelLinje_;
};

class EndreStigning : public FlyttTangent {
public:
    EndreStigning() = default;
    // The gradient is a ratio (m/m): the new line runs through VPI i with direction
    // (1, gradient).
    EndreStigning(Vertikalkurvatur& kurvatur, int tangent, double stigning);

    TAVO_PERSISTENT(Persistent::tags::CVKG, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    // "endring av stigningen til tangent #<i+1>"
    std::string Description() override;
};

}  // namespace VertikalkurvaturHandling
