// The start-up clean-up: quarantine instead of deletion.
#include "modulekit/startupclean.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/format.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbfiler.h"
#include "ed/aced.h"
#include "rx/rxregsvc.h"
#include "win/files.h"
#include "win/registry.h"

#include <fstream>
#include <iterator>
#include <string>

namespace modulekit {

// Matched without regard to case in two ways: IsVirusFile finds it anywhere in a file's text,
// while CleanSupportFile wants it to be a whole line apart from surrounding blanks.
const wchar_t* const kMaliciousLine =
    L"(if (setq kv_src (findfile (vl-list->string '(108 111 103 111 46 103 105 102)))) "
    L"(vl-file-copy kv_src (vl-list->string '(97 99 97 100 46 118 108 120))))";

namespace {

constexpr int kMostQuarantineCopies = 1000;
constexpr DWORD kLocationChars = 1024;

void Trace(const CleanupHooks& hooks, const std::wstring& text) {
    if (hooks.trace) hooks.trace(text.c_str());
}

bool Exists(const CString& path) {
    return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Either separator may come last, and ReverseFind gives -1 for one that is absent, so the larger
// index wins: C:\a/b.lsp gives b.lsp. A path without separators is returned whole.
CString FileName(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// A name in the quarantine that is not taken yet.
CString FreeTarget(const CString& folder, const CString& name) {
    // The folder must end in a separator, as the name is joined straight on. Names are tried as
    // acad.vlx, acad.vlx.1 and so on up to .999; when all are taken the result is empty and the
    // caller leaves the file where it is.
    CString target = folder + name;
    for (int n = 1; Exists(target) && n < kMostQuarantineCopies; ++n)
        target.Format(L"%s%s.%d", folder.GetString(), name.GetString(), n);
    return Exists(target) ? CString() : target;
}

enum class Encoding { kAnsi, kUtf8, kUtf8Bom, kUtf16Le, kUtf16Be };

// Byte order marks decide first. Without one, text counts as UTF-8 only if it has a byte of 0x80
// or above and is valid as a whole; plain ASCII goes to kAnsi.
Encoding Detect(const std::string& bytes) {
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') return Encoding::kUtf16Le;
    if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') return Encoding::kUtf16Be;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Encoding::kUtf8Bom;
    bool ascii = true;
    for (char c : bytes)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return !ascii && platform::IsValidUtf8(bytes) ? Encoding::kUtf8 : Encoding::kAnsi;
}

// Turns UTF-16 from one byte order into the other, so both directions use it: 00 41 becomes 41 00.
// An odd last byte stays as it is.
std::string Swapped(std::string bytes) {
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

// Drops the byte order mark that Encode puts back; the two must stay in step for a file to keep
// its encoding when it is written again.
std::wstring Decode(const std::string& bytes, Encoding encoding) {
    switch (encoding) {
    case Encoding::kUtf16Le:
        return platform::Utf16LEToWide(bytes.data() + 2, bytes.size() - 2);
    case Encoding::kUtf16Be: {
        const std::string swapped = Swapped(bytes.substr(2));
        return platform::Utf16LEToWide(swapped.data(), swapped.size());
    }
    case Encoding::kUtf8Bom:
        return platform::Utf8ToWide(std::string_view(bytes).substr(3));
    case Encoding::kUtf8:
        return platform::Utf8ToWide(bytes);
    case Encoding::kAnsi:
        break;
    }
    return platform::AnsiToWide(bytes);
}

std::string Encode(const std::wstring& text, Encoding encoding) {
    switch (encoding) {
    case Encoding::kUtf16Le:
        return "\xFF\xFE" + platform::WideToUtf16LE(text);
    case Encoding::kUtf16Be:
        return "\xFE\xFF" + Swapped(platform::WideToUtf16LE(text));
    case Encoding::kUtf8Bom:
        return "\xEF\xBB\xBF" + platform::WideToUtf8(text);
    case Encoding::kUtf8:
        return platform::WideToUtf8(text);
    case Encoding::kAnsi:
        break;
    }
    return platform::WideToAnsi(text);
}

bool ReadBytes(const CString& path, std::string& bytes) {
    // Binary mode keeps line ends and byte order marks as they are in the file, which the
    // rewriting in CleanSupportFile relies on.
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The text of a string system variable, "" when there is none.
CString StringVar(const wchar_t* name) {
    resbuf rb;
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) return CString();
    CString value = rb.resval.rstring ? rb.resval.rstring : L"";
    // The host allocated the string for this call; it is released once value holds a copy.
    acutDelString(rb.resval.rstring);
    return value;
}

// The host's installation folder, "" when its key does not say.
CString HostLocation() {
    HKEY key = nullptr;
    if (::RegOpenKeyEx(HKEY_LOCAL_MACHINE, acrxProductKey(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return CString();
    wchar_t buffer[kLocationChars] = {};
    DWORD size = RegStringBytes(buffer), type = 0;
    const LSTATUS status = ::RegQueryValueEx(key, L"AcadLocation", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return CString();
    // Registry strings need not be stored with their terminator, so the last place is forced to
    // zero before the buffer is read as text.
    buffer[kLocationChars - 1] = L'\0';
    return buffer;
}

// A compiled LISP application begins so.
constexpr char kCompiledLispSignature[] = "VRTLIB-1";
// The part of a file the virus is looked for in.
constexpr std::streamsize kMostExaminedBytes = 16 << 20;

// The virus's file by its content: a compiled LISP application (which a
// picture never is), or a text holding the virus's line.
bool IsVirusFile(const CString& path) {
    const DWORD attributes = ::GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    std::string bytes(static_cast<std::size_t>(kMostExaminedBytes), '\0');
    in.read(bytes.data(), kMostExaminedBytes);
    // A file shorter than the limit ends the read early; gcount tells how much arrived, and the
    // zero padding after it is cut off. Content beyond the first 16 MB is not examined.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // The subtraction leaves out the literal's terminator, so 8 characters are compared. A shorter
    // file simply does not match.
    if (bytes.compare(0, sizeof kCompiledLispSignature - 1, kCompiledLispSignature) == 0) return true;
    CString text(Decode(bytes, Detect(bytes)).c_str());
    CString line(kMaliciousLine);
    // Find is case-sensitive, so both sides are raised to capitals first.
    text.MakeUpper();
    line.MakeUpper();
    return text.Find(line) >= 0;
}

} // namespace

// Each folder ends in a backslash, so callers can join a file name directly. The trailing
// backslash of the location is trimmed first to avoid a double one, and a source that gives no
// path adds no folder.
std::vector<CString> HostStartupFolders() {
    std::vector<CString> folders;
    CString location = HostLocation();
    location.TrimRight(L'\\');
    if (!location.IsEmpty())
        for (const wchar_t* sub : {L"\\", L"\\Support\\", L"\\Express\\"})
            folders.push_back(location + sub);
    const CString roamable = StringVar(L"ROAMABLEROOTPREFIX");
    if (!roamable.IsEmpty()) folders.push_back(roamable + L"Support\\");
    return folders;
}

int QuarantineVirusFiles(const CleanupHooks& hooks) {
    int moved = 0;
    CString quarantine;
    for (const CString& folder : HostStartupFolders()) {
        for (const wchar_t* name : {L"acad.vlx", L"logo.gif"}) {
            const CString found = folder + name;
            if (!IsVirusFile(found)) continue;
            // The hook is asked only once a file has been found, and its answer is kept for the
            // files after it. Without a hook or a folder the target stays empty, and the file is
            // reported as not moved.
            if (quarantine.IsEmpty() && hooks.quarantine) quarantine = hooks.quarantine();
            const CString target = quarantine.IsEmpty() ? CString() : FreeTarget(quarantine, FileName(found));
            std::wstring line;
            // MOVEFILE_COPY_ALLOWED lets the move reach a quarantine on another volume. Replacing
            // is not requested, so a file that took the name meanwhile is not overwritten.
            if (!target.IsEmpty() && ::MoveFileEx(found, target, MOVEFILE_COPY_ALLOWED)) {
                line = platform::Format(L"\nCAD病毒文件 %s 已移到 %s", found.GetString(), target.GetString());
                ++moved;
            } else {
                line = platform::Format(L"\nCAD病毒文件 %s 未能移到隔离文件夹", found.GetString());
            }
            // The designer hears what was moved and where, on the command line.
            acutPrintf(L"%s", line.c_str());
            Trace(hooks, line);
        }
    }
    return moved;
}

// True means that the line was found and the file written back without it. False covers a file
// without the line as well as each failure; failures from the copy onwards are told apart only by
// the trace.
bool CleanSupportFile(const CString& path, const CString& quarantine, const CleanupHooks& hooks) {
    const DWORD attributes = ::GetFileAttributes(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    std::string bytes;
    if (!ReadBytes(path, bytes)) return false;
    const Encoding encoding = Detect(bytes);
    const std::wstring text = Decode(bytes, encoding);

    // Lines with their ends, so that the others are written back as they were.
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        // The end lies behind the newline, so a line is cut together with its own line end; a last
        // line without one runs to the end of the text. In "a\r\nX\r\nb" the line X spans 3 to 6,
        // and cutting it leaves "a\r\nb".
        end = end == std::wstring::npos ? text.size() : end + 1;
        CString line(text.substr(start, end - start).c_str());
        // Trimming affects only this copy, which loses its indentation and line end for the
        // comparison; start and end still refer to the untouched text.
        line.Trim();
        if (line.CompareNoCase(kMaliciousLine) == 0) {
            const CString copy = quarantine.IsEmpty() ? CString() : FreeTarget(quarantine, FileName(path));
            // The copy must exist before the file is changed, since it is the way back to the old
            // content. TRUE makes CopyFile fail rather than overwrite an earlier copy.
            if (copy.IsEmpty() || !::CopyFile(path, copy, TRUE)) {
                Trace(hooks, platform::Format(L"\n支持文件 %s 未能复制到隔离文件夹, 未清理", path.GetString()));
                return false;
            }
            Trace(hooks, platform::Format(L"\n支持文件 %s 已复制到 %s", path.GetString(), copy.GetString()));
            const std::wstring cleaned = text.substr(0, start) + text.substr(end);
            // Written in the encoding it was read in, so that the host can still read the
            // remaining lines.
            if (!platform::ReplaceFileContents(platform::MapPath(path.GetString()), Encode(cleaned, encoding))) {
                Trace(hooks, platform::Format(L"\n支持文件 %s 未能写回", path.GetString()));
                return false;
            }
            Trace(hooks, platform::Format(L"\n支持文件 %s 已删除病毒代码行", path.GetString()));
            return true;
        }
        start = end;
    }
    return false;
}

// Lists candidates only; whether a file exists is for the caller to check.
std::vector<CString> HostStartupFiles() {
    std::vector<CString> files;
    CString location = HostLocation();
    location.TrimRight(L'\\');
    if (!location.IsEmpty()) {
        files.push_back(location + L"\\Express\\acetauto.lsp");
        files.push_back(location + L"\\Support\\ai_utils.lsp");
    }
    const CString roamable = StringVar(L"ROAMABLEROOTPREFIX");
    if (!roamable.IsEmpty()) files.push_back(roamable + L"Support\\acad.mnl");
    return files;
}

// Whole files are moved away first, then single lines are removed from the support files. The
// results of both steps are not passed on; they show only in the messages and the trace.
void CleanStartupFiles(const CleanupHooks& hooks) {
    QuarantineVirusFiles(hooks);
    CString quarantine;
    for (const CString& file : HostStartupFiles()) {
        if (!Exists(file)) continue;
        // Asked for as soon as a support file exists, before its content is known. If it stays
        // empty, CleanSupportFile leaves a file holding the line unchanged and traces that.
        if (quarantine.IsEmpty() && hooks.quarantine) quarantine = hooks.quarantine();
        CleanSupportFile(file, quarantine, hooks);
    }
}

} // namespace modulekit
