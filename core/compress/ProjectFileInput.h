#pragma once
// Opening a project file for reading.
//
// A project file is PSL text, plain or gzip-compressed: its first four bytes are the
// header tag "TAVO" when it is plain; anything else must be one gzip member. A
// compressed file is unpacked into a private temporary file (created with a unique
// name, readable by the user only, and gone from the folder once it is open), whose
// header, end of data, CRC and size are checked before anything is read from it.
// Unpacking runs as a progress section "Pakker ut parsellfil" (tkl::busy), so it can
// be followed and cancelled (tkl::busy::Cancellation passes through).
//
//   PSL::ProjectFileInput input(path);          // throws std::runtime_error
//   PSL::TIStream_PSL in(input.Stream());
//
// The error texts are those of the project document's open:
//   "Parsell::Open: Kan ikke lese parsellfilen!"      the first four bytes are not there
//   "Parsell::Open: Filen er ikke en Tavo-parsell!"   neither "TAVO" nor the gzip magic
//   "Parsell::Open: Kan ikke lese komprimert fil!"    reading the file failed
//   "Parsell::Open: Utpakking feilet!"                writing the unpacked text failed
//   "Parsell::Open: Filen er for stor til å være en Tavo-parsell, eller den er skadet!"
//                                                     the unpacked text would grow, or
//                                                     grew, beyond kMaxUnpackedSize
//   "Parsell::Open: Komprimert fil er korrupt!"       damaged gzip data, CRC or size

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <istream>
#include <ostream>

namespace PSL {

class ProjectFileInput {
public:
    explicit ProjectFileInput(const std::filesystem::path& file);
    ~ProjectFileInput();
    ProjectFileInput(const ProjectFileInput&) = delete;
    ProjectFileInput& operator=(const ProjectFileInput&) = delete;

    // The PSL text, positioned at its start.
    std::istream& Stream();
    bool Compressed() const { return compressed_; }

private:
    std::ifstream file_;
    std::fstream unpacked_;
    bool compressed_ = false;
};

// The largest unpacked project text accepted (a guard against decompression bombs):
// far above any real project, low enough that a file that inflates beyond it is
// refused within a few seconds. The size the gzip trailer gives is checked before
// anything is unpacked; the count while unpacking holds for a trailer that lies.
inline constexpr std::uint64_t kMaxUnpackedSize = std::uint64_t(512) << 20;

// Unpacks one gzip member from `source` into `target` and checks it; throws with the
// texts above. `source` stands at the member's start. `progress`, when given, is
// called after each block.
void UnpackGzip(std::istream& source, std::ostream& target,
                std::uint64_t maxSize = kMaxUnpackedSize,
                const std::function<void()>& progress = {});

}  // namespace PSL
