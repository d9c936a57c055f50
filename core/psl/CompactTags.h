#pragma once
// The nine compact point classes of the PSL text form, which have no header line and
// put their values on one line: "PTI2", "VKTR", "KAPT", "BDPT", "SKPT" and "WAPT"
// with two values, "PTI3", "PKT3" and "NIPT" with three. A large map or table is
// mostly points, so that telling these tags from the rest is done by one comparison
// of their four characters each.

#include <cstdint>
#include <string>

namespace PSL {

// The four characters of a tag as one number.
constexpr std::uint32_t TagCode(const char* tag) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24;
}

// The values a compact class puts on its line: 2 or 3, or 0 for any other tag.
inline int CompactValues(const std::string& tag) {
    if (tag.size() != 4) return 0;
    switch (TagCode(tag.data())) {
    case TagCode("PTI2"):
    case TagCode("VKTR"):
    case TagCode("KAPT"):
    case TagCode("BDPT"):
    case TagCode("SKPT"):
    case TagCode("WAPT"):
        return 2;
    case TagCode("PTI3"):
    case TagCode("PKT3"):
    case TagCode("NIPT"):
        return 3;
    default:
        return 0;
    }
}

}  // namespace PSL
