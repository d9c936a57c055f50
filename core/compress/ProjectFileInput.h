#pragma once
// Opening a project file for reading.
//
// A project file is PSL text, plain or gzip-compressed: its first four bytes are the
// header tag "TAVO" when it is plain; anything else must be one gzip member, whose
// text must start with "TAVO" too (RequireStart). A compressed file is inflated while the PSL reader reads
// it, block by block: nothing is unpacked ahead, nothing is written to the temporary
// folder, and a member that cannot hold a project is refused as soon as its first
// bytes or the first record that cannot be read show it. A member whose trailer gives
// a size over the ceiling, or one its bytes could never inflate to, cannot be opened
// whatever it holds: the constructor inflates it without reading it and refuses it as
// what it is (too large, cut short or damaged). The end of the member (its
// CRC and size) is checked by Finish, after the project has been read; a failure of
// the inflating itself (damaged data, too large) surfaces as what it is, from the
// reading or from Finish.
//
//   PSL::ProjectFileInput input(path);          // throws std::runtime_error
//   input.RequireStart("TAVO");
//   PSL::TIStream_PSL in(input.Stream());
//   try { read(in); } catch (...) { input.RethrowFailure(); throw; }
//   input.Finish();                             // throws when the member is damaged
//
// The error texts are those of the project document's open:
//   "Parsell::Open: Kan ikke lese parsellfilen!"      the first four bytes are not there
//   "Parsell::Open: Filen er ikke en Tavo-parsell!"   neither "TAVO" nor the gzip magic
//   "Parsell::Open: Kan ikke lese komprimert fil!"    reading the file failed
//   "Parsell::Open: Utpakking feilet!"                writing the unpacked text failed
//   "Parsell::Open: Filen er for stor til å være en Tavo-parsell, eller den er skadet!"
//                                                     the unpacked text grew beyond
//                                                     kMaxUnpackedSize
//   "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!"
//                                                     the file ends inside the member
//                                                     (cut short)
//   "Parsell::Open: Komprimert fil er korrupt!"       damaged gzip data, CRC or size
//                                                     (also: more text than the size
//                                                     the trailer gives)

#include "core/psl/Storable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

namespace PSL {

class InputBuffer;

// The largest unpacked project text accepted, kMaxUnpackedSize, is one of the limits
// of core/psl/Storable.h, which the writer keeps too.

class ProjectFileInput {
public:
    // `ceiling` is kMaxUnpackedSize but in tests, which show its effect on a small
    // file.
    explicit ProjectFileInput(const std::filesystem::path& file, std::uint64_t ceiling = kMaxUnpackedSize);
    ~ProjectFileInput();
    ProjectFileInput(const ProjectFileInput&) = delete;
    ProjectFileInput& operator=(const ProjectFileInput&) = delete;

    // The PSL text, positioned at its start.
    std::istream& Stream();
    bool Compressed() const { return compressed_; }
    // Refuses text that does not begin with `start` ("TAVO" for a project) with
    // "Parsell::Open: Filen er ikke en Tavo-parsell!", having inflated no more than the first
    // block of a gzip member; the stream stays at its start.
    void RequireStart(std::string_view start);
    // Bytes of text taken from the file so far (inflated bytes for a gzip member).
    std::uint64_t TextBytesRead() const;
    // Throws the failure of reading or inflating the file, if there was one: called
    // when the reader failed, so that the cause is reported rather than its effect.
    void RethrowFailure() const;
    // For a gzip member: inflates what the reader left, to the end of the member,
    // and checks its CRC and size. Throws with the texts above.
    void Finish();

private:
    std::unique_ptr<InputBuffer> buffer_;
    std::unique_ptr<std::istream> stream_;
    bool compressed_ = false;
};

// Unpacks one gzip member from `source` into `target` and checks it; throws with the
// texts above. `source` stands at the member's start. `progress`, when given, is
// called after each block.
void UnpackGzip(std::istream& source, std::ostream& target,
                std::uint64_t maxSize = kMaxUnpackedSize,
                const std::function<void()>& progress = {});

}  // namespace PSL
