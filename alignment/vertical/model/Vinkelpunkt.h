#pragma once
// One vertical point of intersection (VPI): the corner of the tangent polygon of the
// longitudinal profile, given by a station (x), an elevation (y) and the radius of
// the parabolic curve that smooths the corner.
//
// A VPI knows its two neighbours (the document links them) and computes everything
// from itself and them: the curve, the elevation over its own stretch of the station
// axis, curvature, slope length and validity. The curve is computed lazily and cached
// through Beregning; every change clears the cache of the VPIs it affects.
//
// Gradients are ratios (m/m).

#include "core/calc/Beregning.h"
#include "core/persistent/ClassDeclaration.h"
#include "toolkit/geometry/Geometry.h"

#include <memory>
#include <string>

class Vinkelpunkt : public Beregning,
                    public tkl::linear_algebra::Point,
                    public virtual Persistent::Class {
public:
    using Point = tkl::linear_algebra::Point;

    // Below this radius a VPI has no curve.
    static constexpr double kMinRadius = 0.01;
    // Gradients that differ by less than this give no curve.
    static constexpr double kMinGradientendring = 0.001;
    // The steepest tangent allowed next to a VPI (a ratio).
    static constexpr double kMaksStigning = 100.0;

    Vinkelpunkt() = default;
    Vinkelpunkt(const Point& punkt, double radius);
    // Copies station, elevation and radius; nothing computed, no links.
    Vinkelpunkt(const Vinkelpunkt& other);
    // Copies station, elevation and radius; the links stay. Invalidates this VPI and
    // both neighbours.
    Vinkelpunkt& operator=(const Vinkelpunkt& other);
    // Unlinks itself first.
    ~Vinkelpunkt() override;

    // Equal station, elevation and radius.
    bool operator==(const Vinkelpunkt& other) const;
    // The table key: the station.
    double TableKey() const { return x; }

    double GiRadius() const { return radius_; }
    void SettRadius(double radius);
    // New station and elevation; invalidates this VPI and both neighbours.
    void SettPunkt(const Point& punkt);
    // elevation += dh; invalidates this VPI only (the whole alignment is shifted).
    void ForskyvHoeyde(double dh);
    const Point& GiPunkt() const { return *this; }

    // --- the neighbour chain (the document keeps it) -------------------------
    Vinkelpunkt* GiForrige() const { return forrige_; }
    Vinkelpunkt* GiNeste() const { return neste_; }
    // Joins the neighbours to each other and leaves the chain.
    void KobleFra();
    // Links in after v (null: stays alone).
    void KobleEtter(Vinkelpunkt* v);
    // Links in before v (null: stays alone).
    void KobleFoer(Vinkelpunkt* v);

    // --- queries ----------------------------------------------------------------
    // Curve start and end (station, elevation); the VPI point when there is no
    // curve or the calculation fails.
    Point GiKurvestart();
    Point GiKurveslutt();
    // The computed parabola: y(t) = a t^2 + b t + c + curve-start elevation, t from
    // the curve start station.
    const tkl::geometry::Parabola& GiParabel() { Beregn(); return parabel_; }
    // Elevation of the profile at a station as seen from this VPI. Throws
    // Beregning::XOK when the curve cannot be computed, and
    // tkl::geometry::Line::XVertical when a tangent it needs is vertical.
    double GiHoeyde(double profilnummer);
    // Curvature (1/m, negative on a crest) inside the curve; 0 elsewhere.
    double GiKrumning(double profilnummer);
    // Slope length between two stations over this VPI's stretch of the profile: exact
    // on the tangents, a 10-chord polygon on the curve.
    double GiSkraalengde(double fra, double til);
    // Gradient of the tangent to the next VPI; for the last VPI the tangent from the
    // previous one; 0 for a lone VPI.
    double GiStigning() const;
    // With both neighbours: the outgoing gradient is greater than the incoming one.
    bool ErLavbrekk() const;
    // The radius whose curve passes at vertical distance e from the VPI point, and
    // the radius whose curve starts or ends at station t. Both need both neighbours
    // and two different gradients (Beregning::XError otherwise).
    double RadiusFraPilhoeyde(double e) const;
    double RadiusFraKurvepunkt(double t) const;

    // Whether a radius is refused for its sign: below zero (a vertical curve's radius
    // has none: the gradients on either side tell a crest from a sag). The one test of
    // the sign, for the VPI's validity and the edits' words alike.
    static bool ErNegativRadius(double radius);

    // Validity among the neighbours: finite station, elevation and radius, a
    // non-negative radius, curves separated from the neighbours' by a tangent of
    // positive length, tangents at most 100 steep.
    bool ErGyldig();
    // Why a VPI is not valid, in words for a message ("stigningen mot neste
    // vinkelpunkt blir 262.9, brattere enn 100"); empty when it is. The one list of
    // the rules ErGyldig keeps.
    std::string Feil();
    // Whether the candidate's values would be valid in this VPI's place, and why not.
    bool ErGyldigErstatning(const Vinkelpunkt& kandidat);
    std::string FeilSomErstatning(const Vinkelpunkt& kandidat);

    // --- stored form ("VVPT", 1) ---------------------------------------------------
    TAVO_PERSISTENT(Persistent::tags::VVPT, 1)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

protected:
    bool UtfoerBeregning() override;

private:
    // Incoming and outgoing gradients (both neighbours required).
    double Inn() const;
    double Ut() const;
    void Ugyldig();
    void UgyldigMedNaboer();
    void BeregnKurve();

    double radius_ = 0.0;
    tkl::geometry::Parabola parabel_;
    Point kurvestart_;
    Point kurveslutt_;
    Vinkelpunkt* forrige_ = nullptr;
    Vinkelpunkt* neste_ = nullptr;
};
