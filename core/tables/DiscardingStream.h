#pragma once
// An output object stream that keeps nothing: used to try whether objects can be
// written before anything goes to the real stream.

#include "core/persistent/TOStream.h"

class DiscardingStream final : public Persistent::TOStream {
public:
    DiscardingStream() = default;
    std::streampos Tell() override { return 0; }
    void Seek(std::streampos) override {}

protected:
    void PutHeader(const Persistent::Header&) override {}
    void PutString(const std::string&) override {}
    void PutBool(bool) override {}
    void PutDouble(double) override {}
    void PutFloat(float) override {}
    void PutUInt64(std::uint64_t) override {}
    void PutInt64(std::int64_t) override {}
    void PutUInt32(unsigned int) override {}
    void PutInt32(int) override {}
};
