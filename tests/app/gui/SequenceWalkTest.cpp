// The program's own commands in seeded random sequences, on the sample project and
// on a new project that grows: every main-menu and view command with its dialogs
// answered, the imports of the test data, table edits, Angre and Gjenta, the
// calculation, Lagre and Lagre som, every export, a print to PDF, the report, and
// the project closed and opened again. Each command is right from a fresh state;
// this walk looks for what one command leaves behind for the next. After every
// step:
//   - a command that does not edit (a save, an export, a print, a report, a view,
//     help, the calculation, a dialog closed with OK untouched) leaves the project's
//     text, its computed state, its history and its title as they were; a save
//     clears only "endret" and the history;
//   - the results computed for one project text (the quantities, the construction,
//     the cross-sections that cannot be computed) and every export of it are the
//     same whenever that text is met again;
//   - Angre gives the text before the step it takes back, Gjenta the text after it;
//     no edit changes the text without a step to take it back;
//   - the saved file opened again gives the text saved, the recovery journal
//     replayed onto the last saved file gives the live project's text, and after a
//     save the exports of a second copy opened from the file are the live ones (in a
//     child process, so that nothing made for the check reaches the open project);
//   - no unexpected message box, no function's name in a box, no error, and no file
//     beside the project but the project, its backup and its mark.
// TAVO_SEQUENCE_SEED and TAVO_SEQUENCE_STEPS choose the walk (TAVO_SEQUENCE_SEEDS
// walks as many seeds from it). A failure prints the seed and the shortest sequence
// that still fails, as a line for kRegresjoner.
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "alignment/horizontal/exchange/Utveksling.h"
#include "alignment/vertical/formats/NylpVipsFil.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"
#include "app/gui/Visninger.h"
#include "app/shell/Krasjdata.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/persistent/PersistentReference.h"
#include "core/psl/RoadRange.h"
#include "core/psl/TOStream_PSL.h"
#include "pipes/model/Ledninger.h"
#include "platform/FileGuard.h"
#include "platform/Paths.h"
#include "platform/QtPath.h"
#include "platform/gui/QtPrinter.h"
#include "platform/gui/RoutedActions.h"
#include "project/document/Parsell.h"
#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "project/export/TverrprofilEksport.h"
#include "project/references/ParsellReferanser.h"
#include "tests/app/gui/Kontekstmenyer.h"
#include "tests/app/gui/Menyvandring.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "toolkit/controls/TableBox.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "typical_section/model/Normalprofil.h"
#include "ui/history/KommandoListe.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

namespace sekvensvandring {

namespace fs = std::filesystem;
using menyvandring::ErFeil;
using menyvandring::ModalSvarer;
using menyvandring::StubAapner;

// What a step is, for what it may change.
enum class Art {
    Uendret,     // edits nothing: text, computed state, history and title stay
    Lagring,     // a save: only "endret" and the history go
    Redigering,  // an edit: Angre takes it back
    Angre,
    Gjenta,
    Bytte,  // the project replaced (Ny, Åpne)
};

// A failure of a check: which check (a failing sequence is shrunk while the same
// check fails) and what it saw.
struct Brudd {
    std::string sjekk;
    std::string tekst;
};

// Where a walk starts.
enum class Fra { Eksempel, Ny };

// The sequences that once failed, kept so that they never fail again. A line as a
// failing walk prints it.
struct Regresjon {
    const char* navn;
    Fra start;
    std::vector<std::string> steg;
};
const Regresjon kRegresjoner[] = {
    {"a save leaves the computed project not computed", Fra::Eksempel, {"Lagre som"}},
    {"after a save the cross-sections' DXF is refused", Fra::Eksempel,
     {"Import horisontalkurvatur tit", "Eksport tverrprofiler dxf", "Lagre", "Eksport tverrprofiler dxf"}},
    {"the pipes' export, read back as its import reads it, leaves the project not computed", Fra::Eksempel,
     {"Eksport ledninger ldnr"}},
    {"Endre element on the arc, OK untouched, rounds its end station", Fra::Eksempel, {"Endre #5"}},
    {"Endre punkt of a cross-section, OK untouched, rounds its offset", Fra::Eksempel, {"Endre #759"}},
    {"Endre stikkrenne, OK untouched, adds a step", Fra::Eksempel, {"Import horisontalkurvatur tit", "Endre #12"}},
    {"Egenskaper for ledning, OK untouched, marks the project changed", Fra::Eksempel, {"Endre #406"}},
    {"an export proposes the folder of the last import", Fra::Eksempel,
     {"Import vertikalkurvatur nyl", "Eksport tverrprofiler dxf"}},
    {"the project information, OK untouched, marks the project changed", Fra::Eksempel,
     {"Administrativ informasjon OK"}},
    {"the project information, OK untouched, adds a step", Fra::Eksempel,
     {"Import vertikalkurvatur inv", "Administrativ informasjon OK"}},
    {"the print preview writes the drawing's scales into the project", Fra::Eksempel, {"Forhåndsvisning"}},
    {"a print writes the drawing's scales into the project", Fra::Eksempel, {"Utskrift pdf"}},
    {"a SOSI map in a new project: the journal replays other coordinates", Fra::Ny, {"Import kart sos"}},
    {"the cross-sections made twice with their data open: a crash", Fra::Eksempel,
     {"Import kart dxf", "Vis tverrprofildata", "Opprett tverrprofiler", "Opprett tverrprofiler"}},
};

// The first line where two texts differ, with its number and the lines before it
// (a number alone seldom says whose it is).
std::string Forskjell(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    std::vector<std::string> foer;
    for (int n = 1;; ++n) {
        const bool fa = static_cast<bool>(std::getline(x, la));
        const bool fb = static_cast<bool>(std::getline(y, lb));
        if (!fa && !fb) return "the same";
        if (!fa || !fb || la != lb) {
            std::string sammenheng;
            for (const std::string& l : foer) sammenheng += "\n      " + l.substr(0, 160);
            return "line " + std::to_string(n) + ": \"" + (fa ? la.substr(0, 160) : std::string("<end>")) +
                   "\" against \"" + (fb ? lb.substr(0, 160) : std::string("<end>")) + "\"" +
                   (sammenheng.empty() ? std::string() : ", after" + sammenheng);
        }
        foer.push_back(la);
        if (foer.size() > 4) foer.erase(foer.begin());
    }
}

std::size_t Hash(const std::string& tekst) { return std::hash<std::string>{}(tekst); }

// The project's text without the window arrangement, which the file keeps with it:
// a save puts the windows as they stand there, and they are no part of the project.
std::string ProsjektTekst(const Parsell& p) {
    std::ostringstream tekst;
    PSL::TOStream_PSL out(tekst);
    p.Skriv(out);
    std::ostringstream tilstand;
    PSL::TOStream_PSL ut(tilstand);
    p.GiProsjektTilstand().Write(ut);
    std::string t = tekst.str();
    if (const auto i = t.rfind(tilstand.str()); i != std::string::npos && !tilstand.str().empty())
        t.erase(i, tilstand.str().size());
    return t;
}

// What one project computes, in text: the quantities, the construction and the
// cross-sections that cannot be computed. Only asked of a computed project.
std::string Resultater(Parsell& p) {
    std::ostringstream ut;
    ut.precision(17);
    for (double v : p.GiMengder().verdier) ut << v << ' ';
    ut << '\n';
    for (const Konstruksjonskurve& k : p.GiKonstruksjon()) {
        ut << k.temaindeks << ' ' << k.side << ':';
        for (const CurvePoint& c : k.punkter) ut << ' ' << c.x << ',' << c.y << ',' << c.z << ',' << c.profilnummer;
        ut << '\n';
    }
    for (const Parsell::UberegnetTverrprofil& u : p.GiUberegnedeTverrprofiler()) ut << u.stasjon << '/' << u.hindringer << ' ';
    return ut.str();
}

// The exports of a project, written by the writers the export commands use, each
// as its bytes or the words it was refused with.
std::map<std::string, std::string> ModellEksporter(Parsell& p) {
    std::map<std::string, std::string> ut;
    const auto skriv = [&](const char* navn, const std::function<void(std::ostream&)>& f) {
        std::ostringstream o;
        try {
            f(o);
            ut[navn] = o.str();
        } catch (const std::exception& e) {
            ut[navn] = std::string("refused: ") + e.what();
        }
    };
    if (Profilinndeling* t = p.GiProfilinndeling(); t && t->GiAntall() > 0)
        skriv("prv", [&](std::ostream& o) { tverrprofil::SkrivPrv(o, tverrprofil::Hent(*t, false)); });
    if (Horisontalkurvatur* h = p.GiHorisontalkurvatur(); h && h->GiAntall() > 0)
        skriv("tit", [&](std::ostream& o) { hkurv::Eksporter10Tabell(*h, o); });
    if (Vertikalkurvatur* v = p.GiVertikalkurvatur(); v && v->GiAntall() > 0)
        skriv("nyl", [&](std::ostream& o) { SkrivVertikal(*v, o, VertikalformatForNavn("fil.nyl")); });
    skriv("npd", [&](std::ostream& o) { p.GiNormalprofil()->Eksporter(o); });
    if (p.GiLedninger()->HarPunkter()) skriv("ldnr", [&](std::ostream& o) { p.GiLedninger()->EksporterLDNR(o); });
    skriv("kof", [&](std::ostream& o) {
        if (!p.ErBeregnet()) throw std::runtime_error("not computed");
        konstruksjon::SkrivKOF(o, konstruksjon::ProsjektGrunnlag(p), Lagdefinisjoner::Standarder(), 2);
    });
    return ut;
}

class SequenceWalk : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        LeggTemakoderVedProgrammet();
        forrige_ = platform::InstallPrinterFactory([] { return platform::QtPrinter::Pdf(); });
        if (const char* s = std::getenv("TAVO_SEQUENCE_TRACE")) spor_ = *s && *s != '0';
    }
    void TearDown() override {
        Stopp();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }

    // --- one run ------------------------------------------------------------------

    // Answers every box: the questions a step expects as it says, the rest with the
    // default button; every box is kept.
    class Bokser : public platform::MessageBoxHandler {
    public:
        Bokser() : forrige_(platform::SetMessageBoxHandler(this)) {}
        ~Bokser() override { platform::SetMessageBoxHandler(forrige_); }
        Bokser(const Bokser&) = delete;
        Bokser& operator=(const Bokser&) = delete;
        int Show(const platform::MessageBoxRequest& r) override {
            vist.push_back(r);
            if (r.text.rfind("Importen erstatter ", 0) == 0) return platform::IDYES;
            if (svar) return svar(r);
            return 0;
        }
        std::vector<platform::MessageBoxRequest> vist;
        std::function<int(const platform::MessageBoxRequest&)> svar;

    private:
        platform::MessageBoxHandler* forrige_;
    };

    // The state a step is checked against.
    struct Bilde {
        std::string tekst;
        bool endret = false;
        std::size_t stoerrelse = 0, posisjon = 0;
        std::vector<const void*> kommandoer;
        std::string tittel;
        bool beregnet = false;
        fs::path sti;
    };

    Parsell& P() const { return *app_->GiParsell(); }

    Bilde Ta() const {
        Bilde b;
        if (!app_->GiParsell()) return b;
        b.tekst = ProsjektTekst(P());
        b.endret = P().IsDirty();
        const Action::History& h = *Action::GlobalHistory::Instance();
        b.stoerrelse = h.Size();
        b.posisjon = h.Position();
        for (std::size_t i = 0; i < h.Size(); ++i) b.kommandoer.push_back(&h.At(i));
        // The title names the project; Qt adds the maximised window's own.
        b.tittel = platform::toUtf8(platform::fromQt(Frame()->windowTitle()));
        if (const auto i = b.tittel.rfind(" - ["); i != std::string::npos && b.tittel.back() == ']') b.tittel.erase(i);
        // Read without computing anything.
        b.beregnet = P().IsCalculated() && P().KonstruksjonBeregnet();
        b.sti = P().GetDocPath();
        return b;
    }

    void Brudd(const std::string& sjekk, const std::string& tekst) {
        if (!brudd_) brudd_ = sekvensvandring::Brudd{sjekk, tekst};
    }

    // Starts the program on a fresh folder: on a copy of the sample, or on the new
    // project it makes at start.
    void StartKjoering(Fra start) {
        Stopp();
        ++kjoering_;
        rot_ = mappe_ / ("k" + std::to_string(kjoering_));
        fs::remove_all(rot_);
        prosjektmappe_ = rot_ / "prosjekt";
        inn_ = rot_ / "inn";
        ut_ = rot_ / "ut";
        for (const fs::path& m : {prosjektmappe_, inn_, ut_}) fs::create_directories(m);
        prosjekt_ = prosjektmappe_ / (start == Fra::Eksempel ? "eksempelveg.psl" : "ny.psl");
        if (start == Fra::Eksempel) fs::copy_file(Eksempel(), prosjekt_);
        const fs::path data = tavo::test::dataDir();
        const fs::path eksempler = fs::path(TAVO_SOURCE_DIR) / "examples";
        for (const fs::path& f :
             {eksempler / "terreng.dxf", eksempler / "terreng.sos", data / "app" / "rett-veg.tit",
              data / "app" / "diagonal-veg.tit", data / "alignment" / "vertical" / "sample.nyl",
              data / "alignment" / "vertical" / "sample.inv", data / "typical_section" / "vegd1.npd",
              data / "typical_section" / "ny.npd", data / "pipes" / "eksempel.ldnr",
              data / "project" / "export" / "tverrprofiler.prv"})
            fs::copy_file(f, inn_ / f.filename());
        innfiler_.clear();
        for (const auto& f : fs::directory_iterator(inn_)) innfiler_.insert(f.path().filename());
        // Every run starts from the same settings and no journal: a shrunk sequence
        // must fail as the whole one did.
        tavo::test::writeFile(ini_, "[Alternativer]\nAutoAdmInfo=0\n");
        const fs::path brukermappe = tkl::GetAppDataFolder();
        for (const char* navn : {"Gjenoppretting.ini", "Gjenoppretting.chst", "Gjenoppretting.psl",
                                 "Gjenoppretting-mislykket.chst", "Gjenoppretting-mislykket.psl", "Feilmelding.txt"})
            fs::remove_all(brukermappe / navn);
        TCustomOpenSaveDialog::ForgetFolders();
        bokser_.emplace();
        aapner_.emplace();
        svarer_.emplace();
        svarer_->okKnapp = true;
        utskrift_.emplace();
        feil_.clear();
        RegistrerProgrammetsVisninger();
        HverKommandoEtSteg();
        TCustomOpenSaveDialog::SetRunner([this](TCustomOpenSaveDialog& d) { Fildialog(d); });
        Start(start == Fra::Eksempel ? "\"" + prosjekt_.string() + "\"" : std::string(), [this](Tavo& t) {
            RapportTjenester tjenester;
            tjenester.aapne = [](const fs::path&, const std::string&) { return true; };
            t.SettRapporttjenester(tjenester);
            RegistrerProgrammetsVisninger();
            t.SettKrasjbehandler([this](const std::exception* e) { feil_.push_back(e ? e->what() : "?"); });
            t.SettAnimasjon(false);
        });
        platform::CommandRouter::Instance().SetErrorHandler([this](const std::exception& e) { feil_.push_back(e.what()); });
        VisAlternativerVedImport = false;
        VisAlternativerVedEksport = false;
        Frame()->resize(1600, 1100);
        Vent();
        const fs::path hjelp = tkl::HelpApp::HelpFolder(app_->HelpFile());
        fs::create_directories(hjelp);
        for (const char* side : {"index.html", "search.html"}) tavo::test::writeFile(hjelp / side, "<html></html>");
        brudd_.reset();
        resultater_.clear();
        eksporter_.clear();
        NyHistorie();
        lagretTekst_ = fs::exists(prosjekt_) ? std::optional<std::string>(ProsjektTekst(P())) : std::nullopt;
        if (!app_->GiParsell()) Brudd("start", "no project");
    }

    void Stopp() {
        if (!app_) return;
        TCustomOpenSaveDialog::SetRunner(nullptr);
        app_.reset();
        Action::GlobalHistory::Instance()->Clear();
        svarer_.reset();
        utskrift_.reset();
        aapner_.reset();
        bokser_.reset();
        VisAlternativerVedImport = true;
        VisAlternativerVedEksport = true;
        Vent();
    }

    // The text of every history position, as far as the walk knows it.
    void NyHistorie() {
        tekster_.assign(Action::GlobalHistory::Instance()->Size() + 1, std::nullopt);
        if (app_->GiParsell()) tekster_[Action::GlobalHistory::Instance()->Position()] = ProsjektTekst(P());
    }

    // --- file dialogs ------------------------------------------------------------

    // What the next file dialog picks: a file, or nothing (cancelled).
    fs::path velg_;
    // Where the file dialogs of exports and prints proposed to write.
    std::vector<fs::path> forslag_;

    void Fildialog(TCustomOpenSaveDialog& d) {
        QFileDialog* f = d.Dialog();
        const fs::path mappe = platform::fromQtPath(f->directory().absolutePath());
        if (f->acceptMode() == QFileDialog::AcceptSave) forslag_.push_back(mappe);
        if (velg_.empty()) {
            f->reject();
            return;
        }
        f->setOption(QFileDialog::DontConfirmOverwrite);
        f->setDirectory(QString::fromStdString(velg_.parent_path().string()));
        f->selectFile(QString::fromStdString(velg_.filename().string()));
        static_cast<QDialog*>(f)->accept();
    }

    // --- the steps -------------------------------------------------------------------

    struct Steg {
        std::string navn;
        Art art;
        std::function<bool(SequenceWalk&)> mulig;
        std::function<void(SequenceWalk&, unsigned)> kjoer;
        bool medTall = false;  // the name takes a number: "Tabell #12"
    };

    // A command of the main menu as its item runs it: the cross-sections computed
    // first, as they are while a user reads the menu, and its enabler asked.
    bool Kommando(int id) {
        app_->StartIdle();
        for (int runde = 0; runde < 100000 && app_->IdleAktiv(); ++runde) QCoreApplication::processEvents();
        if (!platform::CommandRouter::Instance().IsEnabled(id, Frame())) return false;
        const bool kjoert = platform::CommandRouter::Instance().Route(id, Frame());
        Vent();
        return kjoert;
    }
    bool Mulig(int id) const { return app_->GiParsell() && platform::CommandRouter::Instance().IsEnabled(id, Frame()); }

    static Steg Meny(const std::string& navn, Art art, int id) {
        return {navn, art, [id](SequenceWalk& w) { return w.Mulig(id); },
                [id](SequenceWalk& w, unsigned) { w.Kommando(id); }};
    }
    static Steg Import(const std::string& navn, int id, const char* fil) {
        return {navn, Art::Redigering, [id](SequenceWalk& w) { return w.Mulig(id); },
                [id, fil](SequenceWalk& w, unsigned) {
                    w.velg_ = w.inn_ / fil;
                    w.Kommando(id);
                    w.velg_.clear();
                }};
    }
    static Steg Eksport(const std::string& navn, int id, const char* fil) {
        return {navn, Art::Uendret, [id](SequenceWalk& w) { return w.Mulig(id); },
                [navn, id, fil](SequenceWalk& w, unsigned) { w.KjoerEksport(navn, id, fil); }};
    }

    // The views the "Vis" menu opens, and those of them that hold tables.
    static const std::vector<std::pair<std::string, int>>& Visninger() {
        static const std::vector<std::pair<std::string, int>> v = {
            {"profilinndeling", Tavo::CM_PROFILINNDELING}, {"tverrprofildata", Tavo::CM_TVERRPROFILDATA},
            {"vertikalkurvatur", Tavo::CM_VERTIKALKURVATUR}, {"horisontalkurvatur", Tavo::CM_HORISONTALKURVATUR},
            {"normalprofil", Tavo::CM_NORMALPROFIL}, {"normalprofilparameter", Tavo::CM_NORMALPROFILPARAMETER},
            {"ledninger", Tavo::CM_LEDNINGER}, {"stikkrenner", Tavo::CM_STIKKRENNER},
            {"horisontalplan", Tavo::CM_HORISONTALPLAN}, {"tverrprofil", Tavo::CM_TVERRPROFIL},
            {"lengdeprofil", Tavo::CM_LENGDEPROFIL}, {"mengder", Tavo::CM_MENGDER}, {"kostnader", Tavo::CM_KOSTNADER},
        };
        return v;
    }
    static const std::vector<int>& Tabellvisninger() {
        static const std::vector<int> v = {Tavo::CM_PROFILINNDELING, Tavo::CM_HORISONTALKURVATUR,
                                           Tavo::CM_VERTIKALKURVATUR, Tavo::CM_NORMALPROFILPARAMETER,
                                           Tavo::CM_LEDNINGER, Tavo::CM_STIKKRENNER, Tavo::CM_TVERRPROFILDATA};
        return v;
    }

    static const std::vector<Steg>& Alle() {
        static const std::vector<Steg> alle = [] {
            std::vector<Steg> s;
            // A project without a name yet is given the walk's.
            s.push_back({"Lagre", Art::Lagring, [](SequenceWalk& w) { return w.Mulig(Tavo::CM_FILLAGRE); },
                         [](SequenceWalk& w, unsigned) {
                             w.velg_ = w.prosjekt_;
                             w.Kommando(Tavo::CM_FILLAGRE);
                             w.velg_.clear();
                         }});
            s.push_back({"Lagre som", Art::Lagring, [](SequenceWalk& w) { return w.Mulig(Tavo::CM_FILLAGRESOM); },
                         [](SequenceWalk& w, unsigned) {
                             w.velg_ = w.prosjekt_;
                             w.Kommando(Tavo::CM_FILLAGRESOM);
                             w.velg_.clear();
                         }});
            s.push_back(Eksport("Eksport tverrprofiler prv", Tavo::CM_EKSPORTTVERRPROFILER, "tp.prv"));
            s.push_back(Eksport("Eksport tverrprofiler dxf", Tavo::CM_EKSPORTTVERRPROFILER, "tp.dxf"));
            s.push_back(Eksport("Eksport horisontalkurvatur tit", Tavo::CM_EKSPORTHORISONTAL, "hk.tit"));
            s.push_back(Eksport("Eksport vertikalkurvatur nyl", Tavo::CM_EKSPORTVERTIKAL, "vk.nyl"));
            s.push_back(Eksport("Eksport normalprofil npd", Tavo::CM_EKSPORTNORMALPROFIL, "np.npd"));
            s.push_back(Eksport("Eksport ledninger ldnr", Tavo::CM_EKSPORTLEDNINGER, "l.ldnr"));
            s.push_back(Eksport("Eksport konstruksjon kof", Tavo::CM_EKSPORTKONSTRUKSJON, "k.kof"));
            s.push_back(Eksport("Eksport konstruksjon dxf", Tavo::CM_EKSPORTKONSTRUKSJON, "k.dxf"));
            s.push_back({"Utskrift pdf", Art::Uendret, [](SequenceWalk& w) { return w.Mulig(Tavo::CM_UTSKRIFT); },
                         [](SequenceWalk& w, unsigned) {
                             fs::remove(w.ut_ / "utskrift.pdf");
                             w.velg_ = w.ut_ / "utskrift.pdf";
                             w.Kommando(Tavo::CM_UTSKRIFT);
                             w.velg_.clear();
                         }});
            s.push_back(Meny("Lag rapport", Art::Uendret, Tavo::CM_LAGRAPPORT));
            s.push_back(Meny("Forhåndsvisning", Art::Uendret, Tavo::CM_FORHAANDSVISNING));
            for (const auto& [navn, id] : Visninger()) s.push_back(Meny("Vis " + navn, Art::Uendret, id));
            s.push_back(Meny("Hjelp innhold", Art::Uendret, Tavo::CM_HJELPINNHOLD));
            s.push_back(Meny("Om", Art::Uendret, Tavo::CM_OM));
            s.push_back(Meny("Lukk alle vinduer", Art::Uendret, Tavo::CM_LUKKALLE));
            s.push_back({"Beregn", Art::Uendret, [](SequenceWalk& w) { return w.app_->GiParsell() != nullptr; },
                         [](SequenceWalk& w, unsigned) {
                             w.app_->StartIdle();
                             for (int r = 0; r < 100000 && w.app_->IdleAktiv(); ++r) QCoreApplication::processEvents();
                             w.P().ErBeregnet();
                             w.Vent();
                         }});
            s.push_back(Meny("Administrativ informasjon OK", Art::Uendret, Tavo::CM_ADMINFO));
            s.push_back(Meny("Alternativer OK", Art::Uendret, Tavo::CM_ALTERNATIVER));
            // The history dialog's OK is its "Angre" of the step it opens on: the last.
            s.push_back({"Kommandohistorie Angre", Art::Angre,
                         [](SequenceWalk& w) { return w.Mulig(Tavo::CM_ANGRE); },
                         [](SequenceWalk& w, unsigned) { w.Kommando(Tavo::CM_KOMMANDOHISTORIE); }});
            s.push_back({"Endre", Art::Uendret, [](SequenceWalk& w) { return w.app_->GiParsell() != nullptr; },
                         [](SequenceWalk& w, unsigned n) { w.Endre(n); }, true});
            s.push_back(Import("Import kart dxf", Tavo::CM_IMPORTKART, "terreng.dxf"));
            s.push_back(Import("Import kart sos", Tavo::CM_IMPORTKART, "terreng.sos"));
            s.push_back(Import("Import tverrprofiler prv", Tavo::CM_IMPORTTVERRPROFILER, "tverrprofiler.prv"));
            s.push_back(Import("Import horisontalkurvatur tit", Tavo::CM_IMPORTHORISONTAL, "rett-veg.tit"));
            s.push_back(Import("Import horisontalkurvatur diagonal", Tavo::CM_IMPORTHORISONTAL, "diagonal-veg.tit"));
            s.push_back(Import("Import vertikalkurvatur nyl", Tavo::CM_IMPORTVERTIKAL, "sample.nyl"));
            s.push_back(Import("Import vertikalkurvatur inv", Tavo::CM_IMPORTVERTIKAL, "sample.inv"));
            s.push_back(Import("Import normalprofil npd", Tavo::CM_IMPORTNORMALPROFIL, "vegd1.npd"));
            s.push_back(Import("Import ledninger ldnr", Tavo::CM_IMPORTLEDNINGER, "eksempel.ldnr"));
            s.push_back({"Tabell", Art::Redigering, [](SequenceWalk& w) { return w.app_->GiParsell() != nullptr; },
                         [](SequenceWalk& w, unsigned n) { w.Tabell(n); }, true});
            s.push_back(Meny("Opprett tverrprofiler", Art::Redigering, Tavo::CM_OPPRETTTVERRPROFILER));
            s.push_back(Meny("Opprett vertikalkurvatur", Art::Redigering, Tavo::CM_OPPRETTVERTIKAL));
            s.push_back(Meny("Opprett ledning", Art::Redigering, Tavo::CM_OPPRETTLEDNING));
            s.push_back(Meny("Angre", Art::Angre, Tavo::CM_ANGRE));
            s.push_back(Meny("Gjenta", Art::Gjenta, Tavo::CM_GJOEROM));
            s.push_back({"Ny", Art::Bytte, [](SequenceWalk&) { return true; },
                         [](SequenceWalk& w, unsigned) { w.Kommando(Tavo::CM_FILNY); }});
            // The walk's project, once another is open in its place.
            s.push_back({"Åpne", Art::Bytte,
                         [](SequenceWalk& w) {
                             return fs::exists(w.prosjekt_) && w.app_->GiParsell() &&
                                    w.P().GetDocPath() != w.prosjekt_;
                         },
                         [](SequenceWalk& w, unsigned) {
                             w.velg_ = w.prosjekt_;
                             w.Kommando(Tavo::CM_FILAAPNE);
                             w.velg_.clear();
                         }});
            return s;
        }();
        return alle;
    }

    static const Steg* FinnSteg(const std::string& navn, unsigned& tall) {
        std::string grunn = navn;
        tall = 0;
        if (const auto i = navn.find(" #"); i != std::string::npos) {
            grunn = navn.substr(0, i);
            tall = static_cast<unsigned>(std::stoul(navn.substr(i + 2)));
        }
        for (const Steg& s : Alle())
            if (s.navn == grunn) return &s;
        return nullptr;
    }

    // An export into the walk's own folder, as a user picks the file.
    void KjoerEksport(const std::string& navn, int id, const char* fil) {
        const fs::path maal = ut_ / fil;
        fs::remove(maal);
        velg_ = maal;
        const std::size_t bokserFoer = bokser_->vist.size();
        Kommando(id);
        velg_.clear();
        std::string utfall;
        if (fs::exists(maal)) {
            utfall = tavo::test::readFile(maal);
        } else {
            utfall = "refused:";
            for (std::size_t i = bokserFoer; i < bokser_->vist.size(); ++i) utfall += " " + bokser_->vist[i].text;
        }
        // One text, one export: a second time the same bytes or the same refusal.
        const auto noekkel = std::make_pair(Hash(ProsjektTekst(P())), navn);
        const auto [it, ny] = eksporter_.emplace(noekkel, utfall);
        if (!ny && it->second != utfall)
            Brudd("export", navn + " of the same project text gave " +
                                (utfall.rfind("refused:", 0) == 0 ? utfall : std::to_string(utfall.size()) + " bytes") +
                                ", before " +
                                (it->second.rfind("refused:", 0) == 0 ? it->second
                                                                      : std::to_string(it->second.size()) + " bytes") +
                                (utfall.size() == it->second.size() ? " (" + Forskjell(utfall, it->second) + ")" : ""));
    }

    // The grids of the view the command opens, with rows.
    std::vector<tkl::owl::TTableBox*> Grids(int id) {
        std::vector<tkl::owl::TTableBox*> grids;
        if (!Kommando(id)) return grids;
        QMdiSubWindow* barn = Frame()->Klient()->activeSubWindow();
        if (!barn || !barn->widget()) return grids;
        QList<QWidget*> alle = barn->widget()->findChildren<QWidget*>();
        alle.prepend(barn->widget());
        for (QWidget* w : alle)
            if (auto* g = dynamic_cast<tkl::owl::TTableBox*>(w); g && g->isVisible() && g->GetList() &&
                                                                 g->GetList()->Count() > 0)
                grids.push_back(g);
        return grids;
    }

    static std::string Visningsnavn(int id) {
        for (const auto& [navn, v] : Visninger())
            if (v == id) return navn;
        return std::to_string(id);
    }
    // A menu text without its key and its mnemonic.
    static std::string Uten(std::string t) {
        t = t.substr(0, t.find('\t'));
        t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
        return t;
    }

    // A dialog that shows what a row holds, opened from the row's shortcut menu and
    // closed with OK, untouched.
    void Endre(unsigned n) {
        std::mt19937 tilfeldig(n);
        const int id = Tabellvisninger()[tilfeldig() % Tabellvisninger().size()];
        const std::vector<tkl::owl::TTableBox*> grids = Grids(id);
        if (grids.empty()) return;
        tkl::owl::TTableBox* grid = grids[tilfeldig() % grids.size()];
        const int rad = static_cast<int>(tilfeldig() % static_cast<unsigned>(grid->GetList()->Count()));
        grid->SetCurrentCell(rad, std::max(grid->GetCurrentColumn(), 0));
        QCoreApplication::processEvents();
        std::vector<Kontekstfanger::Punkt> valg;
        {
            Kontekstfanger fanger;
            grid->ShowContextMenu({});
            QCoreApplication::processEvents();
            for (const Kontekstfanger::Punkt& k : fanger.punkter) {
                std::string t = k.tekst;
                t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
                // The change dialogs of a row share the one base being mended apart
                // (Endre element and Endre punkt round, Endre stikkrenne adds a step,
                // Egenskaper for ledning marks the project changed).
                if (k.opphav && (t.rfind("Endre", 0) == 0 || t.rfind("Egenskaper", 0) == 0) &&
                    platform::CommandRouter::Instance().IsEnabled(k.id, k.opphav))
                    valg.push_back(k);
            }
        }
        if (valg.empty()) return;
        const Kontekstfanger::Punkt& k = valg[tilfeldig() % valg.size()];
        detalj_ = Visningsnavn(id) + ", row " + std::to_string(rad) + ", " + Uten(k.tekst);
        platform::CommandRouter::Instance().Route(k.id, k.opphav);
        Vent();
    }

    // A number typed into a cell of a table, near the one it shows, as a user types.
    void Tabell(unsigned n) {
        std::mt19937 tilfeldig(n);
        const int id = Tabellvisninger()[tilfeldig() % Tabellvisninger().size()];
        const std::vector<tkl::owl::TTableBox*> grids = Grids(id);
        if (grids.empty()) return;
        tkl::owl::TTableBox* grid = grids[tilfeldig() % grids.size()];
        const auto* typed = dynamic_cast<const TypedCellGrid*>(grid);
        const int rader = grid->GetList()->Count();
        std::vector<std::pair<int, int>> celler;
        for (int rad = 0; rad < std::min(rader, 60); ++rad)
            for (int k = 0; k < grid->GetColumnCount(); ++k)
                if (dynamic_cast<const tkl::owl::TTableBox::NumericColumn*>(grid->GetColumn(k)) &&
                    grid->IsCellEditable(rad, k) && typed && typed->CellQuantityAt(rad, k) &&
                    tkl::ParseTypedDecimal(grid->GetCellText(rad, k)))
                    celler.emplace_back(rad, k);
        if (celler.empty()) return;
        const auto [rad, k] = celler[tilfeldig() % celler.size()];
        const std::string naa = grid->GetCellText(rad, k);
        const double verdi = *tkl::ParseTypedDecimal(naa);
        const auto punktum = naa.find_first_of(".,");
        const int desimaler = punktum == std::string::npos ? 0 : static_cast<int>(naa.size() - punktum - 1);
        const bool hel = PSL::RoadRangeOf(*typed->CellQuantityAt(rad, k)).whole;
        const double steg = hel ? 1.0 : std::pow(10.0, -desimaler);
        const int ganger[] = {1, -1, 5, -5, 10, -10, 50};
        const double ny = verdi + steg * ganger[tilfeldig() % std::size(ganger)];
        const std::string tekst = tkl::FormatNumber(ny, hel ? 0 : desimaler);
        detalj_ = Visningsnavn(id) + ", row " + std::to_string(rad) + ", " +
                  Uten(grid->GetColumn(k)->GetHeading()) + ": " + naa + " to " + tekst;
        grid->SetCurrentCell(rad, k);
        QTest::keyClick(grid->GetList(), Qt::Key_F2);
        tkl::owl::TableEdit* editor = grid->GetEditor();
        if (!editor) return;
        editor->setText(platform::toQt(tekst));
        grid->EndEdit(false);
        Vent();
    }

    // --- the checks ----------------------------------------------------------------------

    // Runs one step and checks what it left. False when the step could not run here
    // (its command is off): it is passed over.
    bool KjoerSteg(std::string navn) {
        unsigned tall = 0;
        const Steg* s = FinnSteg(navn, tall);
        if (!s) {
            Brudd("sequence", "no step \"" + navn + "\"");
            return false;
        }
        if (!app_->GiParsell() || !s->mulig(*this)) return false;
        if (spor_) std::fprintf(stderr, "  %s\n", platform::toUtf8(navn).c_str());
        detalj_.clear();
        const Bilde foer = Ta();
        const std::size_t bokserFoer = bokser_->vist.size();
        bokserFoer_ = bokserFoer;
        feil_.clear();
        forslag_.clear();
        svarer_->avvist.clear();
        // Closing a changed project asks to save it: "Nei", the walk saves by its own
        // steps.
        // A save onto the walk's project file while another project is open (after
        // Ny) asks whether to replace it: "Ja", the walk has one project file.
        bokser_->svar = [s](const platform::MessageBoxRequest& r) {
            const unsigned type = r.flags & platform::MB_TYPEMASK;
            if (s->art == Art::Bytte && type == platform::MB_YESNOCANCEL) return platform::IDNO;
            if (s->art == Art::Lagring && (type == platform::MB_YESNO || type == platform::MB_YESNOCANCEL))
                return platform::IDYES;
            return 0;
        };
        s->kjoer(*this, tall);
        bokser_->svar = nullptr;
        Vent();
        if (spor_ && !detalj_.empty()) std::fprintf(stderr, "    %s\n", platform::toUtf8(detalj_).c_str());
        // Said with what a numbered step picked.
        navn = detalj_.empty() ? navn : navn + " (" + detalj_ + ")";
        if (!app_->GiParsell()) {
            Brudd("project", navn + " left no project open");
            return true;
        }
        const Bilde etter = Ta();
        for (const std::string& f : feil_) Brudd("error", navn + ": " + f);
        // The boxes it showed: a function's name in none; a failure only where the
        // model may refuse what the step asks (an edit, an export of what cannot be
        // computed).
        for (std::size_t i = bokserFoer; i < bokser_->vist.size(); ++i) {
            const platform::MessageBoxRequest& b = bokser_->vist[i];
            if (b.text.find("::") != std::string::npos)
                Brudd("function name", navn + ": \"" + b.caption + ": " + b.text + "\"");
            const bool eksport = navn.rfind("Eksport ", 0) == 0;
            if (ErFeil(b) && s->art != Art::Redigering && !eksport)
                Brudd("message box", navn + ": \"" + b.caption + ": " + b.text + "\"");
        }
        // Export and print dialogs never propose a folder that only an import chose.
        for (const fs::path& m : forslag_)
            if (fs::equivalent(m, inn_))
                Brudd("proposed folder", navn + " proposed the folder of the imports, " + m.string());
        SjekkArt(*s, navn, foer, etter);
        SjekkHistorie(*s, navn, foer, etter);
        SjekkResultater(navn, etter);
        SjekkMapper(navn);
        SjekkBarn(*s, navn, etter);
        return true;
    }

    void SjekkArt(const Steg& s, const std::string& navn, const Bilde& foer, const Bilde& etter) {
        if (s.art != Art::Uendret && s.art != Art::Lagring) return;
        if (etter.tekst != foer.tekst) Brudd("text", navn + " changed the project: " + Forskjell(etter.tekst, foer.tekst));
        // A save's read-back and an export's (the pipes', checked as their import
        // reads them) are the parts made beside the project being mended.
        if (foer.beregnet && !etter.beregnet)
            Brudd("computed", navn + " left the computed project not computed");
        const bool lagret = s.art == Art::Lagring && !etter.endret && etter.stoerrelse == 0 &&
                            fs::exists(etter.sti) && etter.sti == prosjekt_;
        if (s.art == Art::Lagring) {
            if (!lagret && (foer.endret || s.navn == "Lagre som")) {
                std::string bokser;
                for (std::size_t i = bokserFoer_; i < bokser_->vist.size(); ++i)
                    bokser += " \"" + bokser_->vist[i].caption + ": " + bokser_->vist[i].text + "\"";
                Brudd("save", navn + " did not save" + (bokser.empty() ? std::string(" (no box)") : ", it showed" + bokser) +
                                  ", the project is " + etter.sti.string());
            }
            if (lagret) {
                lagretTekst_ = etter.tekst;
                NyHistorie();
            }
        }
        if (!lagret) {
            if (etter.endret != foer.endret) Brudd("changed", navn + (etter.endret ? " marked" : " unmarked") + " the project changed");
            if (etter.stoerrelse != foer.stoerrelse || etter.posisjon != foer.posisjon || etter.kommandoer != foer.kommandoer)
                Brudd("history", navn + " changed the history: " + std::to_string(foer.posisjon) + "/" +
                                     std::to_string(foer.stoerrelse) + " to " + std::to_string(etter.posisjon) + "/" +
                                     std::to_string(etter.stoerrelse));
        }
        // The title names the file: a save under another name changes it.
        if (etter.tittel != foer.tittel && etter.sti == foer.sti)
            Brudd("title", navn + " changed the title from \"" + foer.tittel + "\" to \"" + etter.tittel + "\"");
    }

    void SjekkHistorie(const Steg& s, const std::string& navn, const Bilde& foer, const Bilde& etter) {
        if (s.art == Art::Bytte || (s.art == Art::Lagring && etter.stoerrelse == 0)) {
            NyHistorie();
            if (s.art == Art::Bytte) lagretTekst_ = etter.sti == prosjekt_ ? std::optional(etter.tekst) : std::nullopt;
            return;
        }
        if (s.art == Art::Uendret || s.art == Art::Lagring) return;
        const auto kjent = [&](std::size_t i) -> const std::optional<std::string>& {
            static const std::optional<std::string> ingen;
            return i < tekster_.size() ? tekster_[i] : ingen;
        };
        if (s.art == Art::Angre || s.art == Art::Gjenta) {
            const std::size_t ventet = s.art == Art::Angre ? foer.posisjon - 1 : foer.posisjon + 1;
            if (etter.posisjon != ventet || etter.stoerrelse != foer.stoerrelse) {
                Brudd("history", navn + " went from " + std::to_string(foer.posisjon) + " to " +
                                     std::to_string(etter.posisjon));
            } else if (const auto& t = kjent(etter.posisjon); t && *t != etter.tekst) {
                Brudd(s.art == Art::Angre ? "undo" : "redo",
                      navn + " gave a text other than the one at that step: " + Forskjell(etter.tekst, *t));
            }
            return;
        }
        // An edit: a new step to take it back, or none and the text as it was. An
        // import that replaced what the project held starts the history afresh.
        if (etter.stoerrelse == 0 && etter.posisjon == 0) {
            NyHistorie();
            return;
        }
        if (etter.posisjon == foer.posisjon && etter.stoerrelse == foer.stoerrelse && etter.kommandoer == foer.kommandoer) {
            if (etter.tekst != foer.tekst)
                Brudd("no undo", navn + " changed the project without a step to take back: " +
                                     Forskjell(etter.tekst, foer.tekst));
            return;
        }
        if (etter.posisjon <= foer.posisjon) {
            Brudd("history", navn + " took the history from " + std::to_string(foer.posisjon) + " to " +
                                 std::to_string(etter.posisjon));
            NyHistorie();
            return;
        }
        tekster_.resize(etter.posisjon + 1);
        for (std::size_t i = foer.posisjon + 1; i < etter.posisjon; ++i) tekster_[i].reset();
        tekster_[etter.posisjon] = etter.tekst;
        tekster_.resize(etter.stoerrelse + 1);
    }

    // One project text computes one result whenever it is computed.
    void SjekkResultater(const std::string& navn, const Bilde& etter) {
        if (!etter.beregnet) return;
        std::string r;
        try {
            r = Resultater(P());
        } catch (const std::exception& e) {
            r = std::string("error: ") + e.what();
        }
        const auto [it, ny] = resultater_.emplace(Hash(etter.tekst), r);
        if (!ny && it->second != r)
            Brudd("results", "after " + navn + " the same project text computes other results: " + Forskjell(r, it->second));
    }

    // Nothing beside the project but the project, its backup and its mark; nothing
    // new among the files the imports read.
    void SjekkMapper(const std::string& navn) {
        const std::set<fs::path> lov = {prosjekt_.filename(), Parsell::SikkerhetskopiNavn(prosjekt_).filename(),
                                        platform::OpenFileMark::lockFileBeside(prosjekt_).filename()};
        for (const auto& f : fs::directory_iterator(prosjektmappe_))
            if (!lov.count(f.path().filename()))
                Brudd("files", navn + " left " + f.path().filename().string() + " beside the project");
        for (const auto& f : fs::directory_iterator(inn_))
            if (!innfiler_.count(f.path().filename()))
                Brudd("files", navn + " left " + f.path().filename().string() + " among the imported files");
    }

    // What only a second copy can tell, checked in a child process: the saved file
    // opened again, the journal replayed onto it, and after a save the exports of a
    // copy opened from the file.
    void SjekkBarn(const Steg& s, const std::string& navn, const Bilde& etter) {
        const bool lagret = s.art == Art::Lagring || s.art == Art::Bytte;
        const bool endret = s.art != Art::Uendret || lagret;
        if (!endret || !barnSjekk_) return;
        app_->OppdaterJournal();
        const std::optional<std::string> lagretTekst = lagretTekst_;
        const fs::path fil = etter.sti;
        const bool eksporter = s.art == Art::Lagring && !etter.endret;
        const std::string svar = IBarn([&]() -> std::string {
            std::string feil;
            const auto aapne = [&](const fs::path& sti, ProsjektTilstand& t) {
                auto kopi = std::make_unique<Parsell>(nullptr, &t);
                kopi->SettInnstillinger(app_.get());
                if (!kopi->Open(sti)) throw std::runtime_error("cannot open " + sti.string() + ": " + kopi->GiFeilmelding());
                return kopi;
            };
            if (!fil.empty() && lagretTekst) {
                ProsjektTilstand t;
                const std::string lest = ProsjektTekst(*aapne(fil, t));
                if (lest != *lagretTekst) feil += "saved file|the saved file opened again differs: " + Forskjell(lest, *lagretTekst);
            }
            std::optional<Krasjdata> d;
            const fs::path ini = Tavo::GiGjenopprettingsfil();
            if (fs::exists(ini)) d = Krasjdata::Les(tavo::test::readFile(ini));
            if (!feil.empty()) return feil;
            const fs::path grunnlag = d ? (!d->utgangspunkt.empty() ? d->utgangspunkt : d->prosjekt) : fil;
            ProsjektTilstand t;
            std::unique_ptr<Parsell> kopi = aapne(grunnlag, t);
            if (d && !d->historie.empty()) {
                ParsellReferanser referanser(kopi.get());
                PersistentReference::ScopedMaster master(referanser);
                Action::History h;
                std::ifstream inn(d->historie, std::ios::binary);
                const kommandoliste::Gjenopprettet r = kommandoliste::SpillAvJournal(inn, h);
                if (!r.avvist.empty()) return "journal|the journal's replay stopped: " + r.avvist;
            } else if (!Action::GlobalHistory::Instance()->IsEmpty()) {
                return "journal|a history and no journal";
            }
            const std::string gjenopprettet = ProsjektTekst(*kopi);
            const std::string levende = ProsjektTekst(*app_->GiParsell());
            if (gjenopprettet != levende)
                return "journal|the journal replayed onto " + grunnlag.filename().string() +
                       " differs from the live project: " + Forskjell(gjenopprettet, levende);
            if (eksporter) {
                ProsjektTilstand t2;
                std::unique_ptr<Parsell> andre = aapne(fil, t2);
                const auto a = ModellEksporter(*andre);
                const auto b = ModellEksporter(*app_->GiParsell());
                for (const auto& [type, bytes] : b) {
                    const auto it = a.find(type);
                    if (it == a.end() || it->second != bytes)
                        return "second copy|the " + type + " export of the live project (" +
                               (bytes.rfind("refused", 0) == 0 ? bytes : std::to_string(bytes.size()) + " bytes") +
                               ") is not that of a copy opened from the saved file (" +
                               (it == a.end() ? std::string("none")
                                              : it->second.rfind("refused", 0) == 0 ? it->second
                                                                                    : std::to_string(it->second.size()) + " bytes") +
                               ")";
                }
            }
            return {};
        });
        if (!svar.empty()) {
            const auto skille = svar.find('|');
            Brudd(skille == std::string::npos ? "child" : svar.substr(0, skille),
                  "after " + navn + ": " + (skille == std::string::npos ? svar : svar.substr(skille + 1)));
        }
    }

    // Runs `sjekk` in a child process, a copy of this one: what it makes and
    // computes stays there. Its answer (empty: passed) comes back through a pipe.
    std::string IBarn(const std::function<std::string()>& sjekk) {
        const std::string ini = fs::exists(ini_) ? tavo::test::readFile(ini_) : std::string();
        int roer[2];
        if (::pipe(roer) != 0) return "child|no pipe";
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) return "child|no fork";
        if (pid == 0) {
            ::close(roer[0]);
            std::string svar;
            try {
                svar = sjekk();
            } catch (const std::exception& e) {
                svar = std::string("child|") + e.what();
            }
            const char* p = svar.data();
            std::size_t igjen = svar.size();
            while (igjen > 0) {
                const ssize_t n = ::write(roer[1], p, igjen);
                if (n <= 0) break;
                p += n;
                igjen -= static_cast<std::size_t>(n);
            }
            ::_exit(0);
        }
        ::close(roer[1]);
        std::string svar;
        char blokk[4096];
        for (ssize_t n; (n = ::read(roer[0], blokk, sizeof blokk)) > 0;) svar.append(blokk, static_cast<std::size_t>(n));
        ::close(roer[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // What the child wrote into the settings is not this program's.
        if (!ini.empty()) tavo::test::writeFile(ini_, ini);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "child|the check's child ended with status " + std::to_string(status);
        return svar;
    }

    // --- walks --------------------------------------------------------------------

    struct Utfall {
        std::optional<sekvensvandring::Brudd> brudd;
        std::vector<std::string> kjoert;  // the steps that ran, up to the failure
    };

    // Runs a sequence from a fresh start; stops at the first failure.
    Utfall Kjoer(Fra start, const std::vector<std::string>& steg) {
        return IEgenProsess([&] {
            StartKjoering(start);
            for (const std::string& navn : steg) {
                if (brudd_) break;
                Meld('B', navn);
                if (KjoerSteg(navn)) Meld('S', navn);
            }
        });
    }

    // A random walk of `antall` steps; the steps that ran, up to the first failure.
    Utfall Tilfeldig(Fra start, unsigned seed, unsigned antall) {
        return IEgenProsess([&] {
            StartKjoering(start);
            std::mt19937 tilfeldig(seed);
            const std::vector<Steg>& alle = Alle();
            for (unsigned i = 0; i < antall && !brudd_; ++i) {
                std::vector<const Steg*> mulige;
                for (const Steg& s : alle)
                    if (s.mulig(*this)) mulige.push_back(&s);
                if (mulige.empty()) break;
                const Steg& s = *mulige[tilfeldig() % mulige.size()];
                const std::string navn = s.medTall ? s.navn + " #" + std::to_string(tilfeldig() % 1000) : s.navn;
                Meld('B', navn);
                if (KjoerSteg(navn)) Meld('S', navn);
            }
        });
    }

    // One line to the process that runs the walk: a step begun (B), a step that ran
    // (S), the failure (F).
    void Meld(char hva, const std::string& tekst) {
        std::string linje = std::string(1, hva) + tekst;
        std::replace(linje.begin(), linje.end(), '\n', '\x1f');
        linje += '\n';
        for (std::size_t skrevet = 0; skrevet < linje.size();) {
            const ssize_t n = ::write(melding_, linje.data() + skrevet, linje.size() - skrevet);
            if (n <= 0) return;
            skrevet += static_cast<std::size_t>(n);
        }
    }

    // Runs a walk in a process of its own, so that a crash is a failure like any
    // other, with the steps up to it: the program started, the steps, and what
    // failed come back through a pipe.
    Utfall IEgenProsess(const std::function<void()>& vandring) {
        int roer[2];
        Utfall u;
        if (::pipe(roer) != 0) {
            u.brudd = sekvensvandring::Brudd{"crash", "no pipe"};
            return u;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(roer[0]);
            melding_ = roer[1];
            try {
                vandring();
            } catch (const std::exception& e) {
                Brudd("error", std::string("the walk: ") + e.what());
            }
            if (brudd_) Meld('F', brudd_->sjekk + '\t' + brudd_->tekst);
            ::_exit(0);
        }
        ::close(roer[1]);
        std::string alt;
        char blokk[4096];
        for (ssize_t n; (n = ::read(roer[0], blokk, sizeof blokk)) > 0;) alt.append(blokk, static_cast<std::size_t>(n));
        ::close(roer[0]);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        std::string begynt;
        std::istringstream linjer(alt);
        for (std::string linje; std::getline(linjer, linje);) {
            std::replace(linje.begin(), linje.end(), '\x1f', '\n');
            if (linje.empty()) continue;
            const std::string tekst = linje.substr(1);
            if (linje[0] == 'B') begynt = tekst;
            if (linje[0] == 'S') {
                u.kjoert.push_back(tekst);
                begynt.clear();
            }
            if (linje[0] == 'F') {
                const auto tab = tekst.find('\t');
                u.brudd = sekvensvandring::Brudd{tekst.substr(0, tab), tekst.substr(tab + 1)};
            }
        }
        if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            const std::string hvordan = pid < 0 ? std::string("could not start")
                                        : WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                              : "ended with status " + std::to_string(WEXITSTATUS(status));
            if (!begynt.empty()) u.kjoert.push_back(begynt);
            u.brudd = sekvensvandring::Brudd{"crash", "the program " + hvordan +
                                                          (begynt.empty() ? std::string() : " in " + begynt)};
        }
        return u;
    }

    // The shortest sequence found that fails the same check: runs of steps dropped,
    // halves first and single steps last, while it still fails (a run stops at its
    // failure, so what follows that is dropped too).
    std::vector<std::string> Kortest(Fra start, std::vector<std::string> steg, const std::string& sjekk) {
        // The steps the search may run: four walks of the failing sequence, and at
        // least four hundred; what is left when they are spent is the answer.
        budsjett_ = std::max<std::size_t>(4 * steg.size(), 400);
        for (std::size_t bit = std::max<std::size_t>(steg.size() / 2, 1); budsjett_ > 0;) {
            bool kortere = false;
            for (std::size_t i = 0; i < steg.size() && budsjett_ > 0;) {
                std::vector<std::string> uten = steg;
                uten.erase(uten.begin() + static_cast<std::ptrdiff_t>(i),
                           uten.begin() + static_cast<std::ptrdiff_t>(std::min(i + bit, uten.size())));
                const Utfall u = Kjoer(start, uten);
                budsjett_ -= std::min(budsjett_, std::max<std::size_t>(u.kjoert.size(), 1));
                if (u.brudd && u.brudd->sjekk == sjekk) {
                    steg = u.kjoert;
                    kortere = true;
                } else {
                    i += bit;
                }
            }
            if (bit == 1 && !kortere) break;
            if (!kortere) bit = std::max<std::size_t>(bit / 2, 1);
        }
        return steg;
    }

    static std::string SomKode(const std::string& navn, Fra start, const std::vector<std::string>& steg) {
        std::string t = "    {\"" + navn + "\", Fra::" + (start == Fra::Eksempel ? "Eksempel" : "Ny") + ",\n     {";
        for (std::size_t i = 0; i < steg.size(); ++i) t += (i ? ", \"" : "\"") + steg[i] + "\"";
        return t + "}},";
    }

    // A walk over seeds, each failure shrunk and said.
    void Vandre(Fra start, const char* hva, unsigned standardSteg) {
        unsigned seed = 1, antall = standardSteg, froe = 1;
        if (const char* s = std::getenv("TAVO_SEQUENCE_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
        if (const char* s = std::getenv("TAVO_SEQUENCE_STEPS")) antall = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
        if (const char* s = std::getenv("TAVO_SEQUENCE_SEEDS")) froe = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
        for (unsigned f = seed; f < seed + froe; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            const Utfall u = Tilfeldig(start, f, antall);
            // Told, never asserted: how long a step takes is the machine's.
            const double sekunder = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            std::fprintf(stderr, "%s walk, seed %u: %zu steps%s in %.1f s\n", hva, f, u.kjoert.size(),
                         u.brudd ? ", failed" : ", passed", sekunder);
            if (!u.brudd) continue;
            const sekvensvandring::Brudd foerst = *u.brudd;
            const std::vector<std::string> kort = Kortest(start, u.kjoert, foerst.sjekk);
            const Utfall igjen = Kjoer(start, kort);
            const std::string tekst = igjen.brudd ? igjen.brudd->tekst : foerst.tekst;
            ADD_FAILURE() << hva << " walk, TAVO_SEQUENCE_SEED=" << f << " TAVO_SEQUENCE_STEPS=" << antall << ": "
                          << foerst.sjekk << ": " << platform::toUtf8(tekst) << "\nshortest failing sequence ("
                          << kort.size() << " steps):\n"
                          << platform::toUtf8(SomKode(foerst.sjekk + ", seed " + std::to_string(f), start, kort));
        }
    }

    std::optional<sekvensvandring::Brudd> brudd_;
    std::vector<std::optional<std::string>> tekster_;
    std::optional<std::string> lagretTekst_;
    std::map<std::size_t, std::string> resultater_;
    std::map<std::pair<std::size_t, std::string>, std::string> eksporter_;
    std::vector<std::string> feil_;
    std::optional<Bokser> bokser_;
    std::optional<StubAapner> aapner_;
    std::optional<ModalSvarer> svarer_;
    std::optional<tavo::test::ProgramPrintWindows> utskrift_;
    platform::PrinterFactory forrige_;
    fs::path rot_, prosjektmappe_, inn_, ut_, prosjekt_;
    std::set<fs::path> innfiler_;
    int kjoering_ = 0;
    int melding_ = -1;  // where a walk in a process of its own tells what it did
    std::size_t budsjett_ = 0;  // the steps the search for the shortest sequence may still run
    std::string detalj_;  // what the step picked: a view's row and item, a cell
    bool spor_ = false;
    bool barnSjekk_ = true;
    std::size_t bokserFoer_ = 0;  // the boxes shown before the step that runs
};

// The sequences that once failed.
TEST_F(SequenceWalk, Regressions) {
    for (const Regresjon& r : kRegresjoner) {
        SCOPED_TRACE(r.navn);
        const Utfall u = Kjoer(r.start, r.steg);
        if (u.brudd) ADD_FAILURE() << r.navn << ": " << u.brudd->sjekk << ": " << platform::toUtf8(u.brudd->tekst);
    }
}

TEST_F(SequenceWalk, SampleProject) { Vandre(Fra::Eksempel, "sample project", 200); }

TEST_F(SequenceWalk, NewProject) { Vandre(Fra::Ny, "new project", 200); }

}  // namespace sekvensvandring
