// The classic sketch's plan curves: read from the IP file or from the road's
// centre line in the drawing, their element stakes in the stake band with a
// tick through the plan curve band, the curvature diagram in that band, the
// question when the drawing's curves are not as long as the ground line, and
// the printed reason when the drawing holds none.
#include "classictest.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/ipreader.h"
#include "roadstore/roadtol.h"

#include "drafting/entcreate.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

// North 100 m, a right turn of 90° on an arc of R 100, east 100 m: the arc
// from 1100 to 1100 + 50π over the ground's stakes from 1000.
constexpr const wchar_t* kClassicIpFile = L"VORL71&R1\r\n-1 3000000 500000 1000\r\n"
                                          L"1 3000200 500000 100000000 0 100 0 100000000\r\n"
                                          L"-2 3000200 500200\r\n";

class ClassicPlanCurveTest : public SqxDlgTest {
protected:
    void Draw(CSqxDlg& dialog) {
        platform::Interaction::Instance().Push(L"500000,3000000");
        Step(dialog, suitetest::step::Click(CSqxDlg::IDC_DRAW_SKETCH));
    }
    // The upright texts of the head layer.
    std::set<std::wstring> BandTexts() {
        std::set<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                if (std::fabs(text.rotation() - std::numbers::pi / 2) < AcGeTol().equalVector())
                    texts.insert(text.textStringConst());
            },
            suitetest::EntityFilter().Layer(L"纵草图-表头"));
        return texts;
    }
    size_t Ticks() {
        size_t ticks = 0;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& line) { ticks += line.colorIndex() == 90 ? 1 : 0; },
            suitetest::EntityFilter().Layer(L"纵草图-表头"));
        return ticks;
    }
    // The road's centre line drawn on "Axis" (there) with its stakes from 1000: a
    // straight of `length` metres east.
    void CentreLine(double length) {
        CStringArray lines;
        lines.Add(L"-1 3000000 500000 1000");
        CString end;
        end.Format(L"-2 3000000 %.3f", 500000 + length);
        lines.Add(end);
        HhQx::CurveArray units;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
        for (INT_PTR i = 0; i < units.GetSize(); ++i) {
            units[i].Draw(L"Axis", false);
            double to = 0;
            ASSERT_TRUE(units[i].WriteStakeData(L"DOZI_R1", units[i].dStartStk, to, 1));
        }
    }
};

TEST_F(ClassicPlanCurveTest, TheIpFilesArcIsInTheStakeBandAndThePlanCurveBand) {
    suitetest::WriteText(L"T:\\Prj\\R1.tjd", kClassicIpFile);
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eTjd, L"R1", L"T:\\Prj\\R1.tjd"));
    UseDesignFile();
    CSqxDlg& dialog = Open();
    // The IP file is taken as it is: its length is not checked against the
    // ground line's (357 m against 480 m).
    Draw(dialog);
    ASSERT_TRUE(dialog.m_bSketchDrawn);
    ASSERT_EQ(dialog.m_arrEntStakes.GetSize(), 1);
    const double end = 1100 + 50 * std::numbers::pi;
    EXPECT_NEAR(dialog.m_arrEntStakes[0].m_dStartStake, 1100, road::kSameStake);
    EXPECT_NEAR(dialog.m_arrEntStakes[0].m_dEndStake, end, road::kSameStake);
    const std::set<std::wstring> band = BandTexts();
    for (const wchar_t* stake : {L"1100.000", L"1178.540", L"1257.080"})
        EXPECT_TRUE(band.count(stake)) << platform::WideToUtf8(stake);
    EXPECT_EQ(Ticks(), 3u);
    EXPECT_GT(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"纵草图-平曲线栏")).size(), 0u);
    // A second sketch replaces the band.
    const size_t before = suitetest::Entities(Db()).size();
    Draw(dialog);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

TEST_F(ClassicPlanCurveTest, TheDrawingsCurvesOfAnotherLengthAreQuestioned) {
    const struct {
        const char* label;
        double length;
        const wchar_t* answer;
        bool asked, drawn;
    } rows[] = {
        {"as long as the ground line", 480, L"", false, true},
        {"shorter, go on", 400, L"yes", true, true},
        {"shorter, stop", 400, L"no", true, false},
    };
    UseDesignFile();
    AddLayer(L"Axis");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"Axis")))
            ASSERT_TRUE(KV::Erase(id));
        CentreLine(row.length);
        CSqxDlg& dialog = Open();
        const size_t from = TranscriptSize();
        if (*row.answer != 0) Script(row.answer);
        // The base point is asked for only when the sketch goes on.
        if (row.drawn) platform::Interaction::Instance().Push(L"500000,3000000");
        Step(dialog, suitetest::step::Click(CSqxDlg::IDC_DRAW_SKETCH));
        EXPECT_EQ(Shown(L"从图面提取到的平曲线总长度与自然标高文件不相同", from), row.asked);
        EXPECT_EQ(dialog.m_bSketchDrawn, row.drawn);
        EXPECT_EQ(dialog.m_arrQxData.GetSize() > 0, row.drawn);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicPlanCurveTest, WithoutCurvesTheReasonIsPrintedAndTheSketchDrawn) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    Draw(dialog);
    EXPECT_TRUE(dialog.m_bSketchDrawn);
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"当前图形中无法提取平曲线信息"), std::wstring::npos);
    EXPECT_NE(printed.find(L"请确认当前图形中存在桩号代号为 R1 的道路"), std::wstring::npos);
    EXPECT_EQ(dialog.m_arrEntStakes.GetSize(), 0);
    EXPECT_EQ(Ticks(), 0u);
}

} // namespace
