#include "toolkit/help/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

TEST(SystemError, CarriesTheSystemText) {
    const tkl::SystemError e(ENOENT);
    EXPECT_EQ(e.Code(), ENOENT);
    EXPECT_STREQ(e.what(), std::strerror(ENOENT));
}

TEST(SystemError, UnknownCodeHasNoText) {
    EXPECT_STREQ(tkl::SystemError(987654).what(), "");
    EXPECT_STREQ(tkl::SystemError(-3).what(), "");
}

TEST(LastError, TakesErrnoAtConstruction) {
    errno = EACCES;
    try {
        tkl::ThrowLastError();
    } catch (const std::runtime_error& e) {
        const auto* last = dynamic_cast<const tkl::LastError*>(&e);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->Code(), EACCES);
        EXPECT_STREQ(e.what(), std::strerror(EACCES));
    }
}

}  // namespace
