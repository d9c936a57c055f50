#include "app/gui/TavoEksport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/gui/Arrangement.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "app/settings/Innstillinger.h"
#include "core/numformat/TallFormat.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "project/admin/AdmInfo.h"
#include "project/export/gui/EksportKommandoer.h"
#include "project/gisline/Gisline.h"
#include "project/gisline/GislineSjekk.h"
#include "toolkit/util/Version.h"
#include "ui/presets/Oppsett.h"

#include <filesystem>

void KobleEksportOgGisline(Tavo& app) {
    EksportTjenester t;
    t.ramme = [&app]() -> QWidget* { return app.GiFrame(); };
    t.prosjekt = [&app]() -> std::optional<EksportProsjekt> {
        Parsell* p = app.GiParsell();
        if (!p) return std::nullopt;
        EksportProsjekt e;
        e.tabell = p->GiProfilinndeling();
        e.beregnet = p->ErBeregnet();
        e.horisontal = p->GiHorisontalkurvatur();
        e.vertikal = p->GiVertikalkurvatur();
        e.normalprofil = p->GiNormalprofil();
        e.ledninger = p->GiLedninger();
        e.konstruksjon = {p->GiKonstruksjonsberegning(), p->GiTverrprofiltabell(), p->GiHorisontalkurvatur(),
                          p->GiNormalprofil()};
        return e;
    };
    t.temakoder = [&app]() -> const tkl::sosi::FeatureRegister& { return app.GiTemakodeRegister(); };
    t.sosiVersjon = [&app] { return app.GiInnstillinger().GiSosiVersjon(); };
    t.landxml = [&app] {
        konstruksjon::LandXMLInfo i;
        i.produkt = tkl::ProductName();
        i.versjon = tkl::ProductVersion();
        i.nettadresse = "https://tavo.example/";
        if (Parsell* p = app.GiParsell()) {
            i.ansvarlig = p->GiAdmInfo().ProsjektAnsvarlig;
            i.prosjektsti = platform::fromUtf8(p->GetDocPath().string());
            // A project not yet saved has no file: it is named by its title.
            if (i.prosjektsti.empty()) i.prosjektsti = p->GiAdmInfo().ProsjektNavn;
            if (i.prosjektsti.empty()) i.prosjektsti = p->GetTitle();
        }
        konstruksjon::SettTidspunkt(i);
        return i;
    };
    t.stasjonsformat = [] {
        const TallFormat* f = HentTallFormat(Profilnummer);
        return f ? std::pair{f->Bredde, f->Desimaler} : std::pair{8, 2};
    };
    BindEksportkommandoer([&app](int id, std::function<void()> h) { app.BindKommando(id, std::move(h)); }, t);

    app.SettGislineSjekk([](Tavo&) {
        const platform::Profile alternativer("Alternativer", GiInnstillingsfil());
        gisline::SjekkGislineKart(alternativer, std::string(tkl::ProductName()) + " " + tkl::ProductVersion());
    });
    app.SettGislinePrv([](Tavo& a, const std::filesystem::path& prv) {
        if (gisline::GislineKjoerer()) GislinePrvSteg(a, prv);
    });
}

void GislinePrvSteg(Tavo& app, const std::filesystem::path& prv) {
    Parsell* p = app.GiParsell();
    if (p && p->GiHorisontalkurvatur() && p->GiHorisontalkurvatur()->GiAntall() == 0) {
        std::filesystem::path tit = prv;
        tit.replace_extension(".tit");
        if (std::filesystem::exists(tit)) app.AapneFil(tit);
    }
    p = app.GiParsell();
    TavoFrame* ramme = app.GiFrame();
    if (!p || !p->GetDocPath().empty() || !ramme) return;
    KlientVindu& klient = *ramme->Klient();
    Vindusarrangement arrangement;
    if (Oppsett::Aapne("GISLINE", arrangement)) {
        Anvend(arrangement, klient, [&app](const std::string& navn) { return app.VisVisning(navn); });
        if (app.GiInnstillinger().GiTilpassArrangement()) TilpassVinduer(klient);
        return;
    }
    auto& router = platform::CommandRouter::Instance();
    for (int id : {Tavo::CM_HORISONTALKURVATUR, Tavo::CM_HORISONTALPLAN, Tavo::CM_TVERRPROFIL, Tavo::CM_LENGDEPROFIL})
        router.Route(id, ramme);
    klient.Flislegg();
}
