#include "app/gui/TavoVerktoey.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/TavoHjelp.h"
#include "app/gui/TavoImport.h"
#include "core/action/History.h"
#include "core/numformat/Stasjon.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/map/Kart.h"
#include "platform/MessageBox.h"
#include "typical_section/model/Normalprofil.h"
#include "project/commands/ParsellHandling.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/controls/ProgressDialog.h"
#include "toolkit/util/Placeholders.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

void Boks(Tavo& app, const std::string& tekst, int tittel, bool ok) {
    app.Meldingsboks(tekst, Ressurstekst(tittel),
                     platform::MB_OK | (ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING));
}

bool Spoer(Tavo& app, int tekst, int tittel) {
    return app.MeldingsboksIder(tekst, tittel, platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES;
}

// Whether what the command makes may replace what is there.
bool SpoerOmOverskriving(Tavo& app, int tekst, int tittel) {
    return platform::ConfirmOverwrite(Ressurstekst(tekst), Ressurstekst(tittel),
                                      platform::MB_YESNO | platform::MB_ICONWARNING, app.GiFrame());
}

bool SenterlinjeBrukbar(Horisontalkurvatur* h) { return h && h->GiAntall() > 0 && h->Beregn(); }

// Why the cross-sections of the table cannot be computed, one line a cause, as the
// project answers it; without the missing terrain when `terreng` is false (a caller
// that took the terrain from the map says that itself, with the map's codes).
std::string HvorforIkkeBeregnet(Parsell& p, bool terreng) {
    std::vector<Parsell::UberegnetTverrprofil> uberegnede = p.GiUberegnedeTverrprofiler();
    if (!terreng) {
        std::vector<Parsell::UberegnetTverrprofil> andre;
        for (Parsell::UberegnetTverrprofil t : uberegnede) {
            t.hindringer &= ~static_cast<unsigned>(Parsell::kUtenTerreng);
            if (t.hindringer != 0) andre.push_back(t);
        }
        uberegnede = std::move(andre);
    }
    return p.ForklarUberegnede(uberegnede);
}

// The feature codes of the map's lines, ascending, for a user whose codes found
// nothing; a long list is cut short.
std::string KartetsKoder(const Kart& kart) {
    constexpr std::size_t kFlest = 30;
    std::set<std::uint32_t> koder;
    for (std::size_t i = 0; i < kart.GiAntall(); ++i) koder.insert(kart.GiKurve(i).GiTemakode());
    std::string tekst;
    std::size_t n = 0;
    for (std::uint32_t kode : koder) {
        if (n++ == kFlest) return tekst + ", ...";
        if (!tekst.empty()) tekst += ", ";
        tekst += std::to_string(kode);
    }
    return tekst;
}

}  // namespace

void CmOpprettTverrprofiler(Tavo& app) {
    constexpr int kTittel = 705;
    constexpr int kIngenFikkTerreng = 737;
    constexpr int kNoenUtenTerreng = 738;
    Parsell* p = app.GiParsell();
    if (!p) return;
    Horisontalkurvatur* h = p->GiHorisontalkurvatur();
    if (h && h->HarKlotoide()) {
        Boks(app, Ressurstekst(725), kTittel, true);
        return;
    }
    if (p->GiKart()->GiAntall() == 0) {
        if (!Spoer(app, 730, kTittel)) return;
        CmFilImportKart(app);
        p = app.GiParsell();
        if (!p || p->GiKart()->GiAntall() == 0) return;
    }
    if (!SenterlinjeBrukbar(p->GiHorisontalkurvatur())) {
        if (!Spoer(app, 729, kTittel)) return;
        CmFilImportHorisontalkurvatur(app);
        p = app.GiParsell();
        h = p ? p->GiHorisontalkurvatur() : nullptr;
        if (!SenterlinjeBrukbar(h) || h->HarKlotoide()) return;
    }
    Tverrprofilering::Valg valg = Tverrprofilering::Valg::Les();
    Tverrprofilering::AlternativerDlg dlg(app.GiFrame(), valg);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    std::string melding = Ressurstekst(732);
    bool ok = true;
    {
        // A cancel in the progress dialog stops the generation, which puts the
        // cross-section table back; the history keeps no command.
        tkl::owl::ProgressDialog dialog(app.GiFrame(), Ressurstekst(kTittel));
        try {
            tkl::busy::Section seksjon(Ressurstekst(kTittel), 100, 100);
            ParsellHandling::Tverrprofilering kommando(
                *p, valg.terreng ? valg.terrengkoder : std::string(),
                valg.masseutskiftning ? valg.masseutskiftningskoder : std::string(),
                valg.fjell ? valg.fjellkoder : std::string(), -valg.venstre, valg.hoeyre, valg.flagg, valg.profilavstand);
            Action::GlobalHistory::Instance()->Execute(kommando);
        } catch (const tkl::busy::Cancellation&) {
            platform::CommandRouter::Instance().UpdateAll();
            return;
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(731) + "\n" + e.what();
        } catch (...) {
            ok = false;
            melding = Ressurstekst(731);
        }
    }
    // Sections left without terrain are no success: say how many, and which codes
    // the map holds, so that wrong terrain codes show at once.
    const unsigned antall = p->GiProfilinndeling() ? p->GiProfilinndeling()->GiAntall() : 0;
    const std::vector<double> utenTerreng = ok && valg.terreng ? p->GiTverrprofilerUtenTerreng() : std::vector<double>();
    const auto uten = static_cast<unsigned>(utenTerreng.size());
    // Those the map's terrain lines tell nothing of (outside the map, or where none
    // crosses their widths) are named with their cause below; the codes are named for
    // the others.
    std::vector<double> utenKart;
    for (const Parsell::UberegnetTverrprofil& t : p->GiUberegnedeTverrprofiler())
        if (t.hindringer & (Parsell::kUtenforKartet | Parsell::kIngenKartlinjeInnenfor)) utenKart.push_back(t.stasjon);
    std::vector<double> ukjent;
    for (double s : utenTerreng)
        if (std::none_of(utenKart.begin(), utenKart.end(), [s](double u) { return SammeStasjon(s, u); }))
            ukjent.push_back(s);
    if (uten > 0 && uten == antall && ukjent.size() == uten) {
        ok = false;
        melding = tkl::FillPlaceholders(Ressurstekst(kIngenFikkTerreng),
                                        {std::to_string(antall), valg.terrengkoder, KartetsKoder(*p->GiKart())});
    } else if (!ukjent.empty()) {
        ok = false;
        // Named, so that the designer finds them.
        melding += "\n" + tkl::FillPlaceholders(Ressurstekst(kNoenUtenTerreng),
                                                {std::to_string(ukjent.size()), std::to_string(antall),
                                                 Stasjonsliste(ukjent), KartetsKoder(*p->GiKart())});
    }
    // Sections that the calculation cannot take, for want of what it needs: said
    // here, once, rather than only counted in the status bar later.
    if (ok || uten > 0) {
        const std::string hvorfor = HvorforIkkeBeregnet(*p, !valg.terreng);
        if (!hvorfor.empty()) {
            ok = false;
            melding += "\n" + hvorfor;
        }
    }
    platform::CommandRouter::Instance().UpdateAll();
    Boks(app, melding, kTittel, ok);
}

void CmOpprettVertikalkurvatur(Tavo& app) {
    constexpr int kTittel = 860;
    Parsell* p = app.GiParsell();
    if (!p) return;
    const Horisontalkurvatur* h = p->GiHorisontalkurvatur();
    OpprettVertikalkurvatur::Valg valg = OpprettVertikalkurvatur::Valg::Les();
    OpprettVertikalkurvatur::OpprettVertikalkurvaturDlg dlg(app.GiFrame(), valg, h && h->GiAntall() > 0);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    if (p->GiVertikalkurvatur()->GiAntall() > 0 && !SpoerOmOverskriving(app, 863, kTittel)) return;
    std::string melding = Ressurstekst(861);
    bool ok = true;
    {
        tkl::owl::ProgressDialog dialog(app.GiFrame(), Ressurstekst(kTittel));
        try {
            tkl::busy::Section seksjon(100, 100);
            OpprettVertikalkurvatur::Opprett(*p, valg);
        } catch (const tkl::busy::Cancellation&) {
            platform::CommandRouter::Instance().UpdateAll();
            return;
        } catch (const OpprettVertikalkurvatur::XUkjentInndeling& e) {
            ok = false;
            melding = e.what();
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(862) + "\n" + e.what();
        } catch (...) {
            ok = false;
            melding = Ressurstekst(862);
        }
    }
    platform::CommandRouter::Instance().UpdateAll();
    Boks(app, melding, kTittel, ok);
}
