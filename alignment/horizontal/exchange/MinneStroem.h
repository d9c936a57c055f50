#pragma once
// An object stream held in memory as typed values: what one writes, the other reads
// back exactly (doubles bit for bit), with no text in between. The imports use it to
// hand a whole new element table to the alignment in one read.

#include "core/persistent/TIStream.h"
#include "core/persistent/TOStream.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hkurv::detail {

using MinneVerdi = std::variant<Persistent::Header, std::string, bool, double, std::int64_t, std::uint64_t>;

class MinneUt : public Persistent::TOStream {
public:
    std::streampos Tell() override { return static_cast<std::streamoff>(verdier_.size()); }
    void Seek(std::streampos) override {}
    const std::vector<MinneVerdi>& Verdier() const { return verdier_; }
    void Reserver(std::size_t antall) { verdier_.reserve(antall); }

protected:
    void PutHeader(const Persistent::Header& header) override { verdier_.emplace_back(header); }
    void PutString(const std::string& text) override { verdier_.emplace_back(text); }
    void PutBool(bool value) override { verdier_.emplace_back(value); }
    void PutDouble(double value) override { verdier_.emplace_back(value); }
    void PutFloat(float value) override { verdier_.emplace_back(static_cast<double>(value)); }
    void PutUInt64(std::uint64_t value) override { verdier_.emplace_back(value); }
    void PutInt64(std::int64_t value) override { verdier_.emplace_back(value); }
    void PutUInt32(unsigned int value) override { verdier_.emplace_back(static_cast<std::uint64_t>(value)); }
    void PutInt32(int value) override { verdier_.emplace_back(static_cast<std::int64_t>(value)); }

private:
    std::vector<MinneVerdi> verdier_;
};

// Reads the values in order; a value of another kind than the one asked for fails
// the read (integers of either sign convert when they fit).
class MinneInn : public Persistent::TIStream {
public:
    explicit MinneInn(const std::vector<MinneVerdi>& verdier) : verdier_(verdier) {}

    std::streampos Tell() override { return static_cast<std::streamoff>(neste_); }
    void Seek(std::streampos position) override { neste_ = static_cast<std::size_t>(std::streamoff(position)); }
    std::optional<std::uint64_t> Remaining() override { return verdier_.size() - std::min(neste_, verdier_.size()); }

protected:
    void GetHeader(Persistent::Header& header) override { header = Hent<Persistent::Header>(); }
    void GetString(std::string& text) override { text = Hent<std::string>(); }
    void GetBool(bool& value) override { value = Hent<bool>(); }
    void GetDouble(double& value) override { value = Hent<double>(); }
    void GetFloat(float& value) override { value = static_cast<float>(Hent<double>()); }
    void GetUInt64(std::uint64_t& value) override { value = Heltall<std::uint64_t>(); }
    void GetInt64(std::int64_t& value) override { value = Heltall<std::int64_t>(); }
    void GetUInt32(unsigned int& value) override { value = Heltall<unsigned int>(); }
    void GetInt32(int& value) override { value = Heltall<int>(); }

private:
    template <class T>
    const T& Hent() {
        if (neste_ >= verdier_.size() || !std::holds_alternative<T>(verdier_[neste_])) ThrowInputError();
        return std::get<T>(verdier_[neste_++]);
    }
    template <class T>
    T Heltall() {
        std::optional<T> verdi;
        if (neste_ < verdier_.size()) {
            const MinneVerdi& v = verdier_[neste_];
            if (const auto* u = std::get_if<std::uint64_t>(&v); u && std::in_range<T>(*u)) verdi = static_cast<T>(*u);
            if (const auto* i = std::get_if<std::int64_t>(&v); i && std::in_range<T>(*i)) verdi = static_cast<T>(*i);
        }
        if (!verdi) ThrowInputError();
        ++neste_;
        return *verdi;
    }

    const std::vector<MinneVerdi>& verdier_;
    std::size_t neste_ = 0;
};

}  // namespace hkurv::detail
