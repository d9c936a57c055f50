// libFuzzer target: the DXF reader on text files.
#include "fuzz/dxf_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavo::fuzz::ParseDxf(data, size, std::ios_base::openmode{});
    return 0;
}
