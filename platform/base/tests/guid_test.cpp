/*
 * Converts one known GUID to text and back, then checks refusals and freshly made GUIDs. The same
 * constant serves as expected result and as the old value that a failing or null call must
 * overwrite. The sets of accepted and refused spellings differ between the COM-style functions and
 * ParseGuid.
 */
#include "base/guid.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const GUID kSample = {0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};

TEST(Guid, TextFormRoundTrips) {
    // The text is 38 characters, 36 of digits and dashes plus two braces, so 39 leaves room for
    // the terminator and 38 is refused with 0.
    wchar_t buf[39];
    EXPECT_EQ(StringFromGUID2(kSample, buf, 39), 39);
    EXPECT_STREQ(buf, L"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    EXPECT_EQ(StringFromGUID2(kSample, buf, 38), 0);

    GUID g{};
    EXPECT_EQ(CLSIDFromString(L"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", &g), S_OK);
    EXPECT_TRUE(IsEqualGUID(g, kSample));
    EXPECT_EQ(g, kSample);

    LPOLESTR text = nullptr;
    ASSERT_EQ(StringFromCLSID(kSample, &text), S_OK);
    EXPECT_STREQ(text, L"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}");
    CoTaskMemFree(text);
}

TEST(Guid, MalformedTextIsRefused) {
    const wchar_t* bad[] = {
        L"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",   // no braces
        L"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",  // one digit short
        L"{0A1B2C3D-4E5F-6071-8293A-4B5C6D7E8F9}", // dash misplaced
        L"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG}", // not hexadecimal
        L"",
        L"Excel.Application",
    };
    for (const wchar_t* text : bad) {
        // Starts non-null, so the comparison with GUID_NULL proves that a refused text clears the
        // output.
        GUID g = kSample;
        EXPECT_EQ(CLSIDFromString(text, &g), CO_E_CLASSSTRING) << text;
        EXPECT_EQ(g, GUID_NULL);
        EXPECT_EQ(IIDFromString(text, &g), E_INVALIDARG) << text;
    }
    GUID g = kSample;
    EXPECT_EQ(CLSIDFromString(nullptr, &g), S_OK);
    EXPECT_EQ(g, CLSID_NULL);
    EXPECT_TRUE(platform::ParseGuid(L"  0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9 ", g));
    EXPECT_EQ(g, kSample);
    EXPECT_FALSE(platform::ParseGuid(L"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9", g));
}

TEST(Guid, CreatedGuidsAreRandomVersion4) {
    std::set<std::wstring> seen;
    for (int i = 0; i < 100; ++i) {
        GUID g{};
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        // The top four bits of Data3 hold the version, and the top two bits of Data4[0], binary
        // 10, the variant.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        seen.insert(platform::GuidToString(g));
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_EQ(CoCreateGuid(nullptr), E_POINTER);
}

} // namespace
