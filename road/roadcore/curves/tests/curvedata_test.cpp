// The curve record: a new record, copies, accessors, and the names of the
// IP kinds and curve kinds.
#include "curvetest.h"

#include "roadcore/curves/curvedata.h"

#include "ed/grdraw.h"

namespace {

using namespace curvetest;
using HhQx::CQxData;
using HhQx::CQxdy;

TEST(CurveRecord, ANewRecordIsASingleIpLeftTurnWithoutElements) {
    CQxData record;
    EXPECT_EQ(record.k, -1);
    EXPECT_EQ(record.nJdType, 1);
    EXPECT_EQ(record.nQxType, 0);
    EXPECT_EQ(record.m_qxdyArr.GetSize(), 0);
    EXPECT_EQ(record.m_traversePts.length(), 0);
    // Distinct coordinates show that a failed call leaves the caller's point alone: with no
    // elements GetQxSptEpt returns false and start keeps 1, 2, 3.
    AcGePoint3d start(1, 2, 3), end(4, 5, 6);
    EXPECT_FALSE(record.GetQxSptEpt(start, end));
    EXPECT_EQ(start, AcGePoint3d(1, 2, 3));
    record.dStartStk = 1250.5;
    // With no element lengths to add, the end stake equals the start stake.
    EXPECT_EQ(record.GetEndStake(), 1250.5);
    EXPECT_TRUE(record.DrawArrow(true));
}

// Only the second arc of a two-arc S curve turns against the curve's side;
// a C curve's arcs, and the elements of every other kind, keep it.
TEST(CurveRecord, OnlyTheSecondArcOfAnSCurveTurnsBack) {
    struct Row {
        int kind;
        int elements;
        int element;
        int turn;
    };
    // The element count matters as well as the kind: element 1 of kind 7 turns back when there are
    // two elements, but keeps the side when there are three. With k = 1, turning back gives -1.
    const Row rows[] = {
        {7, 2, 0, 1}, {7, 2, 1, -1}, {8, 2, 1, 1}, {7, 3, 1, 1}, {3, 3, 1, 1},
    };
    for (const Row& row : rows) {
        CQxData record;
        record.k = 1;
        record.nQxType = row.kind;
        // Default elements are enough here, since the expected turn follows from the kind, the
        // count, the index and k, not from geometry.
        for (int i = 0; i < row.elements; ++i) record.m_qxdyArr.Add(CQxdy());
        EXPECT_EQ(record.ElementTurn(row.element), row.turn) << "kind " << row.kind << " element " << row.element;
    }
}

TEST(CurveRecord, CopiesAreDeepAndAccessorsReadTheElements) {
    CQxData record;
    record.dStartStk = 100;
    record.m_traversePts.append(AcGePoint3d(kEast, kNorth, 0));
    CQxdy first(1, 2, 1e8, 300, 80, HhQx::Length, AcGePoint3d(kEast, kNorth, 0), 0, -1);
    // The second element continues the first: it starts at first.ept, and its heading is what a
    // spiral of 80 ending at R 300 has turned from heading 0, L / (2R) = 80 / 600 rad.
    CQxdy second(-2, 1, 300, 300, 50, HhQx::Length, first.ept, 80.0 / 600, -1);
    record.m_qxdyArr.Add(first);
    record.m_qxdyArr.Add(second);
    AcGePoint3d start, end;
    ASSERT_TRUE(record.GetQxSptEpt(start, end));
    EXPECT_EQ(start, first.spt);
    EXPECT_EQ(end, second.ept);
    // Start stake plus the element lengths: 100 + 80 + 50 = 230.
    EXPECT_DOUBLE_EQ(record.GetEndStake(), 230);

    CQxData copy(record);
    // If the copy shared its arrays with the record, these two writes would show up in the checks
    // on the record below.
    copy.m_qxdyArr[0].L = 1;
    copy.m_traversePts[0].x = 0;
    EXPECT_EQ(record.m_qxdyArr[0].L, 80);
    EXPECT_EQ(record.m_traversePts[0].x, kEast);
    CQxData assigned;
    // The target starts with more elements than the source, so assignment has to replace them:
    // appending would give five, and overwriting in place without shrinking would leave three.
    assigned.m_qxdyArr.Add(CQxdy());
    assigned.m_qxdyArr.Add(CQxdy());
    assigned.m_qxdyArr.Add(CQxdy());
    assigned = record;
    EXPECT_EQ(assigned.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(assigned.m_qxdyArr[1].R1, 300);
    // An assignment that emptied its own arrays before copying would leave no elements here.
    const HhQx::CQxData& same = assigned;
    assigned = same; // assigning a record to itself keeps it
    EXPECT_EQ(assigned.m_qxdyArr.GetSize(), 2);
}

TEST(CurveRecord, ArrowsOfEveryElement) {
    CQxData record;
    for (int e = 0; e < 2; ++e) {
        CQxdy element;
        for (int i = 0; i < 10; ++i)
            element.arrowPts.append(AcGePoint3d(kEast + 10 * e + i, kNorth, 0));
        record.m_qxdyArr.Add(element);
    }
    record.m_qxdyArr.Add(CQxdy()); // without an arrow: nothing drawn, still true
    ed::ClearTransientGraphics();
    EXPECT_TRUE(record.DrawArrow(false));
    // Two elements with ten arrow points each give four vectors apiece; the third adds none.
    EXPECT_EQ(ed::VisibleVectors().size(), 8u);
}

TEST(CurveKindNames, CodesAndNames) {
    const struct {
        int code;
        const wchar_t* name;
    } kinds[] = {
        {0, L"折点"},
        {1, L"基本型"},
        {2, L"凸形"},
        {3, L"复曲线(有缓和段)"},
        {4, L"复曲线(无缓和段)"},
        {5, L"卵形曲线"},
        {6, L"直圆形曲线"},
        {7, L"圆圆S"},
        {8, L"圆圆C"},
        {9, L"圆圆卵"},
        {10, L"积木法线元"},
        {11, L"三单元平曲线"},
        {12, L"三单元回头曲线"},
        {13, L"五单元平曲线"},
        {14, L"五单元回头曲线"},
    };
    // Names and codes are checked in both directions, so a name changed on one side alone fails
    // here.
    for (const auto& kind : kinds) {
        EXPECT_EQ(DLPMDX::GetQxTypeStr(kind.code), CString(kind.name));
        EXPECT_EQ(DLPMDX::GetQxType(kind.name), kind.code);
    }
    EXPECT_EQ(DLPMDX::GetQxType(L"圆圆c"), 8); // case ignored
    EXPECT_EQ(DLPMDX::GetQxType(L"螺旋"), -1);
    EXPECT_EQ(DLPMDX::GetQxType(L""), -1);
    // The codes just outside the valid range 0 to 14, and one beyond, give an empty name.
    for (int code : {-1, 15, 16})
        EXPECT_TRUE(DLPMDX::GetQxTypeStr(code).IsEmpty()) << code;

    const wchar_t* ipKinds[] = {L"无曲线", L"单交点", L"双交点"};
    for (int code = 0; code < 3; ++code) {
        EXPECT_EQ(DLPMDX::GetJdTypeStr(code), CString(ipKinds[code]));
        EXPECT_EQ(DLPMDX::GetJdType(ipKinds[code]), code);
    }
    EXPECT_EQ(DLPMDX::GetJdType(L"三交点"), -1);
    EXPECT_TRUE(DLPMDX::GetJdTypeStr(3).IsEmpty());

    CStringArray names;
    names.Add(L"kept");
    DLPMDX::GetAllQxStr(names);
    // The names are appended to what the array already holds: 1 kept + 15 kinds + 1 empty entry at
    // the end = 17. Kind code n therefore sits at index n + 1 here, as code 14 does at 15.
    ASSERT_EQ(names.GetSize(), 17);
    EXPECT_EQ(names[0], CString(L"kept"));
    EXPECT_EQ(names[1], CString(L"折点"));
    EXPECT_EQ(names[15], CString(L"五单元回头曲线"));
    EXPECT_TRUE(names[16].IsEmpty());
}

} // namespace
