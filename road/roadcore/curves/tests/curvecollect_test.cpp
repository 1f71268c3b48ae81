// A centre line read as curve records, the IP count, stake ranges renewed
// after an edit, stake labels removed, and the curve settings.
#include "drawingtest.h"
#include "frame_test.h"

#include "roadcore/curves/curvecollect.h"

#include "commonkit/inisetting.h"

#include <cmath>

namespace {

using namespace curvetest;
using framecurves::P;

constexpr double kCurveCollectTol = 1e-6;

// Distance is what counts, so rounding in a computed end such as c1 is tolerated, but a gap of
// exactly 1e-6 is already a difference.
bool CurveCollectSame(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < kCurveCollectTol;
}

// In the staked tests a piece carries its range as extended data under the road's name, and the
// calls being tested take order and direction from those ranges.
class CurveCollectTest : public CurvesInDrawing {
protected:
    // A stake range under "DOZI_K".
    static void Stake(AcDbObjectId id, double start, double end, const wchar_t* app = L"DOZI_K") {
        // Group 1010 holds a point, so the range travels as one: start in x, end in y, and z
        // unused at 0.
        const double range[3] = {start, end, 0};
        // A fatal assertion returns only from the function it stands in. A failed write therefore
        // ends this helper, while the calling test records the failure and goes on.
        ASSERT_TRUE(OxData(id).SetxData(app, 1010, range));
    }
    static double StartStake(AcDbObjectId id) {
        // The result of GetxData is not checked. Starting from -1, a stake no test here writes,
        // lets a read that fills nothing show up as a wrong number.
        double range[3] = {-1, -1, 0};
        OxData(id).GetxData(L"DOZI_K", 1010, range);
        return range[0];
    }
};

TEST_F(CurveCollectTest, StraightsOnlyGiveOneRecordEachAndCountTheirTurns) {
    // Four lines, the third turning by less than 0.001 rad.
    const double small = 0.0005;
    // The chain follows the picked piece; the piece before it is drawn
    // backwards.
    const AcDbObjectId a = Line(P(100, 0), P(0, 0), L"Axis");
    const AcDbObjectId b = Line(P(100, 0), P(200, 100), L"Axis");
    // c leaves b's 45° by only 0.0005 rad, while d at 90° turns from c by nearly the full 45°.
    const AcGePoint3d c1 =
        P(200, 100) + 100 * AcGeVector3d(std::cos(kPi / 4 + small), std::sin(kPi / 4 + small), 0);
    const AcDbObjectId c = Line(P(200, 100), c1, L"Axis");
    const AcDbObjectId d = Line(c1, c1 + AcGeVector3d(0, 100, 0), L"Axis");
    Curves curves;
    ASSERT_TRUE(HhQx::GetQxDataArr_NoDefineZh(b, curves, true));
    ASSERT_EQ(curves.GetSize(), 4);
    const AcDbObjectId order[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curves[i].nQxType, 0) << i;
        EXPECT_EQ(curves[i].m_qxdyArr[0].entId, order[i]) << i;
        if (i > 0) {
            // Piece a was drawn from (100, 0) to (0, 0), so its record must be turned round for
            // this to hold at i = 1.
            EXPECT_TRUE(CurveCollectSame(curves[i].m_spt, curves[i - 1].m_ept)) << i;
        }
    }
    EXPECT_TRUE(CurveCollectSame(curves[0].m_spt, P(0, 0)));
    // Turns passed before each piece: none before a, the 45° at a-b before b, still 1 before c
    // because the bend at b-c is too small to count, and 2 before d.
    const int before[] = {0, 1, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(HhQx::GetQxInter(curves, order[i]), before[i]) << i;
    EXPECT_EQ(HhQx::GetQxInter(Curves(), a), 0);
}

TEST_F(CurveCollectTest, CurveInTheMiddleOccursOnce) {
    const Offset& o = kOffsets[1];
    Curves rows =
        Read(Alignment(o, {L"1 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000"}, 1000, 500));
    ASSERT_EQ(rows.GetSize(), 3);
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        rows[i].Draw(L"Axis", false);
        // Only the curve gets extended data. It has to be read back as one record made of three
        // pieces, while a straight is a record by itself.
        if (rows[i].nQxType != 0) {
            ASSERT_TRUE(rows[i].WriteExtendData(true, CString()));
        }
    }
    Curves curves;
    // From the end straight, and from the curve's arc.
    for (AcDbObjectId start : {rows[2].m_qxdyArr[0].entId, rows[1].m_qxdyArr[1].entId}) {
        // The list is reused, so it is emptied first; the count of 3 then speaks for this start
        // alone.
        curves.RemoveAll();
        ASSERT_TRUE(HhQx::GetQxDataArr_NoDefineZh(start, curves, true));
        ASSERT_EQ(curves.GetSize(), 3);
        EXPECT_EQ(curves[0].nQxType, 0);
        EXPECT_EQ(curves[1].nQxType, 1);
        // The three drawn pieces share a single record, whichever of them, or of the neighbouring
        // straights, the search began at.
        EXPECT_EQ(curves[1].m_qxdyArr.GetSize(), 3);
        EXPECT_EQ(curves[2].nQxType, 0);
        EXPECT_TRUE(CurveCollectSame(curves[0].m_spt, rows[0].m_spt));
        EXPECT_TRUE(CurveCollectSame(curves[1].m_spt, curves[0].m_ept));
        EXPECT_TRUE(CurveCollectSame(curves[2].m_spt, curves[1].m_ept));
        EXPECT_TRUE(CurveCollectSame(curves[2].m_ept, rows[2].m_ept));
        // One IP before the end straight: the curve's.
        EXPECT_EQ(HhQx::GetQxInter(curves, rows[2].m_qxdyArr[0].entId), 1);
        // Asked about the curve's own last piece, the count leaves the curve's IP out: only what
        // lies before the record is counted.
        EXPECT_EQ(HhQx::GetQxInter(curves, rows[1].m_qxdyArr[2].entId), 0);
    }
}

TEST_F(CurveCollectTest, StakedChainRunsTheWayItsStakesRise) {
    // The road runs from x = 300 to x = 0; the pieces are drawn eastward.
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"Axis");
    const AcDbObjectId b = Line(P(100, 0), P(200, 0), L"Axis");
    const AcDbObjectId c = Line(P(200, 0), P(300, 0), L"Axis");
    // Stakes fall as x grows: c, the easternmost, holds 0 to 100 and a holds 200 to 300, so the
    // chain must come out as c, b, a.
    Stake(a, 200, 300);
    Stake(b, 100, 200);
    Stake(c, 0, 100);
    // Another road's piece meets the chain's end: not taken.
    const AcDbObjectId other = Line(P(300, 0), P(400, 0), L"Axis");
    // This range equals c's, and the piece touches (300, 0) where the chain begins; the road name
    // alone keeps it out.
    Stake(other, 0, 100, L"DOZI_K2");
    Curves curves;
    ASSERT_TRUE(HhQx::GetQxDataArr_NoDefineZh(b, curves, true));
    ASSERT_EQ(curves.GetSize(), 3);
    const AcDbObjectId order[] = {c, b, a};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(curves[i].m_qxdyArr[0].entId, order[i]) << i;
    // The pieces were drawn from west to east, so each record has to be turned round as well as
    // put in stake order.
    EXPECT_TRUE(CurveCollectSame(curves[0].m_spt, P(300, 0)));
    EXPECT_TRUE(CurveCollectSame(curves[2].m_ept, P(0, 0)));
    EXPECT_DOUBLE_EQ(curves[1].dStartStk, 100);

    // A piece that is gone.
    const AcDbObjectId gone = Line(P(0, 500), P(5, 500), L"Axis");
    AcDbObjectPointer<AcDbEntity> erase(gone, AcDb::kForWrite);
    erase->erase();
    // Closed before the next read, so that the piece is plainly erased and no longer open for
    // write when it is looked up.
    erase.close();
    curves.RemoveAll();
    EXPECT_FALSE(HhQx::GetQxDataArr_NoDefineZh(gone, curves, true));
}

TEST_F(CurveCollectTest, RoadWithAStakeDefinitionReadsInStakeOrder) {
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"Axis");
    const AcDbObjectId b = Line(P(100, 0), P(200, 0), L"Axis");
    // Drawn westward, the way the stakes rise, unlike a and b. The chain thus mixes pieces that
    // keep their direction with pieces that must be turned.
    const AcDbObjectId c = Line(P(300, 0), P(200, 0), L"Axis");
    Stake(a, 200, 300);
    Stake(b, 100, 200);
    Stake(c, 0, 100);
    AcDbObjectIdArray all;
    // Appended in the reverse of stake order, so an output that merely followed the input would
    // fail.
    all.append(a);
    all.append(b);
    all.append(c);
    Curves byPiece, byIds;
    // Two ways in, one result: from a single piece the rest of the road is found by its name,
    // while the list names its pieces outright.
    ASSERT_TRUE(HhQx::GetQxDataArr_DefineZh(a, byPiece, L"DOZI_K"));
    ASSERT_TRUE(HhQx::GetQxDataArr_DefineZh(all, byIds, L"DOZI_K"));
    for (const Curves* curves : {&byPiece, &byIds}) {
        ASSERT_EQ(curves->GetSize(), 3);
        const AcDbObjectId order[] = {c, b, a};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((*curves)[i].m_qxdyArr[0].entId, order[i]) << i;
        EXPECT_TRUE(CurveCollectSame((*curves)[0].m_spt, P(300, 0)));
        EXPECT_TRUE(CurveCollectSame((*curves)[1].m_spt, P(200, 0)));
    }
    // A piece without stakes has no road to read.
    const AcDbObjectId loose = Line(P(0, 500), P(10, 500), L"Axis");
    Curves none;
    EXPECT_FALSE(HhQx::GetQxDataArr_DefineZh(loose, none, L"DOZI_K"));
}

TEST_F(CurveCollectTest, ModifyRestartsTheStakesTwoCurvesBack) {
    // Five straights in a row, staked 0 .. 500 but for the broken tail.
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 5; ++i) {
        ids.push_back(Line(P(100 * i, 0), P(100 * i + 100, 0), L"Axis"));
        Stake(ids.back(), 100 * i, 100 * i + 100);
    }
    Stake(ids[0], 7, 107); // record 0 stays as it is
    Stake(ids[3], 900, 1000);
    // The last two ranges are wrong on purpose: 900 and 5 fit neither their neighbours nor each
    // other.
    Stake(ids[4], 5, 6);
    Curves curves;
    ASSERT_TRUE(HhQx::GetQxDataArr_NoDefineZh(ids[2], curves, true));
    ASSERT_EQ(curves.GetSize(), 5);
    HhQx::ModifyZH(L"DOZI_K", ids[3], curves);
    // Two back from record 3 is record 1. Its start of 100 is kept and each length of 100 is added
    // on, giving 200, 300 and 400. Had the run begun at record 0, which ends at 107, record 1
    // would start at 107.
    const double expected[] = {7, 100, 200, 300, 400};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(StartStake(ids[i]), expected[i]) << i;

    // The first curve: from its own start.
    Stake(ids[0], 50, 150);
    // The records were collected while piece 0 still started at 7. Getting 150 (50 + 100) for the
    // next piece shows that the start comes from the drawing, not from the list; the last piece
    // follows at 50 + 4 * 100 = 450.
    HhQx::ModifyZH(L"DOZI_K", ids[0], curves);
    EXPECT_DOUBLE_EQ(StartStake(ids[1]), 150);
    EXPECT_DOUBLE_EQ(StartStake(ids[4]), 450);

    // Nothing to renew.
    Curves empty;
    HhQx::ModifyZH(L"DOZI_K", ids[0], empty);
    EXPECT_DOUBLE_EQ(StartStake(ids[0]), 50);
}

TEST_F(CurveCollectTest, CancelRemovesOneRoadsLabelsOnly) {
    AddLayer(L"VR-ZH-DIM");
    // A label goes only if both its name and its layer fit. K1 and KA merely begin like K, and the
    // fifth label has the right name on the wrong layer.
    const struct {
        const wchar_t* app;
        const wchar_t* layer;
        bool erased;
    } labels[] = {
        {L"AUTO_STK_K", L"VR-ZH-DIM", true},   {L"MANU_STK_K", L"VR-ZH-DIM", true},
        {L"AUTO_STK_K1", L"VR-ZH-DIM", false}, {L"MANU_STK_KA", L"VR-ZH-DIM", false},
        {L"AUTO_STK_K", L"Axis", false},       {L"AUTO_STK_K*", L"VR-ZH-DIM", false},
    };
    std::vector<AcDbObjectId> ids;
    for (const auto& label : labels) {
        ids.push_back(Line(P(0, 0), P(1, 0), label.layer));
        ASSERT_TRUE(OxData(ids.back()).SetxData(label.app, 1000, L"label"));
    }
    // Blanks around the road's name must not matter, and the K after "DOZI_" has to match the rest
    // of a label's name in full.
    HhQx::CancelZHDim(L"  DOZI_K ");
    for (size_t i = 0; i < ids.size(); ++i) {
        AcDbObjectPointer<AcDbEntity> label(ids[i], AcDb::kForRead);
        // An erased object cannot be opened for reading in the normal way, so a failed open is
        // taken as erased.
        EXPECT_EQ(label.openStatus() != Acad::eOk, labels[i].erased) << i;
    }
    // A code with a wildcard names its own labels alone.
    HhQx::CancelZHDim(L"DOZI_K*");
    // Read as a pattern, K* would also fit the K1 label. That label has to stay, while the one
    // literally named K* goes.
    AcDbObjectPointer<AcDbEntity> other(ids[2], AcDb::kForRead);
    EXPECT_EQ(other.openStatus(), Acad::eOk);
    AcDbObjectPointer<AcDbEntity> own(ids[5], AcDb::kForRead);
    EXPECT_NE(own.openStatus(), Acad::eOk);
}

class CurveSettingsTest : public frametest::RoadTest {
protected:
    static constexpr const wchar_t* kSystemCopy = L"T:\\Road\\Sys\\kvvrcfg.ini";
    static constexpr const wchar_t* kProjectCopy = L"T:\\Prj\\kvvrcfg.ini";
    // No project is opened here. A test that wants one calls OpenProject itself, and the last test
    // depends on there being none.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
    }
};

TEST_F(CurveSettingsTest, FirstUseCopiesTheInstallationsSettings) {
    OpenProject();
    // Each value differs from the built-in default (JD, 1, 1), so a result that matches can only
    // have come from this text.
    suitetest::WriteText(kSystemCopy, L"[交点标注]\r\n交点前缀=QD\r\n起始交点序号=5\r\n绘制切线=2\r\n");
    CString prefix;
    // Preset to -1 so that the expected 0 cannot be a variable left untouched.
    int first = 0, tangents = -1;
    HhQx::GetInterPtParam(prefix, first, tangents);
    EXPECT_EQ(std::wstring(prefix.GetString()), L"QD");
    EXPECT_EQ(first, 5);
    EXPECT_EQ(tangents, 0) << "only 1 is on";
    // Reading is enough to create the project's copy; nothing has been set yet.
    EXPECT_TRUE(suitetest::NativeExists(kProjectCopy));

    HhQx::SetInterPtParam(L"P", 3, 1);
    INISetting project(kProjectCopy);
    // The prefix is looked for under another section and key than the QD above, with an empty
    // default, so a value not written there would fail.
    EXPECT_EQ(project.GetSetting(L"交点编号前缀", L"", L"自动定线"), L"P");
    HhQx::GetInterPtParam(prefix, first, tangents);
    EXPECT_EQ(std::wstring(prefix.GetString()), L"P");
    EXPECT_EQ(first, 3);
    EXPECT_EQ(tangents, 1);

    HhQx::SetPqxParamDim(1, 2, 1, 1, 0, 0, L"a", L"b", L"c", L"Standard", 3.14159);
    int values[6] = {};
    CString three, five, preferred, style;
    double height = 0;
    HhQx::GetPqxParamDim(values[0], values[1], values[2], values[3], values[4], values[5], three, five,
                         preferred, style, height);
    const int expected[6] = {1, 2, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(values[i], expected[i]) << i;
    EXPECT_EQ(std::wstring(style.GetString()), L"Standard");
    EXPECT_EQ(project.SetFilePath(kProjectCopy), true);
    // The height is stored as text with three decimals: 3.14159 becomes 3.142.
    EXPECT_EQ(project.GetSetting(L"文字高度", L"", L"平曲线参数标注"), L"3.142");

    // Two of the values set are 0, so the results start at -1 to tell a real 0 from no answer.
    int ips = -1, labels = -1, check = -1;
    HhQx::SetLineTypeDesignSet(0, 1, 0);
    HhQx::GetLineTypeDesignSet(ips, labels, check);
    EXPECT_EQ(ips, 0);
    EXPECT_EQ(labels, 1);
    EXPECT_EQ(check, 0);
}

TEST_F(CurveSettingsTest, WithoutAProjectTheDefaultsHoldAndNothingIsWritten) {
    suitetest::WriteText(kSystemCopy, L"[交点标注]\r\n交点前缀=QD\r\n");
    // With no project there is nowhere to keep these, and all three differ from the defaults
    // expected below, so any that stuck would show.
    HhQx::SetInterPtParam(L"P", 3, 0);
    CString prefix;
    int first = 0, tangents = -1;
    HhQx::GetInterPtParam(prefix, first, tangents);
    // The installation's QD is not used either: its settings count only once copied into a
    // project.
    EXPECT_EQ(std::wstring(prefix.GetString()), L"JD");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(tangents, 1);
    int values[6] = {};
    CString three, five, preferred, style;
    double height = 0;
    HhQx::GetPqxParamDim(values[0], values[1], values[2], values[3], values[4], values[5], three, five,
                         preferred, style, height);
    EXPECT_EQ(std::wstring(three.GetString()), L"三单元");
    EXPECT_EQ(std::wstring(five.GetString()), L"五单元");
    EXPECT_EQ(height, 2.5);
    EXPECT_EQ(values[4], 1);
    // Neither the drive's root nor the project's folder may receive a file, although values were
    // both set and read.
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\kvvrcfg.ini"));
    EXPECT_FALSE(suitetest::NativeExists(kProjectCopy));
}

} // namespace
