#pragma once
// A PSL output stream that writes through a compressing stream.
//
//   {
//       PSL::TCompressor<PSL::TOStream_PSL, PSL::ZipStreamCompression> out(file);
//       Persistent::WritePointer(out, project);
//       out.Finish();   // completes the gzip member; throws when it cannot be written
//   }
//
// A write that fails throws std::ios_base::failure, as does Finish. Without Finish
// the member is completed by the destructor, which can only mark `file` bad.
//
// The compression policy makes the compressing stream over the target (Opprett) and
// finishes and destroys it (Avslutt).

#include "core/compress/ZipStream.h"
#include "core/psl/TOStream_PSL.h"

#include <memory>
#include <ostream>

namespace PSL {

// gzip through zlib: default level and strategy, window 15, memory level 8, buffers of
// 4096 bytes.
struct ZipStreamCompression {
    static std::unique_ptr<std::ostream> Opprett(std::ostream& target);
    // Flushes the stream, ends the deflate data, flushes the target and destroys the
    // stream, which writes the gzip trailer. Never throws; failures show in the
    // target's state.
    static void Avslutt(std::unique_ptr<std::ostream> stream) noexcept;
    // Completes the member now (end of the deflate data, trailer, target flushed);
    // throws std::ios_base::failure when that cannot be written. Avslutt then
    // writes nothing more.
    static void Finish(std::ostream& stream);
};

namespace detail {
// Holds the compressing stream so that it exists before the PSL part is built.
template <class Compression>
struct CompressedTarget {
    explicit CompressedTarget(std::ostream& target) : compressed(Compression::Opprett(target)) {}
    std::unique_ptr<std::ostream> compressed;
};
}  // namespace detail

template <class Stream, class Compression>
class TCompressor : private detail::CompressedTarget<Compression>, public Stream {
public:
    explicit TCompressor(std::ostream& target)
        : detail::CompressedTarget<Compression>(target), Stream(*this->compressed) {}
    ~TCompressor() override { Compression::Avslutt(std::move(this->compressed)); }
    // Completes the compressed data now, reporting a failure by an exception.
    void Finish() { Compression::Finish(*this->compressed); }
};

}  // namespace PSL
