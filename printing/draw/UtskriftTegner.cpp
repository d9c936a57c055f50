#include "printing/draw/UtskriftTegner.h"

#include "core/psl/RoadRange.h"
#include "core/psl/Storable.h"
#include "printing/job/Utskrift.h"
#include "project/document/Parsell.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/draw/ValgtPenn.h"

#include <algorithm>
#include <cmath>

namespace {

// Page positions from stored sizes and margins, worked out in 64 bits and kept
// within a billion tenths of a millimetre (100 km): a damaged file cannot make
// them overflow.
int Klem(long long verdi) {
    constexpr long long kGrense = 1000000000;
    return static_cast<int>(std::clamp(verdi, -kGrense, kGrense));
}

}  // namespace

UtskriftTegner::UtskriftTegner(Utskrift* utskrift)
    : rammepenn(platform::RGB(128, 128, 128), 4), utskrift_(utskrift) {
    if (utskrift_) {
        SettAlternativ(1, true);
        SettAlternativ(2, true);
        tittelfelt.SettInfo(&utskrift_->GiInfo());
    }
    tittelfelt.SettAlternativ(0, true);
    rutenett.SettAlternativ(4, true);
}

double UtskriftTegner::NesteSide(double) const { return kIngenNesteSide; }

void UtskriftTegner::OppdaterTittelfelt() { tittelfelt.SettInfo(utskrift_ ? &utskrift_->GiInfo() : nullptr); }

void UtskriftTegner::SettMaalestokk(const XYMaalestokk& xy) {
    maalestokk = xy;
    lagretMaalestokk_.reset();
    sisteMaalestokker.Tilfoey(xy);
}

void UtskriftTegner::TegnMedMaalestokk(const XYMaalestokk& xy) {
    if (!lagretMaalestokk_) lagretMaalestokk_ = maalestokk;
    maalestokk = xy;
}

void UtskriftTegner::VelgMaalestokk(const XYMaalestokk& xy) {
    if (!(xy == maalestokk)) SettMaalestokk(xy);
}

void UtskriftTegner::TegnPaaSide(int bredde, int hoeyde) {
    if (!lagretSide_) lagretSide_ = sidestoerrelse;
    sidestoerrelse = {bredde, hoeyde};
}

void UtskriftTegner::SettRutenett(const RutenettSystemTegner& grid) {
    rutenett = grid;
    rutenett.SettAlternativ(4, true);
}

platform::Rect UtskriftTegner::GiTegneflate() {
    OppdaterTittelfelt();
    const long long W = sidestoerrelse.cx;
    const long long H = sidestoerrelse.cy;
    const long long f = Bit(2) ? 1 : 0;
    const long long th = Bit(1) ? tittelfelt.GiStoerrelse().cy : 0;
    return platform::Rect{
        Klem(arkmarger.venstre + f * rammemarger.venstre),
        Klem(H - arkmarger.topp - f * rammemarger.topp),
        Klem(W - arkmarger.hoeyre - f * rammemarger.hoeyre),
        Klem(arkmarger.bunn + ((Bit(1) || Bit(2)) ? static_cast<long long>(rammemarger.bunn) : 0LL) + th),
    };
}

void UtskriftTegner::TegnSide(platform::DC& dc, double, double) {
    const long long W = sidestoerrelse.cx;
    const long long H = sidestoerrelse.cy;
    const int hoeyreKant = Klem(W - arkmarger.hoeyre);
    const int bunn = Klem(arkmarger.bunn);
    if (Bit(2)) {
        ValgtPenn penn(dc, rammepenn);
        const platform::Brush forrige = dc.SelectBrush(platform::Brush::null());
        dc.Rectangle({Klem(arkmarger.venstre), Klem(H - arkmarger.topp), hoeyreKant, bunn});
        dc.SelectBrush(forrige);
    }
    if (Bit(1)) {
        OppdaterTittelfelt();
        const platform::Size tf = tittelfelt.GiStoerrelse();
        tittelfelt.Tegn(dc, {Klem(static_cast<long long>(hoeyreKant) - tf.cx), bunn});
    }
    // The stamp reads upwards along the frame's right edge from its bottom corner,
    // in the sheet margin beside the frame.
    const Skrift stempel("Arial Narrow", 20, platform::RGB(64, 64, 64), 400, false, false, false);
    ValgtSkrift skrift(dc, stempel, 900, platform::TRANSPARENT);
    const unsigned forrigeJustering = dc.SetTextAlign(platform::TA_LEFT | platform::TA_TOP);
    dc.TextOut({hoeyreKant + 2, bunn}, GiSidestempel());
    dc.SetTextAlign(forrigeJustering);
}

std::string UtskriftTegner::GiSidestempel() const {
    std::string s = std::string(tkl::ProductName()) + " " + tkl::FileVersion();
    const unsigned maske = tkl::FileFlagsMask();
    const unsigned flagg = tkl::FileFlags();
    if ((maske & flagg & tkl::VS_FF_PRERELEASE) != 0) s += " Prerelease";
    if ((maske & flagg & tkl::VS_FF_PATCHED) != 0) s += " Patch";
    if (utskrift_ && utskrift_->GiParsell()) {
        // The name is Windows-1252 text already: its last component is what follows
        // the last folder separator, whatever characters it holds.
        const std::string& fil = utskrift_->GiParsell()->GiAdmInfo().GiFilnavn();
        const auto skille = fil.find_last_of("/\\");
        const std::string navn = skille == std::string::npos ? fil : fil.substr(skille + 1);
        if (!navn.empty()) s += ", " + tkl::LoadStringA(3105) + ": " + navn;
    }
    return s;
}

std::string UtskriftTegner::Arkfelt(const std::string& felt, const std::string& ark) const {
    std::string tekst = "\xAB" + felt + "\xBB p\xE5 arket " + ark;
    if (utskrift_ && !utskrift_->GiTittel().empty()) tekst += " i utskriften \xAB" + utskrift_->GiTittel() + "\xBB";
    return tekst;
}

void UtskriftTegner::Write(Persistent::TOStream& out) const {
    // Its own tag also under a job kind, which writes its object around this one.
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    Tegner::Write(out);
    const platform::Size side = lagretSide_.value_or(sidestoerrelse);
    out << side.cx << side.cy;
    out << arkmarger.venstre << arkmarger.hoeyre << arkmarger.topp << arkmarger.bunn;
    out << rammemarger.venstre << rammemarger.hoeyre << rammemarger.topp << rammemarger.bunn;
    out << rammepenn << tittelfelt;
    const XYMaalestokk skala = lagretMaalestokk_.value_or(maalestokk);
    PSL::WriteNamed(Arkfelt("M\xE5lestokk", "Generelt"), [&] { out << skala << sisteMaalestokker; });
    out << rutenett;
    out.EndObject(header);
}

void UtskriftTegner::Read(Persistent::TIStream& in) {
    // Its own tag also under a job kind, which writes its object around this one.
    const Persistent::Header header{StaticTag(), kVersion};
    const int versjon = in.ReadHeader(header);
    UtskriftTegner ny(*this);
    ny.Tegner::Read(in);
    in >> ny.sidestoerrelse.cx >> ny.sidestoerrelse.cy;
    ny.lagretSide_.reset();
    ny.lagretMaalestokk_.reset();
    // Margins in tenths of a millimetre, keeping the range of lengths on a sheet as
    // they are typed.
    for (Marger* m : {&ny.arkmarger, &ny.rammemarger})
        for (int* margin : {&m->venstre, &m->hoeyre, &m->topp, &m->bunn})
            *margin = PSL::ReadRoadWhole(in, PSL::RoadQuantity::PaperLength, PSL::RoadValueRole::Alone,
                                            1.0 / kTiendelerPerMm);
    in >> ny.rammepenn >> ny.tittelfelt;
    if (versjon >= 2) {
        // The sheet's scale, and those it had lately, keep the range of a print's
        // scales as the general page types them.
        ny.maalestokk.LesSom(in, PSL::RoadQuantity::Scale);
        ny.sisteMaalestokker.LesSom(in, PSL::RoadQuantity::Scale);
        in >> ny.rutenett;
    }
    ny.rutenett.SettAlternativ(4, true);
    in.EndObject(header);
    *this = ny;
}
