#pragma once
// Damaged copies of a good input file for the tests that a reader refuses what it
// cannot take and changes nothing: bytes with one bit flipped, and short texts put in
// at random places. The copies depend only on the generator's state: the same on
// every run.

#include <algorithm>
#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// `count` copies of `good` (not empty), each with one bit of one byte flipped.
inline void AddFlippedBits(std::vector<std::string>& out, const std::string& good, std::mt19937& rng, int count) {
    for (int i = 0; i < count; ++i) {
        std::string s = good;
        const std::size_t p = rng() % s.size();
        s[p] = static_cast<char>(s[p] ^ (1u << (rng() % 8)));
        out.push_back(std::move(s));
    }
}

// `count` copies of `good` (not empty), each with one of `texts` put in at a random
// place; an empty text stands for one NUL byte.
inline void AddInsertions(std::vector<std::string>& out, const std::string& good, std::mt19937& rng, int count,
                          std::span<const char* const> texts) {
    for (int i = 0; i < count; ++i) {
        std::string s = good;
        const char* t = texts[rng() % texts.size()];
        s.insert(rng() % s.size(), t, std::max<std::size_t>(1, std::char_traits<char>::length(t)));
        out.push_back(std::move(s));
    }
}

}  // namespace testsupport
