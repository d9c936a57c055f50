#include "core/compress/ProjectFileInput.h"

#include "core/compress/ZipStream.h"
#include "core/psl/InputBuffer.h"
#include "platform/WriteGate.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace PSL {

namespace {
[[noreturn]] void fail(const char* text) { throw std::runtime_error(text); }
constexpr const char* kForStor = "Parsell::Open: Filen er for stor til å være en Tavo-parsell, eller den er skadet!";
constexpr const char* kSlutterForTidlig =
    "Parsell::Open: Filen er skadet eller ufullstendig: den komprimerte parsellen slutter for tidlig!";

}  // namespace

void UnpackGzip(std::istream& source, std::ostream& target, std::uint64_t maxSize,
                const std::function<void()>& progress) {
    zlib_stream::basic_zip_istream unzip(source, 15, 4096, 4096);
    if (!unzip.gzipHeaderFound()) fail("Parsell::Open: Filen er ikke en Tavo-parsell!");
    if (!unzip.headerValid()) fail("Parsell::Open: Komprimert fil er korrupt!");
    std::vector<char> chunk(64 * 1024);
    std::uint64_t total = 0;
    for (;;) {
        unzip.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::streamsize got = unzip.gcount();
        if (got > 0) {
            total += static_cast<std::uint64_t>(got);
            if (total > maxSize) fail(kForStor);
            target.write(chunk.data(), got);
            if (!target) fail("Parsell::Open: Utpakking feilet!");
        }
        if (progress) progress();
        if (!unzip) break;
    }
    if (source.bad() || unzip.bad()) fail("Parsell::Open: Kan ikke lese komprimert fil!");
    if (!unzip.dataEnded() || !unzip.readTrailer() || !unzip.trailerMatches())
        fail("Parsell::Open: Komprimert fil er korrupt!");
    target.flush();
    if (!target) fail("Parsell::Open: Utpakking feilet!");
}

namespace {

constexpr std::size_t kInputBlock = 64 * 1024;
// Deflate data cannot unpack to more than 1032 times their size (a match of 258
// bytes in two bits at best).
constexpr std::uint64_t kMaxDeflateRatio = 1032;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::uint64_t FileSize(std::FILE* f) {
    struct stat st {};
    if (::fstat(::fileno(f), &st) != 0 || st.st_size < 0) return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

// Inflates the member from the file's start to its end, keeping none of its text, and
// throws what it shows: text beyond the ceiling, an end too soon, damaged data or a
// trailer that does not match. Returns when the member ends whole within the ceiling.
// Without the reader, inflating is many times as fast as reading: a member that must
// be refused is told too large or damaged in a fraction of the time the reader would
// take to reach the ceiling.
void InflateWithoutReading(std::FILE* f, std::uint64_t ceiling) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) fail("Parsell::Open: Utpakking feilet!");
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    std::vector<Bytef> input(kInputBlock);
    constexpr std::size_t kOutput = std::size_t(1) << 20;
    const auto output = std::make_unique_for_overwrite<Bytef[]>(kOutput);
    std::uint64_t text = 0;
    bool inputEnded = false;
    for (;;) {
        if (z.avail_in == 0 && !inputEnded) {
            const std::size_t got = std::fread(input.data(), 1, input.size(), f);
            if (got == 0) {
                if (std::ferror(f)) fail("Parsell::Open: Kan ikke lese komprimert fil!");
                inputEnded = true;
            }
            z.next_in = input.data();
            z.avail_in = static_cast<uInt>(got);
        }
        z.next_out = output.get();
        z.avail_out = static_cast<uInt>(kOutput);
        const int result = inflate(&z, Z_NO_FLUSH);
        text += kOutput - z.avail_out;
        if (text > ceiling) fail(kForStor);
        if (result == Z_STREAM_END) return;
        if (result == Z_BUF_ERROR) {
            if (inputEnded && z.avail_in == 0) fail(kSlutterForTidlig);
        } else if (result != Z_OK) {
            fail("Parsell::Open: Komprimert fil er korrupt!");
        }
    }
}

// A plain project file, read in blocks.
class PlainBuffer : public InputBuffer {
public:
    explicit PlainBuffer(File file) : file_(std::move(file)), size_(FileSize(file_.get())) {}
    std::optional<std::uint64_t> Remaining() const override {
        const std::uint64_t here = Position();
        return size_ > here ? size_ - here : 0;
    }

protected:
    std::size_t Fill(char* target, std::size_t capacity) override {
        const std::size_t got = std::fread(target, 1, capacity, file_.get());
        if (got == 0 && std::ferror(file_.get())) fail("Parsell::Open: Kan ikke lese parsellfilen!");
        return got;
    }

private:
    File file_;
    std::uint64_t size_;
};

// A gzip member, inflated as the reader takes it. zlib reads the gzip header and
// checks the CRC and size of the trailer. A large member is inflated on a thread of
// its own, a few blocks ahead of the reader: inflating a large project takes about as
// long as reading its text, and the two then go on side by side.
class GzipBuffer : public InputBuffer {
public:
    GzipBuffer(File file, std::uint64_t limit, std::uint64_t ceiling)
        : file_(std::move(file)), size_(FileSize(file_.get())), limit_(limit), ceiling_(ceiling), input_(kInputBlock) {
        if (inflateInit2(&z_, 15 + 16) != Z_OK) fail("Parsell::Open: Utpakking feilet!");
        if (size_ >= kAheadFrom) {
            handedCompressedLeft_ = size_;
            // A block need not hold more than the whole text (the member fails beyond
            // it), and is not filled with zeros: the thread writes every byte the reader
            // takes, so the pages of a small project's blocks that no text reaches are
            // never touched.
            const std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(kAheadBlock, limit_ + 1));
            for (int i = 0; i < kAheadBlocks; ++i) free_.push_back({std::make_unique_for_overwrite<char[]>(bytes), bytes});
            try {
                ahead_ = std::thread([this] { InflateAhead(); });
            } catch (const std::system_error&) {
                // No thread to be had: the member is inflated as it is read.
                free_.clear();
            }
        }
    }
    ~GzipBuffer() override {
        if (ahead_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                stop_ = true;
            }
            changed_.notify_all();
            ahead_.join();
        }
        inflateEnd(&z_);
    }

    // The text still to come is bounded by the size the trailer gives and by what
    // the compressed bytes left can inflate to (with what was inflated ahead of the
    // reader).
    std::optional<std::uint64_t> Remaining() const override {
        const std::uint64_t left = limit_ - std::min(limit_, Delivered());
        if (!ahead_.joinable()) {
            const std::uint64_t compressedLeft = (size_ > consumed_ ? size_ - consumed_ : 0) + z_.avail_in;
            return Ahead() + std::min(left, compressedLeft * kMaxDeflateRatio + kInputBlock);
        }
        const std::lock_guard lock(mutex_);
        const std::uint64_t inflatedAhead = handedText_ - std::min(handedText_, Delivered());
        return Ahead() + std::min(left, inflatedAhead + handedCompressedLeft_ * kMaxDeflateRatio + kInputBlock);
    }

protected:
    std::size_t Fill(char* target, std::size_t capacity) override {
        if (!ahead_.joinable()) return Inflate(target, capacity);
        while (taken_ == block_.size) {
            // The block is read out: its failure now, or the end, or the next block.
            if (block_.failure) std::rethrow_exception(block_.failure);
            if (block_.last) return 0;
            std::unique_lock lock(mutex_);
            if (block_.bytes.data) free_.push_back(std::move(block_.bytes));
            changed_.notify_all();
            changed_.wait(lock, [this] { return !full_.empty(); });
            block_ = std::move(full_.front());
            full_.pop_front();
            taken_ = 0;
        }
        const std::size_t n = std::min(capacity, block_.size - taken_);
        std::memcpy(target, block_.bytes.data.get() + taken_, n);
        taken_ += n;
        return n;
    }

private:
    // Blocks of up to kAheadBlock bytes, kAheadBlocks of them, for a member of kAheadFrom
    // compressed bytes or more.
    static constexpr std::uint64_t kAheadFrom = 32 * 1024;
    static constexpr std::size_t kAheadBlock = 256 * 1024;
    static constexpr int kAheadBlocks = 4;

    struct Bytes {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
    };
    struct Block {
        Bytes bytes;
        std::size_t size = 0;
        bool last = false;             // the member ended (or failed) in it
        std::exception_ptr failure;    // thrown once its bytes are taken
    };

    // Up to `capacity` bytes of text; 0 at the end of the member. Throws on failure.
    std::size_t Inflate(char* target, std::size_t capacity) {
        if (ended_) return 0;
        for (;;) {
            if (z_.avail_in == 0 && !inputEnded_) {
                const std::size_t got = std::fread(input_.data(), 1, input_.size(), file_.get());
                if (got == 0) {
                    if (std::ferror(file_.get())) fail("Parsell::Open: Kan ikke lese komprimert fil!");
                    inputEnded_ = true;
                }
                consumed_ += got;
                z_.next_in = input_.data();
                z_.avail_in = static_cast<uInt>(got);
            }
            z_.next_out = reinterpret_cast<Bytef*>(target);
            z_.avail_out = static_cast<uInt>(std::min<std::size_t>(capacity, 1u << 30));
            const uInt before = z_.avail_out;
            const int result = inflate(&z_, Z_NO_FLUSH);
            const std::size_t produced = before - z_.avail_out;
            if (result == Z_STREAM_END) {
                ended_ = true;
            } else if (result == Z_BUF_ERROR) {
                if (inputEnded_ && z_.avail_in == 0) fail(kSlutterForTidlig);
            } else if (result != Z_OK) {
                fail("Parsell::Open: Komprimert fil er korrupt!");
            }
            text_ += produced;
            if (text_ > ceiling_) fail(kForStor);
            if (text_ > limit_) fail("Parsell::Open: Komprimert fil er korrupt!");
            if (produced > 0 || ended_) return produced;
        }
    }

    // The thread: fills the free blocks in turn until the member ends or fails, or
    // the buffer is closed.
    void InflateAhead() {
        for (;;) {
            Block block;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stop_ || !free_.empty(); });
                if (stop_) return;
                block.bytes = std::move(free_.back());
                free_.pop_back();
            }
            try {
                while (block.size < block.bytes.capacity) {
                    const std::size_t got = Inflate(block.bytes.data.get() + block.size, block.bytes.capacity - block.size);
                    if (got == 0) {
                        block.last = true;
                        break;
                    }
                    block.size += got;
                }
            } catch (...) {
                block.failure = std::current_exception();
                block.last = true;
            }
            const bool last = block.last;
            {
                const std::lock_guard lock(mutex_);
                handedText_ += block.size;
                handedCompressedLeft_ = (size_ > consumed_ ? size_ - consumed_ : 0) + z_.avail_in;
                full_.push_back(std::move(block));
            }
            changed_.notify_all();
            if (last) return;
        }
    }

    File file_;
    std::uint64_t size_;
    std::uint64_t limit_;
    std::uint64_t ceiling_;
    std::vector<Bytef> input_;
    z_stream z_{};
    std::uint64_t consumed_ = 0;
    std::uint64_t text_ = 0;
    bool inputEnded_ = false;
    bool ended_ = false;

    // Inflating ahead: the members above are the thread's alone while it runs.
    std::thread ahead_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> full_;
    std::vector<Bytes> free_;
    bool stop_ = false;
    std::uint64_t handedText_ = 0;            // text in the blocks handed to the reader
    std::uint64_t handedCompressedLeft_ = 0;  // compressed bytes not inflated by then
    Block block_;                             // the reader's block and what it took of it
    std::size_t taken_ = 0;
};

}  // namespace

ProjectFileInput::ProjectFileInput(const std::filesystem::path& path, std::uint64_t ceiling) {
    File file(std::fopen(path.c_str(), "rb"));
    unsigned char first[4];
    if (!file || std::fread(first, 1, sizeof first, file.get()) != sizeof first)
        fail("Parsell::Open: Kan ikke lese parsellfilen!");
    const platform::ProjectFileStart start =
        platform::projectFileStart(std::string_view(reinterpret_cast<const char*>(first), sizeof first));
    if (start == platform::ProjectFileStart::Text) {
        if (std::fseek(file.get(), 0, SEEK_SET) != 0) fail("Parsell::Open: Kan ikke lese parsellfilen!");
        buffer_ = std::make_unique<PlainBuffer>(std::move(file));
        stream_ = std::make_unique<std::istream>(buffer_.get());
        return;
    }

    compressed_ = true;
    if (start != platform::ProjectFileStart::Gzip) fail("Parsell::Open: Filen er ikke en Tavo-parsell!");
    // The size the trailer gives bounds the text; one that unpacks beyond it is
    // refused there. The last four bytes of a file that was cut short are no
    // trailer, though, and a file is not called too large for what they happen to
    // hold. A size beyond the ceiling, or one the compressed bytes could never
    // inflate to, is one no whole member within the ceiling has: such a file is
    // refused whatever it holds, and the member is inflated, without reading it, to
    // learn why: its text really grows beyond the ceiling, it ends too soon, or its
    // data or trailer are damaged. (A member that ends whole there has bytes after
    // it; it is read under the ceiling as any other.)
    std::uint64_t limit = ceiling;
    const std::uint64_t fileSize = FileSize(file.get());
    if (fileSize >= 18 && std::fseek(file.get(), -4, SEEK_END) == 0) {
        unsigned char b[4];
        if (std::fread(b, 1, 4, file.get()) == 4) {
            const std::uint32_t size = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                       std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
            if (size <= ceiling && size <= fileSize * kMaxDeflateRatio) {
                limit = size;
            } else {
                if (std::fseek(file.get(), 0, SEEK_SET) != 0) fail("Parsell::Open: Kan ikke lese parsellfilen!");
                InflateWithoutReading(file.get(), ceiling);
            }
        }
    }
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) fail("Parsell::Open: Kan ikke lese parsellfilen!");
    buffer_ = std::make_unique<GzipBuffer>(std::move(file), limit, ceiling);
    stream_ = std::make_unique<std::istream>(buffer_.get());
}

ProjectFileInput::~ProjectFileInput() = default;

std::istream& ProjectFileInput::Stream() { return *stream_; }

std::uint64_t ProjectFileInput::TextBytesRead() const { return buffer_->Delivered(); }

void ProjectFileInput::RethrowFailure() const { buffer_->RethrowFailure(); }

void ProjectFileInput::RequireStart(std::string_view start) {
    std::string first(start.size(), '\0');
    const auto wanted = static_cast<std::streamsize>(first.size());
    const std::streampos here = buffer_->pubseekoff(0, std::ios::cur, std::ios::in);
    if (buffer_->sgetn(first.data(), wanted) != wanted || first != start) fail("Parsell::Open: Filen er ikke en Tavo-parsell!");
    if (buffer_->pubseekpos(here, std::ios::in) != here) fail("Parsell::Open: Utpakking feilet!");
}

void ProjectFileInput::Finish() {
    buffer_->RethrowFailure();
    if (compressed_) buffer_->DiscardRest();
}

}  // namespace PSL
