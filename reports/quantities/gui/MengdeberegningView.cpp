/*
 * Shows the quantities of a project in a grid, one row per cross-section and a total row, under a
 * strip of tabs and above a line for a note. A tab only changes the columns: every tab reads the
 * same store, which holds one quantities record per row. The store is filled in one pass when a
 * cell first needs it and is dropped when the project reports changed data. During painting
 * nothing is computed; cells stay blank and the filling is queued on the event loop. The current
 * row is shared with other windows as a station number, which is sent, received and given as an
 * answer.
 */
#include "reports/quantities/gui/MengdeberegningView.h"

#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/persistent/Persistent.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "platform/Text.h"
#include "project/commands/ParsellHandling.h"
#include "project/document/Parsell.h"
#include "reports/quantities/gui/KorreksjonsfaktorerDlg.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/dialog/StandardDialog.h"
#include "ui/gui/services/ApplicationServices.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <typeinfo>

namespace {

using Mengder = Massebalanse::Mengder;
using Grid = MengdeTableBox;

// What a column shows: a value of the quantities record (0-36), or one of the
// mass-balance figures under the correction factors.
enum Verdi : int {
    // These are negative so that they cannot collide with an index into the record; GetCellText
    // tells the two kinds apart by the sign alone.
    kKorrigertFylling = -1,
    kSkjaering = -2,
    kKorrigertJord = -3,
    kKorrigertFjell = -4,
    kBalanse = -5,
    kAkkumulert = -6,
};

struct Kolonne {
    int overskrift;  // string id
    bool areal;      // m² rather than m³
    // An index into the quantities record when 0 or more, otherwise one of the negative Verdi
    // codes.
    int verdi;
};

// The tab texts (string ids) in tab order.
constexpr int kFanetekster[Grid::kAntallTabeller] = {2830, 2832, 2833, 2831, 2835, 2834, 2837, 2836};

// The columns after the station column of one tab.
std::vector<Kolonne> Kolonner(int tabellType) {
    switch (tabellType) {
        case 0:
            // Heading 2815 is used twice, for entry 5 as a volume and for entry 6 as an area.
            return {{2811, false, 0}, {2812, false, 1}, {2813, false, 2}, {2814, false, 3},
                    {2801, false, 4}, {2815, false, 5}, {2815, true, 6}};
        case 1:
            return {{2811, false, kKorrigertFylling}, {2816, false, kSkjaering}, {2813, false, kKorrigertJord},
                    {2814, false, kKorrigertFjell},   {2822, false, kBalanse},   {2823, false, kAkkumulert}};
        default: {
            // Tabs 2-7: the road, the left and the right sidewalk, volume then area.
            const int del = (tabellType - 2) / 2;
            const bool areal = (tabellType - 2) % 2 == 1;
            // Volume and area alternate in the record, so the area starts one entry later and each
            // layer lies two entries after the last. Tab 5, for example, gives del = 3 / 2 = 1 and
            // areal = true, so its columns read Overbygning(1, 0) + 1, + 3, + 5, + 7 and + 9.
            const int k = static_cast<int>(Mengder::Overbygning(del, 0)) + (areal ? 1 : 0);
            const int overskrifter[5] = {2817, 2818, 2824, 2819, 2825};
            std::vector<Kolonne> kolonner;
            for (int lag = 0; lag < 5; ++lag) kolonner.push_back({overskrifter[lag], areal, k + 2 * lag});
            return kolonner;
        }
    }
}

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

// Texts and keys of the grid's commands (menu and accelerator table 2800); the
// handlers are added when the grid exists.
platform::ActionTable deklarasjon() {
    // The list is built anew on each call. An entry with an empty text is declared for its keys
    // only, and Meny() leaves these out.
    return platform::ActionTable{
        {Grid::CM_VISTVERRPROFIL, "Vis tverr&profil",
         {ctrl(Qt::Key_P), QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}},
        {Grid::CM_VISTVERRPROFILDATA, "Vis tverrprofil&data", {ctrl(Qt::Key_D)}},
        {Grid::CM_VISKOSTNADER, "Vis ko&stnader"},
        {Grid::CM_KORREKSJONSFAKTORER, "&Korreksjonsfaktorer...", {ctrl(Qt::Key_K)}},
        {Grid::CM_SNARVEIMENY, "", {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::ALT | Qt::Key_F10)}},
        {tkl::owl::TTableBox::CM_EDITCUT, "", {ctrl(Qt::Key_X)}},
        {tkl::owl::TTableBox::CM_EDITCOPY, "", {ctrl(Qt::Key_C)}},
        {tkl::owl::TTableBox::CM_EDITPASTE, "", {ctrl(Qt::Key_V)}},
    };
}

}  // namespace

// ---------------------------------------------------------------------------
// The tab strip

MengdeNoteTab::MengdeNoteTab(MengdeberegningView& visning, QWidget* parent) : QTabBar(parent), visning_(visning) {
    tkl::owl::SetControlId(this, 2);
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(true);
    for (int id : kFanetekster) addTab(platform::toQt(tkl::LoadStringA(id)));
}

// Keyboard focus is handed straight on to the grid with the same reason, so that the arrow keys
// work on cells and not on tabs. The view creates the strip before the grid, hence the test for a
// grid.
void MengdeNoteTab::focusInEvent(QFocusEvent* event) {
    QTabBar::focusInEvent(event);
    if (visning_.Tabell()) visning_.Tabell()->setFocus(event->reason());
}

// ---------------------------------------------------------------------------
// The grid

// The quantities of every row, computed outside painting: the calculation reports
// its progress, and the frame lets the event loop turn at each step, which must not
// happen while a row is being painted.
struct MengdeTableBox::Mellomlager {
    std::vector<std::optional<Mengder>> rader;  // the total row last
    // True while rader fits the project and the number of rows. GlemMengder clears it and
    // FyllMengder sets it again.
    bool gyldig = false;
    // True while FyllMengder runs. It stops a second filling from starting inside the first when
    // the event loop turns.
    bool fyller = false;
    // True while a row is being painted, when RadMengder must not start a calculation.
    bool tegner = false;
    // True while a filling is queued, so that the many cells of one repaint queue a single timer
    // and not one each.
    bool fyllingVenter = false;
};

MengdeTableBox::MengdeTableBox(Parsell& prosjekt, MengdeberegningView& visning, QWidget* parent)
    : TTableBox(parent, false, {}, Meny(), deklarasjon().Accelerators(), kHjelp),
      prosjekt_(prosjekt),
      visning_(visning),
      handlinger_(deklarasjon()),
      lager_(std::make_unique<Mellomlager>()) {
    // The base class was given only the keys; here the same declarations get their handlers. A new
    // command needs an entry in deklarasjon(), an Add with its handler and a Bind.
    const platform::ActionTable d = deklarasjon();
    auto profilrad = [this](platform::CommandEnabler& ce) { CeProfilrad(ce); };
    handlinger_.Add(d.Get(CM_VISTVERRPROFIL).With([this] { CmVisTverrprofil(); }, profilrad));
    handlinger_.Add(d.Get(CM_VISTVERRPROFILDATA).With([this] { CmVisTverrprofildata(); }, profilrad));
    handlinger_.Add(d.Get(CM_VISKOSTNADER)
                        .With([this] { CmVisKostnader(); }, [this](platform::CommandEnabler& ce) { ce.Enable(ErAapen()); }));
    handlinger_.Add(d.Get(CM_KORREKSJONSFAKTORER)
                        .With([this] { CmKorreksjonsfaktorer(); },
                              [this](platform::CommandEnabler& ce) { CeMassebalanse(ce); }));
    handlinger_.Add(d.Get(CM_SNARVEIMENY).With([this] { ShowContextMenu(QPoint(0, 0)); }));
    handlinger_.Bind(*this, CM_VISTVERRPROFIL);
    handlinger_.Bind(*this, CM_VISTVERRPROFILDATA);
    handlinger_.Bind(*this, CM_VISKOSTNADER);
    handlinger_.Bind(*this, CM_KORREKSJONSFAKTORER);
    handlinger_.Bind(*this, CM_SNARVEIMENY);
    SetShadeReadOnly(false);
}

// Defined here, where Mellomlager is a complete type, because the unique_ptr that owns the store
// must be able to delete it.
MengdeTableBox::~MengdeTableBox() = default;

// Called while the base class is being constructed, so it must not use any member of the grid.
platform::MenuDescription MengdeTableBox::Meny() {
    return deklarasjon().Menu({CM_VISTVERRPROFIL, CM_VISTVERRPROFILDATA, CM_VISKOSTNADER, 0, CM_KORREKSJONSFAKTORER});
}

bool MengdeTableBox::ErAapen() const { return visning_.ProsjektAapent(); }

// The count the project has now, 0 when it is closed or has no table. antallRader_ is the count
// the rows were last built for, and the two can differ until ByggRader has run.
int MengdeTableBox::AntallProfiler() const {
    if (!ErAapen()) return 0;
    const Profilinndeling* tabell = prosjekt_.GiProfilinndeling();
    return tabell ? static_cast<int>(tabell->GiAntall()) : 0;
}

void MengdeTableBox::SetupWindow() {
    TTableBox::SetupWindow();
    // The header's second line shows the units, and keeps them through clicks.
    KeepUnits();
    ByggRader();
}

// Column 0 is the station on every tab, so grid column c shows entry c - 1 of Kolonner.
// GetCellText relies on the same list in the same order.
void MengdeTableBox::CreateColumns() {
    DeleteColumns();
    AddColumn(new ProfilnummerColumn(*this, false));
    for (const Kolonne& k : Kolonner(tabellType_)) {
        if (k.areal)
            AddColumn(new ArealColumn(k.overskrift, *this, false));
        else
            AddColumn(new MasseColumn(k.overskrift, *this, false));
    }
}

void MengdeTableBox::SettTabellType(int type) {
    if (type < 0 || type >= kAntallTabeller) return;
    tabellType_ = type;
    // Before the grid is set up only the type is kept; CreateColumns reads it when it runs.
    if (!IsSetUp()) return;
    // The current cell is read before the columns are deleted, so that it can be put back
    // afterwards.
    const int rad = GetCurrentRow();
    const int kolonne = GetCurrentColumn();
    CreateColumns();
    const int sist = GetList()->Count() - 1;
    if (rad > sist) GetList()->SetSelIndex(sist);
    // The new tab may have fewer columns. From column 7 of tab 0, which has 8 columns, to tab 2,
    // which has 6, the result is min(7, 5) = 5. With no current row the column is left alone.
    if (GetCurrentRow() >= 0) SetCurrentColumn(std::min(std::max(kolonne, 0), GetColumnCount() - 1));
    GetHeader()->update();
    GetList()->viewport()->update();
}

// Builds the rows anew for the present number of cross-sections and drops the stored quantities,
// whose length would no longer fit.
void MengdeTableBox::ByggRader() {
    GlemMengder();
    tkl::owl::TableListBox* liste = GetList();
    const int valgt = liste->GetSelIndex();
    antallRader_ = AntallProfiler();
    liste->SetRedraw(false);
    liste->Clear();
    // The loop runs one step past the cross-sections to add the total row: 12 cross-sections give
    // rows 0-12, with the total in row 12.
    for (int i = 0; i <= antallRader_; ++i) liste->AddItem();
    // A selection beyond the new end moves to the total row: with 12 cross-sections, row 15
    // becomes min(15, 12) = 12.
    if (valgt >= 0) liste->SetSelIndex(std::min(valgt, antallRader_));
    liste->SetRedraw(true);
    GetHeader()->update();
}

void MengdeTableBox::Oppfrisk() {
    if (!ErAapen()) return;
    GlemMengder();
    // With an unchanged count a repaint is enough, which leaves the rows and the selection
    // untouched.
    if (AntallProfiler() == antallRader_)
        GetList()->viewport()->update();
    else
        ByggRader();
}

// Both counts are tested: the first excludes the total row, the second a row whose cross-section
// has gone from the project since the rows were built.
bool MengdeTableBox::ErProfilrad(int row) const { return row >= 0 && row < antallRader_ && row < AntallProfiler(); }

std::optional<double> MengdeTableBox::GiProfilnummer(int row) const {
    if (!ErProfilrad(row)) return std::nullopt;
    // The table needs no null test here, since ErProfilrad is true only when AntallProfiler found
    // a table with more than this many entries.
    return prosjekt_.GiProfilinndeling()->Profilnummer(static_cast<unsigned>(row));
}

// Finds the row of the cross-section nearest to a station, so the station need not match exactly.
// There is none when the project has no cross-sections or the nearest one is not found in the
// table.
std::optional<int> MengdeTableBox::FinnRad(double profilnummer) const {
    if (AntallProfiler() == 0) return std::nullopt;
    const Profilinndeling& tabell = *prosjekt_.GiProfilinndeling();
    const Tverrprofil* naermeste = tabell.FinnNaermeste(profilnummer);
    if (!naermeste) return std::nullopt;
    const int rad = tabell.Finn(*naermeste);
    if (rad < 0) return std::nullopt;
    return rad;
}

void MengdeTableBox::GlemMengder() const {
    // The calculation that is filling the store may itself tell the views that the
    // project changed; what it computes is already the new state.
    if (!lager_->fyller) lager_->gyldig = false;
}

void MengdeTableBox::FyllMengder() const {
    Mellomlager& lager = *lager_;
    if (lager.fyller) return;
    lager.fyller = true;
    const int n = antallRader_;
    // The rows are collected in a local vector, and the store is replaced only once all of them
    // are done.
    std::vector<std::optional<Mengder>> rader(static_cast<std::size_t>(n) + 1);
    for (int row = 0; row <= n; ++row) {
        // A row whose quantities cannot be computed shows dashes; the view raises nothing.
        try {
            // Tested for every row because the event loop can turn during the calculation and the
            // project may be closed meanwhile. The rows not reached stay empty.
            if (!ErAapen()) break;
            if (row < n) {
                CrossSectionTable* tverrprofiler = prosjekt_.GiTverrprofiltabell();
                Horisontalkurvatur* kurvatur = prosjekt_.GiHorisontalkurvatur();
                // The cross-section and the horizontal alignment must both be computed before the
                // row's quantities are fetched. If either fails, or the table has become shorter,
                // the row stays empty and shows a dash.
                if (tverrprofiler && kurvatur && row < static_cast<int>(tverrprofiler->GiAntall()) &&
                    tverrprofiler->BeregnTverrprofil(static_cast<unsigned>(row)) && kurvatur->Beregn())
                    rader[static_cast<std::size_t>(row)] = prosjekt_.GiProfilMengder(static_cast<unsigned>(row));
            } else if (prosjekt_.Beregn()) {
                rader[static_cast<std::size_t>(row)] = prosjekt_.GiMengder();
            }
        } catch (const std::exception&) {
            rader[static_cast<std::size_t>(row)].reset();
        }
    }
    // This invalidates every pointer that RadMengder has returned, so callers must not keep one
    // across a call that may fill the store.
    lager.rader = std::move(rader);
    // Rows built again while computing (the number of cross-sections changed) need
    // another round.
    lager.gyldig = lager.rader.size() == static_cast<std::size_t>(antallRader_) + 1;
    lager.fyller = false;
    visning_.OppdaterMerknad();
}

// There are two ways to have no figures: nullptr means not computed yet or no such row, and the
// cell is blank; a pointer to an empty optional means the calculation gave nothing, and the cell
// shows a dash.
const std::optional<Mengder>* MengdeTableBox::RadMengder(int row) const {
    Mellomlager& lager = *lager_;
    if (!lager.gyldig) {
        if (lager.tegner || lager.fyller) {
            // Painted blank for now; the rows are computed once the event loop runs.
            if (!lager.fyllingVenter && !lager.fyller) {
                lager.fyllingVenter = true;
                // The grid is the timer's context object, so Qt drops the call if the grid is
                // destroyed first.
                QTimer::singleShot(0, const_cast<MengdeTableBox*>(this), [this] {
                    lager_->fyllingVenter = false;
                    // A cell text asked for outside painting may have filled the store since the
                    // timer was queued.
                    if (lager_->gyldig) return;
                    FyllMengder();
                    GetList()->viewport()->update();
                });
            }
            return nullptr;
        }
        FyllMengder();
    }
    if (row < 0 || static_cast<std::size_t>(row) >= lager.rader.size()) return nullptr;
    return &lager.rader[static_cast<std::size_t>(row)];
}

// Cell texts asked for between the two assignments take the blank path of RadMengder when the
// store is not valid.
void MengdeTableBox::DrawRow(QPainter& painter, int row, const QRect& rect, unsigned itemState) {
    lager_->tegner = true;
    TTableBox::DrawRow(painter, row, rect, itemState);
    lager_->tegner = false;
}

std::string MengdeTableBox::GetCellText(int row, int column) const {
    if (!ErAapen() || row < 0 || row > antallRader_ || row > AntallProfiler()) return {};
    const auto* c = dynamic_cast<const NumericColumn*>(GetColumn(column));
    if (!c) return {};
    if (column == 0) {
        if (row == antallRader_) return tkl::LoadStringA(2820);
        return c->Format(*GiProfilnummer(row));
    }
    const std::vector<Kolonne> kolonner = Kolonner(tabellType_);
    if (column - 1 >= static_cast<int>(kolonner.size())) return {};
    const Kolonne& k = kolonner[static_cast<std::size_t>(column - 1)];
    const std::optional<Mengder>* rad = RadMengder(row);
    if (!rad) return {};
    const std::optional<Mengder>& q = *rad;
    if (!q) return "-";
    if (k.verdi >= 0) return c->Format((*q)[static_cast<std::size_t>(k.verdi)]);

    // The correction factors are applied at each request and are not part of the store.
    const Massebalanse::Korreksjonsfaktorer& faktorer = prosjekt_.GiKorreksjonsfaktorer();
    if (k.verdi == kAkkumulert) {
        // The balance of this row and every computed cross-section above it; the
        // total row's is the total balance.
        Mengder sum = *q;
        // The records are added first and the balance is worked out once from the sum: row 3 adds
        // the records of rows 0-3. The sum starts as a copy of this row's record, so it stays
        // intact even if RadMengder fills the store again.
        if (row < antallRader_) {
            for (int r = 0; r < row; ++r)
                if (const std::optional<Mengder>* over = RadMengder(r); over && *over) sum += **over;
        }
        return c->Format(Massebalanse::BeregnBalanse(sum, faktorer).balanse);
    }
    const Massebalanse::Balanse b = Massebalanse::BeregnBalanse(*q, faktorer);
    switch (k.verdi) {
        case kKorrigertFylling: return c->Format(b.fylling);
        case kSkjaering: return c->Format(b.skjaering);
        case kKorrigertJord: return c->Format(b.jord);
        case kKorrigertFjell: return c->Format(b.fjell);
        case kBalanse: return c->Format(b.balanse);
        default: return {};
    }
}

void MengdeTableBox::CurrentCellChanged() {
    // The total row has no station, so moving to it sends nothing and the other windows stay where
    // they are.
    if (const std::optional<double> x = GiProfilnummer(GetCurrentRow())) {
        SyncProfilnummer info(*x);
        visning_.SendSync(info);
    }
}

bool MengdeTableBox::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && (modifiers & Qt::ControlModifier)) {
        // A step beyond the first or the last tab is ignored.
        const int ny = tabellType_ + (key == Qt::Key_PageUp ? -1 : 1);
        // The change goes through the view so that the strip follows. The key counts as handled
        // even at either end, so the base class does not also act on it.
        if (ny >= 0 && ny < kAntallTabeller) visning_.VelgTabell(ny);
        return true;
    }
    return TTableBox::OnKeyDown(key, modifiers);
}

void MengdeTableBox::CeProfilrad(platform::CommandEnabler& ce) const { ce.Enable(ErProfilrad(GetCurrentRow())); }

void MengdeTableBox::CeMassebalanse(platform::CommandEnabler& ce) const {
    ce.Enable(ErAapen() && tabellType_ == kMassebalanse);
}

void MengdeTableBox::VisProfil(const char* klassenavn) {
    // The station is taken before the window opens, so later changes of the current row do not
    // affect what is sent. On the total row nothing opens.
    const std::optional<double> x = GiProfilnummer(GetCurrentRow());
    if (!x) return;
    if (!ApplicationServices::Required("MengdeberegningView").OpenView(klassenavn)) return;
    // The new window asks where the others are once the event loop runs; telling it
    // at once puts it on the cross-section even when it asked before.
    SyncProfilnummer info(*x);
    visning_.SendSync(info);
}

void MengdeTableBox::CmVisTverrprofil() { VisProfil(GrafiskProfilView::kKlasse); }

void MengdeTableBox::CmVisTverrprofildata() { VisProfil(ProfilDataView::kKlasse); }

void MengdeTableBox::CmVisKostnader() {
    if (!ErAapen()) return;
    // Every cost view shows the one table of unit prices: an open one is brought up.
    ApplicationServices& tjenester = ApplicationServices::Required("MengdeberegningView");
    if (!tjenester.ActivateView(KostnaderView::kKlasse)) tjenester.OpenView(KostnaderView::kKlasse);
}

void MengdeTableBox::CmKorreksjonsfaktorer() {
    if (!ErAapen() || tabellType_ != kMassebalanse) return;
    // The dialog writes to the factors it is given when OK closes it, so it gets a copy. The
    // project's own factors change only through the command below, which is what makes the change
    // undoable.
    Massebalanse::Korreksjonsfaktorer kopi = prosjekt_.GiKorreksjonsfaktorer();
    KorreksjonsfaktorerDlg dlg(kopi, this);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    // Undoable; the project's change notification then refreshes every quantities view.
    ParsellHandling::SettKorreksjonsfaktorer kommando(prosjekt_, kopi);
    Action::GlobalHistory::Instance()->Execute(kommando);
}

// ---------------------------------------------------------------------------
// The window

MengdeberegningView::MengdeberegningView(Parsell& prosjekt, QWidget* parent)
    : QWidget(parent), SyncWindow(false), prosjekt_(&prosjekt), faner_(nullptr), tabell_(nullptr), merknad_(nullptr) {
    setObjectName(QString::fromLatin1(kNavn));
    setWindowTitle(platform::toQt(tkl::LoadStringA(2800)));
    faner_ = new MengdeNoteTab(*this, this);
    tabell_ = new MengdeTableBox(prosjekt, *this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(faner_);
    layout->addWidget(tabell_, 1);
    merknad_ = new QLabel(this);
    merknad_->setWordWrap(true);
    merknad_->setContentsMargins(4, 2, 4, 2);
    merknad_->hide();
    layout->addWidget(merknad_);
    setFocusProxy(tabell_);
    // Connected only after the tabs exist: adding the first tab to a QTabBar makes it current and
    // emits this signal, and at that time the view had no grid yet.
    QObject::connect(faner_, &QTabBar::currentChanged, this, [this](int index) { VelgTabell(index); });
    BindSyncCommands(*this, *this);
    prosjekt.AttachView(*this);
    resize(560, 400);
}

MengdeberegningView::~MengdeberegningView() {
    // The view detaches only if it is still attached to a document.
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

// Called after each filling of the store. An empty text, which a closed project also gives, hides
// the line so that it takes no room.
void MengdeberegningView::OppdaterMerknad() {
    const std::string tekst = ProsjektAapent() ? prosjekt_->GiMerknadUtenMengder() : std::string();
    merknad_->setText(platform::toQt(tekst));
    merknad_->setVisible(!tekst.empty());
}

// The order matters: prosjekt_ is followed only while the view is still attached to its document.
bool MengdeberegningView::ProsjektAapent() const { return GetDocument() != nullptr && prosjekt_->IsOpen(); }

void MengdeberegningView::VelgTabell(int type) {
    if (type < 0 || type >= MengdeTableBox::kAntallTabeller) return;
    // The strip and the grid are kept in step in two passes. Going from tab 0 to tab 3, the first
    // call only moves the strip; its signal calls this method again with 3, the strip now agrees,
    // and the grid changes its columns.
    if (faner_->currentIndex() != type) {
        // The strip's signal comes back here with the same tab.
        faner_->setCurrentIndex(type);
        return;
    }
    // A grid that already shows this tab is left alone, so its columns are not rebuilt for
    // nothing.
    if (tabell_->GiTabellType() != type || !tabell_->IsSetUp()) tabell_->SettTabellType(type);
}

void MengdeberegningView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, but the question goes out only
    // the first time.
    if (!synkronisert_) {
        synkronisert_ = true;
        // A new window asks the others for the current station once the event loop runs.
        PostSynkroniser(this);
    }
}

bool MengdeberegningView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    // Messages of the synchronisation between windows are taken first, and their answer is
    // returned as it stands.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    if (event == Parsell::kDataEndret) {
        tabell_->Oppfrisk();
        return true;
    }
    return false;
}

bool MengdeberegningView::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    // The exact type test above makes this cast valid; it also turns away types derived from
    // SyncProfilnummer.
    auto* p = static_cast<SyncProfilnummer*>(&info);
    const std::optional<double> x = tabell_->GiProfilnummer(tabell_->GetCurrentRow());
    // On the total row, or with no current row, the view leaves the question unanswered.
    if (!x) return false;
    p->profilnummer = *x;
    return true;
}

void MengdeberegningView::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p || !ProsjektAapent()) return;
    const std::optional<int> rad = tabell_->FinnRad(p->profilnummer);
    // Several stations can have the same nearest cross-section, so a new station need not move the
    // current cell.
    if (!rad || *rad == tabell_->GetCurrentRow()) return;
    // The column is kept; when there is no current one, the negative index becomes 0, the station
    // column.
    tabell_->SetCurrentCell(*rad, std::max(tabell_->GetCurrentColumn(), 0));
}

void MengdeberegningView::Synkroniser() {
    SyncProfilnummer info;
    // An answer from another window takes the same path as a station that is sent unasked; without
    // one the current row stays.
    if (SpoerSync(info)) Motta(info);
}
