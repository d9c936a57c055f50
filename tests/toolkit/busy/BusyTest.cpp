#include "toolkit/busy/Busy.h"
#include "tests/support/Tolerances.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace testsupport::tolerance;

namespace {

using tkl::busy::Cancellation;
using tkl::busy::InputSection;
using tkl::busy::Section;

// Writes every notification as one line, so a test compares the whole sequence.
class RecordingObserver : public tkl::busy::Observer {
public:
    std::vector<std::string> log;
    int cancelAtPercent = -1;   // throw Cancellation when this percentage is reached
    int cancelCount = 0;        // how many times to throw it

    void Started() override { log.push_back("start"); }
    void MessageChanged(std::string text) override { log.push_back("msg:" + text); }
    void ProgressChanged(int percent) override {
        log.push_back(std::to_string(percent));
        if (cancelCount > 0 && cancelAtPercent >= 0 && percent >= cancelAtPercent) {
            --cancelCount;
            throw Cancellation();
        }
    }
    void Finished() override { log.push_back("finish"); }
};

class BusyTest : public ::testing::Test {
protected:
    void SetUp() override { tkl::busy::ResetForTests(); }
    void TearDown() override { tkl::busy::ResetForTests(); }
};

// A section whose protected Update the tests may call.
class Step : public Section {
public:
    using Section::Section;
    using Section::Update;
};

TEST_F(BusyTest, SiblingSectionsAddUpToWholePercentages) {
    struct Case {
        int steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {3, {"start", "0", "33", "66", "100", "finish"}},
        {7, {"start", "0", "14", "28", "42", "57", "71", "85", "100", "finish"}},
    };
    for (const auto& c : cases) {
        RecordingObserver observer;
        {
            Step outer(100, 100);
            outer.Update(0, 100);
            for (int i = 0; i < c.steps; ++i) Section step(1, c.steps);
        }
        EXPECT_EQ(observer.log, c.expected) << c.steps << " steps";
        EXPECT_EQ(Section::Current(), nullptr);
    }
}

TEST_F(BusyTest, NestedSectionStartsAtProgressAndIsClampedToParentSpan) {
    RecordingObserver observer;
    Step outer(100, 100);
    {
        Step half(50, 100);
        half.Update(80, 100);  // 40 % overall
        EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.40f, kMicro);
        {
            Step inner(100, 100);  // spans 0.5 from 0.40: would end at 0.90
            EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.40f, kMicro);
        }
        // Clamped to the end of the parent's span (0.5) plus the slack.
        EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.501f, kMicro);
        EXPECT_EQ(observer.log.back(), "50");
    }
    // The parent's own end is base + scale again: progress may go down.
    EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.5f, kMicro);
}

TEST_F(BusyTest, SectionsOfASectionThatStartedLateStopAtTheWhole) {
    // Parts that each take the whole of their parent, as a report's sections do: the
    // second starts where the first ended, at 100 %, and so do its own steps.
    RecordingObserver observer;
    {
        Step outer(100, 100);
        { Section first(100, 100); }
        {
            Step second(100, 100);
            {
                Step third(100, 100);
                third.Update(90, 100);
                for (int i = 0; i < 4; ++i) Section step(1, 4);
            }
        }
    }
    ASSERT_GE(observer.log.size(), 3u);
    for (std::size_t i = 1; i + 1 < observer.log.size(); ++i) EXPECT_LE(std::stoi(observer.log[i]), 100) << i;
}

TEST_F(BusyTest, OnlyTwoMessagesAreStackedAndShown) {
    RecordingObserver observer;
    {
        Section a("Leser", 100, 100);
        {
            Section b("Punkter", 100, 100);
            {
                Section c("Tredje", 100, 100);
                EXPECT_EQ(tkl::busy::CurrentMessage(), "Leser (Punkter)");
            }
        }
    }
    const std::vector<std::string> expected = {
        "start", "msg:Leser", "msg:Leser (Punkter)",
        "100",                       // the third level ends: full progress, no message change
        "msg:Leser",                 // the second level ends
        "msg:",                      // the outermost ends
        "finish"};
    EXPECT_EQ(observer.log, expected);
    EXPECT_EQ(tkl::busy::CurrentMessage(), "");
}

TEST_F(BusyTest, SamePercentIsNotReportedTwice) {
    RecordingObserver observer;
    {
        Step s(100, 100);
        s.Update(10, 100);
        s.Update(10, 100);
        s.Update(105, 1000);  // still 10 %
        s.Update(11, 100);
    }
    const std::vector<std::string> expected = {"start", "10", "11", "100", "finish"};
    EXPECT_EQ(observer.log, expected);
}

TEST_F(BusyTest, CancellationFromObserverAbortsReaderAndSecondOneIsDeferred) {
    RecordingObserver observer;
    std::string data(1000, 'x');
    std::istringstream in(data);
    observer.cancelAtPercent = 10;
    observer.cancelCount = 2;  // the second one comes while the sections end
    bool cancelledInReader = false;
    bool cancelledLater = false;
    try {
        Step outer(100, 100);
        try {
            Step part(50, 100);
            InputSection input(in);
            in.seekg(400);
            input.Update();  // 40 % of half: 20 % overall -> observer cancels
        } catch (const Cancellation& e) {
            cancelledInReader = true;
            EXPECT_STREQ(e.what(), "User cancellation!");
        }
        // The input section's end reported 50 % and the observer threw again:
        // held back and raised by the next update.
        outer.Update(60, 100);
    } catch (const Cancellation&) {
        cancelledLater = true;
    }
    EXPECT_TRUE(cancelledInReader);
    EXPECT_TRUE(cancelledLater);
    EXPECT_EQ(Section::Current(), nullptr);
    EXPECT_EQ(observer.log.back(), "finish");
}

TEST_F(BusyTest, DeferredCancellationIsRaisedByNextSectionStartAndDroppedByNextOperation) {
    RecordingObserver observer;
    observer.cancelAtPercent = 50;
    observer.cancelCount = 1;
    {
        Step outer(100, 100);
        { Section first(1, 2); }  // its end reaches 50 %: cancellation deferred
        EXPECT_THROW(Section second(1, 2), Cancellation);
        EXPECT_EQ(Section::Current(), &outer);  // the refused section left no trace
    }
    // A cancellation left pending at the end of an operation is dropped by the next.
    observer.cancelAtPercent = 100;
    observer.cancelCount = 1;
    { Section only(100, 100); }  // deferred again at its end
    EXPECT_NO_THROW({ Section next(100, 100); });
}

TEST_F(BusyTest, InputSectionFollowsStreamPosition) {
    RecordingObserver observer;
    std::string data(2000, 'x');
    std::istringstream in(data);
    in.seekg(0);
    {
        Step outer(100, 100);
        Step firstHalf(50, 100);
        InputSection input(in);  // spans the parent's share, from where it stands
        EXPECT_EQ(Section::Current(), &input);
        in.seekg(1000);
        input.Update();
        EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.25f, kMicro);
        auto* found = dynamic_cast<InputSection*>(Section::Current());
        ASSERT_NE(found, nullptr);
        in.seekg(0, std::ios::end);
        in.get();  // eof and fail: tellg gives -1, counted as 0
        found->Update();
        EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.0f, kMicro);
    }
}

TEST_F(BusyTest, InputSectionOverShortStreamDoesNotDivideByZero) {
    for (const std::string& data : {std::string(), std::string("abc"), std::string(99, 'y')}) {
        RecordingObserver observer;
        std::istringstream in(data);
        {
            InputSection input(in);
            input.Update();
            EXPECT_NEAR(tkl::busy::CurrentProgress(), 1.0f, kMicro) << data.size() << " bytes";
        }
        EXPECT_EQ(observer.log.front(), "start");
        EXPECT_EQ(observer.log.back(), "finish");
    }
}

TEST_F(BusyTest, SectionsRunSilentlyWithoutObserver) {
    {
        RecordingObserver observer;
        EXPECT_EQ(tkl::busy::Observer::Installed(), &observer);
    }
    EXPECT_EQ(tkl::busy::Observer::Installed(), nullptr);
    Step s("Arbeid", 100, 100);
    s.Update(50, 100);
    EXPECT_NEAR(tkl::busy::CurrentProgress(), 0.5f, kMicro);
}

}  // namespace

namespace {

// Work handed to a helper thread may open sections of its own: they belong to no
// operation here, report nothing and leave the running one as it was.
TEST_F(BusyTest, SectionsOfAnotherThreadLeaveTheOperationAlone) {
    RecordingObserver observer;
    {
        Step whole(100, 100);
        whole.Update(1, 4);
        std::thread helper([] {
            EXPECT_EQ(Section::Current(), nullptr);
            Step other(100, 100);
            other.Update(3, 4);
            EXPECT_EQ(Section::Current(), &other);
        });
        helper.join();
        EXPECT_EQ(Section::Current(), &whole);
        whole.Update(2, 4);
    }
    EXPECT_EQ(observer.log, (std::vector<std::string>{"start", "25", "50", "100", "finish"}));
}

}  // namespace
