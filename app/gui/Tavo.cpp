#include "app/gui/Tavo.h"

#include "alignment/horizontal/exchange/Utveksling.h"
#include "app/gui/TavoFrame.h"
#include "app/shell/Verktoey.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/services/HistoryService.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/gui/Icon.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/Version.h"
#include "ui/gui/filedialog/ImportExportDialog.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"
#include "ui/gui/history/CommandHistoryDialog.h"
#include "ui/settings/InnstillingsProfil.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using platform::CommandEnabler;

std::string Ressurstekst(int id);

namespace {

Tavo* instans = nullptr;

std::string Format(const std::string& mal, const std::string& verdi) {
    const std::size_t i = mal.find("%s");
    return i == std::string::npos ? mal : mal.substr(0, i) + verdi + mal.substr(i + 2);
}

std::string Tekst(const fs::path& sti) { return platform::fromUtf8(sti.string()); }

// The file type of the project template: its description (string 632) and "*.psl".
std::string ParsellFilter() { return Ressurstekst(632) + " (*.psl)|*.psl"; }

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
      undo_([this] { return parsell_ != nullptr; }) {
    instans = this;
    SettInnstillingsFil(innstillingsfil);
    forrigeUndo_ = TUndoApplication::Install(&undo_);
    forrigeHistorie_ = HistoryService::Install(&undo_);
    forrigeFormater_ = TallFormatForvalter::Install(&innstillinger_);
    GrafiskVindu::InstallerValg(this);
    LagHandlinger();
    platform::CommandRouter::Instance().SetApplicationTarget(this);
    platform::CommandRouter::Instance().SetErrorHandler([this](const std::exception& e) { Krasj(&e); });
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
    if (idle_) idle_->stop();
    try {
        LukkParsell();
    } catch (...) {
    }
    if (innstillinger_.GiRapportSletting()) SlettMidlertidigeFiler();
    frame_.reset();
    auto& router = platform::CommandRouter::Instance();
    if (router.ApplicationTarget() == this) {
        router.SetApplicationTarget(nullptr);
        router.SetErrorHandler(nullptr);
    }
    GrafiskVindu::InstallerValg(nullptr);
    if (TallFormatForvalter::Installed() == &innstillinger_) TallFormatForvalter::Install(forrigeFormater_);
    if (HistoryService::Installed() == &undo_) HistoryService::Install(forrigeHistorie_);
    if (TUndoApplication::Installed() == &undo_) TUndoApplication::Install(forrigeUndo_);
    if (instans == this) instans = nullptr;
}

Tavo* Tavo::Instans() { return instans; }

// ---------------------------------------------------------------------------------------
// The main menu's table

void Tavo::LagHandlinger() {
    using platform::ActionEntry;
    using E = CommandEnabler;
    const auto ce = [this](void (Tavo::*f)(E&) const) { return [this, f](E& e) { (this->*f)(e); }; };
    const auto tekst = [](int id) { return Ressurstekst(id); };
    const auto tast = [](QKeyCombination k) { return std::vector<QKeySequence>{QKeySequence(k)}; };
    const auto aapen = ce(&Tavo::CeParsellAapen);
    const auto tverr = ce(&Tavo::CeTverrprofiler);

    // Commands with their handler here.
    handlinger_.Add(ActionEntry(CM_FILNY, tekst(CM_FILNY), {}, "ny", [this] { CmFilNy(); }));
    handlinger_.Add(ActionEntry(CM_FILAAPNE, tekst(CM_FILAAPNE), {}, "aapne", [this] { CmFilAapne(); }));
    handlinger_.Add(ActionEntry(CM_FILLAGRE, tekst(CM_FILLAGRE), {}, "lagre", [this] { CmFilLagre(); },
                                ce(&Tavo::CeParsellEndret)));
    handlinger_.Add(ActionEntry(CM_FILLAGRESOM, tekst(CM_FILLAGRESOM), {}, "", [this] { CmFilLagreSom(); }, aapen));
    handlinger_.Add(ActionEntry(CM_AVSLUTT, tekst(CM_AVSLUTT), tast(Qt::ALT | Qt::Key_F4), "", [this] {
        if (frame_) frame_->close();
    }));
    handlinger_.Add(ActionEntry(CM_ANGRE, tekst(CM_ANGRE), tast(Qt::CTRL | Qt::Key_Z), "angre", [this] { CmAngre(); },
                                ce(&Tavo::CeAngre)));
    handlinger_.Add(ActionEntry(CM_GJOEROM, tekst(CM_GJOEROM), tast(Qt::CTRL | Qt::Key_Y), "gjoer-om",
                                [this] { CmGjoerOm(); }, ce(&Tavo::CeGjoerOm)));
    handlinger_.Add(ActionEntry(CM_KOMMANDOHISTORIE, tekst(CM_KOMMANDOHISTORIE), {}, "",
                                [this] { CmKommandohistorie(); }));
    handlinger_.Add(ActionEntry(CM_SYNKRONISERING, tekst(CM_SYNKRONISERING), tast(Qt::CTRL | Qt::Key_F8), "",
                                [this] { CmSynkronisering(); }, ce(&Tavo::CeSynkronisering)));
    handlinger_.Add(ActionEntry(CM_ORDNE, tekst(CM_ORDNE), {}, "", [this] {
        if (frame_) frame_->Klient()->Flislegg();
    }, ce(&Tavo::CeAktivtVindu)));
    handlinger_.Add(ActionEntry(CM_LUKKALLE, tekst(CM_LUKKALLE), {}, "", [this] {
        if (frame_) frame_->Klient()->closeAllSubWindows();
    }, ce(&Tavo::CeAktivtVindu)));
    handlinger_.Add(ActionEntry(CM_KRASJ, "", {}, "", [] {
        throw std::runtime_error(Ressurstekst(19008));
    }));
    handlinger_.Add(ActionEntry(CM_INGENTING, "", {}, "", [] {}));

    // The view's own commands: declared here for the menu, answered by the views.
    handlinger_.Add(ActionEntry(CM_KLIPPUT, tekst(CM_KLIPPUT), tast(Qt::CTRL | Qt::Key_X)));
    handlinger_.Add(ActionEntry(CM_KOPIER, tekst(CM_KOPIER), tast(Qt::CTRL | Qt::Key_C)));
    handlinger_.Add(ActionEntry(CM_LIMINN, tekst(CM_LIMINN), tast(Qt::CTRL | Qt::Key_V)));
    handlinger_.Add(ActionEntry(CM_FRYSVINDU, tekst(19108), tast(Qt::Key_F8)));

    // Commands whose handlers come with later parts of the program: disabled until
    // BindKommando gives them one; their enabler then applies.
    struct Senere {
        int id;
        std::string ikon;
        Enabler enabler;
        std::vector<QKeySequence> taster;
    };
    const std::vector<Senere> senere = {
        {CM_IMPORTKART, "", aapen, {}},
        {CM_IMPORTTVERRPROFILER, "", aapen, {}},
        {CM_IMPORTLENGDEPROFIL, "", aapen, {}},
        {CM_IMPORTHORISONTAL, "", aapen, {}},
        {CM_IMPORTVERTIKAL, "", aapen, {}},
        {CM_IMPORTNORMALPROFIL, "", aapen, {}},
        {CM_IMPORTLEDNINGER, "", aapen, {}},
        {CM_EKSPORTTVERRPROFILER, "", tverr, {}},
        {CM_EKSPORTHORISONTAL, "", ce(&Tavo::CeHorisontalkurvatur), {}},
        {CM_EKSPORTVERTIKAL, "", ce(&Tavo::CeVertikalkurvatur), {}},
        {CM_EKSPORTNORMALPROFIL, "", aapen, {}},
        {CM_EKSPORTLEDNINGER, "", ce(&Tavo::CeLedningspunkter), {}},
        {CM_EKSPORTKONSTRUKSJON, "", tverr, {}},
        {CM_EKSPORTRAPPORT, "", aapen, {}},
        {CM_FORHAANDSVISNING, "forhaandsvisning", ce(&Tavo::CeUtskrivbar), {}},
        {CM_UTSKRIFT, "utskrift", ce(&Tavo::CeUtskrivbar), {}},
        {CM_ADMINFO, "", aapen, {}},
        {CM_PROFILINNDELING, "profilinndeling", aapen, {}},
        {CM_TVERRPROFILDATA, "tverrprofildata", tverr, {}},
        {CM_VERTIKALKURVATUR, "vertikalkurvatur", aapen, {}},
        {CM_HORISONTALKURVATUR, "horisontalkurvatur", aapen, {}},
        {CM_NORMALPROFIL, "normalprofil", aapen, {}},
        {CM_NORMALPROFILPARAMETER, "normalprofilparameter", aapen, {}},
        {CM_LEDNINGER, "ledninger", aapen, {}},
        {CM_STIKKRENNER, "stikkrenner", aapen, {}},
        {CM_HORISONTALPLAN, "horisontalplan", aapen, {}},
        {CM_TVERRPROFIL, "tverrprofil", tverr, {}},
        {CM_LENGDEPROFIL, "lengdeprofil", aapen, {}},
        {CM_MENGDER, "mengder", tverr, {}},
        {CM_OPPRETTTVERRPROFILER, "opprett-tverrprofiler", aapen, {}},
        {CM_OPPRETTVERTIKAL, "", tverr, {}},
        {CM_OPPRETTLEDNING, "", ce(&Tavo::CeVertikalkurvatur), {}},
        {CM_LAGRAPPORT, "rapport", aapen, {}},
        {CM_ALTERNATIVER, "", {}, {}},
        {CM_NYTTVINDU, "", ce(&Tavo::CeAktivVisning), {}},
        {CM_TITTELFELT, "tittelfelt", ce(&Tavo::CeTittelfelt), tast(Qt::Key_F7)},
        {CM_LAGREARRANGEMENT, "", ce(&Tavo::CeAktivVisning), tast(Qt::CTRL | Qt::Key_F9)},
        {CM_VINDUSARRANGEMENT, "vindusarrangement", aapen, tast(Qt::Key_F9)},
        {CM_STANDARDARRANGEMENT, "", aapen, {}},
        {CM_TILPASSARRANGEMENT, "", ce(&Tavo::CeTilpassArrangement), tast(Qt::SHIFT | Qt::Key_F9)},
        {CM_RIVLOES, "", ce(&Tavo::CeAktivtVindu), {}},
        {CM_SETTTILBAKE, "", {}, {}},
        {CM_HJELPINNHOLD, "hjelp", {}, {}},
        {CM_HJELPSOEK, "", {}, {}},
        {CM_KUNDESTOETTE, "", {}, {}},
        {CM_OM, "", {}, {}},
    };
    for (const Senere& s : senere) {
        const std::string t = s.id == CM_SETTTILBAKE ? std::string() : tekst(s.id);
        enablere_[s.id] = s.enabler;
        // Until bound the command is off, but the enabler still sets its check mark.
        Enabler av = [enabler = s.enabler](E& e) {
            if (enabler) enabler(e);
            e.Enable(false);
        };
        handlinger_.Add(ActionEntry(s.id, t, s.taster, s.ikon, {}, av));
    }
    handlinger_.Bind(*this);
}

void Tavo::BindKommando(int id, Handler handler) {
    const auto it = enablere_.find(id);
    SetCommand(id, std::move(handler), it == enablere_.end() ? Enabler{} : it->second);
}

void Tavo::KjoerEnabler(CommandEnabler& enabler) { ProcessEnabler(enabler); }

// ---------------------------------------------------------------------------------------
// Enablers

void Tavo::CeParsellAapen(CommandEnabler& ce) const { ce.Enable(parsell_ != nullptr); }

void Tavo::CeParsellEndret(CommandEnabler& ce) const { ce.Enable(parsell_ && parsell_->IsDirty()); }

void Tavo::CeHorisontalkurvatur(CommandEnabler& ce) const {
    ce.Enable(parsell_ && parsell_->GiHorisontalkurvatur() && parsell_->GiHorisontalkurvatur()->GiAntall() > 0);
}

void Tavo::CeVertikalkurvatur(CommandEnabler& ce) const {
    ce.Enable(parsell_ && parsell_->GiVertikalkurvatur() && parsell_->GiVertikalkurvatur()->GiAntall() > 0);
}

void Tavo::CeTverrprofiler(CommandEnabler& ce) const { ce.Enable(parsell_ && GiAntallTverrprofiler() > 0); }

void Tavo::CeLedningspunkter(CommandEnabler& ce) const {
    ce.Enable(parsell_ && parsell_->GiLedninger() && parsell_->GiLedninger()->HarPunkter());
}

void Tavo::CeUtskrivbar(CommandEnabler& ce) const {
    ce.Enable(parsell_ && parsell_->IsOpen() && parsell_->GiTegninger().KanSkrivesUt());
}

void Tavo::CeAngre(CommandEnabler& ce) const { ce.Enable(Action::GlobalHistory::Instance()->CanUndo()); }

void Tavo::CeGjoerOm(CommandEnabler& ce) const { ce.Enable(Action::GlobalHistory::Instance()->CanRedo()); }

void Tavo::CeAktivtVindu(CommandEnabler& ce) const {
    ce.Enable(frame_ && frame_->Klient()->activeSubWindow() != nullptr);
}

void Tavo::CeAktivVisning(CommandEnabler& ce) const {
    QMdiSubWindow* aktiv = frame_ ? frame_->Klient()->activeSubWindow() : nullptr;
    ce.Enable(aktiv && aktiv->widget());
}

void Tavo::CeTittelfelt(CommandEnabler& ce) const {
    auto* aktiv = frame_ ? dynamic_cast<ArrangertVindu*>(frame_->Klient()->activeSubWindow()) : nullptr;
    ce.Enable(aktiv != nullptr);
    ce.SetCheck(aktiv && !aktiv->HarTittelfelt());
}

void Tavo::CeSynkronisering(CommandEnabler& ce) const {
    ce.Enable(true);
    ce.SetCheck(innstillinger_.GiVinduSynkronisering());
}

void Tavo::CeTilpassArrangement(CommandEnabler& ce) const {
    ce.Enable(true);
    ce.SetCheck(innstillinger_.GiTilpassArrangement());
}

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

void Tavo::SjekkKrasj() {
    if (krasjsjekk_ && krasjsjekk_(*this)) gjenopprettingVenter_ = true;
}

void Tavo::InitMainWindow(bool vis) {
    frame_ = std::make_unique<TavoFrame>(*this, tkl::ProductName(), statusklokke_);
    Vindusplassering standard;
    standard.show = SW_SHOWDEFAULT;
    standard.left = 60;
    standard.top = 40;
    standard.right = 60 + 1100;
    standard.bottom = 40 + 760;
    const Vindusplassering p = innstillinger_.LesProgramvindu(standard);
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

void Tavo::EtterOppstart() {
    if (gjenopprettingVenter_) {
        gjenopprettingVenter_ = false;
        const std::string navn = gjenopprettProsjekt_.empty() ? Ressurstekst(19007) : Tekst(gjenopprettProsjekt_);
        const bool ok = gjenopprett_ && gjenopprett_(*this);
        if (ok)
            Meldingsboks(Format(Ressurstekst(19050), navn), Ressurstekst(19052), platform::MB_ICONINFORMATION);
        else
            Meldingsboks(Format(Ressurstekst(19051), navn), Ressurstekst(19052), platform::MB_ICONEXCLAMATION);
    } else {
        if (innstillinger_.GiSplash() != 0 && splash_) splash_(frame_.get());
        NyttDokument();
        BehandleKommandolinje();
    }
    if (innstillinger_.LesCaptionState() != 1 && frame_) frame_->Klient()->SettTittelfelt(false);
    platform::CommandRouter::Instance().UpdateAll();
}

bool Tavo::BehandleKommandolinje() {
    bool noen = false;
    fs::path prv;
    for (const std::string& argument : DelKommandolinje(kommandolinje_)) {
        std::error_code ec;
        fs::path sti = fs::absolute(fs::path(platform::toUtf8(argument)), ec);
        if (ec) sti = platform::toUtf8(argument);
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
        innstillinger_.SkrivProgramvindu(p, frame_->Klient()->HarTittelfelt());
    }
    LagreVindusoppsett();
    return true;
}

void Tavo::LagreVindusoppsett() {
    // The arrangement presets come with the window arrangements.
}

// ---------------------------------------------------------------------------------------
// Projects

bool Tavo::KanLukkeParsell() {
    if (!parsell_ || !parsell_->IsDirty()) return true;
    std::string navn = parsell_->GetTitle();
    if (navn.empty()) navn = Ressurstekst(19007);
    const int svar = Meldingsboks(Format(Ressurstekst(19006), navn), tkl::ProductName(),
                                  platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (svar == platform::IDCANCEL) return false;
    if (svar == platform::IDNO) return true;
    return CmFilLagre();
}

bool Tavo::NyttDokument(const fs::path& sti) {
    const bool tittelfelt = !frame_ || frame_->Klient()->HarTittelfelt();
    {
        tkl::busy::Section seksjon(Ressurstekst(19000), 100, 100);
        if (parsell_ && KanLukkeParsell()) {
            if (!parsell_->Close()) {
                MeldingsboksIder(32505, 0, platform::MB_ICONEXCLAMATION);
            } else {
                if (frame_) {
                    LagreVindusoppsett();
                    frame_->Klient()->closeAllSubWindows();
                }
                LukkParsell();
            }
        }
    }
    if (parsell_) return false;  // the user kept the old project
    auto ny = std::make_unique<Parsell>(nullptr, &tilstand_);
    ny->SettInnstillinger(this);
    if (!ny->Open(sti)) {
        std::string melding = Ressurstekst(32504);
        if (!ny->GiFeilmelding().empty()) melding += "\n\n" + ny->GiFeilmelding();
        Meldingsboks(melding, sti.empty() ? tkl::ProductName() : Tekst(sti), platform::MB_ICONEXCLAMATION);
        tilstand_ = ProsjektTilstand();
        return false;
    }
    if (!sti.empty()) ny->SetDocPath(fs::absolute(sti));
    parsell_ = std::move(ny);
    OppdaterTittel();
    if (!parsell_->GetDocPath().empty()) LeggTilNylig(parsell_->GetDocPath());
    if (arrangement_) arrangement_(*this);
    if (!tittelfelt && frame_) frame_->Klient()->SettTittelfelt(false);
    bakgrunn_.Nullstill();
    StartIdle();
    platform::CommandRouter::Instance().UpdateAll();
    return true;
}

void Tavo::LukkParsell() {
    if (!parsell_) return;
    if (frame_) QApplication::setOverrideCursor(Qt::WaitCursor);
    Meldingskanal* kanal = Meldingskanal::Instance();
    kanal->Stopp();
    struct Start {
        Meldingskanal* k;
        bool vent;
        ~Start() {
            k->Start();
            if (vent) QApplication::restoreOverrideCursor();
        }
    } start{kanal, frame_ != nullptr};
    Action::GlobalHistory::Instance()->Clear();
    if (frame_) frame_->Klient()->closeAllSubWindows();
    if (!parsell_->GetDocPath().empty()) LeggTilNylig(parsell_->GetDocPath());
    parsell_.reset();
    tilstand_ = ProsjektTilstand();
    OppdaterTittel();
}

void Tavo::OppdaterTittel() {
    if (frame_) frame_->SettDokumenttittel(parsell_ ? parsell_->GetTitle() : std::string());
}

void Tavo::LeggTilNylig(const fs::path& sti) {
    nylige_.LeggTil(sti);  // a settings file that cannot be written keeps the list in memory
    if (frame_) frame_->OppdaterNyligeFiler();
}

// ---------------------------------------------------------------------------------------
// File commands

void Tavo::CmFilNy() {
    const Parsell* foer = parsell_.get();
    NyttDokument();
    if (innstillinger_.GiAutoAdmInfo() && parsell_ && parsell_.get() != foer) {
        // The project information dialog, once it is bound.
        if (HasCommand(CM_ADMINFO)) platform::CommandRouter::Instance().Route(CM_ADMINFO);
    }
}

void Tavo::CmFilAapne() {
    TOpenDlg dlg(frame_.get(), Ressurstekst(19031), {}, ParsellFilter(), 1, "psl");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    AapneParsell(dlg.FileName());
}

bool Tavo::Lagre(bool somNy) {
    if (!parsell_) return false;
    if (somNy) {
        fs::path start = parsell_->GetDocPath();
        TSaveDlg dlg(frame_.get(), Ressurstekst(19032), start, ParsellFilter(), 1, "psl");
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return false;
        fs::path valgt = dlg.FileName();
        if (valgt.extension().empty()) valgt += ".psl";
        parsell_->SetDocPath(fs::absolute(valgt));
    }
    // The arrangement of the windows is taken into the project state by the window
    // arrangements once they land; until then the state keeps what the file held.
    const bool ok = parsell_->Commit(somNy);
    if (!ok) {
        std::string melding = Ressurstekst(19002);
        if (!parsell_->GiFeilmelding().empty()) melding += "\n\n" + parsell_->GiFeilmelding();
        Meldingsboks(melding, Ressurstekst(19003), platform::MB_ICONWARNING | platform::MB_OK);
    } else {
        Action::GlobalHistory::Instance()->Clear();
        if (somNy) LeggTilNylig(parsell_->GetDocPath());
    }
    OppdaterTittel();
    platform::CommandRouter::Instance().UpdateAll();
    return ok;
}

bool Tavo::CmFilLagre() {
    if (!parsell_) return false;
    if (parsell_->GetDocPath().empty()) return CmFilLagreSom();
    if (!parsell_->IsDirty()) {
        MeldingsboksId(19001, tkl::ProductName(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return Lagre(false);
}

bool Tavo::CmFilLagreSom() { return Lagre(true); }

void Tavo::AapneParsell(const fs::path& sti) {
    try {
        std::error_code ec;
        if (parsell_ && !parsell_->GetDocPath().empty()) {
            const fs::path a = fs::weakly_canonical(parsell_->GetDocPath(), ec);
            const fs::path b = fs::weakly_canonical(sti, ec);
            if (a == b || fs::equivalent(parsell_->GetDocPath(), sti, ec))
                throw std::runtime_error(Ressurstekst(19004));
        }
        NyttDokument(sti);
    } catch (const std::runtime_error& e) {
        Meldingsboks(e.what(), Tekst(sti), platform::MB_ICONWARNING | platform::MB_OK);
    }
}

bool Tavo::AapneFil(const fs::path& sti) {
    const std::string endelse = Filendelse(sti);
    bool importert = false;
    if (endelse == ".psl") {
        AapneParsell(sti);
        return true;
    }
    if (endelse.rfind(".ti", 0) == 0 || endelse == ".inh") {
        importert = ImporterHorisontalkurvatur(sti, "0", 0.0, hkurv::Point(0.0, 0.0), true);
    } else if (endelse == ".dxf" || endelse == ".sos") {
        // The options dialog of the alignment import comes with the import commands.
        return true;
    } else if (endelse == ".prv" || endelse == ".int") {
        importert = ImporterTverrprofildata(sti, 0);
    } else {
        return false;
    }
    // An import replaced data the recorded commands know nothing of: undo and
    // recovery must not act on it.
    if (importert) Action::GlobalHistory::Instance()->Clear();
    platform::CommandRouter::Instance().UpdateAll();
    return true;
}

bool Tavo::ImporterHorisontalkurvatur(const fs::path& sti, const std::string& lag, double startProfilnummer,
                                      const hkurv::Point& startpunkt, bool datakontroll) {
    if (!parsell_ || !parsell_->GiHorisontalkurvatur()) return false;
    const std::string tittel = Ressurstekst(19010);
    std::string melding = Ressurstekst(19011);
    bool ok = true;
    {
        tkl::busy::Section seksjon(tittel, 100, 100);
        try {
            Horisontalkurvatur& kurvatur = *parsell_->GiHorisontalkurvatur();
            const std::string endelse = Filendelse(sti);
            if (endelse == ".dxf") {
                hkurv::ImporterDXF(kurvatur, sti, lag);
                kurvatur.BeregnProfilnummer(startProfilnummer, startpunkt);
            } else {
                std::ifstream in(sti);
                if (!in) throw std::runtime_error(Ressurstekst(19005));
                if (endelse == ".sos") {
                    hkurv::ImporterSOSI(kurvatur, in, static_cast<int>(TekstTilHeltall(lag)), GiTemakodeMappe());
                    kurvatur.BeregnProfilnummer(startProfilnummer, startpunkt);
                } else {
                    hkurv::Importer10Tabell(kurvatur, in);
                }
            }
            if (datakontroll) {
                kurvatur.Datakontroll(true);
                melding += "\n" + Ressurstekst(19012);
            }
        } catch (const hkurv::XDuplikat& e) {
            ok = false;
            melding = Ressurstekst(19013) + "\n" + e.GiMelding();
        } catch (const hkurv::XKlotoide&) {
            melding = Ressurstekst(19011) + "\n" + Ressurstekst(19014);
        } catch (const hkurv::XRetning& e) {
            melding = Ressurstekst(19011) + "\n" + Ressurstekst(19015) + "\n\n" + e.GiMelding();
        } catch (const hkurv::XElement& e) {
            melding = Ressurstekst(19011) + "\n" + Ressurstekst(19016) + "\n\n" + e.GiMelding();
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(19013) + "\n" + e.what();
        } catch (...) {
            ok = false;
            melding = Ressurstekst(19013);
        }
    }
    Meldingsboks(melding, tittel, ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING);
    platform::CommandRouter::Instance().UpdateAll();
    return ok;
}

bool Tavo::ImporterTverrprofildata(const fs::path& sti, int lagskille) {
    if (!parsell_) return false;
    (void)lagskille;
    const std::string tittel = Ressurstekst(19020);
    std::string melding = Ressurstekst(19021);
    bool ok = true;
    {
        tkl::busy::Section seksjon(tittel, 100, 100);
        try {
            std::ifstream in(sti);
            if (!in) throw std::runtime_error(Ressurstekst(19005));
            // The project holds no cross-section table yet: its readers land with it.
            throw std::runtime_error(Ressurstekst(19023));
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(19022) + "\n" + e.what();
        } catch (...) {
            ok = false;
            melding = Ressurstekst(19022);
        }
    }
    Meldingsboks(melding, tittel, ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING);
    return ok;
}

void Tavo::EvDropFiles(const std::vector<fs::path>& filer) {
    bool ukjent = false;
    for (const fs::path& fil : filer)
        if (!AapneFil(fil)) ukjent = true;
    if (ukjent) MeldingsboksIder(981, 980, platform::MB_ICONEXCLAMATION);
}

void Tavo::SlettMidlertidigeFiler() {
    std::vector<fs::path> igjen;
    for (const fs::path& fil : midlertidigeFiler_) {
        std::error_code ec;
        if (!fs::remove(fil, ec) || ec) igjen.push_back(fil);
    }
    midlertidigeFiler_ = std::move(igjen);
}

// ---------------------------------------------------------------------------------------
// Edit and window commands

void Tavo::CmAngre() {
    if (auto* undo = TUndoApplication::Installed()) undo->Undo(*Action::GlobalHistory::Instance(), 1);
    platform::CommandRouter::Instance().UpdateAll();
}

void Tavo::CmGjoerOm() {
    if (auto* undo = TUndoApplication::Installed()) undo->Redo(*Action::GlobalHistory::Instance(), 1);
    platform::CommandRouter::Instance().UpdateAll();
}

void Tavo::CmKommandohistorie() {
    TCommandHistoryDialog dlg(frame_.get());
    dlg.Execute();
    platform::CommandRouter::Instance().UpdateAll();
}

void Tavo::CmSynkronisering() {
    try {
        innstillinger_.SettVinduSynkronisering(!innstillinger_.GiVinduSynkronisering());
    } catch (const std::exception& e) {
        Meldingsboks(e.what(), tkl::ProductName(), platform::MB_ICONWARNING);
    }
}

QMdiArea* Tavo::GiKlientvindu() const { return frame_ ? frame_->Klient() : nullptr; }

QMdiSubWindow* Tavo::EvNyVisning(QWidget* visning, const std::string& klassenavn) {
    static const std::map<std::string, std::string> ikoner = {
        {"ProfilinndelingView", "profilinndeling"},
        {"ProfilDataView", "tverrprofildata"},
        {"VertikalkurvaturDataView", "vertikalkurvatur"},
        {"HorisontalkurvaturDataView", "horisontalkurvatur"},
        {"HorisontalkurvaturView", "horisontalkurvatur"},
        {"NormalprofilView", "normalprofil"},
        {"LedningerView", "ledninger"},
        {"LedningListeView", "ledninger"},
        {"GrafiskProfilView", "tverrprofil"},
        {"LengdeprofilView", "lengdeprofil"},
        {"MengdeberegningView", "mengder"},
        {"KostnaderView", "mengder"},
        {"NormalprofilParameterView", "normalprofilparameter"},
        {"StikkrenneView", "stikkrenner"},
        {"HorisontalplanView", "horisontalplan"},
    };
    std::string klasse = klassenavn;
    if (klasse.rfind("class ", 0) == 0) klasse = klasse.substr(6);
    const auto it = ikoner.find(klasse);
    if (it == ikoner.end() || !frame_) return nullptr;
    KlientVindu* klient = frame_->Klient();
    auto* barn = new ArrangertVindu(visning, "class " + klasse);
    barn->setWindowIcon(platform::Icon(it->second));
    QMdiSubWindow* aktiv = klient->activeSubWindow();
    const bool maksimert = aktiv && aktiv->isMaximized();
    klient->addSubWindow(barn);
    if (maksimert) {
        barn->showMaximized();
        return barn;
    }
    barn->show();
    // A window larger than the client is cut to it; one reaching past the right or
    // bottom edge is moved back inside.
    const QRect flate = klient->viewport()->rect();
    QRect r = barn->geometry();
    if (r.width() > flate.width()) r.setWidth(flate.width());
    if (r.height() > flate.height()) r.setHeight(flate.height());
    if (r.right() > flate.right()) r.moveRight(flate.right());
    if (r.bottom() > flate.bottom()) r.moveBottom(flate.bottom());
    if (r.left() < 0) r.moveLeft(0);
    if (r.top() < 0) r.moveTop(0);
    if (r != barn->geometry()) barn->setGeometry(r);
    return barn;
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

int Tavo::GiAntallTverrprofiler() const { return parsell_ && kilde_ ? kilde_->Antall() : -1; }

int Tavo::GiBeregningsgrad() const { return parsell_ ? Beregningsgrad(kilde_) : -1; }

bool Tavo::IdleAction(const std::function<bool()>& inndataVenter) {
    if (!innstillinger_.GiBakgrunnsberegning() || !parsell_ || !parsell_->IsOpen() || !kilde_) return false;
    return bakgrunn_.Steg(*kilde_, inndataVenter);
}

void Tavo::StartIdle() {
    if (idle_ && !idle_->isActive() && parsell_ && kilde_ && innstillinger_.GiBakgrunnsberegning()) idle_->start();
}

bool Tavo::IdleAktiv() const { return idle_ && idle_->isActive(); }

void Tavo::Krasj(const std::exception* feil) {
    if (krasjbehandler_) {
        krasjbehandler_(feil);
        return;
    }
    // Until the crash report lands: the error in a box, and the program ends with -1.
    const std::string tekst = feil ? feil->what() : std::string("?");
    std::fprintf(stderr, "%s\n", platform::toUtf8(tekst).c_str());
    platform::MessageBox(Format(Ressurstekst(19009), tekst), tkl::ProductName(), platform::MB_ICONSTOP);
    QCoreApplication::exit(-1);
}

bool Tavo::Spoer(SyncInfo& info) {
    if (!parsell_ || !innstillinger_.GiVinduSynkronisering()) return false;
    Rekursjonsvakt vakt(synkroniserer_);
    const auto item = platform::notifyItem(&info);
    for (platform::Document* barn : parsell_->ChildDocuments())
        if (barn->QueryViews(SyncWindow::kSpoersmaal, item)) return true;
    return parsell_->QueryViews(SyncWindow::kSpoersmaal, item) != nullptr;
}

void Tavo::Send(SyncInfo& info) {
    if (!parsell_ || !innstillinger_.GiVinduSynkronisering()) return;
    Rekursjonsvakt vakt(synkroniserer_);
    const auto item = platform::notifyItem(&info);
    for (platform::Document* barn : parsell_->ChildDocuments()) barn->NotifyViews(SyncWindow::kKringkasting, item);
    parsell_->NotifyViews(SyncWindow::kKringkasting, item);
}

bool Tavo::Sperret(const SyncInfo&) { return synkroniserer_; }

int Tavo::DialogContext(int id) const { return tkl::LookUpHelpContext(tkl::DialogHelpContexts(), id); }

int Tavo::CommandContext(int id) const { return tkl::LookUpHelpContext(tkl::CommandHelpContexts(), id); }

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

void Tavo::SettTilpassArrangement(bool verdi) { innstillinger_.SettTilpassArrangement(verdi); }
