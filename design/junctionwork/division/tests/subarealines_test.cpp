// Calculation lines by the sub-areas of a crossroads whose ridge lines
// cross away from the junction's centre: the boundary piece of every
// corner, the lines of "All" and of "Select" in dljck_createcalcline, and
// those pieces as the slope lines of the junction's earthwork area.
#include "divisiontest.h"

#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/earthwork/ewkslopes.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ed/aced.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <filesystem>

namespace {

using divisiontest::At;
using divisiontest::Pick;
using divisiontest::kX0;
using divisiontest::kY0;

// A kerb piece: the leg's end, the straight to the return, the quarter arc
// of radius 8, the straight and the other leg's end.
const double kKerbLength = 2 * (divisiontest::kLeg - divisiontest::kKerbRadius) + divisiontest::kKerbRadius * M_PI / 2;

struct Made {
    AcGePoint3d start, end; // in plan from the survey origin, z kept
};

class SubareaLinesTest : public divisiontest::DivisionTest {
protected:
    void SetUp() override {
        DivisionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKJSX", L"PP-DL-JCKKZD"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        Crossroads();
        // The ridge ends on the boundary at 9, their crossing at 10; the
        // stored centre is left at the record's default, off every ridge.
        for (const auto& [x, y] : {std::pair{31.0, 0.0}, {0.0, 31.0}, {-31.0, 0.0}, {0.0, -31.0}})
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(At(x, y) + AcGeVector3d(0, 0, 9)));
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(At(0, 0) + AcGeVector3d(0, 0, 10)));
        junctionwork::CCrosswayAttribute attribute;
        attribute.m_dCalcLineSpacing = 10;
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_TRUE(set.WriteAttribute(attribute));
    }
    std::vector<Made> CalcLines() {
        std::vector<Made> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                const AcGeVector3d o(kX0, kY0, 0);
                lines.push_back({l.startPoint() - o, l.endPoint() - o});
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKJSX"));
        return lines;
    }
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return std::wstring(acedCommandLineText()).find(text) != std::wstring::npos;
    }
    // The lines of the corner (sx, sy): five from the ridges' seven points
    // (every 31 / 3) to the kerb's seven (every kerb length / 6), the ends
    // on the boundary shared and so left out.
    static void ExpectCorner(const std::vector<Made>& lines, int sx, int sy) {
        auto has = [&](const AcGePoint3d& a, const AcGePoint3d& b, double za, double zb) {
            return std::any_of(lines.begin(), lines.end(), [&](const Made& m) {
                return ge::planDistance(m.start, a) < 1e-6 && ge::planDistance(m.end, b) < 1e-6 &&
                       std::fabs(m.start.z - za) < 1e-6 && std::fabs(m.end.z - zb) < 1e-6;
            });
        };
        const double mid = divisiontest::kKerbMid;
        EXPECT_TRUE(has(AcGePoint3d::kOrigin, AcGePoint3d(sx * mid, sy * mid, 0), 10, 9))
            << "the centre to the middle of the kerb return";
        // The first along x: 31 − 31/3 on the ridge, one sixth of the kerb
        // from the ridge end (6.5 up the leg's end, then along the kerb).
        const double along = kKerbLength / 6 - divisiontest::kHalfWidth;
        EXPECT_TRUE(has(AcGePoint3d(sx * 62.0 / 3, 0, 0), AcGePoint3d(sx * (31 - along), sy * 6.5, 0), 9 + 1.0 / 3, 9))
            << "the first line off the x ridge";
    }
};

TEST_F(SubareaLinesTest, EveryCornerGetsItsOwnPieceOfTheBoundary) {
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    AcArray<void*> pieces;
    ASSERT_TRUE(set.GetSubareaBoundaryPieces(pieces));
    ASSERT_EQ(pieces.length(), 4);
    std::vector<std::pair<long, long>> ends;
    for (void* item : pieces) {
        std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(item));
        // The corner holding the boundary's start (31, −6.5) too: its own
        // piece, not the way round the other three.
        double end = 0, length = 0;
        piece->getEndParam(end);
        piece->getDistAtParam(end, length);
        EXPECT_NEAR(length, kKerbLength, 1e-6);
        AcGePoint3d a, b;
        piece->getStartPoint(a);
        piece->getEndPoint(b);
        EXPECT_NEAR(std::hypot(a.x - kX0, a.y - kY0), divisiontest::kLeg, 1e-6);
        EXPECT_NEAR(std::hypot(b.x - kX0, b.y - kY0), divisiontest::kLeg, 1e-6);
        const AcGePoint3d m = a + (b - a) / 2;
        ends.emplace_back(std::lround((m.x - kX0) * 2), std::lround((m.y - kY0) * 2));
    }
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::pair<long, long>>{{-31, -31}, {-31, 31}, {31, -31}, {31, 31}}));
}

TEST_F(SubareaLinesTest, AllBuildsEverySubareaAndReplacesTheOldLines) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        acedClearCommandLineText();
        Script(L"\n");
        EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
        const std::vector<Made> lines = CalcLines();
        ASSERT_EQ(lines.size(), 20u);
        for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}) {
            SCOPED_TRACE(sx * 10 + sy);
            ExpectCorner(lines, sx, sy);
        }
        // No ring pair: the lines made are success all the same.
        EXPECT_FALSE(Shown(L"不满足选择分区生成的条件"));
    }
}

TEST_F(SubareaLinesTest, SelectBuildsTheSubareaHoldingEachPoint) {
    acedClearCommandLineText();
    // A point in the first corner, one outside the junction, one in the
    // third corner, then Enter.
    Script(L"S\n" + Pick(5, 5) + L"\n" + Pick(60, 60) + L"\n" + Pick(-5, -5) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    const std::vector<Made> lines = CalcLines();
    ASSERT_EQ(lines.size(), 10u);
    ExpectCorner(lines, 1, 1);
    ExpectCorner(lines, -1, -1);
    EXPECT_TRUE(Shown(L"\n 不满足选择分区生成的条件，请尝试选线法生成!"));
    // "Select" adds to what is there.
    Script(L"S\n" + Pick(-5, 5) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    EXPECT_EQ(CalcLines().size(), 15u);
}

// The earthwork area on the crossroads: a copy of its boundary under "A1"
// with the junction's handle, and two corners 10 apart on the first
// corner's kerb straight, each 2 above design.
TEST_F(SubareaLinesTest, SlopesAllRoundAnAreaStartFromTheSubareasPieces) {
    for (const wchar_t* layer : {L"PP-TF-BJ", L"PP-TF-BP", L"PP-TF-PT"})
        KV::CreateLayer(layer, L"Continuous", 7, false);
    acdbRegApp(L"A1");
    wchar_t handle[17] = {0};
    {
        AcDbObject* j = nullptr;
        ASSERT_EQ(acdbOpenObject(j, m_boundary, AcDb::kForRead), Acad::eOk);
        AcDbHandle h;
        j->getAcDbHandle(h);
        h.getIntoAsciiBuffer(handle);
        j->close();
    }
    auto tag = [&](AcDbEntity* e, bool withJunction) {
        resbuf* data = withJunction ? acutBuildList(1001, L"A1", 1000, L"@", 1005, handle, 0)
                                    : acutBuildList(1001, L"A1", 1000, L"@", 0);
        e->setXData(data);
        acutRelRb(data);
        return e;
    };
    const AcDbObjectId area = Add(tag(CrossBoundary(), true), L"PP-TF-BJ");
    for (const double x : {30.0, 20.0}) {
        const AcDbObjectId corner = Add(tag(new AcDbPoint(At(x, divisiontest::kHalfWidth)), false), L"PP-TF-PT");
        ASSERT_TRUE(junctionwork::SetEwkValue(corner, L"ZRBG", 12));
        ASSERT_TRUE(junctionwork::SetEwkValue(corner, L"SJBG", 10));
    }
    namespace step = suitetest::step;
    const std::wstring ratios = step::Lines({step::Set(junctionwork::CBpJsDlg::IDC_CUT, L"1.5"),
                                             step::Set(junctionwork::CBpJsDlg::IDC_FILL, L"2"), L"ok"});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The fixed ratios, then Enter for "All".
        Script(L"\n" + ratios + L"\n\n");
        EXPECT_EQ(Eval(L"(dljcktf_bpjs)"), L"T");
        AcDbObjectIdArray slopes;
        junctionwork::GetEwkAreaEntities(area, L"PP-TF-BP", L"*LINE,ARC", slopes);
        // One slope line a corner, the kerb pieces, found again by the
        // second run.
        ASSERT_EQ(slopes.length(), 4);
        double cut = 0, fill = 0;
        int computed = 0;
        for (AcDbObjectId id : slopes) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
            double c = 0, f = 0;
            if (junctionwork::GetEwkValue(e, L"BPWf", c) && junctionwork::GetEwkValue(e, L"BPTf", f)) {
                ++computed;
                cut += c;
                fill += f;
            }
            e->close();
        }
        // The pair at the cut ratio 1.5 (widths 3): 10 / 4 × (2 × 3 + 2 × 3),
        // on the one line holding corners.
        EXPECT_EQ(computed, 1);
        EXPECT_NEAR(cut, 30, 1e-9);
        EXPECT_NEAR(fill, 0, 1e-9);
    }
    // "Hand": the shorter piece between two picks on the area's boundary,
    // from the leg's end past both corners, becomes a slope line of its own.
    Script(L"\n" + ratios + L"\nH\n" + Pick(31, 2) + L"\n" + Pick(16, divisiontest::kHalfWidth) + L"\n");
    EXPECT_EQ(Eval(L"(dljcktf_bpjs)"), L"T");
    AcDbObjectIdArray slopes;
    junctionwork::GetEwkAreaEntities(area, L"PP-TF-BP", L"*LINE,ARC", slopes);
    ASSERT_EQ(slopes.length(), 5);
    double cut = 0;
    for (AcDbObjectId id : slopes) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
        double c = 0;
        if (junctionwork::GetEwkValue(e, L"BPWf", c)) cut += c;
        e->close();
    }
    EXPECT_NEAR(cut, 60, 1e-9);
    // Esc at the mode: nil.
    Script(L"<esc>");
    EXPECT_EQ(Eval(L"(dljcktf_bpjs)"), L"nil");
}

} // namespace
