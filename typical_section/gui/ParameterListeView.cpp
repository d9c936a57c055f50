/*
 * Shows the parameters' values on both sides at one station and turns edits into commands on the
 * undo history. The grid holds no values: its rows are empty, and GetCellText reads the document
 * at profilnummer_ for each cell, so a new station or a changed document needs only a repaint.
 * Edits, deletions and the menu's changes to the section go through KjoerKommando, which shows a
 * failure and repaints. The current cell stands for a parameter and a side, which are exchanged
 * with the other windows as a SyncParameter.
 */
#include "typical_section/gui/ParameterListeView.h"

#include "ui/gui/services/ApplicationServices.h"
#include "core/action/History.h"
#include "core/gui/TabellKommandoer.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"
#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/commands/VariabelPunktKommandoer.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/OppryddingDialog.h"
#include "typical_section/gui/UtstrekningDialog.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"
#include "ui/gui/window/SyncWindowGui.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QKeySequence>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

using NumericColumn = tkl::owl::TTableBox::NumericColumn;
using StringColumn = tkl::owl::TTableBox::StringColumn;

// A typed number with a decimal comma or point; nothing for text that is no number.
std::optional<double> LesTall(const std::string& tekst) { return tkl::ParseTypedDecimal(tekst); }

void Utfoer(Action::Command& kommando) { Action::GlobalHistory::Instance()->Execute(kommando); }

// A value that is no number differs from every value, itself included.
bool Ulik(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

}  // namespace

// Without a view this serves the constructor's base class, which needs the menu and the keys
// before the object is complete. The constructor body calls it again with the view to bind the
// handlers.
platform::ActionTable ParameterListeView::Handlinger(ParameterListeView* v) {
    using platform::ActionEntry;
    platform::ActionTable t{
        ActionEntry(CM_SLETTVERDI, "&Slett verdi", {QKeySequence(Qt::Key_Delete)}),
        ActionEntry(CM_VISDATA, "Vis variable &data", {QKeySequence(Qt::CTRL | Qt::Key_D)}),
        // No key: Ctrl+N is the main menu's new project, and this one replaces every
        // parameter without asking.
        ActionEntry(CM_NY, "Ny"),
        ActionEntry(CM_AAPNE, "Åpne...", {QKeySequence(Qt::CTRL | Qt::Key_P)}),
        ActionEntry(CM_LAGRE, "Lagre...", {QKeySequence(Qt::CTRL | Qt::Key_L)}),
        ActionEntry(CM_OPPRYDDING, "Opprydding...", {QKeySequence(Qt::CTRL | Qt::Key_O)}),
        ActionEntry(CM_UTSTREKNING, "&Utstrekning...", {QKeySequence(Qt::CTRL | Qt::Key_U)}),
    };
    if (!v) return t;
    platform::ActionTable bundet;
    // This command and the next depend on the current cell and so carry an enabler; the others
    // concern the whole typical section.
    bundet.Add(t.Get(CM_SLETTVERDI).With([v] { v->CmSlettVerdi(); },
                                         [v](platform::CommandEnabler& ce) { v->CeSlettVerdi(ce); }));
    bundet.Add(t.Get(CM_VISDATA).With([v] { v->CmVisData(); },
                                      [v](platform::CommandEnabler& ce) { v->CeVisData(ce); }));
    bundet.Add(t.Get(CM_NY).With([v] { v->CmNy(); }));
    bundet.Add(t.Get(CM_AAPNE).With([v] { v->CmAapne(); }));
    bundet.Add(t.Get(CM_LAGRE).With([v] { v->CmLagre(); }));
    bundet.Add(t.Get(CM_OPPRYDDING).With([v] { v->CmOpprydding(); }));
    bundet.Add(t.Get(CM_UTSTREKNING).With([v] { v->CmUtstrekning(); }));
    return bundet;
}

ParameterListeView::ParameterListeView(Normalprofil& dokument, QWidget* parent)
    : TTableBox(parent, false, {},
                Handlinger().Menu({CM_SLETTVERDI, CM_VISDATA, 0, CM_NY, CM_AAPNE, CM_LAGRE, CM_OPPRYDDING, 0,
                                   CM_UTSTREKNING}),
                Handlinger().Accelerators(), kHjelp),
      TWindowUtilities(this),
      SyncWindow(false),
      dokument_(&dokument) {
    setObjectName(kNavn);
    dokument.AttachView(*this);
    Handlinger(this).Bind(*this);
    BindSyncCommands(*this, *this);
    SetShadeReadOnly(false);
    resize(380, 300);
}

ParameterListeView::~ParameterListeView() {
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

bool ParameterListeView::AdvarselPaa() {
    try {
        return ReadSwitchSetting(InnstillingsProfil(kAlternativer), kAdvarselNormalprofilVariasjon, true);
    } catch (const std::exception&) {
        // A setting that cannot be read counts as on, so the question is asked rather than
        // dropped.
        return true;
    }
}

void ParameterListeView::SettProfilnummer(double profilnummer) {
    profilnummer_ = profilnummer;
    GetList()->viewport()->update();
}

void ParameterListeView::SetupWindow() {
    TTableBox::SetupWindow();
    tkl::owl::TableListBox* list = GetList();
    list->SetRedraw(false);
    list->Clear();
    // The items carry no text; they only give the grid its rows, and row i stands for parameter i.
    for (int i = 0; i < kAntallRader; ++i) list->AddItem();
    list->SetRedraw(true);
}

// The column order is a rule for the rest of the class: 1 and 2 are the values of side 0 and side
// 1, as Motta maps them, and GetCellText casts exactly these two to NumericColumn.
void ParameterListeView::CreateColumns() {
    DeleteColumns();
    AddColumn(new StringColumn(5303, 0, 240, kLeft, false));
    AddColumn(new NumericColumn(5305, 0, *this, 8, 3, kRight, true));
    AddColumn(new NumericColumn(5306, 0, *this, 8, 3, kRight, true));
    AddColumn(new StringColumn(5307, 0, 24, kLeft, false));
}

std::string ParameterListeView::GetCellText(int row, int column) const {
    if (row < 0 || row >= kAntallRader) return {};
    const VegParameterId id = row;
    switch (column) {
    case 0: return dokument_->GiParameterNavn(id);
    case 1:
    case 2: {
        const auto* c = static_cast<const NumericColumn*>(GetColumn(column));
        return c ? c->Format(dokument_->GiParameterVerdi(id, SideForKolonne(column), profilnummer_)) : std::string{};
    }
    case 3: return dokument_->GiParameterEnhet(id);
    default: return {};
    }
}

std::optional<PSL::RoadQuantity> ParameterListeView::CellQuantityAt(int row, int column) const {
    if (row < 0 || row >= kAntallRader || (column != 1 && column != 2)) return std::nullopt;
    const Normalprofil::Parameter* p = dokument_->GiParameter(row, SideForKolonne(column));
    return p ? p->GiVerdiOmfang() : std::nullopt;
}

// Bold marks a point at the shown station, italic a parameter with two or more points but none
// here. With points at 100 and 200, the cell is bold at 100 and italic at 150; with a single point
// at 100, it is bold there and plain at 150. The bold test must come first, since a point here may
// be one of several.
QFont ParameterListeView::GetCellFont(int row, int column) const {
    if ((column == 1 || column == 2) && row >= 0 && row < kAntallRader) {
        // Made from the grid's font as it is now, so that they follow a new font.
        const int side = SideForKolonne(column);
        QFont f = TTableBox::GetCellFont(row, column);
        if (dokument_->HarParameterpunkt(row, side, profilnummer_)) {
            f.setWeight(QFont::Bold);
            return f;
        }
        const Normalprofil::Parameter* p = dokument_->GiParameter(row, side);
        if (p && p->GiAntall() >= 2) {
            f.setItalic(true);
            return f;
        }
    }
    return TTableBox::GetCellFont(row, column);
}

void ParameterListeView::VisEndringsfeil() {
    platform::MessageBox(tkl::LoadStringA(5302), tkl::LoadStringA(5301), platform::MB_OK | platform::MB_ICONSTOP,
                         this);
}

template <class F>
void ParameterListeView::KjoerKommando(F kommando) {
    // A refusal of any kind ends here: shown, never passed on to the program's
    // last-resort error handling.
    try {
        // The callback runs before this method returns, which is why the callers' lambdas can
        // capture their locals by reference.
        kommando();
    } catch (const std::exception&) {
        VisEndringsfeil();
    }
    // Repainting after a failure as well makes the cells show what the document now holds.
    GetList()->viewport()->update();
}

// The checks run in a fixed order: blank text, number, station, value range, and last the question
// about variation. The document is not touched before all of them have passed. Text that is
// refused has its row repainted, so that the document's value shows again.
void ParameterListeView::SetCellText(int row, int column, const std::string& text) {
    if (row < 0 || row >= kAntallRader || (column != 1 && column != 2)) return;
    const int side = SideForKolonne(column);
    // Blank text means deletion of the point at the shown station, not the value 0; points at
    // other stations stay.
    if (tkl::IsBlank(text)) {
        SlettVerdi(row, side);
        return;
    }
    Normalprofil::Parameter* p = dokument_->GiParameter(row, side);
    if (!p) return;
    // The row's parameter gives the range; a kind is a whole number as typed, never
    // rounded into one. Text that is no number is refused, never taken as 0.
    const std::optional<PSL::RoadQuantity> omfang = p->GiVerdiOmfang();
    const auto* kolonne = static_cast<const NumericColumn*>(GetColumn(column));
    const std::optional<double> lest =
        ReadTypedNumber(text, omfang && PSL::RoadRangeOf(*omfang).whole, kolonne ? kolonne->GetDecimals() : 3, LesTall);
    if (!lest) {
        VisEndringsfeil();
        GetList()->InvalidateItem(row);
        return;
    }
    const double x = *lest;
    // A value no road has (a lane a thousand kilometres wide, or one folded back)
    // is refused by name; one a road seldom has is asked about.
    if (auto feil = PSL::TypedRoadValueRefusal(PSL::RoadQuantity::Station, profilnummer_)) {
        platform::MessageBox(*feil, tkl::LoadStringA(5301), platform::MB_OK | platform::MB_ICONSTOP, this);
        GetList()->InvalidateItem(row);
        return;
    }
    if (omfang && !TakeTypedValue(this, *omfang, x, tkl::LoadStringA(5301), text)) {
        GetList()->InvalidateItem(row);
        return;
    }
    bool vedStasjonen = true;
    // Asked only when a second point would make a parameter with one point start to vary along the
    // road. If the only point is at 0 and the list shows 120, Yes passes station 120 to the
    // command and No passes 0, which changes the existing point. Cancel drops the edit.
    if (AdvarselPaa() && p->GiAntall() == 1 && !dokument_->HarParameterpunkt(row, side, profilnummer_)) {
        switch (MessageBox(tkl::LoadStringA(5304), tkl::LoadStringA(5309),
                           platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
        case platform::IDYES: vedStasjonen = true; break;
        case platform::IDNO: vedStasjonen = false; break;
        default: return;
        }
    }
    KjoerKommando([&] {
        // Element(0) exists and is the only point here, since No can be answered only when
        // GiAntall is 1. When nothing was asked, the shown station is used.
        const double stasjon = vedStasjonen ? profilnummer_ : p->Element(0).Profilnummer;
        NormalprofilHandling::SettParameter k(*dokument_, row, side, stasjon, x);
        Utfoer(k);
    });
}

void ParameterListeView::SlettVerdi(int rad, int side) {
    Normalprofil::Parameter* p = dokument_->GiParameter(rad, side);
    if (!p) return;
    VariabelPunkt soekt;
    // Only the station is filled in, as the key that Finn is to look for.
    soekt.Profilnummer = profilnummer_;
    const int i = p->Finn(soekt);
    // With no point at the station the method ends before any command is made, so no undo step
    // arises. The negative test comes before the cast, which would turn -1 into a very large
    // index.
    if (i < 0 || static_cast<unsigned>(i) >= p->GiAntall()) return;
    KjoerKommando([&] {
        TabellKommandoer<VariabelPunkt, VariabelPunktMemento>::SlettElement(*p, static_cast<unsigned>(i));
    });
}

// The name and unit columns count as cells too and get their side from SideForKolonne. rad is
// written before the check, so callers may use the two results only when this returns true.
bool ParameterListeView::GjeldendeCelle(int& rad, int& side) const {
    rad = GetCurrentRow();
    const int kolonne = GetCurrentColumn();
    if (rad < 0 || rad >= kAntallRader || kolonne < 0 || kolonne > 3) return false;
    side = SideForKolonne(kolonne);
    return true;
}

void ParameterListeView::CmSlettVerdi() {
    int rad = 0, side = 0;
    if (GjeldendeCelle(rad, side)) SlettVerdi(rad, side);
}

void ParameterListeView::CeSlettVerdi(platform::CommandEnabler& ce) const {
    int rad = 0, side = 0;
    // A value shown at a station without a point of its own cannot be deleted there, so the
    // command is off in such cells.
    ce.Enable(GjeldendeCelle(rad, side) && dokument_->HarParameterpunkt(rad, side, profilnummer_));
}

void ParameterListeView::CmVisData() {
    int rad = 0, side = 0;
    if (!GjeldendeCelle(rad, side)) return;
    ApplicationServices& tjenester = ApplicationServices::Required("ParameterListeView");
    auto visning = std::make_unique<NormalprofilParameterView>(*dokument_, rad, side);
    // A true answer means the view has been taken over, so the pointer lets go of it; otherwise
    // the unique_ptr deletes the view at the end of the method.
    if (tjenester.ShowView(visning.get(), NormalprofilParameterView::kKlasse)) visning.release();
}

void ParameterListeView::CeVisData(platform::CommandEnabler& ce) const {
    int rad = 0, side = 0;
    ce.Enable(GjeldendeCelle(rad, side));
}

void ParameterListeView::CmNy() {
    KjoerKommando([&] {
        NormalprofilHandling::Ny k(*dokument_);
        Utfoer(k);
    });
}

// The zero timer lets the present event finish before the command is routed, so the command does
// not run inside the list's own menu or key handling. The parent is both the timer's context and
// held by a QPointer: if it is destroyed in the meantime, nothing is routed. A list without a
// parent routes from itself.
void ParameterListeView::PostTilForelder(int id) {
    QPointer<QWidget> forelder = parentWidget() ? parentWidget() : this;
    QTimer::singleShot(0, forelder.data(), [forelder, id] {
        if (forelder) platform::CommandRouter::Instance().Route(id, forelder.data());
    });
}

void ParameterListeView::CmAapne() { PostTilForelder(CM_IMPORTNORMALPROFIL); }

void ParameterListeView::CmLagre() { PostTilForelder(CM_EKSPORTNORMALPROFIL); }

void ParameterListeView::CmOpprydding() {
    OppryddingDialog dlg(this);
    dlg.SettModus(OppryddingDialog::LesLagretModus());
    if (dlg.Execute() != StandardDialog::IDOK) return;
    const int modus = dlg.GiModus();
    KjoerKommando([&] {
        // The shown station goes along with the mode because mode 2 collects the fixed values
        // there.
        NormalprofilHandling::Opprydding k(*dokument_, modus, profilnummer_);
        Utfoer(k);
    });
}

void ParameterListeView::CmUtstrekning() {
    UtstrekningDialog dlg(this);
    dlg.Sett(dokument_->GiUtstrekningsmodus(), dokument_->GiLagretStartprofil(), dokument_->GiLagretSluttprofil());
    if (dlg.Execute() != StandardDialog::IDOK) return;
    // OK with mode and stations as they were makes no command, which keeps an empty step out of
    // the undo list. Because Ulik finds NaN different from itself, a stored NaN leads to the
    // command even when nothing was altered.
    if (dlg.GiModus() == dokument_->GiUtstrekningsmodus() && !Ulik(dlg.GiStart(), dokument_->GiLagretStartprofil()) &&
        !Ulik(dlg.GiSlutt(), dokument_->GiLagretSluttprofil()))
        return;
    KjoerKommando([&] {
        NormalprofilHandling::SettUtstrekning k(*dokument_, dlg.GiModus(), dlg.GiStart(), dlg.GiSlutt());
        Utfoer(k);
    });
}

bool ParameterListeView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    if (event == Normalprofil::kEndretHendelse) {
        GetList()->viewport()->update();
        return true;
    }
    return false;
}

bool ParameterListeView::Svar(SyncInfo& info) {
    auto* s = dynamic_cast<SyncParameter*>(&info);
    int rad = 0, side = 0;
    // With no current cell there is nothing to answer with, so the question is left unfilled and
    // false is returned.
    if (!s || !GjeldendeCelle(rad, side)) return false;
    s->parameter = rad;
    s->side = side;
    return true;
}

void ParameterListeView::Motta(const SyncInfo& info) {
    const auto* s = dynamic_cast<const SyncParameter*>(&info);
    if (!s || s->parameter < 0 || s->parameter >= kAntallRader) return;
    const int kolonne = s->side == 0 ? 1 : 2;
    // The cell is moved only when it differs, so a message about the cell already current leaves
    // the selection alone. A current cell in the name or unit column does differ: for parameter 5
    // and side 0, column 3 becomes column 1.
    if (GetCurrentRow() != s->parameter || GetCurrentColumn() != kolonne) SetCurrentCell(s->parameter, kolonne);
}

void ParameterListeView::Synkroniser() {
    SyncParameter s;
    if (SpoerSync(s)) Motta(s);
}

void ParameterListeView::FrysEndret() { ProfilnummerNavigasjon::VarsleFrysEndret(this, ErFrosset()); }

void ParameterListeView::CurrentCellChanged() {
    SyncParameter s;
    // Filling the message through Svar makes what is sent on a move the same as what is answered
    // to a question; with no current cell, nothing is sent.
    if (Svar(s)) SendSync(s);
}

bool ParameterListeView::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    // With Ctrl held, or without a parent to route to, the keys stay with the grid.
    if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !(modifiers & Qt::ControlModifier) && parentWidget()) {
        // The editor is closed before the station steps, because SetCellText works at whatever
        // station profilnummer_ holds when it runs.
        if (IsEditing()) EndEdit(false);
        // Page Up and Page Down step the viewer around the list to the previous or
        // next station.
        platform::CommandRouter::Instance().Route(key == Qt::Key_PageUp ? ProfilnummerNavigasjon::Fremviser::CM_FORRIGE
                                                                          : ProfilnummerNavigasjon::Fremviser::CM_NESTE,
                                                  parentWidget());
        return true;
    }
    return TTableBox::OnKeyDown(key, modifiers);
}
