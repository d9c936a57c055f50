/*
 * Shows the station table as a grid with a station, a height and two depths in each row, and turns
 * edits into undoable commands. Typed text goes through SetCellText, while CmSettAlle copies one
 * cell to the other rows as a single step: RaderSomEndres finds the rows, KjoerMedFremdrift sets
 * them and the history receives the result. The selected row and the other windows follow each
 * other through CurrentCellChanged and Motta. The fields sendtRad_ and sletter_ keep that exchange
 * from echoing or from running during a deletion.
 */
#include "cross_section/ui/gui/ProfilinndelingView.h"

#include "ui/gui/services/ApplicationServices.h"

#include "core/action/History.h"
#include "core/action/Macro.h"
#include "core/calc/Meldingskanal.h"
#include "core/gui/TabellKommandoer.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "cross_section/model/commands/ProfilinndelingHandling.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/TverrprofilDlg.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/LesTall.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <cmath>
#include <typeinfo>

namespace {

constexpr int kVerdikontroll = 2325;
constexpr int kBekreft = 2322;
// The status bar's text while "Sett alle" runs.
constexpr const char* kSettAlleFremdrift = "Sett alle";

class Kolonne : public TypedNumericColumn {
public:
    Kolonne(int tittelId, unsigned art, tkl::owl::TTableBox& grid)
        : TypedNumericColumn(tkl::LoadStringA(tittelId), "m", art, grid, true) {}
};

}  // namespace

// Without a view it gives only texts and keys, which the constructor needs for menu and
// accelerators while the base class is still being built. With a view it gives the same entries
// bound to its methods. A new command must be added in both halves, since only what is put into
// the second table is returned.
platform::ActionTable ProfilinndelingView::Handlinger(ProfilinndelingView* v) {
    using platform::ActionEntry;
    platform::ActionTable t{
        ActionEntry(CM_TILFOEY, "&Tilføy tverrprofil...", {QKeySequence(Qt::CTRL | Qt::Key_T)}),
        ActionEntry(CM_SLETT, "&Slett tverrprofil", {QKeySequence(Qt::Key_Delete)}),
        ActionEntry(CM_ENDRE, "&Endre tverrprofil...",
                    {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_Return),
                     QKeySequence(Qt::CTRL | Qt::Key_Enter)}),
        ActionEntry(CM_SETTALLE, "Sett &alle...", {QKeySequence(Qt::CTRL | Qt::Key_A)}),
        ActionEntry(CM_VISDATA, "Vis tverrprofil&data", {QKeySequence(Qt::CTRL | Qt::Key_D)}),
        ActionEntry(CM_VISPROFIL, "Vis tverr&profil", {QKeySequence(Qt::CTRL | Qt::Key_P)}),
        // The grid's cut, copy and paste and its shortcut menu.
        ActionEntry(tkl::owl::TTableBox::CM_EDITCUT, "", {QKeySequence(Qt::CTRL | Qt::Key_X)}),
        ActionEntry(tkl::owl::TTableBox::CM_EDITCOPY, "", {QKeySequence(Qt::CTRL | Qt::Key_C)}),
        ActionEntry(tkl::owl::TTableBox::CM_EDITCOPY + 1, "", {QKeySequence(Qt::CTRL | Qt::Key_V)}),
        ActionEntry(TabellViewBase::CM_SHORTCUTMENU, "",
                    {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10),
                     QKeySequence(Qt::ALT | Qt::Key_F10)}),
    };
    if (!v) return t;
    // Shared by the four commands that need a selected row. The lambdas hold a plain pointer, so
    // the bound table must not be used after the view is gone.
    const auto valgt = [v](platform::CommandEnabler& ce) { v->CeValgtElement(ce); };
    platform::ActionTable bundet;
    bundet.Add(t.Get(CM_TILFOEY).With([v] { v->CmTilfoeyElement(); },
                                      [v](platform::CommandEnabler& ce) { v->CeTilfoeyElement(ce); }));
    bundet.Add(t.Get(CM_SLETT).With([v] { v->CmSlettElement(); }, valgt));
    bundet.Add(t.Get(CM_ENDRE).With([v] { v->CmEndreElement(); }, valgt));
    bundet.Add(t.Get(CM_SETTALLE).With([v] { v->CmSettAlle(); },
                                       [v](platform::CommandEnabler& ce) { v->CeSettAlle(ce); }));
    bundet.Add(t.Get(CM_VISDATA).With([v] { v->CmVisVisning(ProfilDataView::kKlasse); }, valgt));
    bundet.Add(t.Get(CM_VISPROFIL).With([v] { v->CmVisVisning(GrafiskProfilView::kKlasse); }, valgt));
    // The grid's own commands are passed on without a handler from this view.
    for (int id : {tkl::owl::TTableBox::CM_EDITCUT, tkl::owl::TTableBox::CM_EDITCOPY,
                   tkl::owl::TTableBox::CM_EDITCOPY + 1, TabellViewBase::CM_SHORTCUTMENU})
        bundet.Add(t.Get(id));
    return bundet;
}

ProfilinndelingView::ProfilinndelingView(Profilinndeling& tabell, QWidget* parent)
    : TabellViewT(tabell,
                  platform::MenuDescription{platform::MenuItem{
                      0, "&Profil", Handlinger().Menu({CM_TILFOEY, CM_SLETT, CM_ENDRE, 0, CM_SETTALLE, 0,
                                                        CM_VISDATA, CM_VISPROFIL})}},
                  Handlinger().Accelerators(), parent, false, kHjelp),
      SyncWindow(false),
      profilinndeling_(&tabell) {
    setObjectName(kNavn);
    // Binding waits until the constructor body, when the bases and members that the handlers use
    // exist.
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    SetShadeReadOnly(false);
    resize(300, 300);
}

void ProfilinndelingView::SetupWindow() {
    // Read before the base class call, which changes the answer. The lines below therefore run
    // only the first time.
    const bool ny = !IsSetUp();
    TabellViewT::SetupWindow();
    if (ny) {
        // ToggleUnits flips the state, so it is called only when the units are hidden.
        if (!ShowsUnits()) ToggleUnits();
        PostSynkroniser(this);
    }
}

// The column order is fixed: 0 station, 1 height, 2 and 3 depths. The other methods rely on it,
// taking column c as surface c - 1 and as title text 2315 + c, so column 3 is surface 2 with title
// 2318.
void ProfilinndelingView::CreateColumns() {
    DeleteColumns();
    AddColumn(new ProfilnummerColumn(*this, true));
    AddColumn(new Kolonne(2316, Hoeyde, *this));
    AddColumn(new Kolonne(2317, Dybde, *this));
    AddColumn(new Kolonne(2318, Dybde, *this));
}

// Gives null for a row outside the table, including the -1 of no selection, and for a
// cross-section of another kind. The other methods use it as their row check.
EnkeltTverrprofil* ProfilinndelingView::Rad(int row) const {
    if (row < 0 || static_cast<unsigned>(row) >= profilinndeling_->GiAntall()) return nullptr;
    return dynamic_cast<EnkeltTverrprofil*>(&profilinndeling_->Element(static_cast<unsigned>(row)));
}

std::string ProfilinndelingView::GetCellText(int row, int column) const {
    EnkeltTverrprofil* t = Rad(row);
    if (!t || column < 0 || column >= GetColumnCount()) return {};
    // The cast holds because CreateColumns adds only numeric columns; another kind of column would
    // break it.
    const auto* c = static_cast<NumericColumn*>(GetColumn(column));
    std::optional<double> verdi;
    switch (column) {
    case 0: verdi = t->GiProfilnummer(); break;
    case 1: verdi = TverrprofilHandling::HoeydeTraits::GammelVerdi(*t, 0); break;
    default: verdi = TverrprofilHandling::DybdeTraits::GammelVerdi(*t, column - 1); break;
    }
    // A surface without a value gives an empty text, not a zero.
    return verdi ? c->Format(*verdi) : std::string();
}

bool ProfilinndelingView::IsCellEditable(int row, int column) const {
    EnkeltTverrprofil* t = Rad(row);
    if (!t || column < 0 || column > 3) return false;
    if (column == 0) return true;
    KorrigertLagskille* b = t->GiLagskille(column - 1);
    // A missing surface can be edited, so that a value can be typed into an empty cell. One that
    // exists must consist of a single value.
    return !b || b->ErEnkeltverdi();
}

void ProfilinndelingView::VisFeil(const std::string& tekst) {
    platform::MessageBox(tekst, tkl::LoadStringA(kVerdikontroll), platform::MB_OK | platform::MB_ICONWARNING, this);
    // The row is drawn again so that the refused text gives way to the stored value.
    if (GetCurrentRow() >= 0) GetList()->InvalidateItem(GetCurrentRow());
}

// Each column goes its own way to an undoable change: the station replaces the whole element,
// while heights and depths run a command through the global history. Refusals arrive as
// std::runtime_error and end in VisFeil; other exceptions pass on to the caller.
void ProfilinndelingView::SetCellText(int row, int column, const std::string& text) {
    EnkeltTverrprofil* t = Rad(row);
    if (!t) return;
    try {
        switch (column) {
        case 0: {
            if (tkl::IsBlank(text)) return;
            // Text that is no station is refused: it never moves the cross-section.
            const std::optional<double> x = ProfilnummerNavigasjon::LesProfilnummer(text);
            if (!x) throw std::runtime_error("\"" + text + "\" er ikke et tall");
            // Nor a station no road has.
            if (auto feil = PSL::TypedRoadValueRefusal(PSL::RoadQuantity::Station, *x, tkl::TrimField(text)))
                throw std::runtime_error(*feil);
            {
                // The station is set on a copy, and the element in the table is left alone until
                // the change command gets that copy. The inner block releases the message channel
                // before focus goes back to the grid.
                PauseGuard pause(Meldingskanal::Instance());
                std::unique_ptr<Tverrprofil> kopi = profilinndeling_->GiSkaper()->Kopier(*t);
                kopi->SettProfilnummer(*x);
                TabellKommandoer<Tverrprofil>::EndreElement(*profilinndeling_, *kopi, static_cast<unsigned>(row));
            }
            GetList()->setFocus();
            break;
        }
        case 1: {
            // A blank height is ignored, whereas a blank depth below is passed on to its command.
            if (tkl::IsBlank(text)) return;
            TverrprofilHandling::SettHoeyde k(*t, 0, text);
            Action::GlobalHistory::Instance()->Execute(k);
            break;
        }
        case 2:
        case 3: {
            TverrprofilHandling::SettDybde k(*t, column - 1, text);
            Action::GlobalHistory::Instance()->Execute(k);
            break;
        }
        default: break;
        }
    } catch (const std::runtime_error& e) {
        VisFeil(e.what());
    }
}

void ProfilinndelingView::CeSettAlle(platform::CommandEnabler& ce) const {
    // CmSettAlle tests the same conditions again, so the two must be changed together.
    ce.Enable(profilinndeling_->GiAntall() > 1 && GetCurrentRow() >= 0 && GetCurrentColumn() > 0 &&
              GetCurrentColumn() <= 3);
}

// Finds the rows whose value would really change, and counts those that cannot take one by where
// their surface comes from. With the new value 0.5 and other rows holding 0.5, 0.3 and nothing,
// the last two are returned. The column must be 1 to 3. Text that cannot be read may throw
// std::runtime_error, which CmSettAlle catches.
ProfilinndelingView::SettAlleRader ProfilinndelingView::RaderSomEndres(int kilde, int kolonne,
                                                                     const std::string& tekst) const {
    SettAlleRader svar;
    const int flate = kolonne - 1;
    // Read as the setters read it, so that "no change" means the setter would change
    // nothing.
    const std::optional<double> ny = kolonne == 1 ? EnkeltTverrprofil::LesHoeyde(tekst) : EnkeltTverrprofil::LesDybde(tekst);
    for (unsigned i = 0; i < profilinndeling_->GiAntall(); ++i) {
        if (static_cast<int>(i) == kilde) continue;
        EnkeltTverrprofil* t = Rad(static_cast<int>(i));
        if (!t) continue;
        // A surface registered as a line of points (from the map, a levelling or a
        // boring) has no single value for the setter to change.
        if (!IsCellEditable(static_cast<int>(i), kolonne)) {
            // The surface is never null here: for a valid row and column, IsCellEditable says no
            // only when a surface exists and is not a single value.
            const int type = EnkeltTverrprofil::LagskilleType(t->GiLagskille(flate));
            (type == kKart ? svar.fraKartet : svar.fraMaaling)++;
            continue;
        }
        const std::optional<double> gammel = kolonne == 1 ? TverrprofilHandling::HoeydeTraits::GammelVerdi(*t, flate)
                                                          : TverrprofilHandling::DybdeTraits::GammelVerdi(*t, flate);
        // With a new value, a row changes if it has none or a different one. Without a new value,
        // a row changes only if it has a surface.
        const bool endres = ny ? !gammel || *gammel != *ny : t->GiLagskille(flate) != nullptr;
        if (endres) svar.rader.push_back(i);
    }
    return svar;
}

void ProfilinndelingView::CmSettAlle() {
    const int s = GetCurrentRow();
    const int c = GetCurrentColumn();
    const unsigned n = profilinndeling_->GiAntall();
    if (n < 2 || s < 0 || c < 1 || c > 3) return;
    // The cell's formatted text is what gets read and set, not the stored number behind it, so the
    // other rows receive what the user sees.
    const std::string tekst = GetCellText(s, c);
    const std::string kolonne = "«" + tkl::LoadStringA(2315 + c) + "»";
    const auto melding = [this](const std::string& t) {
        MessageBox(t, kVerdikontroll, platform::MB_OK | platform::MB_ICONINFORMATION);
    };
    // A blank height stops here, just as SetCellText ignores one. A blank depth continues and is
    // judged by RaderSomEndres.
    if (c == 1 && tkl::IsBlank(tekst)) {
        melding("Den merkede cellen i kolonnen " + kolonne + " har ingen verdi å sette for alle.\n\nIngenting er endret.");
        return;
    }
    SettAlleRader rader;
    try {
        // The text is read here, before the question and before any row is touched, so an
        // unreadable value costs nothing but a message.
        rader = RaderSomEndres(s, c, tekst);
    } catch (const std::runtime_error& e) {
        VisFeil(e.what());
        return;
    }
    // Where the column cannot take the value, or holds it already, the user is told
    // so rather than asked: a "Ja" that changes nothing would still look like a change.
    const int fast = rader.fraKartet + rader.fraMaaling;
    const std::string hvorfra = rader.fraMaaling == 0 ? "kommer fra kartet"
                                : rader.fraKartet == 0 ? "kommer fra målte punkter"
                                                       : "kommer fra kartet eller fra målte punkter";
    if (rader.rader.empty()) {
        // The source row is not counted, hence n - 1. With five rows and fast = 4 no other row can
        // take the value; with fast = 2 the remaining two hold it already, and the second message
        // is given.
        if (fast > 0 && fast == static_cast<int>(n) - 1)
            melding("Kolonnen " + kolonne + " kan ikke settes til samme verdi i alle tverrprofilene: verdiene " +
                    hvorfra + ", ikke fra én verdi i senter. De endres i tverrprofildataene.\n\nIngenting er endret.");
        else
            melding("Tverrprofilene har allerede verdien i den merkede cellen i kolonnen " + kolonne +
                    (fast > 0 ? ", der verdien ikke " + hvorfra : std::string()) + ".\n\nIngenting er endret.");
        return;
    }
    if (!platform::ConfirmOverwrite(tkl::LoadStringA(kSettAlleSpoersmaal), tkl::LoadStringA(kBekreft),
                                    platform::MB_YESNO | platform::MB_ICONQUESTION, UtilityWindow()))
        return;
    // The commands are only collected here; nothing changes until KjoerMedFremdrift runs them.
    Action::Macro makro;
    for (unsigned i : rader.rader) {
        EnkeltTverrprofil* t = Rad(static_cast<int>(i));
        if (!t) continue;
        // A height always belongs to surface 0, while the depth columns 2 and 3 become surfaces 1
        // and 2.
        if (c == 1) makro.Add(std::make_unique<TverrprofilHandling::SettHoeyde>(*t, 0, tekst));
        else makro.Add(std::make_unique<TverrprofilHandling::SettDybde>(*t, c - 1, tekst));
    }
    if (!makro.IsValid()) return;
    Action::History& historie = *Action::GlobalHistory::Instance();
    try {
        // Held while the rows are set and while the step is added to the history. If something
        // throws, the guard is gone before a handler below runs, so VisFeil shows its message with
        // the guard released.
        StopGuard stopp(Meldingskanal::Instance());
        // The rows are set here, not by the history: the step begins before them, so
        // that a change made before (print settings) is not taken for theirs.
        const Action::History::StepBegin begun = historie.BeginStep();
        {
            tkl::busy::Section hele(kSettAlleFremdrift, 100, 100);
            // An exception from here skips the Add below, so a cancelled or failed run leaves no
            // step in the history.
            KjoerMedFremdrift(makro);
        }
        // Undone and done again stopped, as done here.
        historie.Add(TverrprofilHandling::SettAlle(makro), begun);
    } catch (const tkl::busy::Cancellation&) {
        // Stopped by the user: the rows done are undone again, nothing to say.
    } catch (const std::runtime_error& e) {
        // The rows done before the failing one are undone again.
        VisFeil(e.what());
    }
}

void ProfilinndelingView::KjoerMedFremdrift(Action::Macro& makro) {
    // The rows one progress step each, so that the status bar follows the real work
    // and a cancel lands between two rows; a cancel or a failing row undoes the rows
    // done, newest first, as the macro's own Do would, and the step is not kept.
    const int antall = static_cast<int>(makro.Size());
    // Counts finished rows only, as it grows after Do has returned. If the third of five rows
    // throws, it is 2, and rows 1 and 0 are undone. The failing row is not undone, so its command
    // must leave nothing behind when it throws.
    std::size_t gjort = 0;
    try {
        for (; gjort < makro.Size(); ++gjort) {
            // Opened before Do, so a cancel raised here finds this row still unchanged.
            tkl::busy::Section rad(1, antall);
            makro.At(gjort).Do();
        }
        // A cancel during the last row is raised by the next step: this one.
        tkl::busy::Section slutt(0, 1);
    } catch (...) {
        // The count goes down before Undo is called, so the loop moves on even if an Undo throws.
        // Such an exception is swallowed to let the remaining rows be undone.
        while (gjort > 0) {
            try {
                makro.At(--gjort).Undo();
            } catch (...) {
            }
        }
        // Passes on the exception that stopped the run, so that CmSettAlle can tell a cancel from
        // an error.
        throw;
    }
}

void ProfilinndelingView::CmVisVisning(const std::string& klassenavn) {
    // Without a selected row no viewer is opened.
    if (GetCurrentRow() < 0) return;
    // The row the user asks to see is where the user is now: the new viewer and the
    // other windows go there.
    if (EnkeltTverrprofil* t = Rad(GetCurrentRow())) {
        SyncProfilnummer info(t->GiProfilnummer());
        SendSync(info);
    }
    ApplicationServices::Required("ProfilinndelingView").OpenView(klassenavn);
}

QWidget* ProfilinndelingView::LagTilfoeyDlg() {
    auto* dlg = new TverrprofilTilfoeyDlg(GetCurrentRow(), *profilinndeling_, this);
    return dlg;
}

void ProfilinndelingView::EndreRad(int row) {
    if (!Rad(row)) return;
    TverrprofilEndreDlg dlg(static_cast<unsigned>(row), *profilinndeling_, this);
    dlg.Execute();
}

bool ProfilinndelingView::SlettRad(int row) {
    if (!Rad(row)) return false;
    // Marks the deletion for as long as SlettRad runs, also when it ends with an exception.
    // Meanwhile CurrentCellChanged sends no station and Motta moves no selection, since the rows
    // are shifting. The destructor sets false rather than the earlier value, so deletions must not
    // be nested.
    struct Flagg {
        bool& f;
        explicit Flagg(bool& f) : f(f) { f = true; }
        ~Flagg() { f = false; }
    } flagg(sletter_);
    try {
        TabellKommandoer<Tverrprofil>::SlettElement(*profilinndeling_, static_cast<unsigned>(row));
        return true;
    } catch (const std::runtime_error&) {
        // A refused deletion is reported only through the return value; no message is shown here.
        return false;
    }
}

bool ProfilinndelingView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // Messages the window part recognises stop here, and the rest go to the table view.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT::Notify(event, item);
}

void ProfilinndelingView::CurrentCellChanged() {
    const int row = GetCurrentRow();
    // Moving between columns of one row ends here, as does a row that Motta has just selected.
    if (row == sendtRad_) return;
    // Noted before the test for deletion, so the row the selection lands on during a deletion
    // counts as sent.
    sendtRad_ = row;
    if (sletter_ || !Rad(row)) return;
    SyncProfilnummer info(Rad(row)->GiProfilnummer());
    SendSync(info);
}

bool ProfilinndelingView::Svar(SyncInfo& info) {
    // The type must match exactly, which is what makes the static_cast below valid. Other
    // questions are answered with false.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    EnkeltTverrprofil* t = Rad(GetCurrentRow());
    if (!t) return false;
    static_cast<SyncProfilnummer&>(info).profilnummer = t->GiProfilnummer();
    return true;
}

// Selects the row nearest a station received from another window: with stations 100, 120 and 140,
// a message with 127 selects the row at 120. Other kinds of message, an empty table and a deletion
// under way leave the selection alone.
void ProfilinndelingView::Motta(const SyncInfo& info) {
    const auto* s = dynamic_cast<const SyncProfilnummer*>(&info);
    if (sletter_ || !s || profilinndeling_->GiAntall() == 0) return;
    const int rad = profilinndeling_->FinnNaermesteRad(s->profilnummer);
    if (rad == kNotFound) return;
    if (rad != GetCurrentRow()) {
        // Must be set before SetSelIndex: CurrentCellChanged then finds the row already noted and
        // stays silent. Otherwise the row's own station, 120 in place of 127, would go back to the
        // other windows.
        sendtRad_ = rad;  // a row selected from outside is not sent back
        GetList()->SetSelIndex(rad);
        ShowCurrentCell();
    }
}

void ProfilinndelingView::Synkroniser() {
    SyncProfilnummer p;
    // If no window answers with a station, the selection stays where it is.
    if (SpoerSync(p)) Motta(p);
}
