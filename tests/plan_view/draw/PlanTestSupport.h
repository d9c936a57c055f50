#pragma once
// Helpers of the plan-view tests: a world DC on the recording DC at 1:1000 in
// tenths of a millimetre, hand-made stored objects, and the sample project.

#include "core/persistent/Class.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/RecordingDC.h"
#include "project/document/Parsell.h"
#include "tests/project/support/Eksempel.h"
#include "ui/world/TWorldDC.h"

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace plantest {

using Kind = platform::RecordedCall::Kind;

// 1:1000 in MM_LOMETRIC: one metre is ten logical units.
struct Verden {
    platform::RecordingDC rec;
    TWorldDC dc{rec};
    Verden() {
        rec.SetMapMode(platform::MM_LOMETRIC);
        dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
    }
    std::vector<std::vector<platform::Point>> Linjer() const {
        std::vector<std::vector<platform::Point>> ut;
        for (const auto& c : rec.callsOf(Kind::Polyline)) ut.push_back(c.points);
        return ut;
    }
    // The logical point of a world point.
    platform::Point P(double x, double y) const { return dc.TilEnhet(TWorldDC::Punkt{x, y}); }
};

// PSL text written by hand: the object's header, what the function writes, its end.
inline std::string Psl(const std::string& tag, int versjon, const std::function<void(Persistent::TOStream&)>& innhold) {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    const Persistent::Header header{tag, versjon};
    out.BeginObject(header);
    innhold(out);
    out.EndObject(header);
    return tekst.str();
}

// The sample project's road data (the shipped file's drawings are the printing
// subsystem's, which the plan view lies below).
inline std::filesystem::path Eksempelfil() { return projecttest::EksempelUtenTegninger(); }

}  // namespace plantest
