// The title-frame module's own files on any bytes: the first byte picks the
// file (even: the title-block items "tqset.cfg", odd: the project's last
// frame choice "pretkcs.txt"), the rest is the file. Nothing may crash,
// hang or leak. What reads is saved over the file and read again: the same
// items, the same choice (its numbers with the decimals of the data line),
// or the save is refused and the file stays as it was.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "titleframes/fill/tqitems.h"
#include "titleframes/frames/tkdraw.h"

#include "roadstore/curprj.h"

#include "base/interaction.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::string& Dir() {
    static const fuzzscratch::Folder dir("titleframefiles_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The items field by field, the height exactly (an empty text is "*").
std::wstring ItemLines(const titleframes::TqItemTable& table) {
    std::wstring text;
    for (const auto& items : table) {
        for (const titleframes::TqItem& item : items) {
            wchar_t numbers[128];
            std::swprintf(numbers, 128, L"%a|%d", item.height, item.color);
            for (const CString* field : {&item.name, &item.text, &item.upperLeft, &item.lowerRight, &item.align,
                                         &item.offset})
                text += std::wstring(field == &item.text && field->IsEmpty() ? L"*" : field->GetString()) + L"|";
            text += std::wstring(numbers) + L"\n";
        }
        text += L"--\n";
    }
    return text;
}

void Items(const std::string& bytes) {
    const std::string path = Dir() + "/tqset.cfg";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    titleframes::TqItemTable read;
    if (!titleframes::ReadTqItems(Wide(path), read)) return;
    if (!titleframes::WriteTqItems(Wide(path), read)) {
        if (Bytes(path) != bytes) std::abort();
        return;
    }
    titleframes::TqItemTable back;
    if (!titleframes::ReadTqItems(Wide(path), back) || ItemLines(back) != ItemLines(read)) {
        fuzzseeds::Dump("read.cfg", bytes);
        fuzzseeds::Dump("tqset.cfg", Bytes(path));
        std::abort();
    }
}

// A number as the data line keeps it.
std::wstring Kept(const wchar_t* format, double value) {
    wchar_t text[512];
    std::swprintf(text, 512, format, value);
    return text;
}

void FrameChoice(const std::string& bytes) {
    const std::string path = Dir() + "/pretkcs.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    titleframes::tagTkDrawParams read;
    if (!titleframes::ReadPreTk(read)) return;
    if (!titleframes::WritePreTk(read)) {
        if (Bytes(path) != bytes) std::abort();
        return;
    }
    titleframes::tagTkDrawParams back;
    if (!titleframes::ReadPreTk(back) || back.size != read.size || back.orientation != read.orientation ||
        back.titleBlockKind != read.titleBlockKind ||
        Kept(L"%.3f", back.extension) != Kept(L"%.3f", read.extension) ||
        Kept(L"%.1f", back.length) != Kept(L"%.1f", read.length) ||
        Kept(L"%.1f", back.width) != Kept(L"%.1f", read.width)) {
        fuzzseeds::Dump("read.txt", bytes);
        fuzzseeds::Dump("pretkcs.txt", Bytes(path));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ofstream(Dir() + "/P.dlproj") << "<project/>";
    DL::SetCurPrj(Wide(Dir() + "/P.dlproj"));
    std::string items = "1\r\n\xCD\xBC\xC3\xFB * 10.00,30.00 80.00,20.00 MC 0.0,0.0 3.5 7\r\n\r\n"
                        "1\r\n\"a b\" \"x\\\"y\" 0,0 1,1 MC 0,0 1.25 2\r\n\r\n";
    for (int kind = 2; kind < titleframes::kTqKinds; ++kind)
        items += "0\r\n\r\n";
    fuzzseeds::Write("tqset.cfg", std::string(1, '\0') + items);
    fuzzseeds::Write("pretkcs.txt", std::string(1, '\1') +
                                        ";; comment\r\n(\"A1\" \"0.500\" \"1261.5\" \"594.0\" \"3\" \"\xC1\xA2\xCA\xBD\")\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    platform::Interaction::Instance().Reset(); // message boxes answer as Esc
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0)
        Items(bytes);
    else
        FrameChoice(bytes);
    return 0;
}
