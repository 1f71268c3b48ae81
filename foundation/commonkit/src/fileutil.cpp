// Paths, files, folders and line-based text files.
#include "commonkit/fileutil.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/crt.h"
#include "base/pathmap.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "ui/commdlg.h"
#include "win/fileio.h"
#include "win/files.h"

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

// Compared with a line's encoded bytes, not its characters. ReadLines and
// WriteStringArrayToTextFile share it, so change it for both at once; a line of exactly 40958
// bytes still passes.
constexpr std::size_t kMaxLineBytes = 40958;

bool IsSep(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Joining the four parts in order gives the path back. "C:\a\b.txt" splits into "C:", "\a\", "b"
// and ".txt"; dir keeps its closing separator.
struct PathParts {
    std::wstring drive, dir, name, ext; // ext with its dot
};

// Works on the text alone and does not touch the disk; null counts as an empty path.
PathParts SplitPath(const wchar_t* path) {
    PathParts parts;
    std::wstring s = path ? path : L"";
    std::size_t start = 0;
    if (s.size() >= 2 && s[1] == L':') {
        parts.drive = s.substr(0, 2);
        start = 2;
    }
    std::size_t lastSep = std::wstring::npos;
    for (std::size_t i = start; i < s.size(); ++i)
        if (IsSep(s[i])) lastSep = i;
    std::size_t nameStart = start;
    if (lastSep != std::wstring::npos) {
        parts.dir = s.substr(start, lastSep + 1 - start);
        nameStart = lastSep + 1;
    }
    std::wstring file = s.substr(nameStart);
    // Searched in the last component alone, so a dot in a folder name makes no extension. The last
    // dot counts: "x.tar.gz" gives "x.tar" and ".gz", and ".cfg" gives an empty name with ".cfg"
    // as extension.
    std::size_t dot = file.rfind(L'.');
    if (dot == std::wstring::npos) {
        parts.name = file;
    } else {
        parts.name = file.substr(0, dot);
        parts.ext = file.substr(dot);
    }
    return parts;
}

// Callers add their own backslash after this. "C:\" becomes "C:", and a path made of separators
// alone becomes empty.
CString TrimTrailingSeps(const wchar_t* path) {
    CString s(path ? path : L"");
    s.TrimRight(L"\\/");
    return s;
}

bool Exists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const CString& path) {
    DWORD a = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// True for an empty path and for one that names a root once "." and ".."
// are resolved: "\", "C:\", "\\server" or "\\server\share".
bool IsEmptyOrRoot(const wchar_t* path) {
    std::wstring s = path ? path : L"";
    // Leading blanks are skipped before the prefix tests, and a path of blanks alone counts as
    // empty.
    std::size_t b = s.find_first_not_of(L' ');
    if (b == std::wstring::npos) return true;
    s = s.substr(b);
    bool unc = s.size() >= 2 && IsSep(s[0]) && IsSep(s[1]);
    bool drive = s.size() >= 2 && s[1] == L':';
    bool rooted = !s.empty() && IsSep(s[0]);
    std::vector<std::wstring> parts;
    std::wstring current;
    // Closes one component. ".." removes the component before it; with none to remove it is kept
    // in a relative path, so "..\x" is not taken for a root, and dropped in a rooted one.
    // "C:\a\.." thus ends with no parts and counts as a root.
    auto flush = [&] {
        if (current == L"..") {
            if (!parts.empty() && parts.back() != L"..")
                parts.pop_back();
            else if (!unc && !drive && !rooted)
                parts.push_back(current);
        } else if (!current.empty() && current != L".") {
            parts.push_back(current);
        }
        current.clear();
    };
    for (std::size_t i = drive ? 2 : 0; i < s.size(); ++i) {
        if (IsSep(s[i]))
            flush();
        else
            current += s[i];
    }
    // The last component has no separator behind it, so the loop leaves it pending.
    flush();
    // The server and the share are the first two parts: "\\srv\share\x\.." resolves to those two
    // and counts as a root.
    if (unc) return parts.size() <= 2;
    return parts.empty();
}

// Shared by GetPathFiles and GetPathDirs. The names are bare, without the folder; the array is
// emptied first, so a search with no match leaves it empty and returns 0.
int ListEntries(const wchar_t* folder, CStringArray& names, const wchar_t* title, const wchar_t* ext,
                bool keepExt, bool folders) {
    names.RemoveAll();
    CString extension(ext ? ext : L"");
    // Lets callers pass "txt" or ".txt" alike, since the pattern and the suffix add their own dot.
    extension.TrimLeft(L'.');
    CString pattern;
    pattern.Format(L"%s\\%s.%s", TrimTrailingSeps(folder), title ? title : L"", extension);
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return 0;
    CString suffix = L"." + extension;
    do {
        CString name = data.cFileName;
        bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // The continue statements jump to the FindNextFile condition, so a skipped entry still
        // advances the search. In file mode an entry must also carry the archive attribute to be
        // listed.
        if (folders) {
            if (!isFolder || name == L"." || name == L"..") continue;
        } else if (isFolder || !(data.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE)) {
            continue;
        }
        // The suffix is compared as literal text, ignoring case: "a.TXT" with ext "txt" becomes
        // "a". With ext "*" the suffix is ".*", which no file name ends in, so names stay whole.
        if (!keepExt && name.GetLength() >= suffix.GetLength() &&
            name.Right(suffix.GetLength()).CompareNoCase(suffix) == 0)
            name = name.Left(name.GetLength() - suffix.GetLength());
        names.Add(name);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return static_cast<int>(names.GetSize());
}

// Copies one file; an existing target is replaced only with `overwrite` or
// when the user agrees (the question the shell would ask).
bool CopyOneFile(const CString& from, const CString& to, bool overwrite) {
    if (!overwrite && Exists(to)) {
        CString question;
        question.Format(L"文件已存在：\n%s\n是否替换？", to);
        // A refusal returns true: keeping the old file is the user's choice, not a failure that
        // should mark the whole copy as failed.
        if (!KV::MsgYesNo(nullptr, question, false)) return true;
    }
    return CopyFile(from, to, FALSE) != FALSE;
}

// Copies the files matching `pattern` (a file or a wildcard name inside a
// folder) into `targetFolder`, or to `targetFile` when given.
bool CopyMatching(const CString& folder, const CString& pattern, const CString& targetFolder,
                  const CString& targetFile, bool overwrite) {
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(folder + L"\\" + pattern, &data);
    // A pattern that matches nothing is a failure, so CopyFiles reports a listed file that is
    // missing. A pattern that matches only folders still succeeds.
    if (find == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        CString target = targetFolder + L"\\" + (targetFile.IsEmpty() ? CString(data.cFileName) : targetFile);
        // A failed file is remembered and the loop goes on, so the files after it are still tried.
        if (!CopyOneFile(folder + L"\\" + data.cFileName, target, overwrite)) ok = false;
    } while (FindNextFile(find, &data));
    FindClose(find);
    return ok;
}

// Copies the folder `source` with everything in it into `parent`.
bool CopyFolderInto(const CString& source, const CString& parent, bool overwrite) {
    // The source must come without a trailing separator, or GetFileName would give an empty name.
    // "C:\a\b" into "D:\x" goes to "D:\x\b".
    CString target = parent + L"\\" + KV::GetFileName(source);
    // CreateDirectory makes one level, so the parent must exist already. A target folder that is
    // already there is merged into, not cleared.
    if (!IsFolder(target) && !CreateDirectory(target, nullptr)) return false;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(source + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE) return true;
    bool ok = true;
    do {
        CString name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The new target becomes the parent one level down, where the call adds the
            // subfolder's own name again.
            if (!CopyFolderInto(source + L"\\" + name, target, overwrite)) ok = false;
        } else if (!CopyOneFile(source + L"\\" + name, target + L"\\" + name, overwrite)) {
            ok = false;
        }
    } while (FindNextFile(find, &data));
    FindClose(find);
    return ok;
}

// The first line of the written bytes that the reader would refuse for its
// length: the row of the lines given that holds it (from 1; 0 when none) and
// its bytes. `rowOf` gives the row of each line written (a row with a line
// end inside is several lines of the file); an empty line the encoding put
// first (ANSI bytes that begin as the mark) is in no row.
struct LongLine {
    // Zero is the "nothing found" answer that the writer tests for, which is why real rows count
    // from 1.
    INT_PTR row = 0;
    std::size_t bytes = 0;
};

LongLine FindLongLine(const std::string& bytes, const std::vector<INT_PTR>& rowOf) {
    // Splitting the encoded bytes measures the lines as the reader will meet them, after any
    // growth in the encoding.
    const std::vector<platform::TextLine> written = platform::SplitTextLines(bytes);
    // Counts the lines in front that belong to no row. With rowOf {1, 1, 2} and four lines
    // written, first is 1, so the second line of the file maps to rowOf[0], row 1.
    const std::size_t first = written.size() > rowOf.size() ? written.size() - rowOf.size() : 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (written[i].bytes <= kMaxLineBytes) continue;
        const std::size_t at = i >= first ? i - first : 0;
        // The fallback keeps the index in range when rowOf is empty, and the row returned is still
        // above 0.
        return {at < rowOf.size() ? rowOf[at] : (rowOf.empty() ? 1 : rowOf.back()), written[i].bytes};
    }
    return {};
}

KV::FO_ErrorStatus ReadLines(const wchar_t* path, CStringArray& lines, bool skipComments,
                             const wchar_t* errorText, HWND owner, bool keepEmpty) {
    std::vector<platform::TextLine> read;
    // The read comes before the array is touched: a file that cannot be read leaves the caller's
    // lines as they were, whereas a line over the limit empties them. Only the unreadable file
    // shows errorText.
    if (!platform::ReadTextFileLines(platform::MapPath(path ? path : L""), read)) {
        if (errorText) KV::ShowMessage(owner, errorText, L"X");
        return KV::FO_READFAIL;
    }
    lines.RemoveAll();
    for (platform::TextLine& raw : read) {
        // keepEmpty does two things: it keeps blank lines and it lifts the length limit.
        if (!keepEmpty && raw.bytes > kMaxLineBytes) {
            lines.RemoveAll();
            return KV::FO_READFAIL;
        }
        CString line(std::move(raw.text));
        line.Trim(platform::kBlankCharacters);
        // Tested after trimming, so an indented comment is skipped too. Skipped comments leave no
        // blank entry even with keepEmpty, so array positions need not match line numbers.
        if (skipComments && (line.Left(2) == L"//" || line.Left(1) == L";")) continue;
        if (!line.IsEmpty() || keepEmpty) lines.Add(line);
    }
    return KV::FO_OK;
}

} // namespace

namespace KV {

// A path that ends in a separator has no last component and gives an empty string; trim it first
// to get a folder's name.
CString GetFileName(const wchar_t* path) {
    PathParts p = SplitPath(path);
    return CString(p.name + p.ext);
}

CString GetFileTitle(const wchar_t* path) {
    return CString(SplitPath(path).name);
}

CString GetFileExt(const wchar_t* path) {
    std::wstring ext = SplitPath(path).ext;
    // The empty case is tested because substr(1) throws on an empty string. A path ending in a
    // bare dot gives an empty extension.
    return CString(ext.empty() ? ext : ext.substr(1));
}

bool PathEndsWith(const wchar_t* path, const wchar_t* ending) {
    if (path == nullptr || ending == nullptr) return false;
    const size_t length = wcslen(path);
    const size_t size = wcslen(ending);
    // The length test comes first so that the pointer cannot move before the start of the path.
    // Case is ignored, and an empty ending matches every path.
    return length >= size && _wcsicmp(path + length - size, ending) == 0;
}

// The closing separator stays, so a file name can be appended directly: "C:\a\b.txt" gives
// "C:\a\".
CString GetFilePath(const wchar_t* path) {
    PathParts p = SplitPath(path);
    return CString(p.drive + p.dir);
}

// The path goes to FindFirstFile, so wildcards work and "C:\a\*.txt" asks whether something
// matches.
bool IsExist(const wchar_t* path) {
    if (!path || !*path) return false;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(path, &data);
    if (find == INVALID_HANDLE_VALUE) {
        // FindFirstFile does not find a drive root or a path with a trailing backslash by itself,
        // so the second try looks for entries inside it.
        find = FindFirstFile(CString(path) + L"\\*", &data);
        if (find == INVALID_HANDLE_VALUE) return false;
    }
    FindClose(find);
    return true;
}

bool IsDirReadOnly(const wchar_t* folder) {
    // The probe name is appended as is, so the folder must end in a separator; "C:\a" would test
    // its parent with a file whose name begins with "a~".
    CString probe = CString(folder ? folder : L"") + L"~!@#$%^&.$$$";
    // OPEN_ALWAYS opens a file of that name without emptying it, so one that was there before
    // keeps its contents.
    HANDLE file = CreateFileW(probe, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    // Must be read before CloseHandle, which may change the last error. It tells a file created
    // here, which is deleted, from one that was there before.
    bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(file);
    if (!existed) DeleteFile(probe);
    return false;
}

int GetPathFiles(const wchar_t* folder, CStringArray& names, const wchar_t* title, const wchar_t* ext,
                 bool keepExt) {
    return ListEntries(folder, names, title, ext, keepExt, false);
}

int GetPathDirs(const wchar_t* folder, CStringArray& names, const wchar_t* title, const wchar_t* ext,
                bool keepExt) {
    return ListEntries(folder, names, title, ext, keepExt, true);
}

bool MkMDir(const wchar_t* folder) {
    std::wstring text = folder ? folder : L"";
    if (text.empty()) return false;
    // Each prefix ends just before a separator, so without this one the last folder would get no
    // prefix and not be made.
    if (!platform::IsPathSeparator(text.back())) text += L'\\';
    std::vector<std::wstring> prefixes;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (platform::IsPathSeparator(text[i])) prefixes.push_back(text.substr(0, i));
    // A share (\\server\share) is made by no one: its folders start below it.
    const bool share =
        text.size() >= 2 && platform::IsPathSeparator(text[0]) && platform::IsPathSeparator(text[1]);
    // "C:\a\b\" gives the prefixes "C:", "C:\a" and "C:\a\b", and the first is skipped.
    // "\\srv\sh\a\" gives "", "\", "\\srv", "\\srv\sh" and "\\srv\sh\a", where the first four are
    // skipped.
    std::size_t skip = share ? 4 : 1;
    if (prefixes.size() < skip) return false;
    int handled = 0;
    for (std::size_t i = skip; i < prefixes.size(); ++i) {
        CString prefix(prefixes[i]);
        DWORD a = GetFileAttributes(prefix);
        if (a != INVALID_FILE_ATTRIBUTES) {
            // A file standing where a folder is needed stops the walk. Levels made before a
            // failure stay.
            if (!(a & FILE_ATTRIBUTE_DIRECTORY)) return false;
        } else if (!CreateDirectory(prefix, nullptr)) {
            return false;
        }
        ++handled;
    }
    // Folders that already exist count as handled. A bare root such as "C:\" has no level below it
    // and returns false, so CopyFiles also asks IsFolder.
    return handled > 0;
}

bool DeleteFiles(const wchar_t* path, bool toRecycleBin) {
    // The root test goes first because it accepts null, which wcslen does not. The limit leaves
    // room for the closing zero within MAX_PATH.
    if (IsEmptyOrRoot(path) || wcslen(path) > 258) return false;
    std::wstring from = path;
    // pFrom is a list of zero-ended names closed by one more zero. c_str() supplies one zero, this
    // supplies the other; without it the shell would read on past the name.
    from.push_back(L'\0'); // the list's final zero
    SHFILEOPSTRUCT op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | (toRecycleBin ? FOF_ALLOWUNDO : 0);
    // An aborted operation can still return 0, so the flag is checked as well. The flags above
    // suppress the shell's messages, leaving this result as the sole report.
    return SHFileOperation(&op) == 0 && !op.fAnyOperationsAborted;
}

bool DeleteTree(const wchar_t* folder, bool toRecycleBin) {
    // Tested before the separators are trimmed, while "\" can still be recognised as a root.
    if (IsEmptyOrRoot(folder)) return false;
    CString path = TrimTrailingSeps(folder);
    // A folder that is already gone counts as deleted.
    if (!IsExist(path)) return true;
    return DeleteFiles(path, toRecycleBin);
}

void DelTree(const wchar_t* folder) {
    DeleteTree(folder, false);
}

// Copies into a folder named after the source: "C:\a\lib" to "D:\x" fills "D:\x\lib". Without
// subDirs it takes top-level files, all or those listed. With subDirs and a list it takes the
// listed files and every subfolder whole; with subDirs alone, the whole tree.
bool CopyFiles(CopyFilesStruct request) {
    CString src = TrimTrailingSeps(request.srcDir);
    CString dst = TrimTrailingSeps(request.dstDir);
    // An empty source or destination means there is nothing to do and counts as success.
    if (request.srcDir.IsEmpty() || request.dstDir.IsEmpty()) return true;
    CString target = dst + L"\\" + GetFileName(src);
    bool ok = true;

    // newNames runs parallel to fileNames by index and may be shorter; a missing or empty new name
    // keeps the file's own. Call it only when fileNames is set.
    auto copyListed = [&] {
        for (INT_PTR i = 0; i < request.fileNames->GetSize(); ++i) {
            CString newName;
            if (request.newNames && i < request.newNames->GetSize()) newName = request.newNames->GetAt(i);
            if (!CopyMatching(src, request.fileNames->GetAt(i), target, newName, request.overwrite))
                ok = false;
        }
    };

    if (!request.subDirs) {
        if (!MkMDir(target) && !IsFolder(target)) return false;
        if (!request.fileNames) {
            WIN32_FIND_DATA data;
            HANDLE find = FindFirstFile(src + L"\\*", &data);
            if (find != INVALID_HANDLE_VALUE) {
                do {
                    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                    if (!CopyOneFile(src + L"\\" + data.cFileName, target + L"\\" + data.cFileName,
                                     request.overwrite))
                        ok = false;
                } while (FindNextFile(find, &data));
                FindClose(find);
            }
        } else {
            copyListed();
        }
        return ok;
    }
    if (request.fileNames) {
        CStringArray subFolders;
        // The subfolders are listed before the target is made. If the target lies inside the
        // source, the newly created folder is then not among those to copy.
        GetPathDirs(src, subFolders, L"*", L"*", true);
        if (!MkMDir(target) && !IsFolder(target)) return false;
        for (INT_PTR i = 0; i < subFolders.GetSize(); ++i)
            if (!CopyFolderInto(src + L"\\" + subFolders[i], target, request.overwrite)) ok = false;
        copyListed();
        return ok;
    }
    // The second test covers a destination root: "D:\" was trimmed to "D:", for which MkMDir has
    // no level to make and returns false.
    if (!MkMDir(dst) && !IsFolder(dst)) return false;
    if (!IsFolder(src)) return false;
    // Takes dst rather than target, because CopyFolderInto adds the source's name itself.
    return CopyFolderInto(src, dst, request.overwrite);
}

bool CopyTree(const wchar_t* src, const wchar_t* dst, bool overwrite) {
    CopyFilesStruct request;
    // Null becomes an empty string, for which CopyFiles returns true without copying.
    request.srcDir = src ? src : L"";
    request.dstDir = dst ? dst : L"";
    request.overwrite = overwrite;
    request.subDirs = true;
    return CopyFiles(request);
}

CString GetDir(HWND owner, int folderMode, int rootType, const char* title) {
    // Lives as long as the process and is shared by all callers. A cancelled dialog or a refused
    // selection returns the earlier choice, empty if there was none, so the result alone does not
    // show that the user chose now.
    static CString lastChoice;
    CString wideTitle(platform::AnsiToWide(title ? title : ""));
    wchar_t display[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = wideTitle;
    info.ulFlags = folderMode ? BIF_RETURNONLYFSDIRS : BIF_BROWSEINCLUDEFILES;
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    if (!list) return lastChoice;
    wchar_t path[MAX_PATH] = {};
    BOOL hasPath = SHGetPathFromIDList(list, path);
    // The shell allocates the list and the caller must free it, once the path has been taken from
    // it.
    ILFree(list);
    CString chosen = hasPath ? path : L"";
    // The OK button is enabled only for these selections.
    bool network = chosen.Left(2) == L"\\\\";
    bool allowed = !chosen.IsEmpty();
    // For root type 2 the text must start with two backslashes, so a share mapped to a drive
    // letter is refused. Without folderMode a folder is refused for every root type.
    if (rootType == 2)
        allowed = allowed && network && (folderMode || !IsFolder(chosen));
    else if (!folderMode)
        allowed = allowed && !IsFolder(chosen);
    if (!allowed) return lastChoice;
    lastChoice = chosen;
    return lastChoice;
}

FO_ErrorStatus ReadTextFileToStringArray(const wchar_t* path, CStringArray& lines, bool skipComments,
                                         const wchar_t* errorText, HWND owner) {
    return ReadLines(path, lines, skipComments, errorText, owner, false);
}

FO_ErrorStatus ReadTextFileToStringArray2(const wchar_t* path, CStringArray& lines, bool skipComments,
                                          const wchar_t* errorText, HWND owner) {
    return ReadLines(path, lines, skipComments, errorText, owner, true);
}

void DecodeTextLines(std::string_view bytes, CStringArray& lines, std::initializer_list<const wchar_t*> commentMarks,
                     std::vector<int>* numbers) {
    // Counts every line, including those skipped, so numbers refer to the file. With the mark
    // "//", the lines "//x", "" and "a" give lines {"a"} and numbers {3}.
    int number = 0;
    for (platform::TextLine& raw : platform::SplitTextLines(bytes)) {
        ++number;
        CString line(std::move(raw.text));
        line.Trim(platform::kBlankCharacters);
        if (line.IsEmpty()) continue;
        bool comment = false;
        for (const wchar_t* mark : commentMarks)
            comment = comment || std::wcsncmp(line.GetString(), mark, std::wcslen(mark)) == 0;
        if (comment) continue;
        // Appends without clearing, so the caller empties both outputs first if they are to stay
        // parallel, as ReadNumberedTextLines does.
        lines.Add(line);
        if (numbers != nullptr) numbers->push_back(number);
    }
}

FO_ErrorStatus ReadNumberedTextLines(const wchar_t* path, CStringArray& lines, std::vector<int>& numbers,
                                     std::initializer_list<const wchar_t*> commentMarks) {
    // Cleared before the read, so a failed read leaves both outputs empty, unlike
    // ReadTextFileToStringArray.
    lines.RemoveAll();
    numbers.clear();
    std::string bytes;
    if (!platform::ReadTextFileBytes(platform::MapPath(path ? path : L""), bytes)) return FO_READFAIL;
    DecodeTextLines(bytes, lines, commentMarks, &numbers);
    return FO_OK;
}

FO_ErrorStatus WriteStringArrayToTextFile(const wchar_t* path, const CStringArray& lines, bool keepExisting) {
    if (!path || !*path) return FO_CREATEFAIL;
    DWORD attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Comes before the attribute test, so with keepExisting even a folder of that name answers
        // FO_EXIST.
        if (keepExisting) return FO_EXIST;
        if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return FO_CREATEFAIL;
    }
    std::wstring text;
    std::vector<INT_PTR> rowOf;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        // Only the right end is trimmed: leading blanks reach the file, though the readers here
        // trim them when reading back.
        line.TrimRight(platform::kBlankCharacters); // the readers' blanks, no more
        text += line.str();
        text += L"\r\n";
        // Keeps one entry for each line of the file. A first row "a\nb" adds 1 twice, so
        // FindLongLine can still name the row when a later line is too long.
        rowOf.push_back(i + 1);
        // A line end inside the row (LF, CR LF or a CR alone) starts
        // another line of the file.
        for (int at = 0; at < line.GetLength(); ++at)
            if (line[at] == L'\n' || (line[at] == L'\r' && (at + 1 == line.GetLength() || line[at + 1] != L'\n')))
                rowOf.push_back(i + 1);
    }
    // A file read as UTF-8 stays UTF-8; a text the ANSI code page cannot
    // hold is refused, the old file kept (base/textlines.h).
    const std::string native = platform::MapPath(path);
    std::string bytes;
    // The mark is looked up in the file still on disk, so this must run before the contents are
    // replaced.
    if (!platform::EncodeTextFile(text, platform::FileHasUtf8Mark(native), bytes)) return FO_CREATEFAIL;
    // Nor is a line longer than the reader takes (a line of U+FFFD, one
    // for each undecodable byte read, grows threefold in UTF-8): the file
    // would not read back.
    if (const LongLine tooLong = FindLongLine(bytes, rowOf); tooLong.row > 0) {
        DebugPrintf(L"\nWriteStringArrayToTextFile: %s not written, its row %d would be %d bytes (at most %d)",
                    path, static_cast<int>(tooLong.row), static_cast<int>(tooLong.bytes),
                    static_cast<int>(kMaxLineBytes));
        return FO_CREATEFAIL;
    }
    // The whole file is replaced: a failed write leaves the old file as it was.
    return platform::ReplaceFileContents(native, bytes) ? FO_OK : FO_CREATEFAIL;
}

} // namespace KV
