#include "toolkit/util/ByteOrderMark.h"

#include <istream>
#include <streambuf>

namespace tkl {

bool SkipUtf8ByteOrderMark(std::istream& in) {
    if (!in.good()) return false;
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return false;
    using Traits = std::char_traits<char>;
    // Taken one byte at a time and given back when a byte differs: a file whose first
    // byte only looks like the start of the mark (a Windows-1252 'ï') loses nothing.
    std::size_t taken = 0;
    for (const char expected : kUtf8ByteOrderMark) {
        const Traits::int_type c = buffer->sgetc();
        if (Traits::eq_int_type(c, Traits::eof()) || Traits::to_char_type(c) != expected) break;
        buffer->sbumpc();
        ++taken;
    }
    if (taken == kUtf8ByteOrderMark.size()) return true;
    for (; taken > 0; --taken) {
        if (Traits::eq_int_type(buffer->sungetc(), Traits::eof())) {
            in.setstate(std::ios_base::badbit);
            return false;
        }
    }
    return false;
}

}  // namespace tkl
