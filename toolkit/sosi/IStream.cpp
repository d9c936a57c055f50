#include "toolkit/sosi/IStream.h"

#include "platform/Cp1252.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/SosiTexts.h"
#include "toolkit/util/ByteOrderMark.h"
#include "toolkit/util/ExactDecimal.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tkl::sosi {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
// Numbers are parsed straight from the buffer; this many bytes are kept ahead.
constexpr std::size_t kLookahead = 512;
// The room a plain number read eight digits at a time needs after its start.
constexpr std::ptrdiff_t kPlainRoom = 48;

constexpr std::array<const char*, 7> kCharacterSetNames = {
    "ANSI", "DECN7", "DOSN8", "ISO8859-1", "ISO8859-10", "ND7", "UTF-8"};

inline bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Code page 865 (DOSN8), bytes 0x80-0xFF, in Windows-1252; '?' where it has none.
constexpr std::array<unsigned char, 128> kDosN8Table = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0x3F, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x3F, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xA4,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xDF, 0x3F, 0x3F, 0x3F, 0x3F, 0xB5, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
    0x3F, 0xB1, 0x3F, 0x3F, 0x3F, 0x3F, 0xF7, 0x3F, 0xB0, 0x3F, 0xB7, 0x3F, 0x3F, 0xB2, 0x3F, 0xA0};

// ISO 8859-10, bytes 0xA0-0xFF, in Windows-1252; '?' where it has none. Below 0xA0
// the set agrees with ISO 8859-1.
constexpr std::array<unsigned char, 96> kIso8859_10Table = {
    0xA0, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xA7, 0x3F, 0x3F, 0x8A, 0x3F, 0x8E, 0xAD, 0x3F, 0x3F,
    0xB0, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0xB7, 0x3F, 0x3F, 0x9A, 0x3F, 0x9E, 0x3F, 0x3F, 0x3F,
    0x3F, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0x3F, 0x3F, 0xC9, 0x3F, 0xCB, 0x3F, 0xCD, 0xCE, 0xCF,
    0xD0, 0x3F, 0x3F, 0xD3, 0xD4, 0xD5, 0xD6, 0x3F, 0xD8, 0x3F, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0x3F, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0x3F, 0x3F, 0xE9, 0x3F, 0xEB, 0x3F, 0xED, 0xEE, 0xEF,
    0xF0, 0x3F, 0x3F, 0xF3, 0xF4, 0xF5, 0xF6, 0x3F, 0xF8, 0x3F, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0x3F};

// How many of the eight bytes of `chunk` (the first in the lowest byte) are digits
// before the first that is not. A byte that is no digit can disturb the ones after it
// (a carry), never one before it.
inline int LeadingDigits(std::uint64_t chunk) {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kThrees = 0x3030303030303030ULL;
    const std::uint64_t other = ((chunk & kHigh) ^ kThrees) | (((chunk + 0x0606060606060606ULL) & kHigh) ^ kThrees);
    return other == 0 ? 8 : __builtin_ctzll(other) / 8;
}

// The value of the first n (1 to 8) digits of `chunk`.
inline std::uint64_t DigitsValue(std::uint64_t chunk, int n) {
    std::uint64_t v = (chunk - 0x3030303030303030ULL) << (8 * (8 - n));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    return v & 0xFFFFFFFFULL;
}

constexpr std::uint64_t kPowersOfTenInt[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// A plain decimal as survey files write them ("6612345.67", "-12", "0.5": an optional
// '-', digits with an optional point, at most 19 digits, no exponent) read eight digits
// at a time, for a number with at least 48 bytes of the block after it: the value and
// end tkl::ReadDecimal gives (an integer over an exact power of ten, tkl::ExactDecimal),
// or nullptr where the number is not such or that way gives no exact value.
[[gnu::always_inline]] inline const char* FastDecimalInBlock(const char* p, double& value) {
    const bool negative = *p == '-';
    if (negative) ++p;
    {
        // Most survey coordinates are whole numbers of up to seven digits.
        std::uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        const int n = LeadingDigits(chunk);
        if (n > 0 && n < 8 && p[n] != '.' && p[n] != 'e' && p[n] != 'E') {
            const auto v = static_cast<double>(DigitsValue(chunk, n));
            value = negative ? -v : v;
            return p + n;
        }
    }
    std::uint64_t m = 0;
    int digits = 0;
    int decimals = 0;
    // The whole part, then the decimals: at most 19 digits in all, so no more than
    // three chunks of each are read (24 bytes and a point).
    for (int part = 0; part < 2; ++part) {
        for (;;) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            const int n = LeadingDigits(chunk);
            if (n > 0) {
                m = m * kPowersOfTenInt[n] + DigitsValue(chunk, n);
                digits += n;
                if (part == 1) decimals += n;
                p += n;
            }
            if (digits > 19) return nullptr;
            if (n < 8) break;
        }
        if (part == 1 || *p != '.') break;
        ++p;
    }
    if (digits == 0) return nullptr;
    if (*p == 'e' || *p == 'E') return nullptr;
    return ExactDecimal(m, -decimals, negative, value) ? p : nullptr;
}

// Bit i of the answer says whether byte i of the 32 at p is a digit, bit i of `spaces`
// whether it is white space.
inline std::uint32_t Classify32(const char* p, std::uint32_t& spaces) {
#if defined(__SSE2__)
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    // Unsigned c - first < count, as a signed comparison of both sides with the top bit
    // turned round.
    const auto within = [&](__m128i bytes, char first, int count) {
        const __m128i offset = _mm_xor_si128(_mm_sub_epi8(bytes, _mm_set1_epi8(first)), flip);
        return _mm_cmplt_epi8(offset, _mm_set1_epi8(static_cast<char>(count ^ 0x80)));
    };
    const auto classify = [&](const char* at, std::uint32_t& white) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i blank = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), within(bytes, '\t', 5));
        white = static_cast<std::uint32_t>(_mm_movemask_epi8(blank));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(within(bytes, '0', 10)));
    };
    std::uint32_t whiteLow = 0, whiteHigh = 0;
    const std::uint32_t low = classify(p, whiteLow);
    const std::uint32_t high = classify(p + 16, whiteHigh);
    spaces = whiteLow | whiteHigh << 16;
    return low | high << 16;
#else
    std::uint32_t digits = 0;
    spaces = 0;
    for (int i = 0; i < 32; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        digits |= std::uint32_t{isDigit(c)} << i;
        spaces |= std::uint32_t{isSpace(c)} << i;
    }
    return digits;
#endif
}

// The bytes a row read by PlainRow must have after its start: its window and the
// eight bytes read at a number's start within it.
constexpr std::ptrdiff_t kRowRoom = 48;

// The number at `pos` of a row's window (PlainRow), given which of the window's bytes
// are no digits and no white space: one to seven digits followed by white space. Its
// value, `pos` after the white space, and true; otherwise false.
[[gnu::always_inline]] inline bool PlainNumber(const char* p, std::uint64_t notDigit, std::uint64_t notSpace,
                                               unsigned& pos, double& value) {
    const auto length = static_cast<unsigned>(__builtin_ctzll(notDigit >> pos));
    if (length - 1 >= 7u) return false;
    std::uint64_t chunk;
    std::memcpy(&chunk, p + pos, 8);
    pos += length;
    const auto white = static_cast<unsigned>(__builtin_ctzll(notSpace >> pos));
    if (white == 0) return false;
    value = static_cast<double>(DigitsValue(chunk, static_cast<int>(length)));
    pos += white;
    return true;
}

// A coordinate line as survey files mostly write it: Count whole numbers of one to
// seven digits, each followed by white space, all within the 32 bytes at p, and the
// white space after the last ending there too. Then the values (the same ReadDecimal
// gives), `next` after the white space, and true; otherwise false. The digits and
// blanks of the line are found at once, so that no number waits for the end of the
// one before.
template <int Count>
[[gnu::always_inline]] inline bool PlainRow(const char* p, double* values, const char*& next) {
    std::uint32_t spaces = 0;
    const std::uint32_t digits = Classify32(p, spaces);
    // Bits above the window count as neither: a number that reaches the window's end
    // has no white space after it, and white space that reaches it is followed by no
    // digit, so that no position below passes 32.
    const std::uint64_t notDigit = ~std::uint64_t{digits};
    const std::uint64_t notSpace = ~std::uint64_t{spaces};
    unsigned pos = 0;
#pragma GCC unroll 3
    for (int k = 0; k < Count; ++k) {
        if (!PlainNumber(p, notDigit, notSpace, pos, values[k])) return false;
    }
    // White space up to the window's end may go on after it.
    if (pos >= 32) return false;
    next = p + pos;
    return true;
}

// A coordinate line of Count plain decimals (FastDecimalInBlock) that stand whole in the
// block ending at e, each followed by any white space: the values and the position after
// the line, or nullptr where the line is not such.
template <int Count>
[[gnu::noinline]] const char* PlainNumbers(const char* p, const char* e, double* values) {
    for (int k = 0; k < Count; ++k) {
        // A number near the end of the block may go on in the next one.
        if (e - p < kPlainRoom || *p == '+') return nullptr;
        p = FastDecimalInBlock(p, values[k]);
        // A number is the whole of its field: "12.5x" and "6612,161.82" are left for
        // ReadDouble to refuse.
        if (p == nullptr || p == e || !isSpace(static_cast<unsigned char>(*p))) return nullptr;
        while (p != e && isSpace(static_cast<unsigned char>(*p))) ++p;
    }
    return p;
}

// Bit i of the answer says whether byte i of the 32 at p is a line feed.
inline std::uint32_t LineFeeds32(const char* p) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    const auto low = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), feed)));
    const auto high = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)), feed)));
    return low | high << 16;
#else
    std::uint32_t feeds = 0;
    for (int i = 0; i < 32; ++i) feeds |= std::uint32_t{p[i] == '\n'} << i;
    return feeds;
#endif
}

// The line at p as PlainRow reads it for some count of numbers (one to three), where
// the white space after its last number ends just past the line's feed: the count and
// values go to `line`, and the position after the line (p + line.next - line.start)
// is given; otherwise nullptr. PlainRow<line.count> reads the same values and ends
// at the same place, so that what is found here can stand for its work.
const char* AnyPlainRow(const char* p, IStream::PlainLine& line) {
    std::uint32_t spaces = 0;
    const std::uint32_t digits = Classify32(p, spaces);
    const std::uint32_t feeds = LineFeeds32(p);
    if (feeds == 0) return nullptr;
    // Just past the first feed; PlainRow wants to see what follows the white space.
    const auto after = static_cast<unsigned>(__builtin_ctz(feeds)) + 1;
    if (after >= 32) return nullptr;
    const std::uint64_t notDigit = ~std::uint64_t{digits};
    const std::uint64_t notSpace = ~std::uint64_t{spaces};
    unsigned pos = 0;
    for (std::uint32_t k = 0; k < 3; ++k) {
        if (!PlainNumber(p, notDigit, notSpace, pos, line.values[k])) return nullptr;
        if (pos == after) {
            line.count = k + 1;
            return p + after;
        }
        if (pos > after) return nullptr;
    }
    return nullptr;
}

// The plain lines (AnyPlainRow) of the bytes from `from` to `end` of a block that begin
// on a line of their own, before `from + share`, and have the room ReadPlainRows asks
// for before `end`, in order; the reading thread finds them while the stream parses the
// block before.
void FindPlainLines(const char* bytes, std::size_t from, std::size_t end, std::size_t share,
                    std::vector<IStream::PlainLine>& lines) {
    lines.clear();
    if (end < from + kRowRoom) return;
    const char* const last = bytes + std::min(end - kRowRoom, from + share);
    const auto* feed = static_cast<const char*>(std::memchr(bytes + from, '\n', end - from));
    if (feed == nullptr) return;
    const char* p = feed + 1;
    while (p <= last) {
        if (isDigit(static_cast<unsigned char>(*p))) {
            // Made in its place: a line put together beside the list and copied into it
            // costs more than its parsing.
            IStream::PlainLine& line = lines.emplace_back();
            if (const char* next = AnyPlainRow(p, line)) {
                line.start = static_cast<std::uint32_t>(p - bytes);
                line.next = static_cast<std::uint32_t>(next - bytes);
                p = next;
                continue;
            }
            lines.pop_back();
        }
        feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(bytes + end - p)));
        if (feed == nullptr) return;
        p = feed + 1;
    }
}

}  // namespace

const char* CharacterSetName(CharacterSet set) {
    const auto i = static_cast<std::size_t>(set);
    return i < kCharacterSetNames.size() ? kCharacterSetNames[i] : "";
}

std::optional<CharacterSet> FindCharacterSet(std::string_view name) {
    for (std::size_t i = 0; i < kCharacterSetNames.size(); ++i) {
        if (name == kCharacterSetNames[i]) return static_cast<CharacterSet>(i);
    }
    return std::nullopt;
}

Error::Error(int textId, std::int64_t position)
    : std::runtime_error("SOSI: " + LoadStringA(textId) + "!"), position_(position) {}

namespace {

std::string WithValue(std::string text, const std::string& value) {
    if (const auto at = text.find("%1"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

Error::Error(int textId, std::int64_t position, const std::string& value)
    : std::runtime_error("SOSI: " + WithValue(LoadStringA(textId), value) + "!"), position_(position) {}

// Reads an input's blocks on a thread of its own while the stream parses the block
// before: copying a file's bytes out of the system's cache is a quarter of reading a
// large SOSI file, and it need not wait for the parsing. The input is the thread's
// alone from the first block asked for to the end of the reading or the object.
class ReadAhead {
public:
    // What a block holds: its input from kRoom on, so that the unread end of the block
    // before can be put in front of it without a move of the whole block.
    static constexpr std::size_t kRoom = kLookahead;
    static constexpr std::size_t kBlock = 256 * 1024;
    static constexpr std::size_t kNoNul = static_cast<std::size_t>(-1);
    // Blocks in turn: one parsed, the rest read or being read.
    static constexpr int kBlocks = 3;
    // The part of a block whose plain lines the thread parses. Reading and parsing a
    // whole block would make the stream wait for the thread; this shares the work of a
    // coordinate list about evenly between the two.
    static constexpr std::size_t kShare = kBlock / 8 * 5;

    struct Block {
        std::vector<char> bytes;
        std::size_t size = 0;  // bytes read after kRoom
        bool last = false;     // the input ended (or failed) in or after it
        // The first NUL byte of its input (counted from kRoom), where the reading ends.
        std::size_t nul = kNoNul;
        // Its plain lines (FindPlainLines): the thread parses the block's coordinate
        // lines while the stream parses the block before, and the stream takes them
        // from here.
        std::vector<IStream::PlainLine> lines;
    };

    explicit ReadAhead(std::istream& in) : in_(in) {
        for (int i = 0; i < kBlocks; ++i) {
            free_.emplace_back();
            free_.back().bytes.resize(kRoom + kBlock);
        }
        thread_ = std::thread([this] { Run(); });
    }

    ~ReadAhead() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The next block, once it is read. A failure of the input (an exception of the
    // stream) is thrown here, after the blocks before it.
    Block Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !full_.empty(); });
        Block block = std::move(full_.front());
        full_.pop_front();
        if (block.last && failure_) std::rethrow_exception(failure_);
        return block;
    }

    // A block the stream is done with, to be read into again (the stream's first
    // buffer, read without the thread, is made as large as the rest), with a list of
    // lines to fill again.
    void GiveBack(std::vector<char> bytes, std::vector<IStream::PlainLine> lines) {
        if (bytes.size() != kRoom + kBlock) bytes.resize(kRoom + kBlock);
        bool wake = false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            free_.push_back({std::move(bytes), std::move(lines)});
            wake = waiting_;
        }
        if (wake) changed_.notify_all();
    }

private:
    void Run() {
        for (;;) {
            Block block;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                waiting_ = true;
                changed_.wait(lock, [this] { return stop_ || !free_.empty(); });
                waiting_ = false;
                if (stop_) return;
                block.bytes = std::move(free_.back().bytes);
                block.lines = std::move(free_.back().lines);
                free_.pop_back();
            }
            try {
                in_.read(block.bytes.data() + kRoom, static_cast<std::streamsize>(kBlock));
                block.size = static_cast<std::size_t>(in_.gcount());
                if (!in_) {
                    // The end of the input (or a read error, which ends it as well). The
                    // state is cleared so that positions can be taken and sought again.
                    block.last = true;
                    in_.clear();
                }
            } catch (...) {
                block.last = true;
                block.size = 0;
                const std::lock_guard<std::mutex> lock(mutex_);
                failure_ = std::current_exception();
            }
            // A NUL ends the text: nothing after it is read or parsed.
            if (const void* nul = std::memchr(block.bytes.data() + kRoom, 0, block.size)) {
                block.nul = static_cast<std::size_t>(static_cast<const char*>(nul) - block.bytes.data()) - kRoom;
                block.last = true;
            }
            try {
                FindPlainLines(block.bytes.data(), kRoom, kRoom + std::min(block.size, block.nul), kShare,
                               block.lines);
            } catch (const std::bad_alloc&) {
                // The stream parses the lines itself.
                block.lines.clear();
            }
            const bool last = block.last;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                full_.push_back(std::move(block));
            }
            changed_.notify_all();
            if (last) return;
        }
    }

    std::istream& in_;
    std::mutex mutex_;
    std::condition_variable changed_;
    struct Free {
        std::vector<char> bytes;
        std::vector<IStream::PlainLine> lines;
    };
    std::deque<Block> full_;
    std::vector<Free> free_;
    bool waiting_ = false;  // the thread waits for a free block
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

IStream::IStream(std::istream& in, const std::filesystem::path& registerFolder)
    : in_(&in), buf_(kBlockSize) {
    const auto start = in.tellg();
    origin_ = start < 0 ? 0 : static_cast<std::int64_t>(start);
    head_ = Head();
    head_.Read(*this);
    register_ = std::make_unique<FeatureRegister>(get_register_filename(registerFolder, head_.sosiVersion));
    mayReadAhead_ = true;
    headRead_ = true;
}

IStream::~IStream() = default;

void IStream::ThrowAtNul() {
    // Everything before the NUL has been read: the file is damaged here. The error
    // stands just after it, on its line.
    ClearState();
    throw Error(kTextNulByte, nulAt_ + 1);
}

void IStream::StopAtNul(std::size_t from) {
    const void* nul = std::memchr(buf_.data() + from, 0, end_ - from);
    if (nul == nullptr) return;
    end_ = static_cast<std::size_t>(static_cast<const char*>(nul) - buf_.data());
    nulAt_ = bufPos_ + static_cast<std::int64_t>(end_);
    sourceDone_ = true;
    ahead_.reset();
}

bool IStream::Refill() {
    if (nulAt_ >= 0) {
        if (cur_ == end_) ThrowAtNul();
        return true;
    }
    if (ahead_) return RefillFromAhead();
    if (!sourceDone_) {
        // Only a block from the thread comes with its lines.
        lines_.clear();
        lineAt_ = 0;
        if (cur_ > 0) {
            std::memmove(buf_.data(), buf_.data() + cur_, end_ - cur_);
            bufPos_ += static_cast<std::int64_t>(cur_);
            end_ -= cur_;
            cur_ = 0;
        }
        begin_ = 0;
        if (end_ < buf_.size()) {
            const std::size_t from = end_;
            in_->read(buf_.data() + end_, static_cast<std::streamsize>(buf_.size() - end_));
            end_ += static_cast<std::size_t>(in_->gcount());
            // After a NUL the rest of the input is not read.
            StopAtNul(from);
            if (!*in_) {
                // The end of the input (or a read error, which ends it as well). The
                // state is cleared so that positions can be taken and sought again.
                sourceDone_ = true;
                in_->clear();
            } else if (!sourceDone_ && mayReadAhead_ && bufPos_ > 0) {
                // A whole block after the head's: the rest comes from the thread, or
                // from here where no thread can be had.
                try {
                    ahead_ = std::make_unique<ReadAhead>(*in_);
                } catch (const std::system_error&) {
                    mayReadAhead_ = false;
                }
            }
        }
        // Progress once a block: cheap enough to leave on for every read. The stream's
        // position is where the block ends.
        if (auto* section = dynamic_cast<busy::InputSection*>(busy::Section::Current()))
            section->Update(origin_ + bufPos_ + static_cast<std::int64_t>(end_));
    }
    if (cur_ == end_ && nulAt_ >= 0) ThrowAtNul();
    return cur_ < end_;
}

bool IStream::RefillFromAhead() {
    ReadAhead::Block block;
    try {
        block = ahead_->Take();
    } catch (...) {
        // The input failed: nothing more comes from it, as after a failed read here.
        ahead_.reset();
        sourceDone_ = true;
        throw;
    }
    // The unread end of the present block goes in front of the new one.
    const std::size_t tail = end_ - cur_;
    const std::int64_t tailPos = bufPos_ + static_cast<std::int64_t>(cur_);
    lineAt_ = 0;
    if (block.nul != ReadAhead::kNoNul) block.size = block.nul;
    if (tail <= ReadAhead::kRoom) {
        // The block becomes the buffer as it is, so that its lines stand where the
        // thread found them.
        std::memcpy(block.bytes.data() + ReadAhead::kRoom - tail, buf_.data() + cur_, tail);
        buf_.swap(block.bytes);
        lines_.swap(block.lines);
        cur_ = begin_ = ReadAhead::kRoom - tail;
        end_ = ReadAhead::kRoom + block.size;
    } else {
        std::vector<char> joined(tail + block.size);
        std::memcpy(joined.data(), buf_.data() + cur_, tail);
        std::memcpy(joined.data() + tail, block.bytes.data() + ReadAhead::kRoom, block.size);
        buf_.swap(joined);
        lines_.clear();
        cur_ = begin_ = 0;
        end_ = tail + block.size;
    }
    // The buffer let go of, or the block itself when it was copied.
    ahead_->GiveBack(std::move(block.bytes), std::move(block.lines));
    bufPos_ = tailPos - static_cast<std::int64_t>(cur_);
    if (block.nul != ReadAhead::kNoNul) nulAt_ = bufPos_ + static_cast<std::int64_t>(end_);
    if (block.last) {
        sourceDone_ = true;
        ahead_.reset();
    }
    if (auto* section = dynamic_cast<busy::InputSection*>(busy::Section::Current()))
        section->Update(origin_ + bufPos_ + static_cast<std::int64_t>(end_));
    if (cur_ == end_ && nulAt_ >= 0) ThrowAtNul();
    return cur_ < end_;
}

int IStream::DecodeUtf8(bool take) {
    Ensure(4);
    const auto* p = reinterpret_cast<const unsigned char*>(buf_.data() + cur_);
    char32_t cp = 0;
    const std::size_t length = platform::decodeUtf8Char(p, end_ - cur_, cp);
    if (length == 0) {
        // Bytes that are no UTF-8 in a file that says it is: what the head says is
        // wrong, and the refusal names it, on its TEGNSETT line when it has one.
        ClearState();
        if (head_.characterSetPosition >= 0)
            throw Error(kTextNotUtf8NamesUtf8, head_.characterSetPosition, CharacterSetName(kUtf8));
        throw Error(kTextNotUtf8MarkedUtf8, Tell());
    }
    if (take) cur_ += length;
    return static_cast<unsigned char>(platform::unicodeToCp1252(cp));
}

void IStream::SkipWhiteAcrossBlocks() {
    for (;;) {
        while (cur_ < end_ && isSpace(static_cast<unsigned char>(buf_[cur_]))) ++cur_;
        if (cur_ < end_) return;
        if (!Refill()) {
            eof_ = true;
            return;
        }
    }
}

bool IStream::PassWord(std::string* word) {
    bool any = false;
    if (!utf8_) {
        // Each byte is its own character: the word is passed in the block at once.
        for (;;) {
            const char* const from = buf_.data() + cur_;
            const char* const e = buf_.data() + end_;
            const char* p = from;
            while (p != e && !isSpace(static_cast<unsigned char>(*p))) ++p;
            if (word) word->append(from, static_cast<std::size_t>(p - from));
            any = any || p != from;
            cur_ = static_cast<std::size_t>(p - buf_.data());
            if (p != e) break;
            if (!Refill()) {
                AtEnd();
                break;
            }
        }
        return any;
    }
    for (;;) {
        const int c = Peek();
        if (c == kEof || isSpace(static_cast<unsigned char>(c))) break;
        Get();
        if (word) *word += static_cast<char>(c);
        any = true;
    }
    return any;
}

bool IStream::ReadWord(std::string& word) {
    word.clear();
    SkipWhite();
    if (!PassWord(&word)) fail_ = true;
    return !fail_;
}

void IStream::SkipWord() {
    SkipWhite();
    if (!PassWord(nullptr)) fail_ = true;
}

void IStream::SkipLine() {
    for (;;) {
        const void* nl = std::memchr(buf_.data() + cur_, '\n', end_ - cur_);
        if (nl != nullptr) {
            cur_ = static_cast<std::size_t>(static_cast<const char*>(nl) - buf_.data()) + 1;
            return;
        }
        cur_ = end_;
        if (!Refill()) {
            eof_ = true;
            return;
        }
    }
}

template <typename T>
bool IStream::ReadNumber(T& value) {
    SkipWhite();
    Ensure(kLookahead);
    if (cur_ == end_) {
        fail_ = true;
        eof_ = true;
        return false;
    }
    const char* const p = buf_.data() + cur_;
    const char* const e = buf_.data() + end_;
    if constexpr (std::is_same_v<T, double>) {
        // Most numbers are plain decimals followed by white space: the value and the
        // answer tkl::ParseFieldDecimal gives, without finding the field's end first.
        if (e - p >= kPlainRoom && *p != '+') {
            const char* const next = FastDecimalInBlock(p, value);
            if (next != nullptr && isSpace(static_cast<unsigned char>(*next))) {
                cur_ = static_cast<std::size_t>(next - buf_.data());
                return true;
            }
        }
    }
    // The number is the whole of its field: the characters up to the next white space
    // ("6612,161.82", "400.0000x", "nan" are none). The stream goes past the field in
    // any case, so that an error stands on the field's own line.
    const char* q = p;
    while (q != e && !isSpace(static_cast<unsigned char>(*q))) ++q;
    std::string longer;
    std::string_view field(p, static_cast<std::size_t>(q - p));
    if (q == e && !sourceDone_) {
        // A field longer than the lookahead goes on in the input not yet read.
        PassWord(&longer);
        field = longer;
    } else {
        cur_ = static_cast<std::size_t>(q - buf_.data());
    }
    if constexpr (std::is_same_v<T, double>) {
        const auto number = ParseFieldDecimal(field);
        if (!number) {
            fail_ = true;
            return false;
        }
        value = *number;
    } else {
        const auto number = ParseFieldInteger(field);
        if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
            fail_ = true;
            return false;
        }
        value = static_cast<T>(*number);
    }
    return true;
}

bool IStream::ReadDouble(double& value) { return ReadNumber(value); }

std::size_t IStream::ReadPlainRows(double* values, int count, std::size_t rows, std::int64_t* ends) {
    // A loop of its own for each count, so that the numbers of a line are read one after
    // the other without a loop over them.
    switch (count) {
    case 2: return ReadPlainRowsOf<2>(values, rows, ends);
    case 3: return ReadPlainRowsOf<3>(values, rows, ends);
    default: return ReadPlainRowsOf<1>(values, rows, ends);
    }
}

template <int Count>
std::size_t IStream::ReadPlainRowsOf(double* values, std::size_t rows, std::int64_t* ends) {
    const char* const begin = buf_.data();
    const char* const e = begin + end_;
    const char* p = begin + cur_;
    while (p != e && isSpace(static_cast<unsigned char>(*p))) ++p;
    // Kept here: a store to `ends` could be one to the stream's members as far as the
    // compiler knows.
    const std::int64_t origin = bufPos_;
    // The lines the thread found in this block, from the first not yet passed.
    const PlainLine* line = lines_.data() + lineAt_;
    const PlainLine* const lastLine = lines_.data() + lines_.size();
    const auto done = [&](const char* at) {
        cur_ = static_cast<std::size_t>(at - begin);
        lineAt_ = static_cast<std::size_t>(line - lines_.data());
    };
    std::size_t row = 0;
    for (;;) {
        // The lines as survey files mostly write them, in a loop of their own that keeps
        // its constants in registers.
        while (row < rows && e - p >= kRowRoom) {
            const char* next = nullptr;
            const auto at = static_cast<std::uint32_t>(p - begin);
            while (line != lastLine && line->start < at) ++line;
            if (line != lastLine && line->start == at && line->count == Count) {
                // Read already: the same values and end PlainRow gives.
                std::memcpy(values + row * Count, line->values, sizeof(double) * Count);
                next = begin + line->next;
                ++line;
            } else if (!PlainRow<Count>(p, values + row * Count, next)) {
                break;
            }
            p = next;
            ends[row++] = origin + (p - begin);
            if (!isDigit(static_cast<unsigned char>(*p))) {
                done(p);
                return row;
            }
        }
        if (row == rows) break;
        // Any other line one number at a time.
        const char* const next = PlainNumbers<Count>(p, e, values + row * Count);
        if (next == nullptr) break;
        p = next;
        ends[row++] = origin + (p - begin);
        if (p == e || !isDigit(static_cast<unsigned char>(*p))) break;
    }
    done(p);
    return row;
}

bool IStream::ReadInt(int& value) { return ReadNumber(value); }

void IStream::Seek(std::int64_t position) {
    if (position >= bufPos_ + static_cast<std::int64_t>(begin_) &&
        position <= bufPos_ + static_cast<std::int64_t>(end_)) {
        cur_ = static_cast<std::size_t>(position - bufPos_);
        // The lines are looked for from the first at or after the position; a step
        // back that passes no line taken (a name read ahead) keeps the place.
        const auto at = static_cast<std::uint32_t>(cur_);
        if (lineAt_ == 0 || lines_[lineAt_ - 1].start < at) return;
        lineAt_ = static_cast<std::size_t>(
            std::lower_bound(lines_.begin(), lines_.end(), at,
                             [](const PlainLine& line, std::uint32_t start) { return line.start < start; }) -
            lines_.begin());
        return;
    }
    // The input is the stream's own again.
    ahead_.reset();
    lines_.clear();
    lineAt_ = 0;
    in_->clear();
    in_->seekg(origin_ + position);
    if (!*in_ || position < 0) {
        in_->clear();
        fail_ = true;
        return;
    }
    bufPos_ = position;
    begin_ = cur_ = end_ = 0;
    sourceDone_ = false;
    // Read again, a NUL is found again.
    nulAt_ = -1;
}

void IStream::Throw(int textId) {
    ClearState();
    throw Error(textId, Tell());
}

bool SkipByteOrderMark(IStream& stream) {
    const std::int64_t start = stream.Tell();
    const bool utf8 = stream.Utf8();
    stream.SetUtf8(false);
    stream.SkipWhite();
    // The mark every text reader passes over; here it also says that the file is UTF-8.
    std::size_t taken = 0;
    for (const char c : tkl::kUtf8ByteOrderMark) {
        if (stream.Peek() != static_cast<unsigned char>(c)) break;
        stream.Get();
        ++taken;
    }
    if (taken == tkl::kUtf8ByteOrderMark.size()) {
        stream.SetUtf8(utf8);
        return true;
    }
    stream.ClearState();
    stream.Seek(start);
    stream.SetUtf8(utf8);
    return false;
}

void ImbueUtf8(IStream& stream) { stream.SetUtf8(true); }

std::string ReadQuoted(IStream& stream) {
    stream.SkipWhite();
    int quote = stream.Get();
    if (quote == IStream::kEof) stream.Throw(kTextFileError);
    std::string text;
    for (;;) {
        const int c = stream.Get();
        if (c == IStream::kEof) stream.Throw(kTextFileError);
        if (c != quote) {
            text += static_cast<char>(c);
            continue;
        }
        if (stream.Peek() == quote) {
            stream.Get();
            text += static_cast<char>(quote);
            continue;
        }
        // A closing quote; "&" and a new quote continue the same text.
        stream.SkipWhite();
        if (stream.Peek() != '&') {
            if (stream.Failed()) stream.Throw(kTextFileError);
            return text;
        }
        stream.Get();
        stream.SkipWhite();
        const int next = stream.Get();
        if (next != '"' && next != '\'') stream.Throw(kTextFileError);
        quote = next;
    }
}

char ConvertChar(char byte, CharacterSet set) {
    const auto b = static_cast<unsigned char>(byte);
    switch (set) {
    case kNd7:
    case kDecN7:
        switch (b) {
        case 0x5B: return static_cast<char>(0xC6);  // Æ
        case 0x5C: return static_cast<char>(0xD8);  // Ø
        case 0x5D: return static_cast<char>(0xC5);  // Å
        case 0x7B: return static_cast<char>(0xE6);  // æ
        case 0x7C: return static_cast<char>(0xF8);  // ø
        case 0x7D: return static_cast<char>(0xE5);  // å
        default: return byte;
        }
    case kDosN8:
        return b >= 0x80 ? static_cast<char>(kDosN8Table[b - 0x80]) : byte;
    case kIso8859_10:
        return b >= 0xA0 ? static_cast<char>(kIso8859_10Table[b - 0xA0]) : byte;
    case kAnsi:
    case kIso8859_1:
    case kUtf8:
        break;
    }
    return byte;
}

std::string ConvertString(std::string text, CharacterSet set) {
    if (set == kAnsi || set == kIso8859_1 || set == kUtf8) return text;
    for (char& c : text) c = ConvertChar(c, set);
    return text;
}

}  // namespace tkl::sosi
