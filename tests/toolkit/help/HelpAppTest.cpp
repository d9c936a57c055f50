/*
 * Follows a help request from a control or command id to the page that is opened. GetContext turns
 * id and kind into a context number through the virtual lookups, and the Show functions turn that
 * number into an HTML file in a folder named after the .chm file. The static functions work on the
 * living HelpApp instance, so the tests create an app first, except where they check that nothing
 * happens without one. A recording opener catches the requests, so no browser starts.
 */
#include "toolkit/help/HelpApp.h"

#include "tests/support/TestEnvironment.h"
#include "tests/toolkit/help/RecordingOpener.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the application does: look the ids up in its two tables.
class TableHelpApp : public tkl::HelpApp {
public:
    using tkl::HelpApp::HelpApp;
    int DialogContext(int id) const override { return tkl::LookUpHelpContext(tkl::DialogHelpContexts(), id); }
    int CommandContext(int id) const override { return tkl::LookUpHelpContext(tkl::CommandHelpContexts(), id); }
};

class HelpAppTest : public ::testing::Test {
protected:
    // Builds both help folders afresh before each test. They hold a page for context 38 but none
    // for other contexts, which is what makes the fallback to index.html testable.
    void SetUp() override {
        root = tavo::test::homeDir() / "help";
        fs::remove_all(root);
        for (const char* dir : {"Tavo.help", "Annen.help"}) {
            fs::create_directories(root / dir);
            tavo::test::writeFile(root / dir / "index.html", "<html></html>");
            tavo::test::writeFile(root / dir / "38.html", "<html></html>");
            tavo::test::writeFile(root / dir / "search.html", "<html></html>");
        }
    }
    fs::path root;
    // Created with the fixture, so it is installed before the test body runs and removed after it.
    tavo::test::RecordingOpener opener;
};

TEST_F(HelpAppTest, TablesGiveTheKnownContexts) {
    const TableHelpApp app((root / "Tavo.chm").string());
    struct Case { int id, kind, context; };
    // The kind chooses the table: 0 asks for a dialog, 1 for a command, and another kind gives 0
    // even for a known id. The same id can differ between them: 1302 has no context as a dialog
    // but 170 as a command. Unknown ids also give 0.
    const Case cases[] = {
        {6102, 0, 28}, {6101, 0, 20}, {1800, 0, 23}, {3600, 0, 38}, {22000, 0, 4602},
        {8001, 0, 2},  {8004, 0, 2},  {3401, 0, 1},  {3402, 0, 1},  {9500, 0, 24}, {21000, 0, 3},
        {1302, 0, 0},  {1402, 0, 0},  {4200, 0, 0},  {4215, 0, 0},  {4230, 0, 0},
        {2600, 0, 26}, {2601, 0, 27}, {2832, 0, 142},
        {24331, 1, 80}, {24332, 1, 61}, {24333, 1, 78}, {24334, 1, 79}, {210, 1, 73},
        {230, 1, 71},  {240, 1, 81},  {6200, 1, 94}, {6201, 1, 95}, {6202, 1, 93},
        {1001, 1, 171}, {1002, 1, 170}, {1003, 1, 169}, {1403, 1, 169}, {1302, 1, 170},
        {4200, 1, 0},  {4201, 1, 0},  {4230, 1, 0},
        {0, 0, 0},     {0, 1, 0},     {99999, 1, 0}, {3600, 2, 0},  {24331, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(app.GetContext(c.id, c.kind), c.context) << c.id << "/" << c.kind;
}

TEST_F(HelpAppTest, BaseHasNoHelpAndInstanceFollowsLifetime) {
    EXPECT_EQ(tkl::HelpApp::Instance(), nullptr);
    {
        const tkl::HelpApp app("Tavo.chm");
        EXPECT_EQ(tkl::HelpApp::Instance(), &app);
        // The plain base class has no tables: id 3600, which gives 38 through TableHelpApp, gives
        // 0 here, and ShowHelp then opens nothing.
        EXPECT_EQ(app.GetContext(3600, 0), 0);
        app.ShowHelp(3600, 0);
        EXPECT_TRUE(opener.calls.empty());
    }
    EXPECT_EQ(tkl::HelpApp::Instance(), nullptr);
    tkl::HelpApp::ShowContext(38);  // no instance, no file: nothing
    EXPECT_TRUE(opener.calls.empty());
}

TEST_F(HelpAppTest, ShowsPagesByContext) {
    const TableHelpApp app((root / "Tavo.chm").string());
    app.ShowHelp(3600, 0);  // context 38 has a page
    app.ShowHelp(24331, 1); // context 80 has none: the index
    app.ShowHelp(4200, 0);  // context 0: nothing
    app.ShowHelp(3600, 2);  // unknown kind: nothing
    // A file given in the call applies to that call alone; the search and contents pages after it
    // come from the app's own Tavo folder again.
    tkl::HelpApp::ShowContext(38, (root / "Annen.chm").string());
    tkl::HelpApp::ShowSearch();
    tkl::HelpApp::ShowContents();
    // Five of the seven requests reach the opener. This must be an ASSERT, since the lines below
    // index into the list.
    ASSERT_EQ(opener.calls.size(), 5u);
    EXPECT_EQ(opener.calls[0].file, root / "Tavo.help" / "38.html");
    EXPECT_EQ(opener.calls[1].file, root / "Tavo.help" / "index.html");
    EXPECT_EQ(opener.calls[2].file, root / "Annen.help" / "38.html");
    EXPECT_EQ(opener.calls[3].file, root / "Tavo.help" / "search.html");
    EXPECT_EQ(opener.calls[4].file, root / "Tavo.help" / "index.html");
}

TEST_F(HelpAppTest, MissingHelpOrFailingOpenerIsQuiet) {
    // No Mangler.help folder was made, so even a context with a known number opens nothing.
    const TableHelpApp app((root / "Mangler.chm").string());
    app.ShowHelp(3600, 0);
    EXPECT_TRUE(opener.calls.empty());
    opener.succeed = false;
    EXPECT_NO_THROW(tkl::HelpApp::ShowContext(38, (root / "Tavo.chm").string()));
    // The opener was asked once and answered false; ShowContext neither throws nor tries another
    // page.
    EXPECT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(tkl::HelpApp::HelpFolder("Tavo.chm"), tkl::HelpApp::HelpFolder("Tavo.chm").parent_path() / "Tavo.help");
    EXPECT_TRUE(tkl::HelpApp::HelpFolder("Tavo.chm").is_absolute());
}

}  // namespace
