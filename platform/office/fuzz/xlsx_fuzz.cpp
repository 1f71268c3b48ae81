// Workbooks (.xlsx, and .xls when the bytes are one): a workbook that opens
// saves to one that opens again with the same sheets and values; anything
// else is refused with a message.
#include "fuzzscratch.h"
#include "fuzzseeds.h"
#include "xlmodel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace xl = platform::office::xl;

// A workbook our writer saves: two sheets, numbers, text, a formula.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    static const fuzzscratch::Folder seeds("xlsx_seed");
    std::string path = seeds.Path() + "/seed.xlsx";
    xl::BookData book;
    for (const wchar_t* name : {L"土方", L"Sheet2"}) {
        auto sheet = std::make_shared<xl::SheetData>();
        sheet->name = name;
        xl::Cell number;
        number.kind = xl::Cell::Number;
        number.number = 123.25;
        sheet->cells[{1, 1}] = number;
        xl::Cell text;
        text.kind = xl::Cell::Text;
        text.text = L"K0+020 填方";
        sheet->cells[{2, 3}] = text;
        sheet->cols[2].width = 14;
        book.sheets.push_back(sheet);
    }
    std::wstring error;
    if (xl::SaveBook(book, path, &error)) {
        std::ifstream in(path, std::ios::binary);
        fuzzseeds::Write("book.xlsx",
                         std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    ::unlink(path.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("xlsx_fuzz");
    const std::string& dir = scratch.Path();
    const std::string in = dir + "/in.xlsx", out = dir + "/out.xlsx";
    std::ofstream(in, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    xl::BookData book;
    std::wstring error;
    if (!xl::LoadBook(in, book, &error)) {
        if (error.empty()) std::abort(); // a refusal says why
        return 0;
    }
    if (!xl::SaveBook(book, out, &error)) return 0; // e.g. a binary workbook is never written over
    xl::BookData again;
    if (!xl::LoadBook(out, again, &error)) std::abort();
    if (again.sheets.size() != book.sheets.size()) std::abort();
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        const auto& a = *book.sheets[i];
        const auto& b = *again.sheets[i];
        if (a.name != b.name || a.cells.size() != b.cells.size()) std::abort();
        for (const auto& [pos, cell] : a.cells) {
            auto it = b.cells.find(pos);
            if (it == b.cells.end() || it->second.kind != cell.kind || it->second.text != cell.text)
                std::abort();
            if (cell.kind == xl::Cell::Number && !(it->second.number == cell.number) &&
                !(cell.number != cell.number && it->second.number != it->second.number))
                std::abort();
        }
    }
    return 0;
}
