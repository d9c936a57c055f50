// libFuzzer target: damaged lock files of an open project (".<name>.lock"), which any
// program may have written: the holder is read whole or as no one, each name within
// its line's limit, and a holder read back from what this program writes is itself.
#include "platform/FileGuard.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string tekst(reinterpret_cast<const char*>(data), size);
    const platform::OpenFileHolder h = platform::OpenFileHolder::fromText(tekst);
    if (h.pid < 0) __builtin_trap();
    if (h.pid == 0 && (!h.user.empty() || !h.host.empty() || h.since)) __builtin_trap();
    if (h.user.size() > 255 || h.host.size() > 255) __builtin_trap();
    if (h.user.find('\n') != std::string::npos || h.host.find('\n') != std::string::npos) __builtin_trap();
    if (h.since) {
        const std::string egen = platform::OpenFileMark::markText("/a/veg.psl", *h.since);
        if (platform::OpenFileHolder::fromText(egen).since != h.since) __builtin_trap();
    }
    return 0;
}
