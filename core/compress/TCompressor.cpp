/*
 * Creates, completes and destroys the gzip stream behind a compressing writer; a stream of another
 * type is only flushed.
 */
#include "core/compress/TCompressor.h"

namespace PSL {

std::unique_ptr<std::ostream> ZipStreamCompression::Opprett(std::ostream& target) {
    // The gzip header goes to target already here, before any text.
    return std::make_unique<zlib_stream::basic_zip_ostream>(target, true, -1, 0, 15, 8, 4096);
}

void ZipStreamCompression::Avslutt(std::unique_ptr<std::ostream> stream) noexcept {
    if (!stream) return;
    try {
        if (auto* zip = dynamic_cast<zlib_stream::basic_zip_ostream*>(stream.get())) zip->finish();
        else stream->flush();
    } catch (...) {
    }
    stream.reset();
}

void ZipStreamCompression::Finish(std::ostream& stream) {
    if (auto* zip = dynamic_cast<zlib_stream::basic_zip_ostream*>(&stream)) {
        zip->finish();
    } else {
        stream.flush();
        // flush may only set state bits, so the failure is thrown here, as finish() does.
        if (!stream.good()) throw std::ios_base::failure("Skrivefeil");
    }
}

}  // namespace PSL
