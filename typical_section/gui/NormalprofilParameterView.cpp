/*
 * Keeps a parameter list, two side tabs, a point table and the synchronised windows in step around
 * two numbers, parameter_ and side_. A user's choice or a received message changes these first,
 * and Bytt then turns the table to the matching parameter. The user's path ends in SendValg; the
 * receiving path moves the controls while setter_ is set, so nothing is sent back. The list and
 * the tabs exist from construction but are filled in SetupWindow, and the table comes with the
 * first Bytt, so code that can run earlier tests tabell_ or the tab count.
 */
#include "typical_section/gui/NormalprofilParameterView.h"

#include "platform/Text.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"
#include "typical_section/gui/VariabelView.h"
#include "typical_section/model/NormalprofilParameter.h"
#include "ui/gui/window/SyncWindowGui.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeySequence>
#include <QSignalBlocker>

namespace {

// Whether `w` is `forelder` or lies inside it.
bool Innenfor(const QWidget* w, const QWidget* forelder) {
    // A null w, which QApplication::focusWidget gives when nothing in the program has the focus,
    // skips the loop and gives false.
    for (; w; w = w->parentWidget())
        if (w == forelder) return true;
    return false;
}

}  // namespace

platform::ActionTable NormalprofilParameterView::Handlinger(NormalprofilParameterView* v) {
    using platform::ActionEntry;
    platform::ActionTable t{
        ActionEntry(CM_HJELP, "Hjelp", {QKeySequence(Qt::Key_F1)}),
        ActionEntry(CM_BYTTFOKUS, "Bytt fokus", {QKeySequence(Qt::Key_Tab)}),
        ActionEntry(CM_SIDEOPP, "Bytt side", {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}),
        ActionEntry(CM_SIDENED, "Bytt side", {QKeySequence(Qt::CTRL | Qt::Key_PageDown)}),
    };
    if (!v) return t;
    // Each lambda holds the raw pointer v, so a bound table must not be used after its view is
    // gone.
    platform::ActionTable bundet;
    bundet.Add(t.Get(CM_HJELP).With([v] { v->CmHjelp(); }));
    bundet.Add(t.Get(CM_BYTTFOKUS).With([v] { v->CmByttFokus(); }));
    // With two sides, forward and back are the same step, so both page keys run CmByttSide.
    bundet.Add(t.Get(CM_SIDEOPP).With([v] { v->CmByttSide(); }));
    bundet.Add(t.Get(CM_SIDENED).With([v] { v->CmByttSide(); }));
    return bundet;
}

// Arguments out of range are replaced, not refused: with 79 parameters, parameter 79 and side 5
// open as parameter 16 and side 1.
NormalprofilParameterView::NormalprofilParameterView(Normalprofil& dokument, int parameter, int side,
                                                     QWidget* parent)
    : TFontAwareLayoutWindow(parent),
      SyncWindow(false),
      TWindowUtilities(this),
      dokument_(&dokument),
      parameter_(parameter >= 0 && parameter < kAntallVegParametre ? parameter : kStandardParameter),
      side_(side != 0 ? 1 : 0),
      handlinger_(Handlinger(this)) {
    setObjectName(kNavn);
    dokument.AttachView(*this);

    liste_ = new QComboBox(this);
    liste_->setEditable(false);
    liste_->setMaxVisibleItems(20);
    tkl::owl::SetControlId(liste_, kParameterliste);
    faner_ = new tkl::owl::TNoteTabEx(this);
    faner_->setDrawBase(false);
    faner_->setFocusPolicy(Qt::NoFocus);
    tkl::owl::SetControlId(faner_, kFaner);

    // QComboBox::activated comes from the user's picks alone, while QTabBar::currentChanged also
    // comes when code moves the tabs. The tabs are therefore the control that needs setter_ or
    // blocked signals.
    connect(liste_, &QComboBox::activated, this, [this](int i) { ParameterValgt(i); });
    connect(faner_, &QTabBar::currentChanged, this, [this](int i) { SideValgt(i); });

    handlinger_.Bind(*this);
    handlinger_.InstallAccelerators(this);
    BindSyncCommands(*this, *this);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    resize(220, 300);
}

NormalprofilParameterView::~NormalprofilParameterView() {
    if (platform::Document* doc = GetDocument()) doc->DetachView(*this);
}

void NormalprofilParameterView::SetupWindow() {
    if (oppsatt_) return;
    oppsatt_ = true;
    setWindowTitle(platform::toQt(tkl::LoadStringA(21504)));
    const QFont font = tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message);
    setFont(font);
    liste_->setFont(font);
    faner_->setFont(font);

    Bytt();

    // The first tab added to an empty bar becomes the current one. Unblocked, that would call
    // SideValgt(0), which would overwrite a side_ of 1 and send the wrong side to the other
    // windows before SetSel could restore it.
    const QSignalBlocker listeblokk(liste_);
    const QSignalBlocker faneblokk(faner_);
    liste_->clear();
    for (int i = 0; i < kAntallVegParametre; ++i) liste_->addItem(platform::toQt(dokument_->GiParameterNavn(i)));
    liste_->setCurrentIndex(parameter_);
    while (faner_->count() > 0) faner_->removeTab(0);
    faner_->Add(tkl::LoadStringA(21502));
    faner_->Add(tkl::LoadStringA(21503));
    faner_->SetSel(side_);
    Plasser();
    PostSynkroniser(this);
}

// The table is made on the first call and afterwards turned to the new parameter with
// SettVariabel, so the same widget lives on. If the document gives no parameter, the table is left
// as it is.
void NormalprofilParameterView::Bytt() {
    Normalprofil::Parameter* p = dokument_->GiParameter(parameter_, side_);
    if (!p) return;
    if (!tabell_) {
        tabell_ = new VariabelView(*p, this, kHjelp, 10, 3);
        // Its first row is no station the user chose: the table takes the row
        // nearest to where the other windows stand, and sends nothing before.
        PostSynkroniser(tabell_);
        tabell_->SetupWindow();
        tabell_->show();
        Plasser();
    } else {
        tabell_->SettVariabel(*p);
    }
}

void NormalprofilParameterView::Plasser() {
    const QFont& f = font();
    const int topp = tkl::owl::LayoutUnitsY(f, 2);
    const int kant = tkl::owl::LayoutUnitsX(f, 4);
    liste_->setGeometry(kant, topp, std::max(0, width() - 2 * kant), liste_->sizeHint().height());
    const int faneHoeyde = std::max(tkl::owl::LayoutUnitsY(f, 16), faner_->sizeHint().height());
    faner_->setGeometry(0, height() - faneHoeyde, width(), faneHoeyde);
    // QRect::bottom is the last pixel row inside the list, so + 3 leaves two free rows between the
    // list and the table.
    const int tabellTopp = std::max(tkl::owl::LayoutUnitsY(f, 16), liste_->geometry().bottom() + 3);
    // In a window 300 high, with tabs of 24 and a table top of 30, the table gets 300 - 24 - 30 =
    // 246. In one 50 high the sum is -4, which is held at 0.
    if (tabell_) tabell_->setGeometry(0, tabellTopp, width(), std::max(0, height() - faneHoeyde - tabellTopp));
}

void NormalprofilParameterView::showEvent(QShowEvent* event) {
    SetupWindow();
    TFontAwareLayoutWindow::showEvent(event);
}

void NormalprofilParameterView::resizeEvent(QResizeEvent* event) {
    TFontAwareLayoutWindow::resizeEvent(event);
    Plasser();
}

void NormalprofilParameterView::FontChanged() { Plasser(); }

void NormalprofilParameterView::focusInEvent(QFocusEvent* event) {
    TFontAwareLayoutWindow::focusInEvent(event);
    liste_->setFocus(event->reason());
}

// Qt calls this for Tab and Shift+Tab alike. With two stops the direction does not matter, and
// returning true keeps Qt from moving the focus itself.
bool NormalprofilParameterView::focusNextPrevChild(bool) {
    CmByttFokus();
    return true;
}

void NormalprofilParameterView::SendValg() {
    SyncParameter s(parameter_, side_);
    SendSync(s);
}

void NormalprofilParameterView::ParameterValgt(int indeks) {
    // The list also reports a pick of the entry already chosen; the last test keeps that from
    // being sent as a new choice.
    if (setter_ || indeks < 0 || indeks >= kAntallVegParametre || indeks == parameter_) return;
    parameter_ = indeks;
    Bytt();
    SendValg();
}

void NormalprofilParameterView::SideValgt(int indeks) {
    if (setter_ || indeks < 0) return;
    const int side = indeks != 0 ? 1 : 0;
    if (side == side_) return;
    side_ = side;
    Bytt();
    SendValg();
}

void NormalprofilParameterView::CmByttSide() {
    // Selecting the tab tells SideValgt, as a click does.
    faner_->SetSel(side_ == 0 ? 1 : 0);
}

void NormalprofilParameterView::CmByttFokus() {
    QWidget* fokus = QApplication::focusWidget();
    // A child such as an open cell editor counts as its control. With the focus in neither
    // control, nothing moves.
    if (Innenfor(fokus, liste_)) {
        if (tabell_) tabell_->setFocus(Qt::TabFocusReason);
    } else if (tabell_ && Innenfor(fokus, tabell_)) {
        liste_->setFocus(Qt::TabFocusReason);
    }
}

void NormalprofilParameterView::CmHjelp() {
    tkl::HelpApp::ShowContext(kHjelp);
}

bool NormalprofilParameterView::Notify(int event, platform::NotifyItem item) {
    bool svar = false;
    if (BehandleVisningsmelding(event, item, svar)) return svar;
    // The change is claimed as handled without a repaint here, since the point table is itself a
    // view of the parameter.
    return event == Normalprofil::kEndretHendelse;
}

bool NormalprofilParameterView::Svar(SyncInfo& info) {
    auto* s = dynamic_cast<SyncParameter*>(&info);
    if (!s) return false;
    s->parameter = parameter_;
    s->side = side_;
    return true;
}

void NormalprofilParameterView::Motta(const SyncInfo& info) {
    const auto* s = dynamic_cast<const SyncParameter*>(&info);
    if (!s || s->parameter < 0 || s->parameter >= kAntallVegParametre) return;
    parameter_ = s->parameter;
    side_ = s->side != 0 ? 1 : 0;
    Bytt();
    // SetSel makes the tab bar report a change, which SideValgt ignores while this is set. Before
    // SetupWindow there are no tabs, hence the count test.
    setter_ = true;
    liste_->setCurrentIndex(parameter_);
    if (faner_->count() > side_) faner_->SetSel(side_);
    setter_ = false;
}

void NormalprofilParameterView::Synkroniser() {
    SyncParameter s;
    if (SpoerSync(s)) Motta(s);
}
