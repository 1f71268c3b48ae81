// Support-file clean-up: infected "acad.lsp" and "acadapp.lsp" copies are
// moved into a quarantine folder, not deleted.
#include "commonkit/virusclean.h"

#include "commonkit/cadhost.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/message.h"
#include "commonkit/regkey.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"

namespace {

CString WithBackslash(CString folder) {
    if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
    return folder;
}

// Gathers folders from four sources: the CAD path, the search path of the current profile, the
// work folder and the install folder. A source that cannot be read is skipped. Entries end in a
// backslash so that a file name can be appended directly, and a folder reached by two routes is
// listed twice.
void CollectSupportFolders(CStringArray& folders) {
    CString folder;
    if (KV::GetAcadPath(folder)) folders.Add(WithBackslash(folder));
    CString profileKey, profileName, searchPath;
    if (KV::GetCADCurConfigName(profileKey, profileName) &&
        KV::GetRegStr(HKEY_CURRENT_USER, profileKey + L"General", L"ACAD", searchPath)) {
        // Splits at semicolons: "C:\a;;D:\b" gives "C:\a\" and "D:\b\". The empty middle entry is
        // dropped, and the piece with no semicolon after it ends the loop.
        int start = 0;
        for (;;) {
            int semi = searchPath.Find(L';', start);
            CString entry = semi < 0 ? searchPath.Mid(start) : searchPath.Mid(start, semi - start);
            if (!entry.IsEmpty()) folders.Add(WithBackslash(entry));
            if (semi < 0) break;
            start = semi + 1;
        }
    }
    if (KV::GetWorkDir(folder, true)) folders.Add(WithBackslash(folder));
    CString install;
    if (KV::GetInstallDir(install)) {
        install = WithBackslash(install);
        folders.Add(install);
        // Only the direct subfolders of the install folder are added; deeper levels are not
        // walked.
        WIN32_FIND_DATA data{};
        HANDLE find = FindFirstFile(install + L"*", &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                CString name = data.cFileName;
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..")
                    folders.Add(install + name + L"\\");
            } while (FindNextFile(find, &data));
            FindClose(find);
        }
    }
}

// A file counts as infected when its name matches and all four words occur somewhere in it, on the
// same line or on different ones. One that cannot be read counts as not infected and stays where
// it is.
bool IsInfectedSupportFile(const CString& path) {
    CString title = KV::GetFileTitle(path);
    if (KV::GetFileExt(path).CompareNoCase(L"LSP") != 0 ||
        (title.CompareNoCase(L"acad") != 0 && title.CompareNoCase(L"acadapp") != 0))
        return false;
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, false, nullptr, nullptr) != KV::FO_OK) return false;
    // Must be upper case, since each line is upper-cased before the search.
    const wchar_t* words[] = {L"STARTUP", L"EXPLODE", L"UNDEFINE", L"ACADPATH"};
    bool found[4] = {};
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        if (line.Left(2) == L"//") continue;
        line.MakeUpper();
        for (int w = 0; w < 4; ++w)
            if (line.Find(words[w]) >= 0) found[w] = true;
    }
    return found[0] && found[1] && found[2] && found[3];
}

// The quarantine folder under the user's local data folder (the work folder
// when there is none); "" when neither is known or it cannot be made.
CString QuarantineFolder() {
    CString base;
    if (!KV::GetLocalDir(base) && !KV::GetWorkDir(base, true)) return CString();
    CString folder = WithBackslash(base) + L"Quarantine\\";
    if (!KV::IsExist(folder)) KV::MkMDir(folder);
    return KV::IsExist(folder) ? folder : CString();
}

// Moves one file into the quarantine under a name not yet taken there.
bool Quarantine(const CString& path, const CString& folder) {
    if (folder.IsEmpty()) return false;
    CString target = folder + KV::GetFileName(path);
    // With "acad.lsp" already there the names tried are "acad.lsp.1", "acad.lsp.2" and so on up to
    // "acad.lsp.999".
    for (int n = 1; KV::IsExist(target) && n < 1000; ++n)
        target.Format(L"%s%s.%d", folder.GetString(), KV::GetFileName(path).GetString(), n);
    // The copy flag allows a move to another volume. No replace flag is given, so a target that
    // still exists makes the move fail instead of being overwritten.
    if (!MoveFileEx(path, target, MOVEFILE_COPY_ALLOWED)) return false;
    DebugPrintf(L"\nCAD病毒文件 %s 已移到 %s", path.GetString(), target.GetString());
    return true;
}

void DeleteInfectedSupportFiles(const CStringArray& folders) {
    CStringArray candidates;
    for (INT_PTR i = 0; i < folders.GetSize(); ++i)
        for (const wchar_t* name : {L"acad.lsp", L"acadapp.lsp"})
            if (KV::IsExist(folders[i] + name)) candidates.Add(folders[i] + name);

    CString quarantine;
    CString failures;
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
        if (!IsInfectedSupportFile(candidates[i])) continue;
        // Sets the whole attribute set to archive alone, which clears read-only, hidden and system
        // before the move.
        if (!SetFileAttributes(candidates[i], FILE_ATTRIBUTE_ARCHIVE)) continue;
        // Looked up at the first infected file, so a run that finds none creates no folder. If it
        // stays empty, Quarantine refuses the file and it goes into the failure list.
        if (quarantine.IsEmpty()) quarantine = QuarantineFolder();
        if (!Quarantine(candidates[i], quarantine)) failures += candidates[i] + L"\n";
    }
    if (!failures.IsEmpty())
        KV::ShowMessage(nullptr, L"CAD病毒文件未能删除：\n" + failures + L"\n请手动删除！", L"");
}

} // namespace

namespace KV {

void KillCadVirus() {
    CStringArray folders;
    CollectSupportFolders(folders);
    DeleteInfectedSupportFiles(folders);
}

} // namespace KV
