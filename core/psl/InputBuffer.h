#pragma once
// A read buffer for the PSL reader over a source that delivers bytes in blocks (a
// file, or a gzip member inflated while it is read).
//
// The reader asks for its position often (every object starts with one) and goes
// back a short way now and then (to an object's header, or to the start of a value
// it could not use). A file stream answers each of those with a system call; this
// buffer answers from memory. It keeps the bytes from the last position asked for
// (or the present one) onward when it fetches the next block, so going back to that
// position always works; going back further than the window fails like a failed
// seek of any stream (the reader then reports an input error).
//
// A source that fails throws from Fill; the buffer keeps the exception, so that an
// error that surfaces through std::istream (which turns exceptions into a bad state)
// can still be reported as what it was: see RethrowFailure.

#include <cstdint>
#include <exception>
#include <optional>
#include <streambuf>
#include <vector>

namespace PSL {

class InputBuffer : public std::streambuf {
public:
    InputBuffer();
    ~InputBuffer() override;

    // An upper bound of the bytes after the present position, when one is known.
    virtual std::optional<std::uint64_t> Remaining() const = 0;
    // All bytes the source has delivered so far.
    std::uint64_t Delivered() const { return delivered_; }
    // Where the reader stands. Unlike asking the stream (seekoff), it leaves the place
    // the window keeps as it was.
    std::uint64_t Position() const;
    // Throws the failure of the source, if it failed.
    void RethrowFailure() const;
    // Reads and drops the rest of the source, keeping no window.
    void DiscardRest();

protected:
    // Up to `capacity` bytes into `target`; 0 at the end. Throws on failure.
    virtual std::size_t Fill(char* target, std::size_t capacity) = 0;
    // Bytes buffered after the present position.
    std::uint64_t Ahead() const { return static_cast<std::uint64_t>(egptr() - gptr()); }

    int_type underflow() override;
    std::streamsize xsgetn(char_type* target, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::vector<char> window_;
    std::uint64_t windowStart_ = 0;  // stream position of window_[0]
    std::uint64_t mark_ = 0;         // the last position asked for
    std::uint64_t delivered_ = 0;
    bool ended_ = false;
    std::exception_ptr failure_;
};

}  // namespace PSL
