// The sketch model: the mapping between profile positions and drawing
// points, the data file paths, the dialog settings' stored bytes, the road's
// chains and the entity tag.
#include "sketchtest.h"

#include "roadcore/frame/layers.h"

#include "dbframe/appxdata.h"
#include "drafting/entcreate.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using gradeworks::sketch::CVSDialogData;
using gradeworks::sketch::CVSectionSketchMap;
using gradeworks::sketch::SketchParam;

using MappedSketch = sketchtest::SketchProbe;

struct MappingRow {
    double baseX, baseY;
    double hScale, vScale, startStake;
    int minElev;
    double stake, elevation;
    double x, y;
};

TEST(SketchMapping, MapsProfilePositionsAndBack) {
    // x is baseX + 10 + (stake - startStake) * hScale and y is baseY + (elevation - minElev) *
    // vScale. For the fourth case: 512345.678 + 10 + 2105.678 * 2 = 516567.034 and 3021456.25 +
    // 6.375 * 20 = 3021583.75. In the last case both differences are negative.
    const MappingRow rows[] = {
        // A new sketch: stake 0 ten units right of the base, elevation 0 on it.
        {0, 0, 1.0, 10.0, 0, 0, 0, 0, 10, 0},
        {500000, 3000000, 1.0, 10.0, 0, 0, 0, 0, 500010, 3000000},
        // Survey-scale bases, stakes and elevations.
        {512345.678, 3021456.25, 1.0, 10.0, 0, 95, 1250.5, 130, 513606.178, 3021806.25},
        {512345.678, 3021456.25, 2.0, 20.0, 10240.0, 412, 12345.678, 418.375, 516567.034, 3021583.75},
        // Below the ruler's lowest elevation and before the start stake.
        {498765.5, 2999000.0, 0.5, 5.0, 3000.0, 100, 2990.0, 97.5, 498770.5, 2998987.5},
    };
    for (const MappingRow& row : rows) {
        MappedSketch sketch;
        sketch.SetBasePoint(AcGePoint3d(row.baseX, row.baseY, 0));
        sketch.m_param.m_dHScale = row.hScale;
        sketch.m_param.m_dVScale = row.vScale;
        sketch.m_param.m_dStartStake = row.startStake;
        sketch.m_param.m_nMinElev = row.minElev;
        AcGePoint3d point;
        sketch.StakeElevToPoint(row.stake, row.elevation, point);
        // The tolerance is taken at the expected point, as doubles of survey size keep fewer
        // decimals than those near the origin.
        const double tol = ge::pointTolAt(AcGeContext::gTol, AcGePoint3d(row.x, row.y, 0));
        EXPECT_NEAR(point.x, row.x, tol) << row.stake;
        EXPECT_NEAR(point.y, row.y, tol) << row.elevation;
        EXPECT_EQ(point.z, 0);
        AcGePoint2d flat;
        sketch.StakeElevToPoint(row.stake, row.elevation, flat);
        EXPECT_EQ(flat.x, point.x);
        EXPECT_EQ(flat.y, point.y);
        // On the way back the tolerance is divided by the scale, since one unit of stake covers
        // hScale drawing units and one unit of elevation vScale.
        EXPECT_NEAR(sketch.XToStake(point.x), row.stake, tol / row.hScale);
        EXPECT_NEAR(sketch.PointToElevation(point), row.elevation, tol / row.vScale);
    }
}

TEST(SketchMapping, NewSketchHasTheDefaults) {
    MappedSketch sketch;
    const SketchParam& param = sketch.m_param;
    EXPECT_EQ(param.m_nRecordTag, 70);
    EXPECT_EQ(param.m_dHScale, 1.0);
    EXPECT_EQ(param.m_dVScale, 10.0);
    EXPECT_TRUE(param.m_wcStakeCode.IsEmpty());
    EXPECT_TRUE(param.m_idGroundLine.isNull());
    EXPECT_TRUE(sketch.GetSketchId().isNull());
    EXPECT_TRUE(sketch.GetSjgFilePath().IsEmpty());
}

TEST(SketchDataFilePaths, ComeBackAsSetAlsoWithAnEmptyList) {
    for (int count : {0, 3}) {
        CVSectionSketchMap sketch;
        CStringArray list;
        for (int i = 0; i < count; ++i)
            list.Add(CString(L"T:\\Prj\\线") + static_cast<wchar_t>(L'A' + i) + L".bgs");
        sketch.SetDataFilePaths(L"T:\\Prj\\A1.bgz", L"T:\\Prj\\A1.bgs", L"T:\\Prj\\A1.rfd", L"T:\\Prj\\A1.tjd", list);
        CString zrg, sjg, rfd, jd;
        CStringArray back;
        // An entry already in the caller's array must not survive; with a count of 0 this shows
        // that the array is emptied even when there is nothing to copy.
        back.Add(L"left from before");
        sketch.GetDataFilePaths(zrg, sjg, rfd, jd, back);
        EXPECT_EQ(zrg, L"T:\\Prj\\A1.bgz");
        EXPECT_EQ(sjg, L"T:\\Prj\\A1.bgs");
        EXPECT_EQ(rfd, L"T:\\Prj\\A1.rfd");
        EXPECT_EQ(jd, L"T:\\Prj\\A1.tjd");
        EXPECT_EQ(sketch.GetSjgFilePath(), L"T:\\Prj\\A1.bgs");
        ASSERT_EQ(back.GetSize(), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(back[i], list[i]);
        // A second setting replaces the list, it does not add to it.
        sketch.SetDataFilePaths(L"", L"", L"", L"", list);
        sketch.GetDataFilePaths(zrg, sjg, rfd, jd, back);
        EXPECT_EQ(back.GetSize(), count);
        EXPECT_TRUE(zrg.IsEmpty());
    }
}

// These bytes are a stored format, so moving a field would make settings saved earlier read back
// wrong. That is why the test spells out each offset as a number.
TEST(SketchDialogData, StoredBytesSitAtTheirOffsets) {
    CVSDialogData data;
    data.m_nPullMode = 3;
    data.m_dFixLength = 150.25;
    data.m_dFixGrade = -2.5;
    data.m_nRefPoint = -1;
    data.m_dElevDiff = 0.75;
    data.m_bDrawGrid = true;
    data.m_bGridHJM = false;
    data.m_nGridHJM = 5;
    data.m_bGridSJM = true;
    data.m_nGridSJM = 20;
    data.m_bBiaoGao = true;
    data.m_bFollowGround = 1;
    data.m_dRRMinPC = 120;
    data.m_bFixPreGrade = true;
    const CVSDialogData::Bytes bytes = data.ToBytes();
    // Copies the value out, as the byte array need not be aligned for a double and may not be read
    // through a double pointer.
    auto real = [&bytes](int at) {
        double value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    auto whole = [&bytes](int at) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    // Doubles sit on multiples of 8 and whole numbers on multiples of 4. The whole number at 24
    // thus ends before 28, and the next double starts at 32.
    EXPECT_EQ(whole(0), 3);
    EXPECT_EQ(real(8), 150.25);
    EXPECT_EQ(real(16), -2.5);
    EXPECT_EQ(whole(24), -1);
    EXPECT_EQ(real(32), 0.75);
    EXPECT_EQ(bytes[40], 1);
    EXPECT_EQ(bytes[41], 0);
    EXPECT_EQ(whole(44), 5);
    EXPECT_EQ(bytes[48], 1);
    EXPECT_EQ(whole(52), 20);
    EXPECT_EQ(bytes[56], 0);
    EXPECT_EQ(bytes[57], 1);
    EXPECT_EQ(bytes[59], 1);
    EXPECT_EQ(real(64), 120);
    EXPECT_EQ(bytes[72], 1);
    // Bytes between the fields and after the last one have to be 0, so that equal settings give
    // equal bytes; padding copied straight from memory could hold anything.
    for (int gap : {4, 5, 6, 7, 28, 42, 43, 49, 60, 73, 79})
        EXPECT_EQ(bytes[gap], 0) << gap;

    // A stored flag byte other than 1 reads as set.
    CVSDialogData::Bytes stored = bytes;
    stored[41] = 0x7f;
    const CVSDialogData back = CVSDialogData::FromBytes(stored);
    EXPECT_TRUE(back.m_bGridHJM);
    EXPECT_EQ(back.m_nPullMode, 3);
    EXPECT_EQ(back.m_dFixLength, 150.25);
    EXPECT_EQ(back.m_nGridSJM, 20);
    EXPECT_EQ(back.m_bFollowGround, 1);
    EXPECT_EQ(back.m_dRRMinPC, 120);
    EXPECT_TRUE(back.m_bFixPreGrade);
    // Reading and writing again must reproduce the block byte for byte, so nothing stored is lost
    // on the way.
    EXPECT_EQ(CVSDialogData::FromBytes(bytes).ToBytes(), bytes);
}

class SketchTagTest : public gradetest::GradeTest {};

TEST_F(SketchTagTest, RoadWithoutChainFileGivesContinuousStakes) {
    MakeRoads({L"A1", L"主线"});
    MappedSketch sketch;
    sketch.SetStakeCode(L"A1");
    EXPECT_EQ(sketch.m_param.m_wcStakeCode, L"A1");
    // With no chain file for the road the chain list stays empty, and AdjustStake then hands the
    // stake back as it is, with no letter.
    EXPECT_TRUE(sketch.m_brokenChain.IsEmpty());
    CString letter;
    EXPECT_EQ(sketch.m_brokenChain.AdjustStake(12345.678, letter), 12345.678);
    EXPECT_TRUE(letter.IsEmpty());
}

TEST_F(SketchTagTest, TagsEntitiesWithTheRulerHandleAndSkipsErasedOnes) {
    AcDbLine* first = new AcDbLine(AcGePoint3d(500010, 3000950, 0), AcGePoint3d(501260.5, 3001300, 0));
    AcDbLine* second = new AcDbLine(AcGePoint3d(500010, 3000950, 0), AcGePoint3d(500010, 3001300, 0));
    AcDbLine* erased = new AcDbLine(AcGePoint3d(500020, 3000950, 0), AcGePoint3d(500020, 3001300, 0));
    AcArray<AcDbEntity*> entities;
    entities.append(first);
    entities.append(second);
    entities.append(erased);
    AcDbObjectIdArray ids;
    // The database owns the lines from here on, so the test neither deletes them nor uses the
    // pointers again. The ids come back in the order of the entities, which the indexes below rely
    // on.
    ASSERT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
    ASSERT_EQ(ids.length(), 3);
    // Erased before tagging, so that its id in the list names an object that can no longer be
    // opened in the ordinary way.
    ASSERT_TRUE(KV::Erase(ids[2]));

    MappedSketch sketch;
    sketch.m_strSketchHandle = L"2A7F";
    AcArray<AcDbObjectId> tagged;
    tagged.append(ids[0]);
    tagged.append(ids[1]);
    tagged.append(ids[2]);
    // A null id in the list has to be passed over as well and, as the last check shows, without a
    // message.
    tagged.append(AcDbObjectId());
    sketch.TagEntities(tagged);

    const std::vector<AcDbObjectId> found =
        suitetest::Entities(Db(), suitetest::EntityFilter().Tag(gradeworks::sketch::kSketchTagApp));
    ASSERT_EQ(found.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        AcDbObject* object = nullptr;
        ASSERT_EQ(acdbOpenObject(object, ids[i], AcDb::kForRead), Acad::eOk);
        // The tag is read into an object of its own, so the entity can be closed before an ASSERT
        // below might leave the test.
        Tarvel::CAppXdata tag(gradeworks::sketch::kSketchTagApp, Db());
        tag.getXdata(object);
        object->close();
        CString handle;
        ASSERT_TRUE(tag.getStringAt(1000, handle, 0));
        EXPECT_EQ(handle, L"2A7F");
    }
    AcDbObject* object = nullptr;
    // The last argument lets an erased object be opened; without it the open would fail and the
    // missing tag could not be checked.
    ASSERT_EQ(acdbOpenObject(object, ids[2], AcDb::kForRead, true), Acad::eOk);
    Tarvel::CAppXdata none(gradeworks::sketch::kSketchTagApp, Db());
    none.getXdata(object);
    object->close();
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(Printed().empty());
}

} // namespace
