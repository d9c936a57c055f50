#include "toolkit/help/Shell.h"

#include "tests/toolkit/help/RecordingOpener.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Shell, OpenGoesToTheInstalledOpener) {
    tavo::test::RecordingOpener opener;
    tkl::ShellOpen("/tmp/rapport.htm", "", "/tmp");
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0].verb, "");
    EXPECT_EQ(opener.calls[0].file, "/tmp/rapport.htm");
    EXPECT_EQ(opener.calls[0].folder, "/tmp");
}

TEST(Shell, FailureThrows) {
    tavo::test::RecordingOpener opener;
    opener.succeed = false;
    try {
        tkl::ShellOpen("x.ukjent");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ShellExecute failed!");
    }
}

TEST(Shell, DefaultOpenerRefusesWhatItCannotDo) {
    // Unknown verbs and empty names are refused before anything is started.
    EXPECT_FALSE(tkl::DefaultShellOpener().Execute("print", "/etc/hostname", "", {}));
    EXPECT_FALSE(tkl::DefaultShellOpener().Execute("", "", "", {}));
}

}  // namespace
