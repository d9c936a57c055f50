/*
 * Lets a dialog test ask for help without starting a viewer: stub pages are written to disk for
 * the given contexts, and a request to open one is noted by file name and reported as successful.
 */
#pragma once
// Help with known topics whose pages are recorded instead of opened.

#include "tests/support/TestEnvironment.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/help/Shell.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace dialogtest {

class RecordingOpener : public tkl::ShellOpener {
public:
    RecordingOpener() { tkl::SetShellOpener(this); }
    // Clears the opener instead of restoring an earlier one, so two recorders should not overlap.
    ~RecordingOpener() override { tkl::SetShellOpener(nullptr); }
    bool Execute(std::string_view, const std::filesystem::path& file, std::string_view,
                 const std::filesystem::path&) override {
        opened.push_back(file.filename().string());
        return true;
    }
    std::vector<std::string> opened;
};

// Help pages "<context>.html" for the dialog ids given.
class TestHelp : public tkl::HelpApp {
public:
    // Folder() is static because the base class needs the path before contexts_ has been
    // constructed.
    explicit TestHelp(std::map<int, int> contexts)
        : tkl::HelpApp((Folder() / "tavo.chm").string()), contexts_(std::move(contexts)) {
        std::filesystem::create_directories(Folder() / "tavo.help");
        for (const auto& [id, context] : contexts_)
            std::ofstream(Folder() / "tavo.help" / (std::to_string(context) + ".html")) << "<html></html>";
    }
    // An id outside the map gives context 0.
    int DialogContext(int id) const override {
        const auto it = contexts_.find(id);
        return it == contexts_.end() ? 0 : it->second;
    }
    static std::filesystem::path Folder() { return tavo::test::homeDir() / "help"; }

private:
    std::map<int, int> contexts_;
};

}  // namespace dialogtest
