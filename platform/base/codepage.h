// Code pages: the process's ANSI code page and conversions between wide text
// (32-bit wchar_t, one code point per unit), the multibyte code pages and
// UTF-16.
//
// The ANSI code page is 936 (GBK) unless the environment variable
// SUITE_ANSI_CODEPAGE names another one when it is first asked for, or
// SetAnsiCodePage changes it. CP_ACP and CP_THREAD_ACP mean that code page;
// CP_OEMCP means 936 when the ANSI code page is 936, else 437.
//
// Supported code pages: 936 (GBK, 0x80 is the euro sign), 54936 (GB18030),
// 1252 and the other Windows single-byte pages 874 and 1250-1258, 437, 850,
// 932, 949, 950, 20127 (US-ASCII), 28591-28599 and 28605 (ISO 8859 parts 1-9
// and 15), and 65001 (UTF-8).
// The Windows pages (all but 54936 and ISO 8859) convert by Windows' own
// tables, kept in the codec (codepagedata.cpp): each byte or pair is one
// character, nothing is composed or held back. 950 is Windows' Big5, with
// the characters its table adds to Big5. The user-defined areas of the
// double-byte pages read as the private-use characters Windows gives them
// and write back to their pairs (936: AAA1-AFFE from U+E000, F8A1-FEFE from
// U+E234, A140-A7A0 from U+E4C6, the other pairs GBK leaves free from
// U+E766; 932: F040-F9FC; 949: C9A1-C9FE, FEA1-FEFE; 950: FA40-FEFE,
// 8E40-A0FE, 8140-8DFE, C6A1-C8FE). A character a table has at two places
// is written as Windows writes it.
//
// Characters that do not convert (the documented choice of this platform):
// - wide to multibyte: a character the code page lacks becomes the default
//   character "?" (or the caller's default character); for UTF-8 a lone
//   surrogate or a value above U+10FFFF becomes U+FFFD. A high surrogate
//   followed by a low one (UTF-16 units kept in wchar_t) is joined first.
// - multibyte to wide: an invalid or incomplete sequence becomes U+FFFD: for
//   UTF-8 one per maximal invalid subpart; for a double-byte page one for a
//   lead byte and a byte of its trail range that together have no character
//   (both bytes), and one for a lead byte followed by any other byte or by
//   nothing, the byte after it then read on its own; for GB18030 one per
//   unit of valid form without a character, else one per byte; for the
//   single-byte pages one per byte without a character (for 1252, the five
//   bytes the page leaves undefined map to U+0081, U+008D, U+008F, U+0090
//   and U+009D, as Windows does).
// UTF-16 forms: lone surrogates pass through unchanged in both directions.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <string>
#include <string_view>

namespace platform {

// The process's ANSI code page.
UINT AnsiCodePage();
// Changes the ANSI code page; false (and no change) for an unsupported one.
// 0 restores the default (the environment variable, else 936).
bool SetAnsiCodePage(UINT codePage);
UINT OemCodePage();
// CP_ACP, CP_THREAD_ACP and CP_OEMCP resolved to a number; others unchanged.
UINT ResolveCodePage(UINT codePage);
bool IsSupportedCodePage(UINT codePage);

// Multibyte text in `codePage` (CP_ACP: the ANSI code page) to wide text. An
// unsupported code page converts as the ANSI code page.
std::wstring ToWide(std::string_view text, UINT codePage = 0);
// Wide text to `codePage`; `usedDefault`, when given, tells whether some
// character was replaced by the default character.
std::string FromWide(std::wstring_view text, UINT codePage = 0, bool* usedDefault = nullptr);

// The length in bytes of the character at the start of `text` as ToWide
// reads it in `codePage` (a byte or sequence that becomes one U+FFFD counts
// as one character); 0 for empty text.
std::size_t CharacterLength(std::string_view text, UINT codePage = 0);

inline std::wstring AnsiToWide(std::string_view text) {
    return ToWide(text, 0);
}
inline std::string WideToAnsi(std::wstring_view text) {
    return FromWide(text, 0);
}

// UTF-8: the one encoder and decoder of the platform. Valid UTF-8 here is
// RFC 3629's: no overlong forms, no surrogates (U+D800-U+DFFF), nothing above
// U+10FFFF, no truncated sequence.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// Strict decoding: false (and `out` incomplete) when `text` is not valid UTF-8.
bool StrictUtf8ToWide(std::string_view text, std::wstring& out);
// Whether `text` is valid UTF-8; `firstInvalid` receives the offset of the
// first byte of the first invalid sequence.
bool IsValidUtf8(std::string_view text, std::size_t* firstInvalid = nullptr);
// The code point of the UTF-8 sequence at `pos` (pos < text.size()), with
// `pos` moved past it; for an invalid or truncated sequence kUtf8Invalid, with
// `pos` moved past its maximal invalid subpart (at least one byte).
inline constexpr char32_t kUtf8Invalid = 0xFFFFFFFF;
char32_t NextUtf8(std::string_view text, std::size_t& pos);
// Appends one code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// UTF-16 (code units) and UTF-16LE (bytes), for the stored and exchanged forms
// that are UTF-16: archives, shared memory, copy-data payloads, digests.
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);
// Little-endian bytes, without a terminator; an odd last byte is ignored.
std::string WideToUtf16LE(std::wstring_view text);
std::wstring Utf16LEToWide(const void* bytes, std::size_t byteCount);
// The number of UTF-16 units `text` takes (characters above U+FFFF count 2).
std::size_t Utf16Length(std::wstring_view text);

} // namespace platform

// The Win32 conversion functions, with their platform semantics: lengths in
// units of the input (-1: up to and including the terminating NUL, which is
// then converted and counted too); an output size of 0 asks for the size
// needed; a too small output buffer fails with ERROR_INSUFFICIENT_BUFFER;
// failure returns 0 (and sets the last error when platform/win is loaded).
// MB_ERR_INVALID_CHARS makes an invalid input sequence fail
// (ERROR_NO_UNICODE_TRANSLATION); for CP_UTF8 the default-character
// arguments must be null.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByte, int multiByteCount, LPWSTR wide,
                        int wideCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int wideCount, LPSTR multiByte,
                        int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar);
UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

#pragma GCC visibility pop
