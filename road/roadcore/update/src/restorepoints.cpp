// Restore points: the records, the restore-point files, listing, restoring
// and discarding.
#include "roadcore/update/restorepoints.h"

#include "roadcore/frame/project.h"
#include "roadcore/update/dwgfiler.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "roadstore/projmanager.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/guid.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "mfc/collections.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "win/msgbox.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

namespace {

// The listing and clearing code matches this ending without regard to case, and AddOneRecord
// appends it to each new file name.
constexpr const wchar_t* kExtension = L".backUp";
// Written first in each restore-point file; LoadData rejects a file that starts with any other
// number, so a change to the layout needs a new value here.
constexpr int kVersion = 1;
// The smallest file entry: an empty path, the size and the three times.
constexpr std::size_t kMinEntryBytes = 4 + 4 + 3 * 8;

// The framework's file-error message for an OS error on the path.
void ReportFileError(int osError, const CString& path) {
    CFileException e(CFileException::OsErrorToException(osError), osError, path);
    e.ReportError();
}

// Used for file names and path parts, which Windows compares without regard to case.
bool SameText(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

// The parts of a path between its separators (either kind; runs of them
// count as one), without "." parts.
std::vector<std::wstring> PathParts(const CString& path) {
    // Works by cutting at each separator and dropping empty pieces, so "C:\\a\\\\.\\b/" gives
    // "C:", "a", "b". A ".." part is kept, because ClimbsUp looks for it.
    const std::wstring& s = path.str();
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    // The bound is inclusive so that a text ending in a separator, where start equals the length,
    // still reaches the break below.
    while (start <= s.size()) {
        const std::size_t end = s.find_first_of(platform::kPathSeparators, start);
        const std::size_t stop = end == std::wstring::npos ? s.size() : end;
        if (stop > start && s.compare(start, stop - start, L".") != 0)
            parts.push_back(s.substr(start, stop - start));
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return parts;
}

// True when the path names a ".." part.
bool ClimbsUp(const CString& path) {
    const std::vector<std::wstring> parts = PathParts(path);
    return std::find(parts.begin(), parts.end(), L"..") != parts.end();
}

// True when the absolute path lies inside the folder; a path that climbs
// through ".." is never inside (a stored absolute path is not normalised).
bool InsideFolder(const CString& path, const CString& folder) {
    if (ClimbsUp(path)) return false;
    const std::vector<std::wstring> inside = PathParts(path), root = PathParts(folder);
    // The path must have more parts than the folder, so the folder itself does not count as
    // inside, and an empty folder contains nothing.
    if (root.empty() || inside.size() <= root.size()) return false;
    // A folder from the root keeps its leading separator: "\\x" is not "x".
    if (!folder.IsEmpty() && !path.IsEmpty() &&
        platform::IsPathSeparator(folder.GetAt(0)) != platform::IsPathSeparator(path.GetAt(0)))
        return false;
    // Whole parts are compared rather than a text prefix, so "C:\\Road2\\x" is not taken to be
    // inside "C:\\Road".
    for (std::size_t i = 0; i < root.size(); ++i)
        if (!SameText(CString(inside[i].c_str()), CString(root[i].c_str()))) return false;
    return true;
}

// The document of the host that has the file open, null when none.
AcApDocument* OpenDocument(const CString& path) {
    // Walks the host's open documents and compares full file names without regard to case, so the
    // caller must pass the path in the form the host reports.
    AcApDocManager* manager = AcApDocManager::instance();
    if (manager == nullptr) return nullptr;
    AcApDocumentIterator* it = manager->newAcApDocumentIterator();
    AcApDocument* found = nullptr;
    for (; it != nullptr && !it->done() && found == nullptr; it->step()) {
        AcApDocument* doc = it->document();
        if (doc != nullptr && SameText(CString(doc->fileName()), path)) found = doc;
    }
    // The iterator is the caller's to delete; the document found still belongs to the host.
    delete it;
    return found;
}

bool WriteWhole(const CString& path, const void* data, std::size_t size, int& osError) {
    platform::AtomicFile file(platform::MapPath(path.GetString()));
    const bool done =
        file.ok() && file.Write(std::string_view(static_cast<const char*>(data), size)) && file.Commit();
    // A failure that carries no code is reported as EIO, so callers get a nonzero error with every
    // false result.
    osError = done ? 0 : (file.error() != 0 ? file.error() : EIO);
    return done;
}

bool ReadWhole(const CString& path, std::string& bytes) {
    // Binary mode keeps line ends and control bytes as they are. When this returns false, the
    // buffer may be empty or hold only part of the file.
    std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// --- records -------------------------------------------------------------------

CFileUndoData::CFileUndoData(const CString& path) : m_strFilePath(path) {
    // Each early return below leaves the record without content, and m_bValid is set only as the
    // last step. AddOneRecord relies on that to drop files that are missing, too large or
    // unreadable.
    if (!KV::IsExist(path)) return;
    CFileStatus status;
    if (!CFile::GetStatus(path, status)) return;
    // The limit is 2^31 bytes because the size is stored as a signed 32-bit number: 2147483647
    // still fits, while one byte more would read back negative and be refused by LoadData.
    if (status.m_size >= 0x80000000ULL) {
        DebugPrintf(L"文件%s超过2GB,未备份", path.GetString());
        return;
    }
    std::string bytes;
    if (!ReadWhole(path, bytes)) {
        DebugPrintf(L"读取文件%s错误", path.GetString());
        return;
    }
    // An empty file still gets a one-byte block, so m_pData is not null for a valid record;
    // m_nSize stays 0 and tells the real length.
    m_pData = new unsigned char[bytes.size() > 0 ? bytes.size() : 1];
    std::copy(bytes.begin(), bytes.end(), m_pData);
    m_nSize = static_cast<std::uint32_t>(bytes.size());
    m_tCreate = status.m_ctime.GetTime();
    m_tWrite = status.m_mtime.GetTime();
    m_tAccess = status.m_atime.GetTime();
    m_bValid = true;
}

// Clearing the pointer makes a second call harmless. Copies of a record share one block, so
// freeing through one copy leaves the others pointing at released memory until they are cleared
// too.
void CFileUndoData::FreeData() {
    delete[] m_pData;
    m_pData = nullptr;
}

// The creation time in whole seconds, which orders the list; LoadData replaces it with the stored
// one.
CUndoMark::CUndoMark() : m_time(static_cast<std::int64_t>(std::time(nullptr))) {}

// --- the restore-point file ---------------------------------------------------------

bool CUndoItem::SaveData(const CString& path, bool freeContent) {
    // The whole file is built in memory first and written in one go at the end. The order of the
    // fields is the file format: LoadData reads them in the same sequence, so the two must change
    // together.
    CRDDwgFiler filer;
    filer.writeInt32(kVersion);
    filer.writeBytes(&m_time, 8);
    filer.writeString(m_strStake.GetString());
    filer.writeString(m_strDesc.GetString());
    filer.writeInt32(m_files.length());
    for (CFileUndoData& file : m_files) {
        // Paths are stored in relative form; LoadData turns them back into absolute ones.
        filer.writeString(CProjManager::ConvertToRelativePath(file.m_strFilePath).GetString());
        filer.writeInt32(static_cast<Adesk::Int32>(file.m_nSize));
        if (file.m_nSize > 0) filer.writeBytes(file.m_pData, file.m_nSize);
        // Releasing each block once the filer has its bytes avoids holding two copies of all the
        // files at the same time. With freeContent set, the item has no content left afterwards,
        // even if the save then fails.
        if (freeContent) file.FreeData();
        filer.writeBytes(&file.m_tCreate, 8);
        filer.writeBytes(&file.m_tWrite, 8);
        filer.writeBytes(&file.m_tAccess, 8);
    }
    filer.writeBool(m_bHasDwgBackup);
    filer.writeString(
        m_strDwgBackup.IsEmpty() ? L"" : CProjManager::ConvertToRelativePath(m_strDwgBackup).GetString());
    // The results of the single writes are not looked at; this one check of the filer's status
    // stands for them and comes before the disk is touched.
    if (filer.filerStatus() != Acad::eOk) {
        DebugPrintf(L"写文件%s错误", path.GetString());
        return false;
    }
    int osError = 0;
    if (!WriteWhole(path, filer.GetData().asArrayPtr(), static_cast<std::size_t>(filer.GetData().length()),
                    osError)) {
        ReportFileError(osError, path);
        return false;
    }
    return true;
}

// Fills the item step by step and returns false at the first thing that does not fit, so a failed
// load can leave some entries in m_files. A caller that asks for content must therefore free the
// blocks on failure as well, as Undo does.
bool CUndoItem::LoadData(const CString& path, bool withContent) {
    if (!KV::IsExist(path)) return false;
    m_strRecordFile = path;
    std::string bytes;
    // The filer's array counts its elements with an int, so a larger file could not be handed
    // over.
    if (!ReadWhole(path, bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        DebugPrintf(L"读取文件%s错误", path.GetString());
        return false;
    }
    CRDDwgFiler filer;
    {
        CRDDwgFiler::Bytes data(static_cast<int>(bytes.size()), 1);
        // The constructor only reserves room; the logical length has to be set before the copy so
        // that the bytes count as elements.
        data.setLogicalLength(static_cast<int>(bytes.size()));
        if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), data.asArrayPtr());
        filer.SetData(data);
    }
    const std::size_t total = bytes.size();
    // The bytes not yet read; counts and sizes from the file are held against it before they are
    // used.
    auto left = [&] { return total - static_cast<std::size_t>(filer.tell()); };
    // Reads one string into a CString and releases the buffer that readString allocated.
    auto text = [&](CString& out) {
        wchar_t* s = nullptr;
        if (filer.readString(&s) != Acad::eOk) return false;
        out = s;
        acutDelString(s);
        return true;
    };
    CString project;
    roadframe::ProjectDir(project);
    // An empty stored path stays empty, so a point without a drawing copy can still be told by
    // IsEmpty.
    auto absolute = [&](const CString& stored) {
        return stored.IsEmpty() ? CString() : CProjManager::ConvertToAbsolutePath(stored, false);
    };

    Adesk::Int32 version = 0, count = 0;
    if (filer.readInt32(&version) != Acad::eOk || version != kVersion) return false;
    if (filer.readBytes(&m_time, 8) != Acad::eOk || !text(m_strStake) || !text(m_strDesc)) return false;
    // An entry takes at least 32 bytes, so with 100 bytes left a count above 3 cannot be true. A
    // damaged count is refused here, before the loop starts.
    if (filer.readInt32(&count) != Acad::eOk || count < 0 ||
        static_cast<std::size_t>(count) > left() / kMinEntryBytes)
        return false;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        CFileUndoData file;
        CString stored;
        Adesk::Int32 size = 0;
        // The size is checked against the remaining bytes before anything is allocated, so a
        // damaged number cannot ask for a block larger than the file.
        if (!text(stored) || filer.readInt32(&size) != Acad::eOk || size < 0 ||
            static_cast<std::size_t>(size) > left())
            return false;
        file.m_strFilePath = absolute(stored);
        file.m_nSize = static_cast<std::uint32_t>(size);
        // Listing needs no content, so without withContent the bytes are stepped over from the
        // current position and no block is allocated; m_nSize is set either way.
        if (withContent) {
            file.m_pData = new unsigned char[size > 0 ? static_cast<std::size_t>(size) : 1];
            filer.readBytes(file.m_pData, static_cast<std::size_t>(size));
        } else {
            filer.seek(size, 1);
        }
        const bool timesRead = filer.readBytes(&file.m_tCreate, 8) == Acad::eOk &&
                               filer.readBytes(&file.m_tWrite, 8) == Acad::eOk &&
                               filer.readBytes(&file.m_tAccess, 8) == Acad::eOk;
        // This entry is not in m_files yet, so the caller's cleanup would not reach its block; it
        // has to be freed here.
        if (!timesRead) {
            file.FreeData();
            return false;
        }
        file.m_bValid = true;
        // From here on the item's entry holds the block, and freeing it is up to whoever owns the
        // item.
        m_files.append(file);
    }
    CString dwg;
    if (filer.readBool(&m_bHasDwgBackup) != Acad::eOk || !text(dwg)) return false;
    m_strDwgBackup = absolute(dwg);
    return true;
}

namespace {

// Frees the blocks of a loaded item.
void FreeAll(CUndoItem& item) {
    // Entries already freed have a null pointer, so this can follow a partial release.
    for (CFileUndoData& file : item.m_files)
        file.FreeData();
}

// Writes one entry back and sets its times; false when it cannot be written.
bool WriteBack(const CFileUndoData& file) {
    int osError = 0;
    if (!WriteWhole(file.m_strFilePath, file.m_pData, file.m_nSize, osError)) {
        ReportFileError(osError, file.m_strFilePath);
        DebugPrintf(L"写文件%s错误", file.m_strFilePath.GetString());
        return false;
    }
    // The content is already back at this point, so a failure to set the times is only logged and
    // the entry still counts as written.
    try {
        CFileStatus status;
        // The present status is read first and only the three times are replaced, so SetStatus
        // gets the file's current attributes back.
        if (CFile::GetStatus(file.m_strFilePath, status)) {
            status.m_ctime = CTime(file.m_tCreate);
            status.m_mtime = CTime(file.m_tWrite);
            status.m_atime = CTime(file.m_tAccess);
            CFile::SetStatus(file.m_strFilePath, status);
        }
    } catch (CException* e) {
        e->Delete();
        DebugPrintf(L"写文件%s错误", file.m_strFilePath.GetString());
    }
    return true;
}

} // namespace

// Loads one restore point with its content and writes its files back one after the other. A failed
// write does not stop the rest, but makes the result false.
bool CUndoItem::Undo(const CString& recordFile, CStringArray* skipped, bool offerDrawing) {
    CUndoItem item;
    if (!item.LoadData(recordFile, true)) {
        FreeAll(item);
        return false;
    }
    CString project;
    roadframe::ProjectDir(project);
    bool allWritten = true;
    for (CFileUndoData& file : item.m_files) {
        // The paths come from the file, so each is checked before it is written to. An entry
        // outside the project is logged and added to skipped, but does not make the result false.
        if (!InsideFolder(file.m_strFilePath, project)) {
            DebugPrintf(L"还原文件%s不在项目目录内,未还原", file.m_strFilePath.GetString());
            if (skipped != nullptr) skipped->Add(file.m_strFilePath);
        } else if (!WriteBack(file)) {
            allWritten = false;
        }
        // Freed as soon as the entry is dealt with, written or not, so memory use falls as the
        // restore goes on.
        file.FreeData();
    }
    // The question comes only after a complete restore, and only for a drawing copy that lies
    // inside the project and still exists.
    if (offerDrawing && allWritten && item.m_bHasDwgBackup && InsideFolder(item.m_strDwgBackup, project) &&
        KV::IsExist(item.m_strDwgBackup)) {
        CString question;
        question.Format(L"是否打开备份图形:%s", item.m_strDwgBackup.GetString());
        if (MessageBox(nullptr, question, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            AcApDocManager* manager = AcApDocManager::instance();
            // A drawing the host already has open is brought to the front instead of being opened
            // a second time.
            if (AcApDocument* open = OpenDocument(item.m_strDwgBackup)) {
                manager->activateDocument(open);
            } else {
                manager->appContextOpenDocument(item.m_strDwgBackup);
            }
        }
    }
    return allWritten;
}

// --- the manager ------------------------------------------------------------------

bool CUndoManager::BackUpDir(CString& folder) {
    // Only builds the path; the folder may not exist yet, and AddOneRecord creates it when it
    // saves.
    CString project;
    if (!roadframe::ProjectDir(project)) return false;
    folder = project + L"\\BackUp";
    return true;
}

// Appends to marks without clearing it. Having no project or no folder is not an error: the result
// is true and nothing is added.
bool CUndoManager::GetAllData(AcArray<CUndoMark>& marks) {
    CString folder;
    if (!BackUpDir(folder)) return true;
    std::vector<CString> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(platform::MapPath(folder.GetString()), ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const CString name(platform::Utf8ToWide(it->path().filename().string()).c_str());
        const int ext = static_cast<int>(std::wcslen(kExtension));
        // The name must be longer than the seven characters of the extension, so a file called
        // just ".backUp" is passed over.
        if (name.GetLength() > ext && SameText(name.Right(ext), kExtension))
            files.push_back(folder + L"\\" + name);
    }
    // Points of the same second keep the order their files were written in.
    struct Found {
        CUndoMark mark;
        std::filesystem::file_time_type written;
    };
    std::vector<Found> found;
    for (const CString& file : files) {
        CUndoItem item;
        // Files that cannot be read as restore points are left out of the list without a message.
        if (!item.LoadData(file, false)) continue;
        std::error_code timeError;
        // Only the mark part of the item is kept. If the write time cannot be read, the library
        // returns its smallest value, which puts the point first among those of the same second.
        found.push_back(
            {item, std::filesystem::last_write_time(platform::MapPath(file.GetString()), timeError)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.mark.m_time != b.mark.m_time ? a.mark.m_time < b.mark.m_time : a.written < b.written;
    });
    for (const Found& f : found)
        marks.append(f.mark);
    // Sorts again over the whole array, since marks may have held entries before the call; being
    // stable, it keeps the order just made for equal times.
    std::stable_sort(marks.begin(), marks.end(),
                     [](const CUndoMark& a, const CUndoMark& b) { return a.m_time < b.m_time; });
    return true;
}

// Expects marks with the oldest first, as GetAllData leaves them. With five marks and index 2 it
// restores 4, 3 and then 2, so where several points hold the same file, the content from point 2
// is what remains.
bool CUndoManager::Undo(AcArray<CUndoMark>& marks, int index, CStringArray* skipped) {
    if (index < 0 || index >= marks.length()) return false;
    bool allWritten = true;
    // A failing point does not stop the older ones, and only the last one restored may offer its
    // drawing.
    for (int i = marks.length() - 1; i >= index; --i)
        if (!CUndoItem::Undo(marks[i].m_strRecordFile, skipped, i == index)) allWritten = false;
    // After any failure the files and marks all stay, so the same restore can be tried again.
    if (!allWritten) return false;
    CString project;
    roadframe::ProjectDir(project);
    // Going from the end, removeAt does not shift the entries still to be visited.
    for (int i = marks.length() - 1; i >= index; --i) {
        const CUndoMark& mark = marks[i];
        if (KV::IsExist(mark.m_strRecordFile)) {
            std::error_code ec;
            std::filesystem::remove(platform::MapPath(mark.m_strRecordFile.GetString()), ec);
            // The drawing copy goes with it, unless it lies outside the
            // project or the host has it open.
            if (!mark.m_strDwgBackup.IsEmpty() && InsideFolder(mark.m_strDwgBackup, project) &&
                KV::IsExist(mark.m_strDwgBackup) && OpenDocument(mark.m_strDwgBackup) == nullptr)
                std::filesystem::remove(platform::MapPath(mark.m_strDwgBackup.GetString()), ec);
        }
        marks.removeAt(i);
    }
    return true;
}

bool CUndoManager::AddOneRecord(const CString& desc, const CString& stake, const CStringArray& files,
                                const CString& dwgBackup) {
    AcArray<CFileUndoData> records(0, 8);
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        CFileUndoData file(files.GetAt(i));
        // Files that could not be captured are left out, and the point is saved with the remaining
        // ones, even if there are none.
        if (file.m_bValid) records.append(file);
    }
    return AddOneRecord(desc, stake, records, dwgBackup);
}

// Takes over the content blocks of files: they are released whether or not the save works, so the
// caller must not use them afterwards.
bool CUndoManager::AddOneRecord(const CString& desc, const CString& stake, AcArray<CFileUndoData>& files,
                                const CString& dwgBackup) {
    CUndoItem item;
    item.m_strDesc = desc;
    item.m_strStake = stake;
    item.m_files = files;
    item.m_strDwgBackup = dwgBackup;
    // Notes whether the copy exists at the time of saving; the path is stored in either case.
    item.m_bHasDwgBackup = !dwgBackup.IsEmpty() && KV::IsExist(dwgBackup);
    CString folder;
    if (!BackUpDir(folder) || !KV::MkMDir(folder)) {
        FreeAll(item);
        return false;
    }
    // A fresh GUID as name keeps two points made in the same second apart. The order in the list
    // comes from the stored time, not from the name.
    GUID guid;
    CoCreateGuid(&guid);
    const CString path = folder + L"\\" + platform::GuidToString(guid).c_str() + kExtension;
    const bool saved = item.SaveData(path, true);
    FreeAll(item);
    // The blocks were the caller's; they are gone now.
    for (CFileUndoData& file : files)
        file.m_pData = nullptr;
    return saved;
}

// Goes by the file name alone and does not load anything, so files that GetAllData would leave out
// are deleted too. Drawing copies stay, unlike in Undo.
void CUndoManager::ClearUndoData() {
    AcArray<CUndoMark> marks;
    CString folder;
    if (!BackUpDir(folder)) return;
    std::error_code ec;
    // A successful increment clears the error code, so one file that cannot be removed does not
    // end the loop.
    for (std::filesystem::directory_iterator it(platform::MapPath(folder.GetString()), ec), end;
         !ec && it != end; it.increment(ec)) {
        const CString name(platform::Utf8ToWide(it->path().filename().string()).c_str());
        const int ext = static_cast<int>(std::wcslen(kExtension));
        if (it->is_regular_file(ec) && name.GetLength() > ext && SameText(name.Right(ext), kExtension))
            std::filesystem::remove(it->path(), ec);
    }
}
