#include "core/compress/ZipStream.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace zlib_stream {

namespace {

constexpr std::size_t kPutBack = 4;

bool isFailure(int err) { return err != Z_OK && err != Z_STREAM_END && err != Z_BUF_ERROR; }

void putLittleEndian(char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getLittleEndian(const char* in) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[i]);
    return value;
}

std::uint32_t updateCrc(std::uint32_t crc, const char* data, std::size_t size) {
    while (size > 0) {
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = static_cast<std::uint32_t>(
            ::crc32(crc, reinterpret_cast<const Bytef*>(data), chunk));
        data += chunk;
        size -= chunk;
    }
    return crc;
}

}  // namespace

// --- compressing -------------------------------------------------------------

struct basic_zip_streambuf::State {
    z_stream stream{};
};

// The thread that compresses a large output: it takes one chunk at a time, and the
// writer waits for it only when it hands over the next chunk before this one is done.
struct basic_zip_streambuf::Thread {
    std::mutex mutex;
    std::condition_variable changed;
    char* data = nullptr;
    std::size_t size = 0;
    bool busy = false;    // a chunk is handed over and not yet compressed
    bool stop = false;
    bool failed = false;  // a chunk could not be compressed or written
    std::exception_ptr error;
    std::thread thread;
};

basic_zip_streambuf::basic_zip_streambuf(std::ostream& target, int level, int strategy,
                                         int windowSize, int memoryLevel, std::size_t bufferSize)
    : target_(&target), z_(std::make_unique<State>()) {
    bufferSize = std::max<std::size_t>(bufferSize, 16);
    err_ = deflateInit2(&z_->stream, std::min(level, 9), Z_DEFLATED, -windowSize,
                        std::min(memoryLevel, 9), strategy);
    outputBuffer_.resize(bufferSize);
    putBuffer_.resize(bufferSize);
    // The last byte stays free for the character handed to overflow.
    setp(putBuffer_.data(), putBuffer_.data() + putBuffer_.size() - 1);
}

basic_zip_streambuf::~basic_zip_streambuf() {
    try {
        if (!finished_ && error() == Z_OK) finish();
    } catch (...) {
    }
    endThread();
    deflateEnd(&z_->stream);
}

int basic_zip_streambuf::error() {
    // A failure of the thread shows in err_ or in the target, which it alone touches
    // while it works.
    if (thread_ && !waitForThread() && err_ == Z_OK) return Z_ERRNO;
    return err_;
}

void basic_zip_streambuf::fail() {
    // The compressed output is incomplete: make sure whoever checks the target sees
    // it, and stop the writer, as every other writer stops, with an exception.
    target_->setstate(std::ios::badbit);
    throw std::ios_base::failure("Skrivefeil");
}

void basic_zip_streambuf::failFromThread() {
    std::exception_ptr error;
    if (thread_) {
        const std::lock_guard<std::mutex> lock(thread_->mutex);
        error = thread_->error;
    }
    // A target that threw is bad already, and may throw again when marked.
    if (!error) fail();
    std::rethrow_exception(error);
}

bool basic_zip_streambuf::deflatePending(int flush) {
    z_stream& z = z_->stream;
    do {
        z.next_out = reinterpret_cast<Bytef*>(outputBuffer_.data());
        z.avail_out = static_cast<uInt>(outputBuffer_.size());
        err_ = deflate(&z, flush);
        if (err_ == Z_OK || err_ == Z_STREAM_END) {
            const std::size_t produced = outputBuffer_.size() - z.avail_out;
            if (produced > 0) target_->write(outputBuffer_.data(), static_cast<std::streamsize>(produced));
            if (!target_->good()) return false;
        }
    } while (err_ == Z_OK && (flush == Z_FINISH || z.avail_in > 0));
    return flush == Z_FINISH ? err_ == Z_STREAM_END : err_ == Z_OK;
}

bool basic_zip_streambuf::handToThread(std::size_t pending) {
    if (!thread_) {
        // A small output is compressed as it is written: a thread would cost more
        // than it spares.
        if (threadTried_ || size_ < kThreadFrom) return false;
        threadTried_ = true;
        auto thread = std::make_unique<Thread>();
        try {
            thread->thread = std::thread(&basic_zip_streambuf::compressChunks, this, thread.get());
        } catch (const std::system_error&) {
            // No thread to be had: the writer compresses as before.
            return false;
        }
        thread_ = std::move(thread);
    }
    // The writer is past waitForThread (overflow), so the spare chunk is free.
    {
        const std::lock_guard<std::mutex> lock(thread_->mutex);
        thread_->data = pbase();
        thread_->size = pending;
        thread_->busy = true;
    }
    thread_->changed.notify_all();
    putBuffer_.swap(spareBuffer_);
    if (putBuffer_.size() < kChunk) putBuffer_.resize(kChunk);
    return true;
}

void basic_zip_streambuf::compressChunks(Thread* t) {
    std::unique_lock<std::mutex> lock(t->mutex);
    for (;;) {
        t->changed.wait(lock, [t] { return t->busy || t->stop; });
        if (!t->busy) return;
        lock.unlock();
        // The stream and the target are the thread's alone until the chunk is done.
        bool done = false;
        std::exception_ptr error;
        try {
            z_stream& z = z_->stream;
            z.next_in = reinterpret_cast<Bytef*>(t->data);
            z.avail_in = static_cast<uInt>(t->size);
            done = deflatePending(Z_NO_FLUSH);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        t->busy = false;
        if (!done) {
            t->failed = true;
            if (!t->error) t->error = error;
        }
        t->changed.notify_all();
    }
}

bool basic_zip_streambuf::waitForThread() {
    if (!thread_) return true;
    std::unique_lock<std::mutex> lock(thread_->mutex);
    thread_->changed.wait(lock, [this] { return !thread_->busy; });
    return !thread_->failed;
}

bool basic_zip_streambuf::endThread() noexcept {
    if (!thread_) return true;
    bool good = false;
    {
        std::unique_lock<std::mutex> lock(thread_->mutex);
        thread_->changed.wait(lock, [this] { return !thread_->busy; });
        good = !thread_->failed;
        thread_->stop = true;
    }
    thread_->changed.notify_all();
    if (thread_->thread.joinable()) thread_->thread.join();
    // The failure stays known to the writer (failFromThread) until the stream ends.
    if (good) thread_.reset();
    return good;
}

basic_zip_streambuf::int_type basic_zip_streambuf::overflow(int_type c) {
    if (finished_) return traits_type::eof();
    // The thread's chunk before anything else: its failure is this write's, and the
    // chunk it holds is the one to fill next.
    if (thread_ && !waitForThread()) failFromThread();
    if (err_ != Z_OK) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    if (pending > 0) {
        crc_ = updateCrc(crc_, pbase(), pending);
        size_ += pending;
        if (!handToThread(pending)) {
            z_stream& z = z_->stream;
            z.next_in = reinterpret_cast<Bytef*>(pbase());
            z.avail_in = static_cast<uInt>(pending);
            if (!deflatePending(Z_NO_FLUSH)) fail();
        }
    }
    setp(putBuffer_.data(), putBuffer_.data() + putBuffer_.size() - 1);
    return traits_type::not_eof(c);
}

int basic_zip_streambuf::sync() {
    return traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
}

bool basic_zip_streambuf::finish() {
    if (finished_) return err_ == Z_STREAM_END;
    // overflow, not sync: a failure there throws rather than turn into a result. Once
    // finishing has begun, the destructor does not try again.
    try {
        if (pbase() != pptr() && traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()))
            fail();
    } catch (...) {
        finished_ = true;
        throw;
    }
    finished_ = true;
    if (!endThread()) failFromThread();
    z_->stream.avail_in = 0;
    if (!deflatePending(Z_FINISH)) fail();
    target_->flush();
    if (!target_->good()) fail();
    return true;
}

// --- decompressing -----------------------------------------------------------

struct basic_unzip_streambuf::State {
    z_stream stream{};
};

basic_unzip_streambuf::basic_unzip_streambuf(std::istream& source, int windowSize,
                                             std::size_t readBufferSize,
                                             std::size_t inputBufferSize)
    : source_(&source), z_(std::make_unique<State>()) {
    err_ = inflateInit2(&z_->stream, -windowSize);
    inputBuffer_.resize(std::max<std::size_t>(inputBufferSize, 16));
    readBuffer_.resize(std::max<std::size_t>(readBufferSize, kPutBack + 16));
    char* start = readBuffer_.data() + kPutBack;
    setg(start, start, start);
}

basic_unzip_streambuf::~basic_unzip_streambuf() { inflateEnd(&z_->stream); }

basic_unzip_streambuf::int_type basic_unzip_streambuf::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (ended_ || isFailure(err_)) return traits_type::eof();

    const std::size_t putBack = std::min<std::size_t>(static_cast<std::size_t>(gptr() - eback()), kPutBack);
    std::memmove(readBuffer_.data() + kPutBack - putBack, gptr() - putBack, putBack);

    z_stream& z = z_->stream;
    char* const out = readBuffer_.data() + kPutBack;
    const std::size_t room = readBuffer_.size() - kPutBack;
    z.next_out = reinterpret_cast<Bytef*>(out);
    z.avail_out = static_cast<uInt>(room);
    std::streamsize lastRead = 1;
    do {
        if (z.avail_in == 0) {
            source_->read(inputBuffer_.data(), static_cast<std::streamsize>(inputBuffer_.size()));
            lastRead = source_->gcount();
            z.next_in = reinterpret_cast<Bytef*>(inputBuffer_.data());
            z.avail_in = static_cast<uInt>(lastRead);
        }
        if (z.avail_in > 0) err_ = inflate(&z, Z_SYNC_FLUSH);
    } while (err_ == Z_OK && z.avail_out > 0 && lastRead > 0);

    const std::size_t produced = room - z.avail_out;
    crc_ = updateCrc(crc_, out, produced);
    size_ += produced;

    if (err_ == Z_STREAM_END) {
        ended_ = true;
        if (z.avail_in > 0) {
            // Leave the source just after the deflate data, where the trailer is.
            const std::streamoff unused = z.avail_in;
            source_->clear();
            source_->seekg(-unused, std::ios::cur);
            if (source_->fail()) {
                source_->clear();
                leftover_.assign(reinterpret_cast<char*>(z.next_in),
                                 reinterpret_cast<char*>(z.next_in) + z.avail_in);
            }
            z.avail_in = 0;
        }
    }
    if (produced == 0) return traits_type::eof();
    setg(out - putBack, out, out + produced);
    return traits_type::to_int_type(*gptr());
}

std::size_t basic_unzip_streambuf::readAfterData(char* data, std::size_t size) {
    std::size_t got = std::min(size, leftover_.size());
    // An empty vector's data() may be null, which memcpy must not get even for 0 bytes.
    if (got > 0) std::memcpy(data, leftover_.data(), got);
    leftover_.erase(leftover_.begin(), leftover_.begin() + static_cast<std::ptrdiff_t>(got));
    if (got < size) {
        source_->clear(source_->rdstate() & ~(std::ios::eofbit | std::ios::failbit));
        source_->read(data + got, static_cast<std::streamsize>(size - got));
        got += static_cast<std::size_t>(source_->gcount());
    }
    return got;
}

// --- streams -----------------------------------------------------------------

basic_zip_ostream::basic_zip_ostream(std::ostream& target, bool gzip, int level, int strategy,
                                     int windowSize, int memoryLevel, std::size_t bufferSize)
    : basic_zip_ostreambase(target, level, strategy, windowSize, memoryLevel, bufferSize),
      std::ostream(&buffer_),
      gzip_(gzip) {
    if (buffer_.error() != Z_OK) {
        setstate(std::ios::badbit);
        target.setstate(std::ios::badbit);
    }
    if (gzip_) {
        static const char header[10] = {'\x1F', '\x8B', 8, 0, 0, 0, 0, 0, 0, 3};
        target.write(header, sizeof header);
    }
    // From here on a failed write through this stream throws instead of only
    // marking it (the stream buffer's exception is passed on, not swallowed).
    exceptions(std::ios::badbit);
}

basic_zip_ostream::~basic_zip_ostream() {
    try {
        finish();
    } catch (...) {
    }
}

basic_zip_ostream& basic_zip_ostream::finish() {
    if (buffer_.finished()) return *this;
    try {
        flush();
        buffer_.finish();
        if (gzip_) {
            char trailer[8];
            putLittleEndian(trailer, buffer_.crc());
            putLittleEndian(trailer + 4, static_cast<std::uint32_t>(buffer_.size()));
            std::ostream& target = buffer_.target();
            target.write(trailer, sizeof trailer);
            target.flush();
            if (!target.good()) {
                target.setstate(std::ios::badbit);
                throw std::ios_base::failure("Skrivefeil");
            }
        }
    } catch (...) {
        // Left bad without throwing again (later writes are dropped); the first
        // exception is the one passed on.
        exceptions(std::ios::goodbit);
        setstate(std::ios::badbit);
        throw;
    }
    return *this;
}

basic_zip_istream::basic_zip_istream(std::istream& source, int windowSize,
                                     std::size_t readBufferSize, std::size_t inputBufferSize)
    : basic_zip_istreambase(source, windowSize, readBufferSize, inputBufferSize),
      std::istream(&buffer_) {
    if (buffer_.error() == Z_OK) checkHeader();
}

void basic_zip_istream::checkHeader() {
    std::streambuf* in = buffer_.source().rdbuf();
    if (!in || !buffer_.source().good()) return;
    constexpr int eof = std::char_traits<char>::eof();
    const int first = in->sbumpc();
    if (first != 0x1F) {
        if (first != eof) in->sungetc();
        return;
    }
    const int second = in->sbumpc();
    if (second != 0x8B) {
        if (second != eof) in->sungetc();
        in->sungetc();
        return;
    }
    gzipHeaderFound_ = true;
    const int method = in->sbumpc();
    const int flags = in->sbumpc();
    if (method != 8 || flags == eof || (flags & 0xE0) != 0) return;
    bool atEnd = false;
    auto skip = [&](std::size_t count) {
        for (std::size_t i = 0; i < count && !atEnd; ++i) atEnd = in->sbumpc() == eof;
    };
    skip(6);
    if (flags & 0x04) {
        const int low = in->sbumpc();
        const int high = in->sbumpc();
        if (low == eof || high == eof) atEnd = true;
        else skip(static_cast<std::size_t>(low | (high << 8)));
    }
    for (const int flag : {0x08, 0x10}) {
        if (!(flags & flag)) continue;
        for (;;) {
            const int c = in->sbumpc();
            if (c == eof) { atEnd = true; break; }
            if (c == 0) break;
        }
    }
    if (flags & 0x02) skip(2);
    if (atEnd || in->sgetc() == eof) {
        return;
    }
    headerValid_ = true;
}

bool basic_zip_istream::readTrailer() {
    char trailer[8];
    if (buffer_.readAfterData(trailer, sizeof trailer) != sizeof trailer) return false;
    trailerCrc_ = getLittleEndian(trailer);
    trailerSize_ = getLittleEndian(trailer + 4);
    trailerRead_ = true;
    return true;
}

bool basic_zip_istream::trailerMatches() const {
    return gzipHeaderFound_ && headerValid_ && buffer_.ended() && trailerRead_ &&
           trailerCrc_ == buffer_.crc() && trailerSize_ == static_cast<std::uint32_t>(buffer_.size());
}

}  // namespace zlib_stream
