#pragma once
// A dialog that asks for one line of text, in the system's message font.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

namespace tkl::owl {

class TInputDialogEx : public QDialog {
public:
    static constexpr int kPromptId = 4091;
    static constexpr int kEditId = 4090;

    // Texts are Windows-1252. The text takes at most BufferSize() - 1 characters:
    // the initial text's length + 1, and at least 1024; OK refuses a longer text, or a
    // character outside Windows-1252, in words (the edit never cuts).
    TInputDialogEx(QWidget* parent, const std::string& title, const std::string& prompt,
                   const std::string& initialText);

    // Runs the dialog modally; IDOK (1) or IDCANCEL (2).
    int Execute();

    // The text as confirmed with OK (the initial text until then).
    const std::string& GetBuffer() const { return buffer_; }
    std::size_t BufferSize() const { return bufferSize_; }

    QLineEdit* Edit() const { return edit_; }
    QLabel* Prompt() const { return prompt_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string buffer_;
    std::size_t bufferSize_;
    QLabel* prompt_;
    QLineEdit* edit_;
};

}  // namespace tkl::owl
