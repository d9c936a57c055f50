#pragma once
// Standard streams that compress to and decompress from another standard stream in
// the gzip format (RFC 1952). zlib does the deflate and inflate work in raw mode; the
// gzip header and trailer are written and checked here.
//
// Written members: magic 1F 8B, method 8, flags 0, time 0, extra flags 0, system 3,
// the raw deflate data, then the CRC-32 and the size modulo 2^32 of the unpacked data
// (both little-endian). The trailer is written when the output stream is destroyed.
//
// Reading: the input stream checks and skips the gzip header when it is constructed
// (a source without the gzip magic is inflated as raw deflate data). It cannot tell or
// change its position, which a PSL reader needs: project files are read through
// ProjectFileInput.h, which inflates into a buffer that can. After the end of the data the caller reads the trailer with
// readTrailer() and compares it (trailerMatches()).

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <vector>

namespace zlib_stream {

// Compresses into `target`. Once the output passes kThreadFrom bytes, the target is
// written on a thread of the stream's own until the stream is finished: leave the
// target alone until then. A failure there reaches the writer as an exception from
// a later write or from finishing.
class basic_zip_streambuf : public std::streambuf {
public:
    basic_zip_streambuf(std::ostream& target, int level, int strategy, int windowSize,
                        int memoryLevel, std::size_t bufferSize);
    ~basic_zip_streambuf() override;
    basic_zip_streambuf(const basic_zip_streambuf&) = delete;
    basic_zip_streambuf& operator=(const basic_zip_streambuf&) = delete;

    // Compresses what is pending, then ends the deflate data and flushes the target.
    // Later calls write nothing. False when zlib failed.
    bool finish();
    bool finished() const { return finished_; }

    // CRC-32 and count of the uncompressed bytes passed to deflate so far.
    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }
    // The result of the last zlib call (Z_OK, Z_STREAM_END or an error), once what was
    // handed to the compressing thread is done.
    int error();
    std::ostream& target() { return *target_; }

    // Beyond this many bytes a large output is compressed on a thread of its own, in
    // chunks of kChunk, while the writer fills the next chunk. Deflate gives the same
    // bytes however its input is cut, so the output is that of one thread.
    static constexpr std::uint64_t kThreadFrom = 64 * 1024;
    static constexpr std::size_t kChunk = 64 * 1024;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool deflatePending(int flush);
    [[noreturn]] void fail();
    // Hands the put area's `pending` bytes to the thread (started here when the output
    // has grown large enough); false when they are to be compressed here.
    bool handToThread(std::size_t pending);
    struct Thread;
    // The thread's loop: compresses each chunk handed to it until told to stop.
    void compressChunks(Thread* thread);
    // Waits until the thread has compressed what it was handed; false when that
    // failed (a zlib error or a target that failed).
    bool waitForThread();
    // Waits for the thread and ends it; true when nothing it did failed.
    bool endThread() noexcept;
    // The thread's failure as an exception: the target's own when it threw one.
    [[noreturn]] void failFromThread();

    std::ostream* target_;
    struct State;
    std::unique_ptr<State> z_;
    int err_ = 0;
    std::vector<char> outputBuffer_;
    std::vector<char> putBuffer_;
    // The chunk the thread compresses while the writer fills putBuffer_.
    std::vector<char> spareBuffer_;
    std::unique_ptr<Thread> thread_;
    bool threadTried_ = false;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    bool finished_ = false;
};

// Decompresses from `source`.
class basic_unzip_streambuf : public std::streambuf {
public:
    basic_unzip_streambuf(std::istream& source, int windowSize, std::size_t readBufferSize,
                          std::size_t inputBufferSize);
    ~basic_unzip_streambuf() override;
    basic_unzip_streambuf(const basic_unzip_streambuf&) = delete;
    basic_unzip_streambuf& operator=(const basic_unzip_streambuf&) = delete;

    // CRC-32 and count of the bytes produced so far.
    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }
    int error() const { return err_; }
    // True once inflate has met the end of the deflate data.
    bool ended() const { return ended_; }
    std::istream& source() { return *source_; }
    // Reads up to `size` bytes that follow the deflate data: the input left over when
    // the source could not be moved back, then the source itself.
    std::size_t readAfterData(char* data, std::size_t size);

protected:
    int_type underflow() override;

private:
    std::istream* source_;
    struct State;
    std::unique_ptr<State> z_;
    int err_ = 0;
    std::vector<char> inputBuffer_;
    std::vector<char> readBuffer_;
    std::vector<char> leftover_;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    bool ended_ = false;
};

class basic_zip_ostreambase {
protected:
    basic_zip_ostreambase(std::ostream& target, int level, int strategy, int windowSize,
                          int memoryLevel, std::size_t bufferSize)
        : buffer_(target, level, strategy, windowSize, memoryLevel, bufferSize) {}
    basic_zip_streambuf buffer_;
};

class basic_zip_ostream : private basic_zip_ostreambase, public std::ostream {
public:
    // Level -1 is zlib's default; levels above 9 and memory levels above 9 are taken
    // as 9. With `gzip` the 10 header bytes go to the target at once.
    explicit basic_zip_ostream(std::ostream& target, bool gzip = true, int level = -1,
                               int strategy = 0, int windowSize = 15, int memoryLevel = 8,
                               std::size_t bufferSize = 4096);
    // Finishes when not yet done; a failure then is only marked (a destructor
    // cannot throw): call finish() to learn of it.
    ~basic_zip_ostream() override;

    // Flushes this stream, ends the deflate data, writes the trailer (with `gzip`)
    // and flushes the target. Like every other writer, a failure to write (a zlib
    // error, or a target that fails, such as a file on a full disk) throws
    // std::ios_base::failure, from here or from the write that meets it; the
    // target is marked bad as well, so that a save that used it is never taken for
    // a success. Finishing again writes nothing more.
    basic_zip_ostream& finish();

    bool gzip() const { return gzip_; }
    std::uint32_t crc() const { return buffer_.crc(); }
    std::uint64_t size() const { return buffer_.size(); }
    basic_zip_streambuf* rdbuf() { return &buffer_; }

private:
    bool gzip_;
};

class basic_zip_istreambase {
protected:
    basic_zip_istreambase(std::istream& source, int windowSize, std::size_t readBufferSize,
                          std::size_t inputBufferSize)
        : buffer_(source, windowSize, readBufferSize, inputBufferSize) {}
    basic_unzip_streambuf buffer_;
};

class basic_zip_istream : private basic_zip_istreambase, public std::istream {
public:
    // Checks and skips the gzip header of the source.
    explicit basic_zip_istream(std::istream& source, int windowSize = 15,
                               std::size_t readBufferSize = 4096,
                               std::size_t inputBufferSize = 4096);

    // The source began with the gzip magic.
    bool gzipHeaderFound() const { return gzipHeaderFound_; }
    // The whole header was understood and skipped (method 8, no reserved flag bits,
    // complete).
    bool headerValid() const { return headerValid_; }
    // Inflate met the end of the deflate data.
    bool dataEnded() const { return buffer_.ended(); }

    // Reads the 8 trailer bytes that follow the deflate data; false when they are
    // not all there.
    bool readTrailer();
    std::uint32_t trailerCrc() const { return trailerCrc_; }
    std::uint32_t trailerSize() const { return trailerSize_; }
    // CRC-32 and size (modulo 2^32) of the bytes read so far.
    std::uint32_t crc() const { return buffer_.crc(); }
    std::uint64_t size() const { return buffer_.size(); }
    // The member is complete and sound: header, end of data, and a trailer whose CRC
    // and size both equal those of the bytes read.
    bool trailerMatches() const;

    basic_unzip_streambuf* rdbuf() { return &buffer_; }

private:
    void checkHeader();

    bool gzipHeaderFound_ = false;
    bool headerValid_ = false;
    bool trailerRead_ = false;
    std::uint32_t trailerCrc_ = 0;
    std::uint32_t trailerSize_ = 0;
};

}  // namespace zlib_stream
