/*
 * Shows a batch of print jobs one page at a time in a dialog, with a tool bar for drawing, page,
 * options, copy and print. ByggSide is the hub: it drops the old page window, sets the job up for
 * its printer, creates a new page window and fills the page list. The page number lives in the
 * printer's print data, not in the dialog; Synkroniser copies it and the drawing index back to the
 * two lists. While the dialog changes the lists itself, fyller_ keeps their signals from being
 * taken for the user's choices.
 */
#include "printing/gui/ForhaandsvisningVindu.h"

#include "printing/gui/TittelfeltDialog.h"

#include "platform/Printer.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "printing/gui/ForhaandsvisningSide.h"
#include "printing/gui/Sidebilde.h"
#include "printing/job/UtskriftBatch.h"
#include "project/document/Parsell.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const char* const kFeil = "Ukjent feil under forhåndsvisning";

[[noreturn]] void Feil() { throw std::runtime_error(kFeil); }

// The tool tip of a command: its string after the line feed.
std::string Verktoeytips(int id) {
    const std::string s = tkl::LoadStringA(id);
    const auto lf = s.find('\n');
    return lf == std::string::npos ? s : s.substr(lf + 1);
}

}  // namespace

ForhaandsvisningVindu::ForhaandsvisningVindu(QWidget* parent, int& gjeldende, UtskriftBatch& batch,
                                             const std::string& tekst)
    : QDialog(parent, Qt::Window), gjeldende_(gjeldende), batch_(batch) {
    // Printers that came or went since the jobs' printers were made; what the user
    // set up stays.
    batch_.OppdaterSkrivereVedEndring();
    if (!batch_.Klar()) Feil();
    setObjectName("ForhaandsvisningVindu");
    setWindowTitle(platform::toQt(tekst));

    using E = platform::ActionEntry;
    const auto alltid = [](platform::CommandEnabler& e) { e.Enable(true); };
    // Print and copy need a printer without an error; the options stay enabled on an error, so
    // that the user can still change the settings.
    const auto utenFeil = [this](platform::CommandEnabler& e) { e.Enable(!HarFeil()); };
    handlinger_ = platform::ActionTable{
        E(CM_FORRIGE, Verktoeytips(CM_FORRIGE), {QKeySequence(Qt::Key_PageUp)}, "forrige-side", [this] { CmForrige(); },
          [this](platform::CommandEnabler& e) {
              NullstillStorSide();
              Skriver* s = GiSkriver();
              e.Enable(side_ && s && s->Data().fromPage > 1);
          }),
        E(CM_NESTE, Verktoeytips(CM_NESTE), {QKeySequence(Qt::Key_PageDown)}, "neste-side", [this] { CmNeste(); },
          [this](platform::CommandEnabler& e) {
              NullstillStorSide();
              Skriver* s = GiSkriver();
              e.Enable(side_ && s && s->Data().toPage < s->Data().maxPage);
          }),
        E(CM_SKRIV_UT, Verktoeytips(CM_SKRIV_UT), {QKeySequence(Qt::CTRL | Qt::Key_P)}, "utskrift", [this] { CmSkrivUt(); },
          utenFeil),
        E(CM_LUKK, Verktoeytips(CM_LUKK), {}, "lukk", [this] { close(); }, alltid),
        E(CM_ALTERNATIVER, Verktoeytips(CM_ALTERNATIVER),
          {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}, "alternativer",
          [this] { CmAlternativer(); }, alltid),
        E(CM_KOPIER, Verktoeytips(CM_KOPIER), {QKeySequence(Qt::CTRL | Qt::Key_C)}, "kopier-side", [this] { CmKopier(); },
          utenFeil),
        E(CM_TITTELFELT, "Tittelfelt", {QKeySequence(Qt::CTRL | Qt::Key_T)}, "", [this] { CmTittelfelt(); }, alltid),
        E(CM_TEGNINGSLISTE, "Tegning", {QKeySequence(Qt::ALT | Qt::Key_T)}, "", [this] { tegninger_->setFocus(); }, alltid),
        E(CM_SIDELISTE, "Side", {QKeySequence(Qt::ALT | Qt::Key_S)}, "", [this] { sider_->setFocus(); }, alltid),
        E(CM_SIDEVINDU, "Sidevindu", {QKeySequence(Qt::Key_Escape)}, "",
          [this] {
              // The action has Escape as its key, which in a plain QDialog would close the window.
              if (side_) side_->setFocus();
          },
          alltid),
    };
    handlinger_.Bind(*this);
    handlinger_.InstallAccelerators(this);
    auto* hjelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(hjelp, &QShortcut::activated, this, [] { tkl::HelpApp::ShowContext(kHjelp); });

    auto* lag = new QVBoxLayout(this);
    lag->setContentsMargins(0, 0, 0, 0);
    lag->setSpacing(0);
    linje_ = new QToolBar(this);
    linje_->setObjectName("Verktoeylinje");
    linje_->setContentsMargins(2, 2, 2, 2);
    linje_->setFont(QApplication::font("QMessageBox"));
    tegninger_ = new QComboBox(linje_);
    tegninger_->setObjectName("2908");
    tegninger_->setFixedWidth(180);
    tegninger_->setMaxVisibleItems(6);
    tegninger_->setToolTip(platform::toQt(Verktoeytips(ID_TEGNINGER)));
    sider_ = new QComboBox(linje_);
    sider_->setObjectName("2909");
    sider_->setFixedWidth(60);
    sider_->setMaxVisibleItems(10);
    sider_->setToolTip(platform::toQt(Verktoeytips(ID_SIDER)));
    const auto tekstfelt = [this](int id) {
        auto* l = new QLabel(platform::toQt(tkl::LoadStringA(id)), linje_);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setContentsMargins(6, 0, 4, 0);
        return l;
    };
    handlinger_.FillToolBar(linje_, {CM_LUKK});
    linje_->addWidget(tekstfelt(2921));
    linje_->addWidget(tegninger_);
    handlinger_.FillToolBar(linje_, {CM_ALTERNATIVER});
    linje_->addWidget(tekstfelt(2920));
    linje_->addWidget(sider_);
    handlinger_.FillToolBar(linje_, {CM_FORRIGE, CM_NESTE});
    auto* mellomrom = new QWidget(linje_);
    mellomrom->setFixedWidth(20);
    linje_->addWidget(mellomrom);
    handlinger_.FillToolBar(linje_, {CM_KOPIER, CM_SKRIV_UT});
    lag->addWidget(linje_);

    klient_ = new QWidget(this);
    klient_->setObjectName("Klient");
    klient_->setAutoFillBackground(true);
    QPalette palett = klient_->palette();
    palett.setColor(QPalette::Window, QColor(201, 211, 226));
    klient_->setPalette(palett);
    feilvisning_ = new QLabel(klient_);
    feilvisning_->setAlignment(Qt::AlignCenter);
    feilvisning_->setWordWrap(true);
    feilvisning_->hide();
    lag->addWidget(klient_, 1);

    connect(tegninger_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!fyller_ && i >= 0) VelgTegning(i);
    });
    connect(sider_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!fyller_ && i >= 0) VelgSide(i);
    });

    // Set-up: every drawing from its first page, the list of drawings, the page.
    NullstillSider();
    // The first addItem on an empty combo box makes entry 0 current and signals it; without the
    // flag VelgTegning would overwrite the application's index with 0.
    fyller_ = true;
    for (std::size_t i = 0; i < batch_.Antall(); ++i) {
        const Utskrift* j = batch_.GiJobb(i);
        if (!j) Feil();
        tegninger_->addItem(platform::toQt(j->GiTittel()));
    }
    fyller_ = false;
    // The layout has not sized klient_ yet, so ByggSide places the page provisionally; the resize
    // event on showing places it again.
    resize(900, 700);
    ByggSide();
    if (side_) side_->setFocus();
}

ForhaandsvisningVindu::~ForhaandsvisningVindu() = default;

Utskrift* ForhaandsvisningVindu::GiJobb() const {
    // Tested before the cast, which would turn -1 into a huge index.
    if (gjeldende_ < 0) return nullptr;
    return batch_.GiJobb(static_cast<std::size_t>(gjeldende_));
}

Skriver* ForhaandsvisningVindu::GiSkriver() const {
    Utskrift* j = GiJobb();
    return j ? j->GiSkriver() : nullptr;
}

bool ForhaandsvisningVindu::HarFeil() const {
    Skriver* s = GiSkriver();
    return !s || s->Data().error != 0;
}

forhaandsvisning::Side* ForhaandsvisningVindu::GiSidevindu() const { return side_.data(); }

void ForhaandsvisningVindu::NullstillSider() {
    for (std::size_t i = 0; i < batch_.Antall(); ++i)
        if (Utskrift* j = batch_.GiJobb(i); j && j->GiSkriver()) {
            j->GiSkriver()->Data().fromPage = 1;
            j->GiSkriver()->Data().toPage = 1;
        }
}

void ForhaandsvisningVindu::NullstillStorSide() {
    Skriver* s = GiSkriver();
    if (s && s->Data().fromPage >= 65535) {
        s->Data().fromPage = 1;
        s->Data().toPage = 1;
    }
}

// An exception derived from std::exception ends as text in the client and does not reach the
// caller. The old page window goes first, and side_ stays null when the new one cannot be made,
// which is why the page commands test it.
void ForhaandsvisningVindu::ByggSide() {
    // The new page takes the focus the old one had.
    const bool fokus = side_ && side_->hasFocus();
    delete side_.data();
    side_ = nullptr;
    feil_.clear();
    try {
        // An index outside the batch becomes 0, also in the application's variable, which
        // gjeldende_ refers to.
        if (gjeldende_ < 0 || static_cast<std::size_t>(gjeldende_) >= batch_.Antall()) gjeldende_ = 0;
        Utskrift* jobb = GiJobb();
        Skriver* skriver = GiSkriver();
        if (!jobb || !skriver || skriver->Data().error != 0) Feil();
        platform::Printer& printer = skriver->GiPrinter();
        const platform::DeviceInfo enhet = printer.Device();
        sidestoerrelse_ = QSize(enhet.widthPixels, enhet.heightPixels);
        std::unique_ptr<platform::DC> maaler = printer.CreateInfoDC();
        jobb->SettUtskriftsparametre(maaler.get(), {enhet.widthPixels, enhet.heightPixels});
        // maaler dies with this block, so the job must not be left holding a pointer to it.
        jobb->SettDC(nullptr);
        platform::PrintData& d = skriver->Data();
        // The order of the two tests matters: page 7 of 4 becomes 4, while a maxPage of 0 first
        // gives 0 and then 1.
        if (d.fromPage > d.maxPage) d.fromPage = d.toPage = d.maxPage;
        if (d.fromPage < 1) d.fromPage = d.toPage = 1;
        auto* side = new forhaandsvisning::Side(klient_, *jobb, d.fromPage, [this](int id) {
            // Posted, as a window message would be: the click ends first.
            QTimer::singleShot(0, this, [this, id] {
                // The commands can rebuild the page and so delete the window whose mouse handler
                // sent them. The page window is looked up when the posted call runs, as it may
                // have been replaced by then.
                QWidget* fra = side_ ? static_cast<QWidget*>(side_.data()) : this;
                platform::CommandRouter::Instance().Route(id, fra);
            });
        });
        side_ = side;
        FyllSideliste();
        PlasserSide();
        side->show();
        if (fokus) side->setFocus();
        feilvisning_->hide();
    } catch (const std::exception& e) {
        delete side_.data();
        side_ = nullptr;
        feil_ = e.what();
        // The general message is not put in front of itself: Feil's own text is shown once,
        // another error follows it after a blank line.
        const std::string tekst = feil_ == kFeil ? feil_ : std::string(kFeil) + "\n\n" + feil_;
        feilvisning_->setText(platform::toQt(platform::ShownText(tekst)));
        feilvisning_->setGeometry(klient_->rect());
        feilvisning_->show();
    }
    Synkroniser();
    update();
}

void ForhaandsvisningVindu::FyllSideliste() {
    fyller_ = true;
    sider_->clear();
    if (Skriver* s = GiSkriver()) {
        const platform::PrintData& d = s->Data();
        for (long long n = d.minPage; n <= d.maxPage; ++n) sider_->addItem(QString::number(n));
    }
    fyller_ = false;
}

// Fits the page into the client with 10 pixels of margin, at full height unless that is too wide.
// In a client of 920 by 720 a page twice as high as wide gets 350 by 700 at x 285; one twice as
// wide as high would need 1400, so it gets 900 by 450 at x 10.
void ForhaandsvisningVindu::PlasserSide() {
    if (!side_ || sidestoerrelse_.isEmpty()) return;
    const int rw = klient_->width() - 20;
    const int rh = klient_->height() - 20;
    const double forhold = static_cast<double>(sidestoerrelse_.width()) / sidestoerrelse_.height();
    int h = rh;
    int w = static_cast<int>(rh * forhold);
    if (w > rw) {
        w = rw;
        h = static_cast<int>(rw / forhold);
    }
    side_->setGeometry((rw - w) / 2 + 10, 10, std::max(1, w), std::max(1, h));
}

void ForhaandsvisningVindu::Synkroniser() {
    // setCurrentIndex signals as a user's choice does; unguarded, it could call VelgTegning and so
    // build the page from within its own build.
    fyller_ = true;
    if (gjeldende_ >= 0 && gjeldende_ < tegninger_->count()) tegninger_->setCurrentIndex(gjeldende_);
    if (Skriver* s = GiSkriver()) {
        const int i = s->Data().fromPage - s->Data().minPage;
        if (i >= 0 && i < sider_->count()) sider_->setCurrentIndex(i);
    }
    sider_->setEnabled(!HarFeil());
    fyller_ = false;
    OppdaterKnapper();
}

void ForhaandsvisningVindu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window may not be active yet while it is being shown, and OppdaterKnapper does nothing
    // in an inactive one; the posted call comes after.
    QTimer::singleShot(0, this, [this] { OppdaterKnapper(); });
}

void ForhaandsvisningVindu::OppdaterKnapper() {
    if (isActiveWindow()) platform::CommandRouter::Instance().UpdateActions(linje_->actions());
}

void ForhaandsvisningVindu::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The client's own size follows in the layout; place the page once it has it.
    QTimer::singleShot(0, this, [this] {
        PlasserSide();
        if (feilvisning_->isVisible()) feilvisning_->setGeometry(klient_->rect());
    });
}

void ForhaandsvisningVindu::CmForrige() {
    if (!side_) return;
    // side_ is set only after ByggSide has found a printer, so s is used without a test.
    Skriver* s = GiSkriver();
    platform::PrintData& d = s->Data();
    if (d.minPage < d.fromPage) {
        // From and to move together, since the preview shows a single page; the page window is
        // kept and only draws anew.
        --d.fromPage;
        --d.toPage;
        side_->SettSide(d.fromPage);
    }
    Synkroniser();
}

void ForhaandsvisningVindu::CmNeste() {
    if (!side_) return;
    NullstillStorSide();
    platform::PrintData& d = GiSkriver()->Data();
    if (d.toPage < d.maxPage) {
        ++d.fromPage;
        ++d.toPage;
        side_->SettSide(d.fromPage);
    }
    Synkroniser();
}

void ForhaandsvisningVindu::VelgSide(int i) {
    if (!side_) return;
    platform::PrintData& d = GiSkriver()->Data();
    d.fromPage = d.toPage = i + 1;
    side_->SettSide(d.fromPage);
}

void ForhaandsvisningVindu::VelgTegning(int i) {
    // Written through to the application's index. The page shown is the one the chosen job's print
    // data holds, not necessarily page 1.
    gjeldende_ = i;
    ByggSide();
}

// Printing uses the same jobs the page window draws from, so painting is blocked for as long as it
// runs. Both ways out lift the block and rebuild the page, which sets the job up for the preview
// again; an error is passed on only after that.
void ForhaandsvisningVindu::CmSkrivUt() {
    if (side_) side_->SettMalingSperret(true);
    try {
        batch_.SkrivUt(this, true, gjeldende_);
    } catch (...) {
        if (side_) side_->SettMalingSperret(false);
        ByggSide();
        throw;
    }
    if (side_) side_->SettMalingSperret(false);
    ByggSide();
}

void ForhaandsvisningVindu::CmAlternativer() {
    Utskrift* j = GiJobb();
    if (!j) Feil();
    j->VisEgenskaper(this);
    ByggSide();
}

void ForhaandsvisningVindu::CmTittelfelt() {
    Utskrift* j = GiJobb();
    if (!j) Feil();
    auto ark = OpprettTittelfeltDialog(this, j->GiInfo(), j->GiTegner().tittelfelt);
    // The dialog runs inside EndreInnstillinger, not on its own; only IDOK rebuilds the page, so a
    // cancel leaves the page window as it is.
    if (j->EndreInnstillinger([&ark] { return ark->Execute(); }) == StandardDialog::IDOK) ByggSide();
}

void ForhaandsvisningVindu::CmKopier() {
    Utskrift* j = GiJobb();
    Skriver* s = GiSkriver();
    if (!j || !s || s->Data().error != 0) return;
    // The copy is made from the job and the page number, not from the page window, so a zoom on
    // the screen does not affect it.
    const Sidekopi kopi = KopierSide(*j, s->Data().fromPage);
    auto* data = new QMimeData;
    // Both forms go into one object, and the receiving program takes the one it can read; the
    // clipboard takes ownership of data.
    data->setImageData(kopi.bilde);
    data->setData("image/svg+xml", kopi.svg);
    QApplication::clipboard()->setMimeData(data);
}
