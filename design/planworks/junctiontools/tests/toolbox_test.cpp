// The junction toolbox: corner trims, points, lines along edges, range
// files, section boards and the norm table.
#include "plantest.h"

#include "planworks/junctiontools/toolbox.h"

#include "db/dbents.h"

#include <numbers>

namespace {

using plantest::P;
constexpr double kToolboxTestPi = std::numbers::pi;

class JunctionToolboxTest : public plantest::PlanTest {
protected:
    // The fillets ask the drafting module how large a radius fits.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    AcGePoint3d StartOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line.openStatus() == Acad::eOk ? line->startPoint() : AcGePoint3d::kOrigin;
    }
    AcGePoint3d EndOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        return line.openStatus() == Acad::eOk ? line->endPoint() : AcGePoint3d::kOrigin;
    }
};

TEST_F(JunctionToolboxTest, TextAnglesReadLeftToRightWithTheNormalUpward) {
    struct Row {
        double direction, normal, text;
    };
    for (const Row& row : {Row{0, kToolboxTestPi / 2, 0}, Row{2 * kToolboxTestPi / 3, kToolboxTestPi / 6, 5 * kToolboxTestPi / 3}, Row{-kToolboxTestPi / 4, kToolboxTestPi / 4, 7 * kToolboxTestPi / 4}, Row{kToolboxTestPi / 2, kToolboxTestPi, kToolboxTestPi / 2}}) {
        double normal = -1, text = -1;
        EXPECT_TRUE(planworks::GetLineTextAngles(row.direction, normal, text));
        EXPECT_NEAR(normal, row.normal, 1e-12) << row.direction;
        EXPECT_NEAR(text, row.text, 1e-12) << row.direction;
    }
}

TEST_F(JunctionToolboxTest, AZeroRadiusCornerTrimsBothLinesKeepingThePickSides) {
    const AcDbObjectId along = Line(P(0, 0), P(100, 0));
    const AcDbObjectId across = Line(P(50, -50), P(50, 50));
    AcDbObjectId arc;
    AcGePoint3d one = P(1, 1), two = P(2, 2);
    ASSERT_TRUE(planworks::FilletOrTrimCorner(arc, one, two, along, across, 0, P(10, 0), P(50, 30)));
    EXPECT_TRUE(arc.isNull());
    EXPECT_TRUE(one.isEqualTo(P(1, 1)) && two.isEqualTo(P(2, 2))) << "a trim sets no tangent points";
    EXPECT_TRUE(StartOf(along).isEqualTo(P(0, 0)));
    EXPECT_TRUE(EndOf(along).isEqualTo(P(50, 0)));
    EXPECT_TRUE(StartOf(across).isEqualTo(P(50, 0)) || EndOf(across).isEqualTo(P(50, 0)));
    EXPECT_TRUE(StartOf(across).isEqualTo(P(50, 50)) || EndOf(across).isEqualTo(P(50, 50)));
}

TEST_F(JunctionToolboxTest, ParallelLinesHaveNoCorner) {
    Printed();
    const AcDbObjectId a = Line(P(0, 0), P(100, 0));
    const AcDbObjectId b = Line(P(0, 10), P(100, 10));
    AcDbObjectId arc;
    AcGePoint3d one, two;
    EXPECT_FALSE(planworks::FilletOrTrimCorner(arc, one, two, a, b, 5, P(10, 0), P(10, 10)));
    EXPECT_NE(Printed().find(L"\n 提示：求交点失败!"), std::wstring::npos);
    EXPECT_TRUE(EndOf(a).isEqualTo(P(100, 0)));
}

TEST_F(JunctionToolboxTest, AFilletCornerGivesItsArcAndTangentPoints) {
    AddLayer(L"Road");
    const AcDbObjectId along = Line(P(0, 0), P(100, 0), L"Road");
    const AcDbObjectId across = Line(P(50, -50), P(50, 50), L"Road");
    AcDbObjectId arc;
    AcGePoint3d one, two;
    ASSERT_TRUE(planworks::FilletOrTrimCorner(arc, one, two, along, across, 10, P(10, 0), P(50, 30))) << Printed();
    ASSERT_FALSE(arc.isNull());
    EXPECT_TRUE(one.isEqualTo(P(40, 0))) << one.x - plantest::kE << " " << one.y - plantest::kN;
    EXPECT_TRUE(two.isEqualTo(P(50, 10))) << two.x - plantest::kE << " " << two.y - plantest::kN;
}

TEST_F(JunctionToolboxTest, DuplicatePointsKeepTheirLastOccurrence) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {P(0, 0), P(10, 0), P(0.0005, 0), P(20, 0)})
        points.append(p);
    planworks::RemoveDuplicatePoints(points, 0.001);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[0].isEqualTo(P(10, 0)));
    EXPECT_EQ(points[1], P(0.0005, 0));
    EXPECT_TRUE(points[2].isEqualTo(P(20, 0)));
}

TEST_F(JunctionToolboxTest, LinesAlongAChainOfEdges) {
    AcDbObjectIdArray chain;
    chain.append(Line(P(0, 0), P(100, 0)));
    chain.append(Line(P(100, 0), P(200, 10)));
    struct Row {
        AcGePoint3d start, end;
        bool along;
        const char* what;
    };
    for (const Row& row : {Row{P(20, 5), P(80, 5), true, "beside the chain, same sense"},
                           Row{P(80, 5), P(20, 5), true, "exactly parallel, other sense"},
                           Row{P(20, 5), P(80, 25), false, "18 degrees off"},
                           Row{P(20, 60), P(80, 60), false, "60 away"}}) {
        const AcDbObjectId line = Line(row.start, row.end);
        EXPECT_EQ(planworks::IsLineAlongCurves(chain, line), row.along) << row.what;
    }
    AcDbObjectIdArray gapped;
    gapped.append(Line(P(0, -40), P(100, -40)));
    gapped.append(Line(P(110, -40), P(200, -40)));
    EXPECT_FALSE(planworks::IsLineAlongCurves(gapped, Line(P(20, -35), P(80, -35)))) << "a chain with a gap";

    AcDbObjectIdArray lines, failing;
    lines.append(Line(P(20, 5), P(80, 5)));
    const AcDbObjectId off = Line(P(20, 60), P(80, 60));
    lines.append(off);
    EXPECT_FALSE(planworks::FindLinesNotAlongCurves(chain, lines, failing));
    ASSERT_EQ(failing.length(), 1);
    EXPECT_EQ(failing[0], off);
}

TEST_F(JunctionToolboxTest, ChangedRangeListsRoundTripAndRefuseOtherLists) {
    const CString path = CString(roadtest::kProject) + L"\\Temp\\K.lst";
    planworks::ChangedStakeRangeArray entries;
    planworks::ChangedStakeRange entry;
    entry.range.Set(100, 250.5);
    entries.Add(entry);
    entry.range.Set(300, 400);
    entry.kind = 1;
    entries.Add(entry);
    ASSERT_TRUE(planworks::WriteChangedRangeFile(path, L"K", entries)) << "the Temp folder is made";
    EXPECT_EQ(suitetest::ReadText(static_cast<const wchar_t*>(path)),
              L"VORL90&K\r\n2,100.000000,250.500000\r\n1,300.000000,400.000000\r\n");

    planworks::ChangedStakeRangeArray read;
    read.Add(entry);
    ASSERT_TRUE(planworks::ReadChangedRangeFile(path, L"K", read));
    ASSERT_EQ(read.GetSize(), 3) << "appended to what was there";
    EXPECT_EQ(read[1].kind, 2);
    EXPECT_EQ(read[1].range.m_end, 250.5);
    EXPECT_EQ(read[2].kind, 1);

    planworks::ChangedStakeRangeArray other;
    EXPECT_FALSE(planworks::ReadChangedRangeFile(path, L"K2", other)) << "a list of another road";
    suitetest::WriteText(static_cast<const wchar_t*>(path), L"");
    EXPECT_FALSE(planworks::ReadChangedRangeFile(path, L"K", other)) << "an empty file";
    EXPECT_FALSE(planworks::ReadChangedRangeFile(path + L"x", L"K", other)) << "a missing file";
    EXPECT_EQ(other.GetSize(), 0);

    suitetest::WriteText(static_cast<const wchar_t*>(path),
                         L"VORL90&K\r\n2,1,2\r\n2,3\r\nx,4,5\r\n2,6,7,8\r\n10,20\r\n");
    ASSERT_TRUE(planworks::ReadChangedRangeFile(path, L"K", other));
    ASSERT_EQ(other.GetSize(), 1) << "lines of another field count or a text field are skipped";
    CDynUpdateStakeRange ranges;
    ASSERT_TRUE(planworks::ReadStakeRangeFile(path, L"K", ranges));
    ASSERT_EQ(ranges.m_ranges.length(), 2);
    EXPECT_EQ(ranges.m_ranges[1].m_start, 10);
    EXPECT_EQ(ranges.m_ranges[1].m_end, 20);
}

TEST_F(JunctionToolboxTest, PathsSplitAtTheLastBackslash) {
    CString folder = L"kept", name = L"kept";
    EXPECT_FALSE(planworks::SplitPathName(L"K.lst", folder, name));
    EXPECT_EQ(folder, L"kept");
    ASSERT_TRUE(planworks::SplitPathName(L"T:\\Prj\\Temp\\K.lst", folder, name));
    EXPECT_EQ(folder, L"T:\\Prj\\Temp\\");
    EXPECT_EQ(name, L"K.lst");
}

HDM::CBlkData Board(int type, double width) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    return board;
}

TEST_F(JunctionToolboxTest, WidthsToTheSidewalkAndGreenBelts) {
    HDM::CSesData section;
    for (const HDM::CBlkData& board :
         {Board(HDM::kGreenBelt, 2), Board(HDM::kFastLane, 7.5), Board(HDM::kSidewalk, 3), Board(HDM::kGreenBelt, 1)})
        section.m_LeftBlkArr.Add(board);
    section.m_RightBlkArr.Add(Board(HDM::kFastLane, 4));
    section.m_RightBlkArr.Add(Board(HDM::kGreenBelt, 1.5));
    double left = 0, right = 0;
    planworks::GetWidthToSidewalk(section, left, right, false);
    EXPECT_DOUBLE_EQ(left, 9.5);
    EXPECT_DOUBLE_EQ(right, 5.5) << "no sidewalk: every board";
    left = right = 0;
    planworks::GetWidthToSidewalk(section, left, right, true);
    EXPECT_DOUBLE_EQ(left, 12.5);
    section.m_nSymmetric = 1;
    left = right = 0;
    planworks::GetWidthToSidewalk(section, left, right, true);
    EXPECT_DOUBLE_EQ(right, left) << "a symmetric section's right boards do not count";

    bool central = false, side = false;
    planworks::GetGreenBeltFlags(section, central, side);
    EXPECT_TRUE(central);
    EXPECT_TRUE(side);
    section.m_LeftBlkArr.RemoveAt(0);
    planworks::GetGreenBeltFlags(section, central, side);
    EXPECT_FALSE(central);
    EXPECT_TRUE(side);
}

TEST_F(JunctionToolboxTest, SectionsSortByStake) {
    HDM::CSesDataArray sections;
    for (double stake : {300.0, 100.0, 200.0, 50.0}) {
        HDM::CSesData section;
        section.m_dStake = stake;
        sections.Add(section);
    }
    planworks::SortSectionsByStake(sections);
    for (INT_PTR i = 0; i < 4; ++i)
        EXPECT_EQ(sections[i].m_dStake, (std::array<double, 4>{50, 100, 200, 300}[static_cast<size_t>(i)]));
}

PMEditParam::CPMEditParamUnit Norm(int type, const wchar_t* param, int lane, int grade, double low, double high) {
    PMEditParam::CPMEditParamUnit row;
    row.PM_Type = type;
    row.Param = param;
    row.InOut_Type = lane;
    row.Road_Grade = grade;
    row.Min_Value = low;
    row.Max_Value = high;
    return row;
}

// A row for either lane of another grade never answers for the key's
// grade; the key's lane for any grade does.
TEST_F(JunctionToolboxTest, NormRowsFitByLaneAndGrade) {
    struct Row {
        std::vector<PMEditParam::CPMEditParamUnit> rows;
        bool found;
        double low, high;
        const char* what;
    };
    const wchar_t* const kParam = L"过渡段";
    for (const Row& row : std::vector<Row>{
             {{Norm(1, kParam, -1, 2, 10, 20), Norm(1, kParam, 3, -1, 15, 25)}, true, 15, 25, "another grade's row"},
             {{Norm(1, kParam, -1, 5, 10, 20), Norm(1, kParam, 3, -1, 15, 25)}, true, 10, 20, "either lane wins"},
             {{Norm(1, kParam, -1, -1, 11, 21), Norm(1, kParam, 3, -1, 15, 25)}, true, 11, 21, "any grade either lane"},
             {{Norm(1, kParam, 3, -1, 15, 25), Norm(1, kParam, 3, 5, 30, 40), Norm(1, kParam, 3, 5, 50, 60)},
              true, 30, 40, "the first exact row"},
             {{Norm(2, kParam, 3, 5, 1, 2), Norm(1, L"变速段", 3, 5, 1, 2), Norm(1, kParam, 0, 5, 1, 2)}, false, 0, 0,
              "nothing fits"},
             {{}, false, 0, 0, "an empty table"}}) {
        PMEditParam::CPMEditParamArray rows;
        for (PMEditParam::CPMEditParamUnit unit : row.rows)
            rows.Add(unit);
        PMEditParam::CPMEditParamUnit key = Norm(1, kParam, 3, 5, 0, 0);
        EXPECT_EQ(planworks::FindNormValue(rows, key), row.found) << row.what;
        EXPECT_EQ(key.Min_Value, row.low) << row.what;
        EXPECT_EQ(key.Max_Value, row.high) << row.what;
    }
}

} // namespace
