#pragma once
// What the model fuzz targets share: a call whose exceptions are expected (damaged
// input may throw; only crashes, hangs and huge allocations count), and the default
// number formats kept in memory for the targets that run reports.

#include "core/numformat/TallFormat.h"

#include <exception>

namespace tavo::fuzz {

template <class F>
void Try(F f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

class MemoryFormats : public TallFormatForvalter {
public:
    MemoryFormats() {
        for (unsigned kind = 0; kind < kNumberFormatKinds; ++kind) formats_[kind] = DefaultTallFormat(kind);
    }
    TallFormat* GiTallFormat(unsigned kind) override { return &formats_[kind]; }
    void SettTallFormat(unsigned kind, const TallFormat& format) override { formats_[kind] = format; }

private:
    TallFormat formats_[kNumberFormatKinds];
};

}  // namespace tavo::fuzz
