// The crash report and the recovery journal. The journal (the history since the
// project was last opened or saved, and the project's path) is kept in step with
// the history before the program waits for input, so that it survives also a kill
// that runs no crash handler; the next start offers to replay it.
#include "app/gui/Tavo.h"

#include "app/gui/TavoFrame.h"
#include "app/gui/TavoHjelp.h"
#include "app/shell/Krasjdata.h"
#include "core/action/History.h"
#include "core/errors/ReadError.h"
#include "core/psl/Storable.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/QtPath.h"
#include "platform/Text.h"
#include "settings/file/Innstillinger.h"
#include "toolkit/util/Paths.h"
#include "toolkit/util/Version.h"
#include "ui/history/KommandoListe.h"
#include "ui/presets/Oppsett.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>

#include <cxxabi.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <typeinfo>
#include <vector>

namespace fs = std::filesystem;
using tavo_app::Format;
using tavo_app::Tekst;

namespace {

constexpr std::uintmax_t kMaksRapport = 1024 * 1024;
// The lock of the running copy that owns the journal.
constexpr const char* kJournallaas = "Gjenoppretting.lock";

fs::path Mappe() {
    try {
        return tkl::GetAppDataFolder();
    } catch (...) {
        return {};
    }
}

fs::path Historiefil() {
    const fs::path m = Mappe();
    return m.empty() ? m : m / "Gjenoppretting.chst";
}

fs::path Oejeblikksfil() {
    const fs::path m = Mappe();
    return m.empty() ? m : m / "Gjenoppretting.psl";
}

// The system's name and version from os-release; empty when unknown.
std::string System() {
    std::ifstream fil("/etc/os-release");
    std::string linje, navn, versjon;
    const auto verdi = [](std::string v) {
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    };
    while (std::getline(fil, linje)) {
        if (linje.rfind("NAME=", 0) == 0) navn = verdi(linje.substr(5));
        if (linje.rfind("VERSION_ID=", 0) == 0) versjon = verdi(linje.substr(11));
    }
    if (navn.empty()) return {};
    return " running on " + platform::fromUtf8(navn) + " version " + platform::fromUtf8(versjon) + " (64-bit)";
}

std::string Typenavn(const std::exception& e) {
    int status = 0;
    char* navn = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string tekst = status == 0 && navn ? navn : typeid(e).name();
    std::free(navn);
    return tekst;
}

std::optional<Krasjdata> LesIni(const fs::path& fil) {
    std::error_code ec;
    const auto stoerrelse = fs::file_size(fil, ec);
    if (ec || stoerrelse > Krasjdata::kMaksStoerrelse) return std::nullopt;
    std::ifstream inn(fil, std::ios::binary);
    std::ostringstream tekst;
    tekst << inn.rdbuf();
    return Krasjdata::Les(tekst.str());
}

std::string LesRapport(const fs::path& fil) {
    std::error_code ec;
    const auto stoerrelse = fs::file_size(fil, ec);
    if (ec || stoerrelse > kMaksRapport) return {};
    std::ifstream inn(fil, std::ios::binary);
    std::ostringstream tekst;
    tekst << inn.rdbuf();
    return tekst.str();
}

bool KopierTilUtklippstavle(const std::string& tekst) {
    QClipboard* tavle = QGuiApplication::clipboard();
    if (!tavle) return false;
    tavle->setText(platform::toQt(tekst));
    return tavle->text() == platform::toQt(tekst);
}

}  // namespace

std::string Tavo::LagFeilrapport(const std::exception* feil) {
    std::string tekst = "Unhandled exception";
    tekst += std::string(" in ") + tkl::ProductName() + " " + tkl::ProductVersion() + " 64-bit";
    tekst += System();
    tekst += ": ";
    if (feil)
        tekst += Typenavn(*feil) + ": " + feil->what();
    else
        tekst += "Unknown error";
    return tekst;
}

fs::path Tavo::SkrivFeilmelding(const std::string& tekst) {
    const fs::path m = Mappe();
    if (m.empty()) return {};
    const fs::path fil = m / "Feilmelding.txt";
    return platform::writeFileAtomically(fil, tekst) ? fil : fs::path();
}

fs::path Tavo::GiGjenopprettingsfil() {
    const fs::path m = Mappe();
    return m.empty() ? m : m / "Gjenoppretting.ini";
}

bool Tavo::LagreGjenopprettingsdata(const fs::path& prosjekt, const fs::path& feilmelding) {
    if (!EierJournal()) return false;
    Action::History& historie = *Action::GlobalHistory::Instance();
    if (historie.IsEmpty() && !oejeblikk_) return false;
    const fs::path ini = GiGjenopprettingsfil(), chst = Historiefil();
    if (ini.empty()) return false;
    try {
        std::ostringstream tekst(std::ios::binary | std::ios::out);
        PSL::TOStream_PSL ut(tekst);
        historie.Write(ut);
        // Read back as the recovery reads them: a journal it would refuse never
        // replaces one it could use.
        // The journal's own writes: the gate keeps every other writer off its files.
        platform::writeFileReadBack(
            chst, tekst.str(),
            [](const fs::path& skrevet) {
                std::ifstream inn(skrevet, std::ios::binary);
                kommandoliste::Kontroller(inn);
            },
            platform::WriteRole::Unattended);
        Krasjdata d;
        d.prosjekt = prosjekt;
        d.historie = chst;
        d.feilmelding = feilmelding;
        if (oejeblikk_) d.utgangspunkt = Oejeblikksfil();
        platform::writeFileReadBack(
            ini, d.Skriv(),
            [&d](const fs::path& skrevet) {
                std::ifstream inn(skrevet, std::ios::binary);
                const std::string lest{std::istreambuf_iterator<char>(inn), std::istreambuf_iterator<char>()};
                if (Krasjdata::Les(lest) != d) throw std::runtime_error("Gjenopprettingsdata kan ikke leses igjen");
            },
            platform::WriteRole::Unattended);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Tavo::TaJournal() {
    if (journalLaas_ || journalSjekket_) return;
    journalSjekket_ = true;
    const fs::path m = Mappe();
    if (m.empty()) return;
    // The journal's files are the program's own, whichever running copy writes them:
    // no export, report or Lagre som replaces them (a lock file replaced would let a
    // second copy take the journal too).
    for (const fs::path& fil : {GiGjenopprettingsfil(), Historiefil(), Oejeblikksfil(), m / kJournallaas})
        journalfiler_.push_back(std::make_unique<platform::KeptFile>(fil, "gjenopprettingsjournalen til programmet"));
    // A second running copy neither reads nor writes the first one's journal.
    auto laas = std::make_unique<platform::ProcessLock>(m / kJournallaas);
    if (laas->held()) journalLaas_ = std::move(laas);
}

bool Tavo::OppdaterJournal() {
    if (!EierJournal() || krasjet_) return true;
    Action::History& h = *Action::GlobalHistory::Instance();
    Journalmerke merke{h.Size(), h.Position(), h.IsEmpty() ? nullptr : &h.At(h.Size() - 1), h.LastAddition()};
    if (merke == journalMerke_) return true;
    if ((h.IsEmpty() && !oejeblikk_) || !parsell_) {
        FjernJournal();
        journalMerke_ = merke;
        return true;
    }
    if (!LagreGjenopprettingsdata(parsell_->GetDocPath(), {})) return false;
    journalMerke_ = merke;
    return true;
}

void Tavo::FoelgJournal() {
    bool skrevet = false;
    try {
        skrevet = OppdaterJournal();
    } catch (...) {
    }
    if (skrevet == !journalFeiler_) return;
    journalFeiler_ = !skrevet;
    // The user believes the work is protected: say when it is not, the first time in
    // a run with a box, and when it is again. Told once the program has gone back to
    // waiting, not from inside this hook.
    const bool boks = !skrevet && !journalFeilVist_;
    if (boks) journalFeilVist_ = true;
    const std::string mappe = Tekst(Mappe());
    QTimer::singleShot(0, this, [this, skrevet, boks, mappe] {
        if (frame_) frame_->SetStatusText(Ressurstekst(skrevet ? 19064 : 19063));
        if (boks)
            Meldingsboks(tavo_app::Format(Ressurstekst(19062), mappe), Ressurstekst(19052), platform::MB_ICONWARNING);
    });
}

void Tavo::FjernJournal() {
    if (!EierJournal() || krasjet_) return;
    std::error_code ec;
    fs::remove(GiGjenopprettingsfil(), ec);
    fs::remove(Historiefil(), ec);
    fs::remove(Oejeblikksfil(), ec);
    oejeblikk_ = false;
    journalMerke_ = Journalmerke{static_cast<std::size_t>(-1)};
}

void Tavo::LagOejeblikksbilde() {
    // The commands before the import no longer apply to the project after it.
    Action::GlobalHistory::Instance()->Clear();
    if (!EierJournal() || !parsell_ || krasjet_) return;
    try {
        // A project file of the program's own, written with nobody to ask: the gate
        // still keeps it off an open project's file.
        platform::SafeFileWriter skriver(Oejeblikksfil(), platform::WriteRole::Unattended);
        parsell_->SkrivFil(skriver, false);
        oejeblikk_ = true;
    } catch (const std::exception&) {
        oejeblikk_ = false;
    }
    journalMerke_ = Journalmerke{static_cast<std::size_t>(-1)};
    OppdaterJournal();
}

void Tavo::SjekkKrasj() {
    if (krasjsjekk_) {
        if (krasjsjekk_(*this)) gjenopprettingVenter_ = true;
        return;
    }
    TaJournal();
    if (!EierJournal()) return;
    const fs::path ini = GiGjenopprettingsfil();
    std::error_code ec;
    if (ini.empty() || !fs::exists(ini, ec)) return;
    fs::path historie;
    try {
        const std::optional<Krasjdata> d = LesIni(ini);
        if (d && !d->historie.empty()) {
            historie = d->historie;
            const std::string navn = d->prosjekt.empty() ? Ressurstekst(19007) : Tekst(d->prosjekt);
            const std::string rapport = d->feilmelding.empty() ? std::string() : LesRapport(d->feilmelding);
            std::string tekst = Ressurstekst(19057) + navn;
            if (!rapport.empty()) tekst += Ressurstekst(19058) + rapport;
            tekst += Ressurstekst(19059);
            if (platform::MessageBox(tekst, Ressurstekst(19052), platform::MB_YESNO | platform::MB_ICONEXCLAMATION) ==
                platform::IDYES) {
                gjenopprettingVenter_ = true;
                gjenopprettProsjekt_ = d->prosjekt;
                gjenopprettHistorie_ = historie;
                gjenopprettUtgangspunkt_ = d->utgangspunkt;
                fs::remove(ini, ec);
                return;
            }
        }
    } catch (const std::exception&) {
    }
    fs::remove(ini, ec);
    if (!historie.empty()) fs::remove(historie, ec);
    fs::remove(Oejeblikksfil(), ec);
}

namespace {

// The edits a recovery brought back, one a line; a long list is cut short.
std::string Endringsliste(const std::vector<std::string>& endringer) {
    constexpr std::size_t kFlest = 20;
    std::string tekst;
    for (std::size_t i = 0; i < endringer.size() && i < kFlest; ++i) tekst += "\n  " + endringer[i];
    if (endringer.size() > kFlest) tekst += "\n  ... og " + std::to_string(endringer.size() - kFlest) + " til";
    return tekst;
}

// Moves a journal file aside under `navn` in its folder; where it is then.
fs::path LeggTilSide(const fs::path& fil, const char* navn, bool kopi) {
    const fs::path til = fil.parent_path() / navn;
    std::error_code ec;
    fs::remove(til, ec);
    if (kopi)
        fs::copy_file(fil, til, ec);
    else
        fs::rename(fil, til, ec);
    return ec ? fil : til;
}

}  // namespace

bool Tavo::Gjenopprett() {
    gjenopprettingsmelding_.clear();
    gjenopprettHos_.clear();
    const std::string navn = gjenopprettProsjekt_.empty() ? Ressurstekst(19007) : Tekst(gjenopprettProsjekt_);
    const bool fraImport = !gjenopprettUtgangspunkt_.empty();
    // Why nothing of the journal could be replayed; empty when it was.
    std::string grunn;
    kommandoliste::Gjenopprettet resultat;
    {
        gjenoppretter_ = true;
        struct Slutt {
            bool& flagg;
            ~Slutt() { flagg = false; }
        } slutt{gjenoppretter_};
        try {
            if (fraImport) {
                // From the snapshot an import left; the project keeps its own path and
                // the snapshot stays the journal's starting point.
                if (NyttDokument(gjenopprettUtgangspunkt_) && parsell_) {
                    parsell_->SetDocPath(gjenopprettProsjekt_);
                    parsell_->SetDirty();
                    // The mark goes with the name: the project's file, not the snapshot.
                    MerkFilen();
                    OppdaterTittel();
                    oejeblikk_ = true;
                }
            } else if (!gjenopprettProsjekt_.empty()) {
                AapneParsell(gjenopprettProsjekt_);
            } else {
                NyttDokument();
            }
        } catch (const std::exception& e) {
            grunn = readerror::Reason(e);
        }
    }
    const bool aapnet = parsell_ != nullptr;
    // The open said why it could not open the project.
    if (!aapnet && grunn.empty()) grunn = "Prosjektet kunne ikke \xE5pnes.";
    if (aapnet) {
        try {
            platform::checkInputFile(gjenopprettHistorie_, platform::maxsize::kTextImport);
            std::ifstream fil(gjenopprettHistorie_, std::ios::binary);
            if (!fil) throw std::system_error(EIO, std::generic_category());
            resultat = kommandoliste::SpillAvJournal(fil, *Action::GlobalHistory::Instance());
        } catch (const std::exception& e) {
            grunn = "Journalen over endringene kan ikke leses. " + readerror::InFile(gjenopprettHistorie_, e);
        }
    }
    const bool ok = aapnet && grunn.empty() && resultat.avvist.empty();
    std::error_code ec;
    // What was not brought back stays in the journal, aside under its own name; the
    // snapshot it starts from goes with it (copied while the project recovered from it
    // is open, whose journal starts from it still).
    fs::path tattVare;
    if (!gjenopprettHistorie_.empty()) {
        if (ok)
            fs::remove(gjenopprettHistorie_, ec);
        else
            tattVare = LeggTilSide(gjenopprettHistorie_, "Gjenoppretting-mislykket.chst", false);
    }
    if (!ok && fraImport) {
        const bool brukes = aapnet && oejeblikk_;
        LeggTilSide(gjenopprettUtgangspunkt_, "Gjenoppretting-mislykket.psl", brukes);
        if (!brukes) oejeblikk_ = false;
    }
    // A project to go on with, as after any start.
    if (!parsell_) NyttDokument();
    journalMerke_ = Journalmerke{static_cast<std::size_t>(-1)};
    OppdaterJournal();

    std::string tekst;
    if (ok) {
        tekst = Format(Ressurstekst(19050), navn);
    } else {
        tekst = (aapnet && grunn.empty() ? "Gjenopprettingen av f\xF8lgende prosjekt stoppet ved en endring som ikke kan "
                                           "gj\xF8res p\xE5 nytt:\n\n"
                                         : "Gjenoppretting mislyktes for prosjekt:\n\n") +
                navn + "\n\n" + (grunn.empty() ? resultat.avvist : grunn) + "\n\n";
        const std::string import = fraImport && aapnet ? "Prosjektet er gjenopprettet slik det var etter importen" : "";
        if (!resultat.endringer.empty())
            tekst += (import.empty() ? std::string("Disse endringene er gjenopprettet:") : import + ", med disse endringene:") +
                     Endringsliste(resultat.endringer);
        else if (!import.empty())
            tekst += import + "; ingen endringer etter den er gjenopprettet.";
        else
            tekst += "Ingen endringer er gjenopprettet.";
        if (!tattVare.empty())
            tekst += "\n\nJournalen over alle endringene er tatt vare p\xE5 i filen \"" + Tekst(tattVare) + "\".";
    }
    if (aapnet && skrivebeskyttet_)
        tekst += "\n\nParsellen er \xE5pen i " + std::string(tkl::ProductName()) + gjenopprettHos_ +
                 ", og er derfor gjenopprettet skrivebeskyttet: lagre endringene under et annet navn (Lagre som).";
    gjenopprettingsmelding_ = tekst;
    return ok;
}

std::optional<std::string> Tavo::AvvistSkriving(const std::exception& feil) {
    // A preset holds what a window, a drawer or a print layout shows: the window keeps
    // it, only the next start does not.
    if (dynamic_cast<const Oppsett::Feil*>(&feil))
        return std::string(feil.what()) + "\n\nDet blir ikke husket til neste gang.";
    // Its own words say that the change is not made.
    if (dynamic_cast<const XInnstillingIkkeLagret*>(&feil)) return std::string(feil.what());
    // A value that no file can hold, refused by the writer before anything was written.
    if (dynamic_cast<const PSL::XWriteRefused*>(&feil)) return std::string(feil.what());
    return std::nullopt;
}

void Tavo::Krasj(const std::exception* feil) {
    if (feil) {
        if (const std::optional<std::string> tekst = AvvistSkriving(*feil)) {
            // Once: a refusal that comes again while its words are shown (a handler
            // of the nested event loop of the box) is the same one.
            if (viserAvvistSkriving_) return;
            viserAvvistSkriving_ = true;
            try {
                Meldingsboks(*tekst, tkl::ProductName(), platform::MB_OK | platform::MB_ICONWARNING);
            } catch (...) {
            }
            viserAvvistSkriving_ = false;
            return;
        }
    }
    if (krasjbehandler_) {
        krasjbehandler_(feil);
        return;
    }
    if (krasjet_) return;
    std::string rapport, melding;
    bool kopiert = false, gjenopprettbar = false;
    fs::path fil;
    try {
        rapport = LagFeilrapport(feil);
        std::fprintf(stderr, "%s\n", platform::toUtf8(rapport).c_str());
        try {
            kopiert = KopierTilUtklippstavle(rapport);
        } catch (...) {
        }
        fil = SkrivFeilmelding(rapport);
        if (parsell_) {
            try {
                gjenopprettbar = LagreGjenopprettingsdata(parsell_->GetDocPath(), fil);
            } catch (...) {
            }
        }
        krasjet_ = true;
        try {
            if (frame_) {
                frame_->hide();
                frame_.release()->deleteLater();
            }
        } catch (...) {
        }
        melding = Ressurstekst(19054) + rapport + "\n\n" + Ressurstekst(19055);
        if (kopiert || !fil.empty()) {
            melding += "\n\nMeldingen er ";
            if (kopiert) melding += "kopiert til utklippstavlen ";
            if (kopiert && !fil.empty()) melding += "og ";
            if (!fil.empty()) melding += "skrevet til filen \"" + Tekst(fil) + "\" ";
            melding += "for din referanse.";
        }
        if (gjenopprettbar) melding += "\n\n" + Ressurstekst(19056);
        // The report as it is: its type and function names are for support.
        platform::MessageBoxVerbatim(melding, Ressurstekst(19053), platform::MB_ICONERROR);
    } catch (...) {
    }
    krasjet_ = true;
    QCoreApplication::exit(-1);
}
