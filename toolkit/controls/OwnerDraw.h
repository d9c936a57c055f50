#pragma once
// Flags of an item's drawing state, as owner-drawn controls see them.

namespace tkl::owl {

inline constexpr unsigned ODS_SELECTED = 0x1;
inline constexpr unsigned ODS_DISABLED = 0x4;
inline constexpr unsigned ODS_FOCUS = 0x10;
inline constexpr unsigned ODS_DEFAULT = 0x20;
inline constexpr unsigned ODS_HOTLIGHT = 0x40;
inline constexpr unsigned ODS_NOFOCUSRECT = 0x200;

}  // namespace tkl::owl
