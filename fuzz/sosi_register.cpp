// libFuzzer target: the SOSI feature-code register file, the version text that
// chooses it, and the code formatting.
#include "toolkit/sosi/FeatureRegister.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path registerFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavo-fuzz-register-" + std::to_string(getpid()) + ".txt");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(registerFile(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    try {
        const tkl::sosi::FeatureRegister reg(registerFile());
        // Every code that has a name gives back a name that has that code.
        for (std::size_t i = 0; i + 4 <= size; i += 4) {
            int code = 0;
            for (std::size_t k = 0; k < 4; ++k) code = code * 10 + (data[i + k] % 10);
            const std::string name = reg.GetName(code);
            if (!name.empty() && reg.GetCode(name) != code) __builtin_trap();
            (void)tkl::sosi::FormatFeatureCode(code);
        }
    } catch (const std::runtime_error&) {
    }
    // The data as a version text: only known names choose a file of their own.
    (void)tkl::sosi::ParseVersion(bytes.substr(0, 64));
    try {
        const auto chosen = tkl::sosi::get_register_filename(TAVO_SOSI_REGISTER_DIR, bytes.substr(0, 64));
        if (chosen.parent_path() != std::filesystem::path(TAVO_SOSI_REGISTER_DIR)) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
