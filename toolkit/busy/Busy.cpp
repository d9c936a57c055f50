#include "toolkit/busy/Busy.h"

#include <exception>
#include <istream>
#include <vector>

namespace tkl::busy {

namespace {

// The progress state of the running operation of a thread. Each thread has its own:
// work handed to a helper thread (a map's text written beside the stream) may open
// sections, which then belong to no operation the observer hears, and leave the
// operation's own state alone.
struct State {
    Observer* observer = nullptr;
    Section* current = nullptr;
    float progress = 0.0f;
    int lastPercent = -1;
    bool cancellationPending = false;
    std::vector<std::string> messages;  // outermost first, at most two
};

State& state() {
    thread_local State s;
    return s;
}

constexpr std::size_t kMaxMessages = 2;
constexpr float kSlack = 0.001f;

}  // namespace

Cancellation::Cancellation() : std::runtime_error("User cancellation!") {}

Observer::Observer() { state().observer = this; }

Observer::~Observer() {
    if (state().observer == this) state().observer = nullptr;
}

Observer* Observer::Installed() { return state().observer; }

void Observer::Install(Observer* observer) { state().observer = observer; }

std::string CurrentMessage() {
    const auto& messages = state().messages;
    if (messages.empty()) return {};
    std::string text = messages.front();
    for (std::size_t i = 1; i < messages.size(); ++i) {
        text += " (";
        text += messages[i];
    }
    text.append(messages.size() - 1, ')');
    return text;
}

float CurrentProgress() { return state().progress; }

void ResetForTests() { state() = State{}; }

Section::Section(int part, int whole) {
    State& s = state();
    if (s.current == nullptr) {
        s.progress = 0.0f;
        s.cancellationPending = false;
        s.lastPercent = -1;
        if (s.observer) s.observer->Started();
    }
    if (s.cancellationPending) {
        // Not linked: the section counts as never started.
        s.cancellationPending = false;
        throw Cancellation();
    }
    parent_ = s.current;
    s.current = this;
    scale_ = static_cast<float>(part) / static_cast<float>(whole);
    if (parent_) scale_ *= parent_->scale_;
    base_ = s.progress;
    limit_ = (parent_ ? parent_->base_ + parent_->scale_ : 1.0f) + kSlack;
    // Nor beyond where the parent itself must stop: a section that started late
    // (after its siblings had used up the span) would otherwise let its own sections
    // run past the whole, and the status line show more than 100 %.
    if (parent_ && parent_->limit_ < limit_) limit_ = parent_->limit_;
}

Section::Section(std::string message, int part, int whole) : Section(part, whole) {
    State& s = state();
    if (s.messages.size() < kMaxMessages) {
        s.messages.push_back(std::move(message));
        pushedMessage_ = true;
        if (s.observer) s.observer->MessageChanged(CurrentMessage());
    }
}

Section::~Section() {
    State& s = state();
    bool cancelled = false;
    try {
        Update(100, 100);
    } catch (const Cancellation&) {
        cancelled = true;
    } catch (...) {
        // The observer may throw nothing but a cancellation.
        std::terminate();
    }
    if (pushedMessage_) {
        if (!s.messages.empty()) s.messages.pop_back();
        if (s.observer) s.observer->MessageChanged(CurrentMessage());
    }
    if (s.observer && parent_ == nullptr) s.observer->Finished();
    s.current = parent_;
    if (cancelled) s.cancellationPending = true;
}

Section* Section::Current() { return state().current; }

void Section::Update(int part, int whole) {
    State& s = state();
    if (s.cancellationPending) {
        s.cancellationPending = false;
        throw Cancellation();
    }
    float progress = static_cast<float>(part) / static_cast<float>(whole) * scale_ + base_;
    if (progress > limit_) progress = limit_;
    s.progress = progress;
    if (s.observer) {
        const int percent = static_cast<int>(progress * 100.0f);
        if (percent != s.lastPercent) {
            s.observer->ProgressChanged(percent);
            s.lastPercent = percent;
        }
    }
}

InputSection::InputSection(std::istream& stream) : Section(0, 100), stream_(&stream) {
    scale_ = parent_ ? parent_->scale_ : 1.0f;
    stream.clear(stream.rdstate() & ~std::ios::eofbit);
    const std::streampos start = stream.tellg();
    if (start < 0) return;  // a failed stream: nothing to measure, unit stays 0
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(start);
    if (end > start) unit_ = static_cast<std::int64_t>(end - start) / 100;
}

InputSection::~InputSection() = default;

void InputSection::Update() {
    if (unit_ == 0) {
        // Fewer than 100 bytes (or nothing measurable): there is no hundredth to
        // divide by, so the whole span counts as read.
        Section::Update(100, 100);
        return;
    }
    Update(static_cast<std::int64_t>(stream_->tellg()));
}

void InputSection::Update(std::int64_t position) {
    if (unit_ == 0) {
        Section::Update(100, 100);
        return;
    }
    if (position < 0) position = 0;
    const std::int64_t done = position / unit_;
    Section::Update(static_cast<int>(done > 1000000 ? 1000000 : done), 100);
}

}  // namespace tkl::busy
