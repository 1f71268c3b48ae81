/*
 * Checks that window properties are kept per window and per name. Two windows store different
 * handles under one name, then a replacement and a removal on the first must leave the second
 * untouched. Failing cases come last, because they need a destroyed window.
 */
#include "win/windowprop.h"

#include "win/window.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowProp, NamedHandlesPerWindowUntilRemoved) {
    HWND a = platform::CreateWindowHandle(L"Static", L"a", nullptr, nullptr);
    HWND b = platform::CreateWindowHandle(L"Static", L"b", nullptr, nullptr);
    ASSERT_NE(a, nullptr);
    // These handles are only compared, so small distinct numbers are enough.
    HANDLE one = reinterpret_cast<HANDLE>(1), two = reinterpret_cast<HANDLE>(2);
    EXPECT_TRUE(SetProp(a, L"oldProc", one));
    EXPECT_TRUE(SetProp(b, L"oldProc", two));
    EXPECT_EQ(GetProp(a, L"oldProc"), one);
    EXPECT_EQ(GetProp(b, L"oldProc"), two);
    EXPECT_EQ(GetProp(a, L"other"), nullptr);
    EXPECT_TRUE(SetProp(a, L"oldProc", two)); // replaced
    EXPECT_EQ(RemoveProp(a, L"oldProc"), two);
    EXPECT_EQ(GetProp(a, L"oldProc"), nullptr);
    // A second removal finds nothing and yields null.
    EXPECT_EQ(RemoveProp(a, L"oldProc"), nullptr);
    EXPECT_EQ(GetProp(b, L"oldProc"), two);
    // No property on a window that does not exist, nor without a name.
    DestroyWindow(b);
    EXPECT_FALSE(SetProp(b, L"oldProc", one));
    EXPECT_FALSE(SetProp(a, L"", one));
    DestroyWindow(a);
}

} // namespace
