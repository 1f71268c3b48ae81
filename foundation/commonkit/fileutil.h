// Paths, files and folders: path parts, tests, listings, creating, copying
// and deleting, choosing a folder or file, and line-based text files.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class CStringArray;

namespace KV {

enum FO_ErrorStatus {
    FO_OK = 0,
    FO_EXIST = 2,      // the file exists and was left alone
    FO_CREATEFAIL = 4, // the file cannot be created for writing
    FO_READFAIL = 8,   // the file cannot be opened, or a line is too long
};

struct CopyFilesStruct {
    CString srcDir;
    CStringArray* fileNames = nullptr; // null: every file
    CString dstDir;                    // the copy goes into dstDir\<last component of srcDir>
    CStringArray* newNames = nullptr;  // new names for the listed files, by position
    bool overwrite = false;
    bool subDirs = false;
};

// Path parts of C:\a\b.txt: "b.txt", "b", "txt", "C:\a\".
CString GetFileName(const wchar_t* path);
CString GetFileTitle(const wchar_t* path);
CString GetFileExt(const wchar_t* path);
CString GetFilePath(const wchar_t* path);
// Whether the path's last characters are `ending` (".hdm"), letter case
// ignored; false for a null path.
bool PathEndsWith(const wchar_t* path, const wchar_t* ending);

// True when the path (wildcards allowed) names something, or is a folder.
bool IsExist(const wchar_t* path);
// True when no file can be created in the folder (given with its backslash).
bool IsDirReadOnly(const wchar_t* folder);

// Files (archive attribute) and folders matching folder\title.ext; the names
// lose ".ext" unless `keepExt`. Return the count.
int GetPathFiles(const wchar_t* folder, CStringArray& names, const wchar_t* title, const wchar_t* ext,
                 bool keepExt);
int GetPathDirs(const wchar_t* folder, CStringArray& names, const wchar_t* title, const wchar_t* ext,
                bool keepExt);

// Creates a folder and its missing parents.
bool MkMDir(const wchar_t* folder);
// Deletes files or folders (wildcards allowed); refuses an empty path and a root.
bool DeleteFiles(const wchar_t* path, bool toRecycleBin);
// Deletes a folder tree; refuses an empty path and a root; true when it did not exist.
bool DeleteTree(const wchar_t* folder, bool toRecycleBin);
void DelTree(const wchar_t* folder);

bool CopyFiles(CopyFilesStruct request);
bool CopyTree(const wchar_t* src, const wchar_t* dst, bool overwrite);

// The folder browser: a folder (folderMode non-zero) or a file; rootType 1
// the computer, 2 the network, else the desktop. Cancel gives the last choice.
CString GetDir(HWND owner, int folderMode, int rootType, const char* title);

// Reads non-empty lines, trimmed of blanks (base/textlines.h: space, tab and
// the line ends; a form feed or a full-width space is text), comments "//" and
// ";" skipped when asked.
FO_ErrorStatus ReadTextFileToStringArray(const wchar_t* path, CStringArray& lines, bool skipComments,
                                         const wchar_t* errorText, HWND owner);
// The same, keeping empty lines as empty entries.
FO_ErrorStatus ReadTextFileToStringArray2(const wchar_t* path, CStringArray& lines, bool skipComments,
                                          const wchar_t* errorText, HWND owner);
// The lines of a text file's bytes (base/textlines.h), each trimmed of
// blanks; empty lines and lines beginning with one of the comment marks
// dropped. Appends to `lines`, and to `numbers` (when given) each kept
// line's number in the file, every line counted from 1, so that a reader
// names a line as the designer sees it in the file.
void DecodeTextLines(std::string_view bytes, CStringArray& lines, std::initializer_list<const wchar_t*> commentMarks,
                     std::vector<int>* numbers = nullptr);
// The same of the file at the path (both lists emptied first); FO_READFAIL,
// and no lines, when it cannot be read.
FO_ErrorStatus ReadNumberedTextLines(const wchar_t* path, CStringArray& lines, std::vector<int>& numbers,
                                     std::initializer_list<const wchar_t*> commentMarks);
// Writes the lines (trailing blanks trimmed, the blanks the readers trim and
// no other character, CR LF ends) through a temporary
// file renamed over the old one; a failed write keeps the old file. The
// lines read back as written: a file that starts with the UTF-8 mark (read
// as UTF-8) is written in UTF-8 behind its mark, any other in the ANSI code
// page, after an empty line when its bytes would begin as the mark; lines
// with a character the ANSI code page lacks, and a line longer than the
// reader takes (40,958 bytes written: its row is traced), are refused
// (FO_CREATEFAIL, the old file kept).
FO_ErrorStatus WriteStringArrayToTextFile(const wchar_t* path, const CStringArray& lines, bool keepExisting);

} // namespace KV

#pragma GCC visibility pop
