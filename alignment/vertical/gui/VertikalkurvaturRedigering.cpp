/*
 * Runs the edits of a vertical alignment that start from a menu or a handle and reports a refusal
 * to the user. An edit with a dialog fills it from the current VPI or tangent and returns false,
 * with no command made, on cancel or an unchanged value. The change itself is a lambda that builds
 * a command on the stack and hands it to Utfoer. Kjoer runs that lambda and turns its exceptions
 * into a message box and a false result. Deleting and adding take the same path without asking
 * anything first.
 */
#include "alignment/vertical/gui/VertikalkurvaturRedigering.h"

#include "alignment/vertical/commands/VertikalkurvaturHandling.h"
#include "alignment/vertical/commands/VinkelpunktHandling.h"
#include "alignment/vertical/gui/VertikalVinkelpunktDlg.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "core/action/History.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "platform/MessageBox.h"
#include "toolkit/util/LoadString.h"

#include <cmath>
#include <functional>

namespace VertikalkurvaturRedigering {

namespace {

using tkl::linear_algebra::Point;

// "Angitt radius er negativ. ..."
constexpr int kNegativRadius = 4210;

// True means that kommando returned without throwing. The range refusal is caught ahead of the
// general one, so its own text is shown even where it is a runtime_error too. Exceptions of other
// kinds pass through to the caller.
bool Kjoer(QWidget* parent, const std::string& tekst, int tittel, const std::function<void()>& kommando) {
    try {
        kommando();
        return true;
    } catch (const PSL::XMadeOutOfRoadRange& e) {
        // A value the move would make outside its range is named in its own words.
        platform::MessageBox(e.what(), tkl::LoadStringA(tittel), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             parent);
        return false;
    } catch (const std::runtime_error& e) {
        // The alignment's reason, in the words a replay and an opening give it.
        platform::MessageBox(AvvisningsMelding(e, tekst), tkl::LoadStringA(tittel),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, parent);
        return false;
    }
}

bool Kjoer(QWidget* parent, int tekst, int tittel, const std::function<void()>& kommando) {
    return Kjoer(parent, tkl::LoadStringA(tekst), tittel, kommando);
}

// The command is a local of the calling lambda and lives no longer than that call.
void Utfoer(Action::Command& k) { Action::GlobalHistory::Instance()->Execute(k); }

// The sign is tested before the cast to unsigned. An index of -1, the hit tests' answer for no
// hit, is refused, and so is any index into an empty alignment.
bool Gyldig(const Vertikalkurvatur& k, int i) { return i >= 0 && static_cast<unsigned>(i) < k.GiAntall(); }

}  // namespace

// Chooses words, not the outcome: the edit is still tried, and the text is seen only if the
// command throws.
std::string RadiusAvvist(double radius, int tekst) {
    return tkl::LoadStringA(Vinkelpunkt::ErNegativRadius(radius) ? kNegativRadius : tekst);
}

bool EndreVinkelpunkt(QWidget* parent, Vertikalkurvatur& k, int i) {
    if (!Gyldig(k, i)) return false;
    const Vinkelpunkt& v = k.Element(static_cast<unsigned>(i));
    VertikalVinkelpunktDlg dlg(parent, v.GiPunkt());
    if (dlg.Execute() != StandardDialog::IDOK) return false;
    // The point as it was is no change: no command, the project not marked changed.
    if (dlg.GiPunkt().x == v.GiPunkt().x && dlg.GiPunkt().y == v.GiPunkt().y) return false;
    return Kjoer(parent, 4201, 4200, [&] {
        // The command takes a whole VPI, so the radius it has now is carried over with the new
        // point.
        Vinkelpunkt c(dlg.GiPunkt(), v.GiRadius());
        VertikalkurvaturHandling::EndreVinkelpunkt kommando(k, c, static_cast<unsigned>(i));
        Utfoer(kommando);
    });
}

bool EndreRadius(QWidget* parent, Vertikalkurvatur& k, int i) {
    if (!Gyldig(k, i)) return false;
    const Vinkelpunkt& v = k.Element(static_cast<unsigned>(i));
    RadiusDlg dlg(parent, v.GiRadius());
    if (dlg.Execute() != StandardDialog::IDOK) return false;
    if (dlg.GiRadius() == v.GiRadius()) return false;
    // The message depends on the radius typed, so it is settled here, before the command has run.
    return Kjoer(parent, RadiusAvvist(dlg.GiRadius(), 4202), 4200, [&] {
        Vinkelpunkt c(v.GiPunkt(), dlg.GiRadius());
        VertikalkurvaturHandling::EndreRadius kommando(k, c, static_cast<unsigned>(i));
        Utfoer(kommando);
    });
}

bool EndreKurvepunkt(QWidget* parent, Vertikalkurvatur& k, int i, bool start) {
    if (!Gyldig(k, i)) return false;
    Vinkelpunkt& v = k.Element(static_cast<unsigned>(i));
    // Start and end differ only in which station is shown; the radius is later worked out from the
    // station alone.
    const double kurvepunkt = start ? v.GiKurvestart().x : v.GiKurveslutt().x;
    KurvepunktDlg dlg(parent, kurvepunkt);
    if (dlg.Execute() != StandardDialog::IDOK) return false;
    // The curve point where it was: the radius it comes from stays as it is.
    if (dlg.GiProfilnummer() == kurvepunkt) return false;
    return Kjoer(parent, 4203, 4200, [&] {
        // Equal gradients on both sides give no radius: refused like any other.
        const double r = v.RadiusFraKurvepunkt(dlg.GiProfilnummer());
        // Thrown inside the lambda so that Kjoer shows it with text 4203. No command exists yet,
        // so the alignment is untouched.
        if (!std::isfinite(r)) throw std::runtime_error("Endre sviktet");
        Vinkelpunkt c(v.GiPunkt(), r);
        VertikalkurvaturHandling::EndreKurvepunkt kommando(k, c, static_cast<unsigned>(i));
        Utfoer(kommando);
    });
}

bool EndreStigning(QWidget* parent, Vertikalkurvatur& k, int i) {
    // Tangent i runs from VPI i to VPI i + 1, so the last VPI has none: with 3 VPIs, i = 2 is
    // refused.
    if (!Gyldig(k, i + 1)) return false;
    const Vinkelpunkt& a = k.Element(static_cast<unsigned>(i));
    const Vinkelpunkt& b = k.Element(static_cast<unsigned>(i) + 1);
    // A plain ratio of height to station: from (100, 10) to (200, 12) it is 2 / 100 = 0.02.
    const double stigning = (b.y - a.y) / (b.x - a.x);
    TangentDlg dlg(parent, stigning);
    if (dlg.Execute() != StandardDialog::IDOK) return false;
    if (dlg.GiStigning() == stigning) return false;
    return Kjoer(parent, 4204, 4200, [&] {
        VertikalkurvaturHandling::EndreStigning kommando(k, i, dlg.GiStigning());
        Utfoer(kommando);
    });
}

bool Hoeydeforskyv(QWidget* parent, Vertikalkurvatur& k, int i) {
    // Tested before the dialog opens, so a shift of the whole alignment also needs a tangent at i.
    if (!Gyldig(k, i + 1)) return false;
    HoeydeforskyvningDlg dlg(parent);
    if (dlg.Execute() != StandardDialog::IDOK) return false;
    // A shift of nothing moves nothing.
    if (dlg.GiForskyvning() == 0.0) return false;
    return Kjoer(parent, 4205, 4200, [&] {
        if (dlg.HeleKurvaturen()) {
            VertikalkurvaturHandling::Hoeydeforskyv kommando(k, dlg.GiForskyvning());
            Utfoer(kommando);
        } else {
            const Vinkelpunkt& a = k.Element(static_cast<unsigned>(i));
            const Vinkelpunkt& b = k.Element(static_cast<unsigned>(i) + 1);
            const double g = (b.y - a.y) / (b.x - a.x);
            // The raised tangent is given as a line through the lifted left VPI with the old
            // gradient. From (100, 10) to (200, 12) a shift of 0.5 gives a line through (100,
            // 10.5) with direction (1, 0.02), which is at 12.5 over station 200.
            const tkl::geometry::Line linje(Point(a.x, a.y + dlg.GiForskyvning()), tkl::linear_algebra::Vector(1.0, g));
            VertikalkurvaturHandling::FlyttTangent kommando(k, i, linje);
            Utfoer(kommando);
        }
    });
}

bool Slett(QWidget* parent, Vertikalkurvatur& k, int i) {
    // No hit ends here without a message.
    if (!Gyldig(k, i)) return false;
    return Kjoer(parent, 4207, 4206, [&] {
        VertikalkurvaturHandling::SlettVinkelpunkt kommando(k, static_cast<unsigned>(i));
        Utfoer(kommando);
    });
}

bool Tilfoey(QWidget* parent, Vertikalkurvatur& k, double profilnummer, double hoeyde) {
    // A point that is not a finite number is dropped silently, without the refusal box.
    if (!std::isfinite(profilnummer) || !std::isfinite(hoeyde)) return false;
    return Kjoer(parent, 4209, 4208, [&] {
        VertikalkurvaturHandling::TilfoeyVinkelpunkt kommando(k, Vinkelpunkt(Point(profilnummer, hoeyde), 0.0), 0);
        Utfoer(kommando);
    });
}

}  // namespace VertikalkurvaturRedigering
