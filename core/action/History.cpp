/*
 * Keeps commands in one deque split by position_: those before it are done, those from it on can
 * be redone. Execute takes the change marks, runs the command and passes it to Add, which drops
 * the redoable tail and then merges a clone into the last step or appends it. Undo and Redo move
 * the position by one around the command's own call. These steps compare the marks at their begin
 * with those noted when the previous step ended, then note them anew, which is how IsSaved learns
 * of changes made elsewhere.
 */
#include "core/action/History.h"

#include "core/action/Macro.h"
#include "core/persistent/Persistent.h"
#include "core/registration/Registration.h"
#include "platform/DocumentChanges.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace Action {

History::History() : ticks_(&History::SteadyTicks) {}

History::History(const History& other)
    : Persistent::Class(other), position_(other.position_), lastAddition_(other.lastAddition_),
      seriesStart_(other.seriesStart_), lastAlone_(other.lastAlone_), ticks_(other.ticks_), saved_(other.saved_),
      changeMarks_(other.changeMarks_) {
    // The clones keep their order, so the copied position_ and saved_ index the same steps here.
    for (const auto& command : other.commands_) commands_.push_back(command->CloneCommand());
}

History& History::operator=(const History& other) {
    if (this != &other) {
        // Cloning may throw, so it happens in a local copy before anything here changes; the old
        // commands die with that copy.
        History copy(other);
        commands_.swap(copy.commands_);
        position_ = copy.position_;
        lastAddition_ = copy.lastAddition_;
        seriesStart_ = copy.seriesStart_;
        lastAlone_ = copy.lastAlone_;
        ticks_ = copy.ticks_;
        saved_ = copy.saved_;
        changeMarks_ = copy.changeMarks_;
    }
    return *this;
}

History::~History() = default;

void History::Write(Persistent::TOStream& out) const {
    const Persistent::Header header{StaticTag(), kVersion};
    out.BeginObject(header);
    out << static_cast<std::uint64_t>(commands_.size());
    for (const auto& command : commands_) Persistent::WritePointer(out, command.get());
    out << static_cast<int>(position_);
    out.EndObject(header);
}

namespace {

// Where the stream stands, or -1 where it cannot tell.
std::streamoff Place(Persistent::TIStream& in) {
    // A stream that cannot tell its place must not stop the reading, nor replace the error
    // ReadUpToDamage is holding.
    try {
        return std::streamoff(in.Tell());
    } catch (const std::exception&) {
        return -1;
    }
}

// Reads the header and the count of the commands that follow it.
std::uint64_t ReadStart(Persistent::TIStream& in, const Persistent::Header& header) {
    in.ReadHeader(header);
    const std::uint64_t count = in.ReadCount();
    // Checked before the first command is read, so a damaged count cannot start a huge loop.
    if (count > History::kMaxSteps) in.ThrowInputError();
    return count;
}

// Reads `count` commands, each with where it began. At the first that cannot be read
// it throws, with those before it kept.
void ReadCommands(Persistent::TIStream& in, std::uint64_t count, std::deque<std::unique_ptr<Command>>& commands,
                  std::vector<std::streamoff>& places) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::streamoff place = Place(in);
        std::unique_ptr<Command> command = Persistent::ReadObjectAs<Command>(in);
        // Undo and redo must never address a missing command.
        if (!command) throw Persistent::XType("NULL", std::string(), in.LastField());
        // Both lists grow after the read has succeeded, so index i means the same command in each,
        // even when a later one fails.
        places.push_back(place);
        commands.push_back(std::move(command));
    }
}

}  // namespace

void History::Read(Persistent::TIStream& in) {
    const Persistent::Header header{StaticTag(), kVersion};
    const std::uint64_t count = ReadStart(in, header);
    std::deque<std::unique_ptr<Command>> commands;
    std::vector<std::streamoff> places;
    ReadCommands(in, count, commands, places);
    int position = 0;
    in >> position;
    // With 3 commands, 0 to 3 are valid: 3 means all are done and none is left to redo.
    if (position < 0 || static_cast<std::uint64_t>(position) > count) in.ThrowInputError();
    in.EndObject(header);
    commands_.swap(commands);
    readPlaces_.swap(places);
    position_ = static_cast<std::size_t>(position);
    lastAddition_ = 0;
    seriesStart_ = 0;
    lastAlone_ = false;
    // The old saved position counted steps of the replaced commands and means nothing for these
    // until MarkSaved is called.
    saved_ = kNotSaved;
}

std::exception_ptr History::ReadUpToDamage(Persistent::TIStream& in, std::size_t done, std::streamoff& stoppedAt) {
    stoppedAt = -1;
    const Persistent::Header header{StaticTag(), kVersion};
    const std::uint64_t count = ReadStart(in, header);
    std::deque<std::unique_ptr<Command>> commands;
    std::vector<std::streamoff> places;
    std::exception_ptr damage;
    try {
        ReadCommands(in, count, commands, places);
    } catch (...) {
        damage = std::current_exception();
        stoppedAt = Place(in);
    }
    commands_.swap(commands);
    readPlaces_.swap(places);
    // With done = 5 but 3 readable commands the position becomes 3, so it cannot point past the
    // end.
    position_ = std::min(done, commands_.size());
    lastAddition_ = 0;
    seriesStart_ = 0;
    lastAlone_ = false;
    saved_ = kNotSaved;
    return damage;
}

void History::Execute(Command& command) {
    if (!command.IsValid()) return;
    // Taken before Do, so that the command's own changes do not count as made outside the history.
    const StepBegin begun = BeginStep();
    command.Do();
    Add(command, begun);
}

History::StepBegin History::BeginStep() const { return StepBegin(platform::documentChangeMarks()); }

void History::Add(const Command& command) { Add(command, BeginStep()); }

void History::Add(const Command& command, const StepBegin& begun, Series series) {
    // Cloned before any step is dropped, so a failing clone leaves the history as it was.
    std::unique_ptr<Command> clone = command.CloneCommand();
    EnterStep(begun);
    // The saved state among the steps dropped here is gone with them.
    if (saved_ != kNotSaved && saved_ > position_) saved_ = kNotSaved;
    commands_.erase(commands_.begin() + static_cast<std::ptrdiff_t>(position_), commands_.end());
    const std::uint32_t now = ticks_();
    // Unsigned 32-bit differences, so that the wrap of the clock does not matter.
    const bool alone = series == Series::Alone;
    // If a series starts at 0 ms, additions at 400, 800, 1200, 1600 and 2000 join it; one at 2400
    // is close to the last but 2400 ms from the start, so it opens a new step. Across the wrap,
    // 4294967196 and then 50 differ by 150.
    const bool merge = !alone && !lastAlone_ && !commands_.empty() &&
                       static_cast<std::uint32_t>(now - lastAddition_) <= kMergeMilliseconds &&
                       static_cast<std::uint32_t>(now - seriesStart_) <= kMaxStepMilliseconds;
    lastAddition_ = now;
    lastAlone_ = alone;
    // Kept while merging; moving it each time would let a quick series grow without end.
    if (!merge) seriesStart_ = now;
    if (merge) {
        // The step that led to the saved state becomes another one.
        if (saved_ == commands_.size()) saved_ = kNotSaved;
        // The undone steps are already erased, so this is the newest done one.
        std::unique_ptr<Command>& last = commands_.back();
        if (auto* macro = dynamic_cast<Macro*>(last.get())) {
            macro->Add(std::move(clone));
        } else {
            auto combined = std::make_unique<Macro>();
            // The earlier step goes in before the clone, the order in which they were done.
            combined->Add(std::move(last));
            combined->Add(std::move(clone));
            last = std::move(combined);
        }
    } else {
        commands_.push_back(std::move(clone));
        if (commands_.size() > kMaxSteps) {
            commands_.pop_front();
            // Dropping the front shifts every index down: a saved position 4 becomes 3, while 0,
            // the state before the dropped step, is out of reach.
            if (saved_ != kNotSaved) saved_ = saved_ == 0 ? kNotSaved : saved_ - 1;
        }
    }
    position_ = commands_.size();
    NoteChangesOfStep();
}

void History::Undo() {
    if (position_ == 0) return;
    EnterStep(BeginStep());
    // Moved before the command runs, so code asking the history meanwhile sees the position being
    // reached.
    --position_;
    try {
        commands_[position_]->Undo();
    } catch (...) {
        ++position_;
        NoteChangesOfStep();
        throw;
    }
    NoteChangesOfStep();
}

void History::Redo() {
    if (position_ >= commands_.size()) return;
    EnterStep(BeginStep());
    ++position_;
    try {
        // At position 2 of 3 the position has just become 3, and commands_[2] runs.
        commands_[position_ - 1]->Do();
    } catch (...) {
        --position_;
        NoteChangesOfStep();
        throw;
    }
    NoteChangesOfStep();
}

void History::Undo(unsigned n) {
    // Asking for 10 with 3 done undoes 3; a command that throws ends the loop with the earlier
    // ones still undone.
    for (unsigned i = 0; i < n && CanUndo(); ++i) Undo();
}

void History::Redo(unsigned n) {
    for (unsigned i = 0; i < n && CanRedo(); ++i) Redo();
}

void History::Clear() {
    commands_.clear();
    position_ = 0;
    saved_ = kNotSaved;
}

void History::MarkSaved() {
    // The marks are noted along with the position because IsSaved compares both.
    saved_ = position_;
    NoteChangesOfStep();
}

bool History::IsSaved() const {
    return saved_ != kNotSaved && saved_ == position_ && changeMarks_ == platform::documentChangeMarks();
}

void History::KeepChangesOfLastStep() { NoteChangesOfStep(); }

void History::EnterStep(const StepBegin& begun) {
    // What changed between the end of the last step and the begin of this one, the
    // history does not hold: undoing this step would not undo it.
    if (changeMarks_ != begun.changeMarks_) saved_ = kNotSaved;
}

void History::NoteChangesOfStep() { changeMarks_ = platform::documentChangeMarks(); }

std::vector<std::string> History::UndoDescriptions() const {
    std::vector<std::string> texts;
    // Counting one above the index lets the unsigned counter stop at 0 without wrapping.
    for (std::size_t i = position_; i > 0; --i) texts.push_back(commands_[i - 1]->Description());
    return texts;
}

std::vector<std::string> History::RedoDescriptions() const {
    std::vector<std::string> texts;
    for (std::size_t i = position_; i < commands_.size(); ++i) texts.push_back(commands_[i]->Description());
    return texts;
}

// An empty function brings back the steady clock, so Add can call ticks_ without a check.
void History::SetTickSource(TickSource ticks) { ticks_ = ticks ? std::move(ticks) : TickSource(&History::SteadyTicks); }

std::uint32_t History::SteadyTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits, which wrap after about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

History* GlobalHistory::Instance() {
    static GlobalHistory instance;
    return &instance;
}

void RegisterActionClasses(Persistent::Registration& registration) {
    // Merging puts Macro objects among the commands, so reading a history back needs creators for
    // both.
    registration.Add<Macro>();
    registration.Add<History>();
}

}  // namespace Action
