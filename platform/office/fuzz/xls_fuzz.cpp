// Excel 97-2003 (.xls) workbooks, read only: any bytes are read or refused
// with a message, within the cell budget.
#include "fuzzscratch.h"
#include "xlmodel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace xl = platform::office::xl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzscratch::Folder scratch("xls_fuzz");
    const std::string& dir = scratch.Path();
    const std::string in = dir + "/in.xls";
    std::ofstream(in, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    xl::BookData book;
    std::wstring error;
    if (!xl::LoadXlsBook(in, book, &error) && error.empty()) std::abort();
    return 0;
}
