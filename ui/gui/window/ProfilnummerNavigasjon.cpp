/*
 * Lets the user pick a station by typing it, from a drop-down list or with a slider, and shows a
 * window for it underneath. In Navigator the box and the slider mirror one list, so a slider
 * position is also an index into the box, and sattTekst_ keeps the text that a rejected or
 * cancelled edit returns to. Picks, steps and accepted edits pass through Fortell to the client.
 * Fremviser is such a client: it fills the list when first shown, hosts the window, and handles
 * stations received from synchronised windows like picks.
 */
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include "core/gui/NumberFieldKinds.h"
#include "core/numformat/TallFormat.h"
#include "core/psl/RoadRange.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "toolkit/util/TypedNumber.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>

#include <cmath>
#include <stdexcept>

namespace ProfilnummerNavigasjon {

namespace {

// Reading, formatting and the length limit all take their decimals from here, so that a formatted
// station reads back as the same number.
int Desimaler() { return HentTallFormat(Profilnummer)->Desimaler; }

}  // namespace

// Rounds to the shown decimals, so that typed stations can be compared with those read back from
// the list. With two decimals, 12.348 becomes 12.35. Text that does not parse gives no value
// rather than 0.
std::optional<double> LesProfilnummer(std::string_view tekst) {
    const auto tall = tkl::ParseTypedDecimal(tekst);
    if (!tall) return std::nullopt;
    return tkl::Round(*tall, Desimaler());
}

std::string FormaterProfilnummer(double x) { return tkl::FormatNumber(x, Desimaler()); }

// Linear search, so the list need not be sorted. On a tie the first entry wins, because only a
// strictly smaller distance replaces it: 15 in {10, 20, 30} gives index 0. An empty list also
// gives 0, so callers must check for entries before using the result as an index.
int NaermesteIndeks(const std::vector<double>& profilnumre, double x) {
    double best = 3.4028234663852886e38;
    int indeks = 0;
    for (std::size_t i = 0; i < profilnumre.size(); ++i) {
        const double d = std::fabs(x - profilnumre[i]);
        if (d < best) {
            best = d;
            indeks = static_cast<int>(i);
        }
    }
    return indeks;
}

// ------------------------------------------------------------------ Navigator

Navigator::Navigator(Klient& klient, QWidget* parent)
    : TFontAwareLayoutWindow(parent),
      klient_(klient),
      etikett_(new QLabel(platform::toQt(tkl::LoadStringA(kEtikettTekst)), this)),
      boks_(new QComboBox(this)),
      glider_(new QSlider(Qt::Horizontal, this)) {
    setFont(tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message));
    tkl::owl::SetControlId(etikett_, kEtikett);
    tkl::owl::SetControlId(boks_, kProfilnummerboks);
    tkl::owl::SetControlId(glider_, kGlider);
    boks_->setEditable(true);
    // Typed text must not become an entry: the entries have to stay in step with the slider's
    // positions.
    boks_->setInsertPolicy(QComboBox::NoInsert);
    boks_->setMaxVisibleItems(10);
    boks_->lineEdit()->installEventFilter(this);
    // The box forwards the override request to its line edit without the filter
    // above seeing it.
    boks_->installEventFilter(this);
    boks_->setFocusPolicy(Qt::StrongFocus);
    glider_->setFocusPolicy(Qt::NoFocus);
    // Nothing to choose between until FyllListe sets the real range.
    glider_->setRange(0, 0);
    glider_->setEnabled(false);
    glider_->setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(boks_);
    // activated comes only from the user's choice, not from changes made by the program, so no
    // guard is needed here as for the slider.
    connect(boks_, &QComboBox::activated, this, [this](int i) { ListevalgSlutt(i); });
    // valueChanged also comes when the program moves the slider; setterGlider_ tells the two
    // apart.
    connect(glider_, &QSlider::valueChanged, this, [this](int p) { GliderFlyttet(p); });
    Plasser();
}

int Navigator::Hoeyde() const { return tkl::owl::LayoutUnitsY(font(), 16); }

void Navigator::FontChanged() { Plasser(); }

void Navigator::resizeEvent(QResizeEvent*) { Plasser(); }

// Places the label, the box and the slider from left to right. Label and box get the width they
// need, and the slider takes what is left, down to nothing in a narrow window.
void Navigator::Plasser() {
    const QFont& f = font();
    QRect etikett = tkl::owl::LayoutRect(f, 2, 4, 15, 10);
    // The label's text is never cut, whatever the font's widths.
    etikett.setWidth(std::max(etikett.width(), etikett_->sizeHint().width()));
    etikett.moveTop((Hoeyde() - std::max(etikett.height(), etikett_->sizeHint().height())) / 2);
    etikett.setHeight(std::max(etikett.height(), etikett_->sizeHint().height()));
    etikett_->setGeometry(etikett);
    // QRect::right() is the last pixel inside the rectangle, so the first free one is one further
    // on.
    const int boksX = etikett.right() + 1 + tkl::owl::LayoutUnitsX(f, 2);
    const int topp = tkl::owl::LayoutUnitsY(f, 2);
    // Wide enough for a long station beside the drop-down button, as the
    // platform's combo box draws it.
    const int boksBredde = std::max(tkl::owl::LayoutUnitsX(f, 36),
                                    QFontMetrics(f).horizontalAdvance(QStringLiteral("00000.00")) +
                                        boks_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16);
    const int hoeyde = Hoeyde() - 2 * topp;
    boks_->setGeometry(boksX, topp, boksBredde, hoeyde);
    const int gliderX = boksX + boksBredde + tkl::owl::LayoutUnitsX(f, 2);
    const int gliderH = tkl::owl::LayoutUnitsY(f, 10);
    glider_->setGeometry(gliderX, topp, std::max(0, width() - tkl::owl::LayoutUnitsX(f, 2) - gliderX), gliderH);
}

void Navigator::focusInEvent(QFocusEvent*) { boks_->setFocus(); }

// Replaces the entries but keeps the station in the box. Clearing and refilling an editable box
// changes its text, so the text is saved first and put back with the signals still blocked.
void Navigator::FyllListe(const std::vector<double>& profilnumre) {
    const QString tekst = boks_->currentText();
    boks_->blockSignals(true);
    boks_->clear();
    for (double x : profilnumre) boks_->addItem(platform::toQt(FormaterProfilnummer(x)));
    boks_->setEditText(tekst);
    boks_->blockSignals(false);
    // A shorter list can force the slider to a lower value, which must not be reported as a pick.
    setterGlider_ = true;
    glider_->setRange(0, profilnumre.empty() ? 0 : static_cast<int>(profilnumre.size()) - 1);
    setterGlider_ = false;
    glider_->setEnabled(profilnumre.size() >= 2);
    // Formats the kept text anew and moves the slider to the nearest entry, without telling the
    // client. Text that cannot be read counts as 0 here.
    if (!profilnumre.empty()) SettProfilnummer(GiAktueltProfilnummer(), false);
}

// The station need not be in the list: the box shows x itself, while the slider goes to the
// nearest entry. With entries 10, 20 and 30, a station of 17 puts the slider on 20. The client is
// told only when varsle is set.
void Navigator::SettProfilnummer(double x, bool varsle) {
    sattTekst_ = platform::toQt(FormaterProfilnummer(x));
    boks_->setEditText(sattTekst_);
    std::vector<double> liste;
    for (int i = 0; i < boks_->count(); ++i) liste.push_back(GiProfilnummer(i));
    SettGlider(NaermesteIndeks(liste, x));
    if (varsle) Fortell(x);
}

// Reads the text as it stands, including an edit not yet finished; unreadable text gives 0.
double Navigator::GiAktueltProfilnummer() const {
    return LesProfilnummer(platform::fromQt(boks_->currentText())).value_or(0.0);
}

// The value is read back from the entry's text and therefore has the shown decimals. Throws for an
// index outside the list, so callers check the count first.
double Navigator::GiProfilnummer(int i) const {
    if (i < 0 || i >= boks_->count() || boks_->itemText(i).isEmpty())
        throw std::runtime_error("ProfilnummerNavigasjon::Navigator::GiProfilnummer: Ingen profiler!");
    return LesProfilnummer(platform::fromQt(boks_->itemText(i))).value_or(0.0);
}

int Navigator::GiAntall() const { return boks_->count(); }

void Navigator::SettGlider(int posisjon) {
    setterGlider_ = true;
    glider_->setValue(posisjon);
    setterGlider_ = false;
}

void Navigator::Fortell(double x) {
    // Only the outermost pick reaches the client.
    struct Teller {
        // The count goes down in the destructor, so that an exception from the client does not
        // block later picks. While the client handles a pick, any further one raised by its
        // changes finds the count at 2 and is dropped.
        int& n;
        explicit Teller(int& n) : n(n) { ++n; }
        ~Teller() { --n; }
    } vakt(teller_);
    if (teller_ == 1) klient_.ProfilnummerValgt(x);
}

// Steps relative to the slider, whose entry may lie beyond the box's station. With entries 10, 20
// and 30 and the box on 17, the slider is on 20; a step forward then reports 20, not 30. From 20
// itself it reports 30. At either end of the list nothing happens.
void Navigator::Steg(int retning) {
    if (boks_->count() == 0) return;
    const int b = glider_->value();
    if (b < 0) return;
    const double c = GiAktueltProfilnummer();
    double maal = GiProfilnummer(b);
    if (c >= maal) {
        const int f = b + retning;
        if (f < 0 || f > glider_->maximum() || f == b) return;
        SettGlider(f);
        maal = GiProfilnummer(f);
    }
    Fortell(maal);
}

void Navigator::GliderFlyttet(int posisjon) {
    if (setterGlider_ || boks_->count() == 0) return;
    const double x = GiProfilnummer(posisjon);
    // A move that lands on the station already in the box is not reported again.
    if (x != GiAktueltProfilnummer()) Fortell(x);
}

void Navigator::ListevalgSlutt(int indeks) {
    // Qt also reports an edit that ends on the text of an entry as a pick of that
    // entry; the station the box already stands for is no new pick.
    if (indeks < 0 || indeks >= boks_->count() || boks_->itemText(indeks) == sattTekst_) return;
    // Set before the client is told, so that losing the focus during or after the report does not
    // count as an unfinished edit.
    sattTekst_ = boks_->itemText(indeks);
    Fortell(GiProfilnummer(indeks));
}

// The limit follows the range of road stations and the number of decimals, and is compared with
// the typed text without its surrounding blanks.
int Navigator::Tekstgrense() {
    const PSL::RoadRangeRow& stasjoner = PSL::RoadRangeOf(PSL::RoadQuantity::Station);
    return tkl::WidestNumberText(stasjoner.smallest, stasjoner.largest, Desimaler());
}

// Ends an edit in the box. The length is checked first, then that the text is a number, then that
// a road project can hold it. A rejected text is replaced by sattTekst_ before the message
// appears: the message takes the focus, and the focus-out would otherwise start this check again
// on the same text. Blank text is put back without a message.
void Navigator::RedigeringSlutt() {
    const std::string tekst = platform::fromQt(boks_->currentText());
    const std::string_view skrevet = tkl::TrimField(tekst);
    if (static_cast<int>(skrevet.size()) > Tekstgrense()) {
        boks_->setEditText(sattTekst_);
        platform::MessageBox(tkl::owl::TooLongText(tkl::owl::CleanLabel(tkl::LoadStringA(kEtikettTekst)),
                                                   std::string(skrevet), Tekstgrense(),
                                                   PSL::RoadRangeOf(PSL::RoadQuantity::Station).one),
                             tkl::LoadStringA(tkl::owl::kTekstVerdikontroll),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        return;
    }
    const std::optional<double> x = LesProfilnummer(tekst);
    // The check of every station field: a number, and one a road project holds.
    const std::optional<std::string> avvist = x ? RoadFieldKind(Profilnummer).refusal(*x, std::string(skrevet)) : std::nullopt;
    if (!x || avvist) {
        // Text that is no station moves nothing: the box shows the station again.
        boks_->setEditText(sattTekst_);
        // In the words of every number field: the box is named by its label.
        if (avvist)
            platform::MessageBox(*avvist, tkl::LoadStringA(tkl::owl::kTekstVerdikontroll),
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION, this);
        else if (!tkl::IsBlank(tekst))
            tkl::owl::ShowNotANumber(this, tkl::owl::CleanLabel(tkl::LoadStringA(kEtikettTekst)));
        return;
    }
    // The text is kept as typed, while the client gets the rounded number.
    sattTekst_ = boks_->currentText();
    Fortell(*x);
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    // Undo and redo are the project's in a window, as everywhere else in it: the
    // box does not claim them for its text. In a dialog they stay the box's.
    if (event->type() == QEvent::ShortcutOverride && (watched == boks_ || watched == boks_->lineEdit()) &&
        !qobject_cast<QDialog*>(window())) {
        const auto* tast = static_cast<QKeyEvent*>(event);
        const QKeyCombination k(tast->modifiers(), static_cast<Qt::Key>(tast->key()));
        // Ctrl+Z and Ctrl+Y are tested by themselves as well, since the platform's standard keys
        // for undo and redo may be others.
        if (tast->matches(QKeySequence::Undo) || tast->matches(QKeySequence::Redo) ||
            k == QKeyCombination(Qt::CTRL | Qt::Key_Z) || k == QKeyCombination(Qt::CTRL | Qt::Key_Y))
            return true;  // not claimed: the window's undo or redo runs
    }
    // The box is the focus proxy of its line edit and hands it the keys and the
    // focus change by calling it directly, past this filter: both are watched.
    if (watched == boks_->lineEdit() || watched == boks_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter reports the station even when the text is unchanged, unlike a loss of
                // focus.
                RedigeringSlutt();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Escape gives up the edit and is consumed, so that a surrounding dialog does not
                // close on it.
                boks_->setEditText(sattTekst_);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Opening the drop-down list also takes the focus from the box, but does not end the
            // edit.
            if (boks_->currentText() != sattTekst_ && !boks_->view()->isVisible()) RedigeringSlutt();
        }
    }
    return TFontAwareLayoutWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- FrysMottaker

void VarsleFrysEndret(QWidget* vindu, bool frosset) {
    // The search starts at the parent, so a window that is itself a receiver does not get its own
    // message. Only the nearest receiver is told; a null window does nothing.
    for (QWidget* p = vindu ? vindu->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* mottaker = dynamic_cast<FrysMottaker*>(p)) {
            mottaker->BarnFrysEndret(vindu, frosset);
            return;
        }
}

// ------------------------------------------------------------------ Fremviser

Fremviser::Fremviser(QWidget* parent)
    : TFontAwareLayoutWindow(parent), TWindowUtilities(this), navigator_(new Navigator(*this, this)) {
    setFont(tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    handlinger_ = {
        {CM_FORRIGE, "Forrige profil", {QKeySequence(Qt::Key_PageUp)}, "", [this] { CmSteg(-1); }},
        {CM_NESTE, "Neste profil", {QKeySequence(Qt::Key_PageDown)}, "", [this] { CmSteg(1); }},
        {CM_HJELP, "Hjelp", {QKeySequence(Qt::Key_F1)}, "", [this] { VisHjelp(); }},
        {CM_NAVIGATOR, "Profilnummer", {QKeySequence(Qt::Key_F3)}, "", [this] { navigator_->Boks()->setFocus(); }},
        {CM_BYTTFOKUS, "Bytt fokus", {QKeySequence(Qt::Key_Tab)}, "", [this] { CmByttFokus(); }},
    };
    handlinger_.Bind(*this);
    // Tab reaches the viewer through the focus chain (focusNextPrevChild), so that
    // a shown window with its own use of Tab keeps it.
    for (int id : {CM_FORRIGE, CM_NESTE, CM_HJELP, CM_NAVIGATOR}) handlinger_.InstallAccelerators(this, id);
    BindSyncCommands(*this, *this);
    // Page Up and Page Down step the viewer wherever the focus is inside it, also
    // in a list or a drop-down that would take the keys for itself.
    qApp->installEventFilter(this);
    Plasser();
}

Fremviser::~Fremviser() = default;

bool Fremviser::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application and sees events for all its objects, so anything outside
    // this viewer must pass untouched. The cast is valid only after isWidgetType.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        const auto* tast = static_cast<QKeyEvent*>(event);
        if ((tast->key() == Qt::Key_PageUp || tast->key() == Qt::Key_PageDown) &&
            tast->modifiers() == Qt::NoModifier)
            return true;  // not claimed: the viewer's shortcut runs
    }
    return TFontAwareLayoutWindow::eventFilter(watched, event);
}

void Fremviser::FontChanged() { Plasser(); }

void Fremviser::resizeEvent(QResizeEvent*) { Plasser(); }

void Fremviser::Plasser() {
    // The font goes first, because the navigator's height is computed from it.
    navigator_->setFont(font());
    const int h = navigator_->Hoeyde();
    navigator_->setGeometry(0, 0, width(), h);
    if (vindu_) vindu_->setGeometry(0, h, width(), std::max(0, height() - h));
}

void Fremviser::showEvent(QShowEvent* event) {
    TFontAwareLayoutWindow::showEvent(event);
    if (!oppsatt_) SetupWindow();
}

void Fremviser::SetupWindow() {
    if (oppsatt_) return;
    // Set before the work starts, so that a nested call returns at once.
    oppsatt_ = true;
    PostSynkroniser(this);
    // The list comes before the window, since filling it settles the station in the box that the
    // window is made for.
    navigator_->FyllListe(GiProfilnumre());
    if (QWidget* vindu = LagVindu(navigator_->GiAktueltProfilnummer())) TaImotVindu(vindu);
}

// Makes the window a child of the viewer, which then owns it. vindu_ is set before Plasser, which
// places whatever it points to, and show comes after setParent, because Qt hides a widget that
// changes parent.
void Fremviser::TaImotVindu(QWidget* vindu) {
    vindu_ = vindu;
    if (vindu->parentWidget() != this) vindu->setParent(this);
    tkl::owl::SetControlId(vindu, kVindu);
    Plasser();
    vindu->show();
    // The viewer and the window it shows are frozen together.
    if (auto* sync = dynamic_cast<SyncWindow*>(vindu); sync && sync->ErFrosset() != ErFrosset())
        sync->SettFrosset(ErFrosset());
}

void Fremviser::Vis(double x) {
    // When LagVindu returns null, the viewer keeps the window it has.
    if (QWidget* vindu = LagVindu(x)) TaImotVindu(vindu);
}

// Only lets go of the pointer; the window is neither hidden nor deleted here.
void Fremviser::GlemVindu() { vindu_ = nullptr; }

void Fremviser::SendProfilnummer(double x) {
    SyncProfilnummer info(x);
    SendSync(info);
}

// The viewer changes first and the shown window after it. If the window reports its change back,
// BarnFrysEndret finds the states equal and stops, so the two do not call each other without end.
void Fremviser::SettFrosset(bool frosset) {
    SyncWindow::SettFrosset(frosset);
    if (auto* sync = dynamic_cast<SyncWindow*>(vindu_.data()); sync && sync->ErFrosset() != frosset)
        sync->SettFrosset(frosset);
}

void Fremviser::FrysEndret() { VarsleFrysEndret(this, ErFrosset()); }

void Fremviser::BarnFrysEndret(QWidget* barn, bool frosset) {
    // Only the window now shown may freeze the viewer.
    if (barn == vindu_.data() && frosset != ErFrosset()) SettFrosset(frosset);
}

// If no other window answers, the viewer stays where it is.
void Fremviser::Synkroniser() {
    SyncProfilnummer info;
    if (SpoerSync(info)) Motta(info);
}

bool Fremviser::Svar(SyncInfo& info) {
    // Requires exactly SyncProfilnummer, which makes the cast below valid. An inactive viewer
    // leaves the question to others.
    if (typeid(info) != typeid(SyncProfilnummer) || !ErAktiv()) return false;
    static_cast<SyncProfilnummer&>(info).profilnummer = GiVistProfilnummer();
    return true;
}

void Fremviser::Motta(const SyncInfo& info) {
    const auto* stasjon = dynamic_cast<const SyncProfilnummer*>(&info);
    if (!stasjon || !ErAktiv()) return;
    ProfilnummerValgt(stasjon->profilnummer);
}

void Fremviser::CmSteg(int retning) {
    navigator_->Steg(retning);
    // Focus returns to the shown window even if the step moved nothing.
    if (vindu_) vindu_->setFocus();
}

// Switches between the shown window and the box. Focus anywhere outside the window, or none at
// all, leads to the window; without a window nothing happens.
void Fremviser::CmByttFokus() {
    QWidget* fokus = QApplication::focusWidget();
    if (vindu_ && fokus && (fokus == vindu_ || vindu_->isAncestorOf(fokus)))
        navigator_->Boks()->setFocus(Qt::TabFocusReason);
    else if (vindu_)
        vindu_->setFocus(Qt::TabFocusReason);
}

// With only two places to switch between, Tab and Shift+Tab do the same. Returning true keeps Qt
// from moving the focus on out of the viewer.
bool Fremviser::focusNextPrevChild(bool) {
    CmByttFokus();
    return true;
}

void Fremviser::focusInEvent(QFocusEvent* event) {
    TFontAwareLayoutWindow::focusInEvent(event);
    // The viewer does not keep the focus itself; the original reason is passed on with it.
    if (vindu_) vindu_->setFocus(event->reason());
    else navigator_->Boks()->setFocus(event->reason());
}

}  // namespace ProfilnummerNavigasjon
