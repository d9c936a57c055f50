#include "core/psl/TOStream_PSL.h"

#include "core/psl/CompactTags.h"
#include "core/psl/Storable.h"

#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <streambuf>
#include <string>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace PSL {

TOStream_PSL::TOStream_PSL(std::ostream& target) : target_(&target) { target.precision(15); }

bool TOStream_PSL::IsCompactTag(const std::string& tag) { return CompactValues(tag) != 0; }

namespace {

// The end of a text as the target of a stream: what is written is appended to it.
class TextTarget : public std::streambuf {
public:
    explicit TextTarget(std::string& text) : text_(text) {}

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        text_.append(data, static_cast<std::size_t>(size));
        return size;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) text_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

private:
    std::string& text_;
};

}  // namespace

void TOStream_PSL::WriteParts(std::size_t count,
                              const std::function<void(Persistent::TOStream&, std::size_t)>& part) {
    // A run written aside starts as a new stream does: no values left for a line, no
    // attributes waiting. Only from there is its text the one this stream would write.
    if (count < kPartsAside || itemsLeftOnLine_ != 0 || !PendingAttributes().empty() || !target_->good()) {
        Persistent::TOStream::WriteParts(count, part);
        return;
    }
    // Two helpers even on one core: the stream's own thread only puts the texts.
    const std::size_t helpers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
    // Runs enough for the helpers to share the work evenly and for the texts waiting
    // to be put to stay a small share of the whole, each of a size that pays for its
    // text and its hand-over.
    const std::size_t perRun = std::clamp<std::size_t>(count / (helpers * 32), 1, 4096);
    const std::size_t runs = (count + perRun - 1) / perRun;
    // Runs written ahead of the one to put, at most, and the bytes their texts may
    // hold before no helper begins another.
    const std::size_t ahead = 2 * helpers;
    constexpr std::size_t kHeldBytes = std::size_t{64} << 20;
    const int whole = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));

    struct Run {
        std::string text;
        std::exception_ptr failure;
        bool done = false;
    };
    std::vector<Run> written(runs);
    // Texts put, kept for the next runs: fresh storage for every run would cost the
    // system's clearing of its pages more than the writing.
    std::vector<std::string> spare;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;  // the next run a helper takes
    std::size_t put = 0;   // the runs put into the target
    std::size_t held = 0;  // bytes of the texts written and not yet put
    bool stop = false;

    const auto write = [&](std::size_t r, std::string& text) {
        TextTarget target(text);
        std::ostream stream(&target);
        TOStream_PSL aside(stream);
        aside.SetLongestText(longestText_);
        const std::size_t end = std::min(count, (r + 1) * perRun);
        for (std::size_t i = r * perRun; i < end; ++i) {
            part(aside, i);
            if (aside.itemsLeftOnLine_ != 0 || !aside.PendingAttributes().empty())
                throw std::logic_error("PSL: a part written aside ends inside an object");
        }
        // The target fails only when the text cannot grow.
        if (!stream) throw std::bad_alloc();
    };
    const auto help = [&] {
        for (;;) {
            std::size_t r = 0;
            Run run;
            {
                std::unique_lock lock(mutex);
                // The run to put next is always taken before those after it, so that
                // waiting here never keeps it from being written.
                changed.wait(lock,
                             [&] { return stop || next >= runs || (next < put + ahead && held < kHeldBytes); });
                if (stop || next >= runs) return;
                r = next++;
                if (!spare.empty()) {
                    run.text = std::move(spare.back());
                    spare.pop_back();
                }
            }
            try {
                run.text.clear();
                write(r, run.text);
            } catch (...) {
                run.failure = std::current_exception();
            }
            run.done = true;
            {
                const std::lock_guard lock(mutex);
                held += run.text.size();
                written[r] = std::move(run);
            }
            changed.notify_all();
        }
    };

    // However this ends (a failure, a cancellation from the progress), the helpers stop
    // after the run they are writing and are waited for.
    std::vector<std::thread> threads;
    struct Join {
        std::vector<std::thread>& threads;
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stop;
        ~Join() {
            {
                const std::lock_guard lock(mutex);
                stop = true;
            }
            changed.notify_all();
            for (std::thread& t : threads) t.join();
        }
    } join{threads, mutex, changed, stop};
    try {
        for (std::size_t h = 0; h < helpers; ++h) threads.emplace_back(help);
    } catch (const std::system_error&) {
        // No thread could be had at all: the parts are written here.
        if (threads.empty()) {
            Persistent::TOStream::WriteParts(count, part);
            return;
        }
    }

    for (std::size_t r = 0; r < runs; ++r) {
        Run run;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return written[r].done; });
            run = std::move(written[r]);
            held -= run.text.size();
            ++put;
        }
        changed.notify_all();
        if (run.failure) std::rethrow_exception(run.failure);
        const std::size_t parts = std::min(count, (r + 1) * perRun) - r * perRun;
        tkl::busy::Section step(static_cast<int>(parts), whole);
        Emit(run.text.data(), run.text.size());
        const std::lock_guard lock(mutex);
        spare.push_back(std::move(run.text));
    }
}

void TOStream_PSL::BeginObject(const Persistent::Header& header) {
    if (const int values = CompactValues(header.tag)) {
        itemsLeftOnLine_ = values - 1;
        return;
    }
    Persistent::TOStream::BeginObject(header);
}

std::streampos TOStream_PSL::Tell() { return target_->tellp(); }

void TOStream_PSL::Seek(std::streampos position) { target_->seekp(position); }

void TOStream_PSL::Emit(const char* data, std::size_t size) {
    // Counted before anything goes to the target: what is refused is never there.
    written_ += size;
    if (written_ > largest_) throw XTooLarge(largest_, form_);
    if (!target_->good()) return;
    std::streambuf* buffer = target_->rdbuf();
    const auto wanted = static_cast<std::streamsize>(size);
    if (!buffer || buffer->sputn(data, wanted) != wanted) target_->setstate(std::ios::badbit);
}

void TOStream_PSL::EmitValue(char* buffer, char* end) {
    if (itemsLeftOnLine_ >= 1) {
        --itemsLeftOnLine_;
        *end++ = ' ';
    } else {
        *end++ = '\n';
    }
    Emit(buffer, static_cast<std::size_t>(end - buffer));
}

void TOStream_PSL::PutHeader(const Persistent::Header& header) {
    std::string line = header.tag;
    if (header.tag != "NULL") {
        lastTag_ = header.tag;
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, header.version);
        line += ' ';
        line.append(digits, result.ptr);
    }
    line += '\n';
    Emit(line.data(), line.size());
}

namespace {
bool IsEscaped(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == '\\'; }
}  // namespace

std::uint64_t TOStream_PSL::WrittenLength(const std::string& text) {
    const auto escaped = std::count_if(text.begin(), text.end(), IsEscaped);
    return text.size() + static_cast<std::uint64_t>(escaped);
}

void TOStream_PSL::PutString(const std::string& text) {
    if (text.size() > longestText_ / 2) {
        // The line as written, counted only where it may pass the limit.
        const std::uint64_t length = WrittenLength(text);
        if (length > longestText_) throw XTextTooLong(length, longestText_, lastTag_);
    }
    const char* run = text.data();
    const char* const end = text.data() + text.size();
    for (const char* p = run; p != end; ++p) {
        char escaped;
        switch (*p) {
            case '\0': escaped = '0'; break;
            case '\t': escaped = 't'; break;
            case '\n': escaped = 'n'; break;
            case '\r': escaped = 'r'; break;
            case '\\': escaped = '\\'; break;
            default: continue;
        }
        Emit(run, static_cast<std::size_t>(p - run));
        const char pair[2] = {'\\', escaped};
        Emit(pair, 2);
        run = p + 1;
    }
    Emit(run, static_cast<std::size_t>(end - run));
    Emit("\n", 1);
}

void TOStream_PSL::PutBool(bool value) {
    char buffer[4] = {value ? '1' : '0'};
    EmitValue(buffer, buffer + 1);
}

namespace {

// A value that is a whole number of thousandths below 10^12 (stations, heights and
// coordinates mostly are) as printf's %.15g writes it: its digits with the point put
// in and the zero decimals dropped. That double is the nearest to n/1000, so n/1000
// is the value to 15 significant digits and nothing else can print; writing the
// integer is several times quicker than rounding to 15 digits. Null for any other
// value.
char* PutThousandths(char* out, double value) {
    if (!(std::fabs(value) < 1e12)) return nullptr;
    const auto n = static_cast<long long>(std::nearbyint(value * 1000.0));
    if (static_cast<double>(n) / 1000.0 != value) return nullptr;
    char* o = out;
    if (n == 0) {
        if (std::signbit(value)) *o++ = '-';
        *o++ = '0';
        return o;
    }
    if (n < 0) *o++ = '-';
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, n < 0 ? -n : n).ptr;
    const long length = end - digits;
    while (end - digits > length - 3 && end[-1] == '0') --end;
    const long kept = end - digits;
    if (length <= 3) {
        *o++ = '0';
        *o++ = '.';
        for (long i = length; i < 3; ++i) *o++ = '0';
        std::memcpy(o, digits, static_cast<std::size_t>(kept));
        return o + kept;
    }
    std::memcpy(o, digits, static_cast<std::size_t>(length - 3));
    o += length - 3;
    if (kept > length - 3) {
        *o++ = '.';
        std::memcpy(o, digits + length - 3, static_cast<std::size_t>(kept - (length - 3)));
        o += kept - (length - 3);
    }
    return o;
}

// 10^0 .. 10^19, every one exact in 64 bits.
constexpr std::uint64_t kTens[] = {1ULL,
                                   10ULL,
                                   100ULL,
                                   1000ULL,
                                   10000ULL,
                                   100000ULL,
                                   1000000ULL,
                                   10000000ULL,
                                   100000000ULL,
                                   1000000000ULL,
                                   10000000000ULL,
                                   100000000000ULL,
                                   1000000000000ULL,
                                   10000000000000ULL,
                                   100000000000000ULL,
                                   1000000000000000ULL,
                                   10000000000000000ULL,
                                   100000000000000000ULL,
                                   1000000000000000000ULL,
                                   10000000000000000000ULL};

// The eight decimal digits of v (below 10^8, with leading zeros) as text at out: the
// two halves of four digits, their pairs and the pairs' digits are split side by side
// in the lanes of one 64-bit word, instead of one division after the other.
void EightDigits(char* out, std::uint32_t v) {
    const std::uint64_t fours = (v / 10000) | (static_cast<std::uint64_t>(v % 10000) << 32);
    // x / 100 = x * 10486 >> 20 for every x below 10^4, in each 32-bit lane.
    const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007FULL;
    const std::uint64_t pairs = hundreds | ((fours - hundreds * 100) << 16);
    // x / 10 = x * 103 >> 10 for every x below 100, in each 16-bit lane.
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
    const std::uint64_t text = (tens | ((pairs - tens * 10) << 8)) + 0x3030303030303030ULL;
    static_assert(std::endian::native == std::endian::little, "the first digit goes in the lowest byte");
    std::memcpy(out, &text, 8);
}

// A value of magnitude 10^-4 to 10^15 as printf's %.15g writes it: such a value is
// written without an exponent, rounded to 15 significant digits. The double is
// m * 2^e exactly, so m * 10^k (k = 14 - its decimal exponent) fits 128 bits, and
// shifting it right by -e gives the 15 digits with a remainder that rounds them
// exactly, half to even, as printf does; the zero decimals are then dropped. A
// general rounding to 15 digits costs several times as much. Null for any other value,
// and where the rounding carries the value to 10^15 (printf then writes an exponent).
char* PutFifteenDigits(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) return nullptr;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    // A normal number below 2^53: the shift lies between 3 and 66.
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;
    // floor(log10(2^(biased - 1023))): the decimal exponent, or one below it.
    int exponent = ((biased - 1023) * 78913) >> 18;
    using Wide = unsigned __int128;
    Wide scaled = static_cast<Wide>(m) * kTens[14 - exponent];
    std::uint64_t digits = static_cast<std::uint64_t>(scaled >> shift);
    if (digits >= kTens[15]) {
        if (exponent >= 14) return nullptr;
        ++exponent;
        scaled = static_cast<Wide>(m) * kTens[14 - exponent];
        digits = static_cast<std::uint64_t>(scaled >> shift);
    }
    const Wide rest = scaled - (static_cast<Wide>(digits) << shift);
    const Wide half = static_cast<Wide>(1) << (shift - 1);
    if (rest > half || (rest == half && (digits & 1) != 0)) ++digits;
    if (digits == kTens[15]) {
        digits = kTens[14];
        ++exponent;
    }
    if (exponent >= 15) return nullptr;
    // The 15 digits, after a leading zero.
    char zeroAndText[16];
    EightDigits(zeroAndText, static_cast<std::uint32_t>(digits / 100000000));
    EightDigits(zeroAndText + 8, static_cast<std::uint32_t>(digits % 100000000));
    const char* const text = zeroAndText + 1;
    int kept = 15;
    while (kept > exponent + 1 && text[kept - 1] == '0') --kept;
    char* o = out;
    if (value < 0) *o++ = '-';
    if (exponent >= 0) {
        std::memcpy(o, text, static_cast<std::size_t>(exponent + 1));
        o += exponent + 1;
        if (kept > exponent + 1) {
            *o++ = '.';
            std::memcpy(o, text + exponent + 1, static_cast<std::size_t>(kept - exponent - 1));
            o += kept - exponent - 1;
        }
        return o;
    }
    *o++ = '0';
    *o++ = '.';
    for (int i = exponent + 1; i < 0; ++i) *o++ = '0';
    std::memcpy(o, text, static_cast<std::size_t>(kept));
    return o + kept;
}

}  // namespace

void TOStream_PSL::PutDouble(double value) {
    // printf's %.15g in the "C" locale, whatever locale the target carries:
    // std::to_chars with a precision, or the quicker forms of whole thousandths and of
    // values written without an exponent.
    char buffer[64];
    char* end = PutThousandths(buffer, value);
    if (!end) end = PutFifteenDigits(buffer, value);
    // Only values beyond both quick forms can be what the reader refuses.
    if (!end && !IsStorable(value)) throw XUnstorable(value, lastTag_);
    if (!end) end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 15).ptr;
    EmitValue(buffer, end);
}

void TOStream_PSL::PutFloat(float value) { PutDouble(static_cast<double>(value)); }

template <class T>
void TOStream_PSL::PutInteger(T value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    EmitValue(buffer, result.ptr);
}

void TOStream_PSL::PutUInt64(std::uint64_t value) { PutInteger(value); }
void TOStream_PSL::PutInt64(std::int64_t value) { PutInteger(value); }
void TOStream_PSL::PutUInt32(unsigned int value) { PutInteger(value); }
void TOStream_PSL::PutInt32(int value) { PutInteger(value); }

}  // namespace PSL
