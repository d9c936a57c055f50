#pragma once
// The horizontal-plan drawing, the project's third print job: the plan drawer on one
// sheet at a chosen scale, centred on the printed part of the centre line or on a
// point the user gives, with the coordinate grid under it.
//
// HorisontalplanUtskriftTegner ("HPUT" 3): the page drawer with a plan drawer (print
// pens one tenth of a millimetre wide) and the sheet's centre. Option bit 3 draws the
// grid, bit 4 ("Sentrert i tegneområdet") puts the centre at the point half way
// along the centre line over the printed stations at every drawing, and keeps it.
// Bit 5 fits the scale at every drawing: the largest standard scale (1:100, 1:200,
// 1:500, 1:1000, ...) at which the centre line over the printed stations lies whole
// in the drawing area round the centre, kept as the drawer's scale and written into
// the title block. A new drawer fits; a scale the user sets on the general page
// turns fitting off. Version 1 had no centre: it reads as centred on (0, 0).
// Versions 1 and 2 knew no fitting: a drawer stored with the default scale 1:1000
// reads as fitting, one with a scale of its own keeps it.
//
// HorisontalplanUtskrift ("HPUS" 1): the job, an Utskrift with this page drawer. Its
// settings sheet (string 8500 "Horisontalplantegning") is the print services'
// (PlanSheet).

#include "core/persistent/ClassDeclaration.h"
#include "plan_view/draw/HorisontalplanTegner.h"
#include "printing/draw/UtskriftTegner.h"
#include "printing/job/Utskrift.h"

#include <functional>
#include <optional>

class HorisontalplanUtskriftTegner : public UtskriftTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::HPUT, 3)
    static constexpr int kRutenett = 3;
    static constexpr int kSentrert = 4;
    static constexpr int kTilpasset = 5;
    // The scale of a new drawer, before it is first fitted.
    static constexpr double kStandardMaalestokk = 0.001;

    explicit HorisontalplanUtskriftTegner(Utskrift* utskrift = nullptr);
    HorisontalplanUtskriftTegner(const HorisontalplanUtskriftTegner&) = default;
    HorisontalplanUtskriftTegner& operator=(const HorisontalplanUtskriftTegner&) = default;

    // The grid under the plan, the plan, then frame, title block and stamp. Errors of
    // the plan drawer pass to the caller, so that a half-drawn page is not taken for a
    // printed one.
    void TegnSide(platform::DC& dc, double startstasjon, double sluttstasjon) override;
    // Sets the world DC up for the page (scales, origin) and answers the world window
    // that falls on the drawing area; centres first when bit 4 is set, then fits the
    // scale when bit 5 is.
    WorldBox Plasser(TWorldDC& w, const platform::Rect& tegneflate, double startstasjon, double sluttstasjon);
    // A scale other than the present one is the user's: fitting stops.
    void VelgMaalestokk(const XYMaalestokk& xy) override;
    // The denominator of the largest standard scale (1, 2 or 5 times a power of ten,
    // from 100) at which a box of bredde x hoeyde metres fits a drawing area that
    // holds flateBredde x flateHoeyde metres at the scale 1:1; 0 when none does.
    static double StandardNevner(double bredde, double hoeyde, double flateBredde, double flateHoeyde);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // The centre the page is drawn around. A centred page is drawn around the
    // middle of its stretch of the centre line, which Plasser puts here; the centre
    // stored is the one read or typed (SettSenter) all the same.
    void SettSenter(tkl::linear_algebra::Point p) {
        senter = p;
        lagretSenter_.reset();
    }

    HorisontalplanTegner plan;
    tkl::linear_algebra::Point senter{0.0, 0.0};

private:
    // The stored centre, while a centred page is drawn around another one.
    std::optional<tkl::linear_algebra::Point> lagretSenter_;
};

class HorisontalplanUtskrift : public Utskrift {
public:
    TAVO_PERSISTENT(Persistent::tags::HPUS, 1)
    // String 5139 "Horisontalplan": the title the project gives the job.
    static constexpr int kTittel = 5139;

    // The creator's job: no title, no project, its own printer.
    HorisontalplanUtskrift();
    HorisontalplanUtskrift(const std::string& tittel, Parsell* parsell, Skriver* skriver = nullptr);

    HorisontalplanUtskriftTegner& GiPlanTegner() const;

    int Egenskaper(QObject* parent) override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    HorisontalplanUtskrift(const HorisontalplanUtskrift& kilde) : Utskrift(kilde) {}
};

// Makes the horizontal plan the third job of every new project (and takes it back).
void InstallerHorisontalplanUtskrift();
void AvinstallerHorisontalplanUtskrift();
