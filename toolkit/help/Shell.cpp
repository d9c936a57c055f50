#include "toolkit/help/Shell.h"

#include "platform/Process.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace tkl {
namespace {

bool isProgram(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

ShellLauncher gLauncher;

bool launch(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            const std::filesystem::path& folder) {
    if (gLauncher) return gLauncher(program, arguments, folder);
    return platform::startDetached(program, arguments, folder);
}

// The default opener hands documents and addresses to the desktop through
// "xdg-open" and starts nothing itself: the names come from settings, help pages
// and links, and a name such as "http://x" is also the relative path "http:/x".
class XdgOpener : public ShellOpener {
public:
    bool Execute(std::string_view verb, const std::filesystem::path& file, std::string_view,
                 const std::filesystem::path& folder) override {
        if (!verb.empty() && verb != "open") return false;
        if (file.empty()) return false;
        const std::string& name = file.native();
        if (HasUrlScheme(name)) {
            if (!IsWebAddress(name)) return false;
            return launch("xdg-open", {name}, folder);
        }
        // A document: by its absolute path, so that neither a leading '-' (an option
        // of xdg-open) nor the working folder changes what it names. A program is not
        // a document.
        std::error_code ec;
        std::filesystem::path target = file.is_absolute() || folder.empty() ? file : folder / file;
        target = std::filesystem::absolute(target, ec);
        if (ec || isProgram(target)) return false;
        return launch("xdg-open", {target.string()}, folder);
    }
};

ShellOpener* gOpener = nullptr;

}  // namespace

ShellOpener& DefaultShellOpener() {
    static XdgOpener opener;
    return opener;
}

void SetShellOpener(ShellOpener* opener) { gOpener = opener; }

void SetShellLauncher(ShellLauncher launcher) { gLauncher = std::move(launcher); }

bool HasUrlScheme(std::string_view name) {
    // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    const auto colon = name.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;  // "C:" is no scheme
    if (!std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

bool IsWebAddress(std::string_view address) {
    if (!HasUrlScheme(address)) return false;
    for (const char c : address)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    const std::string scheme = [&] {
        std::string s(address.substr(0, address.find(':')));
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    const std::string_view rest = address.substr(scheme.size() + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

void OpenWebAddress(std::string_view address) {
    if (!IsWebAddress(address)) throw std::runtime_error("ShellExecute failed!");
    ShellOpen(std::filesystem::path(std::string(address)));
}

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
