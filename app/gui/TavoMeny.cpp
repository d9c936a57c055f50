// The main menu of the application: its table of commands, their enablers, and the
// edit and window commands the application answers itself.
#include "app/gui/Tavo.h"

#include "app/gui/TavoFrame.h"
#include "app/gui/TavoHjelp.h"
#include "core/action/History.h"
#include "core/action/UndoApplication.h"
#include "platform/MessageBox.h"
#include "platform/gui/Icon.h"
#include "toolkit/util/Version.h"
#include "ui/gui/history/CommandHistoryDialog.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <map>

namespace fs = std::filesystem;
using platform::CommandEnabler;
using tavo_app::Format;
using tavo_app::ParsellFilter;
using tavo_app::Tekst;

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

