// The drawing job: copying, a new batch id, clearing the drawn list, and the
// job record on a drawn section's centre line written and read back.
#include "sectionwork/sectiondraw/batchunit.h"

#include "drawtest.h"

#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

BatchUnit FilledJob() {
    BatchUnit job;
    job.NewGroupId();
    job.stakeRange.Set(10, 30);
    job.mode = BatchUnit::kSheets;
    job.basePoint.set(500000, 3000000, 0);
    job.frameKind = 2;
    job.adaptive = true;
    for (int i = 0; i < HdmSourceFiles::kPathCount; ++i)
        job.sources.paths[i].Format(L"T:\\Prj\\R1.f%d", i);
    job.sources.flags[2] = true;
    AcDbObjectId id;
    id.setFromOldId(0x2a);
    job.entityIds.append(id);
    return job;
}

void ExpectSameJob(const BatchUnit& a, const BatchUnit& b) {
    EXPECT_EQ(a.entityIds.length(), b.entityIds.length());
    for (int i = 0; i < HdmSourceFiles::kPathCount; ++i)
        EXPECT_EQ(a.sources.paths[i], b.sources.paths[i]);
    for (int i = 0; i < HdmSourceFiles::kFlagCount; ++i)
        EXPECT_EQ(a.sources.flags[i], b.sources.flags[i]);
    EXPECT_EQ(a.batchId, b.batchId);
    EXPECT_EQ(a.stakeRange, b.stakeRange);
    EXPECT_EQ(a.mode, b.mode);
    EXPECT_EQ(a.basePoint, b.basePoint);
    EXPECT_EQ(a.frameKind, b.frameKind);
    EXPECT_EQ(a.adaptive, b.adaptive);
}

TEST(BatchUnitTest, CopiedOntoItselfUnchangedItsEntityListIncluded) {
    BatchUnit job = FilledJob();
    const BatchUnit before = job;
    BatchUnit& self = job;
    job = self;
    ExpectSameJob(job, before);
    EXPECT_EQ(job.entityIds.length(), 1);
}

TEST(BatchUnitTest, NewGroupIdsDifferAndClearingKeepsTheOtherMembers) {
    BatchUnit job = FilledJob();
    const CString first = job.batchId;
    job.NewGroupId();
    EXPECT_FALSE(job.batchId.IsEmpty());
    EXPECT_NE(job.batchId, first);

    const BatchUnit before = job;
    EXPECT_TRUE(job.ClearEntities().isEmpty());
    BatchUnit expected = before;
    expected.entityIds.setLogicalLength(0);
    ExpectSameJob(job, expected);
}

TEST(BatchUnitTest, ANewJobDrawsColumnsInFrameKind3WithAllFlagsClear) {
    const BatchUnit job;
    EXPECT_EQ(job.mode, BatchUnit::kColumns);
    EXPECT_EQ(job.frameKind, 3);
    EXPECT_FALSE(job.adaptive);
    for (bool flag : job.sources.flags)
        EXPECT_FALSE(flag);
}

class JobRecordTest : public drawtest::SectionDrawTest {
protected:
    AcDbObjectId CentreLine() {
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500000, 3000010, 0));
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
        return id;
    }
};

TEST_F(JobRecordTest, WrittenRecordReadsBackWithRelativePathsStoredAndFlagsOfTheProjectsFiles) {
    suitetest::WriteText(L"T:\\Prj\\R1.hthn", L"x\r\n");
    auto draw = Road({});
    draw->projectName = L"Prj";
    BatchUnit job = FilledJob();
    job.sources.paths[HdmSourceFiles::kWidening].Empty();
    const AcDbObjectId key = CentreLine();
    ASSERT_TRUE(draw->WriteJobRecord(key, job));

    // The stored paths are relative to the project folder; an empty one stays.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, key, AcDb::kForRead), Acad::eOk);
    Tarvel::CAppXdata xdata(L"HDMMainEnt_Prj_R1");
    xdata.getXdata(entity);
    entity->close();
    Tarvel::CXdataList paths;
    ASSERT_TRUE(xdata.getList(kJobTagPaths, paths));
    Tarvel::CXdataListIterator it(paths);
    CString stored;
    ASSERT_TRUE(it.getString(stored));
    EXPECT_EQ(stored, L".\\R1.f0");

    BatchUnit back;
    ASSERT_TRUE(draw->ReadJobRecord(key, back));
    EXPECT_EQ(back.batchId, job.batchId);
    EXPECT_EQ(back.stakeRange, job.stakeRange);
    EXPECT_EQ(back.mode, BatchUnit::kSheets);
    EXPECT_EQ(back.basePoint, AcGePoint3d(500000, 3000000, 0));
    EXPECT_EQ(back.frameKind, 2);
    EXPECT_TRUE(back.adaptive);
    // Paths come back absolute where the file exists.
    EXPECT_TRUE(back.sources.paths[HdmSourceFiles::kWidening].IsEmpty());
    // Only the thickness file is in the project.
    for (int i = 0; i < HdmSourceFiles::kFlagCount; ++i)
        EXPECT_EQ(back.sources.flags[i], i == 2) << i;

    CString guid;
    EXPECT_TRUE(draw->ReadJobGuid(key, guid));
    EXPECT_EQ(guid, job.batchId);
}

TEST_F(JobRecordTest, ARecordWithoutItsFlagListReadsAllFlagsFalse) {
    auto draw = Road({});
    draw->projectName = L"Prj";
    const AcDbObjectId key = CentreLine();
    ASSERT_TRUE(draw->WriteJobRecord(key, FilledJob()));
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, key, AcDb::kForWrite), Acad::eOk);
        Tarvel::CAppXdata xdata(L"HDMMainEnt_Prj_R1");
        xdata.getXdata(entity);
        ASSERT_TRUE(xdata.removeTag(kJobTagFlags));
        EXPECT_EQ(xdata.setXdata(entity), Acad::eOk);
        entity->close();
    }
    BatchUnit back;
    back.sources.flags[0] = true; // a field the record does not hold keeps its value
    BatchUnit fresh;
    ASSERT_TRUE(draw->ReadJobRecord(key, fresh));
    for (bool flag : fresh.sources.flags)
        EXPECT_FALSE(flag);

    // An entity that cannot be opened reads nothing.
    EXPECT_FALSE(draw->ReadJobRecord(AcDbObjectId::kNull, back));
    CString guid;
    EXPECT_FALSE(draw->ReadJobGuid(CentreLine(), guid));
}

} // namespace
