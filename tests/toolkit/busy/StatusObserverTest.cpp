/*
 * Checks how StatusObserver turns section progress into status texts, a wait cursor and a disabled
 * main window. RecordingDisplay logs each request in order, and the observer reads its time from
 * the fixture's now, so time passes only when a test advances it. The observer is created before
 * the section so that it sees the start, and the busy state is reset around each test.
 */
#include "toolkit/busy/StatusObserver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tkl::busy::Section;

class RecordingDisplay : public tkl::busy::StatusDisplay {
public:
    void SetStatusText(const std::string& text) override { log.push_back("text:" + text); }
    void SetWaitCursor(bool on) override { log.push_back(on ? "cursor:on" : "cursor:off"); }
    bool IsMainWindowEnabled() const override { return enabled; }
    void EnableMainWindow(bool enable) override {
        // Keeps the state as well as logging it, so IsMainWindowEnabled answers the observer as a
        // real window would.
        enabled = enable;
        log.push_back(enable ? "window:on" : "window:off");
    }
    // Hands over the log and leaves it empty, so the next check sees only what came after.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    std::vector<std::string> log;
    bool enabled = true;
};

// Reports its own progress in steps.
class Step : public Section {
public:
    using Section::Section;
    using Section::Update;
};

class StatusObserverTest : public ::testing::Test {
protected:
    void SetUp() override { tkl::busy::ResetForTests(); }
    void TearDown() override { tkl::busy::ResetForTests(); }
    // The observer's clock returns this value through a lambda, which makes the time limits exact
    // and needs no sleeping.
    std::chrono::steady_clock::time_point now{};
    RecordingDisplay display;
};

TEST_F(StatusObserverTest, ShortWorkShowsTextOnly) {
    tkl::busy::StatusObserver observer(display, [this] { return now; });
    {
        Step work("Leser fil", 100, 100);
        now += 200ms;
        work.Update(1, 2);
    }
    using V = std::vector<std::string>;
    // After 200 ms only texts have appeared: Update(1, 2) gives 50 %, and the end of the section
    // gives 100 % before the text is cleared. An exact comparison also proves that no cursor or
    // window request was made.
    EXPECT_EQ(display.Take(), (V{"text:Vent, arbeid p\xE5g\xE5r", "text:Leser fil",
                                 "text:Leser fil: 50 %", "text:Leser fil: 100 %", "text:", "text:"}));
    EXPECT_FALSE(observer.WaitCursorShown());
}

TEST_F(StatusObserverTest, LongWorkDisablesTheWindowUntilTheEnd) {
    tkl::busy::StatusObserver observer(display, [this] { return now; });
    {
        Step work(100, 100);
        now += 500ms;
        work.Update(1, 4);  // exactly 500 ms: not yet
        EXPECT_FALSE(observer.WaitCursorShown());
        // One more millisecond makes 501 ms, past the limit, but the change comes only with the
        // next update.
        now += 1ms;
        work.Update(2, 4);
        EXPECT_TRUE(observer.WaitCursorShown());
        EXPECT_FALSE(display.enabled);
        work.Update(3, 4);
    }
    const std::vector<std::string> log = display.Take();
    // Only the last three entries are compared, because they show the order of restoring: window,
    // text, cursor.
    const std::vector<std::string> end(log.end() - 3, log.end());
    EXPECT_EQ(end, (std::vector<std::string>{"window:on", "text:", "cursor:off"}));
    // The update at 3 of 4 also came after the limit, so a count of one shows that the cursor is
    // not requested again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "cursor:on"), 1);
    EXPECT_TRUE(display.enabled);

    // A window that was disabled already stays so.
    display.enabled = false;
    {
        Step work(100, 100);
        now += 1s;
        work.Update(1, 2);
    }
    // One second is well past the limit, yet the end of the work must not enable a window that the
    // observer found disabled.
    for (const std::string& line : display.Take()) EXPECT_NE(line, "window:on");
    EXPECT_FALSE(display.enabled);
}

}  // namespace
