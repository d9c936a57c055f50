/*
 * Installs itself as the shell opener while it lives, and takes itself out by setting null rather
 * than the opener before it, so use one at a time.
 */
#pragma once
// A shell opener for tests: records what would have been opened.

#include "toolkit/help/Shell.h"

#include <string>
#include <vector>

namespace tavo::test {

class RecordingOpener : public tkl::ShellOpener {
public:
    struct Call {
        std::string verb;
        std::filesystem::path file;
        std::string parameters;
        std::filesystem::path folder;
    };

    RecordingOpener() { tkl::SetShellOpener(this); }
    ~RecordingOpener() override { tkl::SetShellOpener(nullptr); }

    bool Execute(std::string_view verb, const std::filesystem::path& file, std::string_view parameters,
                 const std::filesystem::path& folder) override {
        // The views may not outlive the call, so the record keeps string copies.
        calls.push_back({std::string(verb), file, std::string(parameters), folder});
        return succeed;
    }

    std::vector<Call> calls;
    bool succeed = true;
};

}  // namespace tavo::test
