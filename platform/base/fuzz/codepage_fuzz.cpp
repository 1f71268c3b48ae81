// The code-page conversions: the first byte of an input picks one of the
// supported code pages, the rest is text in it. Decoding reads only the
// bytes it is given (each input sits in a buffer of its own size, so
// AddressSanitizer sees a read past it), makes no more characters than
// bytes, agrees with the Win32 entry and with reading the text one
// character at a time (CharacterLength); text that decodes without a
// replacement encodes back to the same bytes, or, in 932 and 950, to the
// spelling Windows writes for a character the table has twice.
#include "base/codepage.h"
#include "base/winconst.h"
#include "fuzzseeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::vector<UINT>& supportedPages() {
    static const std::vector<UINT> pages = [] {
        std::vector<UINT> found;
        for (UINT cp = CP_THREAD_ACP + 1; cp < 0x10000; ++cp)
            if (IsValidCodePage(cp)) found.push_back(cp);
        return found;
    }();
    return pages;
}

void check(bool ok, const char* what, std::string_view input) {
    if (ok) return;
    fuzzseeds::Dump("input.bin", input);
    fuzzseeds::Dump("failed.txt", what);
    std::abort();
}

} // namespace

// For each code page: Chinese text of the suite's files, the sequences
// around bad pairs and user-defined areas, and each page's upper half.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    const std::vector<UINT>& pages = supportedPages();
    const std::wstring text = L"桩号 K0+100.000|左侧 1.5%，道路\r\n";
    std::string upper;
    for (int b = 0x80; b < 0x100; ++b)
        upper += static_cast<char>(b);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string tag(1, static_cast<char>(i));
        const std::string name = std::to_string(pages[i]);
        fuzzseeds::Write(name + "-text", tag + platform::FromWide(text, pages[i]));
        fuzzseeds::Write(name + "-upper", tag + upper);
        fuzzseeds::Write(name + "-pairs", tag + "\xA1\x81|\xAA\xA1\xA2\xE8,12\x81\x30\xF9\xF9\xC6\xA1" + "A\xE0");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<UINT>& pages = supportedPages();
    const UINT cp = pages[data[0] % pages.size()];
    const std::size_t n = size - 1;
    // A buffer exactly the input's size: no terminator to lean on.
    std::unique_ptr<char[]> own(new char[n ? n : 1]);
    std::copy(data + 1, data + size, own.get());
    const std::string_view bytes(own.get(), n);

    const std::wstring wide = platform::ToWide(bytes, cp);
    check(wide.size() <= n, "more characters than bytes", bytes);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < n; ++characters) {
        const std::size_t length = platform::CharacterLength(bytes.substr(at), cp);
        check(length >= 1 && length <= n - at, "character length", bytes);
        check(characters < wide.size() && platform::ToWide(bytes.substr(at, length), cp) == wide.substr(characters, 1),
              "one character at a time", bytes);
        at += length;
    }
    check(characters == wide.size(), "as many characters one at a time", bytes);
    if (n == 0) return 0;

    const int count = static_cast<int>(n);
    const int needed = MultiByteToWideChar(cp, 0, own.get(), count, nullptr, 0);
    check(needed == static_cast<int>(wide.size()), "size query", bytes);
    std::vector<wchar_t> buf(wide.size());
    check(MultiByteToWideChar(cp, 0, own.get(), count, buf.data(), needed) == needed &&
              std::wstring(buf.begin(), buf.end()) == wide,
          "MultiByteToWideChar", bytes);

    // Without a replacement the text writes back.
    const DWORD strictFlag = MB_ERR_INVALID_CHARS;
    if (MultiByteToWideChar(cp, strictFlag, own.get(), count, buf.data(), needed) != needed) return 0;
    bool usedDefault = true;
    const std::string back = platform::FromWide(wide, cp, &usedDefault);
    check(!usedDefault, "a decoded character does not encode", bytes);
    if (back != bytes) {
        check(cp == 932 || cp == 950, "encodes to other bytes", bytes);
        check(platform::ToWide(back, cp) == wide && platform::FromWide(wide, cp) == back,
              "the other spelling reads as the same text", bytes);
    }
    return 0;
}
