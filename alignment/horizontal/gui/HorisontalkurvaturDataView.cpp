#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"

#include "alignment/horizontal/calculations/Vinkelenhet.h"
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "alignment/horizontal/gui/HKElementDlg.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/persistent/CloneAs.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

namespace {

using View = HorisontalkurvaturDataView;

// Columns: 0 kind, 1 from, 2 to, 3 Radius1, 4 Radius2, 5 parameter, 6 X1 (start
// north), 7 Y1 (start east), 8 X2 (end north), 9 Y2 (end east).
enum Kolonne { kElement, kStart, kSlutt, kR1, kR2, kParameter, kX1, kY1, kX2, kY2 };

const NumericColumn* numerisk(const tkl::owl::TTableBox& grid, int column) {
    return dynamic_cast<const NumericColumn*>(grid.GetColumn(column));
}

// The text of one cell.
class CelleFyller : public hkurv::ConstVisitor {
public:
    CelleFyller(int kolonne, const NumericColumn* c) : kolonne_(kolonne), c_(c) {}
    void VisitRettlinje(const hkurv::Rettlinje& e) override {
        if (kolonne_ == kElement) tekst = tkl::LoadStringA(5731);
        else felles(e);
    }
    void VisitSirkelbue(const hkurv::Sirkelbue& e) override {
        if (kolonne_ == kElement) tekst = tkl::LoadStringA(5730);
        else if (kolonne_ == kR1) tall(e.radius());
        else felles(e);
    }
    void VisitKlotoide(const hkurv::Klotoide& e) override {
        if (kolonne_ == kElement) tekst = tkl::LoadStringA(5729);
        else if (kolonne_ == kR1) tall(e.startRadius());
        else if (kolonne_ == kR2) tall(e.endRadius());
        else if (kolonne_ == kParameter) tall(e.parameter());
        else felles(e);
    }
    std::string tekst = "-";

private:
    void tall(double v) { tekst = c_ ? c_->Format(v) : std::string("-"); }
    void felles(const hkurv::Element& e) {
        switch (kolonne_) {
            case kStart: tall(e.fromStation()); break;
            case kSlutt: tall(e.toStation()); break;
            case kX1: tall(e.startPoint().y); break;
            case kY1: tall(e.startPoint().x); break;
            case kX2: tall(e.endPoint().y); break;
            case kY2: tall(e.endPoint().x); break;
            default: break;
        }
    }
    int kolonne_;
    const NumericColumn* c_;
};

// Sets one value of an element from a column.
class ElementTilordner : public hkurv::Visitor {
public:
    ElementTilordner(int kolonne, double verdi) : kolonne_(kolonne), v_(verdi) {}
    void VisitRettlinje(hkurv::Rettlinje& e) override { felles(e); }
    void VisitSirkelbue(hkurv::Sirkelbue& e) override {
        if (kolonne_ == kR1 || kolonne_ == kR2) e.setRadius(v_);
        else felles(e);
    }
    void VisitKlotoide(hkurv::Klotoide& e) override {
        if (kolonne_ == kR1) e.setStartRadius(v_);
        else if (kolonne_ == kR2) e.setEndRadius(v_);
        else if (kolonne_ == kParameter) e.setParameter(v_);
        else felles(e);
    }
    bool ikkeBehandlet = false;

private:
    void felles(hkurv::Element& e) {
        switch (kolonne_) {
            case kStart: e.setFromStation(v_); break;
            case kSlutt: e.setToStation(v_); break;
            case kX1: e.setStartPoint({e.startPoint().x, v_}); break;
            case kY1: e.setStartPoint({v_, e.startPoint().y}); break;
            case kX2: e.setEndPoint({e.endPoint().x, v_}); break;
            case kY2: e.setEndPoint({v_, e.endPoint().y}); break;
            default: ikkeBehandlet = true; break;
        }
    }
    int kolonne_;
    double v_;
};

// Whether a column can be edited for an element's kind.
class CellEnabler : public hkurv::ConstVisitor {
public:
    explicit CellEnabler(int kolonne) : k_(kolonne) {}
    void VisitRettlinje(const hkurv::Rettlinje&) override {
        kan = !(k_ == kElement || k_ == kR1 || k_ == kR2 || k_ == kParameter);
    }
    void VisitSirkelbue(const hkurv::Sirkelbue&) override { kan = !(k_ == kElement || k_ == kR2 || k_ == kParameter); }
    void VisitKlotoide(const hkurv::Klotoide&) override { kan = k_ != kElement; }
    bool kan = false;

private:
    int k_;
};

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

// Texts and keys of the view's commands; the handlers are added when the view
// exists (its menu and keys are needed before).
platform::ActionTable deklarasjon() {
    return platform::ActionTable{
        {View::CM_TILFOEY, "&Tilføy element...", {ctrl(Qt::Key_T)}},
        {View::CM_SLETT, "&Slett element", {ctrl(Qt::Key_S)}},
        {View::CM_ENDRE, "&Endre element...", {ctrl(Qt::Key_E), ctrl(Qt::Key_Return), ctrl(Qt::Key_Enter)}},
        {View::CM_SIRKELBUE, "Beregn sirkel&bue...", {ctrl(Qt::Key_B)}},
        {View::CM_PROFILNUMMER, "Beregn &profilnummer...", {ctrl(Qt::Key_P)}},
        {View::CM_KOORDINATER, "Beregn &koordinater...", {ctrl(Qt::Key_K)}},
        {View::CM_DATAKONTROLL, "Gjør &datakontroll", {ctrl(Qt::Key_D)}},
        {tkl::owl::TTableBox::CM_EDITCUT, "", {ctrl(Qt::Key_X)}},
        {tkl::owl::TTableBox::CM_EDITCOPY, "", {ctrl(Qt::Key_C)}},
        {tkl::owl::TTableBox::CM_EDITCOPY + 1, "", {ctrl(Qt::Key_V)}},
        {TabellViewBase::CM_SHORTCUTMENU, "",
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_F10)}},
    };
}

}  // namespace

platform::MenuDescription HorisontalkurvaturDataView::Meny() {
    return deklarasjon().Menu(
        {CM_TILFOEY, CM_SLETT, CM_ENDRE, 0, CM_SIRKELBUE, CM_PROFILNUMMER, CM_KOORDINATER, 0, CM_DATAKONTROLL});
}

HorisontalkurvaturDataView::HorisontalkurvaturDataView(Horisontalkurvatur& dokument, QWidget* parent)
    : TabellViewT(dokument, Meny(), deklarasjon().Accelerators(), parent, false, kHjelp),
      SyncWindow(false),
      hk_(&dokument),
      handlinger_(deklarasjon()) {
    setObjectName(QString::fromLatin1(kNavn));
    const platform::ActionTable d = deklarasjon();
    auto har = [this](platform::CommandEnabler& ce) { CeHarElementer(ce); };
    auto valgt = [this](platform::CommandEnabler& ce) { CeValgtElement(ce); };
    handlinger_.Add(d.Get(CM_TILFOEY).With([this] { CmTilfoeyVedCelle(); },
                                           [this](platform::CommandEnabler& ce) { CeTilfoeyElement(ce); }));
    handlinger_.Add(d.Get(CM_SLETT).With([this] { CmSlettElement(); }, valgt));
    handlinger_.Add(d.Get(CM_ENDRE).With([this] { CmEndreElement(); }, valgt));
    handlinger_.Add(d.Get(CM_SIRKELBUE).With([this] { CmBeregnSirkelbue(); }, valgt));
    handlinger_.Add(d.Get(CM_PROFILNUMMER).With([this] { CmBeregnProfilnummer(); }, har));
    handlinger_.Add(d.Get(CM_KOORDINATER).With([this] { CmBeregnKoordinater(); }, har));
    handlinger_.Add(d.Get(CM_DATAKONTROLL).With([this] { CmDatakontroll(); }, har));
    handlinger_.Bind(*this, CM_TILFOEY);
    handlinger_.Bind(*this, CM_SLETT);
    handlinger_.Bind(*this, CM_ENDRE);
    handlinger_.Bind(*this, CM_SIRKELBUE);
    handlinger_.Bind(*this, CM_PROFILNUMMER);
    handlinger_.Bind(*this, CM_KOORDINATER);
    handlinger_.Bind(*this, CM_DATAKONTROLL);
    BindSyncCommands(*this, *this);
    SetShadeReadOnly(true);
    resize(800, 250);
}

HorisontalkurvaturDataView::~HorisontalkurvaturDataView() = default;

void HorisontalkurvaturDataView::CreateColumns() {
    DeleteColumns();
    AddColumn(new StringColumn(5701, 3826, 70, kLeft, false));
    AddColumn(new ProfilnummerColumn(5721, *this, true));
    AddColumn(new ProfilnummerColumn(5722, *this, true));
    AddColumn(new HorisontalRadiusColumn(5727, *this, true));
    AddColumn(new HorisontalRadiusColumn(5728, *this, true));
    AddColumn(new KlotoideparameterColumn(*this, true));
    AddColumn(new KoordinatColumn(5723, *this, true));
    AddColumn(new KoordinatColumn(5724, *this, true));
    AddColumn(new KoordinatColumn(5725, *this, true));
    AddColumn(new KoordinatColumn(5726, *this, true));
}

std::string HorisontalkurvaturDataView::GetCellText(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return {};
    CelleFyller fyller(column, numerisk(*this, column));
    hk_->Element(static_cast<unsigned>(row)).Aksepter(fyller);
    return fyller.tekst;
}

void HorisontalkurvaturDataView::SetCellText(int row, int column, const std::string& text) {
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return;
    const NumericColumn* c = numerisk(*this, column);
    if (!c) return;
    const auto lest = hkurv::LesFelt(text);
    try {
        // Text that is no number changes nothing: it is refused like a value the
        // alignment cannot take.
        if (!lest) throw std::runtime_error("no number");
        const double verdi = tkl::Round(*lest, c->GetDecimals());
        std::unique_ptr<hkurv::Element> kopi = Persistent::CloneAs(hk_->Element(static_cast<unsigned>(row)));
        ElementTilordner tilordner(column, verdi);
        kopi->Aksepter(tilordner);
        if (tilordner.ikkeBehandlet) return;
        HorisontalkurvaturHandling::EndreElement kommando(*hk_, *kopi, static_cast<unsigned>(row));
        Action::GlobalHistory::Instance()->Execute(kommando);
    } catch (const std::runtime_error&) {
        platform::MessageBox(tkl::LoadStringA(3818), tkl::LoadStringA(3807),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
    }
}

bool HorisontalkurvaturDataView::IsCellEditable(int row, int column) const {
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return false;
    CellEnabler enabler(column);
    hk_->Element(static_cast<unsigned>(row)).Aksepter(enabler);
    return enabler.kan && TabellViewT::IsCellEditable(row, column);
}

void HorisontalkurvaturDataView::CurrentCellChanged() {
    SyncProfilnummer info;
    if (Svar(info)) SendSync(info);
}

void HorisontalkurvaturDataView::CmTilfoeyVedCelle() {
    const int row = GetCurrentRow();
    if (row < 0) {
        CmTilfoeyElement();
        return;
    }
    // The dialog's corner just below the current cell.
    const QRect celle = GetCellRect(row, std::max(GetCurrentColumn(), 0));
    AapneTilfoeyDlg(GetList()->viewport()->mapToGlobal(celle.bottomLeft()));
}

QWidget* HorisontalkurvaturDataView::LagTilfoeyDlg() { return new HKElementTilfoeyDlg(*hk_, this); }

bool HorisontalkurvaturDataView::AapneEndreDlg(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return false;
    HKElementEndreDlg dlg(static_cast<unsigned>(row), *hk_, this);
    return dlg.Execute() == StandardDialog::IDOK;
}

bool HorisontalkurvaturDataView::SlettRad(int row) {
    if (row < 0) return false;
    try {
        HorisontalkurvaturHandling::SlettElement kommando(*hk_, static_cast<unsigned>(row));
        Action::GlobalHistory::Instance()->Execute(kommando);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void HorisontalkurvaturDataView::SetupWindow() {
    TabellViewT::SetupWindow();
    // The header's second line shows the units.
    if (!ShowsUnits()) ToggleUnits();
    // A new table asks the other windows for the current station once the event
    // loop runs.
    PostSynkroniser(this);
}

bool HorisontalkurvaturDataView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT::Notify(event, item);
}

// ---------------------------------------------------------------------------
// Synchronisation

bool HorisontalkurvaturDataView::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    auto* p = static_cast<SyncProfilnummer*>(&info);
    const int row = GetCurrentRow();
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return false;
    const hkurv::Element& e = hk_->Element(static_cast<unsigned>(row));
    switch (GetCurrentColumn()) {
        case kStart:
        case kR1:
        case kX1:
        case kY1: p->profilnummer = e.fromStation(); break;
        case kSlutt:
        case kR2:
        case kX2:
        case kY2: p->profilnummer = e.toStation(); break;
        default: p->profilnummer = (e.fromStation() + e.toStation()) / 2.0; break;
    }
    return true;
}

void HorisontalkurvaturDataView::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!p || hk_->GiAntall() == 0) return;
    const unsigned n = hk_->GiAntall();
    unsigned rad = n - 1;
    for (unsigned i = 0; i < n; ++i) {
        if (hk_->Element(i).toStation() >= p->profilnummer) {
            rad = i;
            break;
        }
    }
    if (static_cast<int>(rad) != GetCurrentRow()) {
        const int kolonne = GetCurrentColumn() < 0 ? kStart : GetCurrentColumn();
        SetCurrentCell(static_cast<int>(rad), kolonne);
    }
}

void HorisontalkurvaturDataView::Synkroniser() {
    SyncProfilnummer info;
    if (SpoerSync(info)) {
        SetCurrentColumn(kStart);
        Motta(info);
    }
}

// ---------------------------------------------------------------------------
// Calculations

void HorisontalkurvaturDataView::CeHarElementer(platform::CommandEnabler& ce) const {
    ce.Enable(hk_->GiAntall() > 0);
}

void HorisontalkurvaturDataView::VisBeregningsfeil(const std::exception& e) {
    if (const auto* x = dynamic_cast<const hkurv::XElement*>(&e)) {
        platform::MessageBox(x->GiMelding(), tkl::LoadStringA(3815), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             this);
    } else {
        platform::MessageBox(e.what(), tkl::LoadStringA(3815), platform::MB_OK | platform::MB_ICONSTOP, this);
    }
}

void HorisontalkurvaturDataView::CmBeregnSirkelbue() {
    const int row = GetCurrentRow();
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return;
    const auto* bue = dynamic_cast<const hkurv::Sirkelbue*>(&hk_->Element(static_cast<unsigned>(row)));
    double radius = bue ? bue->radius() : 0.0;
    SirkelbueBeregningDlg dlg(radius, this);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    try {
        HorisontalkurvaturHandling::BeregnSirkelbue kommando(*hk_, row, radius);
        Action::GlobalHistory::Instance()->Execute(kommando);
    } catch (const std::runtime_error& e) {
        VisBeregningsfeil(e);
    }
    if (row < GetList()->Count()) SetCurrentCell(row, GetCurrentColumn() < 0 ? kStart : GetCurrentColumn());
}

void HorisontalkurvaturDataView::CmBeregnProfilnummer() {
    if (hk_->GiAntall() == 0) return;
    const hkurv::Element& e = hk_->Element(0);
    ProfilnummerBeregningData data{e.fromStation(), e.startPoint().x, e.startPoint().y};
    ProfilnummerBeregningDlg dlg(data, this);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    try {
        HorisontalkurvaturHandling::BeregnProfilnummer kommando(*hk_, data.startProfilnummer,
                                                                hkurv::Point{data.x, data.y});
        Action::GlobalHistory::Instance()->Execute(kommando);
    } catch (const std::runtime_error& e) {
        VisBeregningsfeil(e);
    }
}

void HorisontalkurvaturDataView::CmBeregnKoordinater() {
    if (hk_->GiAntall() == 0) return;
    const hkurv::Element& e = hk_->Element(0);
    hkurv::Vector retning{0.0, 1.0};
    try {
        if (!e.ErDegenerert()) {
            const hkurv::Vector n = e.GiNormal(e.fromStation());
            retning = {-n.y, n.x};
        }
    } catch (const hkurv::XElement&) {
        // A clothoid first has no tangent here: north is proposed.
    }
    KoordinatBeregningData data{e.startPoint().x, e.startPoint().y, retning.x, retning.y};
    KoordinatBeregningDlg dlg(data, this);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    try {
        HorisontalkurvaturHandling::BeregnKoordinater kommando(*hk_, hkurv::Point{data.x, data.y},
                                                               hkurv::Vector{data.dx, data.dy});
        Action::GlobalHistory::Instance()->Execute(kommando);
    } catch (const std::runtime_error& e) {
        VisBeregningsfeil(e);
    }
}

std::string HorisontalkurvaturDataView::DatakontrollTekst(const Horisontalkurvatur& hk) {
    try {
        hk.Datakontroll(true);
        return tkl::LoadStringA(3822);
    } catch (const hkurv::XKlotoide&) {
        return tkl::LoadStringA(3823);
    } catch (const hkurv::XRetning& e) {
        return tkl::LoadStringA(3824) + "\n\n" + e.GiMelding();
    } catch (const hkurv::XElement& e) {
        return tkl::LoadStringA(3825) + "\n\n" + e.GiMelding();
    } catch (const std::runtime_error& e) {
        return tkl::LoadStringA(5702) + e.what() + ".\n";
    }
}

void HorisontalkurvaturDataView::CmDatakontroll() {
    platform::MessageBox(DatakontrollTekst(*hk_), tkl::LoadStringA(3821),
                         platform::MB_OK | platform::MB_ICONINFORMATION, this);
}

// ---------------------------------------------------------------------------
// Opening from the application

HorisontalkurvaturDataView* FinnHorisontalkurvaturDataView(Horisontalkurvatur& dokument) {
    for (platform::View* v : dokument.GetViews())
        if (auto* view = dynamic_cast<HorisontalkurvaturDataView*>(v)) return view;
    return nullptr;
}

HorisontalkurvaturDataView* AapneHorisontalkurvaturDataView(Horisontalkurvatur& dokument,
                                                            const std::function<void(QWidget*)>& vis) {
    if (HorisontalkurvaturDataView* view = FinnHorisontalkurvaturDataView(dokument)) {
        QWidget* ramme = view->window();
        if (ramme->isMinimized()) ramme->showNormal();
        ramme->raise();
        ramme->activateWindow();
        view->setFocus();
        return view;
    }
    auto* view = new HorisontalkurvaturDataView(dokument);
    if (vis) vis(view);
    else view->show();
    return view;
}
