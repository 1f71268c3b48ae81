// System message texts through FormatMessage.
#include "base/winconst.h"
#include "win/handle.h"
#include "win/memory.h"
#include "win/message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring SystemText(DWORD code) {
    // Zeroed so that a failed call leaves an empty text, whose length matches the returned 0.
    wchar_t buffer[512] = {};
    // No arguments are passed, so inserts such as %1 in a system text must be left as they are.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                             MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, 512, nullptr);
    // The returned count is in characters and leaves out the terminator.
    EXPECT_EQ(n, wcslen(buffer));
    return n ? std::wstring(buffer, n) : std::wstring();
}

TEST(FormatMessageTest, SystemTextsEndWithCrLf) {
    struct Case {
        LONG code;
        const wchar_t* text;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified.\r\n"},
        {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified.\r\n"},
        {ERROR_ACCESS_DENIED, L"Access is denied.\r\n"},
        {ERROR_INVALID_HANDLE, L"The handle is invalid.\r\n"},
        {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command.\r\n"},
        {ERROR_INVALID_PARAMETER, L"The parameter is incorrect.\r\n"},
        {ERROR_ALREADY_EXISTS, L"Cannot create a file when that file already exists.\r\n"},
        {ERROR_SHARING_VIOLATION,
         L"The process cannot access the file because it is being used by another process.\r\n"},
        {ERROR_FILE_EXISTS, L"The file exists.\r\n"},
        {ERROR_DISK_FULL, L"There is not enough space on the disk.\r\n"},
        {ERROR_SUCCESS, L"The operation completed successfully.\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemText(static_cast<DWORD>(c.code)), c.text) << c.code;
}

TEST(FormatMessageTest, UnknownCodesAndSmallBuffersFail) {
    // Cleared first, so that the code read below comes from the failed lookup and not from an
    // earlier call.
    SetLastError(0);
    EXPECT_EQ(SystemText(0x7FFF0000), L"");
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);

    // The text needs 20 characters with line end and terminator. With room for 8 the call returns
    // 0 instead of a shortened text.
    wchar_t small[8];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, small, 8, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(FormatMessageTest, AllocatedBuffersAreFreedWithLocalFree) {
    LPWSTR text = nullptr;
    // With the allocate flag the buffer argument is really the address of a pointer that receives
    // the new block, hence the cast of &text. The size of 0 is then a minimum, not a limit.
    DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                             ERROR_DISK_FULL, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text, n), L"There is not enough space on the disk.\r\n");
    // LocalSize counts bytes, while n counts characters without the terminator.
    EXPECT_GE(LocalSize(text), (n + 1) * sizeof(wchar_t));
    // LocalFree returns null on success and the handle on failure.
    EXPECT_EQ(LocalFree(text), nullptr);
}

// Turns its variable arguments into the va_list that FormatMessageW takes by address. The
// arguments must match the inserts of the format: a plain %1 reads a wide string pointer.
DWORD FromString(wchar_t* out, DWORD size, DWORD flags, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | flags, format, 0, 0, out, size, &args);
    va_end(args);
    return n;
}

TEST(FormatMessageTest, InsertsFromStringsAndArguments) {
    wchar_t out[256];
    // Inserts are numbered by argument, not by place, so the second argument comes out first here.
    // %n gives the line end.
    FromString(out, 256, 0, L"%2 cannot open %1.%n", L"D:\\道路.dwg", L"程序");
    EXPECT_STREQ(out, L"程序 cannot open D:\\道路.dwg.\r\n");
    // The part between exclamation marks is a printf format, so 0xAB with 04X gives 00AB. %% gives
    // one percent sign and %0 ends the message, which drops the words after it.
    FromString(out, 256, 0, L"%1!d! of %2!04X!%%%0 cut here", static_cast<DWORD_PTR>(-3),
               static_cast<DWORD_PTR>(0xAB));
    EXPECT_STREQ(out, L"-3 of 00AB%");
    FromString(out, 256, FORMAT_MESSAGE_IGNORE_INSERTS, L"%1 stays %2");
    EXPECT_STREQ(out, L"%1 stays %2");

    // With the array flag, %1 reads element 0 and %2 element 1, and the array is passed through
    // the va_list parameter by a cast.
    DWORD_PTR array[] = {reinterpret_cast<DWORD_PTR>(L"x"), reinterpret_cast<DWORD_PTR>(L"y")};
    FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, L"%2%1", 0, 0, out, 256,
                   reinterpret_cast<va_list*>(array));
    EXPECT_STREQ(out, L"yx");
    // The system's own texts take inserts too.
    wchar_t system[256];
    DWORD_PTR program[] = {reinterpret_cast<DWORD_PTR>(L"road.exe")};
    // This system text begins with %1, filled here from the array because the ignore flag is not
    // given.
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ARGUMENT_ARRAY, nullptr, ERROR_BAD_EXE_FORMAT,
                   0, system, 256, reinterpret_cast<va_list*>(program));
    EXPECT_STREQ(system, L"road.exe is not a valid Win32 application.\r\n");
}

} // namespace
