// The sketch's records on its ruler: the parameter block, the paths, the
// segments with their handle lists and the centre-line distances, through
// a DXF save and reopen, and what damaged records give.
#include "guttertest.h"

#include "dbframe/messages.h"

#include "base/codepage.h"
#include "ed/acdocman.h"

#include <cstring>
#include <functional>

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;
using sawgutter::CZZCSegData;
using sawgutter::CZZCSketchMap;

// Fixture for the records stored on a ruler. Segment draws entities but writes no record; a test
// hands the result to WriteSegments or m_segments itself. ParamBytes reads the raw parameter
// record without the sketch classes, so the stored layout can be checked.
class SketchRecordsTest : public GutterTest {
protected:
    // A segment with `points` symbols and `others` other entities, tagged.
    CZZCSegData Segment(const SketchProbe& sketch, double from, double to, int points, int others) {
        CZZCSegData segment;
        segment.m_dStartStk = from;
        segment.m_dEndStk = to;
        for (int i = 0; i < points; ++i)
            segment.m_arrPointIds.append(
                AddTagged(sketch, new AcDbCircle(sketch.ToDrawingPoint(from + i, 12), AcGeVector3d::kZAxis, 1)));
        for (int i = 0; i < others; ++i)
            segment.m_arrOtherIds.append(AddTagged(
                sketch, new AcDbLine(sketch.ToDrawingPoint(from + i, 11), sketch.ToDrawingPoint(from + i + 1, 11))));
        return segment;
    }
    static std::vector<unsigned char> ParamBytes(AcDbObjectId ruler) {
        std::vector<unsigned char> bytes;
        // The chain is freed below, so the bytes are copied out first. A missing record gives a
        // null chain, hence no items and a failed count.
        resbuf* data = DL::ReadXRecord(ruler, sawgutter::kSketchParamKey);
        int items = 0;
        for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext, ++items)
            if (rb->restype == 310)
                bytes.assign(rb->resval.rbinary.buf, rb->resval.rbinary.buf + rb->resval.rbinary.clen);
        acutRelRb(data);
        EXPECT_EQ(items, 1);
        return bytes;
    }
};

TEST_F(SketchRecordsTest, ASketchReadsBackWholeAfterTheDrawingWasSavedAsDxfAndOpenedAgain) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    sketch.SetDataFiles(L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdm", L"T:\\Prj\\K1.cg", L"T:\\Prj\\K1.jk",
                        L"T:\\Prj\\K1.jg");
    ASSERT_TRUE(sketch.WriteFilePaths());
    const sawgutter::SegDataArray segments = {Segment(sketch, 100, 150, 2, 1), Segment(sketch, 160, 220, 3, 2),
                                              Segment(sketch, 230, 300, 1, 3)};
    ASSERT_TRUE(CZZCSketchMap::WriteSegments(ruler, segments));
    AcDbObjectIdArray pieces;
    pieces.append(AddTagged(sketch, new AcDbText(kSketchBase, L"10", AcDbObjectId(), 2.5)));
    pieces.append(AddTagged(sketch, new AcDbText(kSketchBase + AcGeVector3d(0, 40, 0), L"14", AcDbObjectId(), 2.5)));
    ASSERT_TRUE(sawgutter::WriteHandleList(pieces, ruler, sawgutter::kRulerPiecesKey));
    const std::vector<ZDM::StakeAndDist> pairs = {{100, -7.5}, {200, -7.25}, {300, -8}};
    ASSERT_TRUE(sketch.WriteAxisDist(pairs));

    // Object ids hold only within their own database, while handles are saved with the drawing, so
    // the comparison after reopening uses handle strings. The order is by segment, symbols before
    // other entities: 3 + 5 + 4 = 12 handles.
    std::vector<std::wstring> handles;
    for (const CZZCSegData& segment : segments)
        for (const AcDbObjectIdArray* ids : {&segment.m_arrPointIds, &segment.m_arrOtherIds})
            for (int i = 0; i < ids->length(); ++i)
                handles.emplace_back(Tarvel::objIdToHandleStr((*ids)[i]).GetString());
    const std::wstring rulerHandle = Tarvel::objIdToHandleStr(ruler).GetString();
    AcDbDatabase* drawn = Db();
    ASSERT_EQ(drawn->dxfOut(L"T:\\Prj\\gutter.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Prj\\gutter.dxf"), Acad::eOk);
    AcDbDatabase* reopened = acdbHostApplicationServices()->workingDatabase();
    // Without a new working database the checks below would read the drawing still in memory and
    // prove nothing about the file.
    ASSERT_NE(reopened, drawn);
    AcDbObjectId again;
    ASSERT_EQ(Tarvel::handleStrToObjId(reopened, rulerHandle.c_str(), again, false), Acad::eOk);

    // One item of 128 bytes, the heights at 104 and 108.
    const std::vector<unsigned char> bytes = ParamBytes(again);
    // Fatal, because the copies below read up to byte 111.
    ASSERT_EQ(bytes.size(), 128u);
    std::int32_t low = 0, high = 0;
    std::memcpy(&low, bytes.data() + 104, 4);
    std::memcpy(&high, bytes.data() + 108, 4);
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 14);

    SketchProbe back;
    ASSERT_TRUE(back.LoadFromRuler(again));
    EXPECT_EQ(back.GetStakeCode(), L"K1");
    EXPECT_EQ(back.GetRoadName(), L"一号路");
    EXPECT_EQ(back.GetStartStake(), 100);
    EXPECT_EQ(back.GetEndStake(), 300);
    EXPECT_EQ(back.GetMinHeight(), 10);
    EXPECT_EQ(back.GetMaxHeight(), 14);
    EXPECT_EQ(back.GetMinGrade(), 0.003);
    EXPECT_EQ(back.GetHScale(), 1.0);
    EXPECT_EQ(back.GetVScale(), 10.0);
    EXPECT_EQ(back.GetDesignPosition(), 1);
    EXPECT_TRUE(back.IsFromFiles());
    EXPECT_EQ(back.GetBasePoint(), kSketchBase) << "the ruler's first vertex";
    EXPECT_EQ(std::wstring(back.GetRulerHandle().GetString()), rulerHandle);
    back.ReadFilePaths();
    EXPECT_EQ(back.GetBgsFile(), L"T:\\Prj\\K1.bgs");
    EXPECT_EQ(back.GetHdmFile(), L"T:\\Prj\\K1.hdm");
    EXPECT_EQ(back.GetCgFile(), L"T:\\Prj\\K1.cg");
    EXPECT_EQ(back.GetJkFile(), L"T:\\Prj\\K1.jk");
    EXPECT_EQ(back.GetJgFile(), L"T:\\Prj\\K1.jg");
    ASSERT_EQ(back.m_segments.size(), 3u);
    // Collected in the same order as `handles`, so one comparison covers the entities and their
    // order across all segments.
    std::vector<std::wstring> read;
    for (std::size_t i = 0; i < back.m_segments.size(); ++i) {
        const CZZCSegData& segment = back.m_segments[i];
        EXPECT_EQ(segment.m_dStartStk, segments[i].m_dStartStk);
        EXPECT_EQ(segment.m_dEndStk, segments[i].m_dEndStk);
        // The test set no index in the segments it wrote; the read gives each one its place,
        // counted from 0.
        EXPECT_EQ(segment.m_nIndex, static_cast<int>(i));
        for (const AcDbObjectIdArray* ids : {&segment.m_arrPointIds, &segment.m_arrOtherIds})
            for (int k = 0; k < ids->length(); ++k)
                read.emplace_back(Tarvel::objIdToHandleStr((*ids)[k]).GetString());
    }
    EXPECT_EQ(read, handles);
    AcDbObjectIdArray piecesBack;
    EXPECT_TRUE(sawgutter::ReadHandleList(piecesBack, again, sawgutter::kRulerPiecesKey));
    EXPECT_EQ(piecesBack.length(), 2);
    std::vector<ZDM::StakeAndDist> pairsBack;
    ASSERT_TRUE(back.ReadAxisDist(pairsBack));
    ASSERT_EQ(pairsBack.size(), pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairsBack[i].stake, pairs[i].stake);
        EXPECT_EQ(pairsBack[i].distance, pairs[i].distance);
    }
}

// A parameter block with one field changed by the case.
std::vector<char> Block(const std::function<void(std::vector<char>&)>& change) {
    // Starts from a block with the code K1 and the stakes 100 to 300 and changes its bytes after
    // ToBytes. The result is a vector, so `change` may also alter the length.
    sawgutter::SketchParamBlock block;
    std::memcpy(block.stakeCode.data(), "K1", 2);
    block.startStake = 100;
    block.endStake = 300;
    const auto bytes = block.ToBytes();
    std::vector<char> out(bytes.begin(), bytes.end());
    change(out);
    return out;
}

TEST_F(SketchRecordsTest, DamagedRecordsGiveTheirOutcomeAndNothingIsReadPastAnItem) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    {
        // An item one byte short: the record is damaged.
        std::vector<char> shortItem = Block([](std::vector<char>& b) { b.resize(127); });
        // 127 bytes where the block needs 128, so the load fails and traces instead of reading one
        // byte beyond the item.
        ads_binary chunk{static_cast<short>(shortItem.size()), shortItem.data()};
        Store(ruler, sawgutter::kSketchParamKey, acutBuildList(310, &chunk, 0));
        suitetest::TraceLines trace;
        SketchProbe back;
        EXPECT_FALSE(back.LoadFromRuler(ruler));
        EXPECT_TRUE(trace.Has(L"\n读取标尺参数失败!"));
    }
    {
        // A code filling its 32 bytes without a terminator ends at the field.
        std::vector<char> full = Block([](std::vector<char>& b) { std::memset(b.data() + 8, 'A', 32); });
        ads_binary chunk{static_cast<short>(full.size()), full.data()};
        Store(ruler, sawgutter::kSketchParamKey, acutBuildList(310, &chunk, 0));
        SketchProbe back;
        ASSERT_TRUE(back.LoadFromRuler(ruler));
        // All 32 characters arrive and no more: the reader has to stop at the field's length,
        // since no zero ends the text. The name stays empty and the end stake stays 300.
        EXPECT_EQ(back.GetStakeCode(), CString(std::wstring(32, L'A').c_str()));
        EXPECT_EQ(back.GetRoadName(), L"");
        EXPECT_EQ(back.GetEndStake(), 300);
    }
    {
        // The third item of a segment record of group 70: the end stake 0.
        Store(ruler, L"ZZC_SEGDATA_0",
              acutBuildList(70, 70, 40, 120.0, 70, 5, 40, 30.0, 40, 0.2, 70, 0, 40, 0.1, 70, 2, 70, 0, 0));
        // Fields go by position. Item 2 is the start stake 120. Item 3 is the place of the end
        // stake, a real, but has group 70 here, so its 5 is not used and the stake becomes 0
        // without failing the read. The later items do not shift: item 4 is still the gully
        // spacing 30 and item 5 the height 0.2.
        CZZCSegData segment;
        ASSERT_TRUE(CZZCSketchMap::ReadSegmentRecord(ruler, 0, segment));
        EXPECT_EQ(segment.m_dStartStk, 120);
        EXPECT_EQ(segment.m_dEndStk, 0);
        EXPECT_EQ(segment.m_dGullySpace, 30);
        EXPECT_EQ(segment.m_dGullyOutH, 0.2);
        EXPECT_FALSE(segment.m_bIsHaveShed);
        EXPECT_EQ(segment.m_dShedOutH, 0.1);
        EXPECT_EQ(segment.m_nPartitionType, 2);
    }
    {
        // A pair chunk of 15 bytes.
        char bytes[15] = {};
        ads_binary chunk{15, bytes};
        Store(ruler, sawgutter::kAxisDistKey, acutBuildList(310, &chunk, 0));
        // Two doubles take 16 bytes, so 15 hold no whole pair. The list starts with one pair to
        // show that a failed read empties it.
        std::vector<ZDM::StakeAndDist> pairs = {{1, 2}};
        EXPECT_FALSE(sketch.ReadAxisDist(pairs));
        EXPECT_TRUE(pairs.empty());
    }
}

TEST_F(SketchRecordsTest, AStakeCodeTooLongIsRefusedAndALongRoadNameIsCutAtACharacter) {
    SketchProbe sketch;
    MakeSketch(sketch);
    // 16 Chinese characters are 32 bytes in the system code page.
    sketch.SetRoadName(CString(std::wstring(16, L'路').c_str()));
    sawgutter::SketchParamBlock block;
    // A field of 32 bytes holds 31 and a terminator. Fifteen characters take 30 bytes; the
    // sixteenth would need two more, so it is dropped whole and not cut in half.
    EXPECT_TRUE(sketch.GetSketchParam(block));
    const std::string name(block.roadName.data());
    EXPECT_EQ(platform::ToWide(name), std::wstring(15, L'路'));
    EXPECT_EQ(block.roadName[31], '\0');
    ASSERT_TRUE(sketch.WriteSketchParam());
    // 32 letters of one byte each leave no room for the terminator. Unlike the road name, a code
    // is not shortened: WriteSketchParam returns false and leaves the record alone.
    sketch.SetStakeCode(CString(std::wstring(32, L'K').c_str()));
    EXPECT_FALSE(sawgutter::FitsNameField(sketch.GetStakeCode()));
    EXPECT_FALSE(sketch.WriteSketchParam());
    SketchProbe back;
    ASSERT_TRUE(back.ReadSketchParam(sketch.GetRulerId()));
    EXPECT_EQ(back.GetStakeCode(), L"K1") << "the old record stays";
}

TEST_F(SketchRecordsTest, SegmentRecordsAfterAGapAreReadAndWritingReplacesThemAll) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    const sawgutter::SegDataArray four = {Segment(sketch, 100, 120, 1, 1), Segment(sketch, 130, 150, 1, 1),
                                          Segment(sketch, 160, 180, 1, 1), Segment(sketch, 190, 210, 1, 1)};
    ASSERT_TRUE(CZZCSketchMap::WriteSegments(ruler, four));
    // Records 0, 1 and 3 remain. Reading counts up from 0 and stops at the first missing number,
    // so 3 is not reached.
    DL::RemoveXRecord(ruler, L"ZZC_SEGDATA_2");
    sawgutter::SegDataArray read;
    ASSERT_TRUE(CZZCSketchMap::ReadSegments(ruler, read));
    EXPECT_EQ(read.size(), 2u) << "records 0 and 1; 3 lies after the gap";
    // Writing cannot clear the old records the way they are read: stopping at the gap would leave
    // record 3 and its two handle lists behind, to turn up again once a record 2 is written.
    ASSERT_TRUE(CZZCSketchMap::WriteSegments(ruler, {four[0]}));
    for (const wchar_t* key : {L"ZZC_SEGDATA_1", L"ZZC_SEGDATA_3", L"ZZC_DESIGNLINEAPP_3", L"ZZC_ALLOTHERARR_3",
                               L"ZZC_DESIGNLINEAPP_1", L"ZZC_ALLOTHERARR_1"})
        EXPECT_FALSE(HasRecord(ruler, key)) << CStringA(key).GetString();
    EXPECT_TRUE(HasRecord(ruler, L"ZZC_SEGDATA_0"));
    // A record 1 written later is no phantom of the old record 3.
    ASSERT_TRUE(CZZCSketchMap::WriteSegments(ruler, {four[0], four[1]}));
    // `read` still holds two segments from before; a size of 2 and not 4 shows that ReadSegments
    // replaces the content.
    ASSERT_TRUE(CZZCSketchMap::ReadSegments(ruler, read));
    EXPECT_EQ(read.size(), 2u);
}

TEST_F(SketchRecordsTest, ASegmentWithoutOtherEntitiesKeepsTheLaterSegments) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    const sawgutter::SegDataArray segments = {Segment(sketch, 100, 120, 1, 1), Segment(sketch, 130, 150, 2, 0),
                                              Segment(sketch, 160, 180, 1, 2)};
    ASSERT_TRUE(CZZCSketchMap::WriteSegments(ruler, segments));
    EXPECT_FALSE(HasRecord(ruler, L"ZZC_ALLOTHERARR_1")) << "an empty list leaves no record";
    sawgutter::SegDataArray read;
    // The missing list of record 1 is read as empty. If it ended the reading, the segment from 160
    // to 180 would be lost.
    ASSERT_TRUE(CZZCSketchMap::ReadSegments(ruler, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].m_arrPointIds.length(), 2);
    EXPECT_EQ(read[1].m_arrOtherIds.length(), 0);
    EXPECT_EQ(read[2].m_dStartStk, 160);
    EXPECT_TRUE(read[2] == segments[2]);
}

TEST_F(SketchRecordsTest, AClearedPathStaysCleared) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    sketch.SetDataFiles(L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdm", L"", L"", L"T:\\Prj\\K1.jg");
    ASSERT_TRUE(sketch.WriteFilePaths());
    // An empty path has to remove its record. If it were just skipped, the path from the first
    // write would come back with the next read.
    sketch.SetDataFiles(L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdm", L"", L"", L"");
    ASSERT_TRUE(sketch.WriteFilePaths());
    SketchProbe back;
    back.SetRulerId(ruler);
    back.ReadFilePaths();
    EXPECT_EQ(back.GetBgsFile(), L"T:\\Prj\\K1.bgs");
    EXPECT_EQ(back.GetJgFile(), L"");
    EXPECT_FALSE(HasRecord(ruler, sawgutter::kJgPathKey));
}

TEST_F(SketchRecordsTest, AHandleListOfNothingButZeroTracesAndReadsFalse) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    // The rest of the array is zeroed, so this is the text "0", the null handle, which names no
    // entity. With no other handle in the list the read has nothing to give.
    char zero[32] = {'0'};
    ads_binary chunk{32, zero};
    Store(ruler, L"ZZC_DESIGNLINEAPP_0", acutBuildList(310, &chunk, 0));
    suitetest::TraceLines trace;
    AcDbObjectIdArray ids;
    EXPECT_FALSE(sawgutter::ReadHandleList(ids, ruler, L"ZZC_DESIGNLINEAPP_0"));
    EXPECT_TRUE(trace.Has(L"\n 句柄为空"));
    // A chunk of 40 bytes is read up to 32 of them.
    const CString handle = Tarvel::objIdToHandleStr(ruler);
    // Bytes 32 to 39 stay 'F', outside the part that is read, while the fill below ends the handle
    // with zeros within the first 32.
    std::vector<char> wide(40, 'F');
    std::memcpy(wide.data(), CStringA(handle).GetString(), static_cast<size_t>(handle.GetLength()));
    std::fill(wide.begin() + handle.GetLength(), wide.begin() + 32, '\0');
    ads_binary longer{40, wide.data()};
    Store(ruler, L"ZZC_DESIGNLINEAPP_0", acutBuildList(310, &longer, 0));
    ASSERT_TRUE(sawgutter::ReadHandleList(ids, ruler, L"ZZC_DESIGNLINEAPP_0"));
    EXPECT_EQ(ids[0], ruler);
}

TEST_F(SketchRecordsTest, RecordsDifferingOnlyInTheirIndexAreEqual) {
    CZZCSegData a;
    a.m_dStartStk = 100;
    a.m_dEndStk = 200;
    CZZCSegData b = a;
    // The index says where a record stands, not what it holds, so it does not count in the
    // comparison; the partition type does.
    b.m_nIndex = 5;
    EXPECT_TRUE(a == b);
    b.m_nPartitionType = 1;
    EXPECT_FALSE(a == b);
}

TEST_F(SketchRecordsTest, AStakeIsLocatedBeforeAfterInsideOrBetweenTheSegments) {
    SketchProbe sketch;
    MakeSketch(sketch);
    CZZCSegData first;
    first.m_dStartStk = 100;
    first.m_dEndStk = 200;
    CZZCSegData second;
    second.m_dStartStk = 300;
    second.m_dEndStk = 400;
    int position = 0;
    CZZCSegData segment, next;
    EXPECT_FALSE(sketch.LocateStakeInSegments(50, position, segment, next)) << "no segments";
    // The later segment is put first, so the answers have to come from the stakes and not from the
    // order of the list.
    sketch.m_segments = {second, first};
    // Position 1 is before the first segment, 2 after the last, 3 inside one and 4 between two.
    // For 250 the segment is the one before the gap, 100 to 200, and next is the one after it,
    // from 300.
    const struct {
        double stake;
        int position;
        double segmentStart;
        double nextStart;
    } rows[] = {{50, 1, 100, -1}, {450, 2, 300, -1}, {150, 3, 100, -1}, {250, 4, 100, 300}};
    for (const auto& row : rows) {
        // The start of -1 marks `next` as untouched: only position 4 fills it.
        next = CZZCSegData();
        next.m_dStartStk = -1;
        ASSERT_TRUE(sketch.LocateStakeInSegments(row.stake, position, segment, next)) << row.stake;
        EXPECT_EQ(position, row.position) << row.stake;
        EXPECT_EQ(segment.m_dStartStk, row.segmentStart) << row.stake;
        EXPECT_EQ(next.m_dStartStk, row.nextStart) << row.stake;
    }
}

} // namespace

namespace {

TEST_F(SketchRecordsTest, DeletingASegmentErasesOnlyTheSketchsOwnEntitiesAndPlanGullies) {
    SketchProbe sketch;
    AcDbObjectId ruler = MakeSketch(sketch);
    CZZCSegData segment = Segment(sketch, 100, 150, 1, 1);
    // A foreign line and a plan gully named by the lists.
    const AcDbObjectId foreign = AddLine(kSketchBase + AcGeVector3d(0, -80, 0), kSketchBase + AcGeVector3d(10, -80, 0));
    const AcDbObjectId gully = AddLine(kSketchBase + AcGeVector3d(0, -90, 0), kSketchBase + AcGeVector3d(4, -90, 0));
    // This plan gully is a plain line that carries ZZC_PLANEAPP data but was not tagged for the
    // sketch; the data alone must be enough for it to be erased.
    ASSERT_TRUE(suitetest::SetXData(gully, acutBuildList(1001, L"ZZC_PLANEAPP", 1000, L"0", 0)));
    segment.m_arrOtherIds.append(foreign);
    segment.m_arrOtherIds.append(gully);
    sketch.m_segments = {segment};
    ASSERT_TRUE(sketch.SaveSegments());
    ASSERT_TRUE(sketch.LoadFromRuler(ruler));
    suitetest::TraceLines trace;
    // The argument is an element of the sketch's own list, which the delete may change; the checks
    // below use the local `segment` and not that element.
    ASSERT_TRUE(sketch.DeleteSegment(sketch.m_segments[0]));
    EXPECT_FALSE(foreign.isErased()) << "not the sketch's";
    EXPECT_TRUE(gully.isErased());
    EXPECT_TRUE(segment.m_arrPointIds[0].isErased());
    EXPECT_TRUE(trace.Has(L"不属于此草图"));
    EXPECT_FALSE(HasRecord(ruler, L"ZZC_SEGDATA_0"));
}

} // namespace
