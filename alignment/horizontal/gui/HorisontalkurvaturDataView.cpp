/*
 * Shows a horizontal alignment as a table and turns each user edit, deletion or calculation into a
 * command on the global history. A column is built from a getter and setter pair that returns
 * nothing for an element kind without the value, and that one answer decides both what the cell
 * shows and whether it can be edited. An edit works on a clone of the element, which the document
 * first checks and the command then puts in place. Separately, the current cell is translated to a
 * station for other windows, and a station from them back to a row. Both directions read the
 * document afresh, so no copy of the elements is kept here.
 */
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"

#include "alignment/horizontal/calculations/Vinkelenhet.h"
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "alignment/horizontal/gui/HKElementDlg.h"
#include "core/action/History.h"
#include "core/gui/TypedColumns.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/CloneAs.h"
#include "core/psl/RoadRange.h"
#include "core/tables/RadAvvisning.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QKeySequence>

#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using View = HorisontalkurvaturDataView;

// Where an arc can be fitted: after a straight that follows a straight (the arc comes
// in the corner between them), or in place of an arc between two straights.
constexpr const char* kVelgForSirkelbue =
    "Merk den andre av to rettlinjer som følger etter hverandre, så kommer buen i hjørnet mellom dem, "
    "eller merk en sirkelbue som ligger mellom to rettlinjer for å beregne den på nytt.";

// The columns as the station synchronisation tells them apart, in the order of the
// column table (Kolonner): kind, from, to, Radius1, Radius2, parameter, X1 (start
// north), Y1 (start east), X2 (end north), Y2 (end east).
enum Kolonne { kElement, kStart, kSlutt, kR1, kR2, kParameter, kX1, kY1, kX2, kY2 };

// The value of an element's kind that a column shows (a straight has no radius,
// an arc no second radius and no parameter): nothing where the kind has none,
// and such a cell is locked.
struct ArtVerdi {
    std::function<std::optional<double>(const hkurv::Element&)> gi;
    // False where the kind has no such value.
    std::function<bool(hkurv::Element&, double)> sett;
};

// Binds a getter and setter of one element kind T. Both sides test the kind with dynamic_cast on
// the element they are given, so one pair serves rows of mixed kinds: on another kind the getter
// gives nothing and the setter changes nothing and returns false.
template <class T>
ArtVerdi Av(double (T::*gi)() const, void (T::*sett)(double)) {
    return {[gi](const hkurv::Element& e) -> std::optional<double> {
                if (const auto* t = dynamic_cast<const T*>(&e)) return (t->*gi)();
                return std::nullopt;
            },
            [sett](hkurv::Element& e, double v) {
                auto* t = dynamic_cast<T*>(&e);
                if (t) (t->*sett)(v);
                return t != nullptr;
            }};
}

// The value of the first of two kinds that the element is.
ArtVerdi Enten(ArtVerdi a, ArtVerdi b) {
    return {[a, b](const hkurv::Element& e) {
                const std::optional<double> v = a.gi(e);
                // Tests whether a value is present, not its size: a radius of 0 from the first
                // kind is still shown, and the second kind is asked just when the first gives
                // nothing.
                return v ? v : b.gi(e);
            },
            [a, b](hkurv::Element& e, double v) { return a.sett(e, v) || b.sett(e, v); }};
}

// A value every element has.
ArtVerdi Felles(std::function<double(const hkurv::Element&)> gi, std::function<void(hkurv::Element&, double)> sett) {
    // The getter never comes back empty, so a column built on this can be edited in each row, and
    // the setter reports success unless it throws.
    return {[gi](const hkurv::Element& e) -> std::optional<double> { return gi(e); },
            [sett](hkurv::Element& e, double v) {
                sett(e, v);
                return true;
            }};
}

// Qt::CTRL | k makes one key combination, whereas two separate arguments to QKeySequence would
// mean two strokes after each other.
QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

// Texts and keys of the view's commands; the handlers are added when the view
// exists (its menu and keys are needed before).
platform::ActionTable deklarasjon() {
    // Built anew on each call and holding no pointer to a view, so it can be used before a view is
    // constructed. The cut, copy, paste and shortcut-menu entries are here for their keys; the
    // constructor adds no handlers for them.
    return platform::ActionTable{
        {View::CM_TILFOEY, "&Tilføy element...", {ctrl(Qt::Key_T)}},
        {View::CM_SLETT, "&Slett element", {QKeySequence(Qt::Key_Delete)}},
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

// Static because the constructor calls it to fill the base class's arguments, when no member of
// the view exists yet.
platform::MenuDescription HorisontalkurvaturDataView::Meny() {
    return deklarasjon().Menu(
        {CM_TILFOEY, CM_SLETT, CM_ENDRE, 0, CM_SIRKELBUE, CM_PROFILNUMMER, CM_KOORDINATER, 0, CM_DATAKONTROLL});
}

// The base class is built first, from the bare declaration. The handlers capture this and are
// added in the body, once hk_ and handlinger_ are set. The document is held by a plain pointer
// that the view does not delete, so it must outlive the view.
HorisontalkurvaturDataView::HorisontalkurvaturDataView(Horisontalkurvatur& dokument, QWidget* parent)
    : TabellViewT(dokument, Meny(), deklarasjon().Accelerators(), parent, false, kHjelp),
      SyncWindow(false),
      hk_(&dokument),
      handlinger_(deklarasjon()) {
    setObjectName(QString::fromLatin1(kNavn));
    SetColumnDescriptors(Kolonner(), "-");
    const platform::ActionTable d = deklarasjon();
    // Two conditions for enabling: the calculations over the whole alignment need at least one
    // element, while those that work on one element use the check for a chosen element. Adding has
    // a check of its own, since it must also work in an empty table.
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
    // Binding follows the Add calls, so each command has its handler and enabling check in the
    // table by then. A new command needs a line in the declaration, an Add and a Bind.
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

// Builds the column descriptors, whose order must match the enum Kolonne, since Svar reads the
// column index through it. The lambdas run long after this returns, so they copy their ArtVerdi
// and capture this. A coordinate column sets one half of a point and keeps the other: typing 100
// as X1 on a start point {5, 7} gives {5, 100}, because X is the point's y.
std::vector<ColumnDescriptor> HorisontalkurvaturDataView::Kolonner() {
    using hkurv::Element;
    using hkurv::Klotoide;
    using hkurv::Sirkelbue;
    // A column of a value: shown where the element's kind has it, and an edit of it
    // changes a copy of the element and puts it in its place as one command.
    auto kolonne = [this](int tittel, ColumnFormat format, ArtVerdi verdi, std::string enhet = "m",
                          int enhetId = 0) {
        return ColumnDescriptor{
            .heading = tittel,
            .unit = std::move(enhet),
            .unitId = enhetId,
            .format = format,
            .get = [this, verdi](unsigned i) -> CellValue {
                // A kind without the value gives an empty cell value, so the cell is blank instead
                // of showing 0.
                if (const std::optional<double> v = verdi.gi(hk_->Element(i))) return *v;
                return {};
            },
            .set =
                [this, verdi](unsigned i, const CellInput& inn) {
                    try {
                        // The setter works on a clone, so a value that is refused, or a setter
                        // that throws, leaves the element in the document as it was. Changing the
                        // element directly would also bypass the history, and the edit could not
                        // be undone.
                        std::unique_ptr<Element> kopi = Persistent::CloneAs(hk_->Element(i));
                        // Needs inn.number to hold a value. When the element's kind lacks the
                        // value, the setter returns false and the edit ends with no message and no
                        // command.
                        if (!verdi.sett(*kopi, *inn.number)) return;
                        // What the table refuses (an element that would run
                        // backwards) is said in the table's words, before the command.
                        if (const std::string feil = hk_->Avvisning(*kopi, i, true); !feil.empty()) {
                            VisEndringsfeil(RadAvvisningMelding(feil));
                            return;
                        }
                        // The command gets the whole changed clone and the row, not the single
                        // value, so the same command serves all the editable columns.
                        HorisontalkurvaturHandling::EndreElement kommando(*hk_, *kopi, i);
                        Action::GlobalHistory::Instance()->Execute(kommando);
                    } catch (const PSL::XMadeOutOfRoadRange& e) {
                        // A station outside the road's range is explained in the exception's own
                        // words; other runtime errors get the general text from the handler below.
                        VisEndringsfeil(e.what());
                    } catch (const std::runtime_error&) {
                        VisEndringsfeil();
                    }
                },
            .editableRow = [this, verdi](unsigned i) { return verdi.gi(hk_->Element(i)).has_value(); },
        };
    };
    using F = ColumnFormat;
    // An arc's one radius is shown in the Radius1 column, which it shares with a clothoid's start
    // radius. Radius2 belongs to clothoids alone, so it is blank and locked for an arc, and both
    // are blank for a straight.
    const ArtVerdi radius = Av<Sirkelbue>(&Sirkelbue::radius, &Sirkelbue::setRadius);
    // In the order of the enum Kolonne. X is north (the points' y), Y east.
    return {
        // The kind of element, by name.
        {.heading = 5701,
         .unitId = 3826,
         .format = F::Text(70),
         .get = [this](unsigned i) -> CellValue {
             // The name comes from the element's run-time type. This column has no setter, so the
             // kind cannot be changed in the cell.
             const Element& e = hk_->Element(i);
             if (dynamic_cast<const hkurv::Rettlinje*>(&e)) return tkl::LoadStringA(5731);
             if (dynamic_cast<const Sirkelbue*>(&e)) return tkl::LoadStringA(5730);
             if (dynamic_cast<const Klotoide*>(&e)) return tkl::LoadStringA(5729);
             return {};
         }},
        kolonne(5721, F::Typed(Profilnummer), Felles(&Element::fromStation, &Element::setFromStation)),
        kolonne(5722, F::Typed(Profilnummer), Felles(&Element::toStation, &Element::setToStation)),
        kolonne(5727, F::Typed(RadiusHorisontal),
                Enten(radius, Av<Klotoide>(&Klotoide::startRadius, &Klotoide::setStartRadius))),
        kolonne(5728, F::Typed(RadiusHorisontal), Av<Klotoide>(&Klotoide::endRadius, &Klotoide::setEndRadius)),
        kolonne(column_text::kKlotoide, F::Typed(Klotoideparameter),
                Av<Klotoide>(&Klotoide::parameter, &Klotoide::setParameter), {}, column_text::kKlotoideEnhet),
        kolonne(5723, F::Typed(Koordinat),
                Felles([](const Element& e) { return e.startPoint().y; },
                       [](Element& e, double v) { e.setStartPoint({e.startPoint().x, v}); })),
        kolonne(5724, F::Typed(Koordinat),
                Felles([](const Element& e) { return e.startPoint().x; },
                       [](Element& e, double v) { e.setStartPoint({v, e.startPoint().y}); })),
        kolonne(5725, F::Typed(Koordinat),
                Felles([](const Element& e) { return e.endPoint().y; },
                       [](Element& e, double v) { e.setEndPoint({e.endPoint().x, v}); })),
        kolonne(5726, F::Typed(Koordinat),
                Felles([](const Element& e) { return e.endPoint().x; },
                       [](Element& e, double v) { e.setEndPoint({v, e.endPoint().y}); })),
    };
}

std::optional<double> HorisontalkurvaturDataView::ParseCellNumber(const std::string& text) const {
    return hkurv::LesFelt(text);
}

// The cell's position does not matter here: the user gets the same general text as for a runtime
// error during an edit.
void HorisontalkurvaturDataView::RefuseCellText(int, int) { VisEndringsfeil(); }

void HorisontalkurvaturDataView::VisEndringsfeil() { VisEndringsfeil(tkl::LoadStringA(3818)); }

void HorisontalkurvaturDataView::VisEndringsfeil(const std::string& tekst) {
    platform::MessageBox(tekst, tkl::LoadStringA(3807), platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
}

// Svar is used here to work out the cell's own station, with the same rules as when another window
// asks. It returns false when no valid row is current, and then nothing is sent.
void HorisontalkurvaturDataView::CurrentCellChanged() {
    SyncProfilnummer info;
    if (Svar(info)) SendSync(info);
}

void HorisontalkurvaturDataView::CmTilfoeyVedCelle() {
    // A negative row means no current cell, as in an empty table, so there is no cell to place the
    // dialog by and the ordinary add command is used.
    const int row = GetCurrentRow();
    if (row < 0) {
        CmTilfoeyElement();
        return;
    }
    // The dialog's corner just below the current cell.
    const QRect celle = GetCellRect(row, std::max(GetCurrentColumn(), 0));
    // The cell's rectangle is relative to the list's viewport, so it is the viewport, not the
    // view, that must map the corner to the screen.
    AapneTilfoeyDlg(GetList()->viewport()->mapToGlobal(celle.bottomLeft()));
}

QWidget* HorisontalkurvaturDataView::LagTilfoeyDlg() { return new HKElementTilfoeyDlg(*hk_, this); }

// Returns true just when the dialog was closed with OK; a row outside the alignment gives false
// without opening it.
bool HorisontalkurvaturDataView::AapneEndreDlg(int row) {
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return false;
    HKElementEndreDlg dlg(static_cast<unsigned>(row), *hk_, this);
    return dlg.Execute() == StandardDialog::IDOK;
}

bool HorisontalkurvaturDataView::SlettRad(int row) {
    if (row < 0) return false;
    // Catches all standard exceptions, wider than the calculations do, because a failed deletion
    // is told by the return value and not by a message box.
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
    // The return value tells whether the message was dealt with, and svar carries the answer to
    // it. The base class sees just the messages left over.
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    return TabellViewT::Notify(event, item);
}

// ---------------------------------------------------------------------------
// Synchronisation

bool HorisontalkurvaturDataView::Svar(SyncInfo& info) {
    // Stations only: a cross-section point query is left to the views that know
    // the point's offset and height.
    if (typeid(info) != typeid(SyncProfilnummer)) return false;
    // The exact type test above makes this static_cast valid. It also turns away types derived
    // from SyncProfilnummer, while Motta, with its dynamic_cast, accepts them.
    auto* p = static_cast<SyncProfilnummer*>(&info);
    const int row = GetCurrentRow();
    if (row < 0 || static_cast<unsigned>(row) >= hk_->GiAntall()) return false;
    const hkurv::Element& e = hk_->Element(static_cast<unsigned>(row));
    // For an element from 100 to 180, the start columns answer 100, the end columns 180, and the
    // kind and parameter columns (100 + 180) / 2 = 140. The default also covers a row with no
    // current column.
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

// Selects the first row whose to-station is at or beyond the given station, which relies on
// stations rising down the table. With elements ending at 100, 250 and 400, station 250 gives row
// 1, 250.5 gives row 2, and 50 gives row 0. The from-station is not looked at, so a station in a
// gap selects the element after it.
void HorisontalkurvaturDataView::Motta(const SyncInfo& info) {
    const auto* p = dynamic_cast<const SyncProfilnummer*>(&info);
    // Without the test for an empty alignment, n - 1 below would wrap round to a huge unsigned
    // number.
    if (!p || hk_->GiAntall() == 0) return;
    const unsigned n = hk_->GiAntall();
    // Stays in force when no element reaches the station: 900 in a table ending at 400 selects the
    // last row.
    unsigned rad = n - 1;
    for (unsigned i = 0; i < n; ++i) {
        if (hk_->Element(i).toStation() >= p->profilnummer) {
            rad = i;
            break;
        }
    }
    // Moving the current cell announces a station in turn, so a row that is already right is left
    // alone. This also keeps the user's cell in place when a station within the same element
    // arrives.
    if (static_cast<int>(rad) != GetCurrentRow()) {
        const int kolonne = GetCurrentColumn() < 0 ? kStart : GetCurrentColumn();
        SetCurrentCell(static_cast<int>(rad), kolonne);
    }
}

void HorisontalkurvaturDataView::Synkroniser() {
    SyncProfilnummer info;
    if (SpoerSync(info)) {
        // Set before Motta, which keeps the current column, so a table that gets an answer ends on
        // the from-station cell of the row found. If no window answers, the current cell is not
        // moved.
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
    // An XElement carries a message of its own and is shown as a warning; other exceptions show
    // what() under a stop icon. The title is the same for both.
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
    // The dialog starts from the arc's present radius, or from 0 when the chosen element is not an
    // arc. The value is a local copy, so cancelling leaves the element alone.
    double radius = bue ? bue->radius() : 0.0;
    SirkelbueBeregningDlg dlg(radius, this);
    if (dlg.Execute() != StandardDialog::IDOK) return;
    try {
        HorisontalkurvaturHandling::BeregnSirkelbue kommando(*hk_, row, radius);
        Action::GlobalHistory::Instance()->Execute(kommando);
    } catch (const Horisontalkurvatur::XIkkeMellomRettlinjer& e) {
        // Which element to select for the arc the user wants.
        VisBeregningsfeil(std::runtime_error(std::string(e.what()) + "\n\n" + kVelgForSirkelbue));
    } catch (const std::runtime_error& e) {
        VisBeregningsfeil(e);
    }
    // Runs after success and after a reported error alike. The command may have changed the number
    // of rows, so the row is checked against the list again before it is selected.
    if (row < GetList()->Count()) SetCurrentCell(row, GetCurrentColumn() < 0 ? kStart : GetCurrentColumn());
}

void HorisontalkurvaturDataView::CmBeregnProfilnummer() {
    if (hk_->GiAntall() == 0) return;
    const hkurv::Element& e = hk_->Element(0);
    // The dialog is filled with the first element's from-station and start point, so the user
    // begins from the values the alignment has now. x is east and y is north here, the opposite of
    // the table's headings.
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

// Proposes the first element's start point and direction, lets the user change them, and runs the
// calculation as one command. The proposal is read from the document, but nothing is written back
// before OK.
void HorisontalkurvaturDataView::CmBeregnKoordinater() {
    if (hk_->GiAntall() == 0) return;
    const hkurv::Element& e = hk_->Element(0);
    // North, as y is the north axis. It stands when the first element is degenerate or its normal
    // cannot be found.
    hkurv::Vector retning{0.0, 1.0};
    try {
        if (!e.ErDegenerert()) {
            const hkurv::Vector n = e.GiNormal(e.fromStation());
            // Turns the normal a quarter turn anticlockwise to get the direction: a normal {1, 0},
            // pointing east, gives {0, 1}, north. The assignment comes after GiNormal, so if that
            // throws, the proposed north is untouched.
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
        // The control reports a problem by throwing, so coming back normally means that the text
        // for a passed control can be given. A throw ends the control, so the text tells of one
        // problem at a time.
        hk.Datakontroll(true);
        return tkl::LoadStringA(3822);
    } catch (const hkurv::XKlotoide&) {
        // Handlers are tried from the top, so the clothoid and direction cases stand ahead of the
        // general XElement and get their own introductions. This one adds no detail, while the
        // next two append the exception's message.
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
    // Shown as information whatever the outcome, since a finding is a result of the control and
    // not a failed command. The control takes the alignment as const and puts nothing on the
    // history.
    platform::MessageBox(DatakontrollTekst(*hk_), tkl::LoadStringA(3821),
                         platform::MB_OK | platform::MB_ICONINFORMATION, this);
}

// ---------------------------------------------------------------------------
// Opening from the application

HorisontalkurvaturDataView* FinnHorisontalkurvaturDataView(Horisontalkurvatur& dokument) {
    // The document's list can hold views of other types, so each is tested and the first table
    // found is returned.
    for (platform::View* v : dokument.GetViews())
        if (auto* view = dynamic_cast<HorisontalkurvaturDataView*>(v)) return view;
    return nullptr;
}

// Keeps to one table per alignment by looking for an open one first. The callback is used just for
// a new view; an open one has its window already.
HorisontalkurvaturDataView* AapneHorisontalkurvaturDataView(Horisontalkurvatur& dokument,
                                                            const std::function<void(QWidget*)>& vis) {
    if (HorisontalkurvaturDataView* view = FinnHorisontalkurvaturDataView(dokument)) {
        QWidget* ramme = view->window();
        // showNormal is limited to a minimised window, because it would also shrink a maximised
        // one.
        if (ramme->isMinimized()) ramme->showNormal();
        ramme->raise();
        ramme->activateWindow();
        view->setFocus();
        return view;
    }
    // Created without a parent and returned as a plain pointer. With no callback given, the view
    // is shown as it is, as a window of its own.
    auto* view = new HorisontalkurvaturDataView(dokument);
    if (vis) vis(view);
    else view->show();
    return view;
}
