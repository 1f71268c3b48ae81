/*
 * Reads and writes encoded text files line by line. The stream reader loads the whole file in its
 * constructor, finds the encoding and splits the lines there; reading then just moves an index
 * over the stored lines. The stream writer encodes each text, gathers the bytes in a fixed buffer
 * and hands them to stdio when the buffer fills or on Flush or Close. ReadTextFileLines filters
 * what a stream reader yields, while WriteTextFileLines bypasses the stream writer and replaces
 * the target with bytes built in memory.
 */
#include "patchkit/textstream.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"

#include <sys/stat.h>

#include <cwctype>

namespace Tarvel {

namespace {

// How the streams read a file: the UTF-16 marks too, and every terminator
// ends a line.
constexpr platform::TextLineRules kStreamRules{true, true};

bool IsRegularFile(const std::string& native) {
    struct stat st{};
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int EncodingCode(platform::TextEncoding encoding) {
    switch (encoding) {
    case platform::TextEncoding::Utf8:
        return kEncodingUtf8;
    case platform::TextEncoding::Utf16LE:
        return kEncodingUtf16LE;
    case platform::TextEncoding::Utf16BE:
        return kEncodingUtf16BE;
    case platform::TextEncoding::Ansi:
        break;
    }
    return kEncodingAnsi;
}

// Any code outside the three marked encodings maps to ANSI, so an unknown number needs no check
// here.
platform::TextEncoding TextEncodingOf(int code) {
    switch (code) {
    case kEncodingUtf8:
        return platform::TextEncoding::Utf8;
    case kEncodingUtf16LE:
        return platform::TextEncoding::Utf16LE;
    case kEncodingUtf16BE:
        return platform::TextEncoding::Utf16BE;
    default:
        return platform::TextEncoding::Ansi;
    }
}

bool IsUtf16(int code) {
    return code == kEncodingUtf16BE || code == kEncodingUtf16LE;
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
    // On a missing file m_bytes stays empty, yet detection and splitting still run: ReadLine then
    // yields the single empty line of an empty file, while ReadToEnd returns false because m_open
    // is false.
    m_open = IsRegularFile(native) && platform::ReadTextFileBytes(native, m_bytes);
    m_encoding = EncodingCode(platform::DetectTextEncoding(m_bytes, kStreamRules));
    m_lines = platform::SplitTextLines(m_bytes, kStreamRules);
}

CStreamReader::~CStreamReader() {
    Close();
}

// Drops the content but keeps m_encoding. With m_lines empty, a later Rewind brings nothing back.
void CStreamReader::Close() {
    m_open = false;
    m_bytes.clear();
    m_lines.clear();
    m_next = 0;
}

void CStreamReader::Rewind() {
    m_next = 0;
}

std::int64_t CStreamReader::Length() const {
    if (!m_open) return 0;
    const auto bytes = static_cast<std::int64_t>(m_bytes.size());
    // The mark is counted too: a UTF-16 file holding a mark and "ab" has 6 bytes and gives 3.
    return IsUtf16(m_encoding) ? bytes / 2 : bytes;
}

const platform::TextLine* CStreamReader::NextLine() {
    // The pointer leads into m_lines and is valid until Close clears them.
    return m_next < m_lines.size() ? &m_lines[m_next++] : nullptr;
}

std::string_view CStreamReader::Bytes(const platform::TextLine& line) const {
    return std::string_view(m_bytes).substr(line.offset, line.bytes);
}

bool CStreamReader::ReadLine(std::wstring& line) {
    line.clear();
    const platform::TextLine* next = NextLine();
    if (!next) return false;
    // ANSI lines are decoded here, not at load, so a SetCodePage made after construction still
    // applies to the lines not yet read.
    line = m_encoding == kEncodingAnsi ? platform::ToWide(Bytes(*next), m_codePage) : next->text;
    return true;
}

bool CStreamReader::ReadLine(std::string& line) {
    line.clear();
    const platform::TextLine* next = NextLine();
    if (!next) return false;
    // ANSI bytes are handed out as they stand in the file, without conversion; for the other
    // encodings the decoded text is converted to m_codePage.
    if (m_encoding == kEncodingAnsi)
        line.assign(Bytes(*next));
    else
        line = platform::FromWide(next->text, m_codePage);
    return true;
}

// Reads from the current line, so lines already taken by ReadLine are left out unless Rewind comes
// first. Lines are joined with CR LF whatever ended them in the file: "a\nb\n" splits into "a",
// "b" and "", and comes back as "a\r\nb\r\n".
bool CStreamReader::ReadToEnd(std::wstring& text) {
    text.clear();
    if (!m_open) return false;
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
    if (!m_open) return false;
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
// Built from the virtual Write and NewLine, so a derived writer that overrides those two needs no
// WriteLine of its own.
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
    // Has to precede the mark below, so that GetEncoding, the mark and the text agree: 0 or 5
    // becomes ANSI in all three.
    if (m_encoding < kEncodingAnsi || m_encoding > kEncodingUtf8) m_encoding = kEncodingAnsi;
    const std::string native = platform::MapPath(path);
    if (!native.empty()) m_file = std::fopen(native.c_str(), "wb");
    if (!m_file) {
        m_good = false;
        return;
    }
    PutBytes(platform::ByteOrderMark(TextEncodingOf(m_encoding)));
}

CStreamWriter::~CStreamWriter() {
    // A virtual call in a destructor doesn't reach further derived classes, so this runs
    // CStreamWriter's own Close, which writes out what is still buffered.
    Close();
}

// m_last is the index of the last buffered byte and -1 means empty, hence the count m_last + 1.
// The buffer is emptied even after a short write; m_good keeps the failure. The bytes go to stdio
// without fflush, so some errors show only at fclose.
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
    // Makes a second Close, such as the destructor's, do nothing, and turns later writes into
    // no-ops. Good is final only after Close, since both the last flush and fclose can clear it.
    m_file = nullptr;
}

void CStreamWriter::PutBytes(std::string_view bytes) {
    if (!m_file) return;
    for (char byte : bytes) {
        // With m_last at 4095 the 4096-byte buffer is full; Flush sets it back to -1 and the byte
        // lands at index 0.
        if (m_last + 1 >= static_cast<int>(sizeof m_buffer)) Flush();
        m_buffer[++m_last] = static_cast<unsigned char>(byte);
    }
}

void CStreamWriter::Write(const std::wstring& text) {
    if (!m_file) return;
    bool usedDefault = false;
    PutBytes(platform::EncodeText(text, TextEncodingOf(m_encoding), m_codePage, &usedDefault));
    // Sticky: once set, later texts that convert fully do not clear it.
    if (m_useDefaultChar && usedDefault) m_usedDefaultChar = true;
}

void CStreamWriter::NewLine() {
    Write(L"\r\n");
}

// ---- files -----------------------------------------------------------------

bool ReadTextFileLines(const std::wstring& path, std::vector<std::wstring>& lines, const wchar_t* commentPrefix,
                       bool skipBlank) {
    // Checked first because a reader on a missing file still yields one empty line, which would be
    // appended and reported as success.
    if (!IsRegularFile(platform::MapPath(path))) return false;
    CStreamReader reader(path);
    const std::wstring prefix = commentPrefix ? commentPrefix : L"";
    std::wstring line;
    while (reader.ReadLine(line)) {
        // The trimmed line is what gets stored. Left trimming happens only here, so with the
        // prefix ";" the line "  ;x" is dropped when skipBlank is set and kept when it is not.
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
    if (encoding < kEncodingAnsi || encoding > kEncodingUtf8) encoding = kEncodingAnsi;
    // The whole file is made in memory, then saved over the old one.
    const platform::TextEncoding form = TextEncodingOf(encoding);
    std::string bytes(platform::ByteOrderMark(form));
    // The last line gets its CR LF too, so {"a"} reads back as "a" and "" unless skipBlank is set.
    for (const auto& line : lines) bytes += platform::EncodeText(line + L"\r\n", form);
    return platform::ReplaceFileContents(native, bytes);
}

} // namespace Tarvel
