#include "ui/presets/Oppsett.h"

#include "core/errors/ReadBack.h"
#include "core/persistent/Persistent.h"
#include "core/psl/Storable.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "core/psl/XRead.h"
#include "platform/InputFile.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ReadBack.h"
#include "platform/Text.h"
#include "toolkit/help/SystemError.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/Paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace Oppsett {

namespace {

// A name the program keeps for itself: the default preset and the presets that
// keep a project file's windows, "__" at both ends. They are never listed among the
// user's presets, and the user cannot give a preset such a name.
bool ErProgrammetsNavn(const std::string& name) {
    return name.size() >= 4 && name.compare(0, 2, "__") == 0 && name.compare(name.size() - 2, 2, "__") == 0;
}

struct Folders {
    std::optional<fs::path> program;
    std::optional<fs::path> user;
    std::optional<fs::path> found;
};

Folders& folders() {
    static Folders f;
    return f;
}

fs::path fromName(const std::string& cp1252) { return fs::path(platform::toUtf8(cp1252)); }
std::string toName(const fs::path& path) { return platform::fromUtf8(path.string()); }
std::string shown(const fs::path& path) { return toName(path); }

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

namespace {

// The first copy of the program's presets into the user's folder. It is made in a
// temporary folder beside the user's folder and renamed into place whole, so that
// a copy that breaks off (a full disk) leaves no half-filled folder that the next
// start would take for the user's presets. Throws on failure, with nothing left.
void copyPresetsFirstTime(const fs::path& program, const fs::path& user) {
    const fs::path parent = user.parent_path();
    fs::create_directories(parent);
    const fs::path temporary = platform::createTempFolder("." + user.filename().string() + "-", parent);
    try {
        for (const auto& entry : fs::directory_iterator(program)) {
            if (entry.is_directory()) continue;
            fs::copy_file(entry.path(), temporary / entry.path().filename(), fs::copy_options::none);
        }
        platform::renameNoReplace(temporary, user);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        throw;
    }
}

}  // namespace

fs::path GiMappe() {
    Folders& f = folders();
    if (f.found) return *f.found;
    const fs::path program = f.program ? *f.program : tkl::GetModuleFolder() / "Oppsett";
    fs::path result = program;
    fs::path user;
    try {
        user = f.user ? *f.user : tkl::GetAppDataFolder() / "Oppsett";
        std::error_code ec;
        const fs::file_status status = fs::status(user, ec);
        if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::unknown ||
            status.type() == fs::file_type::none) {
            if (fs::is_directory(program))
                copyPresetsFirstTime(program, user);
            else
                fs::create_directories(user);
        }
        result = user;
    } catch (const std::exception& e) {
        // The program's presets serve instead, read-only; the user is told why his
        // own cannot be kept, and the next start tries again.
        result = program;
        platform::MessageBox("Oppsettmappen " + shown(user) + " kan ikke lages: " + tkl::ErrorCause(e) + "." +
                                 "\nProgrammets egne oppsett brukes, og nye oppsett kan ikke lagres.",
                             "Oppsett", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    f.found = result;
    return result;
}

void SettMapper(const fs::path& programFolder, const fs::path& userFolder) {
    Folders& f = folders();
    f.program = programFolder;
    f.user = userFolder;
    f.found.reset();
}

void GlemMappe() { folders().found.reset(); }

fs::path GiFilnavn(const std::string& name, const std::string& tag) {
    return GiMappe() / fromName(name + "." + tag);
}

bool Finnes(const std::string& name, const std::string& tag) {
    std::error_code ec;
    return fs::is_regular_file(GiFilnavn(name, tag), ec);
}

bool Opptatt(const std::string& name, const std::string& tag) {
    std::error_code ec;
    // The link itself: one that leads nowhere is there all the same.
    const fs::file_status status = fs::symlink_status(GiFilnavn(name, tag), ec);
    return !ec && fs::exists(status);
}

namespace {

std::string readAll(const fs::path& path) {
    constexpr std::uintmax_t limit = platform::maxsize::kTextImport;
    platform::checkInputFile(path, limit);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw Feil("Kan ikke åpne " + shown(path));
    // No further than the limit, whatever the size said: a file that grew since, or
    // one whose size tells nothing, is not read whole into memory.
    std::string bytes;
    char block[1 << 16];
    while (file) {
        file.read(block, sizeof block);
        bytes.append(block, static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > limit) throw Feil("Oppsettet " + shown(path) + " er for stort.");
    }
    if (file.bad()) throw Feil("Lesefeil i " + shown(path));
    return bytes;
}

// The whole of a preset is its object: a byte order mark before it is taken away, as
// every reader of text does, and only white space may follow it. A preset with a line
// too many (one doubled) would otherwise be read as other values, every one after the
// extra line shifted by one, and give part of what it was saved with.
void readInto(const std::string& bytes, Persistent::Class& object) {
    std::istringstream text(bytes, std::ios::binary | std::ios::in);
    tkl::SkipUtf8ByteOrderMark(text);
    PSL::TIStream_PSL in(text);
    in >> object;
    for (int c = text.rdbuf()->sgetc(); c != std::char_traits<char>::eof(); c = text.rdbuf()->snextc())
        if (!(c == ' ' || (c >= '\t' && c <= '\r')))
            throw PSL::XRead(text.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
}

}  // namespace

Kjennetegn GiKjennetegn(const std::string& name, const std::string& tag) {
    const fs::path fil = GiFilnavn(name, tag);
    std::error_code ec;
    const auto tid = fs::last_write_time(fil, ec);
    return {tid, fs::file_size(fil, ec)};
}

bool Aapne(const std::string& name, Persistent::Class& object) { return Aapne(name, object, {}); }

bool Aapne(const std::string& name, Persistent::Class& object,
           const std::function<bool(const Persistent::Class&)>& tar) {
    try {
        const std::string bytes = readAll(GiFilnavn(name, object.Tag()));
        // Into a copy first: a preset that breaks off half-way must not leave the
        // object with part of it. The same bytes then go into the object.
        std::unique_ptr<Persistent::Class> copy = object.Clone();
        readInto(bytes, *copy);
        if (tar && !tar(*copy)) return false;
        readInto(bytes, object);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AapneStandard(Persistent::Class& object) { return Aapne(kStandard, object); }

bool AapneStandard(Persistent::Class& object, const std::function<bool(const Persistent::Class&)>& tar) {
    return Aapne(kStandard, object, tar);
}

void Lagre(const std::string& name, const Persistent::Class& object, bool /*hidden*/) {
    const fs::path path = GiFilnavn(name, object.Tag());
    std::ostringstream text(std::ios::binary | std::ios::out);
    try {
        PSL::TOStream_PSL out(text);
        out << object;
    } catch (const std::exception& e) {
        // The standard preset is the window's own, not one the user named.
        const std::string which = name == kStandard ? "Standardoppsettet" : "Oppsettet \xAB" + name + "\xBB";
        throw Feil(which + " kan ikke skrives: " + e.what(), e.what(), 0);
    }
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // Read back as Aapne reads a preset, into a copy of the object: a preset that
    // would not open again never replaces the one there.
    const std::string which = name == kStandard ? "Standardoppsettet" : "Oppsettet \xAB" + name + "\xBB";
    try {
        platform::writeFileReadBack(path, text.str(), readback::Reader(which, [&](const fs::path& skrevet) {
                                        readInto(readAll(skrevet), *object.Clone());
                                    }));
    } catch (const PSL::XWriteRefused& e) {
        throw Feil(e.what(), e.what(), 0);
    } catch (const platform::WriteRefused& e) {
        throw Feil("Kan ikke lagre oppsettet " + shown(path) + ": " + e.cause(), e.cause(), e.code().value());
    } catch (const std::system_error& e) {
        const bool systemets =
            e.code().category() == std::generic_category() || e.code().category() == std::system_category();
        const int kode = systemets && e.code().value() != 0 ? e.code().value() : EIO;
        throw Feil("Kan ikke lagre oppsettet " + shown(path) + ": " + tkl::ErrorCause(kode), tkl::ErrorCause(kode),
                   kode);
    }
}

void LagreStandard(const Persistent::Class& object) { Lagre(kStandard, object, true); }

void Slett(const std::string& name, const std::string& tag) {
    const fs::path path = GiFilnavn(name, tag);
    std::error_code ec;
    // A folder that happens to carry a preset's name is no preset and stays.
    if (fs::is_directory(path, ec)) throw Feil("Oppsettet " + shown(path) + " finnes ikke.");
    const bool removed = fs::remove(path, ec);
    if (ec) throw Feil("Kan ikke slette oppsettet " + shown(path) + ": " + tkl::ErrorCause(ec.value()));
    if (!removed) throw Feil("Oppsettet " + shown(path) + " finnes ikke.");
}

void GiNyttNavn(const std::string& oldName, const std::string& newName, const std::string& tag) {
    if (!GyldigNavn(newName)) throw Feil("Ugyldig navn: " + newName);
    const fs::path from = GiFilnavn(oldName, tag);
    const fs::path to = GiFilnavn(newName, tag);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) throw Feil("Oppsettet " + shown(from) + " finnes ikke.");
    if (fs::exists(to, ec)) throw Feil("Oppsett med samme navn finnes allerede.");
    // The check above gives the plain message; the rename itself never replaces
    // what may have come in the meantime (or what the check cannot see, such as a
    // link that leads nowhere).
    try {
        platform::renameNoReplace(from, to);
    } catch (const std::system_error& e) {
        if (e.code() == std::errc::file_exists) throw Feil("Oppsett med samme navn finnes allerede.");
        throw Feil("Kan ikke gi " + shown(from) + " nytt navn: " + tkl::ErrorCause(e));
    }
}

std::string Trim(const std::string& name) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if_not(name.begin(), name.end(), space);
    auto last = std::find_if_not(name.rbegin(), name.rend(), space).base();
    return first < last ? std::string(first, last) : std::string();
}

bool GyldigNavn(const std::string& name) {
    if (name.empty() || name == kStandard || ErProgrammetsNavn(name) || name == "." || name == "..") return false;
    return name.find_first_of(kUlovligeTegn) == std::string::npos &&
           name.find('\0') == std::string::npos;
}

namespace {

// The names of an order file, one a line.
std::vector<std::string> orderLines(std::istream& order) {
    std::vector<std::string> lines;
    std::string line;
    while (order && std::getline(order, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

Rangering::Rangering(const std::string& tag) {
    const fs::path folder = GiMappe();
    orderFile_ = folder / fromName(tag + ".rang");
    std::set<std::string> presets;
    const std::string extension = lower("." + tag);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        const fs::path& p = it->path();
        if (lower(p.extension().string()) != extension) continue;
        const std::string name = toName(p.stem());
        if (name == kStandard || ErProgrammetsNavn(name)) continue;
        presets.insert(name);
    }
    std::vector<std::string> ranked;
    std::set<std::string> marked;
    std::ifstream order(orderFile_, std::ios::binary);
    for (const std::string& line : orderLines(order)) {
        if (presets.count(line) && !marked.count(line)) {
            marked.insert(line);
            ranked.push_back(line);
        }
    }
    for (const std::string& name : presets)
        if (!marked.count(name)) names_.push_back(name);
    names_.insert(names_.end(), ranked.begin(), ranked.end());
}

void Rangering::Foran(const std::string& name) {
    auto it = std::find(names_.begin(), names_.end(), name);
    if (it != names_.end()) names_.erase(it);
    names_.insert(names_.begin(), name);
}

bool Rangering::Skriv() const {
    std::string text;
    for (const std::string& name : names_) text += name + "\r\n";
    // Read back as the order is read: a name that would not come back as itself (one
    // with a line break) never replaces the order there.
    try {
        platform::writeFileReadBack(orderFile_, text, [this](const fs::path& written) {
            std::ifstream order(written, std::ios::binary);
            if (orderLines(order) != names_) throw std::system_error(EINVAL, std::generic_category());
        });
        return true;
    } catch (const std::system_error& e) {
        errno = e.code().value() != 0 ? e.code().value() : EIO;
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
    return false;
}

std::vector<std::string> GiNavn(const std::string& tag, std::size_t n) {
    std::vector<std::string> names = Rangering(tag).Navn();
    if (n != 0 && names.size() > n) names.resize(n);
    return names;
}

bool MerkBrukt(const std::string& name, const std::string& tag) {
    Rangering order(tag);
    order.Foran(name);
    return order.Skriv();
}

}  // namespace Oppsett
