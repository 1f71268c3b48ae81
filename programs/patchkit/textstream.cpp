#include "patchkit/textstream.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace Tarvel {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kGather = 4095;

bool IsLineEnd(char32_t c) {
    return c == U'\r' || c == U'\n';
}

void TrimRight(std::wstring& s) {
    while (!s.empty() && std::iswspace(static_cast<wint_t>(s.back()))) s.pop_back();
}

void TrimBoth(std::wstring& s) {
    TrimRight(s);
    std::size_t first = 0;
    while (first < s.size() && std::iswspace(static_cast<wint_t>(s[first]))) ++first;
    s.erase(0, first);
}

} // namespace

// ---- readers ---------------------------------------------------------------

CTextReader::~CTextReader() = default;
void CTextReader::Close() {}
bool CTextReader::ReadLine(std::wstring&) {
    return false;
}
bool CTextReader::ReadToEnd(std::wstring&) {
    return false;
}

CNullTextReader::~CNullTextReader() = default;

CNullTextReader& CNullTextReader::Instance() {
    static CNullTextReader instance;
    return instance;
}

CStreamReader::CStreamReader(const std::wstring& path) {
    const std::string native = platform::MapPath(path);
    if (!native.empty()) {
        struct stat st{};
        if (::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode)) m_file = std::fopen(native.c_str(), "rb");
    }
    DetectEncoding();
}

CStreamReader::~CStreamReader() {
    Close();
}

void CStreamReader::Close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

void CStreamReader::Rewind() {
    if (m_file) std::rewind(m_file);
    m_firstLine = true;
    m_pushedBack = false;
    m_pushed = 0;
    m_unitPending = false;
    m_pendingUnit = 0;
    m_eof = false;
    m_bufferCount = 0;
    m_bufferIndex = -1;
}

void CStreamReader::DetectEncoding() {
    Rewind();
    const int a = NextByte();
    const int b = NextByte();
    if (a == 0xFF && b == 0xFE) {
        m_encoding = kEncodingUtf16LE;
    } else if (a == 0xFE && b == 0xFF) {
        m_encoding = kEncodingUtf16BE;
    } else if (a == 0xEF && b == 0xBB && NextByte() == 0xBF) {
        m_encoding = kEncodingUtf8;
    } else {
        m_encoding = kEncodingAnsi;
        Rewind();
        return;
    }
    // Reading goes on after the mark, as on a fresh file.
    m_firstLine = true;
    m_eof = false;
}

std::int64_t CStreamReader::Length() const {
    if (!m_file) return 0;
    struct stat st{};
    if (::fstat(::fileno(m_file), &st) != 0) return 0;
    const std::int64_t bytes = st.st_size;
    return m_encoding == kEncodingUtf16BE || m_encoding == kEncodingUtf16LE ? bytes / 2 : bytes;
}

int CStreamReader::NextByte() {
    if (m_bufferIndex + 1 >= m_bufferCount) {
        m_bufferCount = m_file ? static_cast<int>(std::fread(m_buffer, 1, sizeof m_buffer, m_file)) : 0;
        m_bufferIndex = -1;
        if (m_bufferCount <= 0) {
            m_bufferCount = 0;
            m_eof = true;
            return 0;
        }
    }
    return m_buffer[++m_bufferIndex];
}

char32_t CStreamReader::NextUnit() {
    if (m_encoding == kEncodingUtf8) {
        const int first = NextByte();
        if (m_eof) return 0;
        int ones = 0;
        while (ones < 8 && (first & (0x80 >> ones))) ++ones;
        auto more = [this] { return static_cast<char32_t>(NextByte() & 0x3F); };
        switch (ones) {
        case 0:
            return static_cast<char32_t>(first);
        case 2: {
            const char32_t second = more();
            return ((static_cast<char32_t>(first) << 6) & 0x7FF) | second;
        }
        case 3: {
            const char32_t second = more();
            const char32_t third = more();
            return ((static_cast<char32_t>(first) << 12) | (second << 6) | third) & 0xFFFF;
        }
        case 4: {
            const char32_t second = more();
            const char32_t third = more();
            const char32_t fourth = more();
            const char32_t c = ((static_cast<char32_t>(first) & 0x07) << 18) | (second << 12) | (third << 6) | fourth;
            return c < 0x10000 || c > 0x10FFFF ? kReplacement : c;
        }
        default:
            return kReplacement;
        }
    }
    const int a = NextByte();
    const int b = NextByte();
    if (m_eof) return 0;
    return m_encoding == kEncodingUtf16BE ? static_cast<char32_t>((a << 8) | b)
                                          : static_cast<char32_t>((b << 8) | a);
}

char32_t CStreamReader::TakeUnit() {
    if (!m_unitPending) return NextUnit();
    m_unitPending = false;
    return m_pendingUnit;
}

char32_t CStreamReader::NextChar() {
    if (m_pushedBack) {
        m_pushedBack = false;
        return m_pushed;
    }
    if (m_encoding == kEncodingAnsi) return static_cast<char32_t>(NextByte());
    if (m_encoding == kEncodingUtf8) return NextUnit();
    const char32_t unit = TakeUnit();
    if (m_eof) return unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) return kReplacement;
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    // A high surrogate: combined with the low half that follows it. Any
    // other unit after it is read again as a character of its own (another
    // high surrogate may begin a pair), and the unpaired one is replaced.
    const char32_t low = NextUnit();
    if (m_eof) return kReplacement;
    if (low >= 0xDC00 && low <= 0xDFFF) return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    m_unitPending = true;
    m_pendingUnit = low;
    return kReplacement;
}

bool CStreamReader::ReadWideLine(std::wstring& line) {
    line.clear();
    if (m_eof) return false;
    char32_t c = NextChar();
    if (m_firstLine) {
        m_firstLine = false;
    } else {
        if (c == U'\r') c = NextChar();
        if (c == U'\n') c = NextChar();
    }
    std::wstring gathered;
    while (!m_eof && !IsLineEnd(c)) {
        gathered.push_back(static_cast<wchar_t>(c));
        if (gathered.size() == kGather) {
            line += gathered;
            gathered.clear();
        }
        c = NextChar();
    }
    line += gathered;
    m_pushedBack = !m_eof;
    m_pushed = c;
    return true;
}

bool CStreamReader::ReadNarrowLine(std::string& line) {
    std::wstring wide;
    line.clear();
    if (!ReadWideLine(wide)) return false;
    line.reserve(wide.size());
    for (wchar_t c : wide) line.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return true;
}

bool CStreamReader::ReadLine(std::wstring& line) {
    if (m_encoding != kEncodingAnsi) return ReadWideLine(line);
    std::string narrow;
    if (!ReadNarrowLine(narrow)) {
        line.clear();
        return false;
    }
    line = platform::ToWide(narrow, m_codePage);
    return true;
}

bool CStreamReader::ReadLine(std::string& line) {
    if (m_encoding == kEncodingAnsi) return ReadNarrowLine(line);
    std::wstring wide;
    if (!ReadWideLine(wide)) {
        line.clear();
        return false;
    }
    line = platform::FromWide(wide, m_codePage);
    return true;
}

bool CStreamReader::ReadToEnd(std::wstring& text) {
    text.clear();
    if (!m_file) return false;
    text.reserve(static_cast<std::size_t>(Length()) + 2);
    std::wstring line;
    for (bool first = true; ReadLine(line); first = false) {
        if (!first) text += L"\r\n";
        text += line;
    }
    return true;
}

bool CStreamReader::ReadToEnd(std::string& text) {
    text.clear();
    if (!m_file) return false;
    text.reserve(static_cast<std::size_t>(Length()) + 2);
    std::string line;
    for (bool first = true; ReadLine(line); first = false) {
        if (!first) text += "\r\n";
        text += line;
    }
    return true;
}

// ---- writers ---------------------------------------------------------------

CTextWriter::~CTextWriter() = default;
void CTextWriter::Flush() {}
void CTextWriter::Close() {
    Flush();
}
void CTextWriter::Write(const std::wstring&) {}
void CTextWriter::WriteLine(const std::wstring& text) {
    Write(text);
    NewLine();
}
void CTextWriter::NewLine() {
    Write(L"\r\n");
}

CNullTextWriter& CNullTextWriter::Instance() {
    static CNullTextWriter instance;
    return instance;
}

CStreamWriter::CStreamWriter(const std::wstring& path, bool, int encoding) : m_encoding(encoding) {
    if (m_encoding < kEncodingAnsi || m_encoding > kEncodingUtf8) m_encoding = kEncodingAnsi;
    const std::string native = platform::MapPath(path);
    if (!native.empty()) m_file = std::fopen(native.c_str(), "wb");
    Start();
}

CStreamWriter::CStreamWriter(std::FILE* file, int encoding) : m_encoding(encoding), m_file(file) {
    if (m_encoding < kEncodingAnsi || m_encoding > kEncodingUtf8) m_encoding = kEncodingAnsi;
    Start();
}

void CStreamWriter::Start() {
    if (!m_file) {
        m_good = false;
        return;
    }
    if (m_encoding == kEncodingUtf16BE || m_encoding == kEncodingUtf16LE) {
        PutUnit(0xFEFF);
    } else if (m_encoding == kEncodingUtf8) {
        PutByte(0xEF);
        PutByte(0xBB);
        PutByte(0xBF);
    }
}

CStreamWriter::~CStreamWriter() {
    Close();
}

void CStreamWriter::Flush() {
    if (!m_file || m_last < 0) return;
    const std::size_t count = static_cast<std::size_t>(m_last + 1);
    if (std::fwrite(m_buffer, 1, count, m_file) != count) m_good = false;
    m_last = -1;
}

void CStreamWriter::Close() {
    if (!m_file) return;
    Flush();
    if (std::fclose(m_file) != 0) m_good = false;
    m_file = nullptr;
}

void CStreamWriter::PutByte(unsigned char byte) {
    if (!m_file) return;
    if (m_last + 1 >= static_cast<int>(sizeof m_buffer)) Flush();
    m_buffer[++m_last] = byte;
}

void CStreamWriter::PutUnit(char16_t unit) {
    const auto high = static_cast<unsigned char>(unit >> 8);
    const auto low = static_cast<unsigned char>(unit & 0xFF);
    if (m_encoding == kEncodingUtf16BE) {
        PutByte(high);
        PutByte(low);
    } else {
        PutByte(low);
        PutByte(high);
    }
}

void CStreamWriter::PutChar(char32_t c) {
    // A surrogate is half of a character: alone it is no text to write.
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    if (m_encoding == kEncodingUtf8) {
        if (c < 0x80) {
            PutByte(static_cast<unsigned char>(c));
        } else if (c < 0x800) {
            PutByte(static_cast<unsigned char>(0xC0 | (c >> 6)));
            PutByte(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            PutByte(static_cast<unsigned char>(0xE0 | (c >> 12)));
            PutByte(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            PutByte(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else if (c <= 0x10FFFF) {
            PutByte(static_cast<unsigned char>(0xF0 | (c >> 18)));
            PutByte(static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F)));
            PutByte(static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F)));
            PutByte(static_cast<unsigned char>(0x80 | (c & 0x3F)));
        } else {
            PutChar(kReplacement);
        }
        return;
    }
    if (c < 0x10000) {
        PutUnit(static_cast<char16_t>(c));
    } else if (c <= 0x10FFFF) {
        const char32_t v = c - 0x10000;
        PutUnit(static_cast<char16_t>(0xD800 + (v >> 10)));
        PutUnit(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        PutUnit(static_cast<char16_t>(kReplacement));
    }
}

void CStreamWriter::Write(const std::wstring& text) {
    if (!m_file) return;
    if (m_encoding == kEncodingAnsi) {
        bool usedDefault = false;
        const std::string bytes = platform::FromWide(text, m_codePage, &usedDefault);
        if (m_useDefaultChar && usedDefault) m_usedDefaultChar = true;
        for (char b : bytes) PutByte(static_cast<unsigned char>(b));
        return;
    }
    for (wchar_t c : text) PutChar(static_cast<char32_t>(c));
}

void CStreamWriter::NewLine() {
    if (m_encoding == kEncodingAnsi) {
        PutByte('\r');
        PutByte('\n');
        return;
    }
    PutChar(U'\r');
    PutChar(U'\n');
}

// ---- files -----------------------------------------------------------------

bool ReadTextFileLines(const std::wstring& path, std::vector<std::wstring>& lines, const wchar_t* commentPrefix,
                       bool skipBlank) {
    const std::string native = platform::MapPath(path);
    struct stat st{};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    CStreamReader reader(path);
    const std::wstring prefix = commentPrefix ? commentPrefix : L"";
    std::wstring line;
    while (reader.ReadLine(line)) {
        if (skipBlank) {
            TrimBoth(line);
            if (line.empty()) continue;
        }
        if (!prefix.empty()) {
            TrimRight(line);
            if (line.compare(0, prefix.size(), prefix) == 0) continue;
        }
        lines.push_back(line);
    }
    return true;
}

bool WriteTextFileLines(const std::wstring& path, const std::vector<std::wstring>& lines, int encoding) {
    const std::string native = platform::MapPath(path);
    if (native.empty()) return false;
    // The file's bytes are made in memory, then saved as a whole.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* memory = open_memstream(&data, &size);
    if (!memory) return false;
    bool good;
    {
        CStreamWriter writer(memory, encoding);
        for (const auto& line : lines) writer.WriteLine(line);
        writer.Close();
        good = writer.Good();
    }
    const std::string bytes(data ? data : "", size);
    std::free(data);
    return good && platform::ReplaceFileContents(native, bytes);
}

} // namespace Tarvel
