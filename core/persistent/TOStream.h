#pragma once
// The abstract output object stream.
//
// Values are inserted with operator<<, which chains. The streams record no value
// types: a reader must extract exactly the types the writer inserted, in the same
// order. The integer overloads are on fixed widths: std::uint64_t (counts and sizes),
// std::int64_t, unsigned int and int. On this platform `long` and `unsigned long`
// are the 64-bit types; `long long` forwards to them.
//
// A stream form (PSL::TOStream_PSL) implements the protected Put* operations.

#include "core/persistent/Class.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ios>
#include <string>
#include <type_traits>
#include <vector>

namespace Persistent {

static_assert(std::is_same_v<std::int64_t, long> && std::is_same_v<std::uint64_t, unsigned long>,
              "the stream overloads assume an LP64 platform");

class TOStream {
public:
    virtual ~TOStream();
    TOStream(const TOStream&) = delete;
    TOStream& operator=(const TOStream&) = delete;

    // Attached to the next item; the list is emptied by BeginObject.
    TOStream& operator<<(const Attribute& attribute);
    TOStream& operator<<(const Header& header) { PutHeader(header); return *this; }
    TOStream& operator<<(const std::string& text) { PutString(text); return *this; }
    TOStream& operator<<(const char* text) { PutText(text); return *this; }
    TOStream& operator<<(bool value) { PutBool(value); return *this; }
    TOStream& operator<<(double value) { PutDouble(value); return *this; }
    TOStream& operator<<(float value) { PutFloat(value); return *this; }
    TOStream& operator<<(std::uint64_t value) { PutUInt64(value); return *this; }
    TOStream& operator<<(std::int64_t value) { PutInt64(value); return *this; }
    TOStream& operator<<(unsigned int value) { PutUInt32(value); return *this; }
    TOStream& operator<<(int value) { PutInt32(value); return *this; }
    TOStream& operator<<(unsigned long long value) {
        PutUInt64(static_cast<std::uint64_t>(value));
        return *this;
    }
    TOStream& operator<<(long long value) {
        PutInt64(static_cast<std::int64_t>(value));
        return *this;
    }

    // Writes the header (as operator<< does), then empties the pending attributes.
    virtual void BeginObject(const Header& header);
    // Nothing here.
    virtual void EndObject(const Header& header);

    // Writes `count` parts in order, part i by part(stream, i), as calling part(*this, i)
    // for each i would, each part a step of a progress section over them all. Each
    // part must be whole objects, and part(stream, i) may only read what it writes
    // (it may run on another thread, into another stream of this kind, at the same
    // time as others). Here: one after the other.
    virtual void WriteParts(std::size_t count, const std::function<void(TOStream&, std::size_t)>& part);

    virtual std::streampos Tell() = 0;
    virtual void Seek(std::streampos position) = 0;

    const std::vector<Attribute>& PendingAttributes() const { return attributes_; }

    // Whether everything written is thrown away when a write fails (a file saved
    // through a temporary that only a complete write renames into place). Then a
    // table need not try its elements before it writes its count: a failing element
    // leaves no count that disagrees anywhere it could be read.
    bool DiscardedOnFailure() const { return discardedOnFailure_; }
    void SetDiscardedOnFailure(bool discarded) { discardedOnFailure_ = discarded; }

protected:
    TOStream() = default;
    void ClearAttributes() { attributes_.clear(); }

    virtual void PutHeader(const Header& header) = 0;
    virtual void PutString(const std::string& text) = 0;
    // A null pointer is written as the empty text.
    virtual void PutText(const char* text);
    virtual void PutBool(bool value) = 0;
    virtual void PutDouble(double value) = 0;
    virtual void PutFloat(float value) = 0;
    virtual void PutUInt64(std::uint64_t value) = 0;
    virtual void PutInt64(std::int64_t value) = 0;
    virtual void PutUInt32(unsigned int value) = 0;
    virtual void PutInt32(int value) = 0;

private:
    std::vector<Attribute> attributes_;
    bool discardedOnFailure_ = false;
};

}  // namespace Persistent
