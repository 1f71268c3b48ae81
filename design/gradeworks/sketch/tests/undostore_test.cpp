// The sketch's restore points in "VSD_UNDODATA", and the ruler's range over
// the ground with the margins of kvvrcfg.ini.
#include "sketchtest.h"

#include "roadstore/curprj.h"

#include "base/interaction.h"
#include "testkit/sandbox.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace {

using gradeworks::sketch::COperatorRecord;
using gradeworks::sketch::GetGroundElevationRange;
using sketchtest::SketchProbe;

// Checks two things a sketch keeps beside its drawing: the restore points stored on the ruler, and
// the elevation range worked out from the ground and the margins in the settings file. Restore
// points are saved by one probe and loaded by another, or built chunk by chunk to be incomplete or
// damaged. The range cases write the margins first and then ask for the range, since the function
// takes them from the file and not as arguments. Failed loads are checked for what they leave
// untouched as well as for their result.
class UndoStoreTest : public sketchtest::SketchTest {
protected:
    void SetUp() override {
        SketchTest::SetUp();
        m_ruler = AddRuler(AcGePoint3d(512345.678, 3021456.25, 0), 350);
    }
    static COperatorRecord Record(std::int64_t time, const wchar_t* text, std::vector<double> stakes) {
        COperatorRecord record;
        record.m_time = time;
        record.m_strText = text;
        // Elevations follow from the stakes, so 12600.5 gives 412.6005. The first point has radius
        // 0 and the others 2500. With no stakes the loop does not run, and front() is not called
        // on an empty vector.
        for (double stake : stakes)
            record.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, 400 + stake / 1000, stake == stakes.front() ? 0 : 2500));
        return record;
    }
    AcDbObjectId m_ruler;
};

TEST_F(UndoStoreTest, RestorePointsReadBackAndNoneLeavesNoRecord) {
    SketchProbe sketch;
    sketch.SetSketchId(m_ruler);
    sketch.m_arrOperatorRecord.Add(Record(1766100000, L"动态拉坡", {12000, 12600.5, 13250.5}));
    // The smallest record, with no text and no points, must still count as one and not be taken
    // for the end of the list.
    sketch.m_arrOperatorRecord.Add(Record(1766100060, L"", {}));
    sketch.SaveUndoData();

    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.LoadUndoData());
    gradeworks::sketch::OperatorRecordArray records;
    back.GetOperatorRecords(records);
    ASSERT_EQ(records.GetSize(), 2);
    EXPECT_EQ(records[0].m_time, 1766100000);
    EXPECT_EQ(records[0].m_strText, L"动态拉坡");
    ASSERT_EQ(records[0].m_sjgFile.gradePoints.GetSize(), 3);
    EXPECT_EQ(records[0].m_sjgFile.gradePoints[1].stake, 12600.5);
    EXPECT_EQ(records[0].m_sjgFile.gradePoints[1].elevation, 400 + 12600.5 / 1000);
    EXPECT_EQ(records[0].m_sjgFile.gradePoints[1].radius, 2500);
    EXPECT_EQ(records[1].m_sjgFile.gradePoints.GetSize(), 0);

    sketch.m_arrOperatorRecord.RemoveAll();
    sketch.SaveUndoData();
    // Saving an empty list removes the record itself. The null result also means there is no chain
    // to free.
    EXPECT_EQ(Stored(m_ruler, L"VSD_UNDODATA"), nullptr);
    EXPECT_FALSE(back.LoadUndoData());
    back.GetOperatorRecords(records);
    // The failed load leaves the two records loaded before in place.
    EXPECT_EQ(records.GetSize(), 2);
}

resbuf* UndoChunk(std::size_t size, double stake = 0) {
    std::vector<char> bytes(size, 0);
    // The stake goes in as a double at offset 8, where the loader looks for a point's stake; the
    // other bytes stay zero. Chunks under 16 bytes have no room for it and are left all zero.
    if (size >= 16) std::memcpy(bytes.data() + 8, &stake, sizeof stake);
    ads_binary chunk{static_cast<short>(size), bytes.data()};
    return acutBuildList(310, &chunk, 0);
}

resbuf* UndoChain(std::initializer_list<resbuf*> items) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (resbuf* item : items) {
        (head == nullptr ? head : tail->rbnext) = item;
        // Each item must be a single node. The tail is the item itself and not its last node, so
        // the next link would cut off anything behind it.
        tail = item;
    }
    return head;
}

TEST_F(UndoStoreTest, RecordWithoutPointCountIsDropped) {
    // A full record is an 8-byte time, a text, a point count and then one 32-byte chunk for each
    // point. The first record here goes straight from its text to the next time chunk, and only
    // the second is kept.
    Store(m_ruler, L"VSD_UNDODATA",
          UndoChain({UndoChunk(8), acutBuildList(1, L"无计数"), UndoChunk(8), acutBuildList(1, L"有计数"),
                     acutBuildList(90, 1), UndoChunk(32, 12000)}));
    SketchProbe back;
    back.SetSketchId(m_ruler);
    ASSERT_TRUE(back.LoadUndoData());
    ASSERT_EQ(back.m_arrOperatorRecord.GetSize(), 1);
    EXPECT_EQ(back.m_arrOperatorRecord[0].m_strText, L"有计数");
    ASSERT_EQ(back.m_arrOperatorRecord[0].m_sjgFile.gradePoints.GetSize(), 1);
    EXPECT_EQ(back.m_arrOperatorRecord[0].m_sjgFile.gradePoints[0].stake, 12000);
}

TEST_F(UndoStoreTest, DamagedRestorePointsAreRefusedAndTheRecordsKept) {
    // In turn: a time chunk of 7 bytes in place of 8, a point chunk of 31 in place of 32, and a
    // count of 2 with one point behind it.
    const std::function<resbuf*()> rows[] = {
        [] { return UndoChain({UndoChunk(7), acutBuildList(1, L"x"), acutBuildList(90, 0)}); },
        [] { return UndoChain({UndoChunk(8), acutBuildList(1, L"x"), acutBuildList(90, 1), UndoChunk(31)}); },
        [] { return UndoChain({UndoChunk(8), acutBuildList(1, L"x"), acutBuildList(90, 2), UndoChunk(32)}); },
    };
    for (const auto& row : rows) {
        Store(m_ruler, L"VSD_UNDODATA", row());
        SketchProbe sketch;
        sketch.SetSketchId(m_ruler);
        // A record already in memory, to show that a refused load neither clears the list nor adds
        // to it.
        sketch.m_arrOperatorRecord.Add(Record(5, L"kept", {1, 2}));
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(L"OK");
        EXPECT_FALSE(sketch.LoadUndoData());
        EXPECT_TRUE(Shown(L"读取草图数据时发生未知错误，\n请重新启动AutoCAD后重试。"));
        ASSERT_EQ(sketch.m_arrOperatorRecord.GetSize(), 1);
        EXPECT_EQ(sketch.m_arrOperatorRecord[0].m_strText, L"kept");
    }
}

class ElevationRangeTest : public sketchtest::SketchTest {
protected:
    static ZDM::CZdmZrgFile Ground(std::initializer_list<ZDM::CBgzData> points) {
        ZDM::CZdmZrgFile ground;
        for (const ZDM::CBgzData& point : points)
            ground.groundPoints.Add(point);
        return ground;
    }
    // Writes the project's settings file with the two margins as texts, so a case can also pass
    // values that are not numbers.
    static void Margins(const std::wstring& upper, const std::wstring& lower) {
        suitetest::WriteText(std::wstring(gradetest::kProject) + L"\\kvvrcfg.ini",
                             L"[纵断面设计]\r\n上限范围=" + upper + L"\r\n下限范围=" + lower + L"\r\n");
    }
};

TEST_F(ElevationRangeTest, RulerSpansTheGroundWithTheMargins) {
    struct Row {
        std::wstring upper, lower;
        int low, high;
        bool named; // a margin that is no whole number is named, 1 taken
    };
    // The ground runs from 12.7 to 35.2. Both ends are cut to whole numbers before the margins
    // apply: 12 - 1 = 11 and 35 + 1 = 36, or with margins 3 and 2, 12 - 2 = 10 and 35 + 3 = 38.
    // Zero and negative margins count as 1 without a message.
    const Row rows[] = {{L"1", L"1", 11, 36, false},
                        {L"3", L"2", 10, 38, false},
                        {L"0", L"-4", 11, 36, false},
                        {L"高", L"", 11, 36, true}};
    for (const Row& row : rows) {
        Margins(row.upper, row.lower);
        // Only the row with unusable texts brings up a message, so only that row queues an answer.
        if (row.named) Script(L"ok");
        int low = 0, high = 0;
        ASSERT_TRUE(GetGroundElevationRange(Ground({{12000, 12.7}, {12600, 35.2}, {13250.5, 20}}), low, high));
        EXPECT_EQ(low, row.low) << row.upper;
        EXPECT_EQ(high, row.high) << row.upper;
    }
    // A second elevation counts too.
    Margins(L"1", L"1");
    int low = 0, high = 0;
    ASSERT_TRUE(GetGroundElevationRange(Ground({{12000, 412.7}, {12600, 415.2, 409.9}}), low, high));
    // The low end comes from the second elevation: 409.9 gives 409 - 1 = 408, where 412.7 alone
    // would give 411.
    EXPECT_EQ(low, 408);
    EXPECT_EQ(high, 416);
}

TEST_F(ElevationRangeTest, OneGroundPointGivesNoRange) {
    int low = 7, high = 9;
    EXPECT_FALSE(GetGroundElevationRange(Ground({{12000, 412.7}}), low, high));
    // The caller's value is left as it was when there is no range.
    EXPECT_EQ(low, 7);
}

TEST_F(ElevationRangeTest, MarginsComeFromTheSystemCopyAndWithoutProjectNothingIsWritten) {
    suitetest::WriteText(std::wstring(gradetest::kInstall) + L"\\Sys\\kvvrcfg.ini",
                         L"[纵断面设计]\r\n上限范围=4\r\n下限范围=2\r\n");
    int upper = 0, lower = 0;
    ASSERT_TRUE(gradeworks::sketch::ReadElevationMargins(upper, lower));
    EXPECT_EQ(upper, 4);
    EXPECT_EQ(lower, 2);
    // The margins were read with only the system copy in place, and the project has its own file
    // afterwards.
    EXPECT_TRUE(suitetest::NativeExists(std::wstring(gradetest::kProject) + L"\\kvvrcfg.ini"));

    DL::ResetCurPrj();
    g_pVorlAppInfo->ReadAppInfo();
    // The result is false, but both margins are still set, to 1, in place of the 4 and 2 read
    // before. A caller that ignores the result still has usable values.
    EXPECT_FALSE(gradeworks::sketch::ReadElevationMargins(upper, lower));
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kvvrcfg.ini"));
    // An empty project folder joined with the file name would give this path, at the root of the
    // current drive.
    EXPECT_FALSE(suitetest::NativeExists(L"\\kvvrcfg.ini"));
}

} // namespace
