#include "platform/MessageBox.h"

#include "platform/Text.h"

#include <cstdio>

namespace platform {
namespace {

MessageBoxHandler* gHandler = nullptr;

}  // namespace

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
    if (gHandler) return gHandler->Show(MessageBoxRequest{text, caption, flags, owner});
    std::fprintf(stderr, "[%s] %s\n", toUtf8(caption).c_str(), toUtf8(text).c_str());
    return MessageBoxDefaultButton(flags);
}

bool ConfirmOverwrite(const std::string& text, const std::string& caption, unsigned flags, QObject* owner) {
    const int answer = MessageBox(text, caption, (flags & ~MB_DEFMASK) | MB_DEFBUTTON2, owner);
    return answer == IDYES || answer == IDOK;
}

ScriptedMessageBoxes::ScriptedMessageBoxes() : previous_(SetMessageBoxHandler(this)) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes() { SetMessageBoxHandler(previous_); }

int ScriptedMessageBoxes::Show(const MessageBoxRequest& request) {
    shown_.push_back(request);
    if (answers_.empty()) return MessageBoxDefaultButton(request.flags);
    const int id = answers_.front();
    answers_.pop_front();
    return id;
}

}  // namespace platform
