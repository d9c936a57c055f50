/*
 * Serves reads and short seeks from a window of bytes in memory, whose place in the stream is
 * windowStart_ plus the offset into it. Only underflow calls Fill, and only when the window is
 * used up; it then drops what lies before mark_ and appends new bytes. The seek functions never
 * touch the source: they move within the window and set mark_, which decides what the next refill
 * keeps. An end or a failure is remembered, and the source is not asked again after it.
 */
#include "core/psl/InputBuffer.h"

#include <algorithm>
#include <cstring>

namespace PSL {

namespace {
constexpr std::size_t kBlock = 64 * 1024;
}

// The get area starts empty, so the first read goes to underflow.
InputBuffer::InputBuffer() : window_(2 * kBlock) { setg(window_.data(), window_.data(), window_.data()); }

InputBuffer::~InputBuffer() = default;

std::uint64_t InputBuffer::Position() const {
    return windowStart_ + static_cast<std::uint64_t>(gptr() - eback());
}

void InputBuffer::RethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
}

void InputBuffer::DiscardRest() {
    // After an earlier failure underflow only reports the end, which would pass here for a source
    // read to its end.
    RethrowFailure();
    for (;;) {
        // Skipping to the end of the window makes underflow fetch, and the mark set there leaves
        // it nothing to keep.
        setg(eback(), egptr(), egptr());
        mark_ = Position();
        if (traits_type::eq_int_type(underflow(), traits_type::eof())) return;
    }
}

InputBuffer::int_type InputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (ended_ || failure_) return traits_type::eof();
    // Keep the window from the last position asked for, when that lies behind us.
    const std::uint64_t here = Position();
    const std::uint64_t end = windowStart_ + static_cast<std::uint64_t>(egptr() - eback());
    // With a window of 131072 bytes from 0, all read, a mark at 100000 keeps 31072 bytes and
    // leaves room for a block; a mark at 0 keeps them all, and the window grows to 262144.
    const std::uint64_t keepFrom = (mark_ >= windowStart_ && mark_ <= here) ? mark_ : here;
    const std::size_t kept = static_cast<std::size_t>(end - keepFrom);
    // At most one block may be kept here: then the smaller window still has a whole block free and
    // does not grow again below.
    if (window_.size() > 2 * kBlock && kept <= kBlock) {
        // The window grew to keep a position far behind (a table read without asking
        // for one); once that is passed it goes back to its first size, rather than
        // hold a whole table's text while the rest of the file is read.
        std::vector<char> kleiner(2 * kBlock);
        if (kept > 0) std::memcpy(kleiner.data(), window_.data() + (keepFrom - windowStart_), kept);
        window_.swap(kleiner);
    } else if (keepFrom > windowStart_ && kept > 0) {
        // The old and new places of the kept bytes may overlap, hence memmove.
        std::memmove(window_.data(), window_.data() + (keepFrom - windowStart_), kept);
    }
    windowStart_ = keepFrom;
    if (window_.size() - kept < kBlock) window_.resize(std::max(window_.size() * 2, kept + kBlock));
    std::size_t got = 0;
    try {
        got = Fill(window_.data() + kept, window_.size() - kept);
    } catch (...) {
        // The kept bytes have already moved and the window may have been reallocated, so the
        // pointers are set anew before rethrowing; going back to the mark still works after a
        // failure.
        failure_ = std::current_exception();
        setg(window_.data(), window_.data() + (here - windowStart_), window_.data() + kept);
        throw;
    }
    delivered_ += got;
    if (got == 0) ended_ = true;
    setg(window_.data(), window_.data() + (here - windowStart_), window_.data() + kept + got);
    return got == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

std::streamsize InputBuffer::xsgetn(char_type* target, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof())) break;
        // Copies no more than is buffered; the next round refills for the rest, so a count below
        // the one asked for means the end.
        const std::streamsize step = std::min<std::streamsize>(count - done, egptr() - gptr());
        std::memcpy(target + done, gptr(), static_cast<std::size_t>(step));
        gbump(static_cast<int>(step));
        done += step;
    }
    return done;
}

InputBuffer::pos_type InputBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                           std::ios_base::openmode which) {
    // The length of the source is not known here, so seeking from its end fails.
    if (!(which & std::ios_base::in) || direction == std::ios_base::end) return pos_type(off_type(-1));
    const std::uint64_t here = Position();
    if (direction == std::ios_base::cur && offset == 0) {
        // Asking for the position is what marks it to be kept.
        mark_ = here;
        return pos_type(static_cast<off_type>(here));
    }
    const off_type target = direction == std::ios_base::cur ? static_cast<off_type>(here) + offset : offset;
    return seekpos(pos_type(target), which);
}

InputBuffer::pos_type InputBuffer::seekpos(pos_type position, std::ios_base::openmode which) {
    const off_type target = off_type(position);
    const std::uint64_t end = windowStart_ + static_cast<std::uint64_t>(egptr() - eback());
    // Both ends of the window are allowed, but a target past the buffered bytes fails even if the
    // source has more.
    if (!(which & std::ios_base::in) || target < 0 || static_cast<std::uint64_t>(target) < windowStart_ ||
        static_cast<std::uint64_t>(target) > end)
        return pos_type(off_type(-1));
    setg(eback(), eback() + (static_cast<std::uint64_t>(target) - windowStart_), egptr());
    // The mark follows the seek: going from 900 back to 500 lets the next refill drop what lies
    // before 500, even if the mark was at 300.
    mark_ = static_cast<std::uint64_t>(target);
    return position;
}

}  // namespace PSL
