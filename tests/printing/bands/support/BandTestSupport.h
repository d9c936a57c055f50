#pragma once
// Helpers of the band tests: a page DC in tenths of a millimetre, the calls a band
// made on it, PSL text of objects and hand-made stored records of older versions,
// and a small project with a construction extent, typical-section parameters,
// alignments, pipes and culverts.

#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/culverts/Stikkrenne.h"
#include "pipes/culverts/Stikkrenner.h"
#include "platform/RecordingDC.h"
#include "project/document/Parsell.h"
#include "tests/support/GoldenFile.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "pipes/model/Ledninger.h"
#include "typical_section/model/Normalprofil.h"
#include "typical_section/model/VegParameter.h"

#include <cmath>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace bandtest {

using Kind = platform::RecordedCall::Kind;

// A page in MM_LOMETRIC: band rectangles are page units of 0.1 mm, y up.
struct Side {
    platform::RecordingDC rec;
    Side() { rec.SetMapMode(platform::MM_LOMETRIC); }

    std::vector<platform::RecordedCall> Av(Kind kind) const { return rec.callsOf(kind); }
    std::vector<std::string> Tekster() const {
        std::vector<std::string> t;
        for (const auto& c : rec.callsOf(Kind::TextOut)) t.push_back(c.text);
        return t;
    }
    // The two-point polylines (world lines) drawn with a pen of this colour.
    std::vector<std::vector<platform::Point>> Linjer(platform::Colour farge) const {
        std::vector<std::vector<platform::Point>> v;
        for (const auto& c : rec.callsOf(Kind::Polyline))
            if (c.pen.colour == farge) v.push_back(c.points);
        return v;
    }
    const platform::RecordedCall* Tekst(const std::string& t) const {
        for (const auto& c : rec.calls())
            if (c.kind == Kind::TextOut && c.text == t) return &c;
        return nullptr;
    }
};

inline std::string PslOf(const Persistent::Class& object) {
    std::ostringstream text;
    PSL::TOStream_PSL out(text);
    out << object;
    return text.str();
}

inline void ReadPslInto(Persistent::Class& object, const std::string& psl) {
    std::istringstream text(psl);
    PSL::TIStream_PSL in(text);
    in >> object;
}

// ------------------------------------------------------------ stored records by hand

inline std::string Font(const std::string& navn, int h, int vekt = 400, int farge = 0) {
    return "FONT 2\n" + navn + "\n" + std::to_string(h) + "\n" + std::to_string(farge) + "\n" + std::to_string(vekt) +
           "\n0\n0\n0\n";
}
inline std::string Pen(int farge, int bredde, int stil = 0) {
    return "PENN 3\n" + std::to_string(farge) + "\n" + std::to_string(bredde) + "\n" + std::to_string(stil) + "\n0\n";
}
inline std::string Fill(int farge) { return "FYLL 2\n0\n0\n" + std::to_string(farge) + "\n16777215\n"; }

// A "RUBR" record of a stored version with the option bits and band id; the
// title-cell fill is white and the content fill the given colour.
inline std::string Rubr(int versjon, unsigned bits, int id, int innhold = 16777215) {
    std::string s = "RUBR " + std::to_string(versjon) + "\nTGNR 2\n" + std::to_string(bits) + "\n";
    const std::string tittel = Fill(16777215);
    const std::string fyll = Fill(innhold);
    if (versjon >= 4)
        s += std::to_string(id) + "\n" + Font("Arial", 30, 700) + tittel + fyll;
    else if (versjon == 3)
        s += std::to_string(id) + "\ngammel\n" + Font("Arial", 30, 700) + tittel + fyll + Pen(0, 1);
    else
        s += "gammel\n" + std::to_string(id) + "\n" + fyll + tittel + Pen(0, 1);
    if (versjon >= 5) s += Pen(255, 3) + "25\n";
    return s;
}

// ------------------------------------------------------------ a small project

inline void SettUtstrekning(Parsell& p, double s, double e) {
    Normalprofil* n = p.GiNormalprofil();
    n->SettUtstrekningsmodus(UtstrekningAvgrenset);
    n->SettUtstrekning(s, e);
}

inline void LeggTilStikkrenne(Parsell& p, double s, double h, int dim, double lengde, double fall) {
    auto k = std::make_unique<Stikkrenne>(s, h, lengde, dim, fall);
    unsigned at = 0;
    ASSERT_TRUE(p.GiStikkrenner()->Tilfoey(k, at));
}

// A project with something for every band between stations 1000 and 1340: a
// straight and a right-hand arc, three VPIs, terrain every 20 m, a construction
// extent from 1005 to 1330 with changing crossfall, widening and pavement, a
// gravity pipe and a pressure pipe, two culverts.
inline void FyllEksempel(Parsell& p) {
    auto* hk = p.GiHorisontalkurvatur();
    const double R = 500, s0 = 1120, s1 = 1400;
    const double v = (s1 - s0) / R;
    hk->LeggTil(std::make_unique<hkurv::Rettlinje>(tkl::linear_algebra::Point(0, 0),
                                                   tkl::linear_algebra::Point(0, s0), 0.0, s0));
    hk->LeggTil(std::make_unique<hkurv::Sirkelbue>(
        tkl::linear_algebra::Point(0, s0), tkl::linear_algebra::Point(R - R * std::cos(v), s0 + R * std::sin(v)), s0,
        s1, R));
    for (auto [s, h, r] : {std::tuple{900.0, 100.0, 0.0}, {1150.0, 106.0, 4000.0}, {1500.0, 99.0, 0.0}}) {
        auto vp = std::make_unique<Vinkelpunkt>(tkl::linear_algebra::Point(s, h), r);
        unsigned at = p.GiVertikalkurvatur()->GiAntall();
        p.GiVertikalkurvatur()->Tilfoey(vp, at);
    }
    std::ostringstream prv;
    for (int s = 980; s <= 1360; s += 20) prv << s << " 0 0 " << 101 + 3 * std::sin(s / 60.0) << "\n";
    std::istringstream in(prv.str());
    p.ImporterLagskiller(in, 0);
    SettUtstrekning(p, 1005, 1330);
    Normalprofil* n = p.GiNormalprofil();
    using namespace vegparameter;
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1100, 3.0);
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideVenstre, 1160, -4.0);
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideHoeyre, 1100, 3.0);
    n->SettParameterVerdi(KjoerebaneTverrfall, VegSideHoeyre, 1160, 4.0);
    n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, 1120, 0.0);
    n->SettParameterVerdi(Breddeutvidelse, VegSideHoeyre, 1150, 0.6);
    n->SettParameterVerdi(KjoerebaneDekkeTykkelse, VegSideVenstre, 1060, 0.04);
    n->SettParameterVerdi(KjoerebaneDekkeTykkelse, VegSideVenstre, 1090, 0.08);
    Ledninger* l = p.GiLedninger();
    while (l->GiAntall() > 0) l->Slett(0);
    auto ledning = [&](const char* navn, const char* kategori, bool trykk,
                       std::initializer_list<std::tuple<double, double, double, int, const char*>> punkter) {
        auto ny = std::make_unique<Ledning>(l, navn, kategori, trykk);
        for (auto [s, inn, ut, dim, mat] : punkter) {
            auto k = std::make_unique<Ledningsknekk>();
            k->SettProfilnummer(s);
            if (inn > 0) k->SettRoerhoeydeForegaaende(inn);
            if (ut > 0) k->SettRoerhoeydePaafoelgende(ut);
            if (dim > 0) k->SettDimensjon(dim);
            k->SettMateriell(mat);
            unsigned at = ny->GiAntall();
            ny->Tilfoey(k, at);
        }
        unsigned at = l->GiAntall();
        l->Tilfoey(ny, at);
    };
    ledning("Vann 1", "Vannledning", false,
            {{1010, 0, 98.2, 200, "PE"}, {1080, 97.9, 97.8, 200, "PE"}, {1160, 97.4, 97.3, 250, "PVC"},
             {1300, 96.5, 0, 0, ""}});
    ledning("Pumpe 1", "Pumpeledning", true, {{1030, 0, 97.0, 110, "PE"}, {1250, 96.0, 0, 0, ""}});
    LeggTilStikkrenne(p, 1060, 99.2, 600, 14, 0.02);
    LeggTilStikkrenne(p, 1230, 98.1, 800, 0, 0);
}

}  // namespace bandtest
