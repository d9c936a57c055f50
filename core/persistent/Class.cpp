/*
 * Holds the behaviour the object streams share, whatever their stored form. Writing collects
 * attributes and hands them over with the next header. Reading checks tag and version before any
 * field is taken, tests stored counts against the bytes left, and limits how deeply objects may
 * nest.
 */
#include "core/persistent/Class.h"

#include "core/persistent/Master.h"
#include "toolkit/busy/Busy.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace Persistent {

void Class::Write(TOStream&) const {}
void Class::Read(TIStream&) {}

// --- TOStream ---------------------------------------------------------------

TOStream::~TOStream() = default;

TOStream& TOStream::operator<<(const Attribute& attribute) {
    attributes_.push_back(attribute);
    return *this;
}

void TOStream::BeginObject(const Header& header) {
    // The attributes are cleared only after PutHeader, so those gathered for this object still
    // exist while its header is written.
    PutHeader(header);
    attributes_.clear();
}

void TOStream::EndObject(const Header&) {}

void TOStream::WriteParts(std::size_t count, const std::function<void(TOStream&, std::size_t)>& part) {
    // Only the total given to the busy display is capped at the int range; the loop still writes
    // all count parts.
    const int whole = static_cast<int>(std::min<std::size_t>(count, std::numeric_limits<int>::max()));
    for (std::size_t i = 0; i < count; ++i) {
        tkl::busy::Section step(1, whole);
        part(*this, i);
    }
}

void TOStream::PutText(const char* text) { PutString(text ? std::string(text) : std::string()); }

// --- TIStream ---------------------------------------------------------------

TIStream::~TIStream() = default;

TIStream& TIStream::operator>>(unsigned long long& value) {
    std::uint64_t v = 0;
    GetUInt64(v);
    value = v;
    return *this;
}

TIStream& TIStream::operator>>(long long& value) {
    std::int64_t v = 0;
    GetInt64(v);
    value = v;
    return *this;
}

std::string TIStream::ReadTag() {
    // Starts as "NULL", so a GetHeader that leaves it untouched yields the tag of a null object.
    Header header{"NULL", 0};
    GetHeader(header);
    return header.tag;
}

int TIStream::ReadCheckedHeader(const Header& expected) {
    Header stored;
    GetHeader(stored);
    // The tag comes first, since versions compare only within one class. With version 2 expected,
    // a stored 1 is returned so that the caller can pick the old layout, while 3 throws.
    if (stored.tag != expected.tag) throw XType(stored.tag, expected.tag, LastField());
    if (stored.version > expected.version) throw XVersion(stored.tag, LastField());
    return stored.version;
}

int TIStream::ReadHeader(const Header& expected) { return ReadCheckedHeader(expected); }

void TIStream::EndObject(const Header&) {}

std::uint64_t TIStream::ReadCount(std::uint64_t minBytesPerItem) {
    std::uint64_t count = 0;
    GetUInt64(count);
    CheckCount(count, minBytesPerItem);
    return count;
}

void TIStream::CheckCount(std::uint64_t count, std::uint64_t minBytesPerItem) {
    if (count == 0) return;
    const std::optional<std::uint64_t> left = Remaining();
    if (!left) return;
    const std::uint64_t perItem = minBytesPerItem == 0 ? 1 : minBytesPerItem;
    // Dividing avoids the overflow that count * perItem could give. With 100 bytes left and 8 per
    // item, 12 passes and 13 is refused.
    if (count > *left / perItem) ThrowInputError("resten av filen har ikke plass til s\xE5 mange");
}

std::optional<std::uint64_t> TIStream::Remaining() { return std::nullopt; }

void TIStream::ThrowInputError(const std::string&) { throw std::runtime_error("Input failed."); }

ReadField TIStream::LastField(std::size_t) const { return {}; }

ObjectDepthGuard::ObjectDepthGuard(TIStream& in) : in_(in) {
    // Tested before the increment: a constructor that throws gets no destructor call, so a raised
    // count would never come down.
    if (in_.objectDepth_ >= TIStream::kMaxObjectDepth)
        in_.ThrowInputError("delene ligger i flere enn " + std::to_string(TIStream::kMaxObjectDepth) +
                            " lag inne i hverandre");
    ++in_.objectDepth_;
}

ObjectDepthGuard::~ObjectDepthGuard() { --in_.objectDepth_; }

}  // namespace Persistent
