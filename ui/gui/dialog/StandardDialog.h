#pragma once
// The bases of the program's dialogs, property pages and property sheets. Through
// them every dialog
//   - shows the system's message font, one tenth larger than its own font, on itself
//     and on all its controls;
//   - opens, when executed modally, centred on the mouse pointer (or on its parent)
//     and inside the work area of its screen;
//   - shows its Help button (control id 9) only when a help topic exists for its
//     dialog id; F1 and the button show that topic;
//   - closes together with a sub-dialog that was closed while Shift or the right
//     mouse button was held (the dialog chain, DialogChainEvent);
// and a property sheet opens on the page last confirmed with OK.
//
// Controls keep the numeric ids of the dialog descriptions (tkl::owl::SetControlId):
// button 1 is OK, 2 Cancel, 9 Help. A dialog's result is the id of the button that
// closed it (1 OK, 2 Cancel), as Execute returns it.

#include "toolkit/controls/WindowUtilities.h"

#include <QDialog>
#include <QEvent>
#include <QFont>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QDialogButtonBox;
class QVBoxLayout;
class QPushButton;
class QTabWidget;

// Posted to a dialog or property page when a sub-dialog it opened has closed: the
// control that opened it and the id of the button that closed it (1 OK, 2 Cancel).
// While Shift or the right mouse button is down, the receiver closes with that id as
// well, so that a chain of dialogs closes with one click.
class DialogChainEvent : public QEvent {
public:
    DialogChainEvent(int controlId, int commandId);
    static QEvent::Type EventType();

    int ControlId() const { return controlId_; }
    int CommandId() const { return commandId_; }

private:
    int controlId_;
    int commandId_;
};

// Posts a DialogChainEvent to `receiver`.
void PostDialogChain(QObject* receiver, int controlId, int commandId);

// The dialog font of a window whose current font is `current`: the message font with
// the current pixel height times 11/10 (truncated).
QFont DialogFont(const QFont& current);

// How a dialog's button column differs from the usual one.
struct KnappeValg {
    // Keeps the bottom corner free for the presets button.
    bool oppsettHjoerne = false;
    // Hjelp starts hidden; the dialog base shows it when the dialog has a help topic.
    bool hjelpSkjult = false;
    // The column has no Hjelp button at all.
    bool utenHjelp = false;
    // false: a focused button does not take Enter from the default button.
    bool autoDefault = true;
    const char* okTekst = "OK";
    const char* avbrytTekst = "Avbryt";
};

// The column of OK (the default button), Avbryt and Hjelp (ids 1, 2 and 9) at the
// right of a dialog, at its top, with a stretch below them; a dialog may add buttons
// of its own below the stretch. The dialog shows Hjelp when it has a help topic.
QVBoxLayout* KnappeKolonne(QWidget* dialog, const KnappeValg& valg = {});
// Sets the font on the window and on every widget inside it.
void ApplyFontToTree(QWidget* target, const QFont& font);

class StandardDialog : public QDialog, public tkl::owl::TWindowUtilities {
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDHELP = 9;

    // `resourceId` names the dialog (its help topic is found by it). An executed
    // dialog opens centred on its parent's window (without a parent: on the active
    // window, else on the mouse pointer); `centreOnParent` is kept for the callers
    // that ask for it and changes nothing.
    StandardDialog(QWidget* parent, int resourceId, bool centreOnParent = false);
    ~StandardDialog() override;

    int ResourceId() const { return resourceId_; }
    bool CentresOnParent() const { return centreOnParent_; }

    // Runs the dialog modally; answers the id of the button that closed it.
    int Execute() { return exec(); }
    int exec() override;
    // Shows the dialog modeless.
    void Create();
    // Whether the dialog runs modally (Execute), not modeless (Create).
    bool IsExecuting() const { return executing_; }

    // Runs once before the dialog is first shown: the font, the opening position and
    // the Help button. A derived dialog calls this first, then fills its controls.
    virtual void SetupWindow();
    bool IsSetUp() const { return setUp_; }
    const QFont& GetDialogFont() const { return dialogFont_; }

    // A button, Enter or Escape: OK (1) first checks the number fields (one that
    // holds no number is refused with its message and selected, and the dialog stays
    // open), then EvCommand runs.
    void Command(int id);
    // A command of the dialog (a button with that control id): 1 and 2 close the
    // dialog through CloseWindow, 9 shows the help.
    virtual void EvCommand(int id);
    // Closes the dialog with the given result (1 OK, 2 Cancel).
    virtual void CloseWindow(int retValue);
    // Shows the dialog's help topic (nothing when it has none).
    void ShowHelp();

    // OK, Escape and the close box arrive here.
    void accept() override;
    void reject() override;

protected:
    void setVisible(bool visible) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The chain message: closes with its command while Shift or the right mouse
    // button is down.
    virtual void EvDialogChain(const DialogChainEvent& event);

private:
    void ConnectButtons();

    int resourceId_;
    bool centreOnParent_;
    bool executing_ = false;
    bool setUp_ = false;
    QFont dialogFont_;
};

class StandardPropertySheet;

class StandardPropertyPage : public QWidget, public tkl::owl::TWindowUtilities {
public:
    static constexpr unsigned PSP_USETITLE = 0x8;
    static constexpr unsigned PSP_HASHELP = 0x20;

    // `title` empty: the page takes no title of its own.
    StandardPropertyPage(StandardPropertySheet* sheet, int resourceId, const std::string& title = {});
    ~StandardPropertyPage() override;

    int ResourceId() const { return resourceId_; }
    unsigned Flags() const { return flags_; }
    const std::string& Title() const { return title_; }
    StandardPropertySheet* Sheet() const { return sheet_; }

    // Runs when the page is first shown: applies the dialog font to the whole sheet.
    virtual void SetupWindow();
    bool IsSetUp() const { return setUp_; }
    // OK of the sheet: the page takes its controls' values; false keeps the sheet open.
    virtual bool Apply() { return true; }
    // The sheet's Help button while the page is shown.
    virtual void Help();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class StandardPropertySheet;
    StandardPropertySheet* sheet_;
    int resourceId_;
    std::string title_;
    unsigned flags_ = 0;
    bool setUp_ = false;
    QFont templateFont_;
    QFont dialogFont_;
};

class IStandardPropertySheet : public QDialog {
public:
    using QDialog::QDialog;
    virtual bool ErModal() const = 0;
    // Moves the sheet's top-left corner to a screen point.
    virtual void FlyttTil(QPoint screenPoint) = 0;
};

class StandardPropertySheet : public IStandardPropertySheet {
public:
    static constexpr unsigned PSH_HASHELP = 0x200;
    static constexpr unsigned PSH_NOAPPLYNOW = 0x80;
    static constexpr unsigned PSH_MODELESS = 0x400;
    // The control id of the Apply button (shown without PSH_NOAPPLYNOW).
    static constexpr int kApplyNow = 12321;
    // The flags of the program's sheets.
    static constexpr unsigned kStandardFlags = PSH_NOAPPLYNOW | PSH_HASHELP;
    // The settings section (string id) of the remembered pages.
    static constexpr int kSistVisteDialogsider = 18020;

    // A negative start page opens the page last confirmed with OK. The caller owns
    // the sheet, adds its pages and executes it.
    static std::unique_ptr<StandardPropertySheet> Opprett(QWidget* parent, int captionId, bool centreOnParent = false,
                                                          int startPage = -1, unsigned flags = kStandardFlags);

    StandardPropertySheet(QWidget* parent, int captionId, bool centreOnParent, int startPage, unsigned flags);
    ~StandardPropertySheet() override;

    bool ErModal() const override { return !(flags_ & PSH_MODELESS); }
    void FlyttTil(QPoint screenPoint) override;

    // The sheet takes the page (a Qt child).
    void AddPage(StandardPropertyPage* page);
    int PageCount() const;
    StandardPropertyPage* Page(int index) const;
    int CurrentPageIndex() const;
    void SelectPage(int index);
    int StartPage() const { return startPage_; }
    const std::string& Caption() const { return caption_; }
    unsigned Flags() const { return flags_; }
    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* Button(int id) const;

    int Execute() { return exec(); }

    virtual void SetupWindow();
    bool IsSetUp() const { return setUp_; }
    const QFont& GetDialogFont() const { return dialogFont_; }

    // The sheet's buttons: 1 remembers the current page and applies the pages, 2
    // closes, 9 shows the current page's help.
    virtual void EvCommand(int id);
    // Writes the current page's index under the caption; a failing write throws
    // tkl::LastError.
    void RememberPage();
    // A change was committed that Cancel cannot take back: the Cancel button reads
    // "Lukk" from now on (it still closes with 2).
    void CancelToClose();
    bool CancelIsClose() const { return cancelIsClose_; }

    void accept() override;
    void reject() override;

protected:
    void setVisible(bool visible) override;
    bool event(QEvent* event) override;

private:
    friend class StandardPropertyPage;
    void ApplyPageFont(const QFont& font);

    std::string caption_;
    bool centreOnParent_;
    int startPage_;
    unsigned flags_;
    bool setUp_ = false;
    bool cancelIsClose_ = false;
    QFont dialogFont_;
    QTabWidget* tabs_;
    QDialogButtonBox* buttons_;
};
