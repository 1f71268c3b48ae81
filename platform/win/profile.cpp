/*
 * Reads and writes INI files through a parsed copy of the whole file, held as a list of lines so
 * that comments, order and spelling survive a change. A read maps the file name to a native path,
 * gets the Document from Load, scans for the section and then the key, and copies text into the
 * caller's buffer. A write changes a copy of the Document and hands it to Save, which replaces the
 * file and renews the cache. ProfileLock guards the cache and must be held around Load and Save;
 * it is not recursive, so the public functions must not be called under it.
 */
#include "win/profile.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "services_internal.h"
#include "win/handle.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace {

using namespace platform::svc;

// Chosen by Parse from the first bytes of the file and used again by Serialize. Ansi is what a new
// file or one without a byte-order mark gets.
enum class Encoding { Ansi, Utf16, Utf8 };

// raw is what goes back to the file; name and value are derived from it for lookups. A change has
// to pass through ParseLine, because editing value alone would not reach the disk.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    std::wstring raw;
    std::wstring name;  // section or key name, trimmed
    std::wstring value; // key value, trimmed, quotes kept
    bool hasValue = false; // a key line with "="
    std::wstring end;      // its line end in the file ("" for a new line, or the last without one)
};

// Sections have no object of their own: a section is its header line and the lines up to the next
// header. Positions are indexes into lines, so an insert or erase shifts those behind it.
struct Document {
    std::vector<Line> lines;
    Encoding encoding = Encoding::Ansi;
    // The end of the file's first line, which new lines and the last line
    // take: the file keeps the line ends it was written with.
    std::wstring lineEnd = L"\r\n";
};

// Sorts one line into a section, a key or other text. The first "=" splits a key line, so " Name =
// a=b " gives the name "Name" and the value "a=b". A line with no "=" is still a key. The end
// member is left empty for the caller to fill in.
Line ParseLine(std::wstring raw) {
    Line line;
    // The callers take names, values and lines as texts that end at a zero:
    // a zero in a line ends what the line says (the rest is kept as written).
    std::wstring t = TrimBlanks(raw.substr(0, raw.find(L'\0')));
    if (!t.empty() && t[0] == L'[') {
        line.kind = Line::Section;
        std::size_t close = t.find(L']');
        // In "[ab]" the bracket is at index 3, so close - 1 = 2 characters are taken from index 1.
        // Without a closing bracket the rest of the line is the name.
        line.name = TrimBlanks(t.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
    } else if (!t.empty() && t[0] != L';') {
        line.kind = Line::Key;
        std::size_t eq = t.find(L'=');
        line.name = TrimBlanks(t.substr(0, eq));
        // "name" and "name=" both have an empty value; this flag lets GetPrivateProfileSection
        // list them differently.
        line.hasValue = eq != std::wstring::npos;
        if (line.hasValue) line.value = TrimBlanks(t.substr(eq + 1));
    }
    line.raw = std::move(raw);
    return line;
}

// The file's lines split by the text-line rule (base/textlines.h: LF, CR LF
// or a CR alone ends a line), each with the end it has in the file.
Document Parse(const std::string& bytes) {
    Document doc;
    platform::TextLineRules rules;
    // The bytes are compared as unsigned, because a signed char holding 0xFF would be -1 and not
    // match.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE) {
        doc.encoding = Encoding::Utf16;
        rules.utf16Marks = true;
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, platform::kUtf8ByteOrderMark) == 0) {
        doc.encoding = Encoding::Utf8;
    }
    // Line ends are measured in bytes of the file, and one end character takes two bytes in
    // UTF-16.
    const std::size_t unit = doc.encoding == Encoding::Utf16 ? 2 : 1;
    const std::vector<platform::TextLine> lines = platform::SplitTextLines(bytes, rules);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The gap between this line's text and the next line's start is its line end. In the ANSI
        // text "a\r\nb" the first text ends at 1 and the next begins at 3: a gap of 2 is CR LF, a
        // gap of 1 is a single CR or LF, and 0 is a last line without an end.
        const std::size_t from = lines[i].offset + lines[i].bytes;
        const std::size_t to = i + 1 < lines.size() ? lines[i + 1].offset : bytes.size();
        Line line = ParseLine(lines[i].text);
        if (to >= from + 2 * unit)
            line.end = L"\r\n";
        else if (to >= from + unit)
            line.end = bytes[from] == '\r' ? L"\r" : L"\n";
        if (i == 0 && !line.end.empty()) doc.lineEnd = line.end;
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

// A line without an end of its own takes the document's, so the written text finishes with a line
// end even when the file read did not.
std::string Serialize(const Document& doc) {
    std::wstring text;
    for (auto& line : doc.lines) {
        text += line.raw;
        text += line.end.empty() ? doc.lineEnd : line.end;
    }
    switch (doc.encoding) {
    case Encoding::Utf16:
        return "\xFF\xFE" + ToUtf16Le(text);
    case Encoding::Utf8:
        return "\xEF\xBB\xBF" + platform::WideToUtf8(text);
    case Encoding::Ansi:
        break;
    }
    return ToAnsi(text);
}

// Index of the first section named `name`, or npos; and the end of its lines.
std::size_t FindSection(const Document& doc, std::wstring_view asked) {
    // Trimmed like the names stored by ParseLine, so " main " finds "[main]". A second section of
    // the same name is not reached from here, though the list of section names still shows it.
    std::wstring name = TrimBlanks(asked);
    for (std::size_t i = 0; i < doc.lines.size(); ++i)
        if (doc.lines[i].kind == Line::Section && EqualNoCase(doc.lines[i].name, name)) return i;
    return std::wstring::npos;
}

// Gives one past the section's last line, or the line count for the last section. Comments and
// blank lines before the next header belong to this section.
std::size_t SectionEnd(const Document& doc, std::size_t header) {
    std::size_t i = header + 1;
    while (i < doc.lines.size() && doc.lines[i].kind != Line::Section)
        ++i;
    return i;
}

// Unlike FindSection, this expects a key that is already trimmed, and a header index that is not
// npos; the callers see to both.
std::size_t FindKey(const Document& doc, std::size_t header, std::wstring_view key) {
    std::size_t end = SectionEnd(doc, header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (doc.lines[i].kind == Line::Key && EqualNoCase(doc.lines[i].name, key)) return i;
    return std::wstring::npos;
}

// Takes off one pair, so ""a"" becomes "a" with its inner quotes kept. The length test stops a
// single quote character from counting as both ends.
std::wstring Unquote(const std::wstring& value) {
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// ---------------------------------------------------------------------------
// Files and the cache.

struct CacheEntry {
    // Shared and const: a reader's document stays alive when the entry is replaced, and a writer
    // has to change a copy.
    std::shared_ptr<const Document> doc;
    struct timespec mtime {};
    off_t size = -1;
    ino_t inode = 0;
};

// One lock serves all files. A write holds it from load to save, so two threads cannot overwrite
// each other's changes.
std::mutex& ProfileLock() {
    static std::mutex m;
    return m;
}
// Keyed by native path, so different spellings that map to one path share an entry.
std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> c;
    return c;
}

std::string WindowsFolder() {
    // An empty variable counts as not set.
    if (const char* dir = std::getenv("SUITE_WINDOWS_DIR"); dir && *dir) return dir;
    return ConfigFolder() + "/roadsuite/windows";
}

// The native path of a profile file; a bare name lives in the Windows folder.
std::string ProfilePath(LPCWSTR fileName, bool forWrite) {
    std::wstring name = fileName ? fileName : L"win.ini";
    // A backslash, slash or colon makes the name a path, which is mapped as it stands. Anything
    // else, including the win.ini used for a null name, is joined to the Windows folder.
    if (name.find_first_of(L"\\/:") == std::wstring::npos) {
        std::string folder = WindowsFolder();
        if (forWrite) {
            std::error_code ec;
            // Only a write creates the folder. The error code is not examined here; a folder that
            // is still missing shows up when the file is saved.
            std::filesystem::create_directories(folder, ec);
        }
        std::wstring folderWindows = platform::UnmapPath(folder);
        if (!folderWindows.empty() && folderWindows.back() != L'\\') folderWindows += L'\\';
        return platform::MapPath(folderWindows + name);
    }
    return platform::MapPath(name);
}

// The parsed file; an empty document when it does not exist. Under the lock.
std::shared_ptr<const Document> Load(const std::string& path) {
    struct stat st {};
    auto& cache = Cache();
    // The entry is dropped so that a file created later is read afresh. Callers see the empty
    // document as a file with no sections.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        cache.erase(path);
        return std::make_shared<Document>();
    }
    auto it = cache.find(path);
    // The inode tells apart a file that was replaced by a rename but has the same size and time.
    if (it != cache.end() && it->second.size == st.st_size && it->second.inode == st.st_ino &&
        it->second.mtime.tv_sec == st.st_mtim.tv_sec && it->second.mtime.tv_nsec == st.st_mtim.tv_nsec) {
        return it->second.doc;
    }
    auto bytes = ReadWholeFile(path);
    if (!bytes) return std::make_shared<Document>();
    auto doc = std::make_shared<const Document>(Parse(*bytes));
    // Only cache what was read from a file whose state did not change meanwhile.
    struct stat after {};
    if (::stat(path.c_str(), &after) == 0 && after.st_size == static_cast<off_t>(bytes->size()) &&
        after.st_mtim.tv_sec == st.st_mtim.tv_sec && after.st_mtim.tv_nsec == st.st_mtim.tv_nsec) {
        cache[path] = CacheEntry{doc, st.st_mtim, st.st_size, st.st_ino};
    }
    return doc;
}

// Takes over doc, so the written document can enter the cache without being parsed again. The
// caller holds ProfileLock.
BOOL Save(const std::string& path, Document&& doc) {
    // Like the platform's profile writes, not flushed to the disk each time; the
    // rename still replaces the file as a whole.
    std::string bytes = Serialize(doc);
    int error = 0;
    if (!platform::ReplaceFileContents(path, bytes, false, &error)) {
        Cache().erase(path);
        // The file itself may be new, so ENOENT points to a missing folder and is reported as a
        // bad path.
        SetLastError(error == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(error));
        return FALSE;
    }
    // The written document is what the file now holds (a new file: a new inode).
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && st.st_size == static_cast<off_t>(bytes.size())) {
        Cache()[path] =
            CacheEntry{std::make_shared<const Document>(std::move(doc)), st.st_mtim, st.st_size, st.st_ino};
    } else {
        // The size on disk is not what was written, so the entry goes and the next Load reads the
        // file.
        Cache().erase(path);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Buffers.

DWORD CopyString(const std::wstring& text, LPWSTR buffer, DWORD size) {
    // There is no room even for the terminator.
    if (!buffer || size == 0) return 0;
    std::size_t n = text.size();
    // size includes the terminator: with size 4, "hello" becomes "hel" and the result is 3.
    if (n > size - 1) n = size - 1;
    text.copy(buffer, n);
    buffer[n] = 0;
    return static_cast<DWORD>(n);
}

DWORD CopyList(const std::vector<std::wstring>& items, LPWSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    if (size == 1) {
        buffer[0] = 0;
        return 0;
    }
    // pos ends up as the result. It counts the zero after each name but not the closing one: "ab"
    // and "c" in a buffer of 10 are stored as a, b, 0, c, 0, 0 and give 5.
    std::size_t pos = 0;
    for (auto& item : items) {
        if (pos + item.size() + 1 < size) {
            item.copy(buffer + pos, item.size());
            pos += item.size();
            buffer[pos++] = 0;
            continue;
        }
        std::size_t room = size - pos - 2;
        item.copy(buffer + pos, room);
        buffer[size - 2] = 0;
        buffer[size - 1] = 0;
        return size - 2;
    }
    buffer[pos] = 0;
    // An empty list also ends with two zeros.
    if (pos == 0) buffer[1] = 0;
    return static_cast<DWORD>(pos);
}

} // namespace

// Has three forms: no section lists the section names, no key lists the keys of a section, and
// both together read one value. A null section decides first, whatever key holds.
DWORD GetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                              LPCWSTR fileName) {
    std::lock_guard lock(ProfileLock());
    auto doc = Load(ProfilePath(fileName, false));
    // A list of names cannot hold an empty one (its zero would end the list
    // there, hiding the names after it): a "[]" section or a "=value" key is
    // left out of the lists, and still read and written by name.
    auto listable = [](const std::wstring& name) { return !name.empty(); };
    if (!section) {
        std::vector<std::wstring> names;
        for (auto& line : doc->lines)
            if (line.kind == Line::Section && listable(line.name)) names.push_back(line.name);
        return CopyList(names, buffer, size);
    }
    std::size_t header = FindSection(*doc, section);
    if (!key) {
        std::vector<std::wstring> names;
        // A missing section gives an empty list here, not the default value.
        if (header != std::wstring::npos) {
            std::size_t end = SectionEnd(*doc, header);
            for (std::size_t i = header + 1; i < end; ++i)
                if (doc->lines[i].kind == Line::Key && listable(doc->lines[i].name))
                    names.push_back(doc->lines[i].name);
        }
        return CopyList(names, buffer, size);
    }
    if (header != std::wstring::npos) {
        std::size_t at = FindKey(*doc, header, TrimBlanks(key));
        // A key that exists with an empty value gives an empty string; the default is for missing
        // keys.
        if (at != std::wstring::npos) return CopyString(Unquote(doc->lines[at].value), buffer, size);
    }
    std::wstring fallback = defaultValue ? defaultValue : L"";
    while (!fallback.empty() && (fallback.back() == L' ' || fallback.back() == L'\t'))
        fallback.pop_back();
    // Lets a caller tell a missing key from a value that equals the default. Finding a key does
    // not reset the last error here.
    SetLastError(ERROR_FILE_NOT_FOUND);
    return CopyString(fallback, buffer, size);
}

// A missing or empty value gives the default, but text that does not begin with a number, such as
// "abc", gives 0. "-5x" gives -5 as a UINT, which is 4294967291.
UINT GetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName) {
    if (!section || !key) return static_cast<UINT>(defaultValue);
    std::wstring value;
    {
        std::lock_guard lock(ProfileLock());
        auto doc = Load(ProfilePath(fileName, false));
        std::size_t header = FindSection(*doc, section);
        if (header == std::wstring::npos) return static_cast<UINT>(defaultValue);
        std::size_t at = FindKey(*doc, header, TrimBlanks(key));
        if (at == std::wstring::npos) return static_cast<UINT>(defaultValue);
        value = Unquote(doc->lines[at].value);
    }
    if (value.empty()) return static_cast<UINT>(defaultValue);
    // Decimal digits after an optional sign; anything else ends the number.
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) negative = value[i++] == L'-';
    long long n = 0;
    while (i < value.size() && value[i] >= L'0' && value[i] <= L'9') {
        n = n * 10 + (value[i++] - L'0');
        // Capped after each digit so that a long number cannot overflow n; "99999999999" gives
        // 4294967295.
        if (n > 0xFFFFFFFFLL) n = 0xFFFFFFFFLL;
    }
    return static_cast<UINT>(negative ? -n : n);
}

// Lines are rebuilt from the trimmed parts, so "a = 1" is listed as "a=1", while quotes stay in
// place. A null or missing section gives an empty list.
DWORD GetPrivateProfileSection(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR fileName) {
    std::vector<std::wstring> lines;
    if (section) {
        std::lock_guard lock(ProfileLock());
        auto doc = Load(ProfilePath(fileName, false));
        std::size_t header = FindSection(*doc, section);
        if (header != std::wstring::npos) {
            std::size_t end = SectionEnd(*doc, header);
            for (std::size_t i = header + 1; i < end; ++i) {
                const Line& line = doc->lines[i];
                if (line.kind != Line::Key) continue;
                lines.push_back(line.hasValue ? line.name + L"=" + line.value : line.name);
            }
        }
    }
    return CopyList(lines, buffer, size);
}

DWORD GetPrivateProfileSectionNames(LPWSTR buffer, DWORD size, LPCWSTR fileName) {
    return GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, size, fileName);
}

// A null key or value selects a deletion. Deleting something that is not there succeeds without
// rewriting the file. The change is made on a copy, because the cached document is shared.
BOOL WritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
    if (!section) {
        // The flush form: every write is already on disk.
        if (!key && !value) return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(ProfileLock());
    std::string path = ProfilePath(fileName, true);
    Document doc = *Load(path);
    std::size_t header = FindSection(doc, section);
    if (!key) {
        if (header == std::wstring::npos) return TRUE;
        // The comments inside the section go with it. If the file has a second section of that
        // name, lookups find that one from now on.
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header),
                        doc.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(doc, header)));
        return Save(path, std::move(doc));
    }
    std::wstring keyName = TrimBlanks(key);
    if (!value) {
        if (header == std::wstring::npos) return TRUE;
        std::size_t at = FindKey(doc, header, keyName);
        if (at == std::wstring::npos) return TRUE;
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(at));
        return Save(path, std::move(doc));
    }
    if (header == std::wstring::npos) {
        // A new section goes at the end of the file. ParseLine also fills the lookup fields, which
        // the cached document needs after the save.
        doc.lines.push_back(ParseLine(L"[" + std::wstring(section) + L"]"));
        doc.lines.push_back(ParseLine(keyName + L"=" + value));
        return Save(path, std::move(doc));
    }
    std::size_t at = FindKey(doc, header, keyName);
    if (at != std::wstring::npos) {
        Line& line = doc.lines[at];
        // Keeps the key's spelling but not the blanks around "=": writing 2 to "Key = 1" gives
        // "Key=2".
        std::wstring raw = line.name + L"=" + value;
        // The whole line is compared, so "Key = 1" is rewritten as "Key=1" even when the value is
        // the same.
        if (raw == line.raw) return TRUE;
        // Saved first, because the line from ParseLine has an empty end.
        std::wstring end = std::move(line.end);
        line = ParseLine(std::move(raw));
        line.end = std::move(end); // the line changed in place
        return Save(path, std::move(doc));
    }
    // A new key goes after the last key of its section.
    std::size_t insertAt = header + 1;
    std::size_t end = SectionEnd(doc, header);
    // Comments and blank lines after the last key stay below the new one. In a section without
    // keys the new line directly follows the header.
    for (std::size_t i = header + 1; i < end; ++i)
        if (doc.lines[i].kind == Line::Key) insertAt = i + 1;
    doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                     ParseLine(keyName + L"=" + value));
    return Save(path, std::move(doc));
}

// With lines given, the header stays and everything up to the next header is replaced, comments
// included. Null lines removes the header as well.
BOOL WritePrivateProfileSection(LPCWSTR section, LPCWSTR lines, LPCWSTR fileName) {
    if (!section) {
        if (!lines) return TRUE;
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(ProfileLock());
    std::string path = ProfilePath(fileName, true);
    Document doc = *Load(path);
    std::size_t header = FindSection(doc, section);
    std::vector<Line> body;
    if (lines) {
        // An empty string ends the list. For "a=1", "b=2" and the closing zero, p moves on by 4
        // characters twice and then stops.
        for (const wchar_t* p = lines; *p; p += std::wcslen(p) + 1)
            body.push_back(ParseLine(p));
    }
    if (header == std::wstring::npos) {
        if (!lines) return TRUE;
        doc.lines.push_back(ParseLine(L"[" + std::wstring(section) + L"]"));
        doc.lines.insert(doc.lines.end(), body.begin(), body.end());
        return Save(path, std::move(doc));
    }
    std::size_t end = SectionEnd(doc, header);
    auto first = doc.lines.begin() + static_cast<std::ptrdiff_t>(lines ? header + 1 : header);
    doc.lines.erase(first, doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
    if (lines)
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(header + 1), body.begin(),
                         body.end());
    return Save(path, std::move(doc));
}

// The bare name sends this through ProfilePath to the Windows folder.
DWORD GetProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, L"win.ini");
}

UINT GetProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue) {
    return GetPrivateProfileInt(section, key, defaultValue, L"win.ini");
}

BOOL WriteProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value) {
    return WritePrivateProfileString(section, key, value, L"win.ini");
}

UINT GetWindowsDirectory(LPWSTR buffer, UINT size) {
    std::wstring folder = platform::UnmapPath(WindowsFolder());
    // The length test keeps a folder that is a single backslash from becoming empty.
    while (folder.size() > 1 && folder.back() == L'\\')
        folder.pop_back();
    return CopyOut(folder, buffer, size);
}
