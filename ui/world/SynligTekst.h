#pragma once
// How much of a text a drawing writes: no more than a line can show. The longest
// line of a sheet or a screen (an A0 sheet's diagonal is under 1.5 m) holds fewer
// than kMaksTegnPaaLinje characters of a legible size (about 0.4 mm wide). A name
// the user gave can be as long as the project holds (16 MiB), and measuring or
// shaping all of it would hold up every drawing for minutes; what lies beyond this
// count runs off the surface anyway. Every text and label TWorldDC writes passes
// here; a text within the count is written whole, as it is.

#include <cstddef>
#include <string_view>

namespace synligtekst {

inline constexpr std::size_t kMaksTegnPaaLinje = 4096;

inline std::string_view Synlig(std::string_view tekst) { return tekst.substr(0, kMaksTegnPaaLinje); }

inline std::u16string_view Synlig(std::u16string_view tekst) {
    if (tekst.size() <= kMaksTegnPaaLinje) return tekst;
    std::size_t n = kMaksTegnPaaLinje;
    // Half a surrogate pair is no character.
    if (tekst[n - 1] >= 0xD800 && tekst[n - 1] < 0xDC00) --n;
    return tekst.substr(0, n);
}

}  // namespace synligtekst
