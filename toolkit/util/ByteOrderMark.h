#pragma once
// The UTF-8 byte order mark that many editors put at the start of a text file when
// they save it. No text format the program reads gives these bytes a meaning of
// their own, so every text reader takes them away here before it reads its first line.

#include <iosfwd>
#include <string_view>

namespace tkl {

// The three bytes of the mark.
inline constexpr std::string_view kUtf8ByteOrderMark{"\xEF\xBB\xBF", 3};

// Takes the mark when the stream stands on it and gives true; otherwise takes
// nothing and leaves the stream as it was (also a stream that has ended or failed).
bool SkipUtf8ByteOrderMark(std::istream& in);

}  // namespace tkl
