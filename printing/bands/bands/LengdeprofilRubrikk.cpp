/*
 * Draws the longitudinal profile as a band of its own and stores its settings. Each drawing asks
 * the project for the height range of the stations shown, builds a world window round the middle
 * of it and then lays grid, extent lines and profile on top of each other in that window. The
 * window is kept for GiVindu, so it describes the last drawing.
 */
#include "printing/bands/bands/LengdeprofilRubrikk.h"

#include "core/psl/RoadRange.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"

#include <algorithm>
#include <cstdlib>

LengdeprofilRubrikk::LengdeprofilRubrikk(int id, Parsell* parsell) : AvgrensetRubrikk(id, parsell), tegner_(parsell) {
    tegner_.GiTerrengTegner().penn = Penn(platform::PS_SOLID, platform::RGB(50, 50, 50), 1);
    VertikalkurvaturTegner& v = tegner_.GiVertikalkurvaturTegner();
    v.SettAlternativ(VertikalkurvaturTegner::kEkstrapolering, false);
    v.SettAlternativ(VertikalkurvaturTegner::kMarkerVinkelpunkt, true);
    v.SettAlternativ(VertikalkurvaturTegner::kMarkerTangent, true);
    v.SettAlternativ(VertikalkurvaturTegner::kPaaskrift, true);
    SettAlternativ(kRutenett, true);
}

std::string LengdeprofilRubrikk::GiTittel() const { return tkl::LoadStringA(5900); }

// The unit is a tenth of a millimetre: the initial 10000 is one metre, and with 2000 left on the
// sheet the band takes 2000.
int LengdeprofilRubrikk::GiHoeyde(int, int tilgjengelig) const { return std::min(tilgjengelig, tegnehoeyde_); }

void LengdeprofilRubrikk::Tegn(platform::DC& dc, const platform::Rect& r, double x, const XYMaalestokk& maalestokk,
                               int tittelbredde) {
    TWorldDC w(dc);
    w.SettMaalestokk(maalestokk);
    const double W = w.LengdeTilVerdenX(r.right - r.left);
    const double T = w.LengdeTilVerdenX(tittelbredde);
    // The given station belongs to the right edge of the title column. As the drawing also fills
    // that column, it starts earlier: at station 100 with a column worth 40 m it starts at 60.
    const double xs = x - T;
    const double xe = xs + W;
    // Pipes and vertical alignment count in the height range only when they are drawn, so a hidden
    // part does not shift the picture.
    int flagg = Parsell::kTerreng;
    if (tegner_.alternativer & (1u << LengdeprofilTegner::kVertikalkurvatur))
        flagg |= Parsell::kVertikalkurvaturOgStikkrenner;
    if (tegner_.alternativer & (1u << LengdeprofilTegner::kLedninger)) flagg |= Parsell::kLedninger;
    ProfilOmraade o;
    if (Parsell* p = GiDokument()) o = p->GiLengdeprofilUtstrekning(xs, xe, flagg);
    const double midt = (o.minHoeyde + o.maksHoeyde) / 2.0;
    // Ten units are taken off the height, 5 at the bottom, where the origin is placed, and 5 at
    // the top.
    const double hh = w.LengdeTilVerdenY(std::abs(r.top - r.bottom) - 10) / 2.0;
    const double t = w.LengdeTilVerdenY(hoeydeforskyvning_ * 10);
    // Lowering the window lifts the drawing. Heights from 100 to 120 have their middle at 110;
    // with hh = 20 and t = 5 the window is 85 to 125, and 110 lies 25 above its bottom instead of
    // 20.
    vindu_ = WorldBox{xs, midt - t - hh, xe, midt - t + hh};
    SettOrigo(w, {r.left, r.bottom + 5}, xs, vindu_.y0);
    if (Bit(kRutenett)) rutenett_.Tegn(w, vindu_, maalestokk);
    TegnUtstrekning(w, vindu_);
    // The profile drawer has its own reference to the project, which must follow the band's before
    // it draws.
    tegner_.SettModell(GiDokument());
    tegner_.Tegn(w, vindu_);
}

void LengdeprofilRubrikk::TegnRamme(platform::DC& dc, const platform::Rect& r, int, const Penn& penn, bool lukkBunn) {
    // The title width is passed as 0 because the drawing has no separate title column.
    if (Bit(kRamme)) Rubrikk::TegnRamme(dc, r, 0, penn, lukkBunn);
}

void LengdeprofilRubrikk::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{Tag(), Version()};
    out.BeginObject(header);
    SkrivAvgrenset(out);
    out << tegner_ << rutenett_ << tegnehoeyde_ << hoeydeforskyvning_;
    out.EndObject(header);
}

void LengdeprofilRubrikk::LesObjekt(Persistent::TIStream& in) {
    const Persistent::Header header{Tag(), Version()};
    const int v = in.ReadHeader(header);
    LesAvgrenset(in);
    in >> tegner_ >> rutenett_;
    // As the profile sheet types them: the drawing's height in tenths of a millimetre
    // and its shift on the sheet in millimetres, kept as lengths on the sheet.
    tegnehoeyde_ = PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone, 0.1);
    // Version 1 has no height offset; the object's own value is left as it is.
    if (v > 1) hoeydeforskyvning_ = PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperOffset, PSL::RoadValueRole::Alone);
    // Files before version 3 end up with the frame on, whatever bits were read above.
    if (v < 3) {
        SettInnAlternativer(kRamme, kRamme);
        SettAlternativ(kRamme, true);
    }
    in.EndObject(header);
}
