#include "project/export/EksportFil.h"

#include "platform/Paths.h"
#include "toolkit/util/LoadString.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace eksport {

namespace {
constexpr int kStrKanIkkeOpprette = 21010;
}

std::string Filtype(const std::filesystem::path& fil) {
    const std::string navn = fil.filename().string();
    const auto punkt = navn.rfind('.');
    if (punkt == std::string::npos) return {};
    std::string t = navn.substr(punkt + 1);
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

std::string MedCrLf(const std::string& tekst) {
    std::string r;
    r.reserve(tekst.size() + tekst.size() / 8);
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\n' && (i == 0 || tekst[i - 1] != '\r')) r += '\r';
        r += tekst[i];
    }
    return r;
}

void SkrivFil(const std::filesystem::path& fil, const std::function<void(std::ostream&)>& skriv) {
    std::ostringstream buffer;
    buffer.imbue(std::locale::classic());
    skriv(buffer);
    if (!buffer) throw std::runtime_error(tkl::LoadStringA(kStrKanIkkeOpprette));
    if (!platform::writeFileAtomically(fil, MedCrLf(buffer.str()))) {
        const int feil = errno;
        throw std::runtime_error(tkl::LoadStringA(kStrKanIkkeOpprette) + "\n" + std::strerror(feil));
    }
}

}  // namespace eksport
