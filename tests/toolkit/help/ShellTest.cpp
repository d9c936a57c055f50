#include "toolkit/help/Shell.h"

#include "tests/toolkit/help/RecordingOpener.h"

#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// The default opener with a launcher that records instead of starting xdg-open.
class DefaultOpener : public ::testing::Test {
protected:
    struct Start {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    void SetUp() override {
        folder_ = tavo::test::freshDir("shell-default-opener");
        tkl::SetShellLauncher([this](const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                     const std::filesystem::path&) {
            starts_.push_back({program, arguments});
            return true;
        });
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        tkl::SetShellLauncher({});
    }
    // An executable that would leave a mark if it ever ran.
    void Plant(const std::filesystem::path& program) {
        std::filesystem::create_directories(program.parent_path());
        tavo::test::writeFile(program, "#!/bin/sh\ntouch " + (folder_ / "ran").string() + "\n");
        ::chmod(program.c_str(), 0755);
    }
    std::filesystem::path folder_, old_;
    std::vector<Start> starts_;
};

// An address is opened as an address even when a program of that name lies in the
// working folder; a document by its absolute path; a program, another scheme or
// an address with blanks is refused and nothing starts.
TEST_F(DefaultOpener, OpensAddressesAndDocumentsAndStartsNoProgram) {
    Plant(folder_ / "http:" / "evil");
    Plant(folder_ / "program");
    tavo::test::writeFile(folder_ / "-rapport.htm", "<html></html>");
    struct Case {
        std::string file;
        std::string opened;  // the argument given to xdg-open; empty: refused
    };
    const Case cases[] = {
        {"http://evil", "http://evil"},
        {"HTTPS://eksempel.no/hjelp?side=1", "HTTPS://eksempel.no/hjelp?side=1"},
        {"mailto:support@eksempel.no", "mailto:support@eksempel.no"},
        {"-rapport.htm", (folder_ / "-rapport.htm").string()},
        {(folder_ / "-rapport.htm").string(), (folder_ / "-rapport.htm").string()},
        {"program", ""},
        {(folder_ / "program").string(), ""},
        {"file://" + (folder_ / "program").string(), ""},
        {"javascript:alert(1)", ""},
        {"http://x y", ""},
        {"http:evil", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        starts_.clear();
        EXPECT_EQ(tkl::DefaultShellOpener().Execute("", c.file, "", {}), !c.opened.empty());
        if (c.opened.empty()) {
            EXPECT_TRUE(starts_.empty());
        } else {
            ASSERT_EQ(starts_.size(), 1u);
            EXPECT_EQ(starts_[0].program, "xdg-open");
            EXPECT_EQ(starts_[0].arguments, std::vector<std::string>{c.opened});
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / "ran"));
}

TEST(Shell, WebAddressesAreOpenedOnlyAsAddresses) {
    tavo::test::RecordingOpener opener;
    tkl::OpenWebAddress("https://eksempel.no");
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0].file, "https://eksempel.no");
    for (const char* ikke : {"/usr/bin/xterm", "file:///etc/passwd", "-e https://x", "ftp://x"}) {
        SCOPED_TRACE(ikke);
        EXPECT_THROW(tkl::OpenWebAddress(ikke), std::runtime_error);
    }
    EXPECT_EQ(opener.calls.size(), 1u);
}

}  // namespace
