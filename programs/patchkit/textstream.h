// Text files with encodings: a reader that finds a file's encoding from its
// byte-order mark and hands out lines, a writer that makes a file in a chosen
// encoding with its mark, the abstract reader and writer with do-nothing
// kinds, and two functions that read a text file into lines and write lines
// back.
//
// Encodings: 1 ANSI (the reader's or writer's code page, by default the
// process's ANSI code page, GBK), 2 UTF-16 big-endian (FE FF), 3 UTF-16
// little-endian (FF FE), 4 UTF-8 (EF BB BF). A file without one of the three
// marks is ANSI, UTF-8 without its mark included.
//
// The bytes are read and written by the platform's text lines
// (base/textlines.h) under the streams' rules: CR LF, a lone CR and a lone LF
// each end a line, a file that ends with a terminator gives one more, empty,
// line, and an empty file one empty line. A wide character is one code
// point: a character beyond U+FFFF is one unit, written as four UTF-8 bytes
// or as a UTF-16 surrogate pair and read back as one character; a surrogate
// without its other half reads and writes as U+FFFD. Paths are Windows paths
// (through the path mapper). A reader whose file cannot be opened reads as
// an empty file; a writer whose file cannot be created writes nothing
// (IsOpen is false).
#pragma once
#pragma GCC visibility push(default)

#include "base/textlines.h"
#include "base/wintypes.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvel {

inline constexpr int kEncodingAnsi = 1;
inline constexpr int kEncodingUtf16BE = 2;
inline constexpr int kEncodingUtf16LE = 3;
inline constexpr int kEncodingUtf8 = 4;

class CTextReader {
public:
    CTextReader() = default;
    CTextReader(const CTextReader&) = delete;
    CTextReader& operator=(const CTextReader&) = delete;
    virtual ~CTextReader();
    virtual void Close();
    virtual bool ReadLine(std::wstring& line);
    virtual bool ReadToEnd(std::wstring& text);
};

class CNullTextReader : public CTextReader {
public:
    ~CNullTextReader() override;
    // The shared instance, made on first request.
    static CNullTextReader& Instance();
};

class CStreamReader : public CTextReader {
public:
    explicit CStreamReader(const std::wstring& path);
    ~CStreamReader() override;
    void Close() override;
    bool ReadLine(std::wstring& line) override;
    bool ReadToEnd(std::wstring& text) override;
    bool ReadLine(std::string& line);
    bool ReadToEnd(std::string& text);
    // Back to the first byte, as a freshly opened file.
    void Rewind();
    // The file's length in bytes, halved for the UTF-16 encodings.
    std::int64_t Length() const;
    int GetEncoding() const { return m_encoding; }
    bool IsOpen() const { return m_open; }
    // The code page of ANSI text (0: the process's ANSI code page).
    void SetCodePage(UINT codePage) { m_codePage = codePage; }

private:
    // The next line, null after the last.
    const platform::TextLine* NextLine();
    // A line's bytes as the file has them.
    std::string_view Bytes(const platform::TextLine& line) const;

    int m_encoding = kEncodingAnsi;
    bool m_open = false;
    std::string m_bytes;
    std::vector<platform::TextLine> m_lines;
    std::size_t m_next = 0;
    UINT m_codePage = 0;
};

class CTextWriter {
public:
    CTextWriter() = default;
    CTextWriter(const CTextWriter&) = delete;
    CTextWriter& operator=(const CTextWriter&) = delete;
    virtual ~CTextWriter();
    virtual int GetEncoding() const = 0;
    virtual void Flush();
    virtual void Close();
    virtual void Write(const std::wstring& text);
    virtual void WriteLine(const std::wstring& text);
    virtual void NewLine();
};

class CNullTextWriter : public CTextWriter {
public:
    int GetEncoding() const override { return kEncodingAnsi; }
    void Write(const std::wstring&) override {}
    void NewLine() override {}
    static CNullTextWriter& Instance();
};

class CStreamWriter : public CTextWriter {
public:
    // Creates (or empties) the file and writes the encoding's mark; the
    // second argument is not used.
    CStreamWriter(const std::wstring& path, bool unused, int encoding);
    ~CStreamWriter() override;
    int GetEncoding() const override { return m_encoding; }
    void Flush() override;
    void Close() override;
    void Write(const std::wstring& text) override;
    void NewLine() override;
    bool IsOpen() const { return m_file != nullptr; }
    // False once a write to the file failed.
    bool Good() const { return m_good; }
    void SetCodePage(UINT codePage) { m_codePage = codePage; }
    // Asks for the default character where the code page has none.
    void SetUseDefaultChar(bool use) { m_useDefaultChar = use; }
    // Whether the default character was used.
    bool UsedDefaultChar() const { return m_usedDefaultChar; }

private:
    void PutBytes(std::string_view bytes);

    int m_encoding;
    std::FILE* m_file = nullptr;
    unsigned char m_buffer[4096];
    int m_last = -1;
    UINT m_codePage = 0;
    bool m_useDefaultChar = false;
    bool m_usedDefaultChar = false;
    bool m_good = true;
};

// Appends the file's lines; false when the path is not an existing file.
// With `skipBlank` every line is trimmed on both sides and empty lines are
// skipped; with a prefix every line is trimmed on the right and lines
// beginning with it are skipped.
bool ReadTextFileLines(const std::wstring& path, std::vector<std::wstring>& lines,
                       const wchar_t* commentPrefix, bool skipBlank);
// Writes each string as a line in the encoding as the whole new file
// (base/atomicfile.h: a temporary beside it, flushed and renamed over it);
// false (and the target untouched) when the file cannot be written.
bool WriteTextFileLines(const std::wstring& path, const std::vector<std::wstring>& lines, int encoding);

} // namespace Tarvel

#pragma GCC visibility pop
