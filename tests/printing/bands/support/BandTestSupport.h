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
#include "tests/support/TestEnvironment.h"
#include "typical_section/model/Normalprofil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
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

// The golden file tests/data/printing/bands/<name>; TAVO_UPDATE_GOLDEN=1 writes it.
inline std::string Golden(const std::string& name, const std::string& actual) {
    const auto path = tavo::test::dataDir() / "printing" / "bands" / name;
    if (const char* update = std::getenv("TAVO_UPDATE_GOLDEN"); update && std::string(update) == "1")
        tavo::test::writeFile(path, actual);
    return tavo::test::readFile(path);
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

}  // namespace bandtest
