#pragma once
// VertikalkurvaturTegner: draws one vertical alignment into a world DC (stations
// along x, elevations along y): the line (tangents and parabolic curves), marks
// at the VPIs (circle, curve-point ticks, tangent lines) and three label kinds
// (VPI station, radius, gradient). Inside the owner's defined range [from, to]
// the line uses pen 0; outside it is drawn only with option 0 (extrapolation),
// with pen 1. The model and the interval are set by the owner before drawing;
// they are neither copied by assignment nor stored. A label that would cover one
// already on the surface is left out (the VPI and radius labels are placed before
// the gradients).
//
// Option bits: 0 extrapolation, 1 marks, 2 VPI circle, 3 curve ticks, 4 tangent
// lines, 5 labels, 6 VPI label, 7 VPI label prefix, 8 radius label, 9 radius
// prefix, 10 gradient label, 11 gradient prefix, 12 gradient unit, 13 per mille,
// 14 degrees (wins over 13); neither 13 nor 14: m/m.

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <string>
#include <vector>

class Vertikalkurvatur;
class Vinkelpunkt;

class VertikalkurvaturTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::VKTG, 3)

    enum Valg {
        kEkstrapolering = 0,
        kMarkering = 1,
        kMarkerVinkelpunkt = 2,
        kMarkerKurvepunkt = 3,
        kMarkerTangent = 4,
        kPaaskrift = 5,
        kPaaskriftVinkelpunkt = 6,
        kLedetekstVinkelpunkt = 7,
        kPaaskriftRadius = 8,
        kLedetekstRadius = 9,
        kPaaskriftStigning = 10,
        kLedetekstStigning = 11,
        kBenevning = 12,
        kPromille = 13,
        kGrader = 14,
    };
    static constexpr std::uint32_t kStandardAlternativer = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) |
                                                           (1u << 5) | (1u << 6) | (1u << 8) | (1u << 9) |
                                                           (1u << 10) | (1u << 12) | (1u << 13);

    // The settings block. Built on its own it holds five black width-0 solid pens,
    // empty texts, default fonts and black; the drawer's constructor sets the
    // drawer's defaults (StandardOppsett).
    struct Oppsett {
        Penn penn[5];
        std::string vinkelpunktTekst;
        Skrift vinkelpunktSkrift;
        std::string radiusTekst;
        Skrift radiusSkrift;
        std::string stigningTekst;
        Skrift stigningSkrift;
        LagretFarge tekstfarge = platform::RGB(0, 0, 0);

        static Oppsett StandardOppsett();
        // The fields in the layout of the stored drawer version.
        void Les(Persistent::TIStream& in, int versjon);
        void Skriv(Persistent::TOStream& out) const;
        bool operator==(const Oppsett&) const = default;
    };

    VertikalkurvaturTegner(Vertikalkurvatur* modell = nullptr, double fra = 0.0, double til = 0.0);
    // Copies option bits and settings; the copy has no model and the interval 0..0.
    VertikalkurvaturTegner(const VertikalkurvaturTegner& other);
    // Copies option bits and settings; model and interval stay.
    VertikalkurvaturTegner& operator=(const VertikalkurvaturTegner& other);

    void SettModell(Vertikalkurvatur* modell) { modell_ = modell; }
    Vertikalkurvatur* GiModell() const { return modell_; }
    Oppsett& GiOppsett() { return oppsett_; }
    const Oppsett& GiOppsett() const { return oppsett_; }

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;
    std::unique_ptr<VertikalkurvaturTegner> Klon() const;

    // rect is the visible world area; only its stations (x0, x1) count. Marks,
    // line, VPI and radius labels, gradient labels, in that order.
    virtual void Tegn(TWorldDC& dc, const WorldBox& rect) const;
    virtual void TegnLinje(TWorldDC& dc, const WorldBox& rect) const;
    virtual void TegnMarkering(TWorldDC& dc, const WorldBox& rect) const;
    virtual void TegnPaaskrift(TWorldDC& dc, const WorldBox& rect) const;
    virtual void TegnStigning(TWorldDC& dc, const WorldBox& rect) const;

    // The stations of a curve (s0..s1) sampled so that no chord strays more than
    // kKordeAvvik (metres on paper) from the parabola, given the curve's
    // curvature (1/R, 1/m) and the surface's vertical scale (paper m per m).
    // At least 2 steps, at most kMaksSteg.
    static int AntallSteg(double lengde, double krumning, double vertikalMaalestokk);
    static constexpr double kKordeAvvik = 0.0002;
    static constexpr int kMaksSteg = 4000;

private:
    void TegnStrekning(TWorldDC& dc, double a, double b, const Penn& penn) const;
    void LeggTilKurvepunkter(TWorldDC& dc, Vinkelpunkt& vp, double a, double b,
                             std::vector<platform::Point>& punkter) const;
    void MarkerStrekning(TWorldDC& dc, double a, double b) const;
    void MarkerVinkelpunkt(TWorldDC& dc, Vinkelpunkt& vp, double a, double b) const;
    // The visible range narrowed to the defined range unless extrapolating.
    void Omraade(const WorldBox& rect, double& a, double& b) const;
    // Splits [a, b] by the defined range and calls f(a, b, inside) for each piece
    // that is to be drawn.
    template <class F>
    void DelOpp(double a, double b, F f) const;

    Vertikalkurvatur* modell_ = nullptr;
    Oppsett oppsett_;
};
