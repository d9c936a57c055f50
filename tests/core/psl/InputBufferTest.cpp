// The read buffer under the PSL reader: going back to the last position asked for, and
// a window that does not stay large once that position is passed.
#include "core/psl/InputBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <string>
#include <vector>

namespace {

// A source over a text that notes the room each fetch is given.
class Tekstkilde : public PSL::InputBuffer {
public:
    explicit Tekstkilde(std::string tekst) : tekst_(std::move(tekst)) {}
    std::optional<std::uint64_t> Remaining() const override { return Ahead() + (tekst_.size() - lest_); }

    std::vector<std::size_t> plass;

protected:
    std::size_t Fill(char* target, std::size_t capacity) override {
        plass.push_back(capacity);
        const std::size_t n = std::min(capacity, tekst_.size() - lest_);
        std::memcpy(target, tekst_.data() + lest_, n);
        lest_ += n;
        return n;
    }

private:
    std::string tekst_;
    std::size_t lest_ = 0;
};

std::string Tekst(std::size_t n) {
    std::string t(n, ' ');
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return t;
}

std::string Les(std::istream& in, std::size_t n) {
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    s.resize(static_cast<std::size_t>(in.gcount()));
    return s;
}

}  // namespace

TEST(InputBufferTest, APositionFarBehindCanBeReturnedToUntilTheReaderAsksAgain) {
    constexpr std::size_t kKiB = 1024;
    const std::string tekst = Tekst(1200 * kKiB);
    Tekstkilde kilde(tekst);
    std::istream in(&kilde);

    // A table read without asking for its position: the window holds it all.
    ASSERT_EQ(in.tellg(), 0);
    EXPECT_EQ(Les(in, 700 * kKiB), tekst.substr(0, 700 * kKiB));
    ASSERT_TRUE(in.seekg(0));
    EXPECT_EQ(Les(in, 700 * kKiB), tekst.substr(0, 700 * kKiB));
    EXPECT_GE(*std::max_element(kilde.plass.begin(), kilde.plass.end()), 512 * kKiB);

    // Then objects that each ask for their position and go back to it now and then.
    std::size_t her = 700 * kKiB;
    while (her < 1100 * kKiB) {
        const auto posisjon = in.tellg();
        ASSERT_EQ(posisjon, static_cast<std::streamoff>(her));
        EXPECT_EQ(Les(in, 100), tekst.substr(her, 100));
        ASSERT_TRUE(in.seekg(posisjon));
        EXPECT_EQ(Les(in, 3 * kKiB), tekst.substr(her, 3 * kKiB));
        her += 3 * kKiB;
    }
    // The window went back to its first size, and the old position is gone with it.
    EXPECT_LE(kilde.plass.back(), 128 * kKiB);
    EXPECT_FALSE(in.seekg(0));
    in.clear();
    EXPECT_EQ(Les(in, 200 * kKiB), tekst.substr(her));
}
