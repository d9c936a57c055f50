#pragma once
// Progress of long operations and their cancellation.
//
// An operation opens a Section for its whole work and nested sections for its
// parts; each section spans a share of its enclosing one, so the progress of all
// levels adds up to one overall percentage. The one installed Observer (the main
// frame in the program) hears the start, the messages, the percentages and the end,
// and may abort the operation by throwing Cancellation from ProgressChanged.
// A cancellation that arrives while a section is ending is held back and raised at
// the next section start or progress update of the enclosing operation.
//
// Everything runs on the thread of the one running operation; nothing is locked.
// Each thread keeps its own sections and observer: a section opened on a helper
// thread reports to no one and leaves the operation of the thread that installed
// the observer as it was.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tkl::busy {

// Thrown to abort the running operation; the text is "User cancellation!".
class Cancellation : public std::runtime_error {
public:
    Cancellation();
};

// Receives the progress of the running operation. Constructing an observer installs
// it as the global observer (replacing any other); destroying the installed one
// leaves the program without an observer. Started, MessageChanged and Finished must
// not throw; ProgressChanged may throw Cancellation and nothing else.
class Observer {
public:
    Observer();
    virtual ~Observer();
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    virtual void Started() = 0;
    virtual void MessageChanged(std::string text) = 0;
    virtual void ProgressChanged(int percent) = 0;
    virtual void Finished() = 0;

    // The installed observer, or null.
    static Observer* Installed();
    // Installs an observer made earlier (or none), as an observer that stood in for
    // a while gives the place back to the one it replaced.
    static void Install(Observer* observer);
};

// One scoped step of an operation. Sections end in the reverse order of their start.
class Section {
public:
    // Spans part/whole of the enclosing section (whole > 0): (100, 100) all of it,
    // (1, n) one of n equal steps.
    Section(int part, int whole);
    // The same with a message; only the two outermost messages are shown.
    Section(std::string message, int part, int whole);
    virtual ~Section();
    Section(const Section&) = delete;
    Section& operator=(const Section&) = delete;

    // The innermost open section, or null when no operation runs.
    static Section* Current();

protected:
    // Reports part/whole of this section's span as done. Throws Cancellation when one
    // is pending or the observer throws it.
    void Update(int part, int whole);

private:
    friend class InputSection;

    Section* parent_ = nullptr;
    float scale_ = 0.0f;
    float base_ = 0.0f;
    float limit_ = 0.0f;
    bool pushedMessage_ = false;
};

// A section over the rest of a stream being read: its progress is the stream's read
// position. Spans all that remains of the enclosing section; carries no message.
class InputSection : public Section {
public:
    explicit InputSection(std::istream& stream);
    ~InputSection() override;

    // Reports the stream's present position as progress.
    void Update();
    // The same with the position as the reader knows it (what tellg would give),
    // for a reader that keeps count and need not ask the stream, a system call each
    // time for a file.
    void Update(std::int64_t position);

private:
    std::istream* stream_;
    std::int64_t unit_ = 0;  // one hundredth of the length measured at construction
};

// The text shown for the present message stack: the outer message, then the inner
// one in parentheses; empty when no message is stacked.
std::string CurrentMessage();

// The overall progress of the running operation (0 to 1.001).
float CurrentProgress();

// Drops all global progress state (open sections, messages, pending cancellation,
// observer). For test programs between tests; never called while sections are open.
void ResetForTests();

}  // namespace tkl::busy
