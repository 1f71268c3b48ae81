// Restore points: before the dynamic update replaces a road's data files it
// keeps their previous contents, with their times, as one "{GUID}.backUp"
// file in the project's BackUp folder. The command DATAUNDO lists them and
// writes a chosen one back.
//
// A restore-point file, little-endian, no header or padding: version 1
// (int32), the time (int64 seconds since 1970 UTC), the stake code and the
// description (texts of CRDDwgFiler), the file count (int32), per file its
// path relative to the project folder, its size (int32), its bytes and its
// creation, last-write and last-access times (int64 each); then the drawing
// backup flag (one byte) and that copy's relative path.
//
// Restoring an older point writes back every point from the newest down to
// the chosen one, so that every later update is undone, and then discards
// them all; a file that cannot be written back keeps every point. Entries
// whose path lies outside the current project folder are never written (a
// ".backUp" file may come from elsewhere); they are traced and named, and
// DATAUNDO then names them instead of reporting success. Paths and the
// project folder may be written with either separator. Files
// and restore points are written through a temporary file and a rename.
// Last-write and last-access times are set back; the creation time is kept
// in the file and shown only (the file system keeps no settable one).
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"
#include "mfc/cstring.h"

#include <cstdint>

class CStringArray;

// One saved file. Copies share the content block, which belongs to whoever
// the functions below name and is freed with FreeData.
class CFileUndoData {
public:
    CFileUndoData() = default;
    // Reads the file whole with its times; a missing or unreadable file, or
    // one of 2 GB or more (traced), leaves the record not valid.
    explicit CFileUndoData(const CString& path);

    void FreeData();

    CString m_strFilePath;
    std::int64_t m_tCreate = 0;
    std::int64_t m_tAccess = 0;
    std::int64_t m_tWrite = 0;
    unsigned char* m_pData = nullptr;
    std::uint32_t m_nSize = 0;
    bool m_bValid = false;
};

// One restore point as listed.
class CUndoMark {
public:
    CUndoMark(); // the current time, empty texts

    std::int64_t m_time = 0;
    CString m_strStake;
    CString m_strDesc;
    CString m_strRecordFile; // the file the mark was read from; not stored
    bool m_bHasDwgBackup = false;
    CString m_strDwgBackup;
};

// A restore point with its files.
class CUndoItem : public CUndoMark {
public:
    CUndoItem() : m_files(0, 8) {}

    // Writes the restore point; with freeContent each entry's block is freed
    // once it is in the stream. A failure is reported with the file error.
    bool SaveData(const CString& path, bool freeContent);
    // Reads a restore point and sets the record file; without contents the
    // blocks are freed at once, with them they belong to the caller. False
    // for a missing file, another version, or one that ends early or whose
    // counts and sizes run past its end.
    bool LoadData(const CString& path, bool withContent);
    // Writes back the files of one restore point (see the top of this file).
    // `skipped` gets the entries outside the project folder; `offerDrawing`
    // asks whether to open the drawing copy. False when the restore point
    // cannot be read or a file cannot be written back.
    static bool Undo(const CString& recordFile, CStringArray* skipped = nullptr, bool offerDrawing = true);

    AcArray<CFileUndoData> m_files;
};

class CUndoManager {
public:
    // Appends the marks of every restore point of the current project and
    // sorts them oldest first. Always true.
    static bool GetAllData(AcArray<CUndoMark>& marks);
    // Writes back the marks from the newest down to `index`, then deletes
    // them with their drawing copies (a copy open in the host stays) and
    // removes them from the array. Nothing is discarded when a file could
    // not be written back. `skipped` gets the entries left out.
    static bool Undo(AcArray<CUndoMark>& marks, int index, CStringArray* skipped = nullptr);
    // A restore point of the listed files that exist.
    static bool AddOneRecord(const CString& desc, const CString& stake, const CStringArray& files,
                             const CString& dwgBackup);
    // A restore point of the records; their content blocks pass to this
    // function, which frees them.
    static bool AddOneRecord(const CString& desc, const CString& stake, AcArray<CFileUndoData>& files,
                             const CString& dwgBackup);
    // Deletes every restore point of the current project (drawing copies stay).
    static void ClearUndoData();
    // The command DATAUNDO.
    static void DataUndo();

    // The current project's BackUp folder; false without a project.
    static bool BackUpDir(CString& folder);
};

#pragma GCC visibility pop
