#include "base/textlines.h"

#include "base/codepage.h"

#include <cstdio>
#include <memory>

namespace platform {

std::vector<TextLine> SplitTextLines(std::string_view bytes) {
    const bool utf8 = bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
    if (utf8) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    std::vector<TextLine> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view raw = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        lines.push_back({utf8 ? Utf8ToWide(raw) : AnsiToWide(raw), raw.size()});
    }
    return lines;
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

} // namespace platform
