#include "base/textlines.h"

#include "base/codepage.h"

#include <cstdio>
#include <memory>

namespace platform {

namespace {

bool HasByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}

} // namespace

std::vector<TextLine> SplitTextLines(std::string_view bytes) {
    const bool utf8 = HasByteOrderMark(bytes);
    std::size_t offset = utf8 ? kUtf8ByteOrderMark.size() : 0;
    bytes.remove_prefix(offset);
    std::vector<TextLine> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        const std::size_t taken = end == std::string_view::npos ? bytes.size() : end + 1;
        bytes.remove_prefix(taken);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        lines.push_back({utf8 ? Utf8ToWide(raw) : AnsiToWide(raw), raw.size(), offset});
        offset += taken;
    }
    return lines;
}

std::string ReplaceTextLine(std::string_view bytes, const TextLine& line, std::wstring_view text) {
    std::string out(bytes);
    out.replace(line.offset, line.bytes, HasByteOrderMark(bytes) ? WideToUtf8(text) : WideToAnsi(text));
    return out;
}

bool ReadTextFileLines(const std::string& nativePath, std::vector<TextLine>& lines) {
    lines.clear();
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(nativePath.c_str(), "rb"));
    if (!file) return false;
    std::string bytes;
    char chunk[65536];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0)
        bytes.append(chunk, got);
    if (std::ferror(file.get())) return false; // a folder, or the read failed
    lines = SplitTextLines(bytes);
    return true;
}

bool FileHasUtf8Mark(const std::string& nativePath) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(nativePath.c_str(), "rb"));
    if (!file) return false;
    char head[kUtf8ByteOrderMark.size()] = {};
    const std::size_t got = std::fread(head, 1, sizeof(head), file.get());
    return HasByteOrderMark(std::string_view(head, got));
}

bool EncodeTextFile(std::wstring_view text, bool utf8, std::string& bytes, std::string_view lineEnd) {
    bytes.clear();
    if (utf8) {
        std::string encoded = WideToUtf8(text);
        if (Utf8ToWide(encoded) != text) return false;
        bytes.assign(kUtf8ByteOrderMark);
        bytes += encoded;
        return true;
    }
    std::string encoded = WideToAnsi(text);
    if (AnsiToWide(encoded) != text) return false;
    if (HasByteOrderMark(encoded)) bytes.assign(lineEnd);
    bytes += encoded;
    return true;
}

} // namespace platform
