/*
 * Shows the pipes as sheets, one tab for each, with a table of the chosen pipe's points above the
 * tabs. LedningerView owns the tab bar and at most one LedningView, which VisTabell replaces when
 * another pipe is chosen. Adding, changing, moving and removing go through commands run by the
 * global history; the views then follow the document's notifications instead of updating
 * themselves. In Notify the tabs are rebuilt first and the table is matched to them afterwards.
 * The point table also exchanges its current profile number with other windows through the sync
 * calls.
 */
#include "pipes/gui/LedningerView.h"
#include "ui/gui/services/ApplicationServices.h"

#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "pipes/gui/KnekkDlg.h"
#include "pipes/gui/LedningDlg.h"
#include "pipes/gui/LedningListeView.h"
#include "pipes/gui/Tallfelt.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kTekstKnekkFinnes = 12726;
constexpr int kTekstLedningFinnes = 12725;
// Headings of the point table.
constexpr int kKum = 12750;
constexpr int kDiameter = 12751;
constexpr int kTopp = 12752;
constexpr int kBunn = 12753;
constexpr int kDybde = 12754;  // "Høyde": the manhole's
constexpr int kRoerhoeydeForegaaende = 12755;
constexpr int kRoerhoeydePaafoelgende = 12756;
constexpr int kDimensjon = 12757;
constexpr int kMateriell = 12758;
constexpr int kFall = 12759;
constexpr int kLengde = 12760;
constexpr int kVinkel = 12761;
constexpr int kRetningsendring = 12762;
// Turns the pipe's angles from radians into degrees for the angle columns.
constexpr double kRadTilGrad = 180.0 / 3.141592653589793;

// Commands run through the shared history. Callers here build and run them inside a try block,
// since a refused command shows up as a std::runtime_error.
void Utfoer(Action::Command& k) { Action::GlobalHistory::Instance()->Execute(k); }

void VisMelding(QWidget* eier, int tekst) {
    platform::MessageBox(tkl::LoadStringA(tekst), tkl::LoadStringA(ledningsdlg::kTekstVerdikontroll),
                         platform::MB_OK | platform::MB_ICONWARNING, eier);
}

}  // namespace

// ------------------------------------------------------------------ the point table

LedningView::LedningView(Ledning& ledning, LedningerView& eier)
    : TabellViewT(ledning,
                  LedningerView::Handlinger().Menu({LedningerView::CM_TILFOEYKNEKK, LedningerView::CM_SLETTKNEKK,
                                                    LedningerView::CM_ENDREKNEKK, 0, LedningerView::CM_NYLEDNING,
                                                    LedningerView::CM_FJERNLEDNING, LedningerView::CM_EGENSKAPER, 0,
                                                    LedningerView::CM_FLYTT, LedningerView::CM_KOPIER, 0,
                                                    LedningerView::CM_LEDNINGSLISTE}),
                  {}, &eier, false, kHjelp),
      SyncWindow(false),
      ledning_(&ledning),
      eier_(&eier) {
    // The menu passed to the base comes from the owner's command table, but the three point
    // commands are answered here, where the current row is known.
    setObjectName(kNavn);
    SetColumnDescriptors(Kolonner());
    using LV = LedningerView;
    SetCommand(LV::CM_TILFOEYKNEKK, [this] { CmTilfoeyElement(); },
               [this](platform::CommandEnabler& ce) { CeTilfoeyElement(ce); });
    SetCommand(LV::CM_SLETTKNEKK, [this] { CmSlettElement(); },
               [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
    SetCommand(LV::CM_ENDREKNEKK, [this] { CmEndreElement(); },
               [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
    // Ties the sync commands to this table, which serves both as the window and as the sync
    // partner.
    BindSyncCommands(*this, *this);
}

LedningView::~LedningView() {
    // The owner's pointer is cleared here whoever deletes the table, and VisTabell relies on that.
    // The comparison keeps a table that the owner no longer points to from clearing the pointer to
    // a newer one. The focus state is saved so that the next table can take the focus over.
    if (eier_ && eier_->tabell_ == this) {
        eier_->tabellHaddeFokus_ = hasFocus() || isAncestorOf(QApplication::focusWidget());
        eier_->tabell_ = nullptr;
    }
}

// Builds the columns from small wrappers, each adding one rule about when a cell is blank or how
// an edit is carried out. The lambdas hold this and look up the point by row at each call, so they
// follow the pipe as its points change.
std::vector<ColumnDescriptor> LedningView::Kolonner() {
    // An edit changes a copy of the point and puts it in its place as one command.
    using Endring = std::function<void(Ledningsknekk&, const CellInput&)>;
    auto endre = [this](Endring endring) {
        return [this, endring](unsigned i, const CellInput& inn) {
            // Works on a copy, so the point in the document stays as it is until the command runs.
            // If the command throws, a message is shown.
            Ledningsknekk k = ledning_->Element(i);
            endring(k, inn);
            try {
                LedningerHandling::EndreLedningsknekk c(*ledning_, k, i);
                Utfoer(c);
            } catch (const std::runtime_error&) {
                VisMelding(this, kTekstKnekkFinnes);
            }
        };
    };
    // A value of the point alone.
    auto punkt = [this](std::function<CellValue(const Ledningsknekk&)> verdi) {
        return [this, verdi](unsigned i) { return verdi(ledning_->Element(i)); };
    };
    // A value of the stretch that starts at the point: none from the last point
    // and where the pipe ends.
    auto strekning = [this](std::function<double(double profilnummer)> verdi) {
        return [this, verdi](unsigned i) -> CellValue {
            const Ledningsknekk& k = ledning_->Element(i);
            // The last row has no next point to measure to, and a point without a following pipe
            // starts no stretch.
            if (!k.HarPaafoelgendeLedning() || i + 1 >= ledning_->GiAntall()) return {};
            // Two stretches meet at the point's own profile number, so the lookup is made slightly
            // after it: a point at 125 asks at 125.001 and gets the stretch that follows.
            return verdi(k.GiProfilnummer() + 0.001);
        };
    };
    // An angle at the point between two stretches, in degrees: none at the ends.
    auto knekkvinkel = [this](std::function<double(unsigned)> verdi) {
        // Needs a pipe on both sides of the point. Of five points, rows 1 to 3 can show an angle;
        // if the pipe stops at row 1, rows 1 and 2 are both blank, because row 2 then has no
        // stretch before it.
        return [this, verdi](unsigned i) -> CellValue {
            if (i < 1 || i + 1 >= ledning_->GiAntall() || !ledning_->Element(i).HarPaafoelgendeLedning() ||
                !ledning_->Element(i - 1).HarPaafoelgendeLedning())
                return {};
            return verdi(i) * kRadTilGrad;
        };
    };
    // Leaves the cell blank for points that are not manholes.
    auto kum = [](std::function<double(const Ledningsknekk&)> verdi) {
        return [verdi](const Ledningsknekk& k) -> CellValue {
            if (!k.ErKum()) return {};
            return verdi(k);
        };
    };
    // Leaves the cell blank where no pipe leads on from the point.
    auto videre = [](std::function<CellValue(const Ledningsknekk&)> verdi) {
        return [verdi](const Ledningsknekk& k) -> CellValue {
            if (!k.HarPaafoelgendeLedning()) return {};
            return verdi(k);
        };
    };
    // A blank manhole value makes a plain point.
    auto kumverdi = [](std::function<void(Ledningsknekk&, double)> sett) {
        return [sett](Ledningsknekk& k, const CellInput& inn) {
            if (!inn.number) k.SettKum(false);
            else sett(k, *inn.number);
        };
    };
    using F = ColumnFormat;
    // Profile number and distance read *inn.number without a test and do not set blankClears, so
    // they count on getting a number. The number columns that accept an empty cell test for it and
    // set the flag. Depth, fall, length and the two angles are computed and have no set. Fall is
    // multiplied by 1000 for display, so 0.0125 appears as 12.5 ‰.
    return {
        {.heading = column_text::kProfilnr,
         .unit = "m",
         .format = F::Typed(Profilnummer),
         .get = punkt([](const Ledningsknekk& k) { return k.GiProfilnummer(); }),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) { k.SettProfilnummer(*inn.number); })},
        {.heading = column_text::kAvstand,
         .unit = "m",
         .format = F::Typed(Avstand),
         .get = punkt([](const Ledningsknekk& k) { return k.GiAvstand(); }),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) { k.SettAvstand(*inn.number); })},
        {.heading = kKum,
         .format = F::Text(60),
         .get = punkt([](const Ledningsknekk& k) -> CellValue {
             if (!k.ErKum()) return {};
             return k.GiNummer();
         }),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) {
             // Clearing the number turns the manhole into a plain point, as clearing its diameter
             // or heights does.
             if (ledningsdlg::ErBlank(inn.text)) k.SettKum(false);
             else k.SettNummer(inn.text);
         })},
        {.heading = kDiameter,
         .unit = "mm",
         .format = F::Fixed(5, 0, PSL::RoadQuantity::PipeDimension),
         .get = punkt(kum([](const Ledningsknekk& k) { return double(k.GiDiameter()); })),
         .set = endre(kumverdi([](Ledningsknekk& k, double v) { k.SettDiameter(static_cast<int>(std::lround(v))); })),
         .blankClears = true},
        {.heading = kTopp,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = punkt(kum([](const Ledningsknekk& k) { return k.GiHoeydeTopp(); })),
         .set = endre(kumverdi([](Ledningsknekk& k, double v) { k.SettHoeydeTopp(v); })),
         .blankClears = true},
        {.heading = kBunn,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = punkt(kum([](const Ledningsknekk& k) { return k.GiHoeydeBunn(); })),
         .set = endre(kumverdi([](Ledningsknekk& k, double v) { k.SettHoeydeBunn(v); })),
         .blankClears = true},
        // The manhole's depth, from top to bottom.
        {.heading = kDybde,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = punkt(kum([](const Ledningsknekk& k) { return k.GiHoeydeTopp() - k.GiHoeydeBunn(); }))},
        {.heading = kRoerhoeydeForegaaende,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = punkt([](const Ledningsknekk& k) -> CellValue {
             if (!k.HarRoerhoeydeForegaaende()) return {};
             return k.GiRoerhoeydeForegaaende();
         }),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) {
             // A blank switches the height off through its flag, which keeps "no height" apart
             // from a height of 0.
             if (!inn.number) k.SettHarRoerhoeydeForegaaende(false);
             else k.SettRoerhoeydeForegaaende(*inn.number);
         }),
         .blankClears = true},
        {.heading = kRoerhoeydePaafoelgende,
         .unit = "m",
         .format = F::Typed(Hoeyde),
         .get = punkt([](const Ledningsknekk& k) -> CellValue {
             if (!k.HarRoerhoeydePaafoelgende()) return {};
             return k.GiRoerhoeydePaafoelgende();
         }),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) {
             // Same rule as for the height on the preceding side: blank means no value, not 0.
             if (!inn.number) k.SettHarRoerhoeydePaafoelgende(false);
             else k.SettRoerhoeydePaafoelgende(*inn.number);
         }),
         .blankClears = true},
        // A blank dimension ends the pipe at the point.
        {.heading = kDimensjon,
         .unit = "mm",
         .format = F::Fixed(5, 0, PSL::RoadQuantity::PipeDimension),
         .get = punkt(videre([](const Ledningsknekk& k) { return double(k.GiDimensjon()); })),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) {
             if (!inn.number) k.SettPaafoelgendeLedning(false);
             else k.SettDimensjon(static_cast<int>(std::lround(*inn.number)));
         }),
         .blankClears = true},
        {.heading = kMateriell,
         .format = F::Text(100),
         .get = punkt(videre([](const Ledningsknekk& k) { return k.GiMateriell(); })),
         .set = endre([](Ledningsknekk& k, const CellInput& inn) { k.SettMateriell(inn.text); })},
        {.heading = kFall,
         .unit = "‰",
         .format = F::Typed(Promille),
         .get = strekning([this](double s) { return ledning_->GiFall(s) * 1000.0; })},
        {.heading = kLengde,
         .unit = "m",
         .format = F::Typed(Avstand),
         .get = strekning([this](double s) { return ledning_->GiRoerlengde(s); })},
        {.heading = kVinkel,
         .unit = "°",
         .format = F::Shown(7, 2),
         .get = knekkvinkel([this](unsigned i) { return ledning_->GiVinkel(i); })},
        {.heading = kRetningsendring,
         .unit = "°",
         .format = F::Shown(7, 2),
         .get = knekkvinkel([this](unsigned i) { return ledning_->GiRetningsendring(i); })},
    };
}

// The dialog is given this table's pipe and has the table as its parent.
QWidget* LedningView::LagTilfoeyDlg() { return new KnekkTilfoeyDlg(*ledning_, this); }

void LedningView::EndreRad(int row) {
    // Rejects the negative row that stands for no selection as well as rows past the end.
    if (row < 0 || static_cast<unsigned>(row) >= ledning_->GiAntall()) return;
    KnekkEndreDlg dlg(*ledning_, static_cast<unsigned>(row), this);
    dlg.Execute();
}

// Tells the caller whether the point was removed; a refused command gives false and no message.
bool LedningView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        LedningerHandling::SlettLedningsknekk c(*ledning_, static_cast<unsigned>(row));
        Utfoer(c);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Ignores rows outside the list, so Notify can name neighbours without checking each against the
// list's length.
void LedningView::TegnRad(int row) {
    if (row >= 0 && row < GetList()->Count()) GetList()->InvalidateItem(row);
}

bool LedningView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // View messages are dealt with first, and one that is handled there never reaches the table.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    // The base class brings the rows up to date first, so the row numbers used below are those
    // after the change.
    const bool behandlet = TabellViewT::Notify(event, item);
    // The computed columns of a row depend on its neighbours.
    const int n = static_cast<int>(ledning_->GiAntall());
    switch (event - Ledning::kHendelsesbase) {
    case TabellDocBase::kTilfoeyd:
    case TabellDocBase::kSlettet: {
        // The fall and length of the row before run to the next point, which is now a different
        // one, so that row is redrawn.
        const int i = static_cast<int>(item);
        if (i > 0) TegnRad(i - 1);
        break;
    }
    case TabellDocBase::kEndret: {
        // The message carries two row numbers, where the point was and where it is now; they
        // differ when the edit moved it in the order.
        const int* fraTil = platform::notifyPointer<const int>(item);
        const int a = fraTil[0], b = fraTil[1];
        if (a != b) {
            // Finds the gap the point left, in the new numbering. Moved from 5 to 2, its old
            // neighbours 4 and 6 are now rows 5 and 6, and a2 = 6 redraws those two. Moved from 2
            // to 5, they are rows 1 and 2, and a2 = 2 does the same.
            const int a2 = a >= b ? a + 1 : a;
            if (a2 > 0) TegnRad(a2 - 1);
            if (a2 < n) TegnRad(a2);
        }
        // Next the neighbours at the new place, whose stretches and angles now involve the moved
        // point.
        if (b > 0) TegnRad(b - 1);
        if (b < n - 1) TegnRad(b + 1);
        break;
    }
    default: break;
    }
    return behandlet;
}

// Passed up because the window title belongs to the owner, which composes its own text and ignores
// this one.
void LedningView::SetDocTitle(const std::string& title) {
    if (eier_) eier_->SetDocTitle(title);
}

// Lets the shared row functions read profile numbers without knowing the pipe. The function holds
// this, so it may not be kept longer than the view.
RadProfilnummer LedningView::Stasjon() const {
    return [this](unsigned i) { return ledning_->Element(i).GiProfilnummer(); };
}

int LedningView::FinnNaermeste(double s) const { return NaermesteRad(ledning_->GiAntall(), Stasjon(), s); }

// Answers another window's question with the position of the current row.
bool LedningView::Svar(SyncInfo& info) {
    return SvarRadProfilnummer(info, GetCurrentRow(), ledning_->GiAntall(), Stasjon());
}

// Moves to the row that matches a received position; a negative result means there is nothing to
// move to.
void LedningView::Motta(const SyncInfo& info) {
    const int rad = MottaRadProfilnummer(info, GetCurrentRow(), ledning_->GiAntall(), Stasjon());
    if (rad < 0) return;
    GetList()->SetSelIndex(rad);
    ShowCurrentCell();
}

// Asks the other windows where they are and goes there if one of them answers.
void LedningView::Synkroniser() {
    SyncProfilnummer p;
    if (SpoerSync(p)) Motta(p);
}

void LedningView::CurrentCellChanged() {
    SendRadProfilnummer(*this, GetCurrentRow(), ledning_->GiAntall(), Stasjon());
}

// ------------------------------------------------------------------ the sheets

platform::ActionTable LedningerView::Handlinger(LedningerView* v) {
    using platform::ActionEntry;
    // Called without a view, this gives the plain table of names and shortcuts, used for the menu
    // and the accelerators. Called with one, it gives the same commands bound to that view's
    // methods.
    auto k = [](QKeyCombination key) { return std::vector<QKeySequence>{QKeySequence(key)}; };
    platform::ActionTable t{
        ActionEntry(CM_TILFOEYKNEKK, "&Tilføy kum/knekk...", k(Qt::CTRL | Qt::Key_T)),
        ActionEntry(CM_SLETTKNEKK, "&Slett kum/knekk", k(Qt::Key_Delete)),
        ActionEntry(CM_ENDREKNEKK, "&Endre kum/knekk...",
                    {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_Return),
                     QKeySequence(Qt::CTRL | Qt::Key_Enter)}),
        ActionEntry(CM_NYLEDNING, "&Ny ledning...", k(Qt::CTRL | Qt::Key_N)),
        ActionEntry(CM_FJERNLEDNING, "Fjern le&dning", k(Qt::CTRL | Qt::Key_D)),
        ActionEntry(CM_EGENSKAPER, "Egenskaper for &ledning...", k(Qt::CTRL | Qt::Key_L)),
        ActionEntry(CM_FLYTT, "&Flytt ledning...", k(Qt::CTRL | Qt::Key_F)),
        ActionEntry(CM_KOPIER, "&Kopier ledning...", k(Qt::CTRL | Qt::Key_K)),
        ActionEntry(CM_LEDNINGSLISTE, "Ledn&ingsliste...", k(Qt::CTRL | Qt::Key_I)),
        ActionEntry(CM_NESTE, "", k(Qt::CTRL | Qt::Key_PageDown)),
        ActionEntry(CM_FORRIGE, "", k(Qt::CTRL | Qt::Key_PageUp)),
    };
    if (!v) return t;
    // The commands that act on a pipe need a selected sheet. New pipe and the pipe list have no
    // such condition and so work in an empty view as well.
    auto ark = [v](platform::CommandEnabler& ce) { ce.Enable(v->Valgt() >= 0); };
    platform::ActionTable bundet;
    // The point commands are the point table's: declared here, answered there.
    for (int id : {CM_TILFOEYKNEKK, CM_SLETTKNEKK, CM_ENDREKNEKK}) bundet.Add(t.Get(id));
    bundet.Add(t.Get(CM_NYLEDNING).With([v] { v->CmNyLedning(); }));
    bundet.Add(t.Get(CM_FJERNLEDNING).With([v] { v->CmFjernLedning(); }, ark));
    bundet.Add(t.Get(CM_EGENSKAPER).With([v] { v->CmEgenskaper(); }, ark));
    bundet.Add(t.Get(CM_FLYTT).With([v] { v->CmFlytt(); }, ark));
    bundet.Add(t.Get(CM_KOPIER).With([v] { v->CmKopier(); }, ark));
    bundet.Add(t.Get(CM_LEDNINGSLISTE).With([v] { v->CmLedningsliste(); }));
    bundet.Add(t.Get(CM_NESTE).With([v] { v->CmNeste(); }));
    bundet.Add(t.Get(CM_FORRIGE).With([v] { v->CmForrige(); }));
    return bundet;
}

LedningerView::LedningerView(Ledninger& ledninger, QWidget* parent)
    : QWidget(parent), ledninger_(&ledninger), faner_(new tkl::owl::TNoteTabEx(this)) {
    setObjectName(kNavn);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    tkl::owl::SetControlId(faner_, 101);
    faner_->setDrawBase(false);
    faner_->setShape(QTabBar::RoundedSouth);
    // Lets eventFilter see mouse presses on the tabs before the tab bar does.
    faner_->installEventFilter(this);
    Handlinger(this).Bind(*this);
    Handlinger().InstallAccelerators(this);
    // Fyll takes out and puts in tabs one at a time, and the current tab changes on the way. The
    // flag stops a table from being built for each of those passing states.
    QObject::connect(faner_, &QTabBar::currentChanged, this, [this] {
        if (!fyller_) VisTabell();
    });
    // The index is -1 for a double click beside the tabs.
    QObject::connect(faner_, &QTabBar::tabBarDoubleClicked, this, [this](int i) {
        if (i >= 0) CmEgenskaper();
    });
    // From here on the document's changes arrive in Notify; the destructor detaches again.
    ledninger.AttachView(*this);
    resize(980, 400);
    // Fyll holds back the tab signal, so VisTabell has to be called after it, here and in Notify.
    Fyll(0);
    VisTabell();
}

LedningerView::~LedningerView() {
    // The table's destructor writes to tabell_ and tabellHaddeFokus_ in this object. Left to Qt's
    // deletion of child widgets, it would run after those members were gone.
    delete tabell_;
    if (platform::Document* d = GetDocument()) d->DetachView(*this);
}

// Checks the tab against the document as well, since the two can differ until the tabs are
// rebuilt. With tab 3 selected and only three pipes left, the result is -1.
int LedningerView::Valgt() const {
    const int c = faner_->GetSel();
    return c >= 0 && static_cast<unsigned>(c) < ledninger_->GiAntall() ? c : -1;
}

// Rebuilds all the tabs and selects the wanted one, held within range: with three pipes, 5 selects
// tab 2 and -1 selects tab 0. The table is not touched.
void LedningerView::Fyll(int oensket) {
    fyller_ = true;
    while (faner_->count() > 0) faner_->removeTab(faner_->count() - 1);
    const int n = static_cast<int>(ledninger_->GiAntall());
    for (int i = 0; i < n; ++i) faner_->Add(ledninger_->Element(static_cast<unsigned>(i)).GiNavn());
    if (n > 0) faner_->SetSel(oensket >= n ? n - 1 : oensket < 0 ? 0 : oensket);
    faner_->setVisible(n > 0);
    fyller_ = false;
    // The tab strip may have been shown or hidden, which changes the room left for the table.
    Plasser();
}

void LedningerView::VisTabell() {
    const int c = Valgt();
    // Compares the pipe itself and not its number, so the table stays when pipes are added or
    // removed in front of it and only its tab number has changed.
    if (tabell_ && (c < 0 || &tabell_->GiLedning() != &ledninger_->Element(static_cast<unsigned>(c)))) {
        // The focus must be noted before the delete, which takes the focused widget away.
        const bool fokus = tabell_->hasFocus() || tabell_->isAncestorOf(QApplication::focusWidget());
        // The table's destructor sets tabell_ to null, and the test that follows depends on it to
        // build the new table.
        delete tabell_;
        tabellHaddeFokus_ = fokus;
    }
    if (!tabell_ && c >= 0) {
        tabell_ = new LedningView(ledninger_->Element(static_cast<unsigned>(c)), *this);
        tabell_->SetupWindow();
        // The pipe's table goes where the other windows stand once the event loop runs.
        PostSynkroniser(tabell_);
        tabell_->show();
        Plasser();
        // The new table takes the focus if the old one had it or if it lies elsewhere in this
        // view, such as on the tabs. Otherwise the focus stays in the other window.
        if (tabellHaddeFokus_ || isAncestorOf(QApplication::focusWidget())) tabell_->setFocus();
        tabellHaddeFokus_ = false;
    }
    // Done even when the table was kept, because the pipe may have been renamed.
    OppdaterTittel();
}

void LedningerView::Plasser() {
    // isHidden reports only an explicit hide. isVisible would also be false before the view itself
    // is shown, as during construction, and the tabs would then get no height.
    const int h = !faner_->isHidden() ? std::max(faner_->sizeHint().height(),
                                                 tkl::owl::LayoutUnitsY(font(), 16))
                                      : 0;
    faner_->setGeometry(0, height() - h, width(), h);
    // The table gets what the strip leaves: in a view 400 high with a strip of 24, it is 376 high
    // and the strip starts at y = 376.
    if (tabell_) tabell_->setGeometry(0, 0, width(), height() - h);
}

void LedningerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Plasser();
}

void LedningerView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // With no pipe there is no table, and the view keeps the focus so that its shortcuts still
    // have a target.
    if (tabell_) tabell_->setFocus();
}

void LedningerView::contextMenuEvent(QContextMenuEvent* event) {
    // An open table shows its own menu, where the point commands are answered. The view's menu is
    // for when there are no pipes; the point commands appear there without a handler.
    if (tabell_) {
        tabell_->ShowContextMenu(tabell_->mapFromGlobal(event->globalPos()));
        return;
    }
    Handlinger(this).ShowContextMenu(
        platform::ActionTable::Layout({CM_TILFOEYKNEKK, CM_SLETTKNEKK, CM_ENDREKNEKK, 0, CM_NYLEDNING, CM_FJERNLEDNING,
                                       CM_EGENSKAPER, 0, CM_FLYTT, CM_KOPIER, 0, CM_LEDNINGSLISTE}),
        event->globalPos(), this);
}

bool LedningerView::eventFilter(QObject* o, QEvent* e) {
    if (o == faner_ && e->type() == QEvent::MouseButtonPress) {
        // A right click selects the tab it lands on before the shortcut menu opens.
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            const int i = faner_->tabAt(m->position().toPoint());
            if (i >= 0) faner_->SetSel(i);
        }
    }
    // The press is not consumed here, so the tab bar still handles it in the usual way.
    return QWidget::eventFilter(o, e);
}

// Gives the fixed word alone, or the word, a colon and the pipe's name when a table is shown.
void LedningerView::OppdaterTittel() {
    std::string t = tkl::LoadStringA(12730);  // "Ledning"
    if (tabell_) t += ": " + tabell_->GiLedning().GiNavn();
    setWindowTitle(platform::toQt(t));
}

void LedningerView::SetDocTitle(const std::string&) { OppdaterTittel(); }

bool LedningerView::Notify(int event, platform::NotifyItem item) {
    // The tab bar still has the order from before the change, so c is the old number of the
    // selected pipe. The cases below work out its new number before Fyll rebuilds the tabs.
    const int c = faner_->GetSel();
    switch (event - Ledninger::kHendelsesbase) {
    case TabellDocBase::kTilfoeyd: {
        const int i = static_cast<int>(item);
        // A pipe added at or before the selected one pushes it one place on: with tab 2 selected
        // and an insertion at 1, the same pipe is tab 3.
        Fyll(c >= i ? c + 1 : c);
        VisTabell();
        return true;
    }
    case TabellDocBase::kSlettet: {
        const int i = static_cast<int>(item);
        // Removing an earlier pipe moves the selection one back. Removing the selected one keeps
        // the number, so the next pipe is shown, or the new last one after Fyll limits it.
        Fyll(i < c ? c - 1 : c);
        VisTabell();
        return true;
    }
    case TabellDocBase::kEndret: {
        const int* fraTil = platform::notifyPointer<const int>(item);
        int ny = c;
        // A null pointer means that no move is given, and the selection keeps its number.
        if (fraTil) {
            const int a = fraTil[0], b = fraTil[1];
            // The selection follows its pipe. With tab 2 selected, a move of that pipe from 2 to 0
            // selects 0; another pipe moved from 4 to 1 pushes it to 3; one moved from 0 to 3 lets
            // it slip back to 1. A move that does not pass the selected pipe leaves the number as
            // it is.
            if (c == a) ny = b;
            else if (c < a && c >= b) ny = c + 1;
            else if (a < c) ny = b >= c ? c - 1 : c;
        }
        Fyll(ny);
        VisTabell();
        // VisTabell keeps the table when the pipe is the same, so its contents are repainted here.
        if (tabell_) tabell_->GetList()->update();
        return true;
    }
    case TabellDocBase::kToemt:
        // With no pipes left, Fyll removes and hides the tabs and VisTabell deletes the table.
        Fyll(c);
        VisTabell();
        return true;
    default: return false;
    }
}

void LedningerView::CmNyLedning() {
    // At most one such dialog is open at a time; asking again brings the open one forward.
    if (tilfoeyDlg_) {
        tilfoeyDlg_->activateWindow();
        return;
    }
    auto* dlg = new LedningTilfoeyDlg(*ledninger_, this);
    // The dialog deletes itself when closed, so it must not be deleted by hand, and tilfoeyDlg_
    // has to be null by then for the test above to hold.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    tilfoeyDlg_ = dlg;
    dlg->Create();
}

void LedningerView::CmFjernLedning() {
    const int c = Valgt();
    if (c < 0) return;
    // A refused removal is passed over silently; the tabs change only when the document reports a
    // change.
    try {
        LedningerHandling::SlettLedning k(*ledninger_, static_cast<unsigned>(c));
        Utfoer(k);
    } catch (const std::runtime_error&) {
    }
}

void LedningerView::CmEgenskaper() {
    const int c = Valgt();
    if (c < 0) return;
    LedningEndreDlg dlg(*ledninger_, static_cast<unsigned>(c), this);
    dlg.Execute();
}

void LedningerView::CmFlytt() {
    const int c = Valgt();
    if (c < 0) return;
    PlasseringDlg dlg(this, 4902, *ledninger_, static_cast<unsigned>(c), true);
    // Valg is negative when OK was given with no row selected, and nothing is done then.
    if (dlg.Execute() != StandardDialog::IDOK || dlg.Valg() < 0) return;
    // The list leaves the pipe out, so the row it opens on (before the pipe that
    // follows it) is where the pipe is: no move, no command.
    if (dlg.Valg() == c) return;
    try {
        LedningerHandling::FlyttLedning k(*ledninger_, static_cast<unsigned>(c), static_cast<unsigned>(dlg.Valg()));
        Utfoer(k);
    } catch (const std::runtime_error&) {
    }
}

// The list includes the pipe itself here, so choosing its own row is a real request and puts the
// copy in front of the original. Unlike a move, a refused copy shows a message.
void LedningerView::CmKopier() {
    const int c = Valgt();
    if (c < 0) return;
    PlasseringDlg dlg(this, 4957, *ledninger_, static_cast<unsigned>(c), false);
    if (dlg.Execute() != StandardDialog::IDOK || dlg.Valg() < 0) return;
    try {
        LedningerHandling::KopierElement k(*ledninger_, static_cast<unsigned>(c), static_cast<unsigned>(dlg.Valg()));
        Utfoer(k);
    } catch (const std::runtime_error&) {
        VisMelding(this, kTekstLedningFinnes);
    }
}

void LedningerView::CmLedningsliste() {
    ApplicationServices::Required("LedningerView").OpenView(LedningListeView::kKlasse);
}

void LedningerView::CmNeste() {
    // Sends the tab bar an arrow key so that its own key handling picks the neighbouring tab; the
    // resulting currentChanged signal brings up the table. sendEvent finishes before it returns,
    // so the event can live on the stack.
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(faner_, &e);
}

void LedningerView::CmForrige() {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(faner_, &e);
}

// ------------------------------------------------------------------ 4902 / 4957

PlasseringDlg::PlasseringDlg(QWidget* parent, int ressurs, Ledninger& ledninger, unsigned ledning, bool flytt)
    : StandardDialog(parent, ressurs),
      ledninger_(ledninger),
      ledning_(ledning),
      flytt_(flytt),
      valg_(static_cast<int>(ledning)) {
    // One class serves both moving and copying: flytt chooses the title here and whether
    // SetupWindow leaves the pipe out of the list.
    setWindowTitle(platform::toQt(tkl::LoadStringA(flytt ? 12763 : 12764)));
    auto* navn = new QLineEdit(this);
    tkl::owl::SetControlId(navn, 101);
    navn->setReadOnly(true);
    // An index past the end gives an empty name instead of a lookup.
    navn->setText(platform::toQt(ledning < ledninger.GiAntall() ? ledninger.Element(ledning).GiNavn() : ""));
    liste_ = new QListWidget(this);
    tkl::owl::SetControlId(liste_, 1001);
    auto* g = new QGridLayout;
    auto* ln = new QLabel(platform::toQt("Led&ning:"), this);
    ln->setBuddy(navn);
    auto* ll = new QLabel(platform::toQt("&Før ark:"), this);
    ll->setBuddy(liste_);
    g->addWidget(ln, 0, 0);
    g->addWidget(navn, 0, 1);
    g->addWidget(ll, 1, 0, Qt::AlignTop);
    g->addWidget(liste_, 1, 1);
    auto* hoved = new QHBoxLayout(this);
    hoved->addLayout(g, 1);
    hoved->addLayout(KnappeKolonne(this));
    // Goes through EvCommand like the OK button, so the chosen row is recorded in valg_ first.
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { EvCommand(IDOK); });
}

void PlasseringDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    liste_->clear();
    // Moving B in A, B, C, D lists A, C, D and the end row. Row 1, before C, is where B already
    // is; row 3, the end, puts it last. The row number is passed on as the new position.
    for (unsigned i = 0; i < ledninger_.GiAntall(); ++i)
        if (!flytt_ || i != ledning_) liste_->addItem(platform::toQt(ledninger_.Element(i).GiNavn()));
    // The extra row stands for the place after the last pipe, which no name in a "before" list can
    // express.
    liste_->addItem(QStringLiteral("."));
    liste_->setCurrentRow(std::min(valg_, liste_->count() - 1));
}

void PlasseringDlg::EvCommand(int id) {
    // The row is read before the base class handles the command; it is -1 if no row is current. On
    // any other command valg_ keeps its former value.
    if (id == IDOK) valg_ = liste_->currentRow();
    StandardDialog::EvCommand(id);
}
