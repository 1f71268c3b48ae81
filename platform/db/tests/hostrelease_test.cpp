// The host's release text: its own, another set, and back.
#include "db/hostrelease.h"

#include <gtest/gtest.h>

namespace {

TEST(HostRelease, OwnTextUntilAnotherIsSetAndBackOnEmpty) {
    EXPECT_STREQ(acdbHostReleaseText(), L"R17.0");
    acdbSetHostReleaseText(L"R16.2");
    EXPECT_STREQ(acdbHostReleaseText(), L"R16.2");
    acdbSetHostReleaseText(L"");
    EXPECT_STREQ(acdbHostReleaseText(), L"R17.0");
    acdbSetHostReleaseText(L"R15.0");
    acdbSetHostReleaseText(nullptr);
    EXPECT_STREQ(acdbHostReleaseText(), L"R17.0");
}

} // namespace
