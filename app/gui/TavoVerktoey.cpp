#include "app/gui/TavoVerktoey.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/TavoImport.h"
#include "core/action/History.h"
#include "ground/map/Kart.h"
#include "platform/MessageBox.h"
#include "project/commands/ParsellHandling.h"
#include "project/tools/gui/VerktoeyDialoger.h"
#include "toolkit/busy/Busy.h"

namespace {

void Boks(Tavo& app, const std::string& tekst, int tittel, bool ok) {
    app.Meldingsboks(tekst, Ressurstekst(tittel),
                     platform::MB_OK | (ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING));
}

bool Spoer(Tavo& app, int tekst, int tittel) {
    return app.MeldingsboksIder(tekst, tittel, platform::MB_YESNO | platform::MB_ICONWARNING) == platform::IDYES;
}

bool SenterlinjeBrukbar(Horisontalkurvatur* h) { return h && h->GiAntall() > 0 && h->Beregn(); }

}  // namespace

void CmOpprettTverrprofiler(Tavo& app) {
    constexpr int kTittel = 705;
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
        tkl::busy::Section seksjon(Ressurstekst(kTittel), 100, 100);
        try {
            ParsellHandling::Tverrprofilering kommando(
                *p, valg.terreng ? valg.terrengkoder : std::string(),
                valg.masseutskiftning ? valg.masseutskiftningskoder : std::string(),
                valg.fjell ? valg.fjellkoder : std::string(), -valg.venstre, valg.hoeyre, valg.flagg, valg.profilavstand);
            Action::GlobalHistory::Instance()->Execute(kommando);
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(731) + "\n" + e.what();
        } catch (...) {
            ok = false;
            melding = Ressurstekst(731);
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
    if (p->GiVertikalkurvatur()->GiAntall() > 0 && !Spoer(app, 863, kTittel)) return;
    std::string melding = Ressurstekst(861);
    bool ok = true;
    {
        tkl::busy::Section seksjon(100, 100);
        try {
            OpprettVertikalkurvatur::Opprett(*p, valg);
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

void KobleVerktoey(Tavo& app) {
    Tavo* a = &app;
    app.BindKommando(Tavo::CM_OPPRETTTVERRPROFILER, [a] { CmOpprettTverrprofiler(*a); });
    app.BindKommando(Tavo::CM_OPPRETTVERTIKAL, [a] { CmOpprettVertikalkurvatur(*a); });
}
