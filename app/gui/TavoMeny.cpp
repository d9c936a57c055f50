// The main menu of the application: its table of commands, their enablers, and the
// edit and window commands the application answers itself.
#include "app/gui/Tavo.h"

#include "app/gui/TavoFrame.h"
#include "app/gui/Arrangement.h"
#include "app/gui/TavoHjelp.h"
#include "app/gui/TavoImport.h"
#include "app/gui/TavoInfo.h"
#include "app/gui/TavoRapport.h"
#include "app/gui/TavoUtskrift.h"
#include "app/gui/TavoVerktoey.h"
#include "ui/gui/presets/ValgDlg.h"
#include "ui/presets/Oppsett.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "alignment/vertical/gui/VerticalViews.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneView.h"
#include "plan_view/gui/HorisontalplanVindu.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "ui/gui/services/Visningsregister.h"
#include "core/action/History.h"
#include "core/action/UndoApplication.h"
#include "platform/MessageBox.h"
#include "platform/gui/Icon.h"
#include "toolkit/util/Version.h"
#include "ui/gui/history/CommandHistoryDialog.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "ui/gui/window/GrafiskVindu.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>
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
    // Turns a const enabler method into a callable bound to this object. The callable keeps the
    // bare this pointer, so an entry built with it may not be run after the object is gone.
    const auto ce = [this](void (Tavo::*f)(E&) const) { return [this, f](E& e) { (this->*f)(e); }; };
    const auto tekst = [](int id) { return Ressurstekst(id); };
    const auto tast = [](QKeyCombination k) { return std::vector<QKeySequence>{QKeySequence(k)}; };
    const auto aapen = ce(&Tavo::CeParsellAapen);
    const auto tverr = ce(&Tavo::CeTverrprofiler);

    // Commands with their handler here.
    handlinger_.Add(ActionEntry(CM_FILNY, tekst(CM_FILNY), tast(Qt::CTRL | Qt::Key_N), "ny", [this] { CmFilNy(); }));
    handlinger_.Add(ActionEntry(CM_FILAAPNE, tekst(CM_FILAAPNE), tast(Qt::CTRL | Qt::Key_O), "aapne", [this] { CmFilAapne(); }));
    handlinger_.Add(ActionEntry(CM_FILLAGRE, tekst(CM_FILLAGRE), tast(Qt::CTRL | Qt::Key_S), "lagre", [this] { CmFilLagre(); },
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

    // The commands the subsystems declare, with their handlers and enablers.
    RegisterExportCommands(handlinger_);
    RegisterToolCommands(handlinger_);

    // The view's own commands: declared here for the menu, answered by the views.
    handlinger_.Add(ActionEntry(CM_KLIPPUT, tekst(CM_KLIPPUT), tast(Qt::CTRL | Qt::Key_X)));
    handlinger_.Add(ActionEntry(CM_KOPIER, tekst(CM_KOPIER), tast(Qt::CTRL | Qt::Key_C)));
    handlinger_.Add(ActionEntry(CM_LIMINN, tekst(CM_LIMINN), tast(Qt::CTRL | Qt::Key_V)));
    handlinger_.Add(ActionEntry(CM_FRYSVINDU, tekst(19108), tast(Qt::Key_F8)));

    // The application's own commands of the File, Tools, Window and Help menus; the
    // handlers of the imports, the creation tools, the reports and printing live in
    // the file of their concern (TavoImport.cpp, TavoVerktoey.cpp, TavoRapport.cpp,
    // TavoUtskrift.cpp, TavoInfo.cpp).
    const auto egen = [&](int id, std::string ikon, Handler h, Enabler e, std::vector<QKeySequence> taster = {}) {
        // The parameters come in another order than in ActionEntry: here the keys stand last, so
        // that the many commands without a shortcut can leave them out. An empty enabler, passed
        // as {}, means that the command brings no condition of its own.
        handlinger_.Add(ActionEntry(id, tekst(id), std::move(taster), std::move(ikon), std::move(h), std::move(e)));
    };
    egen(CM_IMPORTKART, "", [this] { CmFilImportKart(*this); }, aapen);
    egen(CM_IMPORTTVERRPROFILER, "", [this] { CmFilImportTverrprofiler(*this); }, aapen);
    egen(CM_IMPORTLENGDEPROFIL, "", [this] { CmFilImportLengdeprofil(*this); }, aapen);
    egen(CM_IMPORTHORISONTAL, "", [this] { CmFilImportHorisontalkurvatur(*this); }, aapen);
    egen(CM_IMPORTVERTIKAL, "", [this] { CmFilImportVertikalkurvatur(*this); }, aapen);
    egen(CM_IMPORTNORMALPROFIL, "", [this] { CmFilImportNormalprofil(*this); }, aapen);
    egen(CM_IMPORTLEDNINGER, "", [this] { CmFilImportLedninger(*this); }, aapen);
    egen(CM_EKSPORTRAPPORT, "", [this] { CmEksportRapport(*this); }, aapen);
    egen(CM_FORHAANDSVISNING, "forhaandsvisning", [this] { CmForhaandsvisning(*this); }, ce(&Tavo::CeUtskrivbar));
    egen(CM_UTSKRIFT, "utskrift", [this] { CmSkrivUt(*this); }, ce(&Tavo::CeUtskrivbar), tast(Qt::CTRL | Qt::Key_P));
    egen(CM_OPPRETTTVERRPROFILER, "opprett-tverrprofiler", [this] { CmOpprettTverrprofiler(*this); }, aapen);
    egen(CM_OPPRETTVERTIKAL, "", [this] { CmOpprettVertikalkurvatur(*this); }, tverr);
    egen(CM_LAGRAPPORT, "rapport", [this] { CmLagRapport(*this); }, aapen);
    egen(CM_ALTERNATIVER, "", [this] { CmAlternativer(); }, {});
    egen(CM_NYTTVINDU, "", [this] { CmNyttVindu(); }, ce(&Tavo::CeAktivVisning));
    egen(CM_TITTELFELT, "tittelfelt", [this] { CmTittelfelt(); }, ce(&Tavo::CeTittelfelt), tast(Qt::Key_F7));
    egen(CM_LAGREARRANGEMENT, "", [this] { CmLagreArrangement(); }, ce(&Tavo::CeAktivVisning),
         tast(Qt::CTRL | Qt::Key_F9));
    egen(CM_VINDUSARRANGEMENT, "vindusarrangement", [this] { CmVindusarrangement(); }, aapen, tast(Qt::Key_F9));
    egen(CM_STANDARDARRANGEMENT, "", [this] { CmStandardArrangement(); }, aapen);
    egen(CM_TILPASSARRANGEMENT, "", [this] { CmTilpassArrangement(); }, ce(&Tavo::CeTilpassArrangement),
         tast(Qt::SHIFT | Qt::Key_F9));
    egen(CM_RIVLOES, "", [this] { CmRivLoes(); }, ce(&Tavo::CeAktivtVindu));
    // No menu holds it: the torn-off window's own menu offers it.
    handlinger_.Add(ActionEntry(CM_SETTTILBAKE, "", {}, "", [this] { CmSettTilbake(); }));
    egen(CM_ADMINFO, "", [this] { CmAdmInfo(*this); }, aapen);
    egen(CM_OM, "", [this] { CmOm(*this); }, {});
    egen(CM_HJELPINNHOLD, "hjelp", [this] { CmHjelpInnhold(); }, {});
    egen(CM_HJELPSOEK, "", [this] { CmHjelpSoek(); }, {});
    egen(CM_KUNDESTOETTE, "", [this] { CmKundestoette(); }, {});

    // The "Vis" commands: each opens the view of its class (BindVisningskommandoer).
    const std::pair<int, std::pair<std::string, Enabler>> visninger[] = {
        {CM_PROFILINNDELING, {"profilinndeling", aapen}},
        {CM_TVERRPROFILDATA, {"tverrprofildata", tverr}},
        {CM_VERTIKALKURVATUR, {"vertikalkurvatur", aapen}},
        {CM_HORISONTALKURVATUR, {"horisontalkurvatur", aapen}},
        {CM_NORMALPROFIL, {"normalprofil", aapen}},
        {CM_NORMALPROFILPARAMETER, {"normalprofilparameter", aapen}},
        {CM_LEDNINGER, {"ledninger", aapen}},
        {CM_STIKKRENNER, {"stikkrenner", aapen}},
        {CM_HORISONTALPLAN, {"horisontalplan", aapen}},
        {CM_TVERRPROFIL, {"tverrprofil", tverr}},
        {CM_LENGDEPROFIL, {"lengdeprofil", aapen}},
        {CM_MENGDER, {"mengder", tverr}},
        {CM_KOSTNADER, {"", tverr}},
    };
    // Each enabler is stored twice, in the entry and in enablere_. BindVisningskommandoer reads it
    // back from enablere_ and wraps it, so this loop must have run before that call. The handlers
    // are left empty here and are set there.
    for (const auto& [id, v] : visninger) {
        enablere_[id] = v.second;
        handlinger_.Add(ActionEntry(id, tekst(id), {}, v.first, {}, v.second));
    }

    // The view commands are in the table without handlers at this point; the call after this one
    // gives them their handlers and their final enablers through BindKommando.
    handlinger_.Bind(*this);
    BindVisningskommandoer();
}

// Opens one more window of the active window's class. It calls VisVisning directly, where
// VisKommando would first look for a window that is open already and bring that forward.
void Tavo::CmNyttVindu() {
    auto* aktiv = frame_ ? dynamic_cast<ArrangertVindu*>(frame_->Klient()->activeSubWindow()) : nullptr;
    if (aktiv) VisVisning(aktiv->Klassenavn());
}

void Tavo::CmTittelfelt() {
    if (frame_) frame_->Klient()->SettTittelfelt(!frame_->Klient()->HarTittelfelt());
}

void Tavo::CmLagreArrangement() {
    if (!frame_) return;
    Oppsett::LagreNytt(frame_.get(), TaArrangement(*frame_->Klient()));
}

void Tavo::CmStandardArrangement() {
    if (!frame_) return;
    try {
        Oppsett::LagreStandard(TaArrangement(*frame_->Klient()));
    } catch (const std::exception& e) {
        Meldingsboks(e.what(), tkl::ProductName(), platform::MB_ICONWARNING);
    }
}

void Tavo::CmVindusarrangement() {
    if (!frame_) return;
    KlientVindu& klient = *frame_->Klient();
    // Read before the arrangement is applied, as Anvend may open windows through VisVisning. If
    // the title fields were off before, they are switched off again afterwards.
    const bool tittel = klient.HarTittelfelt();
    try {
        // Starts as the arrangement of the windows now open and is handed to the dialog. What it
        // holds when the dialog ends with IDOK is what Anvend applies; any other answer leaves the
        // windows alone.
        Vindusarrangement a = TaArrangement(klient);
        auto dlg = Oppsett::OpprettValgDlg(frame_.get(), Ressurstekst(662), a);
        if (dlg->Execute() != platform::IDOK) return;
        // Anvend knows windows by class name only, so it gets VisVisning as the function that
        // creates them. The names it returns are passed on to the message at the end.
        const std::vector<std::string> utenfor =
            Anvend(a, klient, [this](const std::string& navn) { return VisVisning(navn); });
        if (innstillinger_.GiTilpassArrangement()) TilpassVinduer(klient);
        if (!tittel) klient.SettTittelfelt(false);
        MeldStandardvisning("vindusarrangementet", utenfor);
    } catch (const std::exception&) {
        // Whatever the exception was, the user gets the same two resource texts; the text of the
        // exception itself is not shown.
        MeldingsboksIder(663, 664, platform::MB_ICONSTOP);
    }
}

// Moves the view widget itself from its MDI child to a window of its own, so the view keeps its
// state. SettTilbake is the way back. The class name goes along, as it is needed to put the view
// into a child again.
void Tavo::CmRivLoes() {
    auto* barn = frame_ ? dynamic_cast<ArrangertVindu*>(frame_->Klient()->activeSubWindow()) : nullptr;
    if (!barn || !barn->widget()) return;
    // Taken in screen coordinates while the child still holds the view, so that the new window
    // opens where the child stood and with its size.
    const QRect skjerm(barn->mapToGlobal(QPoint(0, 0)), barn->size());
    QWidget* visning = barn->widget();
    // The view must be out of the child before the child is closed below; left inside, it would be
    // closed along with it and could be deleted with it.
    barn->setWidget(nullptr);
    auto* loes = new LoesVindu(frame_.get(), visning, barn->Klassenavn());
    loes->setGeometry(skjerm);
    loes->show();
    // The torn-off window takes the keys at once: its own and the view's.
    loes->activateWindow();
    visning->setFocus();
    barn->close();
}

// Acts on the application's active window, so it does something only when called while a torn-off
// window is active. With the main frame active the cast gives null and nothing happens.
void Tavo::CmSettTilbake() {
    if (auto* loes = dynamic_cast<LoesVindu*>(QApplication::activeWindow())) SettTilbake(*loes);
}

// The reverse of CmRivLoes: takes the view out of the torn-off window, puts it into a new MDI
// child and closes the emptied window. Without a frame there is nowhere to put the view, and the
// torn-off window is left as it is.
void Tavo::SettTilbake(LoesVindu& loes) {
    if (!frame_) return;
    const std::string klasse = loes.Klassenavn();
    QWidget* visning = loes.TaVisning();
    if (!visning) return;
    // EvNyVisning refuses a class that is not registered. The view has already left its window by
    // then, so it gets a plain child without icon or placing instead of being left with no window
    // at all.
    if (!EvNyVisning(visning, klasse)) {
        auto* barn = new ArrangertVindu(visning, klasse);
        frame_->Klient()->addSubWindow(barn);
        barn->show();
    }
    // The frame is activated before the view gets the focus, since keyboard focus takes effect in
    // the active window, and that was the torn-off one.
    frame_->activateWindow();
    visning->setFocus();
    loes.close();
}

void Tavo::GjenskapVinduer() {
    if (!frame_ || !parsell_) return;
    try {
        // Windows are made by class name through VisVisning, as in CmVindusarrangement. A
        // runtime_error ends the work without a message and keeps the windows made so far; other
        // kinds of exception pass on to the caller.
        GjenskapAlleVinduer(*frame_->Klient(), [this](const std::string& navn) { return VisVisning(navn); });
    } catch (const std::runtime_error&) {
    }
}

void Tavo::CmTilpassArrangement() {
    SettInnstilling([this] { SettTilpassArrangement(!innstillinger_.GiTilpassArrangement()); });
}

// Gives a command its handler while keeping the enabler declared for it, so that code which plugs
// in a tool needs to know only the command's number. An enabler in enablere_ goes before the one
// in the table, because the view commands have their wrapped enablers there.
void Tavo::BindKommando(int id, Handler handler) {
    const auto it = enablere_.find(id);
    if (it != enablere_.end()) {
        SetCommand(id, std::move(handler), it->second);
        return;
    }
    const platform::ActionEntry* entry = handlinger_.Find(id);
    // A number the table does not know is bound all the same, with an empty enabler.
    SetCommand(id, std::move(handler), entry ? entry->enabler : Enabler{});
}

namespace {

// The "Vis" commands and the view class each opens.
const std::pair<int, const char*> kVisningskommandoer[] = {
    {Tavo::CM_PROFILINNDELING, ProfilinndelingView::kKlasse},
    {Tavo::CM_TVERRPROFILDATA, ProfilDataView::kKlasse},
    {Tavo::CM_HORISONTALKURVATUR, HorisontalkurvaturDataView::kKlasse},
    {Tavo::CM_VERTIKALKURVATUR, VerticalViews::kDataViewKlasse},
    {Tavo::CM_NORMALPROFIL, NormalprofilView::kKlasse},
    {Tavo::CM_NORMALPROFILPARAMETER, NormalprofilParameterView::kKlasse},
    {Tavo::CM_LEDNINGER, LedningerView::kKlasse},
    {Tavo::CM_STIKKRENNER, StikkrenneView::kKlasse},
    {Tavo::CM_MENGDER, MengdeberegningView::kKlasse},
    {Tavo::CM_KOSTNADER, KostnaderView::kKlasse},
    {Tavo::CM_HORISONTALPLAN, HorisontalplanView::kKlasse},
    {Tavo::CM_TVERRPROFIL, GrafiskProfilView::kKlasse},
    {Tavo::CM_LENGDEPROFIL, LengdeprofilView::kKlasse},
};

}  // namespace

// Finishes the commands LagHandlinger left without handlers: wraps each enabler with a test of the
// view register and binds a handler that opens the class.
void Tavo::BindVisningskommandoer() {
    for (const auto& [id, navn] : kVisningskommandoer) {
        // Copied to a string that both lambdas below capture by value, as they run long after this
        // loop has ended.
        const std::string klasse = navn;
        // Off while no view of the class is registered; else the table's enabler.
        enablere_[id] = [tabell = enablere_[id], klasse](CommandEnabler& e) {
            // The table's condition is run first, and the register can then only switch the
            // command off, never on. With a project open but no view registered for the class, the
            // result is therefore off.
            if (tabell) tabell(e);
            // Looked up each time the enabler runs, not once at binding, so a view that is
            // registered later enables its command without a new binding.
            if (!FinnVisning(klasse)) e.Enable(false);
        };
        // Must come after the assignment above: BindKommando fetches the enabler from enablere_,
        // and called earlier it would bind the unwrapped one.
        BindKommando(id, [this, klasse] { VisKommando(klasse); });
    }
}

void Tavo::VisKommando(const std::string& klassenavn) {
    if (!parsell_) return;
    // An open window of the class is used before a new one is made. If the only such window is the
    // active one, the command toggles it between maximised and normal, as Frembring does.
    if (AktiverVisning(klassenavn)) return;
    VisVisning(klassenavn);
}

// Makes a new view of the class on the open project with the function registered for it, and puts
// it into a child window. It returns null when there is no project, frame or registered class, or
// when no view came out of it; callers must expect that.
ArrangertVindu* Tavo::VisVisning(const std::string& klassenavn) {
    if (!parsell_ || !frame_) return nullptr;
    const Visningslager* lag = FinnVisning(klassenavn);
    if (!lag) return nullptr;
    QWidget* visning = (*lag)(*parsell_);
    if (!visning) return nullptr;
    QMdiSubWindow* barn = EvNyVisning(visning, klassenavn);
    if (!barn) {
        // EvNyVisning took no hold of the view when it returned null, so it is still owned here
        // and would leak.
        delete visning;
        return nullptr;
    }
    // EvNyVisning creates an ArrangertVindu but returns it as its Qt base class; the cast only
    // recovers the type.
    return dynamic_cast<ArrangertVindu*>(barn);
}

namespace {

// The first MDI child whose view passes `treff`, walking circularly from the one
// after the active child, so that the active child is tested last.
template <class Treff>
QMdiSubWindow* FinnBarn(QMdiArea& klient, Treff treff) {
    // Creation order stays the same when windows are activated. In an order that follows
    // activation, repeated calls could swing between two windows and never reach a third.
    const QList<QMdiSubWindow*> barn = klient.subWindowList(QMdiArea::CreationOrder);
    if (barn.isEmpty()) return nullptr;
    const qsizetype aktiv = barn.indexOf(klient.activeSubWindow());
    // With three children and number 1 active, the search starts at 2 and tests 2, 0, 1. With no
    // active child, indexOf gives -1 and the search starts at 0.
    const qsizetype start = aktiv < 0 ? 0 : aktiv + 1;
    for (qsizetype n = 0; n < barn.size(); ++n) {
        QMdiSubWindow* b = barn[(start + n) % barn.size()];
        // The view is tested for null before the predicate runs; the type_info version of
        // AktiverVisning relies on this when it dereferences it.
        if (b->widget() && treff(*b)) return b;
    }
    return nullptr;
}

// The active child toggles between maximised and normal; another comes forward
// (a minimised one maximised when the active child is, else normal) with the focus.
bool Frembring(QMdiArea& klient, QMdiSubWindow* funnet) {
    if (!funnet) return false;
    QMdiSubWindow* aktiv = klient.activeSubWindow();
    // FinnBarn tests the active child last, so this case means that no other window matched. With
    // two windows of one class, repeated commands therefore alternate between them instead of
    // toggling.
    if (funnet == aktiv) {
        if (funnet->isMaximized())
            funnet->showNormal();
        else
            funnet->showMaximized();
        return true;
    }
    // Only a minimised window has its state changed here; one that is normal or maximised comes
    // forward as it is.
    if (funnet->isMinimized()) {
        if (aktiv && aktiv->isMaximized())
            funnet->showMaximized();
        else
            funnet->showNormal();
    }
    klient.setActiveSubWindow(funnet);
    funnet->widget()->setFocus();
    return true;
}

}  // namespace

namespace {

// Where a new window opens in the client area: cascaded below and to the right of
// the windows already open by one title bar each, starting again at the top left
// where it would reach past the client's edge; its size its own, but at least two
// thirds of the client's width and height, so that a window on a large screen opens
// at a size to work in, and never larger than the client.
QRect NyttVindusRektangel(const QMdiArea& klient, QSize egen, int antallFoer) {
    const QRect flate = klient.viewport()->rect();
    // A client area this small, as before the frame has been laid out, gives no useful
    // proportions; the window then keeps its own size at the top left.
    if (flate.width() < 100 || flate.height() < 100) return QRect(QPoint(0, 0), egen);
    // In a client 1200 wide, a window 500 wide becomes 800, one of 1000 stays 1000 and one of 1500
    // is cut to 1200. The height follows the same rule.
    const int w = std::min(flate.width(), std::max(egen.width(), flate.width() * 2 / 3));
    const int h = std::min(flate.height(), std::max(egen.height(), flate.height() * 2 / 3));
    // The lower limit of 20 also keeps the divisor below from being zero if the style reports no
    // title bar height.
    const int steg = std::max(klient.style()->pixelMetric(QStyle::PM_TitleBarHeight), 20);
    // How many steps fit before an edge is passed, in the tighter direction. A client of 1200 by
    // 900, a window of 800 by 600 and a step of 30 give min(13, 10) = 10.
    const int plass = std::min((flate.width() - w) / steg, (flate.height() - h) / steg);
    // With room for 10 steps there are 11 positions: the window opened after 10 others is moved
    // 300 pixels, and the next one starts at the top left again. A window that fills the client in
    // either direction has no room and is not moved.
    const int n = plass > 0 ? antallFoer % (plass + 1) : 0;
    return QRect(flate.left() + n * steg, flate.top() + n * steg, w, h);
}

// A graphic window just opened fits its content to the size it got (and keeps
// fitting it while its frame is laid out, until the view is changed otherwise).
void TilpassGrafiskeVinduer(QWidget& visning) {
    // The cross-section viewer makes its window when it has found its station.
    if (auto* profil = dynamic_cast<GrafiskProfilView*>(&visning)) {
        profil->TilpassVedAapning();
        return;
    }
    std::vector<GrafiskVindu::Vindu*> vinduer;
    // findChildren returns descendants only, so the view itself is tested separately. A view may
    // be a graphic window, contain several at any depth, or have none, in which case nothing is
    // fitted.
    if (auto* v = dynamic_cast<GrafiskVindu::Vindu*>(&visning)) vinduer.push_back(v);
    for (QWidget* barn : visning.findChildren<QWidget*>())
        if (auto* v = dynamic_cast<GrafiskVindu::Vindu*>(barn)) vinduer.push_back(v);
    for (GrafiskVindu::Vindu* v : vinduer) v->TilpassVedAapning();
}

}  // namespace

// Brings forward an open window of the class and never makes one. False means that there was none
// to show, which VisKommando answers by opening a new view.
bool Tavo::AktiverVisning(const std::string& klassenavn) {
    if (!parsell_ || !frame_) return false;
    QMdiArea& klient = *frame_->Klient();
    return Frembring(klient, FinnBarn(klient, [&](QMdiSubWindow& b) {
        // A child of another type has no class name to compare and is passed over.
        const auto* a = dynamic_cast<ArrangertVindu*>(&b);
        return a && a->Klassenavn() == klassenavn;
    }));
}

bool Tavo::AktiverVisning(const std::type_info& type) {
    if (!parsell_ || !frame_) return false;
    QMdiArea& klient = *frame_->Klient();
    return Frembring(klient, FinnBarn(klient, [&](QMdiSubWindow& b) {
        const QWidget& v = *b.widget();
        // Applied to a reference, typeid gives the type the view has at run time. The match is
        // exact: a view of a derived class does not count as its base.
        return typeid(v) == type;
    }));
}

void Tavo::KjoerEnabler(CommandEnabler& enabler) { ProcessEnabler(enabler); }

// ---------------------------------------------------------------------------------------
// Enablers

void Tavo::CeParsellAapen(CommandEnabler& ce) const { ce.Enable(parsell_ != nullptr); }

void Tavo::CeParsellEndret(CommandEnabler& ce) const { ce.Enable(parsell_ && parsell_->IsDirty()); }

// The tests go from project to alignment to count, so each is reached only when the one before it
// holds. An alignment that exists but is empty leaves the command off.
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

// Stricter than CeAktivtVindu: a child window without a view in it is not enough.
void Tavo::CeAktivVisning(CommandEnabler& ce) const {
    QMdiSubWindow* aktiv = frame_ ? frame_->Klient()->activeSubWindow() : nullptr;
    ce.Enable(aktiv && aktiv->widget());
}

// Asks for an active ArrangertVindu, although CmTittelfelt switches the title fields of the whole
// client area.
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
    // Takes back one step. Without an installed undo application nothing is undone, but the
    // commands are still updated.
    if (auto* undo = TUndoApplication::Installed()) undo->Undo(*Action::GlobalHistory::Instance(), 1);
    // CeAngre and CeGjoerOm read the global history, so they have to be run again once it has
    // changed.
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
    SettInnstilling([this] { innstillinger_.SettVinduSynkronisering(!innstillinger_.GiVinduSynkronisering()); });
}

QMdiArea* Tavo::GiKlientvindu() const { return frame_ ? frame_->Klient() : nullptr; }

// Puts a view into a new child of the client area, with caption, icon, position and size. Null
// means that the class is not registered or there is no frame; the view is then untouched and
// still the caller's. VisVisning deletes it, ShowView gives it a window of its own and SettTilbake
// uses a plain child.
QMdiSubWindow* Tavo::EvNyVisning(QWidget* visning, const std::string& klassenavn) {
    // The project's views are those the subsystems registered; the register knows
    // their icons.
    if (!ErVisningsklasse(klassenavn) || !frame_) return nullptr;
    const std::string& klasse = klassenavn;
    KlientVindu* klient = frame_->Klient();
    // A view without a caption of its own is named as its "Vis" command.
    if (visning->windowTitle().isEmpty()) {
        for (const auto& [id, navn] : kVisningskommandoer) {
            // Compares the text, as klasse is a string. Classes without a "Vis" command match no
            // entry, and the view then stays without a caption.
            const platform::ActionEntry* e = navn == klasse ? handlinger_.Find(id) : nullptr;
            if (!e) continue;
            std::string tekst;
            // The menu text is made a caption by dropping the mnemonic marks and the dots at the
            // end: "&Lengdeprofil..." would become "Lengdeprofil".
            for (char c : e->text)
                if (c != '&') tekst += c;
            while (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
            visning->setWindowTitle(platform::toQt(tekst));
        }
    }
    auto* barn = new ArrangertVindu(visning, klasse);
    const std::string ikon = GiVisningsikon(klasse);
    if (!ikon.empty()) barn->setWindowIcon(platform::Icon(ikon));
    QMdiSubWindow* aktiv = klient->activeSubWindow();
    // Noted before the new child is added and shown, since that can change which child is active.
    // A new window opens maximised if the one the user worked in was.
    const bool maksimert = aktiv && aktiv->isMaximized();
    // Counted before the new child is added, so that the first window gets 0 and opens at the top
    // left.
    const int antallFoer = static_cast<int>(klient->subWindowList().size());
    klient->addSubWindow(barn);
    if (maksimert) {
        barn->showMaximized();
    } else {
        barn->show();
        // Only in this branch: setting a geometry on a maximised child would work against its
        // state.
        barn->setGeometry(NyttVindusRektangel(*klient, barn->size(), antallFoer));
    }
    // Comes last, because the content is fitted to the size the window has just been given.
    TilpassGrafiskeVinduer(*visning);
    return barn;
}

QWidget* Tavo::MainWindow() { return frame_.get(); }

// Shows a view made elsewhere and takes it over. False is returned only for a null view; a class
// EvNyVisning refuses still gets shown, as a window by itself.
bool Tavo::ShowView(QWidget* visning, const std::string& klassenavn) {
    if (!visning) return false;
    if (EvNyVisning(visning, klassenavn)) return true;
    // Outside the client area no child window disposes of the view, so it is set to delete itself
    // when it is closed.
    visning->setAttribute(Qt::WA_DeleteOnClose);
    visning->show();
    return true;
}
