// The open project of the application: one at a time, its file commands, opening
// files by type and the two import workers.
#include "app/gui/Tavo.h"

#include "alignment/horizontal/exchange/Utveksling.h"
#include "app/gui/TavoFrame.h"
#include "app/gui/Arrangement.h"
#include "app/gui/TavoHjelp.h"
#include "app/gui/TavoImport.h"
#include "app/shell/Verktoey.h"
#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/errors/ReadError.h"
#include "core/numformat/Stasjon.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "platform/DocumentChanges.h"
#include "platform/FileGuard.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "project/imports/TverrprofilFiler.h"
#include "project/imports/gui/ImportDialoger.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/IStream.h"
#include "toolkit/util/Version.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;
using platform::CommandEnabler;
using tavo_app::Format;
using tavo_app::ParsellFilter;
using tavo_app::Tekst;

namespace {
constexpr const char* kAapenUendret = "Parsellen som er åpen, er ikke endret.";
constexpr const char* kHorisontalUendret = "Horisontalkurvaturen er ikke endret.";
constexpr const char* kTverrprofilerUendret = "Tverrprofilene er ikke endret.";
constexpr int kLagringAvbrutt = 19065;  // "Lagringen ble avbrutt. Parsellen er ikke lagret."

// The file name a project that has none is offered under: its project name, as
// the print dialog offers it, made a name (no folders, no control characters) that
// a file can have with the extension.
fs::path Navneforslag(const Parsell& parsell, const std::string& endelse = ".psl") {
    const std::string navn = platform::fileNameFromText(parsell.GiAdmInfo().ProsjektNavn, endelse);
    if (navn.empty()) return {};
    return fs::path(platform::toUtf8(navn + endelse));
}

// How long ago a mark was taken, in words: "for 3 timer siden".
std::string Alder(const std::optional<std::chrono::system_clock::time_point>& siden,
                  std::chrono::system_clock::time_point naa) {
    using namespace std::chrono;
    if (!siden) return "p\xE5 et ukjent tidspunkt";
    const auto gaatt = duration_cast<minutes>(naa - *siden).count();
    // Another machine's clock may be ahead of this one's.
    if (gaatt < -1) return "p\xE5 et tidspunkt som ligger frem i tid her (klokkene g\xE5r ulikt)";
    if (gaatt < 1) return "for under ett minutt siden";
    const auto tall = [](long long n, const char* en, const char* flere, const char* ental) {
        return n == 1 ? std::string(ental) + " " + en : std::to_string(n) + " " + flere;
    };
    if (gaatt < 60) return "for " + tall(gaatt, "minutt", "minutter", "ett") + " siden";
    if (gaatt < 48 * 60) return "for " + tall(gaatt / 60, "time", "timer", "en") + " siden";
    return "for " + tall(gaatt / (24 * 60), "d\xF8gn", "d\xF8gn", "ett") + " siden";
}

// What a file another running copy of the program has open is met with: who has
// it, on which machine, and that it opens read-only.
std::string AapenHosAnnenTekst(const fs::path& sti, const platform::OpenFileHolder& hvem) {
    return "Parsellen \"" + Tekst(sti) + "\" er allerede \xE5pen i " + tkl::ProductName() + platform::holderWords(hvem) +
           ".\n\nLagres den begge steder, erstatter den ene lagringen det den andre har lagret. Vil du \xE5pne den "
           "skrivebeskyttet? Endringene kan da bare lagres under et annet navn.";
}

// A Lagre som onto a file another running copy of the program has open.
std::string LagresIkkeHosAnnenTekst(const fs::path& sti, const platform::OpenFileHolder& hvem) {
    return "Parsellen er ikke lagret: filen \"" + Tekst(sti) + "\" er \xE5pen i " + tkl::ProductName() + platform::holderWords(hvem) +
           ", og lagret begge steder ville den ene lagringen erstatte det den andre har lagret.\n\n"
           "Lagre parsellen under et annet navn.";
}

// A mark on a file whose holder nothing here can see gone: of another machine, or
// on a file system that keeps no locks. Named with its age, as a mark left by a
// machine that stopped grows old; "Ja" takes it over.
std::string UsjekketMerkeTekst(const fs::path& sti, const platform::OpenFileHolder& hvem,
                               std::chrono::system_clock::time_point naa, bool lagring) {
    return std::string(lagring ? "Filen" : "Parsellen") + " \"" + Tekst(sti) + "\" ble merket som \xE5pen i " +
           tkl::ProductName() + platform::holderWords(hvem) + " " + Alder(hvem.since, naa) +
           ". Herfra kan det ikke sees om den fortsatt er \xE5pen der: et program eller en maskin som stoppet uten "
           "\xE5 lukke den, etterlater merket.\n\n" +
           (lagring ? "Vil du likevel lagre parsellen i den?" : "Vil du likevel \xE5pne den for lagring?") +
           " Er den fortsatt \xE5pen der, erstatter den ene lagringen det den andre har lagret.";
}

// Whether two paths name one file (the second may be empty: none).
bool SammeFil(const fs::path& a, const fs::path& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ea, eb;
    const fs::path ka = fs::weakly_canonical(a, ea);
    const fs::path kb = fs::weakly_canonical(b, eb);
    return (!ea && !eb && ka == kb) || fs::equivalent(a, b, ea);
}

// A project that could not be opened: its cause first, as it is what the user must
// know; the guesses of message 32504 only where no cause is known.
std::string AapningAvvist(const std::string& grunn, bool annenAapen) {
    std::string melding = grunn.empty() ? Ressurstekst(32504) : grunn + "\n\nKan ikke \xE5pne parsellen.";
    if (annenAapen) melding += "\n\n" + std::string(kAapenUendret);
    return melding;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Projects

bool Tavo::KanLukkeParsell() {
    if (!parsell_ || !parsell_->IsDirty()) return true;
    // A project without a file is named by the file "Lagre som" offers it under; one
    // without a name either is "the project", not a placeholder in quotes.
    std::string navn = parsell_->GetTitle();
    if (navn.empty()) navn = platform::fromUtf8(Navneforslag(*parsell_).string());
    const std::string spoersmaal = navn.empty() ? "Parsellen er endret.\n\nVil du lagre endringene?"
                                                : Format(Ressurstekst(19006), navn);
    const int svar = Meldingsboks(spoersmaal, tkl::ProductName(), platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    if (svar == platform::IDCANCEL) return false;
    if (svar == platform::IDNO) {
        // The changes are given up now: nothing that runs before the project has
        // gone (a crash included) may offer them back at the next start, nor undo or
        // redo them.
        Action::GlobalHistory::Instance()->Clear();
        FjernJournal();
        return true;
    }
    if (CmFilLagre()) return true;
    // A save that failed (its message said why) does not close the project without
    // a word, nor does it drop the changes: the user says which.
    if (!lagringFeilet_ || !parsell_ || !parsell_->IsDirty()) return false;
    if (!platform::ConfirmOverwrite("Endringene er ikke lagret, og de g\xE5r tapt om parsellen lukkes n\xE5.\n\n"
                                    "Vil du lukke den uten \xE5 lagre?",
                                    tkl::ProductName(), platform::MB_YESNO | platform::MB_ICONWARNING, frame_.get()))
        return false;
    Action::GlobalHistory::Instance()->Clear();
    FjernJournal();
    return true;
}

bool Tavo::SpoerOgLukkParsell() {
    if (!parsell_) return true;
    if (!KanLukkeParsell()) return false;
    if (!parsell_->CanClose()) {
        MeldingsboksIder(32505, 0, platform::MB_ICONEXCLAMATION);
        return false;
    }
    // The arrangement is taken of the windows while the project they show is whole;
    // LukkParsell takes the project away from everything else before it closes it.
    if (const std::optional<TaptArrangement> arrangement = LagreVindusoppsett())
        Meldingsboks(arrangement->Melding(), tkl::ProductName(), platform::MB_OK | platform::MB_ICONWARNING);
    LukkParsell();
    return true;
}

bool Tavo::NyttDokument(const fs::path& sti) {
    const bool tittelfelt = !frame_ || frame_->Klient()->HarTittelfelt();
    // The new project is read whole before anything happens to the current one: a
    // file that cannot be read leaves the current project open as it was, without
    // the question to save it. Reading fills the application's project state, so
    // the current project's state is kept aside meanwhile and put back.
    // A FIFO would block the open and a device never end: refused before reading.
    if (const std::string hvorfor = sti.empty() ? std::string() : platform::inputFileRefusal(sti, platform::maxsize::kProject);
        !hvorfor.empty()) {
        Meldingsboks(AapningAvvist(hvorfor, parsell_ != nullptr), tkl::ProductName(), platform::MB_ICONEXCLAMATION);
        return false;
    }
    // A file a second running copy of the program has open, here or on another
    // machine: both saving it, the one that saves last would overwrite the other's
    // work. Its mark is taken before anything is read, in one step that no second
    // copy opening it at the same moment can also take; who has it is said, and
    // "Nei" leaves everything as it was.
    std::unique_ptr<platform::OpenFileMark> merke;
    bool skrivebeskyttet = false;
    if (!sti.empty()) {
        const Merkesvar svar = TaFilmerke(sti, false, merke);
        if (svar == Merkesvar::Avbrutt) return false;
        skrivebeskyttet = svar == Merkesvar::Skrivebeskyttet;
    }
    ProsjektTilstand gjeldende = std::move(tilstand_);
    tilstand_ = ProsjektTilstand();
    std::unique_ptr<Parsell> ny;
    bool lest = false;
    {
        // Reading the new project is no change of the open one, which the user may keep.
        platform::UncountedDocumentChanges ikkeTelt;
        ny = std::make_unique<Parsell>(nullptr, &tilstand_);
        ny->SettInnstillinger(this);
        ny->SettRettingsspoersmaal([this](const std::string& spoersmaal) {
            return Meldingsboks(spoersmaal, tkl::ProductName(),
                                platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
                   platform::IDYES;
        });
        lest = ny->Open(sti);
    }
    ProsjektTilstand nyTilstand = std::move(tilstand_);
    tilstand_ = std::move(gjeldende);
    if (!lest) {
        // The user's own "Nei" to opening with values set to their ranges' ends:
        // nothing more to say.
        const bool avslaatt = ny->ErAvslaatt();
        const std::string grunn = ny->GiFeilmelding();
        ny.reset();
        if (!avslaatt)
            Meldingsboks(AapningAvvist(grunn, parsell_ != nullptr), tkl::ProductName(), platform::MB_ICONEXCLAMATION);
        return false;
    }
    {
        tkl::busy::Section seksjon(Ressurstekst(19000), 100, 100);
        SpoerOgLukkParsell();
    }
    if (parsell_) return false;  // the user kept the old project
    tilstand_ = std::move(nyTilstand);
    if (!sti.empty()) ny->SetDocPath(fs::absolute(sti));
    parsell_ = std::move(ny);
    skrivebeskyttet_ = skrivebeskyttet;
    filmerke_ = std::move(merke);
    // What a save killed half-way left beside the file, as the mark taken over
    // names it, goes now that this copy is the one that writes it: never while
    // another copy holds the mark, whose save it may be.
    if (filmerke_) filmerke_->removeSaveLeftovers();
    sisteStasjon_ = {};
    // Undone back to here, the project is as it was read.
    if (!parsell_->IsDirty()) Action::GlobalHistory::Instance()->MarkSaved();
    if (Profilinndeling* tabell = parsell_->GiProfilinndeling())
        prosjektKilde_ = std::make_unique<Tabellkilde<Profilinndeling>>(*tabell, *parsell_);
    OppdaterTittel();
    if (!parsell_->GetDocPath().empty()) LeggTilNylig(parsell_->GetDocPath());
    if (arrangement_)
        arrangement_(*this);
    else
        AapneVindusarrangement();
    if (!tittelfelt && frame_) frame_->Klient()->SettTittelfelt(false);
    bakgrunn_.Nullstill();
    StartIdle();
    platform::CommandRouter::Instance().UpdateAll();
    return true;
}

class Tavo::Nedrivning : public QObject {
public:
    Nedrivning(std::vector<QPointer<QWidget>> vinduer, std::unique_ptr<Parsell> prosjekt)
        : vinduer_(std::move(vinduer)), prosjekt_(std::move(prosjekt)) {}
    ~Nedrivning() override {
        // No message of the project's going reaches anyone meanwhile.
        Meldingskanal* kanal = Meldingskanal::Instance();
        kanal->Stopp();
        try {
            for (const QPointer<QWidget>& vindu : vinduer_) delete vindu.data();
            if (prosjekt_) prosjekt_->Close();
        } catch (...) {
        }
        prosjekt_.reset();
        kanal->Start();
    }

private:
    std::vector<QPointer<QWidget>> vinduer_;
    std::unique_ptr<Parsell> prosjekt_;
};

void Tavo::LukkParsell() {
    if (!parsell_) return;
    // What was not saved is given up: no command of it can be undone or redone, and
    // no journal of it stays.
    Action::GlobalHistory::Instance()->Clear();
    FjernJournal();
    // From here on the project is no longer the application's: the enablers, the
    // idle step, the status panes and every timer that runs while the windows go (a
    // progress step turns the event loop) find no project, and no source of
    // cross-sections points into it.
    if (idle_) idle_->stop();
    std::unique_ptr<Parsell> gaar = std::move(parsell_);
    prosjektKilde_.reset();
    bakgrunn_.Nullstill();
    const fs::path sti = gaar->GetDocPath();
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
    // The views go before the project they show, the torn-off ones too: both once
    // the close has returned, so that a window whose own command closed the project
    // is never deleted under that command. Until then the windows are hidden and out
    // of the frame, and the project is no longer the application's.
    if (frame_) {
        auto* nedrivning = new Nedrivning(LukkVisninger(), std::move(gaar));
        nedrivninger_.emplace_back(nedrivning);
        nedrivning->deleteLater();
    } else {
        gaar->Close();
        gaar.reset();
    }
    tilstand_ = ProsjektTilstand();
    filmerke_.reset();
    skrivebeskyttet_ = false;
    if (!sti.empty()) LeggTilNylig(sti);
    OppdaterTittel();
}

Tavo::Merkesvar Tavo::TaFilmerke(const fs::path& sti, bool lagring, std::unique_ptr<platform::OpenFileMark>& merke) {
    merke = std::make_unique<platform::OpenFileMark>(sti);
    const auto naa = merkeklokke_ ? merkeklokke_() : std::chrono::system_clock::now();
    for (;;) {
        switch (merke->state()) {
        case platform::OpenFileMark::State::Held:
        case platform::OpenFileMark::State::Unmarked:
            return Merkesvar::Skrivbar;
        case platform::OpenFileMark::State::Unchecked:
            if (platform::MessageBox(UsjekketMerkeTekst(sti, merke->other(), naa, lagring), tkl::ProductName(),
                                     platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2,
                                     frame_.get()) != platform::IDYES) {
                // A recovery is not given up for it: the edits come back read-only.
                if (gjenoppretter_ && !lagring) {
                    gjenopprettHos_ = platform::holderWords(merke->other());
                    merke.reset();
                    return Merkesvar::Skrivebeskyttet;
                }
                merke.reset();
                return Merkesvar::Avbrutt;
            }
            merke->takeOver();
            continue;
        case platform::OpenFileMark::State::Open:
            break;
        }
        const platform::OpenFileHolder hvem = merke->other();
        merke.reset();
        if (lagring) {
            Meldingsboks(LagresIkkeHosAnnenTekst(sti, hvem), tkl::ProductName(), platform::MB_OK | platform::MB_ICONWARNING);
            return Merkesvar::Avbrutt;
        }
        // The edits a recovery brings back are never lost to a "Nei": the project
        // opens read-only, and the recovery's words say who has it.
        if (gjenoppretter_) {
            gjenopprettHos_ = platform::holderWords(hvem);
            return Merkesvar::Skrivebeskyttet;
        }
        if (platform::MessageBox(AapenHosAnnenTekst(sti, hvem), tkl::ProductName(),
                                 platform::MB_YESNO | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2,
                                 frame_.get()) != platform::IDYES)
            return Merkesvar::Avbrutt;
        return Merkesvar::Skrivebeskyttet;
    }
}

void Tavo::MerkFilen() {
    filmerke_.reset();
    skrivebeskyttet_ = false;
    if (!parsell_ || parsell_->GetDocPath().empty()) return;
    auto merke = std::make_unique<platform::OpenFileMark>(parsell_->GetDocPath());
    // Another copy's mark stays its own, held or not: the project is saved only
    // under another name, where Lagre som asks.
    if (merke->held() || merke->state() == platform::OpenFileMark::State::Unmarked) {
        filmerke_ = std::move(merke);
    } else {
        skrivebeskyttet_ = true;
        if (gjenoppretter_) gjenopprettHos_ = platform::holderWords(merke->other());
    }
}

std::vector<QPointer<QWidget>> Tavo::LukkVisninger() {
    std::vector<QPointer<QWidget>> vinduer;
    KlientVindu* klient = frame_->Klient();
    for (QMdiSubWindow* barn : klient->subWindowList()) vinduer.emplace_back(barn);
    // Every torn-off window, also one closed already that waits to be deleted.
    for (QObject* barn : frame_->children())
        if (auto* loes = dynamic_cast<LoesVindu*>(barn)) vinduer.emplace_back(loes);
    klient->closeAllSubWindows();
    frame_->LukkLoesVinduer();
    // Out of sight and out of the client at once, so that only the next project's
    // windows are listed and arranged; one that would not close goes too.
    for (const QPointer<QWidget>& vindu : vinduer) {
        if (!vindu) continue;
        vindu->hide();
        if (auto* barn = qobject_cast<QMdiSubWindow*>(vindu.data()); barn && barn->mdiArea() == klient)
            klient->removeSubWindow(barn);
    }
    return vinduer;
}

void Tavo::FullfoerNedrivninger() {
    for (const QPointer<QObject>& n : nedrivninger_) delete n.data();
    nedrivninger_.clear();
}

void Tavo::OppdaterTittel() {
    std::string tittel = parsell_ ? parsell_->GetTitle() : std::string();
    if (parsell_ && skrivebeskyttet_) tittel += " (skrivebeskyttet)";
    if (frame_) frame_->SettDokumenttittel(tittel);
}

void Tavo::LeggTilNylig(const fs::path& sti) {
    nylige_.LeggTil(sti);  // a settings file that cannot be written keeps the list in memory
    if (frame_) frame_->OppdaterNyligeFiler();
}

// ---------------------------------------------------------------------------------------
// File commands

void Tavo::CmFilNy() {
    // Whether the new project became the current one (a new project may well take
    // the old one's address, so the pointers cannot tell).
    const bool ny = NyttDokument();
    if (innstillinger_.GiAutoAdmInfo() && parsell_ && ny) {
        platform::CommandRouter::Instance().Route(CM_ADMINFO);
    }
}

void Tavo::CmFilAapne() {
    TOpenDlg dlg(frame_.get(), Ressurstekst(19031), {}, ParsellFilter(), 1, "psl");
    if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return;
    AapneParsell(dlg.FileName());
}

bool Tavo::Lagre(bool somNy) {
    if (!parsell_) return false;
    // A Lagre som that fails leaves the project under its old name: the new one
    // holds no copy of it.
    const fs::path forrige = parsell_->GetDocPath();
    // The mark of the file Lagre som writes, held from before the write; it takes
    // the place of the old file's mark once the project is saved there.
    std::unique_ptr<platform::OpenFileMark> nyttMerke;
    lagringFeilet_ = false;
    // A file the user picked other than the project's own: a project there is
    // replaced only on the Ja to the question of the save's gate (the dialog leaves
    // it to that question), and a Nei saves nothing.
    bool valgtFil = false;
    if (somNy) {
        fs::path start = parsell_->GetDocPath();
        fs::path mappe;
        if (start.empty()) {
            // A new project goes where the projects are, not where a map was last
            // read from.
            const fs::path prosjekter = Prosjektmappe();
            std::error_code ec;
            const fs::path navn = Navneforslag(*parsell_);
            if (!fs::is_directory(prosjekter, ec))
                start = navn;
            else if (!navn.empty())
                start = prosjekter / navn;
            else
                mappe = prosjekter;
        }
        TSaveDlg dlg(frame_.get(), Ressurstekst(19032), start, ParsellFilter(), 1, "psl", mappe);
        if (dlg.Execute() != TCustomOpenSaveDialog::IDOK) return false;
        fs::path valgt = dlg.FileName();
        if (valgt.extension().empty()) valgt += ".psl";
        // A file whose mark this copy does not hold is marked before anything is
        // written in it: another copy that has it open keeps it.
        valgtFil = !SammeFil(valgt, forrige);
        if (skrivebeskyttet_ || valgtFil) {
            if (TaFilmerke(valgt, true, nyttMerke) == Merkesvar::Avbrutt) return false;
        }
        parsell_->SetDocPath(fs::absolute(valgt));
    }
    // A file another program (or a second copy of this one) has written since this
    // one read or saved it is not overwritten without the user's word: "Nei" leaves
    // that file as the other wrote it, and nothing is saved.
    if (parsell_->ErEndretAvAndre()) {
        const std::string melding = "Filen \"" + Tekst(parsell_->GetDocPath()) +
                                    "\" er endret av et annet program etter at den ble \xE5pnet eller lagret her.\n\n"
                                    "Vil du lagre likevel? Det det andre programmet har skrevet i filen, blir da "
                                    "erstattet.";
        if (!platform::ConfirmOverwrite(melding, tkl::ProductName(), platform::MB_YESNO | platform::MB_ICONWARNING,
                                        frame_.get())) {
            if (somNy) parsell_->SetDocPath(forrige);
            return false;
        }
    }
    // The arrangement of the open windows goes into the project state, which is
    // saved with the project, with the station each window stands at: a copy opened
    // on another machine, where no preset of this one's is, goes where the user was.
    if (frame_) tilstand_.SettArrangement(TaArrangement(*frame_->Klient()));
    const bool ok = parsell_->Commit(somNy, valgtFil);
    if (!ok && parsell_->ErAvbrutt()) {
        // The user's own Escape: no write error, and the file is as it was.
        if (somNy) parsell_->SetDocPath(forrige);
        if (frame_) frame_->SetStatusText(Ressurstekst(kLagringAvbrutt));
    } else if (!ok) {
        lagringFeilet_ = true;
        if (somNy) parsell_->SetDocPath(forrige);
        // A save refused for what the file cannot hold says that cause first: the
        // sentence of a failed write (a read-only file, a full disk) would send the
        // user the wrong way.
        std::string melding;
        if (parsell_->ErAvvist()) {
            melding = parsell_->GiFeilmelding();
        } else {
            melding = Ressurstekst(19002);
            if (!parsell_->GiFeilmelding().empty()) melding += "\n\n" + parsell_->GiFeilmelding();
        }
        Meldingsboks(melding, Ressurstekst(19003), platform::MB_ICONWARNING | platform::MB_OK);
    } else {
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->MarkSaved();
        FjernJournal();
        if (somNy) {
            LeggTilNylig(parsell_->GetDocPath());
            // Saved under a name of its own, the project is this copy's to save, and
            // the old file is no longer open here.
            if (nyttMerke) {
                filmerke_ = std::move(nyttMerke);
                skrivebeskyttet_ = false;
            }
        }
    }
    OppdaterTittel();
    platform::CommandRouter::Instance().UpdateAll();
    return ok;
}

bool Tavo::CmFilLagre() {
    if (!parsell_) return false;
    if (parsell_->GetDocPath().empty() || skrivebeskyttet_) return CmFilLagreSom();
    if (!parsell_->IsDirty()) {
        MeldingsboksId(19001, tkl::ProductName(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return Lagre(false);
}

bool Tavo::CmFilLagreSom() { return Lagre(true); }

fs::path Tavo::Prosjektmappe() const {
    if (parsell_ && !parsell_->GetDocPath().empty()) return parsell_->GetDocPath().parent_path();
    // No project file (none open, or a new one): where the project used last lies.
    const auto& filer = nylige_.Filer();
    return filer.empty() ? fs::path() : filer.front().parent_path();
}

void Tavo::VisFildialogeneProsjektet() {
    TCustomOpenSaveDialog::ProjectPlace sted;
    sted.folder = [this] { return Prosjektmappe(); };
    // The name Lagre som offers, with the export's extension; a project without a
    // name offers its file's name.
    sted.name = [this](const std::string& endelse) -> fs::path {
        if (!parsell_) return {};
        fs::path navn = Navneforslag(*parsell_, endelse);
        if (navn.empty() && !parsell_->GetDocPath().empty())
            navn = parsell_->GetDocPath().filename().replace_extension(platform::toUtf8(endelse));
        return navn;
    };
    TCustomOpenSaveDialog::SetProjectPlace(std::move(sted));
    TCustomOpenSaveDialog::ForgetFolders();
}

void Tavo::AapneParsell(const fs::path& sti) {
    try {
        if (parsell_ && SammeFil(sti, parsell_->GetDocPath())) throw std::runtime_error(Ressurstekst(19004));
        NyttDokument(sti);
    } catch (const std::runtime_error& e) {
        // The caption is the program's: the file is the open project's.
        Meldingsboks(e.what(), tkl::ProductName(), platform::MB_ICONWARNING | platform::MB_OK);
    }
}

bool Tavo::AapneFil(const fs::path& sti, bool* lyktes) {
    const std::string endelse = Filendelse(sti);
    bool importert = false;
    if (lyktes) *lyktes = false;
    if (endelse == ".psl") {
        AapneParsell(sti);
        return true;
    }
    // A drawing or a map file by what it holds, whatever its name says.
    if (HarTegningsendelse(sti) || FinnTegningsformat(sti) != Tegningsformat::Ukjent) {
        // A centre line in a drawing or a map file: its layer or feature code and
        // start are asked first; a cancel imports nothing.
        ImportHorisontalkurvatur::Parametre valg =
            ImportHorisontalkurvatur::Parametre::Les(ImportHorisontalkurvatur::kSeksjon, ImportHorisontalkurvatur::kKontroll);
        ImportHorisontalkurvatur::AlternativerDlg dlg(frame_.get(), valg);
        if (dlg.Execute() != StandardDialog::IDOK) return true;
        importert = ImporterHorisontalkurvatur(sti, valg.lag, valg.startprofil, valg.startpunkt, valg.flagg);
    } else if (endelse.rfind(".ti", 0) == 0 || endelse == ".inh") {
        importert = ImporterHorisontalkurvatur(sti, "0", 0.0, hkurv::Point(0.0, 0.0), true);
    } else if (endelse == ".prv" || endelse == ".int") {
        importert = ImporterTverrprofildata(sti, 0);
    } else {
        return false;
    }
    // The import did to the history what every import does (ImportHistorie).
    if (lyktes) *lyktes = importert;
    platform::CommandRouter::Instance().UpdateAll();
    return true;
}

bool Tavo::ImporterHorisontalkurvatur(const fs::path& sti, const std::string& lag, double startProfilnummer,
                                      const hkurv::Point& startpunkt, bool datakontroll) {
    if (!parsell_ || !parsell_->GiHorisontalkurvatur()) return false;
    const std::string tittel = Ressurstekst(19010);
    std::string melding = Ressurstekst(19011);
    bool ok = true;
    // Whether the new alignment is in place (the data control may still fail).
    bool lest = false;
    tkl::PassedOver forbigatt;
    std::string forbi;
    Horisontalkurvatur& kurvatur = *parsell_->GiHorisontalkurvatur();
    const unsigned n = kurvatur.GiAntall();
    if (n > 0 && !SpoerOmImportErstatter(*this,
                                         "horisontalkurvaturen (" + std::to_string(n) +
                                             (n == 1 ? " element)" : " elementer)"),
                                         tittel))
        return false;
    ImportHistorie historie(*this, Parsell::kDelHorisontalkurvatur, n > 0);
    {
        tkl::busy::Section seksjon(tittel, 100, 100);
        try {
            // The file is read, stationed and checked on an alignment of its own; the
            // project's is replaced only by a valid one, so that a refusal, or a file
            // with nothing on the layer or code, leaves the project as it was.
            hkurv::Senterlinjevalg valg;
            valg.lag = lag;
            valg.startProfilnummer = startProfilnummer;
            valg.startpunkt = startpunkt;
            hkurv::Senterlinjeformat format = hkurv::Senterlinjeformat::Tabell10;
            // A drawing or map file by what it holds, whatever its name says; a file of
            // neither form is refused as such where its name says it is one, and read
            // as a 10-tabell otherwise.
            const Tegningsformat innhold = FinnTegningsformat(sti);
            if (innhold == Tegningsformat::Ukjent && HarTegningsendelse(sti))
                KrevTegningsformat(sti, platform::maxsize::kCentreLine);
            if (innhold == Tegningsformat::DXF) {
                format = hkurv::Senterlinjeformat::DXF;
            } else {
                // Refused before it is opened: opening a FIFO would wait for a writer
                // for good, and a device would never end.
                platform::checkInputFile(sti, platform::maxsize::kCentreLine);
                if (!std::ifstream(sti)) throw std::runtime_error(Ressurstekst(19005));
                if (innhold == Tegningsformat::SOSI) {
                    format = hkurv::Senterlinjeformat::SOSI;
                    valg.temakode = static_cast<int>(TekstTilHeltall(lag));
                    valg.temakodeMappe = GiTemakodeMappe();
                }
            }
            hkurv::ErstattElementer(kurvatur, hkurv::LesSenterlinje(sti, format, valg, &forbigatt));
            lest = true;
            // What the file held beside the elements taken is said, so that no
            // element is lost without the user knowing.
            forbi = forbigatt.Text(format == hkurv::Senterlinjeformat::SOSI ? hkurv::kAndreKoder : hkurv::kAndreLag);
            if (!forbi.empty()) melding += "\n" + forbi;
            if (datakontroll) {
                kurvatur.Datakontroll(true);
                melding += "\n" + Ressurstekst(19012);
            }
        } catch (const hkurv::XIngenElementer& e) {
            ok = false;
            melding = e.what();
        } catch (const hkurv::XDuplikat& e) {
            ok = false;
            melding = Ressurstekst(19013) + "\n" + Tekst(sti) + ": " + e.GiMelding() + "\n\n" + kHorisontalUendret;
        } catch (const hkurv::XElement& e) {
            if (!lest) {
                // The elements read do not make an alignment: refused as a whole.
                ok = false;
                melding = Ressurstekst(19013) + "\n" + Tekst(sti) + ": " + e.GiMelding() + "\n\n" + kHorisontalUendret;
            } else {
                melding = Ressurstekst(19011) + (forbi.empty() ? "" : "\n" + forbi) + "\n";
                if (dynamic_cast<const hkurv::XKlotoide*>(&e))
                    melding += Ressurstekst(19014);
                else if (dynamic_cast<const hkurv::XRetning*>(&e))
                    melding += Ressurstekst(19015) + "\n\n" + e.GiMelding();
                else
                    melding += Ressurstekst(19016) + "\n\n" + e.GiMelding();
            }
        } catch (const tkl::sosi::Error& e) {
            // As the map import: the SOSI reader's cause and the line where it stopped.
            ok = false;
            melding = Ressurstekst(19013) + "\n" + readerror::InFile(sti, e);
            if (const std::string linje = LinjeVed(sti, e.Position()); !linje.empty()) melding += "\n\n" + linje;
            melding += std::string("\n\n") + kHorisontalUendret;
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(19013) + "\n" + readerror::InFile(sti, e) + "\n\n" + kHorisontalUendret;
        } catch (...) {
            ok = false;
            melding = Ressurstekst(19013) + "\n" + readerror::InFile(sti) + "\n\n" + kHorisontalUendret;
        }
    }
    if (ok || lest) melding += historie.Importert(tittel);
    Meldingsboks(melding, tittel, ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING);
    platform::CommandRouter::Instance().UpdateAll();
    return ok;
}

bool Tavo::ImporterTverrprofildata(const fs::path& sti, int lagskille) {
    if (!parsell_) return false;
    const std::string tittel = Ressurstekst(19020);
    std::string melding = Ressurstekst(19021);
    bool ok = true;
    // A ".prv" file replaces the surface's boundary of the cross-sections it names
    // (a VIPS file only adds cross-sections). A file that cannot be read asks
    // nothing: the import says why.
    bool spurt = false;
    if (Filendelse(sti) == ".prv") {
        std::vector<double> erstattes;
        try {
            platform::checkInputFile(sti, platform::maxsize::kTextImport);
            std::ifstream in(sti);
            const Profilinndeling* tabell = parsell_->GiProfilinndeling();
            if (in && tabell && lagskille >= 0 && lagskille <= 2) {
                for (const tverrprofilfil::Profil& profil : tverrprofilfil::LesPrv(in)) {
                    const auto* t = dynamic_cast<const EnkeltTverrprofil*>(tabell->FinnTverrprofil(profil.profilnummer));
                    const KorrigertLagskille* gammelt = t ? t->GiLagskille(lagskille) : nullptr;
                    if (gammelt && gammelt->HarPunkter()) erstattes.push_back(t->GiProfilnummer());
                }
            }
        } catch (...) {
        }
        constexpr int kFlatenavn[] = {21497, 21498, 21499};
        spurt = !erstattes.empty();
        if (!erstattes.empty() &&
            !SpoerOmImportErstatter(*this,
                                    "lagskillet " + Ressurstekst(kFlatenavn[lagskille]) + " i " +
                                        std::to_string(erstattes.size()) +
                                        (erstattes.size() == 1 ? " tverrprofil (profil " : " tverrprofiler (profil ") +
                                        Stasjonsliste(erstattes) + ")",
                                    tittel))
            return false;
    }
    ImportHistorie historie(*this, Parsell::kDelTverrprofiler, spurt);
    {
        tkl::busy::Section seksjon(tittel, 100, 100);
        // The readers check the whole file first, but a VIPS file may still stop at
        // a station the table has: the table is put back as it was then.
        std::string foer;
        bool endret = parsell_->IsDirty();
        try {
            platform::checkInputFile(sti, platform::maxsize::kTextImport);
            AvvisTegning(sti);
            std::ifstream in(sti);
            if (!in) throw std::runtime_error(Ressurstekst(19005));
            foer = parsell_->SkrivTverrprofiltabell();
            if (Filendelse(sti) == ".prv")
                parsell_->ImporterLagskiller(in, lagskille);
            else
                parsell_->ImporterTverrprofiler(in);
        } catch (const std::exception& e) {
            ok = false;
            melding = Ressurstekst(19022) + "\n" + readerror::InFile(sti, e) + "\n\n" + kTverrprofilerUendret;
        } catch (...) {
            ok = false;
            melding = Ressurstekst(19022) + "\n" + readerror::InFile(sti) + "\n\n" + kTverrprofilerUendret;
        }
        if (!ok && !foer.empty()) {
            try {
                StopGuard stopp(Meldingskanal::Instance());
                parsell_->LesTverrprofiltabell(foer);
                parsell_->SetDirty(endret);
            } catch (...) {
            }
        }
    }
    if (ok) melding += historie.Importert(tittel);
    Meldingsboks(melding, tittel, ok ? platform::MB_ICONINFORMATION : platform::MB_ICONWARNING);
    platform::CommandRouter::Instance().UpdateAll();
    return ok;
}

void Tavo::EvDropFiles(const std::vector<fs::path>& filer) {
    bool ukjent = false;
    bool importert = false;
    for (const fs::path& fil : filer) {
        bool inn = false;
        if (!AapneFil(fil, &inn)) ukjent = true;
        // Windows open for what came in: not for a cancelled or failed import.
        importert = importert || inn;
    }
    if (importert) VisVinduerEtterImport(*this);
    if (ukjent) MeldingsboksIder(981, 980, platform::MB_ICONEXCLAMATION);
}

void Tavo::SlettMidlertidigeFiler() {
    std::vector<fs::path> igjen;
    for (const fs::path& fil : midlertidigeFiler_) {
        std::error_code ec;
        // A file that is gone already counts as deleted.
        if (!fs::exists(fs::symlink_status(fil, ec))) continue;
        if (!fs::remove(fil, ec) || ec) igjen.push_back(fil);
    }
    midlertidigeFiler_ = std::move(igjen);
}

