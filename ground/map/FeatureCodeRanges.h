#pragma once
// Feature-code filters: the ranges of feature codes (SOSI theme codes, or the number
// in a DXF layer name) whose map lines a reader keeps and a terrain operation uses.
// The text form, "5000-5999,7001", is read by Kart::LesTemakodeIntervaller.

#include <cstdint>
#include <vector>

// The codes from `from` to `to`, both included; a range whose end lies below its start
// holds no code.
struct FeatureCodeRange {
    std::uint32_t from = 0;
    std::uint32_t to = 0;

    friend bool operator==(const FeatureCodeRange&, const FeatureCodeRange&) = default;
};

// Ranges in the order of the filter text.
using FeatureCodeRanges = std::vector<FeatureCodeRange>;

// Whether some range holds the code. An empty list lets no code through.
inline bool Passes(const FeatureCodeRanges& ranges, std::uint32_t code) {
    for (const FeatureCodeRange& r : ranges) {
        if (r.from <= code && code <= r.to) return true;
    }
    return false;
}
