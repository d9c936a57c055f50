/*
 * Shows one surface of a cross-section as a point table, with a method selector above it and
 * surface tabs below. The document decides what is shown: a tab change, a move to another
 * cross-section and several notifications end in VisTabell, which keeps, reuses or rebuilds the
 * table and refills the selector from the boundary it finds. A newly chosen method goes the other
 * way, as a command through the history. fyller_ is set while code changes the controls, so that
 * their signals are not taken for a user's choice. An open add dialog is carried from table to
 * table.
 */
#include "cross_section/ui/gui/TverrprofilDataView.h"

#include "core/action/History.h"
#include "core/gui/TabellView.h"
#include "cross_section/model/commands/TverrprofilHandling.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "ground/boundaries/gui/LagskilleTabellView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>

namespace {

// Selector texts 4511-4516: "(Ikke reg.)", "Kart", "Nivellement", "Waterstang",
// "Skråmål", "Bordybde"; entry k of the full list stands for method k.
constexpr int kIkkeRegistrert = 4511;

}  // namespace

TverrprofilDataView::TverrprofilDataView(EnkeltTverrprofil& tverrprofil, QWidget* parent, int flate,
                                         bool tilfoeyDlgAapen, QPoint posisjon)
    : TFontAwareLayoutWindow(parent),
      TWindowUtilities(this),
      etikett_(new QLabel(platform::toQt(tkl::LoadStringA(kEtikett)), this)),
      metode_(new QComboBox(this)),
      faner_(new tkl::owl::TNoteTabEx(this)),
      flate_(flate),
      tilfoeyDlgAapen_(tilfoeyDlgAapen),
      tilfoeyDlgPosisjon_(posisjon) {
    setObjectName(kNavn);
    setFont(tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    tkl::owl::SetControlId(metode_, kMetode);
    tkl::owl::SetControlId(faner_, kFaner);
    metode_->setEditable(false);
    metode_->setMaxVisibleItems(6);
    handlinger_ = {
        {CM_HJELP, "Hjelp", {QKeySequence(Qt::Key_F1)}, "", [this] { CmHjelp(); }},
        {CM_BYTTFOKUS, "Bytt fokus", {QKeySequence(Qt::Key_Tab)}, "", [this] { CmByttFokus(); }},
    };
    handlinger_.Bind(*this);
    // F1 comes from the viewer around the view, Tab through the focus chain
    // (focusNextPrevChild): a second shortcut on the same key would make both
    // ambiguous.
    connect(metode_, &QComboBox::activated, this, [this](int valg) { EvRegistreringsmetodeValgt(valg); });
    // Unlike activated on the selector, currentChanged also fires when code changes the tabs, so
    // EvFaneValgt has to check fyller_.
    connect(faner_, &QTabBar::currentChanged, this, [this](int fane) { EvFaneValgt(fane); });
    // Must come before VisTabell, which finds the cross-section through GetDocument and would
    // otherwise build no table.
    tverrprofil.AttachView(*this);
    // Set-up: tabs, then the table of the current surface.
    LagFaner();
    VisTabell();
    Plasser();
}

TverrprofilDataView::~TverrprofilDataView() {
    // The table is a child widget, and QWidget's destructor would delete it only after the members
    // of this class are gone. Deleting it here lets it go while the view is still whole and
    // attached.
    delete tabell_.data();
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

EnkeltTverrprofil* TverrprofilDataView::GiTverrprofil() const {
    return dynamic_cast<EnkeltTverrprofil*>(GetDocument());
}

// The surface index is left alone, so VisTabell looks up the same surface in the new cross-section
// and can reuse the table view if the boundary is of the same kind.
void TverrprofilDataView::SettDokument(EnkeltTverrprofil& t) {
    if (GetDocument() == &t) return;
    t.AttachView(*this);  // leaves the old cross-section
    VisTabell();
}

// Surface 0 gets the four entries from kKart to kSkraamaal, texts 4512 to 4515; the other surfaces
// get the full six from kIngen to kBordybde.
std::vector<std::string> TverrprofilDataView::Metoder(int flate) {
    std::vector<std::string> liste;
    for (int k = flate == 0 ? kKart : kIngen; k <= (flate == 0 ? kSkraamaal : kBordybde); ++k)
        liste.push_back(tkl::LoadStringA(kIkkeRegistrert + k));
    return liste;
}

// The terrain list lacks the entry for method 0, so its entries lie one below the methods: entry 2
// is method 3 there, but method 2 on the other surfaces.
int TverrprofilDataView::MetodeFraValg(int flate, int valg) { return flate == 0 ? valg + 1 : valg; }

// Inverse of MetodeFraValg. A terrain without a boundary (method 0) gives -1, which QComboBox
// takes as no selection.
int TverrprofilDataView::ValgFraMetode(int flate, int metode) { return flate == 0 ? metode - 1 : metode; }

int TverrprofilDataView::AktuellMetode() const {
    EnkeltTverrprofil* t = GiTverrprofil();
    return t ? EnkeltTverrprofil::LagskilleType(t->GiLagskille(flate_)) : kIngen;
}

void TverrprofilDataView::LagFaner() {
    // The first tab added becomes current and fires currentChanged(0). Without the flag that would
    // reset a starting surface of 1 or 2 to 0 before SetSel has used it.
    fyller_ = true;
    while (faner_->count() > 0) faner_->removeTab(0);
    for (int n = 0; n < kAntallFlater; ++n) faner_->Add(EnkeltTverrprofil::GiFlatenavn(n));
    if (flate_ != 1 && flate_ != 2) flate_ = 0;
    faner_->SetSel(flate_);
    fyller_ = false;
}

void TverrprofilDataView::FyllRegistreringsmetoder() {
    fyller_ = true;
    metode_->clear();
    for (const std::string& m : Metoder(flate_)) metode_->addItem(platform::toQt(m));
    metode_->setCurrentIndex(ValgFraMetode(flate_, AktuellMetode()));  // -1: none
    fyller_ = false;
}

void TverrprofilDataView::EvRegistreringsmetodeValgt(int valg) {
    if (fyller_) return;
    EnkeltTverrprofil* t = GiTverrprofil();
    if (!t) return;
    int gammel = AktuellMetode();
    const int ny = MetodeFraValg(flate_, valg);
    if (ny != gammel) {
        KorrigertLagskille* b = t->GiLagskille(flate_);
        // An empty boundary is replaced without a question, as no points are lost.
        const bool spoer = b && b->HarPunkter();
        if (!spoer || platform::ConfirmOverwrite(tkl::LoadStringA(kSpoersmaal), tkl::LoadStringA(kOverskrift),
                                                 platform::MB_YESNO | platform::MB_ICONQUESTION, UtilityWindow())) {
            // The old table goes before the command replaces the boundary it shows. This also
            // blanks the selector, which is why the index is set again further down, and notes an
            // open add dialog for the next table.
            FjernTabell();
            std::unique_ptr<KorrigertLagskille> nytt = t->OpprettLagskille(flate_, ny);
            TverrprofilHandling::SettLagskille kommando(*t, flate_, nytt.get());
            Action::GlobalHistory::Instance()->Execute(kommando);
            gammel = ny;
        }
    }
    // After a refusal the selector shows the method that stays.
    fyller_ = true;
    metode_->setCurrentIndex(ValgFraMetode(flate_, gammel));
    fyller_ = false;
    // The command's notification (135) normally built the new table already.
    if (!tabell_) VisTabell();
}

void TverrprofilDataView::EvFaneValgt(int fane) {
    // QTabBar reports -1 when no tab is left, and that must not become a surface index.
    if (fyller_ || fane < 0 || fane == flate_) return;
    flate_ = fane;
    VisTabell();
}

// Takes the table out of the view and leaves the selector blank, so callers have to refill it
// afterwards. Without a table the stored add dialog state is untouched: a dialog open on one tab
// survives a visit to a tab with no boundary and opens again on return.
void TverrprofilDataView::FjernTabell() {
    if (tabell_) {
        QWidget* dlg = tabell_->GetDocument() ? tabell_->GiTilfoeyDlg() : nullptr;
        tilfoeyDlgAapen_ = dlg != nullptr;
        if (dlg) tilfoeyDlgPosisjon_ = dlg->frameGeometry().topLeft();
        // Later: the table may be the window whose command led here.
        TabellViewBase* tabell = tabell_.data();
        // Cleared first, so that whatever closing the dialog sets off finds no current table in
        // this view.
        tabell_ = nullptr;
        if (tabell->GetDocument()) tabell->LukkTilfoeyDlg();
        tabell->hide();
        tabell->setParent(nullptr);
        tabell->deleteLater();
    }
    fyller_ = true;
    metode_->setCurrentIndex(-1);
    fyller_ = false;
}

void TverrprofilDataView::VisTabell() {
    // The table of the boundary shown stays; another boundary of the same kind is
    // shown in the same table view (it keeps its frozen state, its place and its
    // column widths), one of another kind gets a new table; an open add dialog is
    // opened again where it stood.
    EnkeltTverrprofil* t = GiTverrprofil();
    KorrigertLagskille* b = t ? t->GiLagskille(flate_) : nullptr;
    // Same boundary: refreshing the rows is enough, and the table widget with its add dialog
    // stays.
    if (tabell_ && b && tabell_->GetDocument() && tabell_->GetDocument() == b->GiDokument()) {
        tabell_->Fyll();
        FyllRegistreringsmetoder();
        return;
    }
    if (BrukTabellenIgjen(b)) {
        FyllRegistreringsmetoder();
        return;
    }
    // Also the way for a surface without a boundary: LagTabell then makes nothing, and the
    // selector shows the first entry, or a blank on the terrain.
    FjernTabell();
    LagTabell();
    FyllRegistreringsmetoder();
}

bool TverrprofilDataView::BrukTabellenIgjen(KorrigertLagskille* b) {
    auto* visning = dynamic_cast<LagskilleTabellVisning*>(tabell_.data());
    if (!visning || !b || !tabell_->GetDocument()) return false;
    // Both the dialog and its place are read before the switch, which closes the dialog.
    // Afterwards dlg serves only as a flag and must not be dereferenced.
    QWidget* dlg = tabell_->GiTilfoeyDlg();
    const QPoint sted = dlg ? dlg->frameGeometry().topLeft() : QPoint();
    if (!visning->VisLagskille(*b)) return false;
    // The old table's add dialog closed with the switch: it opens on the new one.
    if (dlg) tabell_->AapneTilfoeyDlg(sted);
    return true;
}

void TverrprofilDataView::LagTabell() {
    EnkeltTverrprofil* t = GiTverrprofil();
    KorrigertLagskille* b = t ? t->GiLagskille(flate_) : nullptr;
    if (b) {
        std::unique_ptr<platform::View> visning = b->LagTabellView();
        // Ownership is released only once the cast succeeds; from setParent on, Qt's parent holds
        // the table. A view of another type is destroyed by the unique_ptr.
        if (auto* tabell = dynamic_cast<TabellViewBase*>(visning.get())) {
            visning.release();
            tabell_ = tabell;
            tabell->setParent(this);
            tkl::owl::SetControlId(tabell, kTabell);
            // A frozen viewer's new table neither follows nor leads, from the start
            // (before it is shown and asks the others where they are).
            if (auto* sync = dynamic_cast<SyncWindow*>(tabell); sync && ErFrosset()) sync->SettFrosset(true);
            Plasser();
            // A widget given a new parent is hidden until shown explicitly.
            tabell->show();
        }
    }
    Plasser();
    update();
    // The request is spent only when a table exists to open the dialog on; otherwise it waits for
    // the next one.
    if (tabell_ && tilfoeyDlgAapen_) {
        tabell_->AapneTilfoeyDlg(tilfoeyDlgPosisjon_);
        tilfoeyDlgAapen_ = false;
    }
}

void TverrprofilDataView::FontChanged() { Plasser(); }

void TverrprofilDataView::resizeEvent(QResizeEvent*) { Plasser(); }

// Places label and selector at the top, the tabs along the bottom and the table in between. With a
// height of 200, tabs of 30 and a table top of 32, the table gets 138. The max with 0 keeps sizes
// from going negative in a very small window. Works without a table too, as during construction.
void TverrprofilDataView::Plasser() {
    const QFont& f = font();
    QRect etikett = tkl::owl::LayoutRect(f, 2, 4, 64, 10);
    etikett.setWidth(std::max(etikett.width(), etikett_->sizeHint().width()));
    etikett_->setGeometry(etikett);
    const int x = etikett.right() + 1 + tkl::owl::LayoutUnitsX(f, 2);
    const int topp = tkl::owl::LayoutUnitsY(f, 2);
    metode_->setGeometry(x, topp, std::max(0, width() - tkl::owl::LayoutUnitsX(f, 4) - x),
                         metode_->sizeHint().height());
    const int faneH = std::max(tkl::owl::LayoutUnitsY(f, 16), faner_->sizeHint().height());
    faner_->setGeometry(0, height() - faneH, width(), faneH);
    const int tabellTopp = std::max(tkl::owl::LayoutUnitsY(f, 16), metode_->geometry().bottom() + 2);
    if (tabell_) tabell_->setGeometry(0, tabellTopp, width(), std::max(0, height() - faneH - tabellTopp));
}

void TverrprofilDataView::CmHjelp() { tkl::HelpApp::ShowContext(kHjelpekontekst); }

// Focus goes to the table only when it is in the selector and a table exists; from anywhere else
// it goes to the selector.
void TverrprofilDataView::CmByttFokus() {
    QWidget* fokus = QApplication::focusWidget();
    if (tabell_ && fokus && (fokus == metode_ || metode_->isAncestorOf(fokus)))
        tabell_->setFocus(Qt::TabFocusReason);
    else if (tabell_ && fokus && (fokus == tabell_ || tabell_->isAncestorOf(fokus)))
        metode_->setFocus(Qt::TabFocusReason);
    else
        metode_->setFocus(Qt::TabFocusReason);
}

// The direction is ignored, since with two stops Tab and Shift+Tab lead to the same place.
// Returning true tells Qt that focus was handled, so it does not leave the view.
bool TverrprofilDataView::focusNextPrevChild(bool) {
    CmByttFokus();
    return true;
}

void TverrprofilDataView::focusInEvent(QFocusEvent* event) {
    TFontAwareLayoutWindow::focusInEvent(event);
    metode_->setFocus(event->reason());
}

bool TverrprofilDataView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    switch (event) {
    case 130:
    case 134: VisTabell(); return true;
    case 132:
        // For this event the item is the surface index; a message about a surface not on display
        // needs no work here.
        if (static_cast<int>(item) == flate_) {
            FjernTabell();
            FyllRegistreringsmetoder();
            // Falls back to the first entry, "(Ikke reg.)". The terrain has no such entry and
            // stays blank. Setting the index from code does not emit activated, so no command is
            // started.
            if (metode_->count() > 0 && metode_->currentIndex() < 0 && flate_ != 0) metode_->setCurrentIndex(0);
        }
        return true;
    case 135:
        // The table stays when the surface still has the boundary it shows.
        VisTabell();
        return true;
    default: return false;
    }
}

void TverrprofilDataView::SetDocTitle(const std::string& title) {
    setWindowTitle(platform::toQt(tkl::LoadStringA(kTittel) + " " + title));
}

// Passes the state down only when the table differs, while BarnFrysEndret passes it up only when
// the view differs. The two checks stop the calls from going round once both agree.
void TverrprofilDataView::SettFrosset(bool frosset) {
    SyncWindow::SettFrosset(frosset);
    if (auto* sync = dynamic_cast<SyncWindow*>(tabell_.data()); sync && sync->ErFrosset() != frosset)
        sync->SettFrosset(frosset);
}

void TverrprofilDataView::FrysEndret() { ProfilnummerNavigasjon::VarsleFrysEndret(this, ErFrosset()); }

void TverrprofilDataView::BarnFrysEndret(QWidget* barn, bool frosset) {
    // A table already taken out by FjernTabell no longer matches and cannot change the view's
    // state.
    if (barn == tabell_.data() && frosset != ErFrosset()) SettFrosset(frosset);
}

TabellViewBase* TverrprofilDataView::GiTabell() const { return tabell_.data(); }
