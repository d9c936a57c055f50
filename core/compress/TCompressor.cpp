#include "core/compress/TCompressor.h"

namespace PSL {

std::unique_ptr<std::ostream> ZipStreamCompression::Opprett(std::ostream& target) {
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

}  // namespace PSL
