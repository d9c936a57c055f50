#include "core/compress/ProjectFileInput.h"

#include "core/compress/ZipStream.h"
#include "platform/Paths.h"
#include "toolkit/busy/Busy.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace PSL {

namespace {
[[noreturn]] void fail(const char* text) { throw std::runtime_error(text); }
constexpr const char* kForStor = "Parsell::Open: Filen er for stor til å være en Tavo-parsell, eller den er skadet!";

// The unpacked size the gzip trailer gives (its last four bytes, little-endian, the
// size modulo 2^32); nothing when the file is too short to hold a trailer.
std::optional<std::uint32_t> TrailerSize(std::ifstream& file) {
    file.seekg(0, std::ios::end);
    const auto end = file.tellg();
    if (!file || end < std::streamoff(18)) {
        file.clear();
        return std::nullopt;
    }
    file.seekg(end - std::streamoff(4));
    unsigned char b[4];
    const bool ok = static_cast<bool>(file.read(reinterpret_cast<char*>(b), 4));
    file.clear();
    if (!ok) return std::nullopt;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
}  // namespace

void UnpackGzip(std::istream& source, std::ostream& target, std::uint64_t maxSize,
                const std::function<void()>& progress) {
    zlib_stream::basic_zip_istream unzip(source, 15, 4096, 4096);
    if (!unzip.gzipHeaderFound()) fail("Parsell::Open: Filen er ikke en Tavo-parsell!");
    if (!unzip.headerValid()) fail("Parsell::Open: Komprimert fil er korrupt!");
    std::vector<char> chunk(64 * 1024);
    std::uint64_t total = 0;
    for (;;) {
        unzip.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = unzip.gcount();
        if (got > 0) {
            total += static_cast<std::uint64_t>(got);
            if (total > maxSize) fail(kForStor);
            target.write(chunk.data(), got);
            if (!target) fail("Parsell::Open: Utpakking feilet!");
        }
        if (progress) progress();
        if (!unzip) break;
    }
    if (source.bad() || unzip.bad()) fail("Parsell::Open: Kan ikke lese komprimert fil!");
    if (!unzip.dataEnded() || !unzip.readTrailer() || !unzip.trailerMatches())
        fail("Parsell::Open: Komprimert fil er korrupt!");
    target.flush();
    if (!target) fail("Parsell::Open: Utpakking feilet!");
}

ProjectFileInput::ProjectFileInput(const std::filesystem::path& file) {
    file_.open(file, std::ios::in | std::ios::binary);
    char first[4];
    if (!file_ || !file_.read(first, sizeof first)) fail("Parsell::Open: Kan ikke lese parsellfilen!");
    file_.seekg(0);
    if (!file_) fail("Parsell::Open: Kan ikke lese parsellfilen!");
    if (std::memcmp(first, "TAVO", 4) == 0) return;

    compressed_ = true;
    // A project that says it unpacks beyond the ceiling is refused before a byte of
    // it is unpacked.
    const bool gzip = static_cast<unsigned char>(first[0]) == 0x1F && static_cast<unsigned char>(first[1]) == 0x8B;
    if (const auto size = gzip ? TrailerSize(file_) : std::nullopt; size && *size > kMaxUnpackedSize) fail(kForStor);
    file_.seekg(0);
    if (!file_) fail("Parsell::Open: Kan ikke lese parsellfilen!");
    try {
        // The name is gone from the folder as soon as the file is open: nothing is
        // left behind, whatever happens later.
        platform::TemporaryFile temporary("tavo-unpacked-", ".psl");
        unpacked_.open(temporary.path(),
                       std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
        std::error_code ignored;
        std::filesystem::remove(temporary.path(), ignored);
    } catch (const std::exception&) {
        fail("Parsell::Open: Utpakking feilet!");
    }
    if (!unpacked_) fail("Parsell::Open: Utpakking feilet!");
    {
        tkl::busy::Section section("Pakker ut parsellfil", 100, 100);
        tkl::busy::InputSection read(file_);
        UnpackGzip(file_, unpacked_, kMaxUnpackedSize, [&read] { read.Update(); });
    }
    file_.close();
    unpacked_.seekg(0);
    if (!unpacked_) fail("Parsell::Open: Utpakking feilet!");
}

ProjectFileInput::~ProjectFileInput() = default;

std::istream& ProjectFileInput::Stream() { return compressed_ ? static_cast<std::istream&>(unpacked_) : file_; }

}  // namespace PSL
