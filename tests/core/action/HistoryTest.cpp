#include "core/action/History.h"
#include "core/action/Macro.h"
#include "core/persistent/Persistent.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "platform/Document.h"
#include "tests/support/PslText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// The shared state the test commands change: a list of values.
std::vector<int>& State() {
    static std::vector<int> state;
    return state;
}

// Appends its value on Do and takes it off again on Undo. A value of -1 makes Do
// throw, -2 makes Undo throw; `valid` answers IsValid.
class Push : public Action::Command {
public:
    Push() = default;
    explicit Push(int value, bool valid = true) : value(value), valid(valid) {}

    static const std::string& StaticTag() {
        static const std::string tag("TPSH");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{StaticTag(), 1};
        out.BeginObject(header);
        Command::Write(out);
        out << value;
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{StaticTag(), 1};
        in.ReadHeader(header);
        Command::Read(in);
        in >> value;
        in.EndObject(header);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<Push>(*this); }

    void Do() override {
        if (value == -1) throw std::runtime_error("Do failed");
        State().push_back(value);
    }
    void Undo() override {
        if (value == -2) throw std::runtime_error("Undo failed");
        ASSERT_FALSE(State().empty());
        ASSERT_EQ(State().back(), value);
        State().pop_back();
    }
    bool IsValid() override { return valid; }
    std::string Description() override { return value == 0 ? std::string() : "push " + std::to_string(value); }

    int value = 0;
    bool valid = true;
};

// A persistent class that is no command; it counts how often it is made.
class NotACommand : public Persistent::Class {
public:
    NotACommand() { ++made; }
    NotACommand(const NotACommand&) : Persistent::Class() { ++made; }
    static inline int made = 0;

    static const std::string& StaticTag() {
        static const std::string tag("TNOC");
        return tag;
    }
    const std::string& Tag() const override { return StaticTag(); }
    int Version() const override { return 1; }
    void Write(Persistent::TOStream& out) const override {
        const Persistent::Header header{StaticTag(), 1};
        out.BeginObject(header);
        out.EndObject(header);
    }
    void Read(Persistent::TIStream& in) override {
        const Persistent::Header header{StaticTag(), 1};
        in.ReadHeader(header);
        in.EndObject(header);
    }
    std::unique_ptr<Persistent::Class> Clone() const override { return std::make_unique<NotACommand>(*this); }
};

using testsupport::PslOf;
using testsupport::ReadPslInto;

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        State().clear();
        Persistent::Master::Instance().Register(Push::StaticTag(), &Persistent::CreatorOf<Push>());
        Persistent::Master::Instance().Register(NotACommand::StaticTag(), &Persistent::CreatorOf<NotACommand>());
        history.SetTickSource([this] { return now; });
    }
    void TearDown() override {
        Persistent::Master::Instance().Unregister(Push::StaticTag());
        Persistent::Master::Instance().Unregister(NotACommand::StaticTag());
    }

    // Executes a command `after` milliseconds after the previous one.
    void Run(int value, std::uint32_t after = 10000) {
        now += after;
        Push command(value);
        history.Execute(command);
    }

    std::uint32_t now = 100000;
    Action::History history;
};

TEST_F(HistoryTest, ExecuteUndoRedo) {
    Push command(1);
    history.Execute(command);
    EXPECT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Position(), 1u);
    EXPECT_EQ(State(), std::vector<int>{1});
    EXPECT_NE(&history.At(0), &command) << "the history keeps its own copy";

    Run(2);
    Run(3);
    history.Undo();
    history.Undo();
    EXPECT_EQ(State(), std::vector<int>{1});
    EXPECT_EQ(history.Position(), 1u);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.UndoDescriptions(), std::vector<std::string>{"push 1"});
    EXPECT_EQ(history.RedoDescriptions(), (std::vector<std::string>{"push 2", "push 3"}));
    history.Redo();
    EXPECT_EQ(State(), (std::vector<int>{1, 2}));

    // Undo beyond the start and redo beyond the end stop there.
    history.Undo(10);
    EXPECT_EQ(history.Position(), 0u);
    EXPECT_TRUE(State().empty());
    history.Undo();
    EXPECT_FALSE(history.CanUndo());
    history.Redo(10);
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3}));
    history.Redo();
    EXPECT_FALSE(history.CanRedo());
    history.Undo(0);
    EXPECT_EQ(history.Position(), 3u);

    history.Clear();
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_EQ(history.Position(), 0u);
}

TEST_F(HistoryTest, InvalidOrFailingCommandsAreNotRecorded) {
    Push invalid(5, false);
    history.Execute(invalid);
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_TRUE(State().empty());
    Push failing(-1);
    EXPECT_THROW(history.Execute(failing), std::runtime_error);
    EXPECT_TRUE(history.IsEmpty());
}

TEST_F(HistoryTest, QuickSuccessorsMergeIntoOneMacro) {
    Run(1);
    Run(2, 500);  // exactly 500 ms: merged
    ASSERT_EQ(history.Size(), 1u);
    auto* macro = dynamic_cast<Action::Macro*>(&history.At(0));
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->Size(), 2u);
    Run(3, 499);  // a third joins the same macro, not a nested one
    ASSERT_EQ(history.Size(), 1u);
    EXPECT_EQ(&history.At(0), macro);
    EXPECT_EQ(macro->Size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(dynamic_cast<Push&>(macro->At(i)).value, static_cast<int>(i + 1));
    EXPECT_EQ(macro->Description(), "push 1, push 2, push 3");

    Run(4, 501);  // 501 ms: a new entry
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_EQ(history.Position(), 2u);

    // One undo takes back the whole chain, newest first.
    history.Undo();
    history.Undo();
    EXPECT_TRUE(State().empty());
    history.Redo();
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3}));
}

// A step of its own (an import) merges with nothing, however close the clock puts the
// edits around it; the quick series before and after it merge as ever.
TEST_F(HistoryTest, AStepOfItsOwnMergesWithNeitherNeighbour) {
    Run(1);
    Run(2, 100);
    ASSERT_EQ(history.Size(), 1u);
    now += 100;
    const auto begun = history.BeginStep();
    Push import(3);
    import.Do();
    history.Add(import, begun, Action::History::Series::Alone);
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_EQ(history.At(1).Description(), "push 3");
    Run(4, 100);
    Run(5, 100);
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.At(2).Description(), "push 4, push 5");
    // One undo takes back the edits after it, the next the step alone.
    history.Undo();
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3}));
    history.Undo();
    EXPECT_EQ(State(), (std::vector<int>{1, 2}));
}

TEST_F(HistoryTest, MergingAcrossTheWrapOfTheClock) {
    now = 0xFFFFFF00u;
    Run(1, 0);
    now += 0x180;  // wraps to 0x80: 384 ms later
    Push second(2);
    history.Execute(second);
    EXPECT_EQ(history.Size(), 1u);
}

TEST_F(HistoryTest, NewCommandDropsTheUndoneOnesAndMergesWithTheNewestDone) {
    Run(1);
    Run(2);
    Run(3);
    history.Undo(2);
    Run(4, 200);  // within 500 ms of the last addition
    ASSERT_EQ(history.Size(), 1u);
    EXPECT_EQ(history.Position(), 1u);
    auto* macro = dynamic_cast<Action::Macro*>(&history.At(0));
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->Description(), "push 1, push 4");
    EXPECT_EQ(State(), (std::vector<int>{1, 4}));
}

// A quick series merges into one step only up to a bounded time from its first
// command; at the bound it still merges, a millisecond beyond it a new step begins.
TEST_F(HistoryTest, AQuickSeriesMergesOnlyForABoundedTimeFromItsFirstCommand) {
    constexpr std::uint32_t kBound = Action::History::kMaxStepMilliseconds;
    constexpr std::uint32_t kQuick = Action::History::kMergeMilliseconds;
    Run(1);
    std::uint32_t elapsed = 0;
    int value = 2;
    while (elapsed + kQuick <= kBound) {
        Run(value++, kQuick);
        elapsed += kQuick;
    }
    if (elapsed < kBound) Run(value++, kBound - elapsed);
    EXPECT_EQ(history.Size(), 1u) << "a series that spans exactly the bound is one step";
    const int first = value - 1;
    Run(value++, 1);  // right after the last one, but beyond the bound
    ASSERT_EQ(history.Size(), 2u);
    Run(value++, 100);  // the new series merges again
    ASSERT_EQ(history.Size(), 2u);
    ASSERT_NE(dynamic_cast<Action::Macro*>(&history.At(1)), nullptr);
    EXPECT_EQ(dynamic_cast<Action::Macro&>(history.At(1)).Size(), 2u);

    // One undo takes back one step.
    history.Undo();
    ASSERT_EQ(State().size(), static_cast<std::size_t>(first));
    EXPECT_EQ(State().back(), first);
}

// Commands every 400 ms without a pause: steps of a bounded span, not one step
// that grows for as long as the user keeps working.
TEST_F(HistoryTest, AnEndlessQuickSeriesBecomesStepsOfBoundedSpan) {
    constexpr std::uint32_t kEvery = 400;
    constexpr std::size_t kPerStep = Action::History::kMaxStepMilliseconds / kEvery + 1;
    Run(1);
    for (int value = 2; value <= static_cast<int>(3 * kPerStep); ++value) Run(value, kEvery);
    ASSERT_EQ(history.Size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* step = dynamic_cast<Action::Macro*>(&history.At(i));
        ASSERT_NE(step, nullptr) << i;
        EXPECT_EQ(step->Size(), kPerStep) << i;
    }
}

// The history keeps a bounded number of steps: the oldest goes when a new one
// comes, and a stream with more steps is refused.
TEST_F(HistoryTest, TheHistoryKeepsABoundedNumberOfSteps) {
    constexpr std::size_t kMax = Action::History::kMaxSteps;
    for (int value = 1; value <= static_cast<int>(kMax) + 5; ++value) Run(value);
    ASSERT_EQ(history.Size(), kMax);
    EXPECT_EQ(history.Position(), kMax);
    EXPECT_EQ(history.At(0).Description(), "push 6") << "the five oldest went";
    EXPECT_EQ(history.At(kMax - 1).Description(), "push " + std::to_string(kMax + 5));
    history.Undo(static_cast<unsigned>(kMax));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3, 4, 5})) << "dropped steps stay done";

    // Written and read back whole at the bound; one more is refused.
    history.Redo(static_cast<unsigned>(kMax));
    const std::string full = PslOf(history);
    Action::History back;
    ReadPslInto(back, full);
    EXPECT_EQ(back.Size(), kMax);
    std::string tooMany = "CHST 1\n" + std::to_string(kMax + 1) + "\n";
    for (std::size_t i = 0; i <= kMax; ++i) tooMany += "TPSH 1\nCMND 1\n1\n";
    tooMany += "0\n";
    EXPECT_THROW(ReadPslInto(back, tooMany), std::runtime_error);
    EXPECT_EQ(PslOf(back), full);
}

// The saved state: undone or redone back to where it was marked, the history
// stands at it again; what makes it unreachable is gone for good.
TEST_F(HistoryTest, TheSavedStateIsFoundAgainUnlessItCannotBeReached) {
    platform::Document dokument;
    // A command whose work its caller does itself, marking the document, and then
    // adds: with the step begun before that work, or (without) not.
    const auto leggTil = [&](int verdi, bool medBegynnelse, bool endrer = true) {
        now += 10000;
        const Action::History::StepBegin begun = history.BeginStep();
        Push command(verdi);
        command.Do();
        if (endrer) dokument.SetDirty(true);
        if (medBegynnelse)
            history.Add(command, begun);
        else
            history.Add(command);
    };
    struct Tilfelle {
        const char* navn;
        std::function<void()> steg;
        bool lagret;  // whether the history stands at the saved state after the step
    };
    // Each case starts from: 1 and 2 done, saved there, 3 done after it.
    const Tilfelle tilfeller[] = {
        {"undone back to it", [&] { history.Undo(); }, true},
        {"undone past it and redone to it", [&] { history.Undo(2); history.Redo(); }, true},
        {"undone past it", [&] { history.Undo(2); }, false},
        {"undone to the start, redone to the end and undone to it", [&] {
             history.Undo(3);
             history.Redo(3);
             history.Undo(1);
         }, true},
        {"a new command after undoing past it", [&] { history.Undo(2); Run(7); history.Undo(); history.Redo(1); }, false},
        {"a new command from it, then undone", [&] { history.Undo(); Run(7); history.Undo(); }, true},
        {"a command merged into its step", [&] { history.Undo(); Run(7, 100); history.Undo(); }, false},
        {"a change outside the history, then undone to it", [&] { dokument.SetDirty(true); history.Undo(); }, false},
        {"a change outside the history there", [&] { history.Undo(); dokument.SetDirty(true); }, false},
        {"marked unchanged is no change", [&] { history.Undo(); dokument.SetDirty(false); }, true},
        {"a change outside, then a command, then undone", [&] {
             history.Undo();
             dokument.SetDirty(true);
             Run(7);
             history.Undo();
         }, false},
        {"a command added after its own work, then undone", [&] {
             history.Undo();
             leggTil(7, true);
             history.Undo();
         }, true},
        {"a change outside, then a command added after its own work, then undone", [&] {
             history.Undo();
             dokument.SetDirty(true);
             leggTil(7, true);
             history.Undo();
         }, false},
        {"a change outside, then a command added with no begin, then undone", [&] {
             history.Undo();
             dokument.SetDirty(true);
             leggTil(7, false, false);
             history.Undo();
         }, false},
        {"a command that changed a document added with no begin, then undone", [&] {
             history.Undo();
             leggTil(7, false);
             history.Undo();
         }, false},
        {"a command that changed nothing added with no begin, then undone", [&] {
             history.Undo();
             leggTil(7, false, false);
             history.Undo();
         }, true},
        {"cleared", [&] { history.Undo(); history.Clear(); }, false},
        {"read back", [&] { history.Undo(); ReadPslInto(history, PslOf(history)); }, false},
        {"a copy", [&] { history.Undo(); history = Action::History(history); }, true},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        history.Clear();
        State().clear();
        EXPECT_FALSE(history.IsSaved()) << "nothing saved yet";
        Run(1);
        Run(2);
        history.MarkSaved();
        EXPECT_TRUE(history.IsSaved());
        Run(3);
        EXPECT_FALSE(history.IsSaved());
        t.steg();
        EXPECT_EQ(history.IsSaved(), t.lagret);
    }
}

// The oldest step dropped at the bound takes a saved state before it with it, and a
// saved state after it keeps its place.
TEST_F(HistoryTest, TheSavedStateFollowsTheDroppingOfTheOldestStep) {
    constexpr std::size_t kMax = Action::History::kMaxSteps;
    history.MarkSaved();
    for (std::size_t i = 0; i < kMax; ++i) Run(1);
    history.Undo(static_cast<unsigned>(kMax));
    EXPECT_TRUE(history.IsSaved()) << "all undone: where it began";
    history.Redo(static_cast<unsigned>(kMax));
    Run(1);  // the first step goes: the state before it can no longer be reached
    history.Undo(static_cast<unsigned>(kMax));
    EXPECT_FALSE(history.IsSaved());
    history.Redo(static_cast<unsigned>(kMax));
    history.Undo(2);
    history.MarkSaved();
    history.Redo(2);
    Run(1);
    history.Undo(3);
    EXPECT_TRUE(history.IsSaved()) << "one place further back after the oldest went";
}

TEST_F(HistoryTest, MacroUndoesInReverseAndDescribesItsParts) {
    Action::Macro macro;
    EXPECT_FALSE(macro.IsValid()) << "an empty macro is not valid";
    macro.Add(Push(1, false));
    EXPECT_FALSE(macro.IsValid());
    macro.Add(Push(2));
    macro.Add(Push(3));
    EXPECT_TRUE(macro.IsValid());
    macro.Do();
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3}));
    macro.Undo();  // Push::Undo checks that the newest value goes first
    EXPECT_TRUE(State().empty());

    struct Case {
        std::vector<int> values;
        std::string description;
    };
    const std::vector<Case> cases = {
        {{1, 2}, "push 1, push 2"},
        {{0, 2}, "push 2"},        // an empty first description adds no separator
        {{1, 0}, "push 1, "},      // the separator goes before every later one
        {{0, 0, 3}, "push 3"},
    };
    for (const Case& c : cases) {
        Action::Macro m;
        for (int v : c.values) m.Add(Push(v));
        EXPECT_EQ(m.Description(), c.description);
    }
}

TEST_F(HistoryTest, FailingStepInsideAMacroLeavesNothingHalfDone) {
    Action::Macro macro;
    macro.Add(Push(1));
    macro.Add(Push(-1));
    EXPECT_THROW(macro.Do(), std::runtime_error);
    EXPECT_TRUE(State().empty());

    Action::Macro undoing;
    undoing.Add(Push(-2));
    undoing.Add(Push(7));
    undoing.Do();
    EXPECT_THROW(undoing.Undo(), std::runtime_error);
    EXPECT_EQ(State(), (std::vector<int>{-2, 7})) << "the part already undone is done again";
}

TEST_F(HistoryTest, FailedUndoOrRedoLeavesThePositionConsistent) {
    Run(-2);
    Run(5);
    history.Undo();
    EXPECT_THROW(history.Undo(), std::runtime_error);
    EXPECT_EQ(history.Position(), 1u) << "the failed command still counts as done";
    EXPECT_EQ(State(), std::vector<int>{-2});
    history.Redo();
    EXPECT_EQ(State(), (std::vector<int>{-2, 5}));

    // A command whose Do fails on redo stays undone.
    Action::History other;
    State() = {-1};
    other.Add(Push(-1));  // recorded as done
    other.Undo();
    EXPECT_TRUE(State().empty());
    EXPECT_THROW(other.Redo(), std::runtime_error);
    EXPECT_EQ(other.Position(), 0u);
    EXPECT_TRUE(other.CanRedo());
}

TEST_F(HistoryTest, StreamFormAndReadBack) {
    Run(1);
    Run(2, 100);  // merged into a macro
    Run(3);
    history.Undo();
    const std::string text = PslOf(history);
    EXPECT_EQ(text,
              "CHST 1\n"
              "2\n"
              "CMAC 1\nCMND 1\n2\nTPSH 1\nCMND 1\n1\nTPSH 1\nCMND 1\n2\n"
              "TPSH 1\nCMND 1\n3\n"
              "1\n");

    Action::History read;
    read.SetTickSource([this] { return now; });
    ReadPslInto(read, text);
    EXPECT_EQ(read.Size(), 2u);
    EXPECT_EQ(read.Position(), 1u);
    EXPECT_EQ(read.LastAddition(), 0u) << "the merge time starts again";
    EXPECT_EQ(PslOf(read), text);

    // Replaying the done part on a fresh state, as opening a history file does.
    State().clear();
    for (std::size_t i = 0; i < read.Position(); ++i) read.At(i).Do();
    EXPECT_EQ(State(), (std::vector<int>{1, 2}));
    read.Redo();
    EXPECT_EQ(State(), (std::vector<int>{1, 2, 3}));

    // The first addition after reading merges only when the clock is at most 500.
    Action::History fresh;
    ReadPslInto(fresh, "CHST 1\n1\nTPSH 1\nCMND 1\n9\n1\n");
    fresh.SetTickSource([] { return 400u; });
    fresh.Add(Push(10));
    EXPECT_EQ(fresh.Size(), 1u);
    fresh.SetTickSource([] { return 100000u; });
    fresh.Add(Push(11));
    EXPECT_EQ(fresh.Size(), 2u);
}

TEST_F(HistoryTest, CloneCopiesCommandsPositionAndTime) {
    Run(1);
    Run(2);
    history.Undo();
    auto clone = history.Clone();
    auto* copy = dynamic_cast<Action::History*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Size(), 2u);
    EXPECT_EQ(copy->Position(), 1u);
    EXPECT_EQ(copy->LastAddition(), history.LastAddition());
    EXPECT_NE(&copy->At(0), &history.At(0));
    EXPECT_EQ(PslOf(*copy), PslOf(history));
}

TEST_F(HistoryTest, DamagedStreamsLeaveTheHistoryAsItWas) {
    Run(1);
    Run(2);
    history.Undo();
    const std::string before = PslOf(history);
    const std::vector<std::string> damaged = {
        "CHST 1\n1\nTNOC 1\n0\n",                        // an object that is no command
        "CHST 1\n1\nNULL\n0\n",                          // a null entry
        "CHST 1\n1\nTPSH 1\nCMND 1\n1\n2\n",             // position beyond the commands
        "CHST 1\n1\nTPSH 1\nCMND 1\n1\n-1\n",            // negative position
        "CHST 1\n2\nTPSH 1\nCMND 1\n1\n",                // truncated
        "CHST 2\n0\n0\n",                                // a newer version
        "CMAC 1\n0\n0\n",                                // another class
        "CHST 1\n999999999\nTPSH 1\nCMND 1\n1\n0\n",     // a count the input cannot hold
        "CHST 1\n1\nXXXX 1\n0\n",                        // an unknown class
    };
    for (const std::string& text : damaged) {
        EXPECT_ANY_THROW(ReadPslInto(history, text)) << text;
        EXPECT_EQ(PslOf(history), before) << text;
        EXPECT_EQ(history.Position(), 1u);
    }
    try {
        ReadPslInto(history, damaged[0]);
    } catch (const Persistent::XType&) {
    } catch (...) {
        ADD_FAILURE() << "an object that is no command gives XType";
    }

    Action::Macro macro;
    macro.Add(Push(4));
    const std::string macroText = PslOf(macro);
    EXPECT_EQ(macroText, "CMAC 1\nCMND 1\n1\nTPSH 1\nCMND 1\n4\n");
    EXPECT_THROW(ReadPslInto(macro, "CMAC 1\nCMND 1\n2\nTPSH 1\nCMND 1\n5\nTNOC 1\n"), Persistent::XType);
    EXPECT_THROW(ReadPslInto(macro, "CMAC 1\nCMND 1\n1\nNULL\n"), Persistent::XType);
    EXPECT_EQ(PslOf(macro), macroText);
    ReadPslInto(macro, "CMAC 1\nCMND 1\n2\nTPSH 1\nCMND 1\n5\nTPSH 1\nCMND 1\n6\n");
    EXPECT_EQ(macro.Description(), "push 5, push 6");
}

// Where a command is expected, the stored tag of any other class is refused before
// an object of it is made, so that its body is never read.
TEST_F(HistoryTest, AnEntryThatIsNoCommandIsNeverMade) {
    Run(1);
    const std::string before = PslOf(history);
    Action::Macro macro;
    macro.Add(Push(4));
    const std::string macroText = PslOf(macro);
    NotACommand::made = 0;
    const std::vector<std::string> texts = {
        "CHST 1\n1\nTNOC 1\n0\n",
        "CHST 1\n2\nTPSH 1\nCMND 1\n1\nTNOC 1\nnot a number\n0\n",
        "CMAC 1\nCMND 1\n1\nTNOC 1\n",
        "CMAC 1\nCMND 1\n1\nTNOC 1\nnot a number\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Persistent::Class& target = text[1] == 'H' ? static_cast<Persistent::Class&>(history) : macro;
        try {
            ReadPslInto(target, text);
            ADD_FAILURE() << "read an entry that is no command";
        } catch (const Persistent::XType& e) {
            EXPECT_EQ(e.found(), "TNOC");
            EXPECT_EQ(e.expected(), "");
        }
        EXPECT_EQ(NotACommand::made, 0);
    }
    EXPECT_EQ(PslOf(history), before);
    EXPECT_EQ(PslOf(macro), macroText);
}

// Input that can only be read forwards, as from a pipe: the reader cannot tell how
// much remains, so counts are not checked against the length.
class ForwardOnly : public std::streambuf {
public:
    explicit ForwardOnly(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    std::string text_;
};

TEST_F(HistoryTest, UncheckableHugeCountsFailWithoutAHugeBlock) {
    Run(1);
    const std::string before = PslOf(history);
    Action::Macro macro;
    macro.Add(Push(4));
    const std::string macroText = PslOf(macro);
    const char* const texts[] = {
        "CHST 1\n4000000000000000000\nTPSH 1\nCMND 1\n1\n0\n",
        "CMAC 1\nCMND 1\n4000000000000000000\nTPSH 1\nCMND 1\n5\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ForwardOnly buffer(text);
        std::istream source(&buffer);
        PSL::TIStream_PSL in(source);
        Persistent::Class& target = text[1] == 'H' ? static_cast<Persistent::Class&>(history) : macro;
        EXPECT_THROW(target.Read(in), std::runtime_error);
    }
    EXPECT_EQ(PslOf(history), before);
    EXPECT_EQ(PslOf(macro), macroText);
}

TEST_F(HistoryTest, GlobalHistoryIsOne) {
    Action::History* global = Action::GlobalHistory::Instance();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, Action::GlobalHistory::Instance());
    EXPECT_EQ(global->Tag(), "CHST");
    global->Clear();
    EXPECT_TRUE(global->IsEmpty());
}

}  // namespace
