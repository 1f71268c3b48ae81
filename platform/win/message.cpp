// FormatMessage over the table of system message texts.
#include "win/message.h"

#include "base/winconst.h"
#include "win/handle.h"
#include "win/memory.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct SystemText {
    DWORD code;
    const wchar_t* text;
};

// The platform's English wording, with its CR LF.
constexpr SystemText kSystemTexts[] = {
    {0, L"The operation completed successfully.\r\n"},
    {1, L"Incorrect function.\r\n"},
    {2, L"The system cannot find the file specified.\r\n"},
    {3, L"The system cannot find the path specified.\r\n"},
    {4, L"The system cannot open the file.\r\n"},
    {5, L"Access is denied.\r\n"},
    {6, L"The handle is invalid.\r\n"},
    {8, L"Not enough memory resources are available to process this command.\r\n"},
    {11, L"An attempt was made to load a program with an incorrect format.\r\n"},
    {13, L"The data is invalid.\r\n"},
    {14, L"Not enough memory resources are available to complete this operation.\r\n"},
    {15, L"The system cannot find the drive specified.\r\n"},
    {16, L"The directory cannot be removed.\r\n"},
    {17, L"The system cannot move the file to a different disk drive.\r\n"},
    {18, L"There are no more files.\r\n"},
    {19, L"The media is write protected.\r\n"},
    {21, L"The device is not ready.\r\n"},
    {29, L"The system cannot write to the specified device.\r\n"},
    {30, L"The system cannot read from the specified device.\r\n"},
    {31, L"A device attached to the system is not functioning.\r\n"},
    {32, L"The process cannot access the file because it is being used by another process.\r\n"},
    {33, L"The process cannot access the file because another process has locked a portion of the file.\r\n"},
    {38, L"Reached the end of the file.\r\n"},
    {39, L"The disk is full.\r\n"},
    {50, L"The request is not supported.\r\n"},
    {80, L"The file exists.\r\n"},
    {82, L"The directory or file cannot be created.\r\n"},
    {87, L"The parameter is incorrect.\r\n"},
    {109, L"The pipe has been ended.\r\n"},
    {110, L"The system cannot open the device or file specified.\r\n"},
    {111, L"The file name is too long.\r\n"},
    {112, L"There is not enough space on the disk.\r\n"},
    {120, L"This function is not supported on this system.\r\n"},
    {122, L"The data area passed to a system call is too small.\r\n"},
    {123, L"The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {126, L"The specified module could not be found.\r\n"},
    {127, L"The specified procedure could not be found.\r\n"},
    {145, L"The directory is not empty.\r\n"},
    {160, L"One or more arguments are not correct.\r\n"},
    {161, L"The specified path is invalid.\r\n"},
    {170, L"The requested resource is in use.\r\n"},
    {183, L"Cannot create a file when that file already exists.\r\n"},
    {193, L"%1 is not a valid Win32 application.\r\n"},
    {203, L"The system could not find the environment option that was entered.\r\n"},
    {206, L"The filename or extension is too long.\r\n"},
    {234, L"More data is available.\r\n"},
    {259, L"No more data is available.\r\n"},
    {267, L"The directory name is invalid.\r\n"},
    {317, L"The system cannot find message text for message number 0x%1 in the message file for %2.\r\n"},
    {487, L"Attempt to access invalid address.\r\n"},
    {534, L"Arithmetic result exceeded 32 bits.\r\n"},
    {995, L"The I/O operation has been aborted because of either a thread exit or an application "
          L"request.\r\n"},
    {997, L"Overlapped I/O operation is in progress.\r\n"},
    {998, L"Invalid access to memory location.\r\n"},
    {1004, L"Invalid flags.\r\n"},
    {1400, L"Invalid window handle.\r\n"},
    {1460, L"This operation returned because the timeout period expired.\r\n"},
};

// The arguments of the inserts, taken in order (each pointer-sized).
class Arguments {
public:
    Arguments(DWORD flags, va_list* list) : m_flags(flags), m_list(list) {}
    DWORD_PTR Get(int index) {
        if (index < 1) return 0;
        if (m_flags & FORMAT_MESSAGE_ARGUMENT_ARRAY)
            return m_list ? reinterpret_cast<const DWORD_PTR*>(m_list)[index - 1] : 0;
        while (static_cast<int>(m_taken.size()) < index) {
            if (!m_list) return 0;
            m_taken.push_back(va_arg(*m_list, DWORD_PTR));
        }
        return m_taken[static_cast<std::size_t>(index - 1)];
    }

private:
    DWORD m_flags;
    va_list* m_list;
    std::vector<DWORD_PTR> m_taken;
};

std::wstring Insert(DWORD_PTR value, const std::wstring& form) {
    if (form.empty() || form == L"s" || form == L"ls" || form == L"ws") {
        const auto* text = reinterpret_cast<const wchar_t*>(value);
        return text ? text : L"";
    }
    if (form == L"S" || form == L"hs") {
        const auto* text = reinterpret_cast<const char*>(value);
        return text ? std::wstring(text, text + std::strlen(text)) : L"";
    }
    wchar_t out[128];
    std::wstring conversion = L"%" + form;
    wchar_t last = form.back();
    if (last == L'c' || last == L'C')
        swprintf(out, 128, L"%lc", static_cast<wchar_t>(value));
    else if (form.find(L"I64") != std::wstring::npos || form.find(L"ll") != std::wstring::npos)
        swprintf(out, 128, conversion.c_str(), static_cast<long long>(value));
    else if (last == L'd' || last == L'i')
        swprintf(out, 128, conversion.c_str(), static_cast<int>(value));
    else
        swprintf(out, 128, conversion.c_str(), static_cast<unsigned>(value));
    return out;
}

std::wstring Expand(const wchar_t* text, DWORD flags, va_list* list) {
    std::wstring out;
    Arguments args(flags, list);
    bool ignore = (flags & FORMAT_MESSAGE_IGNORE_INSERTS) != 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p != L'%' || ignore) {
            out += *p;
            continue;
        }
        wchar_t next = p[1];
        if (next == 0) {
            out += L'%';
            break;
        }
        ++p;
        if (next == L'0') return out; // ends the text, no line break
        if (next == L'n') {
            out += L"\r\n";
        } else if (next >= L'1' && next <= L'9') {
            int index = next - L'0';
            if (p[1] >= L'0' && p[1] <= L'9') index = index * 10 + (*++p - L'0');
            std::wstring form;
            if (p[1] == L'!') {
                const wchar_t* end = std::wcschr(p + 2, L'!');
                if (end) {
                    form.assign(p + 2, end);
                    p = end;
                }
            }
            out += Insert(args.Get(index), form);
        } else {
            out += next; // "%%", "%.", "%!" and the like give the character
        }
    }
    return out;
}

} // namespace

namespace platform {
const wchar_t* SystemMessageText(DWORD code) {
    for (const SystemText& t : kSystemTexts)
        if (t.code == code) return t.text;
    return L"";
}
} // namespace platform

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD, LPWSTR buffer, DWORD size,
                     va_list* arguments) {
    const wchar_t* text = nullptr;
    if (flags & FORMAT_MESSAGE_FROM_STRING) {
        text = static_cast<const wchar_t*>(source);
    } else if (flags & FORMAT_MESSAGE_FROM_SYSTEM) {
        text = platform::SystemMessageText(messageId);
        if (!*text) text = nullptr;
    }
    if (!text || !buffer) {
        SetLastError(!buffer ? ERROR_INVALID_PARAMETER : ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    std::wstring out = Expand(text, flags, arguments);
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        std::size_t chars = std::max<std::size_t>(out.size() + 1, size);
        auto* block = static_cast<wchar_t*>(LocalAlloc(LMEM_ZEROINIT, chars * sizeof(wchar_t)));
        if (!block) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::wmemcpy(block, out.c_str(), out.size() + 1);
        *reinterpret_cast<LPWSTR*>(buffer) = block;
    } else {
        if (out.size() + 1 > size) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return 0;
        }
        std::wmemcpy(buffer, out.c_str(), out.size() + 1);
    }
    return static_cast<DWORD>(out.size());
}
