/*
 * Sends message boxes through one replaceable handler and works out which buttons a set of flags
 * means. MessageBox strips function names from the text and passes it to MessageBoxVerbatim, which
 * asks the installed handler or, without one, prints the box and answers its default button.
 * ConfirmOverwrite takes the same path with the second button forced as default.
 * ScriptedMessageBoxes swaps itself in as handler when made and puts the previous one back when
 * destroyed, so the lifetimes of several must nest.
 */
#include "platform/MessageBox.h"

#include "platform/Text.h"

#include <cctype>
#include <cstdio>

namespace platform {
namespace {

// Not owned: whoever installs a handler must take it out before destroying it.
MessageBoxHandler* gHandler = nullptr;

// The cast matters: a Windows-1252 letter above 0x7F is negative where char is signed, which
// std::isalpha does not accept.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '~'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '~'; }

// Where a function's name may begin: at the start, after a blank, a line break, an
// opening bracket or a quote (also the quotes \xAB and \x93 of Windows-1252).
bool BeginsPart(const std::string& text, std::size_t i) {
    if (i == 0) return true;
    const char c = text[i - 1];
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '(' || c == '[' || c == '"' || c == '\'' ||
           c == '\xAB' || c == '\x93';
}

// The length of "Name::Name[::Name...]: " (its blanks after the colon included) at
// `i`; 0 when none stands there or nothing follows it on its line.
std::size_t FunctionNameAt(const std::string& text, std::size_t i) {
    std::size_t j = i;
    int names = 0;
    // In "Vei::Les: Feil" the first name ends at 3 and the second at 8; the colon and blank bring
    // j to 10, the length returned.
    for (;;) {
        if (j >= text.size() || !IsNameStart(text[j])) return 0;
        while (j < text.size() && IsNameChar(text[j])) ++j;
        ++names;
        if (text.compare(j, 2, "::") != 0) break;
        j += 2;
    }
    // One name alone, as in "Feil: x", is ordinary wording and stays.
    if (names < 2 || j >= text.size() || text[j] != ':') return 0;
    ++j;
    if (j < text.size() && text[j] != ' ' && text[j] != '\t') return 0;
    while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
    // A name with nothing after it is the whole of what is said: it stays.
    if (j >= text.size() || text[j] == '\n' || text[j] == '\r') return 0;
    return j - i;
}

}  // namespace

std::string ShownText(const std::string& text) {
    if (text.find("::") == std::string::npos) return text;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (BeginsPart(text, i))
            if (const std::size_t n = FunctionNameAt(text, i)) {
                // The dropped part ends in a blank, so a second name right after it is dropped
                // too: "A::B: C::D: x" becomes "x".
                i += n;
                continue;
            }
        shown += text[i++];
    }
    return shown;
}

std::vector<int> MessageBoxButtons(unsigned flags) {
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefaultButton(unsigned flags) {
    const std::vector<int> buttons = MessageBoxButtons(flags);
    // MB_DEFBUTTON2 is 0x100, which gives index 1: IDNO for MB_YESNO. MB_DEFBUTTON3 gives index 2
    // there, past the end, and falls back to IDYES.
    const std::size_t index = (flags & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxEscapeButton(unsigned flags) {
    const std::vector<int> buttons = MessageBoxButtons(flags);
    if (buttons.size() == 1) return buttons.front();
    for (int id : buttons)
        if (id == IDCANCEL) return id;
    return 0;
}

MessageBoxHandler* SetMessageBoxHandler(MessageBoxHandler* handler) {
    MessageBoxHandler* old = gHandler;
    gHandler = handler;
    return old;
}

MessageBoxHandler* GetMessageBoxHandler() { return gHandler; }

int MessageBox(const std::string& text, const std::string& caption, unsigned flags, QObject* owner) {
    return MessageBoxVerbatim(ShownText(text), caption, flags, owner);
}

int MessageBoxVerbatim(const std::string& text, const std::string& caption, unsigned flags, QObject* owner) {
    // The request is a temporary, so a handler that needs it after Show returns must copy it.
    if (gHandler) return gHandler->Show(MessageBoxRequest{text, caption, flags, owner});
    std::fprintf(stderr, "[%s] %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    return MessageBoxDefaultButton(flags);
}

bool ConfirmOverwrite(const std::string& text, const std::string& caption, unsigned flags, QObject* owner) {
    // The old default bits must be cleared first: MB_DEFBUTTON3 combined with MB_DEFBUTTON2 would
    // give index 3, which falls back to the first button, the one that overwrites.
    const int answer = MessageBox(text, caption, (flags & ~MB_DEFMASK) | MB_DEFBUTTON2, owner);
    return answer == IDYES || answer == IDOK;
}

namespace {

ScriptedMessageBoxes::UnusedAnswersReport gUnusedAnswersReport = nullptr;

// Null for an id outside the seven results; the caller then writes the number itself.
const char* AnswerName(int id) {
    switch (id) {
        case IDOK: return "IDOK";
        case IDCANCEL: return "IDCANCEL";
        case IDABORT: return "IDABORT";
        case IDRETRY: return "IDRETRY";
        case IDIGNORE: return "IDIGNORE";
        case IDYES: return "IDYES";
        case IDNO: return "IDNO";
        default: return nullptr;
    }
}

}  // namespace

ScriptedMessageBoxes::UnusedAnswersReport ScriptedMessageBoxes::SetUnusedAnswersReport(UnusedAnswersReport report) {
    UnusedAnswersReport previous = gUnusedAnswersReport;
    gUnusedAnswersReport = report;
    return previous;
}

ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(SetMessageBoxHandler(this)) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    // Done before the report, so that a box shown from there reaches the previous handler and not
    // this one as it ends.
    SetMessageBoxHandler(previous_);
    if (answers_.empty()) return;
    // "scripted answers that no box took: IDNO, IDYES (after 1 box: "...")"
    std::string words = "scripted answers that no box took:";
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const char* name = AnswerName(answers_[i]);
        words += (i ? ", " : " ") + (name ? std::string(name) : std::to_string(answers_[i]));
    }
    // Clear empties shown_ but leaves answers_, so the count covers the boxes since the last
    // Clear.
    words += " (after " + std::to_string(shown_.size()) + (shown_.size() == 1 ? " box" : " boxes");
    for (std::size_t i = 0; i < shown_.size(); ++i) words += (i ? "; \"" : ": \"") + toUtf8(shown_[i].text) + "\"";
    words += ")";
    // The report must not throw: an exception leaving this destructor ends the program.
    if (gUnusedAnswersReport)
        gUnusedAnswersReport(words);
    else
        std::fprintf(stderr, "%s\n", words.c_str());
}

int ScriptedMessageBoxes::Show(const MessageBoxRequest& request) {
    // Recorded before the answer is chosen, so boxes answered by default are listed too.
    shown_.push_back(request);
    if (answers_.empty()) return MessageBoxDefaultButton(request.flags);
    const int id = answers_.front();
    answers_.pop_front();
    return id;
}

}  // namespace platform
