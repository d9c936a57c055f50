// Fuzzes what the cross-section model reads from outside: the first byte of the
// input chooses the reader, the rest is PSL text.
//   '0'  a registered cross-section ("LTPR") read into one of the project, then its
//        calculation, ranges, report rows and stored form
//   '1'  the station table ("PRIN"), then its lookups, terrain line and stored form
//   '2'  the old side shift ("SIDF") into its variable
//   '3'  a command history ("CHST") replayed on a small project (three
//        cross-sections with measured surfaces of every kind), then undone and redone
// Damaged input must end in an exception or a refused command, never in a crash, a
// hang or a huge allocation.

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/registration/CoreRegistration.h"
#include "core/registration/Registration.h"
#include "core/report/RecordingDoc.h"
#include "core/variables/VariabelDoc.h"
#include "cross_section/model/areas/Tverrflate.h"
#include "cross_section/model/registration/CrossSectionRegistration.h"
#include "cross_section/model/stations/Sideforskyvning.h"
#include "fuzz/fuzz_common.h"
#include "ground/registration/GroundRegistration.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

namespace {

using namespace cstest;
using tavo::fuzz::Try;

bool Setup() {
    static tavo::fuzz::MemoryFormats formats;
    TallFormatForvalter::Install(&formats);
    Persistent::StartUp({RegisterCoreClasses, RegisterVariableClasses, RegisterGroundClasses,
                         RegisterCrossSectionClasses});
    return true;
}

template <class Tabell, class Punkt>
void Legg(Tabell& tabell, Punkt punkt, unsigned posisjon) {
    auto p = std::make_unique<Punkt>(punkt);
    tabell.Tilfoey(p, posisjon);
}

void Legg(Profilinndeling& tabell, std::unique_ptr<EnkeltTverrprofil> t) {
    std::unique_ptr<Tverrprofil> p = std::move(t);
    unsigned at = 0;
    tabell.Tilfoey(p, at);
}

// Three cross-sections at 100, 120.5 and 150 with a measured boundary of every kind.
void Bygg(Profilinndeling& tabell, TestTverrprofilSkaper& skaper) {
    auto a = skaper.LagNy(100.0);
    a->SettLagskille(0, KartLinje({{-10, 3}, {0, 2.5}, {10, 2}}, a.get()).release());
    a->SettLagskille(1, a->OpprettLagskille(1, kNivellement).release());
    a->GiLagskille(1)->SettVerdiISenter(1.25);
    a->SettLagskille(2, a->OpprettLagskille(2, kBordybde).release());
    a->GiLagskille(2)->SettVerdiISenter(-1.0);
    Legg(tabell, std::move(a));
    auto b = skaper.LagNy(120.5);
    auto s = b->OpprettLagskille(0, kSkraamaal);
    s->SettVerdiISenter(5.0);
    Legg(*dynamic_cast<SkraamaalLagskille&>(*s).GiTabell(), SkraamaalLagskillePunkt(4, -0.1), 0);
    b->SettLagskille(0, s.release());
    auto w = b->OpprettLagskille(2, kWaterstang);
    w->SettVerdiISenter(1.0);
    Legg(*dynamic_cast<WaterstangLagskille&>(*w).GiTabell(), WaterstangLagskillePunkt(2, -0.5), 1);
    b->SettLagskille(2, w.release());
    Legg(tabell, std::move(b));
    Legg(tabell, skaper.LagNy(150.0));
}

void Spoer(EnkeltTverrprofil& t) {
    Try([&] { t.Beregn(); });
    Try([&] { t.GiOmraade(); });
    Try([&] { t.GiUtstrekningY(-10, 10); });
    for (unsigned i = 0; i < t.GiAntall(); ++i) {
        for (KonstruertTverrflate* f : t.GiLag(i).GiFlater()) {
            Try([&] { f->GiAreal(0.001, 10); });
            Try([&] { f->GiHorisontalBredde(0, 1); });
        }
    }
    Try([&] {
        Report::RecordingDoc doc;
        Report::TTable tabell(doc.LagTabell());
        tabell.Nullstill();
        for (int i = 0; i < 6; ++i) tabell.LeggTilKolonneUtenTittel(TallFormat{8, 2}, 0, Report::kHoeyre);
        tabell.StartInnhold();
        t.GenererRapport(tabell);
    });
    Try([&] { Psl(t); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    const char modus = static_cast<char>(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream source(text);
    PSL::TIStream_PSL in(source);
    TestTverrprofilSkaper skaper;

    switch (modus) {
    case '0': {
        auto t = skaper.LagNy(0.0);
        Try([&] { t->Read(in); });
        Spoer(*t);
        break;
    }
    case '1': {
        Profilinndeling tabell(nullptr, &skaper);
        Try([&] { tabell.Read(in); });
        for (double x : {-1e9, 0.0, 100.0, 1e300}) {
            (void)tabell.FinnTverrprofil(x);
            (void)tabell.FinnNaermeste(x);
        }
        Try([&] { tabell.GiTerrenglinje(); });
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) Spoer(dynamic_cast<EnkeltTverrprofil&>(tabell.Element(i)));
        Try([&] { Psl(tabell); });
        break;
    }
    case '2': {
        InterpolertVariabelDoc eier;
        Sideforskyvning sidf(&eier);
        Try([&] { sidf.Read(in); });
        Try([&] { (void)eier.GiVerdi(10.0); });
        break;
    }
    case '3': {
        Profilinndeling tabell(nullptr, &skaper);
        Bygg(tabell, skaper);
        TestReferanser referanser(&tabell);
        PersistentReference::ScopedMaster master(referanser);
        Action::History history;
        try {
            in >> history;
        } catch (const std::exception&) {
            return 0;
        }
        // Replay as opening a history file does, then walk back and forth.
        Try([&] {
            for (std::size_t i = 0; i < history.Position(); ++i) history.At(i).Do();
        });
        Try([&] { history.Undo(static_cast<unsigned>(history.Size())); });
        Try([&] { history.Redo(static_cast<unsigned>(history.Size())); });
        for (std::size_t i = 0; i < history.Size(); ++i) Try([&] { (void)history.At(i).Description(); });
        for (unsigned i = 0; i < tabell.GiAntall(); ++i) Spoer(dynamic_cast<EnkeltTverrprofil&>(tabell.Element(i)));
        break;
    }
    default:
        break;
    }
    return 0;
}
