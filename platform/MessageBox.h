#pragma once
// Message boxes with the MB_ flags and ID results the program's code is written
// against, behind a handler that the GUI installs and tests script.
//
// Texts are Windows-1252. The owner is the window the box belongs to (a QWidget
// in the GUI; GUI-free code passes nothing).

#include <deque>
#include <string>
#include <vector>

class QObject;

namespace platform {

// Buttons (the low four bits of the flags).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_TYPEMASK = 0xF;
// Icons.
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;
// Default button.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
inline constexpr unsigned MB_DEFMASK = 0xF00;
// Modality (every box is modal to its owner here; the flags are accepted).
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Results: the button that closed the box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The buttons a box of these flags shows, in their order on the box.
std::vector<int> MessageBoxButtons(unsigned flags);
// The button Enter presses: the one MB_DEFBUTTONn names, the first when there
// are fewer buttons.
int MessageBoxDefaultButton(unsigned flags);
// The button Escape and the close box give: Cancel where there is one, the only
// button of an OK box; 0 where the box cannot be dismissed that way
// (Yes/No, Abort/Retry/Ignore).
int MessageBoxEscapeButton(unsigned flags);

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    unsigned flags = MB_OK;
    QObject* owner = nullptr;
};

// Shows a box and answers the id of the pressed button.
class MessageBoxHandler {
public:
    virtual ~MessageBoxHandler() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// The handler in use; returns the one it replaces. Without one installed, boxes
// are written to standard error and answer their default button, so that no
// program without a GUI ever waits for a person.
MessageBoxHandler* SetMessageBoxHandler(MessageBoxHandler* handler);
MessageBoxHandler* GetMessageBoxHandler();

// The text of a message as the user is shown it. A model's error names the function
// that refused ("Horisontalkurvatur::BeregnSirkelbue: Kan bare ..."), and the texts
// that carry it are put together in many places: every "Klasse::Funksjon: " (two or
// more names joined by "::" and a colon) that begins the text, a line, or a part of
// it after a blank, a bracket or a quote is dropped, so that the user reads only the
// words. Everything the program shows of an error passes here: every message box,
// the status bar, the error texts of windows and pages.
std::string ShownText(const std::string& text);

// Shows a box and answers the id of the pressed button; the text as ShownText gives it.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags,
               QObject* owner = nullptr);
// The crash report alone is shown as it is: it names the error's type and the
// function that threw it for the one who reads it to support (it is also written to
// a file and the clipboard in full).
int MessageBoxVerbatim(const std::string& text, const std::string& caption, unsigned flags,
                       QObject* owner = nullptr);

// A question whose Ja (or OK) replaces, deletes or overwrites the user's work. Its
// default button is Nei (Avbryt), whatever MB_DEFBUTTONn the flags name, so that a
// hurried Enter leaves the work as it was. The flags give the buttons (MB_YESNO or
// MB_OKCANCEL) and the icon. True when the user answered Ja (OK).
bool ConfirmOverwrite(const std::string& text, const std::string& caption, unsigned flags,
                      QObject* owner = nullptr);

// A handler for tests: installs itself while it lives, records every request and
// answers from a queue (the default button once the queue is empty). An answer left
// in the queue when it ends was scripted for a box that never came: the test did not
// go the way it was written for, and that is told to the report of unused answers
// (the test programs make it a failure of the test; without one, standard error).
class ScriptedMessageBoxes : public MessageBoxHandler {
public:
    // `words` (UTF-8, for a test's log) name the answers left and the boxes shown.
    using UnusedAnswersReport = void (*)(const std::string& words);
    // The report in use; returns the one it replaces.
    static UnusedAnswersReport SetUnusedAnswersReport(UnusedAnswersReport report);

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int id) { answers_.push_back(id); }
    int Show(const MessageBoxRequest& request) override;

    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

private:
    MessageBoxHandler* previous_;
    std::deque<int> answers_;
    std::vector<MessageBoxRequest> shown_;
};

}  // namespace platform
