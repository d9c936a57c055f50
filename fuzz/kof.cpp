// libFuzzer target: the KOF record header check, record by record, for each record
// type, and the writing of records built from the data.
#include "toolkit/kof/Kof.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::istringstream in(bytes);
    tkl::kof::Comment comment;
    tkl::kof::Coordinate coordinate;
    tkl::kof::Program program;
    tkl::kof::Radius radius;
    tkl::kof::ClothoidParameter parameter;
    tkl::kof::Record* const records[] = {&comment, &coordinate, &program, &radius, &parameter};
    std::string line;
    // Each line is tried as the header of every record type.
    while (std::getline(in, line)) {
        for (tkl::kof::Record* record : records) {
            std::istringstream header(line);
            try {
                record->Read(header);
            } catch (const tkl::kof::Error&) {
            }
        }
    }
    // Records of texts and numbers from the data write one line of bounded length.
    double north = 0;
    double east = 0;
    if (size >= 16) {
        std::memcpy(&north, data, 8);
        std::memcpy(&east, data + 8, 8);
    }
    const std::string text = bytes.substr(0, 80);
    std::ostringstream out;
    tkl::kof::Coordinate(text, text, north, east, std::optional<double>(east), std::optional<int>(size % 200),
                         text)
        .Write(out);
    tkl::kof::Comment(text).Write(out);
    tkl::kof::Radius(north).Write(out);
    if (out.str().size() > 4096) __builtin_trap();
    return 0;
}
