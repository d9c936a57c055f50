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

// The lines of a text, without their line ends (a last line without one counts too).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> r;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        r.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return r;
}

// Lines as a text, each ended by a line feed.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string r;
    for (const std::string& l : lines) r += l + "\n";
    return r;
}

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
