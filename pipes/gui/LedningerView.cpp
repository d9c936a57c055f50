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
#include "toolkit/util/NumberText.h"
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
constexpr int kKolonne = 12750;  // "Kum", then the headings in column order
constexpr double kRadTilGrad = 180.0 / 3.141592653589793;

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
    setObjectName(kNavn);
    using LV = LedningerView;
    SetCommand(LV::CM_TILFOEYKNEKK, [this] { CmTilfoeyElement(); },
               [this](platform::CommandEnabler& ce) { CeTilfoeyElement(ce); });
    SetCommand(LV::CM_SLETTKNEKK, [this] { CmSlettElement(); },
               [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
    SetCommand(LV::CM_ENDREKNEKK, [this] { CmEndreElement(); },
               [this](platform::CommandEnabler& ce) { CeValgtElement(ce); });
    BindSyncCommands(*this, *this);
}

LedningView::~LedningView() {
    if (eier_ && eier_->tabell_ == this) {
        eier_->tabellHaddeFokus_ = hasFocus() || isAncestorOf(QApplication::focusWidget());
        eier_->tabell_ = nullptr;
    }
}

void LedningView::CreateColumns() {
    DeleteColumns();
    auto tittel = [](int i) { return tkl::LoadStringA(kKolonne + i); };
    AddColumn(new ProfilnummerColumn(*this, true));
    AddColumn(new AvstandColumn(*this, true));
    AddColumn(new StringColumn(tittel(0), "", 60, kLeft, true));
    AddColumn(new NumericColumn(tittel(1), "mm", *this, 5, 0, kRight, true));
    AddColumn(new HoeydeColumn(kKolonne + 2, *this, true));
    AddColumn(new HoeydeColumn(kKolonne + 3, *this, true));
    AddColumn(new HoeydeColumn(kKolonne + 4, *this, false));
    AddColumn(new HoeydeColumn(kKolonne + 5, *this, true));
    AddColumn(new HoeydeColumn(kKolonne + 6, *this, true));
    AddColumn(new NumericColumn(tittel(7), "mm", *this, 5, 0, kRight, true));
    AddColumn(new StringColumn(tittel(8), "", 100, kLeft, true));
    AddColumn(new TypedNumericColumn(tittel(9), "‰", Promille, *this, false));
    AddColumn(new TypedNumericColumn(tittel(10), "m", Avstand, *this, false));
    AddColumn(new NumericColumn(tittel(11), "°", *this, 7, 2, kRight, false));
    AddColumn(new NumericColumn(tittel(12), "°", *this, 7, 2, kRight, false));
}

std::string LedningView::GetCellText(int row, int column) const {
    const unsigned n = ledning_->GiAntall();
    if (row < 0 || static_cast<unsigned>(row) >= n || column < 0 || column >= GetColumnCount()) return {};
    const unsigned i = static_cast<unsigned>(row);
    const Ledningsknekk& k = ledning_->Element(i);
    auto tall = [this, column](double v) {
        return tkl::FormatNumber(v, static_cast<const NumericColumn*>(GetColumn(column))->GetDecimals());
    };
    const bool videre = k.HarPaafoelgendeLedning();
    try {
        switch (column) {
        case 0: return tall(k.GiProfilnummer());
        case 1: return tall(k.GiAvstand());
        case 2: return k.ErKum() ? k.GiNummer() : std::string();
        case 3: return k.ErKum() ? std::to_string(k.GiDiameter()) : std::string();
        case 4: return k.ErKum() ? tall(k.GiHoeydeTopp()) : std::string();
        case 5: return k.ErKum() ? tall(k.GiHoeydeBunn()) : std::string();
        case 6: return k.ErKum() ? tall(k.GiHoeydeTopp() - k.GiHoeydeBunn()) : std::string();
        case 7: return k.HarRoerhoeydeForegaaende() ? tall(k.GiRoerhoeydeForegaaende()) : std::string();
        case 8: return k.HarRoerhoeydePaafoelgende() ? tall(k.GiRoerhoeydePaafoelgende()) : std::string();
        case 9: return videre ? std::to_string(k.GiDimensjon()) : std::string();
        case 10: return videre ? k.GiMateriell() : std::string();
        case 11:
            return videre && i + 1 < n ? tall(ledning_->GiFall(k.GiProfilnummer() + 0.001) * 1000.0) : std::string();
        case 12: return videre && i + 1 < n ? tall(ledning_->GiRoerlengde(k.GiProfilnummer() + 0.001)) : std::string();
        case 13:
        case 14: {
            if (i < 1 || i + 1 >= n || !videre || !ledning_->Element(i - 1).HarPaafoelgendeLedning()) return {};
            const double v = column == 13 ? ledning_->GiVinkel(i) : ledning_->GiRetningsendring(i);
            return tall(v * kRadTilGrad);
        }
        default: return {};
        }
    } catch (const std::exception&) {
        // A stretch whose geometry cannot be computed (no alignment yet) shows nothing.
        return {};
    }
}

bool LedningView::IsCellEditable(int row, int column) const {
    return row >= 0 && static_cast<unsigned>(row) < ledning_->GiAntall() && column >= 0 && column <= 10 &&
           column != 6;
}

void LedningView::SetCellText(int row, int column, const std::string& text) {
    if (!IsCellEditable(row, column)) return;
    const unsigned i = static_cast<unsigned>(row);
    Ledningsknekk k = ledning_->Element(i);
    const bool blank = ledningsdlg::ErBlank(text);
    std::optional<double> v;
    const bool tallkolonne = column != 2 && column != 10;
    if (tallkolonne && !blank) {
        // Text that is no number is refused, never taken as 0.
        v = ledningsdlg::LesTall(text);
        if (!v) {
            ledningsdlg::VisIkkeTall(this, GetColumn(column)->GetHeading());
            GetList()->InvalidateItem(row);
            return;
        }
        *v = tkl::Round(*v, static_cast<const NumericColumn*>(GetColumn(column))->GetDecimals());
    }
    if (tallkolonne && blank && (column == 0 || column == 1)) {
        ledningsdlg::VisIkkeTall(this, GetColumn(column)->GetHeading());
        GetList()->InvalidateItem(row);
        return;
    }
    switch (column) {
    case 0: k.SettProfilnummer(*v); break;
    case 1: k.SettAvstand(*v); break;
    case 2:
        if (blank) k.SettKum(false);
        else k.SettNummer(text);
        break;
    case 3:
    case 4:
    case 5:
        if (blank) k.SettKum(false);
        else if (column == 3) k.SettDiameter(static_cast<int>(std::lround(*v)));
        else if (column == 4) k.SettHoeydeTopp(*v);
        else k.SettHoeydeBunn(*v);
        break;
    case 7:
        if (blank) k.SettHarRoerhoeydeForegaaende(false);
        else k.SettRoerhoeydeForegaaende(*v);
        break;
    case 8:
        if (blank) k.SettHarRoerhoeydePaafoelgende(false);
        else k.SettRoerhoeydePaafoelgende(*v);
        break;
    case 9:
        if (blank) k.SettPaafoelgendeLedning(false);
        else k.SettDimensjon(static_cast<int>(std::lround(*v)));
        break;
    case 10: k.SettMateriell(text); break;
    default: return;
    }
    try {
        LedningerHandling::EndreLedningsknekk c(*ledning_, k, i);
        Utfoer(c);
    } catch (const std::runtime_error&) {
        VisMelding(this, kTekstKnekkFinnes);
    }
}

QWidget* LedningView::LagTilfoeyDlg() { return new KnekkTilfoeyDlg(*ledning_, this); }

void LedningView::EndreRad(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= ledning_->GiAntall()) return;
    KnekkEndreDlg dlg(*ledning_, static_cast<unsigned>(row), this);
    dlg.Execute();
}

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

void LedningView::TegnRad(int row) {
    if (row >= 0 && row < GetList()->Count()) GetList()->InvalidateItem(row);
}

bool LedningView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    const bool behandlet = TabellViewT::Notify(event, item);
    // The computed columns of a row depend on its neighbours.
    const int n = static_cast<int>(ledning_->GiAntall());
    switch (event - Ledning::kHendelsesbase) {
    case TabellDocBase::kTilfoeyd:
    case TabellDocBase::kSlettet: {
        const int i = static_cast<int>(item);
        if (i > 0) TegnRad(i - 1);
        break;
    }
    case TabellDocBase::kEndret: {
        const int* fraTil = platform::notifyPointer<const int>(item);
        const int a = fraTil[0], b = fraTil[1];
        if (a != b) {
            const int a2 = a >= b ? a + 1 : a;
            if (a2 > 0) TegnRad(a2 - 1);
            if (a2 < n) TegnRad(a2);
        }
        if (b > 0) TegnRad(b - 1);
        if (b < n - 1) TegnRad(b + 1);
        break;
    }
    default: break;
    }
    return behandlet;
}

void LedningView::SetDocTitle(const std::string& title) {
    if (eier_) eier_->SetDocTitle(title);
}

RadProfilnummer LedningView::Stasjon() const {
    return [this](unsigned i) { return ledning_->Element(i).GiProfilnummer(); };
}

int LedningView::FinnNaermeste(double s) const { return NaermesteRad(ledning_->GiAntall(), Stasjon(), s); }

bool LedningView::Svar(SyncInfo& info) {
    return SvarRadProfilnummer(info, GetCurrentRow(), ledning_->GiAntall(), Stasjon());
}

void LedningView::Motta(const SyncInfo& info) {
    const int rad = MottaRadProfilnummer(info, GetCurrentRow(), ledning_->GiAntall(), Stasjon());
    if (rad < 0) return;
    GetList()->SetSelIndex(rad);
    ShowCurrentCell();
}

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
    auto k = [](QKeyCombination key) { return std::vector<QKeySequence>{QKeySequence(key)}; };
    platform::ActionTable t{
        ActionEntry(CM_TILFOEYKNEKK, "&Tilføy kum/knekk...", k(Qt::CTRL | Qt::Key_T)),
        ActionEntry(CM_SLETTKNEKK, "&Slett kum/knekk", k(Qt::CTRL | Qt::Key_S)),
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
    faner_->installEventFilter(this);
    Handlinger(this).Bind(*this);
    Handlinger().InstallAccelerators(this);
    QObject::connect(faner_, &QTabBar::currentChanged, this, [this] {
        if (!fyller_) VisTabell();
    });
    QObject::connect(faner_, &QTabBar::tabBarDoubleClicked, this, [this](int i) {
        if (i >= 0) CmEgenskaper();
    });
    ledninger.AttachView(*this);
    resize(980, 400);
    Fyll(0);
    VisTabell();
}

LedningerView::~LedningerView() {
    delete tabell_;
    if (platform::Document* d = GetDocument()) d->DetachView(*this);
}

int LedningerView::Valgt() const {
    const int c = faner_->GetSel();
    return c >= 0 && static_cast<unsigned>(c) < ledninger_->GiAntall() ? c : -1;
}

void LedningerView::Fyll(int oensket) {
    fyller_ = true;
    while (faner_->count() > 0) faner_->removeTab(faner_->count() - 1);
    const int n = static_cast<int>(ledninger_->GiAntall());
    for (int i = 0; i < n; ++i) faner_->Add(ledninger_->Element(static_cast<unsigned>(i)).GiNavn());
    if (n > 0) faner_->SetSel(oensket >= n ? n - 1 : oensket < 0 ? 0 : oensket);
    faner_->setVisible(n > 0);
    fyller_ = false;
    Plasser();
}

void LedningerView::VisTabell() {
    const int c = Valgt();
    if (tabell_ && (c < 0 || &tabell_->GiLedning() != &ledninger_->Element(static_cast<unsigned>(c)))) {
        const bool fokus = tabell_->hasFocus() || tabell_->isAncestorOf(QApplication::focusWidget());
        delete tabell_;
        tabellHaddeFokus_ = fokus;
    }
    if (!tabell_ && c >= 0) {
        tabell_ = new LedningView(ledninger_->Element(static_cast<unsigned>(c)), *this);
        tabell_->SetupWindow();
        tabell_->show();
        Plasser();
        if (tabellHaddeFokus_ || isAncestorOf(QApplication::focusWidget())) tabell_->setFocus();
        tabellHaddeFokus_ = false;
    }
    OppdaterTittel();
}

void LedningerView::Plasser() {
    const int h = !faner_->isHidden() ? std::max(faner_->sizeHint().height(),
                                                 tkl::owl::LayoutUnitsY(font(), 16))
                                      : 0;
    faner_->setGeometry(0, height() - h, width(), h);
    if (tabell_) tabell_->setGeometry(0, 0, width(), height() - h);
}

void LedningerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Plasser();
}

void LedningerView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (tabell_) tabell_->setFocus();
}

void LedningerView::contextMenuEvent(QContextMenuEvent* event) {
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
    return QWidget::eventFilter(o, e);
}

void LedningerView::OppdaterTittel() {
    std::string t = tkl::LoadStringA(12730);  // "Ledning"
    if (tabell_) t += ": " + tabell_->GiLedning().GiNavn();
    setWindowTitle(platform::toQt(t));
}

void LedningerView::SetDocTitle(const std::string&) { OppdaterTittel(); }

bool LedningerView::Notify(int event, platform::NotifyItem item) {
    const int c = faner_->GetSel();
    switch (event - Ledninger::kHendelsesbase) {
    case TabellDocBase::kTilfoeyd: {
        const int i = static_cast<int>(item);
        Fyll(c >= i ? c + 1 : c);
        VisTabell();
        return true;
    }
    case TabellDocBase::kSlettet: {
        const int i = static_cast<int>(item);
        Fyll(i < c ? c - 1 : c);
        VisTabell();
        return true;
    }
    case TabellDocBase::kEndret: {
        const int* fraTil = platform::notifyPointer<const int>(item);
        int ny = c;
        if (fraTil) {
            const int a = fraTil[0], b = fraTil[1];
            if (c == a) ny = b;
            else if (c < a && c >= b) ny = c + 1;
            else if (a < c) ny = b >= c ? c - 1 : c;
        }
        Fyll(ny);
        VisTabell();
        if (tabell_) tabell_->GetList()->update();
        return true;
    }
    case TabellDocBase::kToemt:
        Fyll(c);
        VisTabell();
        return true;
    default: return false;
    }
}

void LedningerView::CmNyLedning() {
    if (tilfoeyDlg_) {
        tilfoeyDlg_->activateWindow();
        return;
    }
    auto* dlg = new LedningTilfoeyDlg(*ledninger_, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    tilfoeyDlg_ = dlg;
    dlg->Create();
}

void LedningerView::CmFjernLedning() {
    const int c = Valgt();
    if (c < 0) return;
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
    if (dlg.Execute() != StandardDialog::IDOK || dlg.Valg() < 0) return;
    try {
        LedningerHandling::FlyttLedning k(*ledninger_, static_cast<unsigned>(c), static_cast<unsigned>(dlg.Valg()));
        Utfoer(k);
    } catch (const std::runtime_error&) {
    }
}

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
    setWindowTitle(platform::toQt(tkl::LoadStringA(flytt ? 12763 : 12764)));
    auto* navn = new QLineEdit(this);
    tkl::owl::SetControlId(navn, 101);
    navn->setReadOnly(true);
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
    QObject::connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { EvCommand(IDOK); });
}

void PlasseringDlg::SetupWindow() {
    StandardDialog::SetupWindow();
    liste_->clear();
    for (unsigned i = 0; i < ledninger_.GiAntall(); ++i)
        if (!flytt_ || i != ledning_) liste_->addItem(platform::toQt(ledninger_.Element(i).GiNavn()));
    liste_->addItem(QStringLiteral("."));
    liste_->setCurrentRow(std::min(valg_, liste_->count() - 1));
}

void PlasseringDlg::EvCommand(int id) {
    if (id == IDOK) valg_ = liste_->currentRow();
    StandardDialog::EvCommand(id);
}
