#pragma once
// The command history: executed commands in order with a current position, undo and
// redo, and the merging of commands that follow each other within 500 ms into one
// compound command. Written to object streams as one "CHST" object (crash recovery,
// command-history files).
//
// Neither grows without end: a quick series merges into one step only for a
// bounded time from the first command of the series (a long series becomes several
// steps, each of which one undo takes back), and the history keeps a bounded number
// of steps, dropping the oldest.

#include "core/action/Command.h"
#include "core/persistent/ClassDeclaration.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <ios>
#include <memory>
#include <string>
#include <vector>

namespace Persistent {
class Registration;
}

namespace Action {

class History : public Persistent::Class {
public:
    // Milliseconds of a steady clock, as an unsigned 32-bit count that wraps.
    using TickSource = std::function<std::uint32_t()>;

    History();
    History(const History& other);
    History& operator=(const History& other);
    ~History() override;

    TAVO_PERSISTENT(Persistent::tags::CHST, 1)
    // Commands added within this many milliseconds of the one before are merged...
    static constexpr std::uint32_t kMergeMilliseconds = 500;
    // ...as long as the series that merges began at most this many milliseconds ago.
    static constexpr std::uint32_t kMaxStepMilliseconds = 2000;
    // The most steps the history keeps; the oldest goes when a new one comes. A
    // stream with more is refused.
    static constexpr std::size_t kMaxSteps = 1000;

    void Write(Persistent::TOStream& out) const override;
    // All or nothing: on an error the history keeps its old contents. A stored
    // position outside the commands or a null entry is refused.
    void Read(Persistent::TIStream& in) override;
    // Reads as Read does, up to the first command that cannot be read: the commands
    // before it become the history, the first `done` of them done (all when fewer),
    // and the error that stopped the read is returned (null when it read to the end;
    // the stored position is not read then either, `done` stands in for it), with
    // where the stream stood when it stopped (-1 where it cannot tell). A header or
    // count that cannot be read throws, the history kept as it was. For a journal
    // damaged in one place, whose edits before that place are still whole.
    std::exception_ptr ReadUpToDamage(Persistent::TIStream& in, std::size_t done, std::streamoff& stoppedAt);

    // Where a step begins: the documents' change marks before its work. A change
    // made since the last step that the history does not hold (print settings, an
    // import) keeps the saved state out of reach, so that undoing the step does not
    // pass for undoing that change too.
    class StepBegin {
    private:
        friend class History;
        explicit StepBegin(std::uint64_t changeMarks) : changeMarks_(changeMarks) {}
        std::uint64_t changeMarks_ = 0;
    };

    // When the command is valid: Do, then Add. An exception from Do reaches the
    // caller with the history unchanged.
    void Execute(Command& command);
    // Taken by a caller that does a command's work itself, before that work, and
    // handed to Add with the command once it is done.
    StepBegin BeginStep() const;
    // How an added command stands to the quick series the merge rule joins: in it, or
    // a step of its own that nothing merges with, before or after (an import, which
    // the user went through a file dialog to make, however close the clock puts it
    // to the edit before).
    enum class Series { Joins, Alone };
    // Records a command that has been done (a clone of it) as a step begun at `begun`.
    void Add(const Command& command, const StepBegin& begun, Series series = Series::Joins);
    // Records a command that has been done, with no begin taken before its work: any
    // change since the last step may be one the history does not hold, so the saved
    // state is out of reach after it unless nothing was changed.
    void Add(const Command& command);

    // One step back or forward; nothing at the start or end. When the command throws,
    // the position is put back (the command left nothing done) and the error goes on.
    void Undo();
    void Redo();
    void Undo(unsigned n);
    void Redo(unsigned n);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < commands_.size(); }
    bool IsEmpty() const { return commands_.empty(); }
    // Deletes every command; the time of the last addition stays.
    void Clear();

    std::size_t Size() const { return commands_.size(); }
    // The number of done commands (the index of the first undone one).
    std::size_t Position() const { return position_; }
    Command& At(std::size_t i) const { return *commands_.at(i); }
    // Where command i began in the stream the history was read from (Tell before
    // it), so that a refusal of a replayed command can name its line; -1 for a
    // command that was not read.
    std::streamoff ReadPlace(std::size_t i) const { return i < readPlaces_.size() ? readPlaces_[i] : -1; }
    // The descriptions of the done commands from the newest, and of the undone ones
    // from the next to redo.
    std::vector<std::string> UndoDescriptions() const;
    std::vector<std::string> RedoDescriptions() const;

    // The saved state: MarkSaved records the position at which the project was saved
    // or opened; IsSaved tells whether the history stands there again, with nothing
    // changed besides. It stands there no more once the steps after it are dropped
    // for a new command, a command is merged into the step before it, the step
    // before it is dropped as the oldest, the history is cleared or read, or a
    // document is changed outside the history after a step (found where the next
    // step begins, at the next undo or redo, or at the question).
    void MarkSaved();
    bool IsSaved() const;
    // The documents' changes since the last step belong to that step: the messages
    // that a step sends while the message channel is paused arrive after it.
    void KeepChangesOfLastStep();

    // The clock of the merge rule; the default reads a steady clock.
    void SetTickSource(TickSource ticks);
    static std::uint32_t SteadyTicks();
    std::uint32_t LastAddition() const { return lastAddition_; }

private:
    std::deque<std::unique_ptr<Command>> commands_;
    // Filled by Read only, for ReadPlace.
    std::vector<std::streamoff> readPlaces_;
    std::size_t position_ = 0;
    std::uint32_t lastAddition_ = 0;
    // When the series of quick additions that the last addition belongs to began.
    std::uint32_t seriesStart_ = 0;
    // The last addition was a step of its own (Series::Alone): the next one is not
    // merged into it.
    bool lastAlone_ = false;
    TickSource ticks_;
    static constexpr std::size_t kNotSaved = static_cast<std::size_t>(-1);
    // The position of the saved state, or kNotSaved when it cannot be reached.
    std::size_t saved_ = kNotSaved;
    // The documents' change marks (platform::documentChangeMarks) when the last step
    // ended: a different count at the next one is a change the history does not hold.
    std::uint64_t changeMarks_ = 0;
    // Every way into the history passes here where its step begins: the one rule
    // for changes made outside the history since the last step.
    void EnterStep(const StepBegin& begun);
    void NoteChangesOfStep();
};

// The one history through which every undoable change of the program is executed;
// made on first use, it lives until the program ends.
class GlobalHistory : public History {
public:
    static History* Instance();

private:
    GlobalHistory() = default;
};

// Offers the creators of "CMAC" and "CHST" (core's start-up registration calls it).
void RegisterActionClasses(Persistent::Registration& registration);

}  // namespace Action
