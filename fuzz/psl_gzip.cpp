// Fuzzes the gzip reader of project files: header, raw inflate, trailer and the
// checks. Damaged members must end in an exception, never in a crash, a hang or an
// unbounded allocation.
#include "core/compress/ProjectFileInput.h"
#include "core/compress/ZipStream.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream source(bytes);
        std::ostringstream target;
        try {
            PSL::UnpackGzip(source, target, 8 << 20);
        } catch (const std::exception&) {
        }
    }
    {
        // Small buffers, so that every refill and put-back path is taken.
        std::istringstream source(bytes);
        zlib_stream::basic_zip_istream unzip(source, 15, 20, 17);
        char chunk[33];
        std::size_t total = 0;
        while (unzip.read(chunk, sizeof chunk) || unzip.gcount() > 0) {
            total += static_cast<std::size_t>(unzip.gcount());
            if (total > (8u << 20)) break;
            if (unzip.gcount() > 2) {
                unzip.unget();
                unzip.unget();
            }
        }
        unzip.readTrailer();
        (void)unzip.trailerMatches();
    }
    return 0;
}
