#include "ui/gui/dialog/StandardDialog.h"

#include "core/gui/TextFieldKinds.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/LoadString.h"
#include "ui/profile/InnstillingsProfil.h"
#include "ui/profile/SettingValue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const char* const kConnectedProperty = "tavoCommandConnected";

int HelpContextOf(int resourceId) {
    const tkl::HelpApp* help = tkl::HelpApp::Instance();
    return help ? help->GetContext(resourceId, tkl::HelpApp::kDialog) : 0;
}

void ShowHelpOf(int resourceId) {
    if (const tkl::HelpApp* help = tkl::HelpApp::Instance()) help->ShowHelp(resourceId, tkl::HelpApp::kDialog);
}

// The pixel height of a font as it is drawn.
int PixelHeight(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

// Where an executed dialog or sheet opens: centred on its parent (when asked and
// there is one), otherwise on the mouse pointer.
// An executed dialog opens centred on the window it belongs to: its parent's main
// window, or the active window for a dialog without a parent; only with neither
// on the mouse pointer.
QPoint OpeningTopLeft(QWidget* window, bool) {
    QPoint reference;
    QWidget* parent = window->parentWidget();
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    if (owner == window || (owner && !owner->isVisible())) owner = nullptr;
    if (owner) {
        const QRect r = owner->frameGeometry();
        reference = QPoint((r.left() + r.left() + r.width()) / 2, (r.top() + r.top() + r.height()) / 2);
    } else {
        reference = platform::CursorPosition();
    }
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->ensurePolished();
        window->adjustSize();
    }
    const QSize size = window->frameGeometry().size();
    return QPoint(reference.x() - size.width() / 2, reference.y() - size.height() / 2);
}

bool ChainKeyDown() {
    return platform::IsInputDown(platform::InputKey::Shift) || platform::IsInputDown(platform::InputKey::RightButton);
}

void ReportError(QWidget* owner, const std::exception& e) {
    platform::MessageBox(e.what(), platform::fromQt(owner->windowTitle()), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                         owner);
}

// Runs a step of a window's own work; a failure is shown in a message box instead of
// leaving through the event loop.
template <class F>
void Reporting(QWidget* owner, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        ReportError(owner, e);
    }
}

// The window's own setup, once, when it is first shown.
template <class F>
void SetUpOnce(QWidget* owner, bool& setUp, F&& setup) {
    if (setUp) return;
    setUp = true;
    Reporting(owner, setup);
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog chain

DialogChainEvent::DialogChainEvent(int controlId, int commandId)
    : QEvent(EventType()), controlId_(controlId), commandId_(commandId) {}

QEvent::Type DialogChainEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 2));
    return type;
}

void PostDialogChain(QObject* receiver, int controlId, int commandId) {
    if (receiver) QCoreApplication::postEvent(receiver, new DialogChainEvent(controlId, commandId));
}

QVBoxLayout* KnappeKolonne(QWidget* dialog, const KnappeValg& valg) {
    auto* kolonne = new QVBoxLayout;
    auto knapp = [dialog, &valg](int id, const char* tekst) {
        auto* b = new QPushButton(platform::toQt(tekst), dialog);
        tkl::owl::SetControlId(b, id);
        if (!valg.autoDefault) b->setAutoDefault(false);
        return b;
    };
    QPushButton* ok = knapp(StandardDialog::IDOK, valg.okTekst);
    ok->setDefault(true);
    kolonne->addWidget(ok);
    kolonne->addWidget(knapp(StandardDialog::IDCANCEL, valg.avbrytTekst));
    if (!valg.utenHjelp) {
        QPushButton* hjelp = knapp(StandardDialog::IDHELP, "Hjelp");
        if (valg.hjelpSkjult) hjelp->hide();
        kolonne->addWidget(hjelp);
    }
    kolonne->addStretch(1);
    if (valg.oppsettHjoerne) kolonne->addSpacing(34);
    return kolonne;
}

QFont DialogFont(const QFont& current) {
    QFont font = tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message);
    font.setPixelSize(std::max(1, PixelHeight(current) * 11 / 10));
    return font;
}

void ApplyFontToTree(QWidget* target, const QFont& font) {
    if (!target) return;
    target->setFont(font);
    for (QWidget* child : target->findChildren<QWidget*>()) child->setFont(font);
}

// ---------------------------------------------------------------------------
// StandardDialog

StandardDialog::StandardDialog(QWidget* parent, int resourceId, bool centreOnParent)
    : QDialog(parent), TWindowUtilities(this), resourceId_(resourceId), centreOnParent_(centreOnParent) {}

StandardDialog::~StandardDialog() = default;

int StandardDialog::exec() {
    executing_ = true;
    const int result = QDialog::exec();
    executing_ = false;
    return result;
}

void StandardDialog::Create() {
    executing_ = false;
    show();
}

namespace {

// Every text field of a dialog holds what it is typed, whole: one its dialog gave no
// kind of its own holds what a project's text holds (what the dialogs type ends in the
// project or in the settings), and no line edit keeps Qt's cut.
void GiTekstfelteneSlag(QWidget* rot) {
    tkl::owl::HoldWholeTexts(rot);
    for (QWidget* w : rot->findChildren<QWidget*>())
        if (tkl::owl::IsTextField(w) && !tkl::owl::HasTextKind(w)) tkl::owl::SetTextKind(w, ProjectTextKind());
}

}  // namespace

void StandardDialog::setVisible(bool visible) {
    if (visible && !isVisible()) SetUpOnce(this, setUp_, [this] { SetupWindow(); });
    const bool opening = visible && !isVisible();
    QDialog::setVisible(visible);
    // Placed once shown, when the window knows its frame.
    if (opening && executing_) MoveIntoWorkArea(OpeningTopLeft(this, centreOnParent_));
}

void StandardDialog::SetupWindow() {
    setUp_ = true;
    dialogFont_ = DialogFont(font());
    ApplyFontToTree(this, dialogFont_);
    GiTekstfelteneSlag(this);
    ConnectButtons();
    if (HelpContextOf(resourceId_) != 0) {
        if (QWidget* help = tkl::owl::GetDlgItem(this, IDHELP)) {
            help->show();
            help->setEnabled(true);
        }
    }
    // Enter gives OK when no other button is the default.
    if (auto* ok = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(this, IDOK))) {
        bool anyDefault = false;
        for (QPushButton* b : findChildren<QPushButton*>()) anyDefault = anyDefault || b->isDefault();
        if (!anyDefault) ok->setDefault(true);
    }
}

void StandardDialog::ConnectButtons() {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        const int id = tkl::owl::GetControlId(button);
        if (id != IDOK && id != IDCANCEL && id != IDHELP) continue;
        if (button->property(kConnectedProperty).toBool()) continue;
        button->setProperty(kConnectedProperty, true);
        QObject::connect(button, &QAbstractButton::clicked, this,
                         [this, id] { Reporting(this, [this, id] { Command(id); }); });
    }
}

void StandardDialog::Command(int id) {
    // A number field that holds no number stops OK before any dialog reads it.
    if (id == IDOK && !tkl::owl::CheckNumberFields(this)) return;
    EvCommand(id);
}

void StandardDialog::EvCommand(int id) {
    switch (id) {
    case IDOK:
    case IDCANCEL: CloseWindow(id); break;
    case IDHELP: ShowHelp(); break;
    default: break;
    }
}

void StandardDialog::CloseWindow(int retValue) { done(retValue); }

void StandardDialog::ShowHelp() { ShowHelpOf(resourceId_); }

void StandardDialog::accept() { Command(IDOK); }

void StandardDialog::reject() { EvCommand(IDCANCEL); }

void StandardDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool StandardDialog::event(QEvent* event) {
    if (event->type() == DialogChainEvent::EventType()) {
        EvDialogChain(*static_cast<DialogChainEvent*>(event));
        return true;
    }
    return QDialog::event(event);
}

void StandardDialog::EvDialogChain(const DialogChainEvent& event) {
    if (!ChainKeyDown()) return;
    const int id = event.CommandId();
    QMetaObject::invokeMethod(
        this,
        [this, id] { Reporting(this, [this, id] { Command(id); }); },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// StandardPropertyPage

StandardPropertyPage::StandardPropertyPage(StandardPropertySheet* sheet, int resourceId, const std::string& title)
    : QWidget(nullptr), TWindowUtilities(this), sheet_(sheet), resourceId_(resourceId), title_(title) {
    templateFont_ = font();
    if (!title.empty()) flags_ |= PSP_USETITLE;
    if (HelpContextOf(resourceId) != 0) flags_ |= PSP_HASHELP;
}

StandardPropertyPage::~StandardPropertyPage() = default;

void StandardPropertyPage::showEvent(QShowEvent* event) {
    SetUpOnce(this, setUp_, [this] { SetupWindow(); });
    QWidget::showEvent(event);
}

void StandardPropertyPage::SetupWindow() {
    setUp_ = true;
    // The page's own font, as it was made: the sheet may have set its font on the
    // page already.
    dialogFont_ = DialogFont(templateFont_);
    // The font goes to the whole sheet: its tabs, its buttons and every page so far.
    if (sheet_) sheet_->ApplyPageFont(dialogFont_);
    else ApplyFontToTree(this, dialogFont_);
    GiTekstfelteneSlag(this);
}

void StandardPropertyPage::Help() { ShowHelpOf(resourceId_); }

bool StandardPropertyPage::event(QEvent* event) {
    if (event->type() == DialogChainEvent::EventType()) {
        const int id = static_cast<DialogChainEvent*>(event)->CommandId();
        if (ChainKeyDown() && sheet_) {
            QPointer<StandardPropertySheet> sheet = sheet_;
            QMetaObject::invokeMethod(
                sheet_,
                [sheet, id] {
                    if (sheet) Reporting(sheet, [sheet, id] { sheet->EvCommand(id); });
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    return QWidget::event(event);
}

// ---------------------------------------------------------------------------
// StandardPropertySheet

std::unique_ptr<StandardPropertySheet> StandardPropertySheet::Opprett(QWidget* parent, int captionId,
                                                                      bool centreOnParent, int startPage,
                                                                      unsigned flags) {
    return std::make_unique<StandardPropertySheet>(parent, captionId, centreOnParent, startPage, flags);
}

StandardPropertySheet::StandardPropertySheet(QWidget* parent, int captionId, bool centreOnParent, int startPage,
                                             unsigned flags)
    : IStandardPropertySheet(parent),
      caption_(tkl::LoadStringA(captionId)),
      centreOnParent_(centreOnParent),
      startPage_(startPage),
      flags_(flags),
      tabs_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(this)) {
    if (startPage_ < 0) {
        // A page of a sheet: no sheet of the program has a hundred.
        startPage_ = ReadWholeSetting(InnstillingsProfil(kSistVisteDialogsider), caption_, SettingKind::Whole(0, 99), 0);
    }
    setWindowTitle(platform::toQt(caption_));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons_);
    // The sheet's own buttons speak the program's language, whatever translations
    // the toolkit has loaded.
    auto addButton = [this](int id, QDialogButtonBox::StandardButton which, const char* text) {
        QPushButton* b = buttons_->addButton(which);
        b->setText(platform::toQt(text));
        tkl::owl::SetControlId(b, id);
        QObject::connect(b, &QAbstractButton::clicked, this,
                         [this, id] { Reporting(this, [this, id] { EvCommand(id); }); });
        return b;
    };
    addButton(StandardDialog::IDOK, QDialogButtonBox::Ok, "OK")->setDefault(true);
    addButton(StandardDialog::IDCANCEL, QDialogButtonBox::Cancel, "Avbryt");
    if (!(flags_ & PSH_NOAPPLYNOW)) addButton(kApplyNow, QDialogButtonBox::Apply, "&Bruk");
    if (flags_ & PSH_HASHELP) addButton(StandardDialog::IDHELP, QDialogButtonBox::Help, "Hjelp");
    QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this](int) {
        // The Help button follows the page shown: only a page with help enables it.
        if (QPushButton* help = Button(StandardDialog::IDHELP)) {
            const StandardPropertyPage* page = Page(CurrentPageIndex());
            help->setEnabled(page && (page->Flags() & StandardPropertyPage::PSP_HASHELP));
        }
    });
}

StandardPropertySheet::~StandardPropertySheet() = default;

void StandardPropertySheet::AddPage(StandardPropertyPage* page) {
    // The page's own font, before the sheet's font reaches it.
    page->templateFont_ = page->font();
    const QString title = platform::toQt(page->Title());
    tabs_->addTab(page, title);
}

int StandardPropertySheet::PageCount() const { return tabs_->count(); }

StandardPropertyPage* StandardPropertySheet::Page(int index) const {
    return dynamic_cast<StandardPropertyPage*>(tabs_->widget(index));
}

int StandardPropertySheet::CurrentPageIndex() const { return tabs_->currentIndex(); }

void StandardPropertySheet::SelectPage(int index) { tabs_->setCurrentIndex(index); }

QPushButton* StandardPropertySheet::Button(int id) const {
    for (QAbstractButton* b : buttons_->buttons())
        if (tkl::owl::GetControlId(b) == id) return qobject_cast<QPushButton*>(b);
    return nullptr;
}

void StandardPropertySheet::FlyttTil(QPoint screenPoint) { tkl::owl::MoveWindowIntoWorkArea(this, screenPoint); }

void StandardPropertySheet::setVisible(bool visible) {
    if (visible && !isVisible()) SetUpOnce(this, setUp_, [this] { SetupWindow(); });
    const bool opening = visible && !isVisible();
    IStandardPropertySheet::setVisible(visible);
    if (opening && ErModal()) FlyttTil(OpeningTopLeft(this, centreOnParent_));
}

void StandardPropertySheet::SetupWindow() {
    setUp_ = true;
    if (startPage_ >= 0 && startPage_ < PageCount()) tabs_->setCurrentIndex(startPage_);
    dialogFont_ = DialogFont(font());
    ApplyFontToTree(this, dialogFont_);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (QPushButton* help = Button(StandardDialog::IDHELP)) {
        const StandardPropertyPage* page = Page(CurrentPageIndex());
        help->setEnabled(page && (page->Flags() & StandardPropertyPage::PSP_HASHELP));
    }
}

void StandardPropertySheet::ApplyPageFont(const QFont& font) { ApplyFontToTree(this, font); }

void StandardPropertySheet::RememberPage() {
    const int index = CurrentPageIndex();
    if (!InnstillingsProfil(kSistVisteDialogsider).WriteInt(caption_, index < 0 ? 0 : index)) tkl::ThrowLastError();
}

void StandardPropertySheet::CancelToClose() {
    cancelIsClose_ = true;
    if (QPushButton* b = Button(StandardDialog::IDCANCEL)) b->setText(platform::toQt("Lukk"));
}

void StandardPropertySheet::EvCommand(int id) {
    switch (id) {
    case StandardDialog::IDOK: {
        // A number field that holds no number keeps the sheet open on its page
        // before any page takes its values.
        for (int i = 0; i < PageCount(); ++i) {
            StandardPropertyPage* page = Page(i);
            if (!page || !page->IsSetUp()) continue;
            if (tkl::owl::TFloatEdit* field = tkl::owl::FindRefusedField(page)) {
                SelectPage(i);
                tkl::owl::RefuseField(field);
                return;
            }
            if (QWidget* field = tkl::owl::FindRefusedTextField(page)) {
                SelectPage(i);
                tkl::owl::RefuseTextField(field);
                return;
            }
        }
        // A value a road seldom has is asked about once, on its page.
        for (int i = 0; i < PageCount(); ++i) {
            StandardPropertyPage* page = Page(i);
            if (!page || !page->IsSetUp()) continue;
            if (!tkl::owl::ConfirmUnusualFields(page)) {
                SelectPage(i);
                return;
            }
        }
        // Every page that was shown takes its values; one that refuses keeps the
        // sheet open on it.
        for (int i = 0; i < PageCount(); ++i) {
            StandardPropertyPage* page = Page(i);
            if (page && page->IsSetUp() && !page->Apply()) {
                SelectPage(i);
                return;
            }
        }
        // The page to open next time is a convenience: a settings file that cannot be
        // written is reported, but the values the user confirmed still take effect.
        Reporting(this, [this] { RememberPage(); });
        QDialog::done(StandardDialog::IDOK);
        break;
    }
    case StandardDialog::IDCANCEL: QDialog::done(StandardDialog::IDCANCEL); break;
    case StandardDialog::IDHELP:
        if (StandardPropertyPage* page = Page(CurrentPageIndex())) page->Help();
        break;
    default: break;
    }
}

void StandardPropertySheet::accept() { EvCommand(StandardDialog::IDOK); }

void StandardPropertySheet::reject() { EvCommand(StandardDialog::IDCANCEL); }

bool StandardPropertySheet::event(QEvent* event) {
    if (event->type() == DialogChainEvent::EventType()) {
        const int id = static_cast<DialogChainEvent*>(event)->CommandId();
        if (ChainKeyDown())
            QMetaObject::invokeMethod(
                this,
                [this, id] { Reporting(this, [this, id] { EvCommand(id); }); },
                Qt::QueuedConnection);
        return true;
    }
    return IStandardPropertySheet::event(event);
}
