#include "toolkit/help/Shell.h"

#include "platform/Process.h"

#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace tkl {
namespace {

bool isProgram(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

class XdgOpener : public ShellOpener {
public:
    bool Execute(std::string_view verb, const std::filesystem::path& file, std::string_view parameters,
                 const std::filesystem::path& folder) override {
        if (!verb.empty() && verb != "open") return false;
        if (file.empty()) return false;
        if (isProgram(file))
            return platform::startDetached(file, platform::splitCommandLine(parameters), folder);
        // A name that starts with '-' would be read as an option of xdg-open.
        std::filesystem::path target = file;
        if (file.native().front() == '-') target = std::filesystem::path(".") / file;
        return platform::startDetachedOnFile("xdg-open", target, folder);
    }
};

ShellOpener* gOpener = nullptr;

}  // namespace

ShellOpener& DefaultShellOpener() {
    static XdgOpener opener;
    return opener;
}

void SetShellOpener(ShellOpener* opener) { gOpener = opener; }

ShellOpener& GetShellOpener() { return gOpener ? *gOpener : DefaultShellOpener(); }

void ShellOpen(const std::filesystem::path& file, std::string_view parameters,
               const std::filesystem::path& folder) {
    ShellExecute({}, file, parameters, folder);
}

void ShellExecute(std::string_view verb, const std::filesystem::path& file, std::string_view parameters,
                  const std::filesystem::path& folder) {
    if (!GetShellOpener().Execute(verb, file, parameters, folder))
        throw std::runtime_error("ShellExecute failed!");
}

std::filesystem::path GetCommonFilesFolder() { return "/usr/share"; }

}  // namespace tkl
