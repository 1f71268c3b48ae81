// Kerb ramps: the room around the centre, the joined edge, the side the drag
// showed last, the outline of both kinds and what a cancel leaves.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/kerbramp.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using facilitytest::PickByHandle;
using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using RampDlg = planworks::DrawDmpdDlg;

constexpr double kRampTestTol = 1e-6;

class KerbRampTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        AddLayer(L"PP-COM");
    }
    // The steps one a line.
    static std::wstring Joined(const std::vector<std::wstring>& steps) {
        std::wstring script;
        for (const std::wstring& s : steps)
            script += (script.empty() ? L"" : L"\n") + s;
        return script;
    }
    // The dialog's steps for the kind and L, W, T (three-sided), confirmed.
    static std::wstring Dialog(bool triple, const wchar_t* length, const wchar_t* width, const wchar_t* slope,
                               std::vector<std::wstring> more = {}) {
        std::vector<std::wstring> steps = {step::Click(triple ? RampDlg::IDC_TRIPLE : RampDlg::IDC_SINGLE),
                                           step::Set(RampDlg::IDC_LENGTH, length),
                                           step::Set(RampDlg::IDC_WIDTH, width)};
        if (triple) steps.push_back(step::Set(RampDlg::IDC_SLOPE, slope)); // disabled for one side
        steps.insert(steps.end(), more.begin(), more.end());
        steps.push_back(step::Click(RampDlg::IDC_CONFIRM));
        return Joined(steps);
    }
    // Each answer a step ("" is Enter); an answer of several lines, one a line.
    void Run(const std::vector<std::wstring>& answers) {
        for (const std::wstring& answer : answers)
            Script(answer);
        planworks::KerbRampFn();
    }
    std::vector<AcDbObjectId> OnRampLayer() {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-COM"));
    }
    // The ramp's lines on "PP-COM" as (x1, y1, x2, y2) from the survey
    // origin, ends ordered by x then y.
    std::vector<std::vector<double>> RampLines() {
        std::vector<std::vector<double>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                AcGePoint3d a = line.startPoint(), b = line.endPoint();
                if (b.x < a.x - kRampTestTol || (std::fabs(b.x - a.x) < kRampTestTol && b.y < a.y))
                    std::swap(a, b);
                lines.push_back(
                    {a.x - plantest::kE, a.y - plantest::kN, b.x - plantest::kE, b.y - plantest::kN});
            },
            suitetest::EntityFilter().Layer(L"PP-COM"));
        std::sort(lines.begin(), lines.end());
        return lines;
    }
    // Whether a ramp line runs between the points (either way).
    bool HasLine(double x1, double y1, double x2, double y2) {
        for (const auto& l : RampLines())
            if ((std::fabs(l[0] - x1) < kRampTestTol && std::fabs(l[1] - y1) < kRampTestTol &&
                 std::fabs(l[2] - x2) < kRampTestTol && std::fabs(l[3] - y2) < kRampTestTol) ||
                (std::fabs(l[0] - x2) < kRampTestTol && std::fabs(l[1] - y2) < kRampTestTol &&
                 std::fabs(l[2] - x1) < kRampTestTol && std::fabs(l[3] - y1) < kRampTestTol))
                return true;
        return false;
    }
    void ClearDrawing() {
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbEntity>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    int Groups() {
        AcDbDictionary* groups = nullptr;
        if (Db()->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return 0;
        const int count = static_cast<int>(groups->numEntries());
        groups->close();
        return count;
    }
};

TEST_F(KerbRampTest, AOneSidedRampLeftOfTheEdgeCutsTheEdgeAndOffsetsTheBackLine) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
    Run({Dialog(false, L"6", L"2", L"1"), PickByHandle(edge), At(50, 0.3), L""});
    EXPECT_TRUE(HasLine(47, 0, 53, 0)) << "the edge piece";
    EXPECT_TRUE(HasLine(47, 2, 53, 2)) << "the back line, left of the edge";
    EXPECT_TRUE(HasLine(47, 0, 47, 2));
    EXPECT_TRUE(HasLine(53, 0, 53, 2));
    EXPECT_EQ(RampLines().size(), 4u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"Road").size(), 1u) << "the picked edge stays";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).size(), 2u);
    EXPECT_EQ(Groups(), 1);
}

TEST_F(KerbRampTest, TheRampLiesOnTheSideTheDragShowedLast) {
    struct Row {
        std::vector<std::wstring> drag;
        double backY;
    };
    const Row rows[] = {
        {{L""}, 2},                                                   // Enter, the cursor never moved: left
        {{L"drag " + At(50, -5), L""}, -2},                           // moved right, then Enter
        {{L"drag " + At(50, -5), L"drag " + At(50, 5), L"<esc>"}, 2}, // back to the left, then cancelled
        {{At(52, -4)}, -2},                                           // a click on the right
    };
    for (const Row& row : rows) {
        ClearDrawing();
        const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
        std::vector<std::wstring> steps = {Dialog(false, L"6", L"2", L"1"), PickByHandle(edge), At(50, 0)};
        steps.insert(steps.end(), row.drag.begin(), row.drag.end());
        Run(steps);
        EXPECT_TRUE(HasLine(47, row.backY, 53, row.backY)) << row.backY << " after " << row.drag.size();
    }
}

TEST_F(KerbRampTest, TheCentreMayLieExactlyTheRampsReachFromAnEnd) {
    struct Row {
        bool triple;
        double x; // of the centre on an edge from 0 to 100
        bool laid;
    };
    const Row rows[] = {
        {false, 3, true},     // L/2 from the start
        {false, 97, true},    // L/2 from the end
        {false, 2.99, false}, // short of it
        {true, 5, true},      // L/2 + T
        {true, 4.99, false},
    };
    for (const Row& row : rows) {
        ClearDrawing();
        const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
        std::vector<std::wstring> steps = {Dialog(row.triple, L"6", L"2", L"2"), PickByHandle(edge),
                                           At(row.x, 1)};
        if (row.laid)
            steps.push_back(L"");
        else
            steps.push_back(L"ok"); // the refusal's message box
        Run(steps);
        EXPECT_EQ(OnRampLayer().empty(), !row.laid) << row.triple << " at " << row.x;
        EXPECT_EQ(suitetest::EntitiesOf<AcDbCurve>(Db()).size(), row.laid ? (row.triple ? 7u : 5u) : 1u)
            << "nothing but the edge after a refusal: " << row.triple << " at " << row.x;
        if (!row.laid) {
            EXPECT_NE(plantest::LastMessageBox().find(row.triple ? L"布设三面坡的条件" : L"布设单面坡的条件"),
                      std::wstring::npos);
        }
    }
}

TEST_F(KerbRampTest, AThreeSidedRampFlaresToTheEdgeOverTheSlopeLength) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
    Run({Dialog(true, L"6", L"2", L"1.5"), PickByHandle(edge), At(50, 1), L""});
    EXPECT_TRUE(HasLine(45.5, 0, 54.5, 0)) << "the edge piece over L + 2T";
    EXPECT_TRUE(HasLine(47, 2, 53, 2)) << "the back line over L";
    EXPECT_TRUE(HasLine(45.5, 0, 47, 2));
    EXPECT_TRUE(HasLine(54.5, 0, 53, 2));
    EXPECT_TRUE(HasLine(47, 0, 47, 2));
    EXPECT_TRUE(HasLine(53, 0, 53, 2));
    EXPECT_EQ(RampLines().size(), 6u);
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbAlignedDimension>(
        Db(), [&](const AcDbAlignedDimension& dim) { texts.push_back(dim.dimensionText().kwszPtr()); });
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1.5", L"1.5", L"2", L"6"}));
}

TEST_F(KerbRampTest, PiecesTouchingWithinTheJoinToleranceMakeOneEdgeAndStay) {
    const AcDbObjectId first = Line(P(0, 0), P(50, 0), L"Road");
    const AcDbObjectId second = Line(P(50.005, 0), P(100, 0), L"Road");
    Run({Dialog(false, L"6", L"2", L"1"), L"M", PickByHandle(first), PickByHandle(second), L"", At(50, 1),
         L""});
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"Road").size(), 2u) << "the picked pieces stay";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-COM").size(), 2u)
        << "the joined edge's piece and its offset";
    EXPECT_TRUE(HasLine(47, 0, 47, 2)) << "the ramp spans the joint";
    EXPECT_TRUE(HasLine(53, 0, 53, 2));
}

TEST_F(KerbRampTest, ACancelledCentrePromptLeavesNoJoinedCopy) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
    Run({Dialog(false, L"6", L"2", L"1"), PickByHandle(edge), L"<esc>"});
    EXPECT_EQ(suitetest::EntitiesOf<AcDbEntity>(Db()).size(), 1u);
}

TEST_F(KerbRampTest, ACancelledDialogDrawsNothing) {
    Line(P(0, 0), P(100, 0), L"Road");
    Run({L"cancel"});
    EXPECT_EQ(suitetest::EntitiesOf<AcDbEntity>(Db()).size(), 1u);
}

TEST_F(KerbRampTest, WithBothFlagsOffTheOutlineIsNeitherGroupedNorDimensionedAndTheValuesAreKept) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"Road");
    Run({Dialog(true, L"8", L"3", L"1.25",
                {step::Uncheck(RampDlg::IDC_GROUP), step::Uncheck(RampDlg::IDC_DIM)}),
         PickByHandle(edge), At(50, 1), L""});
    EXPECT_EQ(RampLines().size(), 6u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).empty());
    EXPECT_EQ(Groups(), 0);
    RampDlg again;
    Script(L"cancel");
    again.DoModal();
    EXPECT_DOUBLE_EQ(again.m_dLength, 8);
    EXPECT_DOUBLE_EQ(again.m_dWidth, 3);
    EXPECT_DOUBLE_EQ(again.m_dSlope, 1.25);
    EXPECT_TRUE(again.m_bTriple);
    EXPECT_FALSE(again.m_bGroup);
    EXPECT_FALSE(again.m_bDim);
}

} // namespace
