/*
 * Reading runs the caller's function over a loading archive and turns the outcome into an
 * ArchiveRead value; writing gathers the bytes in memory and replaces the file on disk only once
 * they are complete.
 */
#include "archivefile.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "mfc/file.h"

#include <string_view>

namespace roadstore {

ArchiveRead ReadArchiveFile(const wchar_t* path, const std::function<bool(CArchive&)>& read, int bufSize) {
    if (!path || !KV::IsExist(path)) return ArchiveRead::kMissing;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
        return ArchiveRead::kNoOpen;
    try {
        CArchive ar(&file, CArchive::load, bufSize);
        bool ok = read(ar);
        ar.Close();
        return ok ? ArchiveRead::kOk : ArchiveRead::kRejected;
    } catch (CException* e) {
        // MFC throws its exceptions by pointer, so the handler has to free the object. Exceptions
        // not derived from CException pass through to the caller.
        e->Delete();
        return ArchiveRead::kDamaged;
    }
}

bool WriteArchiveFile(const wchar_t* path, const std::function<void(CArchive&)>& write, int bufSize) {
    if (!path || !*path) return false;
    CMemFile mem;
    try {
        CArchive ar(&mem, CArchive::store, bufSize);
        write(ar);
        // Close flushes the archive's buffer into `mem`; the bytes taken below would otherwise
        // lack their tail.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    std::string_view bytes(reinterpret_cast<const char*>(mem.GetData()),
                           static_cast<std::size_t>(mem.GetLength()));
    return platform::ReplaceFileContents(platform::MapPath(path), bytes);
}

void InfoBox(const CString& text) {
    KV::MsgBox(nullptr, text, MB_OK | MB_ICONINFORMATION);
}

void OkBox(const CString& text) {
    KV::MsgBox(nullptr, text, MB_OK);
}

} // namespace roadstore
