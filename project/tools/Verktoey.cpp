/*
 * Keeps the choices of two tools in the settings and carries out the second one, which rebuilds
 * the vertical alignment. Opprett gathers the cross-section stations and the terrain line,
 * Profilnummer picks the stations, Vinkelpunkter gives them heights and LagKommando turns the
 * result into a macro. The alignment is not touched until that macro is executed, so a cancel or
 * an error in the calculation leaves it as it was.
 */
#include "project/tools/Verktoey.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/action/History.h"
#include "core/action/Macro.h"
#include "core/calc/Meldingskanal.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/Skillelinje.h"
#include "project/document/Parsell.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Settings.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

namespace Tverrprofilering {

namespace {
constexpr int kSeksjon = 6750;
}

// Each field is passed as its own fallback, so the initial values of Valg are also the defaults of
// the settings. The key texts must match those in Skriv.
Valg Valg::Les() {
    const owl::TProfile p = InnstillingsProfil(kSeksjon);
    Valg v;
    v.terreng = ReadSwitchSetting(p, "Terreng", v.terreng);
    v.terrengkoder = p.GetString("TemakoderTerreng", v.terrengkoder);
    v.masseutskiftning = ReadSwitchSetting(p, "Masseutskiftning", v.masseutskiftning);
    v.masseutskiftningskoder = p.GetString("TemakoderMasseutskiftning", v.masseutskiftningskoder);
    v.fjell = ReadSwitchSetting(p, "Fjell", v.fjell);
    v.fjellkoder = p.GetString("TemakoderFjell", v.fjellkoder);
    // The five switches of the dialog, one bit each.
    v.flagg = ReadWholeSetting(p, "Flags", SettingKind::Whole(0, 31), v.flagg);
    // The kinds of the dialog's fields.
    v.profilavstand = ReadSetting(p, "Profilavstand", SettingKind::Of(PSL::RoadQuantity::Length), v.profilavstand);
    v.venstre = ReadSetting(p, "ProfilbreddeVenstre", SettingKind::Of(PSL::RoadQuantity::Offset), v.venstre);
    v.hoeyre = ReadSetting(p, "ProfilbreddeHoeyre", SettingKind::Of(PSL::RoadQuantity::Offset), v.hoeyre);
    return v;
}

// Stops at the first write that fails and returns false; values written before it stay. The
// switches are stored as 1 or 0.
bool Valg::Skriv() const {
    const owl::TProfile p = InnstillingsProfil(kSeksjon);
    return p.WriteString("TemakoderTerreng", terrengkoder) &&
           p.WriteString("TemakoderMasseutskiftning", masseutskiftningskoder) &&
           p.WriteString("TemakoderFjell", fjellkoder) && p.WriteInt("Terreng", terreng ? 1 : 0) &&
           p.WriteInt("Masseutskiftning", masseutskiftning ? 1 : 0) && p.WriteInt("Fjell", fjell ? 1 : 0) &&
           p.WriteInt("Flags", flagg) && tkl::owl::WriteProfileDouble(p, "Profilavstand", profilavstand) &&
           tkl::owl::WriteProfileDouble(p, "ProfilbreddeVenstre", venstre) &&
           tkl::owl::WriteProfileDouble(p, "ProfilbreddeHoeyre", hoeyre);
}

}  // namespace Tverrprofilering

namespace OpprettVertikalkurvatur {

namespace {
constexpr int kSeksjon = 6707;
constexpr int kForLitenAvstand = 864;
constexpr int kUkjentInndeling = 21557;
}  // namespace

Valg Valg::Les() {
    const owl::TProfile p = InnstillingsProfil(kSeksjon);
    Valg v;
    // The range spans the enumeration from kKurvepunkter to kFastAvstand; a division added outside
    // it needs a wider range here and a case in Profilnummer.
    v.inndeling = ReadWholeSetting(p, "Inndeling", SettingKind::Whole(kKurvepunkter, kFastAvstand), v.inndeling);
    // The kinds of the dialog's fields.
    v.delta = ReadSetting(p, "Delta", SettingKind::Of(PSL::RoadQuantity::Height), v.delta);
    v.radius = ReadSetting(p, "Radius", SettingKind::Of(PSL::RoadQuantity::Radius), v.radius);
    v.avstand = ReadSetting(p, "Avstand", SettingKind::Of(PSL::RoadQuantity::Length), v.avstand);
    return v;
}

// As in the other tool, a failed write ends the chain and leaves the earlier values stored.
bool Valg::Skriv() const {
    const owl::TProfile p = InnstillingsProfil(kSeksjon);
    return p.WriteInt("Inndeling", inndeling) && tkl::owl::WriteProfileDouble(p, "Delta", delta) &&
           tkl::owl::WriteProfileDouble(p, "Radius", radius) && tkl::owl::WriteProfileDouble(p, "Avstand", avstand);
}

XUkjentInndeling::XUkjentInndeling() : std::runtime_error(tkl::LoadStringA(kUkjentInndeling)) {}

// The list follows the order of its source and is not sorted here. An empty list is a valid
// result, for instance curve points without a horizontal alignment.
std::vector<double> Profilnummer(const Valg& valg, const Horisontalkurvatur* horisontal,
                                 const std::vector<double>& tverrprofiler) {
    std::vector<double> s;
    switch (valg.inndeling) {
    case kKurvepunkter:
        if (horisontal && horisontal->GiAntall() > 0) {
            // The start of each element, then the end of the last: n elements give n + 1 stations.
            for (unsigned i = 0; i < horisontal->GiAntall(); ++i) s.push_back(horisontal->Element(i).fromStation());
            s.push_back(horisontal->Element(horisontal->GiAntall() - 1).toStation());
        }
        break;
    case kTverrprofiler:
        s = tverrprofiler;
        break;
    case kFastAvstand: {
        // The negated comparison refuses NaN as well. It stands before the test for
        // cross-sections, so a spacing that is too small is reported even when there are none.
        if (!(valg.avstand >= kMinsteFasteAvstand)) throw std::runtime_error(tkl::LoadStringA(kForLitenAvstand));
        // front and back must not be called on an empty vector.
        if (tverrprofiler.empty()) break;
        const double foerste = tverrprofiler.front();
        const double siste = tverrprofiler.back();
        // Counted in whole steps, so that rounding never adds or loses a point.
        for (long n = 0;; ++n) {
            // From 0 to 25 with a spacing of 10 this gives 0, 10 and 20, and 25 is added after the
            // loop. Multiplying keeps the rounding error from building up as it would with
            // repeated addition.
            const double x = foerste + static_cast<double>(n) * valg.avstand;
            // Strictly below the last station, so that a step landing on it is not entered twice:
            // from 0 to 20 the loop gives 0 and 10, and 20 comes afterwards.
            if (!(x < siste)) break;
            s.push_back(x);
        }
        if (siste != foerste) s.push_back(siste);
        break;
    }
    default:
        throw XUkjentInndeling();
    }
    return s;
}

std::vector<Vinkelpunkt> Vinkelpunkter(const Valg& valg, const std::vector<double>& profilnummer,
                                       const Skillelinje* terreng) {
    // A null line and one without points are treated alike: the heights are then delta alone, a
    // level alignment.
    const bool medTerreng = terreng && !terreng->GiPunkter().empty();
    std::vector<Vinkelpunkt> punkter;
    punkter.reserve(profilnummer.size());
    // At least 1, so the number of steps is never zero, even for an empty list.
    const int steg = static_cast<int>(std::max<std::size_t>(profilnummer.size(), 1));
    for (double s : profilnummer) {
        // One progress step per point; a cancel stops here, before anything changed.
        tkl::busy::Section punkt(1, steg);
        // Terrain at 50 and a delta of 2 give a point at 52. All points get the same radius.
        const double h = valg.delta + (medTerreng ? terreng->GiHoeyde(s) : 0.0);
        punkter.emplace_back(Vinkelpunkt::Point(s, h), valg.radius);
    }
    return punkter;
}

// Builds the commands without running them. The number of deletions is fixed here, so the
// alignment must not change before the macro is executed.
std::unique_ptr<Action::Macro> LagKommando(Vertikalkurvatur& vertikal, const std::vector<Vinkelpunkt>& punkter) {
    auto makro = std::make_unique<Action::Macro>();
    // Each deletion names index 0, because the remaining points move up when the one before it has
    // run.
    for (unsigned i = vertikal.GiAntall(); i > 0; --i)
        makro->Add(std::make_unique<VertikalkurvaturHandling::SlettVinkelpunkt>(vertikal, 0u));
    for (const Vinkelpunkt& vp : punkter)
        makro->Add(std::make_unique<VertikalkurvaturHandling::TilfoeyVinkelpunkt>(vertikal, vp, 0u));
    return makro;
}

// The parcel must have a vertical alignment; it is used without a test.
void Opprett(Parsell& parsell, const Valg& valg) {
    Vertikalkurvatur& vertikal = *parsell.GiVertikalkurvatur();
    std::vector<double> tverrprofiler;
    const Skillelinje* terreng = nullptr;
    // Without a table there are no cross-section stations and no terrain. Curve points can still
    // be used then, with delta as their height.
    if (Profilinndeling* tabell = parsell.GiProfilinndeling()) {
        for (unsigned i = 0; i < tabell->AntallProfiler(); ++i) tverrprofiler.push_back(tabell->Profilnummer(i));
        terreng = tabell->GiTerrenglinje();
    }
    // Declared outside the block because the inner scope ends the first progress half before the
    // second begins.
    std::vector<Vinkelpunkt> punkter;
    {
        tkl::busy::Section beregning(1, 2);
        punkter = Vinkelpunkter(valg, Profilnummer(valg, parsell.GiHorisontalkurvatur(), tverrprofiler), terreng);
    }
    // A cancel during the calculation stops here, at the start of the change.
    tkl::busy::Section endring(1, 2);
    const std::unique_ptr<Action::Macro> kommando = LagKommando(vertikal, punkter);
    // With neither old nor new points there is nothing to do, and no empty step enters the
    // history.
    if (kommando->Size() == 0) return;
    PauseGuard pause(Meldingskanal::Instance());
    // The history runs the macro itself here, so the commands must not have been done beforehand.
    Action::GlobalHistory::Instance()->Execute(*kommando);
}

}  // namespace OpprettVertikalkurvatur
