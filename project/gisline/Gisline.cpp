/*
 * Reads and rewrites the program path kept in an application's text file, and looks for running
 * processes by name. A read goes from the file's place through LesFil to FinnProgramsti; a write
 * takes the same text through ErstattProgramsti, keeps the old text beside the file and then
 * replaces the file with a read-back check. Nothing is held between calls. Trouble with the
 * content ends in Feil, trouble with the data folder in a system error.
 */
#include "project/gisline/Gisline.h"

#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace gisline {

namespace {

constexpr std::string_view kAttributt = "TavoPath=\"";
// An application file is a small text; anything larger is not one.
constexpr std::uintmax_t kStoersteFil = 16u << 20;

std::filesystem::path Datamappe() {
    // An unset, empty or relative value falls through to HOME: "/srv/d" is taken as it stands,
    // "data" is not.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return x;
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        errno = ENOENT;
        tkl::ThrowLastError();
    }
    return std::filesystem::path(home) / ".local" / "share";
}

std::string LesFil(const std::filesystem::path& fil) {
    std::error_code ec;
    const auto stoerrelse = std::filesystem::file_size(fil, ec);
    // The size is tested before anything is read into memory; exactly 16777216 bytes still pass,
    // one more does not.
    if (ec || stoerrelse > kStoersteFil) throw Feil();
    std::ifstream inn(fil, std::ios::binary);
    if (!inn) throw Feil();
    std::string tekst((std::istreambuf_iterator<char>(inn)), std::istreambuf_iterator<char>());
    if (inn.bad()) throw Feil();
    return tekst;
}

std::filesystem::path Applikasjonsfil(std::string_view applikasjon) {
    try {
        return GiGislineApplikasjonsfil(applikasjon);
    } catch (const tkl::SystemError&) {
        throw;
    } catch (const std::exception&) {
        throw Feil();
    }
}

}  // namespace

std::filesystem::path GiGislineApplikasjonsfil(std::string_view applikasjon) {
    const std::filesystem::path data = Datamappe();
    std::error_code ec;
    // Only the data folder itself is made. The folders below it may be missing, which shows later,
    // when LesFil finds no file.
    std::filesystem::create_directories(data, ec);
    if (ec) {
        errno = ec.value();
        tkl::ThrowLastError();
    }
    return data / "Norkart" / "GISLINE" / "Application" / (platform::toUtf8(applikasjon) + ".gla");
}

std::string FinnProgramsti(std::string_view tekst) {
    const auto a = tekst.find(kAttributt);
    if (a == std::string_view::npos) throw Feil();
    // In the text TavoPath="/a/b" the match is at 0, the value starts at 10 and the closing quote
    // is at 14, so four characters are returned.
    const auto start = a + kAttributt.size();
    const auto slutt = tekst.find('"', start);
    if (slutt == std::string_view::npos) throw Feil();
    return std::string(tekst.substr(start, slutt - start));
}

std::string ErstattProgramsti(std::string_view tekst, std::string_view programsti, bool* funnet) {
    std::string ut;
    ut.reserve(tekst.size());
    bool noen = false;
    std::size_t pos = 0;
    for (;;) {
        const auto a = tekst.find(kAttributt, pos);
        if (a == std::string_view::npos) break;
        const auto slutt = tekst.find('"', a + kAttributt.size());
        // An attribute with no closing quote ends the search, and the text from pos onwards is
        // copied unchanged below.
        if (slutt == std::string_view::npos) break;
        ut.append(tekst.substr(pos, a - pos));
        ut.append(kAttributt);
        ut.append(programsti);
        ut.push_back('"');
        // The search goes on behind the old value's quote in the source text, so nothing inside
        // the inserted path is matched again.
        pos = slutt + 1;
        noen = true;
    }
    ut.append(tekst.substr(pos));
    if (funnet) *funnet = noen;
    return ut;
}

std::string LesProgramsti(const std::filesystem::path& fil) { return FinnProgramsti(LesFil(fil)); }

bool SkrivProgramsti(const std::filesystem::path& fil, std::string_view programsti) {
    const std::string gammel = LesFil(fil);
    bool funnet = false;
    const std::string ny = ErstattProgramsti(gammel, programsti, &funnet);
    // Leaves before the backup is made, so a file without the attribute gets no .bak either.
    if (!funnet) return false;
    std::filesystem::path kopi = fil;
    kopi += ".bak";
    // The old text must be on disk before the file is touched; if that fails, the throw leaves the
    // file as it was.
    if (!platform::writeFileAtomically(kopi, gammel)) throw Feil();
    // Read back as LesProgramsti reads it: a path the file cannot hold (one with a
    // quote) never replaces the link there.
    try {
        platform::writeFileReadBack(fil, ny, [&](const std::filesystem::path& skrevet) {
            if (LesProgramsti(skrevet) != programsti) throw Feil();
        });
    } catch (const Feil&) {
        throw;
    } catch (const std::system_error& e) {
        // Passes the system's number on in Kode(); the other throws here leave it at 0.
        throw Feil(e.code().value());
    }
    return true;
}

std::filesystem::path LesGislineProgramsti(std::string_view applikasjon) {
    return std::filesystem::path(platform::toUtf8(LesProgramsti(Applikasjonsfil(applikasjon))));
}

std::string ProgramstiTekst(const std::filesystem::path& program) {
    return platform::exactFromUtf8(program.native()).value_or(std::string());
}

void SkrivGislineProgramsti(std::string_view applikasjon) {
    const std::string sti = ProgramstiTekst(platform::programFile());
    if (sti.empty()) throw Feil();
    SkrivProgramsti(Applikasjonsfil(applikasjon), sti);
}

namespace {
std::string Smaa(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}
}  // namespace

pid_t FinnProsess(std::string_view navn, const std::filesystem::path& proc) {
    const std::string soekt = Smaa(navn);
    std::error_code ec;
    std::filesystem::directory_iterator it(proc, ec);
    if (ec) {
        errno = ec.value();
        tkl::ThrowLastError();
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        // A step that fails ends the scan without an exception, and the result is 0 as for no
        // match.
        if (ec) break;
        const std::string id = it->path().filename().string();
        // Process folders are named by number; nine digits, at most 999999999, fit a 32-bit pid_t.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9) continue;
        // The command name (what the process calls itself, as a Windows program run
        // by a loader does), then the executable's base name.
        std::string comm;
        {
            std::ifstream f(it->path() / "comm");
            std::getline(f, comm);
        }
        if (!comm.empty() && Smaa(comm) == soekt) return static_cast<pid_t>(std::stol(id));
        std::error_code lenkefeil;
        // Linux cuts comm to 15 characters, so a longer name can match only through the
        // executable's link.
        const auto exe = std::filesystem::read_symlink(it->path() / "exe", lenkefeil);
        if (!lenkefeil && Smaa(exe.filename().string()) == soekt) return static_cast<pid_t>(std::stol(id));
    }
    return 0;
}

bool GislineKjoerer() { return FinnProsess("GISLINE.exe") != 0; }

bool ErSammeFil(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat sa {}, sb {};
    // stat follows symbolic links, so a link and its target count as the same file.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace gisline
