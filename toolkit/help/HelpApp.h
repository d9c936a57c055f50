#pragma once
// The program's help: which help topic belongs to a dialog or a menu command, and
// showing it.
//
// The help is a folder of HTML pages, one page "<context>.html" per topic, with
// "index.html" (shown for a topic that has no page of its own) and "search.html".
// A help file named "X.chm" stands for the folder "X.help" beside it; a relative
// name is taken from the program folder. Pages open in the user's browser through
// the shell opener (Shell.h). Showing help never fails: when there is no page,
// nothing happens; when the opener cannot show the page (no browser can be
// started), the instance hears of it (PageNotShown) and tells the user.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

namespace tkl {

struct HelpContextPair {
    std::int32_t id;
    std::int32_t context;
};

// The context of the first pair with that id, searched from the start; 0 for an id
// not in the table (and for 0 itself, through the end pair (0, 0)).
int LookUpHelpContext(std::span<const HelpContextPair> table, int id);

// The application's tables from dialog template ids and from menu command ids to
// help contexts, with the rows known so far; each ends with (0, 0). Pairs with
// context 0 give no help.
std::span<const HelpContextPair> DialogHelpContexts();
std::span<const HelpContextPair> CommandHelpContexts();

class HelpApp {
public:
    enum Kind : int { kDialog = 0, kCommand = 1 };

    // Keeps the help file and becomes the global instance.
    explicit HelpApp(std::string helpFile);
    virtual ~HelpApp();
    HelpApp(const HelpApp&) = delete;
    HelpApp& operator=(const HelpApp&) = delete;

    // The help context of a dialog or property-page template id; 0: no help.
    virtual int DialogContext(int id) const;
    // The help context of a menu command id; 0: no help.
    virtual int CommandContext(int id) const;
    // A page of the help that the opener could not show; nothing by default.
    virtual void PageNotShown(const std::filesystem::path& page) const;

    // The global instance, or null.
    static HelpApp* Instance();

    const std::string& HelpFile() const { return helpFile_; }
    // Takes the help from another file than the one given at construction: a
    // program whose pages lie elsewhere than beside it, and each test program,
    // whose parallel runs must not share one folder of pages.
    void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }

    // kind 0: DialogContext(id), kind 1: CommandContext(id), any other kind: 0.
    int GetContext(int id, int kind) const;

    // Shows the topic of GetContext(id, kind); nothing for a context of 0.
    void ShowHelp(int id, int kind, const std::string& helpFile = {}) const;

    // Shows the topic with that context from the given help file, else from the
    // instance's.
    static void ShowContext(int context, const std::string& helpFile = {});
    // Shows the contents page ("index.html") of the instance's help.
    static void ShowContents();
    // Shows the search page of the instance's help.
    static void ShowSearch();

    // The folder of HTML pages a help file name stands for.
    static std::filesystem::path HelpFolder(const std::string& helpFile);

private:
    std::string helpFile_;
};

}  // namespace tkl
