/*
 * Ties the program to GISLINE: the link check reads the program's own settings file, and a ".prv"
 * file prepares the open project. The alignment is filled before windows are opened, so that the
 * views come up on a project that already has it.
 */
#include "app/gui/TavoEksport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/gui/Arrangement.h"
#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "settings/file/Innstillinger.h"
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

void GislineSjekk(Tavo&) {
    const platform::Profile alternativer("Alternativer", GiInnstillingsfil());
    gisline::SjekkGislineKart(alternativer, std::string(tkl::ProductName()) + " " + tkl::ProductVersion());
}

void GislinePrvVedKjoering(Tavo& app, const std::filesystem::path& prv) {
    if (gisline::GislineKjoerer()) GislinePrvSteg(app, prv);
}

void GislinePrvSteg(Tavo& app, const std::filesystem::path& prv) {
    Parsell* p = app.GiParsell();
    // Only an alignment with no elements is filled: for "a.prv" the file "a.tit" is opened if it
    // exists.
    if (p && p->GiHorisontalkurvatur() && p->GiHorisontalkurvatur()->GiAntall() == 0) {
        std::filesystem::path tit = prv;
        tit.replace_extension(".tit");
        if (std::filesystem::exists(tit)) app.AapneFil(tit);
    }
    // Fetched again, so that nothing below rests on a pointer taken before AapneFil ran.
    p = app.GiParsell();
    TavoFrame* ramme = app.GiFrame();
    if (!p || !p->GetDocPath().empty() || !ramme) return;
    KlientVindu& klient = *ramme->Klient();
    Vindusarrangement arrangement;
    const std::string hva = "vindusarrangementet «GISLINE»";
    if (Oppsett::Aapne("GISLINE", arrangement)) {
        if (app.AnvendArrangement(arrangement, hva)) return;
    } else if (Oppsett::Opptatt("GISLINE", arrangement.Tag())) {
        // There, but damaged or no regular file: said, as one whose windows cannot be
        // made.
        app.MeldUbrukeligArrangement(hva);
    }
    // Reached when the preset is missing, was reported as unusable, or AnvendArrangement answered
    // false. The views open through the router, like menu commands, and tiling comes last because
    // it lays out the windows that exist by then.
    auto& router = platform::CommandRouter::Instance();
    for (int id : {Tavo::CM_HORISONTALKURVATUR, Tavo::CM_HORISONTALPLAN, Tavo::CM_TVERRPROFIL, Tavo::CM_LENGDEPROFIL})
        router.Route(id, ramme);
    klient.Flislegg();
}
