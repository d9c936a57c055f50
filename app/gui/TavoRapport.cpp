#include "app/gui/TavoRapport.h"

#include "app/gui/Tavo.h"
#include "app/gui/TavoFrame.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/Text.h"
#include "reports/gui/RapportDialoger.h"
#include "reports/project_report/ProsjektRapport.h"
#include "reports/project_report/Rapportstiler.h"
#include "settings/options/gui/AlternativerDlg.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/help/Shell.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Section "Rapport" and its keys.
constexpr int kRapport = 6740;
constexpr int kInnhold = 6741;
constexpr int kFilnavn = 6744;
constexpr int kEksportStil = 6746;

constexpr int kRapportFeil = 650;
constexpr int kKanIkkeOpprette = 651;
constexpr int kKanIkkeAapne = 652;

std::string Generator() { return std::string(tkl::ProductName()) + " " + tkl::ProductVersion(); }

// Writes a report file; true when it is there whole. A file that cannot be
// written and a writer's error are shown under "Rapport Feil"; a cancel ends
// quietly. Nothing is left of a failed report. The work's progress is shown while
// the report is written and no longer: a message that follows it finds the status
// line free.
// `midlertidig`: the file is one of the temporary folder (a report made to be opened),
// whose room and rights the user is asked to check; an exported report is where the
// user chose, and the cause alone says what went wrong there.
bool SkrivRapport(Tavo& app, const fs::path& fil, const std::function<void(std::ostream&)>& skriv,
                  bool midlertidig) {
    try {
        tkl::busy::Section hele(100, 100);
        SkrivRapportfil(fil, skriv);
        return true;
    } catch (const tkl::busy::Cancellation&) {
    } catch (const std::system_error& e) {
        // What failed, then the system's cause in Norwegian, then what to check.
        const std::string tekst = tkl::LoadStringA(kKanIkkeOpprette);
        const std::size_t skille = tekst.find('\n');
        std::string melding = tekst.substr(0, skille) + "\n\n" + tkl::CannotWrite(e);
        if (midlertidig && skille != std::string::npos) melding += "\n\n" + tekst.substr(skille + 1);
        app.Meldingsboks(melding, tkl::LoadStringA(kRapportFeil), platform::MB_ICONWARNING);
    } catch (const std::exception& e) {
        // A report writer's error is the user's to read, not a crash.
        app.Meldingsboks(e.what(), tkl::LoadStringA(kRapportFeil), platform::MB_ICONWARNING);
    }
    return false;
}

// An HTML report without its style sheet is still made, but the user hears that
// it comes out unstyled and which file was missing. A sheet that is there but no
// file to read is refused by the report itself, which says why.
void VarsleManglendeStilark(Tavo& app, int format, const fs::path& stilark) {
    if (format != Rapport::Html) return;
    std::error_code ec;
    if (fs::exists(stilark, ec)) return;
    app.Meldingsboks("Finner ikke rapportstilen \"" + platform::shownPath(stilark.stem()) + "\" (" +
                         platform::shownPath(stilark) + ").\nRapporten lages uten stil.",
                     tkl::LoadStringA(kRapportFeil), platform::MB_OK | platform::MB_ICONWARNING);
}

// The parts of the report last chosen, one bit each; all of them at first.
int LesUtvalg(const owl::TProfile& profil, const std::string& innhold) {
    return ReadWholeSetting(profil, innhold, SettingKind::Whole(0, Rapport::kAlleDeler), Rapport::kAlleDeler);
}

}  // namespace

bool AapneRapport(const fs::path& fil, const fs::path& tekstbehandler) {
    if (tekstbehandler.empty()) {
        try {
            tkl::ShellOpen(fil);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }
    return platform::startDetachedOnFile(tekstbehandler, fil);
}

fs::path Tavo::GiRapportstilMappe() { return Rapport::RapportstilMappe(); }

std::pair<std::size_t, std::uintmax_t> Tavo::TellMidlertidigeFiler() const {
    std::uintmax_t storrelse = 0;
    for (const fs::path& fil : midlertidigeFiler_) {
        // A file that vanished meanwhile (or is no file) adds nothing to the size.
        std::error_code ec;
        const std::uintmax_t n = fs::file_size(fil, ec);
        if (!ec) storrelse += n;
    }
    return {midlertidigeFiler_.size(), storrelse};
}

void CmLagRapport(Tavo& app) {
    RapportTjenester tjenester = app.GiRapporttjenester();
    if (!tjenester.aapne) tjenester.aapne = AapneRapport;
    if (!tjenester.alternativer)
        tjenester.alternativer = [&app](QWidget* eier) { app.VisAlternativer(eier, AlternativerDlg::kRapport); };
    {
        Parsell* parsell = app.GiParsell();
        if (!parsell) return;
        const auto profil = InnstillingsProfil(kRapport);
        const std::string innhold = tkl::LoadStringA(kInnhold);
        OpprettRapport::RapportUtvalgDlgEx dlg(app.GiFrame(), LesUtvalg(profil, innhold),
                                               tjenester.alternativer);
        if (dlg.Execute() != StandardDialog::IDOK) return;
        const int utvalg = dlg.GiUtvalg() & Rapport::kAlleDeler;
        profil.WriteInt(innhold, utvalg);

        Innstillinger& innstillinger = app.GiInnstillinger();
        const int format = innstillinger.GiRapportFormat();
        fs::path fil;
        try {
            fil = GenererRapportFilnavn(tkl::ProductName(), Rapport::Filtype(format));
        } catch (const std::runtime_error&) {
            app.MeldingsboksIder(kKanIkkeOpprette, kRapportFeil, platform::MB_ICONWARNING);
            return;
        }
        const fs::path stilark = Tavo::GiRapportstilMappe() / platform::toUtf8(innstillinger.GiRapportStil() + ".css");
        VarsleManglendeStilark(app, format, stilark);
        const std::string generator = Generator();
        const bool skrevet = SkrivRapport(
            app, fil, [&](std::ostream& ut) { GenererRapport(ut, *parsell, generator, utvalg, format, stilark); },
            true);
        if (!skrevet) {
            // The name was reserved empty; a failed report leaves nothing.
            std::error_code ec;
            fs::remove(fil, ec);
            return;
        }
        app.MidlertidigeFiler().push_back(fil);
        if (!tjenester.aapne(fil, innstillinger.GiTekstbehandler()))
            app.MeldingsboksIder(kKanIkkeAapne, kRapportFeil, platform::MB_ICONWARNING);
    }
}

void CmEksportRapport(Tavo& app) {
    {
        Parsell* parsell = app.GiParsell();
        if (!parsell) return;
        const auto profil = InnstillingsProfil(kRapport);
        const std::string innhold = tkl::LoadStringA(kInnhold);
        const std::string filnavn = tkl::LoadStringA(kFilnavn);
        const std::string eksportStil = tkl::LoadStringA(kEksportStil);
        const int utvalg = LesUtvalg(profil, innhold);
        // The project's name, as every export proposes it; the name last chosen only
        // for a project without one.
        const bool prosjektnavn = !EksportBaseDlg::ForeslaattNavn({}, "", 0, "htm").empty();
        const fs::path fil = prosjektnavn ? fs::path() : profil.GetPath(filnavn, "Tavo Oxa Rapport.rtf");
        // The style is a file's name: kept as a path, so that a sheet the user named in
        // any script is offered again.
        const fs::path stil =
            profil.GetPath(eksportStil, fs::path(platform::toUtf8(app.GiInnstillinger().GiRapportStil())));
        const fs::path stilark = Tavo::GiRapportstilMappe() / (stil.native() + ".css");

        Rapport::EksportDlg dlg(app.GiFrame(), fil, utvalg, stilark);
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
        const int valgt = dlg.GiUtvalg() & Rapport::kAlleDeler;
        const fs::path valgtFil = dlg.FileName();
        const fs::path valgtStil = dlg.GiStilark();
        if (profil.WriteInt(innhold, valgt) && profil.WritePath(filnavn, valgtFil))
            profil.WritePath(eksportStil, valgtStil.stem());

        const std::string generator = Generator();
        const int format = dlg.GiFormat();
        VarsleManglendeStilark(app, format, valgtStil);
        SkrivRapport(
            app, valgtFil, [&](std::ostream& ut) { GenererRapport(ut, *parsell, generator, valgt, format, valgtStil); },
            false);
    }
}
