/*
 * Ties the project's view and its export and tool commands to the program's registers. Each
 * command is a table entry with an id, a text, a handler made by MedProsjekt and an enabler made
 * by Naar. Both wrappers look up the open project through ApplicationServices when they run, not
 * when they are registered, so the registrations can be made before a project exists and follow a
 * change of project.
 */
#include "project/gui/registration/ProjectGuiRegistration.h"

#include "core/numformat/TallFormat.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/ActionTable.h"
#include "project/document/Parsell.h"
#include "project/export/gui/EksportKommandoer.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "project/tools/gui/OpprettLedningDlg.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/gui/services/ApplicationServices.h"
#include "ui/gui/services/Visningsregister.h"

#include <exception>
#include <functional>
#include <utility>

void RegisterProjectViews() {
    RegistrerVisning(
        LengdeprofilView::kKlasse,
        [](platform::Document& prosjekt) -> QWidget* {
            // A document of another type gives null here, and a closed project is refused too, so
            // the view is built only on an open Parsell.
            auto* p = dynamic_cast<Parsell*>(&prosjekt);
            return p && p->IsOpen() ? new LengdeprofilView(*p) : nullptr;
        },
        "lengdeprofil");
}

namespace {

// Null both when no project is open and when the open document is not a Parsell; callers must test
// it.
Parsell* AapentProsjekt() {
    return dynamic_cast<Parsell*>(ApplicationServices::Required("Eksport").OpenProject());
}

// A handler that runs `gjoer` on the open project with the main window as the
// owner of its dialogs; nothing while no project is open.
platform::CommandTarget::Handler MedProsjekt(std::function<void(Parsell&, QWidget*)> gjoer) {
    // The action is moved into the handler, which owns it from then on. Project and main window
    // are fetched on each run, so no pointer to a closed project is kept between runs.
    return [gjoer = std::move(gjoer)] {
        ApplicationServices& tjenester = ApplicationServices::Required("Eksport");
        if (auto* p = dynamic_cast<Parsell*>(tjenester.OpenProject())) gjoer(*p, tjenester.MainWindow());
    };
}

platform::CommandTarget::Enabler Naar(std::function<bool(const Parsell&)> kan) {
    return [kan = std::move(kan)](platform::CommandEnabler& e) {
        const Parsell* p = AapentProsjekt();
        // The project is tested first, so a condition given to Naar can use its reference without
        // a check of its own; with no project the command is disabled.
        e.Enable(p && kan(*p));
    };
}

// A missing table counts the same as an empty one. Both the cross-section export and the
// construction export are enabled by this.
bool HarTverrprofiler(const Parsell& p) {
    const Profilinndeling* tabell = p.GiProfilinndeling();
    return tabell && tabell->GiAntall() > 0;
}

// What the LandXML file tells of the program and the project.
konstruksjon::LandXMLInfo LandXMLInfo(const Parsell& p) {
    konstruksjon::LandXMLInfo i;
    i.produkt = tkl::ProductName();
    i.versjon = tkl::ProductVersion();
    i.nettadresse = "https://tavo.example/";
    i.ansvarlig = p.GiAdmInfo().ProsjektAnsvarlig;
    // A project not yet saved has no file: it is named by its name or title.
    std::string navn = p.GiAdmInfo().ProsjektNavn;
    if (navn.empty()) navn = p.GetTitle();
    i.prosjektnavn = konstruksjon::LandXMLProsjektnavn(p.GetDocPath(), navn);
    konstruksjon::SettTidspunkt(i);
    return i;
}

}  // namespace

void RegisterExportCommands(platform::ActionTable& tabell) {
    using platform::ActionEntry;
    // A command's id is also the id of its text in the string table, so 220 is both the command
    // and its string; the two must be changed together.
    const auto tekst = [](int id) { return tkl::LoadStringA(id); };

    tabell.Add(ActionEntry(eksport::CM_TVERRPROFILER, tekst(eksport::CM_TVERRPROFILER), {}, "",
                           MedProsjekt([](Parsell& p, QWidget* r) {
                               // With no number format for stations, a width of 8 and 2 decimals
                               // are used.
                               const TallFormat* f = HentTallFormat(Profilnummer);
                               if (Profilinndeling* tabell = p.GiProfilinndeling())
                                   CmFilEksportTverrprofiler(r, *tabell, p.ErBeregnet(), f ? f->Bredde : 8,
                                                             f ? f->Desimaler : 2);
                           }),
                           Naar(HarTverrprofiler)));
    tabell.Add(ActionEntry(
        eksport::CM_HORISONTALKURVATUR, tekst(eksport::CM_HORISONTALKURVATUR), {}, "",
        MedProsjekt([](Parsell& p, QWidget* r) {
            Horisontalkurvatur* kurvatur = p.GiHorisontalkurvatur();
            // The handler tests the pointer itself and does not lean on the enabler, which ran at
            // an earlier moment.
            if (!kurvatur) return;
            ApplicationServices& tjenester = ApplicationServices::Required("Eksport");
            const tkl::sosi::FeatureRegister* reg = nullptr;
            try {
                // Fetching the register can throw. A pointer is used so that it can be set inside
                // the try and read after it; the catch returns, so it is not null at the export
                // call.
                reg = &tjenester.FeatureRegister();
            } catch (const std::exception& e) {
                // Without a feature-code register there is no object type to offer.
                platform::MessageBox(tkl::LoadStringA(21407) + "\n" + e.what(), tkl::LoadStringA(21405),
                                     platform::MB_OK | platform::MB_ICONWARNING, r);
                return;
            }
            CmFilEksportHorisontalkurvatur(r, *kurvatur, *reg, tjenester.SosiVersion());
        }),
        Naar([](const Parsell& p) { return p.GiHorisontalkurvatur() && p.GiHorisontalkurvatur()->GiAntall() > 0; })));
    tabell.Add(ActionEntry(
        eksport::CM_VERTIKALKURVATUR, tekst(eksport::CM_VERTIKALKURVATUR), {}, "",
        MedProsjekt([](Parsell& p, QWidget* r) {
            if (Vertikalkurvatur* kurvatur = p.GiVertikalkurvatur()) CmFilEksportVertikalkurvatur(r, *kurvatur);
        }),
        Naar([](const Parsell& p) { return p.GiVertikalkurvatur() && p.GiVertikalkurvatur()->GiAntall() > 0; })));
    tabell.Add(ActionEntry(eksport::CM_NORMALPROFIL, tekst(eksport::CM_NORMALPROFIL), {}, "",
                           MedProsjekt([](Parsell& p, QWidget* r) {
                               // The enabler asks only for an open project, so this command can be
                               // chosen when there is no normal profile; it then does nothing.
                               if (Normalprofil* n = p.GiNormalprofil()) CmFilEksportNormalprofil(r, *n);
                           }),
                           Naar([](const Parsell&) { return true; })));
    tabell.Add(ActionEntry(
        eksport::CM_LEDNINGER, tekst(eksport::CM_LEDNINGER), {}, "",
        MedProsjekt([](Parsell& p, QWidget* r) {
            // The enabler asks for points and not merely for the object, so pipes without a point
            // leave the command disabled.
            if (Ledninger* ledninger = p.GiLedninger()) CmFilEksportLedninger(r, *ledninger);
        }),
        Naar([](const Parsell& p) { return p.GiLedninger() && p.GiLedninger()->HarPunkter(); })));
    tabell.Add(ActionEntry(eksport::CM_KONSTRUKSJON, tekst(eksport::CM_KONSTRUKSJON), {}, "",
                           MedProsjekt([](Parsell& p, QWidget* r) {
                               // The program and project information is gathered when the export
                               // calls the function, not before. It holds the project by
                               // reference, so it must not be kept longer than the project lives.
                               CmFilEksportKonstruksjon(r, konstruksjon::ProsjektGrunnlag(p),
                                                        [&p] { return LandXMLInfo(p); });
                           }),
                           Naar(HarTverrprofiler)));
}

void RegisterToolCommands(platform::ActionTable& tabell) {
    // Enabled by the same test as the export of the vertical alignment. The dialog gets the whole
    // project, not one part of it as most exports do.
    tabell.Add(platform::ActionEntry(
        verktoey::CM_OPPRETTLEDNING, tkl::LoadStringA(verktoey::CM_OPPRETTLEDNING), {}, "",
        MedProsjekt([](Parsell& p, QWidget* r) { OpprettLedning::KjoerOpprettLedning(r, p); }),
        Naar([](const Parsell& p) { return p.GiVertikalkurvatur() && p.GiVertikalkurvatur()->GiAntall() > 0; })));
}
