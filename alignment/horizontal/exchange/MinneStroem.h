#pragma once
// An object stream held in memory as typed values: what one writes, the other reads
// back exactly (doubles bit for bit), with no text in between. The imports use it to
// hand a whole new element table to the alignment in one read.
//
// Each value takes 16 bytes; texts (strings and header tags) are kept apart.

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hkurv::detail {

struct MinneVerdi {
    enum Type : std::int32_t { kHode, kTekst, kBool, kDouble, kInt, kUInt };
    Type type = kDouble;
    std::int32_t versjon = 0;  // a header's version
    union {
        double d;
        std::int64_t i;
        std::uint64_t u;  // also the index of a text or a header's tag
    };
};
static_assert(sizeof(MinneVerdi) == 16);

struct MinneInnhold {
    std::vector<MinneVerdi> verdier;
    std::vector<std::string> tekster;
};

class MinneUt : public Persistent::TOStream {
public:
    std::streampos Tell() override { return static_cast<std::streamoff>(innhold_.verdier.size()); }
    void Seek(std::streampos) override {}
    const MinneInnhold& Innhold() const { return innhold_; }
    void Reserver(std::size_t antall) { innhold_.verdier.reserve(antall); }

protected:
    void PutHeader(const Persistent::Header& header) override {
        MinneVerdi& v = Ny(MinneVerdi::kHode);
        v.versjon = header.version;
        v.u = Tekst(header.tag);
    }
    void PutString(const std::string& text) override { Ny(MinneVerdi::kTekst).u = Tekst(text); }
    void PutBool(bool value) override { Ny(MinneVerdi::kBool).u = value ? 1 : 0; }
    void PutDouble(double value) override { Ny(MinneVerdi::kDouble).d = value; }
    void PutFloat(float value) override { Ny(MinneVerdi::kDouble).d = static_cast<double>(value); }
    void PutUInt64(std::uint64_t value) override { Ny(MinneVerdi::kUInt).u = value; }
    void PutInt64(std::int64_t value) override { Ny(MinneVerdi::kInt).i = value; }
    void PutUInt32(unsigned int value) override { Ny(MinneVerdi::kUInt).u = value; }
    void PutInt32(int value) override { Ny(MinneVerdi::kInt).i = value; }

private:
    MinneVerdi& Ny(MinneVerdi::Type type) {
        MinneVerdi& v = innhold_.verdier.emplace_back();
        v.type = type;
        v.u = 0;
        return v;
    }
    // Header tags repeat: the last few are found again instead of stored anew.
    std::uint64_t Tekst(const std::string& tekst) {
        auto& t = innhold_.tekster;
        const std::size_t fra = t.size() > 8 ? t.size() - 8 : 0;
        for (std::size_t k = t.size(); k > fra; --k) {
            if (t[k - 1] == tekst) return k - 1;
        }
        t.push_back(tekst);
        return t.size() - 1;
    }

    MinneInnhold innhold_;
};

// Reads the values in order; a value of another kind than the one asked for fails
// the read (integers of either sign convert when they fit).
class MinneInn : public Persistent::TIStream {
public:
    explicit MinneInn(const MinneInnhold& innhold) : innhold_(innhold) {}

    std::streampos Tell() override { return static_cast<std::streamoff>(neste_); }
    void Seek(std::streampos position) override { neste_ = static_cast<std::size_t>(std::streamoff(position)); }
    std::optional<std::uint64_t> Remaining() override {
        return innhold_.verdier.size() - std::min(neste_, innhold_.verdier.size());
    }

protected:
    void GetHeader(Persistent::Header& header) override {
        const MinneVerdi& v = Hent(MinneVerdi::kHode);
        header.tag = innhold_.tekster.at(v.u);
        header.version = v.versjon;
    }
    void GetString(std::string& text) override { text = innhold_.tekster.at(Hent(MinneVerdi::kTekst).u); }
    void GetBool(bool& value) override { value = Hent(MinneVerdi::kBool).u != 0; }
    void GetDouble(double& value) override { value = Hent(MinneVerdi::kDouble).d; }
    void GetFloat(float& value) override { value = static_cast<float>(Hent(MinneVerdi::kDouble).d); }
    void GetUInt64(std::uint64_t& value) override { value = Heltall<std::uint64_t>(); }
    void GetInt64(std::int64_t& value) override { value = Heltall<std::int64_t>(); }
    void GetUInt32(unsigned int& value) override { value = Heltall<unsigned int>(); }
    void GetInt32(int& value) override { value = Heltall<int>(); }

private:
    const MinneVerdi& Hent(MinneVerdi::Type type) {
        if (neste_ >= innhold_.verdier.size() || innhold_.verdier[neste_].type != type) ThrowInputError();
        return innhold_.verdier[neste_++];
    }
    template <class T>
    T Heltall() {
        std::optional<T> verdi;
        if (neste_ < innhold_.verdier.size()) {
            const MinneVerdi& v = innhold_.verdier[neste_];
            if (v.type == MinneVerdi::kUInt && std::in_range<T>(v.u)) verdi = static_cast<T>(v.u);
            if (v.type == MinneVerdi::kInt && std::in_range<T>(v.i)) verdi = static_cast<T>(v.i);
        }
        if (!verdi) ThrowInputError();
        ++neste_;
        return *verdi;
    }

    const MinneInnhold& innhold_;
    std::size_t neste_ = 0;
};

}  // namespace hkurv::detail
