// The job record a drawn section carries on its centre line, and the stake
// of a drawn section read back from its section lines.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "dbframe/appxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"

namespace {

// The entity open for the scope.
class HdmOpenEntity {
public:
    HdmOpenEntity(AcDbObjectId id, AcDb::OpenMode mode) {
        // A failed open leaves the pointer null, so the destructor closes only what was really
        // opened and callers test get() before any use.
        if (acdbOpenObject(m_entity, id, mode) != Acad::eOk) m_entity = nullptr;
    }
    ~HdmOpenEntity() {
        if (m_entity != nullptr) m_entity->close();
    }
    // A copy would hold the same pointer and close the entity a second time, so the holder can't
    // be copied.
    HdmOpenEntity(const HdmOpenEntity&) = delete;
    HdmOpenEntity& operator=(const HdmOpenEntity&) = delete;
    AcDbEntity* get() const { return m_entity; }

private:
    AcDbEntity* m_entity = nullptr;
};

} // namespace

CString CHdmDraw::JobAppName() const {
    // The name carries both project and stake code: project "A" with code "K" ends in "A_K". A
    // record is found again only while both members hold the values they had when it was written.
    return CString(kHdmJobApp) + projectName + L"_" + stakeCode;
}

bool CHdmDraw::WriteJobRecord(AcDbObjectId key, const BatchUnit& job) const {
    HdmOpenEntity entity(key, AcDb::kForWrite);
    if (entity.get() == nullptr) return false;
    Tarvel::CAppXdata xdata(JobAppName().GetString(), entity.get()->database());
    // What the entity already carries under this name is loaded first; the three lists are then
    // set on top of it and written back in one go.
    xdata.getXdata(entity.get());

    Tarvel::CXdataList batch;
    // ReadJobRecord takes these items back in this same order, and ReadJobGuid relies on the batch
    // id being the first, so a new item belongs at the end.
    batch.appendString(job.batchId.GetString());
    // The stake range travels as a point: 100 to 250 is stored as (100, 250, 0) and read back from
    // x and y.
    batch.appendPoint(AcGePoint3d(job.stakeRange.m_start, job.stakeRange.m_end, 0), 1013);
    batch.appendInteger(job.mode);
    batch.appendPoint(job.basePoint, 1013);
    batch.appendInteger(job.frameKind);
    batch.appendInteger(job.adaptive ? 1 : 0);
    xdata.setList(kJobTagBatch, batch);

    Tarvel::CXdataList paths;
    // An empty path is still written, as an empty string, because paths are matched by position
    // when read.
    for (const CString& path : job.sources.paths)
        paths.appendString(path.IsEmpty() ? L"" : CProjManager::ConvertToRelativePath(path).GetString());
    xdata.setList(kJobTagPaths, paths);

    Tarvel::CXdataList flags;
    // The flags come from a fresh look for each file, not from job.sources.flags, and their order
    // is that of kFlagTypes.
    for (CProjManager::EFileType type : HdmSourceFiles::kFlagTypes)
        flags.appendInteger(CProjManager::FileExist(type, stakeCode) ? 1 : 0);
    xdata.setList(kJobTagFlags, flags);
    return xdata.setXdata(entity.get()) == Acad::eOk;
}

bool CHdmDraw::ReadJobRecord(AcDbObjectId key, BatchUnit& job) const {
    HdmOpenEntity entity(key, AcDb::kForRead);
    if (entity.get() == nullptr) return false;
    Tarvel::CAppXdata xdata(JobAppName().GetString(), entity.get()->database());
    xdata.getXdata(entity.get());

    Tarvel::CXdataList batch;
    if (xdata.getList(kJobTagBatch, batch)) {
        Tarvel::CXdataListIterator it(batch);
        AcGePoint3d range, base;
        // Starting from the job's own values means an item that isn't read leaves its field
        // unchanged.
        int mode = job.mode, frame = job.frameKind, adaptive = job.adaptive ? 1 : 0;
        it.getString(job.batchId);
        if (it.getPoint(range, 1013)) job.stakeRange.Set(range.x, range.y);
        it.getInteger(mode);
        if (it.getPoint(base, 1013)) job.basePoint.set(base.x, base.y, 0);
        it.getInteger(frame);
        it.getInteger(adaptive);
        job.mode = mode;
        job.frameKind = frame;
        job.adaptive = adaptive != 0;
    }
    Tarvel::CXdataList paths;
    if (xdata.getList(kJobTagPaths, paths)) {
        Tarvel::CXdataListIterator it(paths);
        // A stored list shorter than the array ends the loop, and the remaining paths keep what
        // the caller had.
        for (CString& path : job.sources.paths) {
            CString stored;
            if (!it.getString(stored)) break;
            path = stored.IsEmpty() ? CString() : CProjManager::ConvertToAbsolutePath(stored, true);
        }
    }
    Tarvel::CXdataList flags;
    if (xdata.getList(kJobTagFlags, flags)) {
        Tarvel::CXdataListIterator it(flags);
        for (bool& flag : job.sources.flags) {
            int value = 0;
            if (!it.getInteger(value)) break;
            flag = value != 0;
        }
    }
    // True means the entity opened, even if none of the three lists was found.
    return true;
}

bool CHdmDraw::ReadJobGuid(AcDbObjectId key, CString& guid) const {
    HdmOpenEntity entity(key, AcDb::kForRead);
    if (entity.get() == nullptr) return false;
    Tarvel::CAppXdata xdata(JobAppName().GetString(), entity.get()->database());
    xdata.getXdata(entity.get());
    Tarvel::CXdataList batch;
    // Emptied before the lookup, so a false return never leaves the caller's old id in place.
    guid.Empty();
    if (!xdata.getList(kJobTagBatch, batch)) return false;
    Tarvel::CXdataListIterator it(batch);
    it.getString(guid);
    return !guid.IsEmpty();
}

bool CHdmDraw::ReadSectionStake(AcDbObjectId key, double& stake) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, key, AcDb::kForRead) != Acad::eOk) return false;
    Tarvel::CAppXdata xdata(kHdmLinesApp, line->database());
    xdata.getXdata(line);
    // The line can be closed here since the stake is taken from xdata, not from the entity.
    line->close();
    return xdata.getRealAt(1040, stake, 0);
}
