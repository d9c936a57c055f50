#pragma once
// The abstract input object stream.
//
// Values are extracted with operator>>, which chains, in exactly the types and the
// order the writer inserted them (see TOStream.h for the integer widths).
//
// Reading files from outside: a count or length read from a stream must be checked
// against what remains of it before anything is allocated for it. ReadCount does
// both; never reserve more than a checked count.
//
// A stream form (PSL::TIStream_PSL) implements the protected Get* operations and may
// override ReadTag, ReadHeader and EndObject.

#include "core/persistent/Class.h"
#include "core/persistent/ReadField.h"

#include <cstdint>
#include <ios>
#include <optional>
#include <string>

namespace PSL {
class RoadValueRepairs;
}

namespace Persistent {

class TIStream {
public:
    virtual ~TIStream();
    TIStream(const TIStream&) = delete;
    TIStream& operator=(const TIStream&) = delete;

    TIStream& operator>>(Header& header) { GetHeader(header); return *this; }
    TIStream& operator>>(std::string& text) { GetString(text); return *this; }
    TIStream& operator>>(bool& value) { GetBool(value); return *this; }
    TIStream& operator>>(double& value) { GetDouble(value); return *this; }
    TIStream& operator>>(float& value) { GetFloat(value); return *this; }
    TIStream& operator>>(std::uint64_t& value) { GetUInt64(value); return *this; }
    TIStream& operator>>(std::int64_t& value) { GetInt64(value); return *this; }
    TIStream& operator>>(unsigned int& value) { GetUInt32(value); return *this; }
    TIStream& operator>>(int& value) { GetInt32(value); return *this; }
    TIStream& operator>>(unsigned long long& value);
    TIStream& operator>>(long long& value);

    // The tag of the next object; its whole header is consumed.
    virtual std::string ReadTag();
    // Reads the next header and returns its stored version. Throws XType when the tag
    // differs from the expected one and XVersion when the stored version is newer.
    virtual int ReadHeader(const Header& expected);
    // Ends the object begun by ReadHeader; nothing here.
    virtual void EndObject(const Header& header);

    virtual std::streampos Tell() = 0;
    virtual void Seek(std::streampos position) = 0;

    // Reads a count written as std::uint64_t and checks it with CheckCount.
    std::uint64_t ReadCount(std::uint64_t minBytesPerItem = 2);
    // Fails the stream (ThrowInputError) when `count` items of at least
    // `minBytesPerItem` bytes each cannot fit in what remains of the input.
    void CheckCount(std::uint64_t count, std::uint64_t minBytesPerItem = 2);
    // Bytes left to read, when the stream can tell.
    virtual std::optional<std::uint64_t> Remaining();
    // Reports damaged input with the stream form's own error: the field read last
    // (LastField) is refused, `why` saying why where the caller can ("" for nothing).
    // A reader that refuses a value it has read (a scale of 0, a count the rest of
    // the input cannot hold) calls it right after reading that value.
    [[noreturn]] virtual void ThrowInputError(const std::string& why = {});
    // The field read last (or being read when reading failed), as the input writes
    // it, or the one `back` fields before it, as far as kKeptFields go back: a reader
    // that reads a point's two values and then checks each finds the field of each.
    // Unknown (place -1) beyond them and where the stream form cannot tell.
    static constexpr std::size_t kKeptFields = 8;
    virtual ReadField LastField(std::size_t back = 0) const;

    // Nesting of objects read through Persistent::ReadObject; bounded so that a
    // hostile file cannot exhaust the call stack.
    static constexpr int kMaxObjectDepth = 200;
    int ObjectDepth() const { return objectDepth_; }

    // Where a value outside its kind's range is set to the nearest end of it rather
    // than refused (PSL::CheckReadRoadValue), for an opening of what an older version
    // saved: only a value that stands alone (PSL::RoadValueRole); null (as made)
    // refuses it. Not owned.
    void SetRoadValueRepairs(PSL::RoadValueRepairs* repairs) { repairs_ = repairs; }
    PSL::RoadValueRepairs* GetRoadValueRepairs() const { return repairs_; }

protected:
    TIStream() = default;

    // The check of ReadHeader: reads a header and compares it with the expected one.
    int ReadCheckedHeader(const Header& expected);

    virtual void GetHeader(Header& header) = 0;
    virtual void GetString(std::string& text) = 0;
    virtual void GetBool(bool& value) = 0;
    virtual void GetDouble(double& value) = 0;
    virtual void GetFloat(float& value) = 0;
    virtual void GetUInt64(std::uint64_t& value) = 0;
    virtual void GetInt64(std::int64_t& value) = 0;
    virtual void GetUInt32(unsigned int& value) = 0;
    virtual void GetInt32(int& value) = 0;

private:
    friend class ObjectDepthGuard;
    int objectDepth_ = 0;
    PSL::RoadValueRepairs* repairs_ = nullptr;
};

// Counts one level of object nesting for as long as it lives; fails the stream when
// the nesting goes deeper than TIStream::kMaxObjectDepth.
class ObjectDepthGuard {
public:
    explicit ObjectDepthGuard(TIStream& in);
    ~ObjectDepthGuard();
    ObjectDepthGuard(const ObjectDepthGuard&) = delete;
    ObjectDepthGuard& operator=(const ObjectDepthGuard&) = delete;

private:
    TIStream& in_;
};

}  // namespace Persistent
