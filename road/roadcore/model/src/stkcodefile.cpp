#include "roadcore/model/stkcodefile.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace DL {

namespace {

constexpr std::size_t kCodeBytes = 8;
constexpr std::size_t kNameBytes = 32;
constexpr std::size_t kRecordBytes = kCodeBytes + kNameBytes;

// The field's text: its bytes up to the first zero, or all of them.
std::wstring FieldText(const char* field, std::size_t size) {
    const void* zero = std::memchr(field, 0, size);
    const std::size_t length = zero != nullptr ? static_cast<const char*>(zero) - field : size;
    return platform::AnsiToWide(std::string_view(field, length));
}

// The text's ANSI bytes, whole characters only, as many as leave room for
// the zero byte of a field of `size` bytes, then zeros to the field's end.
void PutField(std::string& out, const wchar_t* text, std::size_t size) {
    std::string bytes;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        const std::string one = platform::WideToAnsi(std::wstring_view(p, 1));
        if (bytes.size() + one.size() > size - 1) break;
        bytes += one;
    }
    bytes.resize(size, '\0');
    out += bytes;
}

} // namespace

bool ReadStake(const wchar_t* path, KvStakeArray& records) {
    if (path == nullptr) return false;
    const std::string native = platform::MapPath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(native, error)) return false;
    std::ifstream in(native, std::ios::binary);
    if (!in) return false;
    char record[kRecordBytes];
    while (in.read(record, kRecordBytes)) {
        KvStake stake(FieldText(record, kCodeBytes).c_str(),
                      FieldText(record + kCodeBytes, kNameBytes).c_str());
        records.Add(stake);
    }
    return true;
}

bool WriteStake(const wchar_t* path, const KvStakeArray& records) {
    if (path == nullptr) return false;
    std::string content;
    content.reserve(kRecordBytes * static_cast<std::size_t>(records.GetSize()));
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        PutField(content, records[i].StakeCode, kCodeBytes);
        PutField(content, records[i].RoadName, kNameBytes);
    }
    return platform::ReplaceFileContents(platform::MapPath(path), content);
}

} // namespace DL
