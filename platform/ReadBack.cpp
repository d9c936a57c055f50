#include "platform/ReadBack.h"

#include <ostream>

namespace platform {

void commitReadBack(SafeFileWriter& writer, const ReadBack& readBack) {
    writer.stream().flush();
    // A write that failed is said as the commit says it; the reader would only find
    // the file cut short.
    if (readBack && writer.writeError() == 0 && writer.stream()) {
        // Read through the file's name, as the reader opens any file: the bytes are
        // in the system's cache once flushed, whether or not they reached the disk.
        readBack(writer.temporaryPath());
    }
    writer.commit();
}

void writeFileReadBack(const std::filesystem::path& target, std::string_view bytes, const ReadBack& readBack,
                       WriteRole role) {
    SafeFileWriter writer(target, role);
    writer.write(bytes);
    commitReadBack(writer, readBack);
}

}  // namespace platform
