/*
 * Checks that a program can register a version resource and read it back through the Windows
 * version calls. The resource is registered before main, ReadBlock copies it from the program's
 * file name into a buffer, and VerQueryValue then picks out the fixed data, the translation pair
 * and the strings. The queried pointers lead into that buffer, so it must outlive them. The second
 * test covers the refusals: a file that does not exist, a buffer that is too small and a block
 * with no version in it.
 */
#include "win/version.h"

#include "base/resources.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace version_test {

// The test program declares its version as a program's build does.
const platform::ResourceRegistration kVersionResource({
    .binaries = {{.type = RT_VERSION,
                  .name = 1,
                  .bytes = platform::VersionResourceBytes({.fileVersion = {1, 0, 0, 22},
                                                           .productVersion = {1, 2, 0, 0},
                                                           .strings = {{L"FileVersion", L"1, 0, 0, 22"},
                                                                       {L"ProductName", L"横断面数据编辑器"},
                                                                       {L"CompanyName", L""}}})}},
});

std::wstring ProgramFile() {
    wchar_t path[1024] = {};
    ::GetModuleFileName(nullptr, path, 1024);
    return path;
}

// An empty vector means no version was found, so callers must check for it before querying.
std::vector<BYTE> ReadBlock(const std::wstring& path) {
    // Starts at 1 so that the check below proves the call wrote 0.
    DWORD handle = 1;
    const DWORD size = ::GetFileVersionInfoSize(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<BYTE> block(size);
    if (size) {
        EXPECT_TRUE(::GetFileVersionInfo(path.c_str(), 0, size, block.data()));
    }
    return block;
}

TEST(VersionInfo, TheProgramReadsTheVersionItDeclares) {
    const std::vector<BYTE> block = ReadBlock(ProgramFile());
    ASSERT_FALSE(block.empty());

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValue(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // Two 16-bit parts share each DWORD, the first in the high half. {1, 0, 0, 22} gives 1 << 16 |
    // 0 and 0 << 16 | 22; the product's {1, 2} gives 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 22u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010002u);
    EXPECT_EQ(fixed->dwFileType, VFT_APP);

    WORD* translation = nullptr;
    ASSERT_TRUE(::VerQueryValue(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                                &length));
    // The length is in bytes here: two WORDs.
    EXPECT_EQ(length, 4u);
    // Language and code page. In hex the pair is 0804 and 04b0 (1200), which together name the
    // string table queried below.
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 1200);

    struct Row {
        const wchar_t* query;
        const wchar_t* value; // null: not found
    } rows[] = {
        {L"\\StringFileInfo\\080404b0\\FileVersion", L"1, 0, 0, 22"},
        {L"\\StringFileInfo\\080404B0\\productname", L"横断面数据编辑器"},
        {L"\\StringFileInfo\\080404b0\\CompanyName", L""},
        {L"\\StringFileInfo\\080404b0\\LegalCopyright", nullptr},
        {L"\\StringFileInfo\\040904b0\\FileVersion", nullptr},
        {L"\\StringFileInfo\\FileVersion", nullptr},
    };
    for (const Row& row : rows) {
        wchar_t* text = nullptr;
        const BOOL found = ::VerQueryValue(block.data(), row.query, reinterpret_cast<void**>(&text), &length);
        EXPECT_EQ(found != FALSE, row.value != nullptr) << testing::PrintToString(std::wstring(row.query));
        if (found && row.value) {
            EXPECT_EQ(std::wstring(text), row.value);
            // For strings the length is in characters with the terminator: "1, 0, 0, 22" gives 12,
            // and the empty company name gives 1, which sets it apart from a string that is not
            // there.
            EXPECT_EQ(length, std::wstring(row.value).size() + 1);
        }
    }
}

TEST(VersionInfo, AFileThatIsNoModuleHasNone) {
    DWORD handle = 0;
    EXPECT_EQ(::GetFileVersionInfoSize(L"C:\\没有\\程序.exe", &handle), 0u);
    std::vector<BYTE> block(16);
    EXPECT_FALSE(::GetFileVersionInfo(L"C:\\没有\\程序.exe", 0, 16, block.data()));
    // A buffer too small for the block is refused.
    const DWORD size = ::GetFileVersionInfoSize(ProgramFile().c_str(), &handle);
    ASSERT_GT(size, 16u);
    EXPECT_FALSE(::GetFileVersionInfo(ProgramFile().c_str(), 0, 16, block.data()));
    void* value = nullptr;
    UINT length = 0;
    // No read has filled the block, so it holds no version to query.
    EXPECT_FALSE(::VerQueryValue(block.data(), L"\\", &value, &length));
}

} // namespace version_test
