#pragma once
// The application object: the program's one Tavo owns the settings, the open
// project, the main frame and the main menu's response table, and offers the
// services that other parts reach through the application (window
// synchronisation, undo of several steps, number formats, feature-code registers,
// help, the drawing options of graphic windows).
//
// At most one project is open at a time. Every project document is opened through
// NyttDokument, which reads the new one whole first (a file that cannot be read
// leaves the current project as it was), then closes the current one (asking to
// save it) or discards the new one when the user keeps the old.
//
// It is the program's ApplicationServices, installed while it lives: the subsystems'
// views open other views, find the open project and the feature-code register
// through it. Its command table holds its own commands and those the subsystems
// register (RegisterExportCommands, RegisterToolCommands); the menus only lay the
// ids out. What tests may put in place of the built-in behaviour: the splash
// (SettSplash), the GISLINE steps (SettGislineSjekk, SettGislinePrv), the report
// services (SettRapporttjenester), the window-arrangement step applied to a newly opened
// project (SettArrangementsbehandler), the crash check, handler and recovery
// (SettKrasjsjekk, SettKrasjbehandler, SettGjenoppretting) and the cross-sections the
// idle step computes (SettTverrprofilkilde; else a Tabellkilde over the project's
// station table). Views are wrapped in their MDI child by EvNyVisning.

#include "alignment/horizontal/gui/registration/HorizontalGuiRegistration.h"
#include "alignment/vertical/gui/registration/VerticalGuiRegistration.h"
#include "app/gui/TavoRapport.h"
#include "settings/file/Innstillinger.h"
#include "app/shell/Bakgrunnsberegning.h"
#include "app/shell/NyligeFiler.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/UndoService.h"
#include "cross_section/ui/gui/registration/CrossSectionGuiRegistration.h"
#include "pipes/gui/registration/PipesGuiRegistration.h"
#include "plan_view/gui/registration/PlanViewGuiRegistration.h"
#include "platform/gui/ActionTable.h"
#include "project/document/Parsell.h"
#include "project/gui/registration/ProjectGuiRegistration.h"
#include "project/state/ProsjektTilstand.h"
#include "reports/gui/registration/ReportsGuiRegistration.h"
#include "settings/options/ApplicationOptions.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/sosi/FeatureRegister.h"
#include "typical_section/gui/registration/TypicalSectionGuiRegistration.h"
#include "ui/gui/services/ApplicationServices.h"
#include "ui/presets/Oppsett.h"
#include "ui/profile/SettingValue.h"
#include "ui/window/Synkronisering.h"
#include "ui/window/VisningsValg.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QWidget;
class ArrangertVindu;
class LoesVindu;
class TavoFrame;
namespace platform {
class OpenFileMark;
class ProcessLock;
}

// The folder of the feature-code registers and a cache of the register last read.
class TemakodeRegisterForvalter {
public:
    virtual ~TemakodeRegisterForvalter() = default;
    // The program's folder followed by "Temakoder".
    virtual std::filesystem::path GiTemakodeMappe() const;
    // The register of the SOSI version of the settings; read once per file.
    virtual const tkl::sosi::FeatureRegister& GiTemakodeRegister() = 0;

protected:
    const tkl::sosi::FeatureRegister& RegisterFor(const std::string& versjon);

private:
    std::unique_ptr<tkl::sosi::FeatureRegister> register_;
    std::filesystem::path registerFil_;
};

class Tavo : public QObject,
             public platform::CommandTarget,
             public SyncMaster,
             public TemakodeRegisterForvalter,
             public tkl::HelpApp,
             public ParsellInnstillinger,
             public GrafiskVindu::VisningsValg,
             public ApplicationOptions,
             public ApplicationServices {
public:
    // The main menu's command ids.
    enum Kommando : int {
        CM_FILNY = 24331, CM_FILAAPNE = 24332, CM_FILLAGRE = 24333, CM_FILLAGRESOM = 24334,
        CM_AVSLUTT = 24310,
        CM_IMPORTKART = 210, CM_IMPORTTVERRPROFILER = 211, CM_IMPORTHORISONTAL = 212,
        CM_IMPORTVERTIKAL = 213, CM_IMPORTNORMALPROFIL = 214, CM_IMPORTLEDNINGER = 215,
        CM_IMPORTLENGDEPROFIL = 216,
        CM_EKSPORTTVERRPROFILER = eksport::CM_TVERRPROFILER, CM_EKSPORTHORISONTAL = eksport::CM_HORISONTALKURVATUR,
        CM_EKSPORTVERTIKAL = eksport::CM_VERTIKALKURVATUR, CM_EKSPORTNORMALPROFIL = eksport::CM_NORMALPROFIL,
        CM_EKSPORTLEDNINGER = eksport::CM_LEDNINGER, CM_EKSPORTKONSTRUKSJON = eksport::CM_KONSTRUKSJON,
        CM_EKSPORTRAPPORT = 226,
        CM_FORHAANDSVISNING = 230, CM_UTSKRIFT = 240, CM_ADMINFO = 260,
        CM_ANGRE = 24321, CM_GJOEROM = 24329, CM_KLIPPUT = 24322, CM_KOPIER = 24323, CM_LIMINN = 24324,
        CM_KOMMANDOHISTORIE = 562,
        CM_PROFILINNDELING = vis::CM_PROFILINNDELING, CM_TVERRPROFILDATA = vis::CM_TVERRPROFILDATA,
        CM_HORISONTALKURVATUR = vis::CM_HORISONTALKURVATUR, CM_VERTIKALKURVATUR = vis::CM_VERTIKALKURVATUR,
        CM_NORMALPROFIL = vis::CM_NORMALPROFIL, CM_NORMALPROFILPARAMETER = vis::CM_NORMALPROFILPARAMETER,
        CM_LEDNINGER = vis::CM_LEDNINGER, CM_STIKKRENNER = vis::CM_STIKKRENNER,
        CM_HORISONTALPLAN = vis::CM_HORISONTALPLAN, CM_TVERRPROFIL = vis::CM_TVERRPROFIL,
        CM_LENGDEPROFIL = vis::CM_LENGDEPROFIL, CM_MENGDER = vis::CM_MENGDER, CM_KOSTNADER = vis::CM_KOSTNADER,
        CM_OPPRETTTVERRPROFILER = 300, CM_OPPRETTVERTIKAL = 569, CM_OPPRETTLEDNING = verktoey::CM_OPPRETTLEDNING,
        CM_LAGRAPPORT = 301, CM_KRASJ = 201, CM_INGENTING = 202, CM_ALTERNATIVER = 390,
        CM_NYTTVINDU = 400, CM_ORDNE = 24362, CM_LUKKALLE = 24365, CM_TITTELFELT = 401,
        CM_FRYSVINDU = 5401, CM_LAGREARRANGEMENT = 410, CM_VINDUSARRANGEMENT = 411,
        CM_STANDARDARRANGEMENT = 412, CM_TILPASSARRANGEMENT = 413, CM_SYNKRONISERING = 420,
        CM_RIVLOES = 421, CM_SETTTILBAKE = 422,
        CM_HJELPINNHOLD = 500, CM_HJELPSOEK = 501, CM_KUNDESTOETTE = 502, CM_OM = 510,
    };

    // The settings file to use (GiInnstillingsfil in the program). Reads nothing:
    // InitApplication reads the settings.
    explicit Tavo(std::filesystem::path innstillingsfil);
    ~Tavo() override;
    Tavo(const Tavo&) = delete;
    Tavo& operator=(const Tavo&) = delete;

    // The one application object, or null.
    static Tavo* Instans();

    // --- start-up, in this order ----------------------------------------------------
    // Reads every setting and applies the program-wide flags.
    void InitApplication();
    // Makes the main frame at the placement of section "Programvindu" and shows it;
    // its set-up posts EtterOppstart.
    void InitMainWindow(bool vis = true);
    // The clock of the frame's progress display (tests; null: the steady clock).
    void SettStatusklokke(std::function<std::chrono::steady_clock::time_point()> klokke) {
        statusklokke_ = std::move(klokke);
    }
    // The clock the age of another copy's mark on a file is told by (tests; null:
    // the system clock).
    void SettMerkeklokke(std::function<std::chrono::system_clock::time_point()> klokke) {
        merkeklokke_ = std::move(klokke);
    }
    // After the frame's set-up: the splash, a new empty project (not when the
    // command line names one project alone, unless that one does not open), the
    // command line, "CaptionState". From here on a value of the settings file read
    // and refused later (ReadSetting) is said in a message box, once.
    void EtterOppstart();
    // Opens the files named on the command line by type; true when any was handed on.
    bool BehandleKommandolinje();
    void SettKommandolinje(std::string tekst) { kommandolinje_ = std::move(tekst); }
    const std::string& Kommandolinje() const { return kommandolinje_; }
    // The program's arguments as the system gave them: each one file, its path byte
    // for byte (a name with a line break or a blank, or one that is not UTF-8). Once
    // set they are what BehandleKommandolinje opens, not the command-line text,
    // which cannot hold every name.
    void SettArgumenter(std::vector<std::filesystem::path> argumenter) { argumenter_ = std::move(argumenter); }
    // The files the command line names, in order.
    std::vector<std::filesystem::path> Argumenter() const;

    // Before the program ends: the frame's placement and the window arrangement.
    bool CanClose();

    // --- the project -----------------------------------------------------------------
    Parsell* GiParsell() const { return parsell_.get(); }
    ProsjektTilstand& GiProsjektTilstand() { return tilstand_; }
    // A new project document, created or to be read from `sti` (empty: a new
    // project): it replaces the current one, or is discarded. Read before the
    // current one is asked for or closed: a failure is shown and changes nothing.
    // True when it became the current project.
    bool NyttDokument(const std::filesystem::path& sti = {});
    // Closes the current project without saving: first it is taken from the
    // application (every enabler, idle step and timer finds no project from then on)
    // and its journal goes, then its windows close; they and then the project itself
    // are deleted once the close has returned to the event loop.
    void LukkParsell();
    // Asks to save a changed project: true when it may close. Answered "Nei", the
    // changes are given up at once: the history is emptied and the journal goes.
    bool KanLukkeParsell();
    // What every replacing of the project runs: the question, the close test, the
    // window arrangement while the project is whole, then LukkParsell. False when
    // the project stays open.
    bool SpoerOgLukkParsell();
    // Why the window arrangement of a project was not kept for its file: the
    // project's name, the presets folder and the cause (errno value, 0 when it is
    // not the system's) with its words.
    struct TaptArrangement {
        std::string prosjekt;
        std::filesystem::path mappe;
        int kode = 0;
        std::string aarsak;
        // What the user reads: the project's arrangement named by the project.
        std::string Melding() const;
    };
    // Saves the window arrangement of the project as its preset (when a view factory
    // and arrangement handler are installed); why it could not be saved, or nothing.
    std::optional<TaptArrangement> LagreVindusoppsett();
    // Restores the arrangement of a project just opened: its own, else the preset of
    // its file, else the standard preset; fitted when "TilpassArrangement" is on.
    // One that cannot be used is said, and the standard windows come instead.
    void AapneVindusarrangement();
    // Applies an arrangement the program chose by itself, fitted when
    // "TilpassArrangement" is on. When a window of it cannot be read, the windows it
    // opened are closed, the user reads that `hva` (the arrangement as named in a
    // sentence) cannot be used and that the standard windows come instead, and the
    // result is false. Windows whose stored views hold values outside their kinds'
    // ranges open on their standard views, said once for them all.
    bool AnvendArrangement(const Vindusarrangement& arrangement, const std::string& hva);
    // Tells the user that `hva` cannot be used and that the standard windows come
    // instead.
    void MeldUbrukeligArrangement(const std::string& hva);
    // Tells the user, in one message, which windows of `hva` open on their standard
    // views and the value of each that was outside its range (Anvend's words); nothing
    // when there are none.
    void MeldStandardvisning(const std::string& hva, const std::vector<std::string>& utenfor);
    // The standard arrangement (the preset "__STANDARD__") applied: false when there
    // is none or it cannot be used. One that cannot be used (a window that cannot be
    // made, or a file that cannot be read) is said once while its file stays as it
    // was.
    bool AnvendStandardarrangement();
    // The program's own standard windows of a project with a centre line: the plan,
    // the longitudinal profile, the cross-section and the quantities, tiled; those
    // open already stay.
    void VisStandardvinduer();
    // The window commands of the arrangements.
    void CmNyttVindu();
    void CmTittelfelt();
    void CmLagreArrangement();
    void CmVindusarrangement();
    void CmStandardArrangement();
    void CmTilpassArrangement();
    // 421: the active view into a window of its own; 422: the active torn-off
    // window's view back into an arranged window.
    void CmRivLoes();
    void CmSettTilbake();
    // Puts the view of a torn-off window back into an arranged window and closes
    // the torn-off window.
    void SettTilbake(LoesVindu& loes);
    // Rebuilds all windows in place (after the options or the look changed).
    void GjenskapVinduer();

    // --- file commands ---------------------------------------------------------------
    void CmFilNy();
    void CmFilAapne();
    // Returns whether the project was saved. A project opened read-only is saved
    // only under another name: Lagre goes to Lagre som.
    bool CmFilLagre();
    bool CmFilLagreSom();
    // Whether the open project was opened read-only (another copy of the program
    // has its file open).
    bool ErSkrivebeskyttet() const { return skrivebeskyttet_; }
    // Failures are shown, never thrown.
    void AapneParsell(const std::filesystem::path& sti);
    // Opens any supported file by its extension; false for an unknown one.
    // `importert`, when given: whether an import brought data in (not cancelled,
    // not refused).
    bool AapneFil(const std::filesystem::path& sti, bool* importert = nullptr);
    // The two import workers: one message box with the outcome, nothing thrown;
    // true when the data were read.
    bool ImporterHorisontalkurvatur(const std::filesystem::path& sti, const std::string& lag,
                                    double startProfilnummer, const hkurv::Point& startpunkt, bool datakontroll);
    bool ImporterTverrprofildata(const std::filesystem::path& sti, int lagskille);
    // Files dropped on the main window, in order; one box when some had an unknown
    // type.
    void EvDropFiles(const std::vector<std::filesystem::path>& filer);
    NyligeFiler& GiNyligeFiler() { return nylige_; }
    // The folder of the report style sheets: "Rapportstiler" in the per-user data
    // folder, seeded with the program's own sheet when first made.
    static std::filesystem::path GiRapportstilMappe();
    // The temporary report files and their removal.
    std::vector<std::filesystem::path>& MidlertidigeFiler() { return midlertidigeFiler_; }
    // The number of temporary report files and their total size in bytes. A file
    // that is gone already still counts, with no size, so that deleting it counts it
    // as deleted.
    std::pair<std::size_t, std::uintmax_t> TellMidlertidigeFiler() const override;
    // Deletes them; those that cannot be deleted stay on the list.
    void SlettMidlertidigeFiler() override;

    // --- other commands --------------------------------------------------------------
    void CmAngre();
    void CmGjoerOm();
    void CmKommandohistorie();
    void CmSynkronisering();

    // --- views -----------------------------------------------------------------------
    // Wraps a project view in an MDI child (ArrangertVindu) with the icon of its
    // class; a class without an icon gets none and null is returned.
    QMdiSubWindow* EvNyVisning(QWidget* visning, const std::string& klassenavn);
    // Makes a view of a registered view class name (ui/gui/services/Visningsregister.h)
    // on the open project and wraps it in its ArrangertVindu; null when no project is
    // open, the name has no maker, or the view was not usable.
    ArrangertVindu* VisVisning(const std::string& klassenavn);
    // Brings forward an open view of exactly that class, walking the MDI children
    // circularly from the one after the active child; the active child itself
    // toggles between maximised and normal. False when none is open.
    bool AktiverVisning(const std::string& klassenavn);
    bool AktiverVisning(const std::type_info& type);
    // A "Vis" command: brings forward the open view of its kind, else makes one.
    void VisKommando(const std::string& klassenavn);
    // Applies the project state's arrangement to a newly opened project in place of
    // AapneVindusarrangement.
    void SettArrangementsbehandler(std::function<void(Tavo&)> behandler) { arrangement_ = std::move(behandler); }
    // The splash at start (VisSplash unless replaced; null shows none).
    void SettSplash(std::function<void(QWidget* eier)> splash) { splash_ = std::move(splash); }
    // How the report commands open a finished report and the report options
    // (tests; empty parts: the program's own).
    void SettRapporttjenester(RapportTjenester tjenester) { rapporttjenester_ = std::move(tjenester); }
    const RapportTjenester& GiRapporttjenester() const { return rapporttjenester_; }

    // The crash check before the settings are read (SjekkKrasj runs the installed
    // check; it answers whether the user accepted a recovery) and the recovery that
    // EtterOppstart then runs in place of the new project and the command line (true
    // when the project was restored). The project's path names it in the messages.
    void SettKrasjsjekk(std::function<bool(Tavo&)> sjekk) { krasjsjekk_ = std::move(sjekk); }
    void SettGjenoppretting(std::function<bool(Tavo&)> gjenopprett, std::filesystem::path prosjekt) {
        gjenopprett_ = std::move(gjenopprett);
        gjenopprettProsjekt_ = std::move(prosjekt);
    }
    // Without an installed check: the built-in one over "Gjenoppretting.ini" in the
    // per-user folder (nothing when another running copy holds the journal).
    void SjekkKrasj();
    bool GjenopprettingVenter() const { return gjenopprettingVenter_; }

    // --- crash report and recovery journal ---------------------------------------------
    // The report text of an error that reached the top ("Unhandled exception in ...").
    static std::string LagFeilrapport(const std::exception* feil);
    // Writes "Feilmelding.txt"; its path, or empty when it could not be written.
    static std::filesystem::path SkrivFeilmelding(const std::string& tekst);
    // "Gjenoppretting.ini" in the per-user folder; empty when there is no folder.
    static std::filesystem::path GiGjenopprettingsfil();
    // Writes the journal: the global history to "Gjenoppretting.chst", then the ini
    // with the project's path and the report's path, each atomically. False (and
    // nothing written) when the history is empty or this copy does not own the
    // journal.
    bool LagreGjenopprettingsdata(const std::filesystem::path& prosjekt, const std::filesystem::path& feilmelding);
    // Keeps the journal in step with the history (done before the program waits for
    // input): written when the history changed, removed when it became empty. False
    // when it had to be written and could not be (it is tried again next time).
    bool OppdaterJournal();
    // What the program does before it waits for input: OppdaterJournal, and the user
    // is told when the journal stops being written (a box the first time in a run,
    // later the status bar) and again, in the status bar, when it is written again.
    void FoelgJournal();
    // Whether the journal could not be written the last time it was tried.
    bool JournalFeiler() const { return journalFeiler_; }
    // Removes the journal files (save, close, a clean exit).
    void FjernJournal();
    // After an import that asked before it replaced what the project held (which
    // the history then does not hold, ImportHistorie): the project as it is now
    // becomes the journal's starting point ("Gjenoppretting.psl"), and the history
    // starts empty from it. The project keeps its own path.
    void LagOejeblikksbilde();
    // Whether this running copy owns the journal (the first one started).
    bool EierJournal() const { return journalLaas_ != nullptr; }
    // The recovery: opens the stored project (or a new one), replays the stored
    // history, checked command by command, and words what it did (GiGjenopprettingsmelding).
    // True when every edit was done again. A refused edit stops the replay: the ones
    // before it stay done. A project another copy holds is recovered read-only. A
    // project that cannot be opened gives a new one in its place. Whatever was not
    // brought back, the journal is kept as "Gjenoppretting-mislykket.chst" (with its
    // starting point "Gjenoppretting-mislykket.psl") and its place is said.
    bool Gjenopprett();
    // The words of the last recovery's outcome: what was brought back, what was
    // refused and why, where the journal is kept; empty before any.
    const std::string& GiGjenopprettingsmelding() const { return gjenopprettingsmelding_; }
    // The GISLINE link: the check of the recorded program path at start (its errors
    // are swallowed) and the step for a ".prv" file on the command line
    // (GislineSjekk and GislinePrvVedKjoering unless replaced; null skips them).
    void SettGislineSjekk(std::function<void(Tavo&)> sjekk) { gislineSjekk_ = std::move(sjekk); }
    void SettGislinePrv(std::function<void(Tavo&, const std::filesystem::path&)> steg) {
        gislinePrv_ = std::move(steg);
    }

    // --- services --------------------------------------------------------------------
    Innstillinger& GiInnstillinger() { return innstillinger_; }
    TavoFrame* GiFrame() const { return frame_.get(); }
    QMdiArea* GiKlientvindu() const;
    const platform::ActionTable& Handlinger() const { return handlinger_; }
    // Binds the handler of a menu command whose enabler this table declares.
    void BindKommando(int id, Handler handler);
    // The enabler the table declares for a command (always enabled when none).
    void KjoerEnabler(platform::CommandEnabler& enabler);

    int MeldingsboksIder(int tekst, int tittel, unsigned flagg);
    int MeldingsboksId(int tekst, const std::string& tittel, unsigned flagg);
    int Meldingsboks(const std::string& tekst, const std::string& tittel, unsigned flagg);
    // Runs a command's change of an option: when the settings file cannot be written,
    // the user is told (a warning box with the reason) and the command goes on with
    // the option as it was. False then.
    bool SettInnstilling(const std::function<void()>& sett);

    // The percentage of computed cross-sections; -1 without any.
    int GiBeregningsgrad() const;
    // How the calculation of the cross-sections ended (see IkkeBeregnetNaarFerdig):
    // -1 while it is at work, else how many it could not compute.
    int GiIkkeBeregnetNaarFerdig() const;
    // The number of cross-sections, or -1 when the project has no table.
    int GiAntallTverrprofiler() const;
    // The cross-sections of the open project's station table, unless a source is
    // set here (tests); null goes back to the project's.
    void SettTverrprofilkilde(Tverrprofilkilde* kilde) { ytreKilde_ = kilde; }
    Tverrprofilkilde* Kilde() const { return ytreKilde_ ? ytreKilde_ : prosjektKilde_.get(); }
    // One idle step (see Bakgrunnsberegning); true when more time is wanted.
    bool IdleAction(const std::function<bool()>& inndataVenter);
    // Starts the zero-time idle timer (after input, or when a project changed).
    void StartIdle();
    bool IdleAktiv() const;

    // Errors that reach the event loop: the crash report (the installed handler
    // instead, when one is set); the program then ends with -1. A refused write of a
    // preset or of the settings (AvvistSkriving) is no crash: it is said, and the
    // program goes on.
    void Krasj(const std::exception* feil);
    // The words for an error that a write of what a view, a print layout or a preset
    // holds, or of the settings, refused (nothing is lost but that the change is not
    // remembered), else nothing.
    static std::optional<std::string> AvvistSkriving(const std::exception& feil);
    void SettKrasjbehandler(std::function<void(const std::exception*)> behandler) {
        krasjbehandler_ = std::move(behandler);
    }

    // SyncMaster.
    bool Spoer(SyncInfo& info) override;
    void Send(SyncInfo& info) override;
    bool Sperret(const SyncInfo& info) override;
    // TemakodeRegisterForvalter.
    const tkl::sosi::FeatureRegister& GiTemakodeRegister() override;
    // ApplicationServices. A view handed to ShowView opens as a window of its own
    // when there is no main window to take it.
    platform::Document* OpenProject() override { return parsell_.get(); }
    QWidget* MainWindow() override;
    bool OpenView(const std::string& klassenavn) override { return VisVisning(klassenavn) != nullptr; }
    bool ActivateView(const std::string& klassenavn) override { return AktiverVisning(klassenavn); }
    bool ShowView(QWidget* visning, const std::string& klassenavn) override;
    const tkl::sosi::FeatureRegister& FeatureRegister() override { return GiTemakodeRegister(); }
    std::string SosiVersion() const override { return innstillinger_.GiSosiVersjon(); }
    // tkl::HelpApp: the program's tables of help contexts.
    int DialogContext(int id) const override;
    int CommandContext(int id) const override;
    // A help page that no browser could show: said as a report that cannot be
    // opened is.
    void PageNotShown(const std::filesystem::path& side) const override;
    // ParsellInnstillinger.
    bool Sikkerhetskopi() const override { return innstillinger_.GiBackup(); }
    bool Komprimering() const override { return innstillinger_.GiKompresjon(); }
    // GrafiskVindu::VisningsValg.
    bool GiAnimasjon() const override { return innstillinger_.GiAnimasjon(); }
    int GiMapMode() const override { return innstillinger_.GiMapMode(); }

    // Setters that also set the program-wide flags (tkl::LastError when the write
    // fails; the old value stays). Switching "TilpassArrangement" on fits the open
    // project's windows at once; "MapMode" redraws the main window.
    void SettAnimasjon(bool verdi) override;
    void SettEnterMode(int verdi) override;
    void SettVisAlternativerVedImportOgEksport(bool verdi) override;
    void SettMapMode(int verdi) override;
    void SettTilpassArrangement(bool verdi) override;

    // --- the options sheet and the help menu (TavoAlternativer.cpp) -------------------
    // Runs the options sheet on `side` (-1: the page last confirmed); OK rebuilds
    // every window so that the new options take effect. The sheet's result.
    int VisAlternativer(QWidget* forelder, int side);
    void CmAlternativer();
    // 500, 501: the help's contents and search pages.
    void CmHjelpInnhold();
    void CmHjelpSoek();
    // 502: the "Hjemmeside" address in the browser; only http and https addresses
    // are opened, anything else is reported as a browser that cannot open.
    void CmKundestoette();
    // ApplicationOptions: the rest of the options, straight from the settings.
    int GiEnterMode() const override { return innstillinger_.GiEnterMode(); }
    bool GiVinduSynkronisering() const override { return innstillinger_.GiVinduSynkronisering(); }
    void SettVinduSynkronisering(bool verdi) override { innstillinger_.SettVinduSynkronisering(verdi); }
    bool GiBakgrunnsberegning() const override { return innstillinger_.GiBakgrunnsberegning(); }
    void SettBakgrunnsberegning(bool verdi) override { innstillinger_.SettBakgrunnsberegning(verdi); }
    bool GiBackup() const override { return innstillinger_.GiBackup(); }
    void SettBackup(bool verdi) override { innstillinger_.SettBackup(verdi); }
    bool GiKompresjon() const override { return innstillinger_.GiKompresjon(); }
    void SettKompresjon(bool verdi) override { innstillinger_.SettKompresjon(verdi); }
    bool GiAutoAdmInfo() const override { return innstillinger_.GiAutoAdmInfo(); }
    void SettAutoAdmInfo(bool verdi) override { innstillinger_.SettAutoAdmInfo(verdi); }
    bool GiAdvarselNormalprofilVariasjon() const override { return innstillinger_.GiAdvarselNormalprofilVariasjon(); }
    void SettAdvarselNormalprofilVariasjon(bool verdi) override {
        innstillinger_.SettAdvarselNormalprofilVariasjon(verdi);
    }
    bool GiVisAlternativerVedImportOgEksport() const override {
        return innstillinger_.GiVisAlternativerVedImportOgEksport();
    }
    bool GiTilpassArrangement() const override { return innstillinger_.GiTilpassArrangement(); }
    std::string GiHjemmeside() const override { return innstillinger_.GiHjemmeside(); }
    void SettHjemmeside(const std::string& verdi) override { innstillinger_.SettHjemmeside(verdi); }
    std::string GiSosiVersjon() const override { return innstillinger_.GiSosiVersjon(); }
    void SettSosiVersjon(const std::string& verdi) override { innstillinger_.SettSosiVersjon(verdi); }
    int GiRapportFormat() const override { return innstillinger_.GiRapportFormat(); }
    void SettRapportFormat(int verdi) override { innstillinger_.SettRapportFormat(verdi); }
    std::string GiRapportStil() const override { return innstillinger_.GiRapportStil(); }
    void SettRapportStil(const std::string& verdi) override { innstillinger_.SettRapportStil(verdi); }
    std::filesystem::path GiTekstbehandler() const override { return innstillinger_.GiTekstbehandler(); }
    void SettTekstbehandler(const std::filesystem::path& verdi) override { innstillinger_.SettTekstbehandler(verdi); }
    bool GiRapportSletting() const override { return innstillinger_.GiRapportSletting(); }
    void SettRapportSletting(bool verdi) override { innstillinger_.SettRapportSletting(verdi); }
    TallFormatForvalter& GiTallformater() override { return innstillinger_; }
    std::filesystem::path StyleSheetFolder() const override { return GiRapportstilMappe(); }

    // The enablers of the main menu.
    void CeParsellAapen(platform::CommandEnabler& ce) const;
    void CeParsellEndret(platform::CommandEnabler& ce) const;
    void CeHorisontalkurvatur(platform::CommandEnabler& ce) const;
    void CeVertikalkurvatur(platform::CommandEnabler& ce) const;
    void CeTverrprofiler(platform::CommandEnabler& ce) const;
    void CeLedningspunkter(platform::CommandEnabler& ce) const;
    void CeUtskrivbar(platform::CommandEnabler& ce) const;
    void CeAngre(platform::CommandEnabler& ce) const;
    void CeGjoerOm(platform::CommandEnabler& ce) const;
    void CeAktivtVindu(platform::CommandEnabler& ce) const;
    void CeAktivVisning(platform::CommandEnabler& ce) const;
    void CeTittelfelt(platform::CommandEnabler& ce) const;
    void CeSynkronisering(platform::CommandEnabler& ce) const;
    void CeTilpassArrangement(platform::CommandEnabler& ce) const;

private:
    void LagHandlinger();
    // What may be done with a file by its mark: written by this copy (it holds the
    // mark, or no mark can be made), only read, or nothing.
    enum class Merkesvar { Skrivbar, Skrivebeskyttet, Avbrutt };
    // Takes the mark of a file this copy is to open (`lagring` false) or save a
    // project in (`lagring` true) into `merke`. A mark another living copy holds
    // offers the file read-only to open, and refuses it to save in, in words; one
    // that cannot be checked from here is named with its age and taken over only on
    // the user's "Ja".
    Merkesvar TaFilmerke(const std::filesystem::path& sti, bool lagring, std::unique_ptr<platform::OpenFileMark>& merke);
    // Marks the open project's file, under the name it has been given, as open in
    // this copy of the program (and no other file); read-only where another copy
    // holds the mark.
    void MerkFilen();
    // Closes the project's MDI children and torn-off windows and takes them from the
    // frame; they are deleted with the project, once the close has returned.
    std::vector<QPointer<QWidget>> LukkVisninger();
    // A closed project's windows and then the project itself, deleted when the
    // close has returned to the event loop: a window whose own command closed the
    // project is still further up the call stack while it closes.
    class Nedrivning;
    std::vector<QPointer<QObject>> nedrivninger_;
    // Deletes at once what closed projects left to delete (when the application goes).
    void FullfoerNedrivninger();
    void BindVisningskommandoer();
    void OppdaterTittel();
    void LeggTilNylig(const std::filesystem::path& sti);
    bool Lagre(bool somNy);
    // Tells every file dialog where the open project lies and what it is called.
    void VisFildialogeneProsjektet();
    // The folder of the open project's file; for a project without one (or none
    // open) the folder of the project used last; empty when there is none.
    std::filesystem::path Prosjektmappe() const;

    Innstillinger innstillinger_;
    NyligeFiler nylige_;
    ProsjektTilstand tilstand_;
    std::unique_ptr<Parsell> parsell_;
    // The standard arrangement's file (time and size) when it was found unusable.
    std::optional<Oppsett::Kjennetegn> ubrukeligStandard_;
    UndoService undo_;
    TUndoApplication* forrigeUndo_ = nullptr;
    HistoryService* forrigeHistorie_ = nullptr;
    TallFormatForvalter* forrigeFormater_ = nullptr;
    bool synkroniserer_ = false;
    // The station the windows of the open project were last sent to: where the user
    // is. A window that opens asks for it before it asks the others, since a table
    // answers with its nearest row, which is not where the user stands.
    struct SisteStasjon {
        const Parsell* parsell = nullptr;
        double profilnummer = 0.0;
    } sisteStasjon_;
    Bakgrunnsberegning bakgrunn_;
    Tverrprofilkilde* ytreKilde_ = nullptr;
    std::unique_ptr<Tverrprofilkilde> prosjektKilde_;
    std::vector<std::filesystem::path> midlertidigeFiler_;
    std::string kommandolinje_;
    std::optional<std::vector<std::filesystem::path>> argumenter_;
    platform::ActionTable handlinger_;
    std::map<int, Enabler> enablere_;
    ApplicationServices* forrigeTjenester_ = nullptr;
    std::function<void(Tavo&)> arrangement_;
    std::function<void(QWidget*)> splash_;
    RapportTjenester rapporttjenester_;
    std::function<bool(Tavo&)> krasjsjekk_;
    std::function<bool(Tavo&)> gjenopprett_;
    std::filesystem::path gjenopprettProsjekt_;
    std::filesystem::path gjenopprettHistorie_;
    std::unique_ptr<platform::ProcessLock> journalLaas_;
    // The journal's files, kept from every writer but the journal's own.
    std::vector<std::unique_ptr<platform::KeptFile>> journalfiler_;
    // The mark that the open project's file is open here, for a second copy of the
    // program that opens it.
    std::unique_ptr<platform::OpenFileMark> filmerke_;
    bool skrivebeskyttet_ = false;
    // The object references of commands, always over the current project.
    std::unique_ptr<PersistentReference::Master<std::string>> referanser_;
    PersistentReference::Master<std::string>* forrigeReferanser_ = nullptr;
    bool journalSjekket_ = false;
    bool oejeblikk_ = false;
    std::filesystem::path gjenopprettUtgangspunkt_;
    // While the recovery opens its project: a project another copy holds opens
    // read-only (the recovery's words say so) instead of asking whether to open it.
    bool gjenoppretter_ = false;
    // Who holds the recovered project, when it was recovered read-only for that.
    std::string gjenopprettHos_;
    std::string gjenopprettingsmelding_;
    bool krasjet_ = false;
    bool journalFeiler_ = false;
    bool journalFeilVist_ = false;
    struct Journalmerke {
        std::size_t antall = 0, posisjon = 0;
        const void* siste = nullptr;
        std::uint32_t tid = 0;
        bool operator==(const Journalmerke&) const = default;
    } journalMerke_;
    void TaJournal();
    bool gjenopprettingVenter_ = false;
    std::function<void(Tavo&)> gislineSjekk_;
    std::function<void(Tavo&, const std::filesystem::path&)> gislinePrv_;
    std::function<void(const std::exception*)> krasjbehandler_;
    // While the words of a refused write are shown, another is not.
    bool viserAvvistSkriving_ = false;
    // Whether the last save was tried and failed (not cancelled by the user).
    bool lagringFeilet_ = false;
    QTimer* idle_ = nullptr;
    std::function<std::chrono::steady_clock::time_point()> statusklokke_;
    std::function<std::chrono::system_clock::time_point()> merkeklokke_;
    std::unique_ptr<TavoFrame> frame_;
    // Values of the settings file refused when read after the start, waiting to be
    // said together once the work that read them is done.
    std::vector<std::string> ugyldigeInnstillinger_;
    void SiUgyldigeInnstillinger();
    std::unique_ptr<SettingReportListener> innstillingsrapport_;
};

// The application object seen as the holder of the current project, for code that
// must not depend on the shell's widgets.
std::string Ressurstekst(int id);
