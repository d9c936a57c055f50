#include "app/gui/Tavo.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "app/gui/Arrangement.h"
#include "app/gui/TavoEksport.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/TavoInfo.h"
#include "ui/presets/Oppsett.h"
#include "app/gui/TavoHjelp.h"
#include "app/shell/Verktoey.h"
#include "core/action/History.h"
#include "core/registration/ViewClassNames.h"
#include "core/services/HistoryService.h"
#include "platform/FileGuard.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "project/references/ParsellReferanser.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/window/GrafiskVinduEgenskaper.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <typeinfo>

namespace fs = std::filesystem;
using platform::CommandEnabler;
using tavo_app::Format;
using tavo_app::ParsellFilter;
using tavo_app::Tekst;

namespace {

Tavo* instans = nullptr;

fs::path HjelpefilFor() {
    try {
        return platform::programFolder() / "Tavo.chm";
    } catch (const std::exception&) {
        return "Tavo.chm";
    }
}

// Calls a handler and sends what it throws to the application's crash handling, so
// that no exception crosses the event loop.
template <class F>
void Beskyttet(Tavo& app, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        app.Krasj(&e);
    } catch (...) {
        app.Krasj(nullptr);
    }
}

// The references of the current project, whichever it is at the time of asking.
class Referanser : public PersistentReference::Master<std::string> {
public:
    explicit Referanser(Tavo& app) : app_(app) {}
    std::string CreateReference(const PersistentReference::Object* objekt) override {
        referanser_.SettParsell(app_.GiParsell());
        return referanser_.CreateReference(objekt);
    }
    PersistentReference::Object* Dereference(const std::string& referanse) override {
        referanser_.SettParsell(app_.GiParsell());
        return referanser_.Dereference(referanse);
    }

private:
    Tavo& app_;
    ParsellReferanser referanser_;
};

}  // namespace

std::string Ressurstekst(int id) { return tkl::LoadStringA(id); }

// ---------------------------------------------------------------------------------------
// TemakodeRegisterForvalter

fs::path TemakodeRegisterForvalter::GiTemakodeMappe() const { return platform::programFolder() / "Temakoder"; }

const tkl::sosi::FeatureRegister& TemakodeRegisterForvalter::RegisterFor(const std::string& versjon) {
    const fs::path fil = tkl::sosi::get_register_filename(GiTemakodeMappe(), versjon);
    if (register_ && registerFil_ == fil) return *register_;
    auto ny = std::make_unique<tkl::sosi::FeatureRegister>(fil);
    register_ = std::move(ny);
    registerFil_ = fil;
    return *register_;
}

// ---------------------------------------------------------------------------------------
// Construction

Tavo::Tavo(fs::path innstillingsfil)
    : HelpApp(HjelpefilFor().string()),
      innstillinger_(innstillingsfil),
      nylige_(innstillingsfil),
      undo_([this] { return parsell_ != nullptr; },
            [this](Action::History& historie) {
                // Back where it was saved or opened, the project is unchanged again;
                // a step away from there marks it changed as the step's commands do.
                if (parsell_ && &historie == Action::GlobalHistory::Instance() && historie.IsSaved())
                    parsell_->SetDirty(false);
            }),
      splash_(VisSplash),
      gislineSjekk_(GislineSjekk),
      gislinePrv_(GislinePrvVedKjoering) {
    instans = this;
    SettInnstillingsFil(innstillingsfil);
    forrigeUndo_ = TUndoApplication::Install(&undo_);
    forrigeHistorie_ = HistoryService::Install(&undo_);
    forrigeFormater_ = TallFormatForvalter::Install(&innstillinger_);
    forrigeTjenester_ = ApplicationServices::Install(this);
    GrafiskVindu::InstallerValg(this);
    referanser_ = std::make_unique<Referanser>(*this);
    forrigeReferanser_ = PersistentReference::InstallMaster(referanser_.get());
    LagHandlinger();
    VisFildialogeneProsjektet();
    platform::CommandRouter::Instance().SetApplicationTarget(this);
    platform::CommandRouter::Instance().SetErrorHandler([this](const std::exception& e) { Krasj(&e); });
    // The journal follows the history before the program waits for input again.
    if (auto* ventende = QAbstractEventDispatcher::instance())
        connect(ventende, &QAbstractEventDispatcher::aboutToBlock, this, [this] { FoelgJournal(); });
    idle_ = new QTimer(this);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, [this] {
        Beskyttet(*this, [this] {
            // One cross-section a turn: the event loop sees any input in between.
            if (!IdleAction([] { return true; })) idle_->stop();
        });
    });
}

Tavo::~Tavo() {
    // Nothing read while the program closes is said any more.
    innstillingsrapport_.reset();
    if (idle_) idle_->stop();
    // A clean exit leaves no journal (after a crash it stays for the next start).
    FjernJournal();
    try {
        LukkParsell();
    } catch (...) {
    }
    // What closed projects left goes now, before the frame and the services it needs.
    FullfoerNedrivninger();
    if (innstillinger_.GiRapportSletting()) SlettMidlertidigeFiler();
    frame_.reset();
    auto& router = platform::CommandRouter::Instance();
    if (router.ApplicationTarget() == this) {
        router.SetApplicationTarget(nullptr);
        router.SetErrorHandler(nullptr);
    }
    GrafiskVindu::InstallerValg(nullptr);
    TCustomOpenSaveDialog::SetProjectPlace({});
    if (PersistentReference::GiMaster() == referanser_.get()) PersistentReference::InstallMaster(forrigeReferanser_);
    if (TallFormatForvalter::Installed() == &innstillinger_) TallFormatForvalter::Install(forrigeFormater_);
    if (HistoryService::Installed() == &undo_) HistoryService::Install(forrigeHistorie_);
    if (TUndoApplication::Installed() == &undo_) TUndoApplication::Install(forrigeUndo_);
    if (ApplicationServices::Installed() == this) ApplicationServices::Install(forrigeTjenester_);
    if (instans == this) instans = nullptr;
}

Tavo* Tavo::Instans() { return instans; }


// ---------------------------------------------------------------------------------------
// Start-up and closing

void Tavo::InitApplication() {
    innstillinger_.Les();
    tkl::owl::TTableBox::SetEnterMode(innstillinger_.GiEnterMode());
    VisAlternativerVedImport = innstillinger_.GiVisAlternativerVedImportOgEksport();
    VisAlternativerVedEksport = innstillinger_.GiVisAlternativerVedImportOgEksport();
    nylige_.Les();
    if (gislineSjekk_) {
        // A GISLINE application file that cannot be read skips the check.
        try {
            gislineSjekk_(*this);
        } catch (const std::runtime_error&) {
        }
    }
}


void Tavo::InitMainWindow(bool vis) {
    frame_ = std::make_unique<TavoFrame>(*this, tkl::ProductName(), statusklokke_);
    const Vindusplassering p = innstillinger_.LesProgramvindu(Innstillinger::StandardProgramvindu());
    if (p.right > p.left && p.bottom > p.top) {
        frame_->move(p.left, p.top);
        frame_->resize(p.right - p.left, p.bottom - p.top);
    }
    if (!vis) return;
    if (p.show == SW_SHOWMAXIMIZED)
        frame_->showMaximized();
    else
        frame_->show();
    // The keys of the main menu answer while the focus is anywhere in the frame.
    frame_->Klient()->setFocus();
}

void Tavo::SiUgyldigeInnstillinger() {
    if (ugyldigeInnstillinger_.empty()) return;
    std::string tekst = "Innstillingsfilen \"" + Tekst(innstillinger_.Fil()) +
                        "\" har verdier som programmet ikke kan bruke. Standardverdien er brukt i stedet:";
    for (const std::string& linje : ugyldigeInnstillinger_) tekst += "\n" + linje;
    ugyldigeInnstillinger_.clear();
    Meldingsboks(tekst, tkl::ProductName(), platform::MB_ICONWARNING | platform::MB_OK);
}

void Tavo::EtterOppstart() {
    // Once, at the start: a run without its own settings folder starts from the
    // defaults and forgets what is changed.
    if (!InnstillingerBeholdes(innstillinger_.Fil()))
        Meldingsboks("Mappen for innstillingene kunne ikke lages. Programmet starter med "
                     "standardinnstillingene, og endringer i innstillingene blir ikke tatt vare på.",
                     tkl::ProductName(), platform::MB_ICONWARNING | platform::MB_OK);
    else if (const std::string hvorfor = InnstillingsfilUlesbar(innstillinger_.Fil()); !hvorfor.empty())
        Meldingsboks("Innstillingene leses ikke. " + hvorfor +
                         "\n\nProgrammet starter med standardinnstillingene, og endringer i innstillingene blir ikke "
                         "tatt vare på.",
                     tkl::ProductName(), platform::MB_ICONWARNING | platform::MB_OK);
    else if (const std::vector<std::string>& ugyldige = innstillinger_.GiUgyldigeVerdier(); !ugyldige.empty()) {
        ugyldigeInnstillinger_ = ugyldige;
        SiUgyldigeInnstillinger();
    }
    // The settings read later, when a dialog or a tool needs them, are said in the
    // same words; after the present work, since a value may be read in the middle of
    // drawing a window or making a dialog.
    innstillingsrapport_ = std::make_unique<SettingReportListener>([this](const std::string& linje) {
        ugyldigeInnstillinger_.push_back(linje);
        if (ugyldigeInnstillinger_.size() == 1) QTimer::singleShot(0, this, [this] { SiUgyldigeInnstillinger(); });
    });
    if (gjenopprettingVenter_) {
        gjenopprettingVenter_ = false;
        const std::string navn = gjenopprettProsjekt_.empty() ? Ressurstekst(19007) : Tekst(gjenopprettProsjekt_);
        const bool ok = gjenopprett_ ? gjenopprett_(*this) : Gjenopprett();
        const unsigned ikon = ok ? platform::MB_ICONINFORMATION : platform::MB_ICONEXCLAMATION;
        if (!gjenopprett_)
            Meldingsboks(gjenopprettingsmelding_, Ressurstekst(19052), ikon);
        else
            Meldingsboks(Format(Ressurstekst(ok ? 19050 : 19051), navn), Ressurstekst(19052), ikon);
    } else {
        if (innstillinger_.GiSplash() != 0 && splash_) splash_(frame_.get());
        // A project named alone on the command line takes the place of the new empty
        // one, which would only be made and closed again; should it not open, the
        // empty one comes after all.
        const std::vector<fs::path> argumenter = Argumenter();
        const bool prosjekt = argumenter.size() == 1 && Filendelse(argumenter[0]) == ".psl";
        if (!prosjekt) NyttDokument();
        BehandleKommandolinje();
        if (!parsell_) NyttDokument();
    }
    if (innstillinger_.LesCaptionState() != 1 && frame_) frame_->Klient()->SettTittelfelt(false);
    platform::CommandRouter::Instance().UpdateAll();
}

std::vector<fs::path> Tavo::Argumenter() const {
    std::vector<fs::path> argumenter;
    if (argumenter_) {
        for (const fs::path& a : *argumenter_)
            if (!a.empty()) argumenter.push_back(a);
    } else {
        for (const std::string& a : DelKommandolinje(kommandolinje_)) argumenter.emplace_back(platform::toUtf8(a));
    }
    return argumenter;
}

bool Tavo::BehandleKommandolinje() {
    bool noen = false;
    fs::path prv;
    for (const fs::path& argument : Argumenter()) {
        std::error_code ec;
        fs::path sti = fs::absolute(argument, ec);
        if (ec) sti = argument;
        noen = true;
        AapneFil(sti);
        if (Filendelse(sti) == ".prv") prv = sti;
    }
    if (!prv.empty() && gislinePrv_) {
        // A runtime error ends the GISLINE step; the files opened stay open.
        try {
            gislinePrv_(*this, prv);
        } catch (const std::runtime_error&) {
        }
    }
    return noen;
}

bool Tavo::CanClose() {
    if (!KanLukkeParsell()) return false;
    std::vector<std::string> tapt;
    std::string aarsak;
    int feilkode = 0;
    if (frame_) {
        Vindusplassering p;
        const QRect r = frame_->normalGeometry().isValid() ? frame_->normalGeometry() : frame_->geometry();
        p.show = frame_->isMinimized() ? SW_SHOWMINIMIZED
                 : frame_->isMaximized() ? SW_SHOWMAXIMIZED
                                         : SW_SHOWNORMAL;
        p.left = r.left();
        p.top = r.top();
        p.right = r.left() + r.width();
        p.bottom = r.top() + r.height();
        if (!innstillinger_.SkrivProgramvindu(p, frame_->Klient()->HarTittelfelt())) {
            feilkode = errno;
            aarsak = tkl::ErrorCause(feilkode);
            tapt.push_back("vinduets plassering");
        }
    }
    if (nylige_.Ulagret() && !nylige_.Lagre()) {
        feilkode = errno;
        aarsak = tkl::ErrorCause(feilkode);
        tapt.push_back("listen over sist åpnede filer");
    }
    std::optional<TaptArrangement> arrangement = LagreVindusoppsett();
    // What the program could not keep for the next start is said once, as it ends;
    // a run that was told at its start that nothing is kept hears no more of it.
    if (!InnstillingerBeholdes(innstillinger_.Fil())) tapt.clear();
    if (!tapt.empty() || arrangement) {
        std::string melding;
        if (!tapt.empty()) {
            // The settings file and the presets in one folder that refuses both for
            // the same cause: one folder, one cause, and the project's arrangement
            // among what is not kept.
            const fs::path mappe = innstillinger_.Fil().parent_path();
            const bool sammeMappe = arrangement && arrangement->kode == feilkode &&
                                    (arrangement->mappe == mappe || arrangement->mappe.parent_path() == mappe);
            if (sammeMappe) {
                tapt.push_back("vindusarrangementet til «" + arrangement->prosjekt + "»");
                arrangement.reset();
            }
            melding = "Innstillingene kan ikke lagres i " + Tekst(sammeMappe ? mappe : innstillinger_.Fil()) + ": " +
                      aarsak + ".\n";
            std::string hva = tapt[0];
            for (std::size_t i = 1; i < tapt.size(); ++i) hva += (i + 1 == tapt.size() ? " og " : ", ") + tapt[i];
            hva[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(hva[0])));
            melding += hva + " blir ikke husket til neste gang.";
        }
        if (arrangement) melding += (melding.empty() ? "" : "\n\n") + arrangement->Melding();
        Meldingsboks(melding, tkl::ProductName(), platform::MB_OK | platform::MB_ICONWARNING);
    }
    return true;
}

std::string Tavo::TaptArrangement::Melding() const {
    // A name taken by another file or folder is the preset's own trouble, not the
    // folder's.
    const std::string hvorfor =
        kode == EISDIR || kode == EEXIST ? "navnet er opptatt av en annen fil eller mappe" : aarsak;
    return "Vindusarrangementet til «" + prosjekt + "» kan ikke lagres i " + Tekst(mappe) + ": " + hvorfor +
           ".\nDet blir ikke husket til neste gang.";
}

std::optional<Tavo::TaptArrangement> Tavo::LagreVindusoppsett() {
    if (!parsell_ || !frame_ || parsell_->GetDocPath().empty()) return std::nullopt;
    const std::string navn = ArrangementNavnForFil(parsell_->GetDocPath());
    try {
        Oppsett::Lagre(navn, TaArrangement(*frame_->Klient()));
    } catch (const std::exception& e) {
        TaptArrangement tapt;
        tapt.prosjekt = parsell_->GetTitle();
        if (tapt.prosjekt.empty()) tapt.prosjekt = Tekst(parsell_->GetDocPath().filename());
        tapt.mappe = Oppsett::GiFilnavn(navn, Vindusarrangement().Tag()).parent_path();
        const auto* feil = dynamic_cast<const Oppsett::Feil*>(&e);
        tapt.kode = feil ? feil->Kode() : 0;
        tapt.aarsak = feil ? feil->Aarsak() : tkl::ErrorCause(e);
        return tapt;
    }
    return std::nullopt;
}

void Tavo::AapneVindusarrangement() {
    if (!parsell_ || !frame_) return;
    Vindusarrangement a = tilstand_.GiArrangement();
    std::string navn = parsell_->GetTitle();
    if (navn.empty()) navn = Tekst(parsell_->GetDocPath().filename());
    const std::string hva = "vindusarrangementet til «" + navn + "»";
    bool ubrukelig = false;
    const auto ulest = [&] {
        MeldUbrukeligArrangement(hva);
        ubrukelig = true;
    };
    if (!parsell_->GetDocPath().empty()) {
        const std::string forFil = ArrangementNavnForFil(parsell_->GetDocPath());
        const std::string tag = a.Tag();
        if (!a.ErTom()) {
            // The windows as the user left them when the project was closed after its
            // last save, with the stations they stood at: moving about in a window
            // changes no data, so no save keeps it in the file. One that cannot be read
            // (damaged, or no regular file) is said as the other arrangements are, and
            // the standard windows come, as the message says.
            std::error_code ec;
            const auto forlatt = fs::last_write_time(Oppsett::GiFilnavn(forFil, tag), ec);
            const bool nyere = !ec && forlatt >= fs::last_write_time(parsell_->GetDocPath(), ec) && !ec;
            const bool ingenFil = Oppsett::Opptatt(forFil, tag) && !Oppsett::Finnes(forFil, tag);
            if (Vindusarrangement sist; nyere || ingenFil) {
                if (!Oppsett::Aapne(forFil, sist)) {
                    ulest();
                    a = Vindusarrangement();
                } else if (!sist.ErTom()) {
                    a = std::move(sist);
                }
            }
        } else if (!Oppsett::Aapne(forFil, a)) {
            // Presets were once named by the file's name alone: read so when the file
            // has none by its path yet. The next save keeps it under its path. One that
            // stands there and cannot be read is said, as one whose windows cannot be
            // made.
            if (Oppsett::Opptatt(forFil, tag)) {
                ulest();
            } else {
                const std::string stamme = ArrangementNavnForFilstamme(parsell_->GetDocPath());
                if (!Oppsett::Aapne(stamme, a) && Oppsett::Opptatt(stamme, tag)) ulest();
            }
        }
    }
    if (!a.ErTom()) {
        if (AnvendArrangement(a, hva)) return;
        ubrukelig = true;
    }
    if (AnvendStandardarrangement()) return;
    if (!ubrukelig && !ubrukeligStandard_) return;
    // In place of one that could not be used: the program's own, once there is a road.
    const Horisontalkurvatur* kurvatur = parsell_->GiHorisontalkurvatur();
    if (kurvatur && kurvatur->GiAntall() > 0) VisStandardvinduer();
}

bool Tavo::AnvendArrangement(const Vindusarrangement& arrangement, const std::string& hva) {
    if (!frame_) return false;
    KlientVindu& klient = *frame_->Klient();
    try {
        const std::vector<std::string> utenfor =
            Anvend(arrangement, klient, [this](const std::string& navn) { return VisVisning(navn); });
        if (innstillinger_.GiTilpassArrangement()) TilpassVinduer(klient);
        MeldStandardvisning(hva, utenfor);
        return true;
    } catch (const std::exception&) {
    }
    // Half an arrangement is none: what it opened goes.
    Anvend(Vindusarrangement(), klient, {});
    MeldUbrukeligArrangement(hva);
    return false;
}

void Tavo::MeldUbrukeligArrangement(const std::string& hva) {
    Meldingsboks("Det oppsto en feil ved gjenoppretting av " + hva +
                     ".\nDette oppsettet kan derfor ikke benyttes, og standardvinduene brukes i stedet.",
                 Ressurstekst(664), platform::MB_OK | platform::MB_ICONWARNING);
}

void Tavo::MeldStandardvisning(const std::string& hva, const std::vector<std::string>& utenfor) {
    if (utenfor.empty()) return;
    Meldingsboks(GrafiskVindu::StandardvisningMelding(hva, utenfor), Ressurstekst(664),
                 platform::MB_OK | platform::MB_ICONWARNING);
}

bool Tavo::AnvendStandardarrangement() {
    const std::string tag = Vindusarrangement().Tag();
    if (!Oppsett::Finnes(Oppsett::kStandard, tag)) return false;
    const Oppsett::Kjennetegn kjennetegn = Oppsett::GiKjennetegn(Oppsett::kStandard, tag);
    if (ubrukeligStandard_ == kjennetegn) return false;
    Vindusarrangement a;
    if (!Oppsett::AapneStandard(a)) {
        // A standard arrangement that cannot be read (cut short, a line lost or one
        // too many, other line ends) is said as one whose windows cannot be made: the
        // user who set it gets it back no more.
        if (!frame_) return false;
        MeldUbrukeligArrangement("standardarrangementet");
        ubrukeligStandard_ = kjennetegn;
        return false;
    }
    if (a.ErTom()) return false;
    if (AnvendArrangement(a, "standardarrangementet")) return true;
    ubrukeligStandard_ = kjennetegn;
    return false;
}

void Tavo::VisStandardvinduer() {
    if (!frame_) return;
    KlientVindu& klient = *frame_->Klient();
    // The views are made by name: the menu would not open a cross-section window
    // before there are cross-sections to show.
    for (const char* navn : {view_class::kHorisontalplanView, view_class::kLengdeprofilView,
                             view_class::kGrafiskProfilView, view_class::kMengdeberegningView}) {
        bool aapen = false;
        for (QMdiSubWindow* v : klient.subWindowList())
            if (auto* a = dynamic_cast<ArrangertVindu*>(v); a && a->Klassenavn() == navn) aapen = true;
        if (!aapen) VisVisning(navn);
    }
    klient.Flislegg();
}


// ---------------------------------------------------------------------------------------
// Services

int Tavo::MeldingsboksIder(int tekst, int tittel, unsigned flagg) {
    return Meldingsboks(Ressurstekst(tekst), tittel ? Ressurstekst(tittel) : std::string(tkl::ProductName()), flagg);
}

int Tavo::MeldingsboksId(int tekst, const std::string& tittel, unsigned flagg) {
    return Meldingsboks(Ressurstekst(tekst), tittel, flagg);
}

int Tavo::Meldingsboks(const std::string& tekst, const std::string& tittel, unsigned flagg) {
    return platform::MessageBox(tekst, tittel, flagg, frame_.get());
}

bool Tavo::SettInnstilling(const std::function<void()>& sett) {
    try {
        sett();
        return true;
    } catch (const std::exception& e) {
        Meldingsboks(e.what(), tkl::ProductName(), platform::MB_ICONWARNING);
        return false;
    }
}

int Tavo::GiAntallTverrprofiler() const { return parsell_ && Kilde() ? Kilde()->Antall() : -1; }

int Tavo::GiBeregningsgrad() const { return parsell_ ? Beregningsgrad(Kilde()) : -1; }


int Tavo::GiIkkeBeregnetNaarFerdig() const { return parsell_ ? IkkeBeregnetNaarFerdig(Kilde(), bakgrunn_) : -1; }

bool Tavo::IdleAction(const std::function<bool()>& inndataVenter) {
    if (!innstillinger_.GiBakgrunnsberegning() || !parsell_ || !parsell_->IsOpen() || !Kilde()) return false;
    return bakgrunn_.Steg(*Kilde(), inndataVenter);
}

void Tavo::StartIdle() {
    if (idle_ && !idle_->isActive() && parsell_ && Kilde() && innstillinger_.GiBakgrunnsberegning()) idle_->start();
}

bool Tavo::IdleAktiv() const { return idle_ && idle_->isActive(); }

namespace {

// Every view of the project hears synchronisation: those of the documents below
// the project's children too (a cross-section under the station table, the point
// table under a cross-section), children before their parents.
bool SpoerVisninger(platform::Document& dok, platform::NotifyItem item) {
    for (platform::Document* barn = dok.FirstChildDoc(); barn; barn = barn->NextSiblingDoc())
        if (SpoerVisninger(*barn, item)) return true;
    return dok.QueryViews(SyncWindow::kSpoersmaal, item) != nullptr;
}

void KringkastVisninger(platform::Document& dok, platform::NotifyItem item) {
    // A copy: a view that moves may make or drop child documents' views.
    const std::vector<platform::Document*> barn = dok.ChildDocuments();
    for (platform::Document* b : barn) KringkastVisninger(*b, item);
    dok.NotifyViews(SyncWindow::kKringkasting, item);
}

}  // namespace

bool Tavo::Spoer(SyncInfo& info) {
    if (!parsell_ || !innstillinger_.GiVinduSynkronisering()) return false;
    if (typeid(info) == typeid(SyncProfilnummer) && sisteStasjon_.parsell == parsell_.get()) {
        static_cast<SyncProfilnummer&>(info).profilnummer = sisteStasjon_.profilnummer;
        return true;
    }
    Rekursjonsvakt vakt(synkroniserer_);
    const auto item = platform::notifyItem(&info);
    return SpoerVisninger(*parsell_, item);
}

void Tavo::Send(SyncInfo& info) {
    if (!parsell_ || !innstillinger_.GiVinduSynkronisering()) return;
    if (const auto* stasjon = dynamic_cast<const SyncProfilnummer*>(&info))
        sisteStasjon_ = {parsell_.get(), stasjon->profilnummer};
    Rekursjonsvakt vakt(synkroniserer_);
    const auto item = platform::notifyItem(&info);
    KringkastVisninger(*parsell_, item);
}

bool Tavo::Sperret(const SyncInfo&) { return synkroniserer_; }

int Tavo::DialogContext(int id) const { return tkl::LookUpHelpContext(tkl::DialogHelpContexts(), id); }

int Tavo::CommandContext(int id) const { return tkl::LookUpHelpContext(tkl::CommandHelpContexts(), id); }

void Tavo::PageNotShown(const fs::path& side) const {
    constexpr int kStrKanIkkeAapneSiden = 693;
    constexpr int kStrSidenFeil = 694;
    QWidget* eier = QApplication::activeModalWidget();
    platform::MessageBox(Ressurstekst(kStrKanIkkeAapneSiden) + "\n(" + Tekst(side) + ")", Ressurstekst(kStrSidenFeil),
                         platform::MB_OK | platform::MB_ICONWARNING, eier ? eier : frame_.get());
}

const tkl::sosi::FeatureRegister& Tavo::GiTemakodeRegister() { return RegisterFor(innstillinger_.GiSosiVersjon()); }

void Tavo::SettAnimasjon(bool verdi) { innstillinger_.SettAnimasjon(verdi); }

void Tavo::SettEnterMode(int verdi) {
    innstillinger_.SettEnterMode(verdi);
    tkl::owl::TTableBox::SetEnterMode(verdi);
}

void Tavo::SettVisAlternativerVedImportOgEksport(bool verdi) {
    innstillinger_.SettVisAlternativerVedImportOgEksport(verdi);
    VisAlternativerVedImport = verdi;
    VisAlternativerVedEksport = verdi;
}

void Tavo::SettMapMode(int verdi) {
    innstillinger_.SettMapMode(verdi);
    if (frame_) frame_->update();
}

void Tavo::SettTilpassArrangement(bool verdi) {
    const bool paaslaatt = verdi && !innstillinger_.GiTilpassArrangement();
    innstillinger_.SettTilpassArrangement(verdi);
    if (paaslaatt && parsell_ && frame_) TilpassVinduer(*frame_->Klient());
}

