// Fuzzes the ".ldnr" reader of the pipes and the stored form of the culvert table,
// then runs every export, the geometry queries and the report tables on whatever was
// read. The first byte chooses: bit 0 the reader (pipes or culverts), bit 1 whether
// the pipes have a straight-and-arc alignment. Damage must end in an error with the
// document unchanged, never in a crash, a hang or a huge allocation; what was read
// must write back to the same bytes.
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/registration/HorizontalRegistration.h"
#include "core/calc/Meldingskanal.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "fuzz/fuzz_common.h"
#include "pipes/culverts/Stikkrenner.h"
#include "pipes/model/Ledninger.h"
#include "pipes/registration/PipesRegistration.h"
#include "core/report/RecordingDoc.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using tavo::fuzz::MemoryFormats;
using tavo::fuzz::Try;

bool setUp() {
    static MemoryFormats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterHorizontalClasses, RegisterPipesClasses});
    return true;
}

Horisontalkurvatur& Kurvatur() {
    static Horisontalkurvatur* h = [] {
        auto* k = new Horisontalkurvatur();
        k->LeggTil(std::make_unique<hkurv::Rettlinje>(hkurv::Point(0, 0), hkurv::Point(0, 100), 0.0, 100.0));
        k->LeggTil(std::make_unique<hkurv::Sirkelbue>(hkurv::Point(0, 100), hkurv::Point(100, 200), 100.0,
                                                       100.0 + 3.141592653589793 / 2 * 100.0, 100.0));
        return k;
    }();
    return *h;
}

std::string Ldnr(const Ledninger& d) {
    std::ostringstream out;
    d.EksporterLDNR(out);
    return out.str();
}

void Exercise(Ledninger& d) {
    std::ostringstream out;
    Try([&] { d.EksporterDXF(out); });
    Try([&] { d.EksporterKOF(out); });
    Try([&] { d.GiLengdeprofilUtstrekning(); });
    Try([&] { d.GiLengdeprofilUtstrekning(-10, 300); });
    for (unsigned p = 0; p < d.GiAntall(); ++p) {
        const Ledning& l = d.Element(p);
        Try([&] { l.EksporterDXF(out); });
        Try([&] { l.EksporterKOF(out); });
        Try([&] { l.GiPolylinjer(); });
        Try([&] { l.GiDXFLagnavn(); });
        for (unsigned i = 0; i < l.GiAntall() && i < 64; ++i) {
            const double s = l.Element(i).GiProfilnummer();
            Try([&] { l.GiFall(s); });
            Try([&] { l.GiRoerlengde(s); });
            Try([&] { l.GiHoeyde(s + 0.5); });
            Try([&] { l.GiVerdi(s); });
            Try([&] { l.GiSnittSkjaering(s); });
            Try([&] { l.GiVinkel(i); });
            Try([&] { l.GiRetningsendring(i); });
            Try([&] { l.FinnKnekk(s); });
        }
        Report::RecordingDoc doc;
        Try([&] { l.GenererRapport(doc); });
    }
    // What was read writes back to the same bytes.
    const std::string text = Ldnr(d);
    Ledninger back;
    std::istringstream in(text);
    back.ImporterLDNR(in);
    if (Ldnr(back) != text) std::abort();
}

void FuzzLedninger(const std::string& text, bool medKurvatur) {
    Ledninger d;
    if (medKurvatur) d.SettHorisontalkurvatur(&Kurvatur());
    {
        std::istringstream seed("LDNR 2\n1\nLEDN 3\nA\nVannledning\n0\n1\nLDNK 2\n5\n0\n0\n0\n1\n9\n0\n\n0\n0\n0\n1\n0\n\n");
        d.ImporterLDNR(seed);
    }
    const std::string before = Ldnr(d);
    std::istringstream in(text);
    try {
        d.ImporterLDNR(in);
    } catch (const std::exception&) {
        // A refused file leaves the pipes as they were.
        if (Ldnr(d) != before) std::abort();
        return;
    }
    Exercise(d);
}

void FuzzStikkrenner(const std::string& text) {
    Stikkrenner t;
    std::istringstream in(text);
    try {
        PSL::TIStream_PSL psl(in);
        t.Read(psl);
    } catch (const std::exception&) {
        if (t.GiAntall() != 0) std::abort();
        return;
    }
    t.GiLengdeprofilUtstrekning();
    t.GiLengdeprofilUtstrekning(-10, 300);
    Report::RecordingDoc doc;
    t.GenererRapport(doc);
    if (!doc.FeilVedAvslutning().empty()) std::abort();
    std::ostringstream out;
    {
        PSL::TOStream_PSL psl(out);
        t.Write(psl);
    }
    Stikkrenner back;
    std::istringstream again(out.str());
    PSL::TIStream_PSL psl(again);
    back.Read(psl);
    if (back.GiAntall() != t.GiAntall()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (choice & 1)
        FuzzStikkrenner(text);
    else
        FuzzLedninger(text, (choice & 2) != 0);
    // Nothing may be left holding the message channel.
    if (!Meldingskanal::Instance()->ErAapen()) std::abort();
    return 0;
}
