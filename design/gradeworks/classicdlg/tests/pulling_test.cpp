// The classic dialog's dynamic pulling with scripted raw input: what a pick
// takes, how far the point may move, what the closing pick, a key and Esc
// do, and that every rubber line drawn is taken away again.
#include "classictest.h"

#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ed/grdraw.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;
namespace step = suitetest::step;

class ClassicPullTest : public SqxDlgTest {
protected:
    CSqxDlg& Sketched() {
        UseDesignFile();
        CSqxDlg& dialog = Open();
        platform::Interaction::Instance().Push(L"500000,3000000");
        Step(dialog, step::Click(CSqxDlg::IDC_DRAW_SKETCH));
        EXPECT_TRUE(dialog.m_bSketchDrawn);
        return dialog;
    }
    static std::wstring At(const CSqxDlg& dialog, const wchar_t* word, double stake, double elevation) {
        const AcGePoint3d p = dialog.SketchPoint(stake, elevation);
        return std::wstring(word) + std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
    }
    // Button 308 with the pull point at (stake, elevation) and the raw input
    // steps after it.
    static void Pull(CSqxDlg& dialog, double stake, double elevation, std::initializer_list<std::wstring> input) {
        ed::ClearTransientGraphics();
        platform::Interaction::Instance().Push(At(dialog, L"", stake, elevation));
        for (const std::wstring& line : input) platform::Interaction::Instance().Push(line);
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
    }
    static std::vector<std::pair<double, double>> Points(const CSqxDlg& dialog) {
        std::vector<std::pair<double, double>> points;
        const ZDM::CBgsDataArray& gcps = dialog.m_sjgFile.gradePoints;
        for (int i = 0; i < gcps.GetSize(); ++i) points.emplace_back(gcps[i].stake, gcps[i].elevation);
        return points;
    }
    static void ExpectNear(const std::vector<std::pair<double, double>>& actual,
                           const std::vector<std::pair<double, double>>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].first, expected[i].first, 1e-6) << i;
            EXPECT_NEAR(actual[i].second, expected[i].second, 1e-6) << i;
        }
    }
    // Every vector drawn in exclusive-or ink was drawn an even number of
    // times: none is left on screen.
    static void ExpectRubberGone() {
        EXPECT_TRUE(ed::VisibleVectors().empty());
        int vectors = 0;
        for (const ed::TransientRecord& record : ed::TransientLog()) vectors += record.kind == ed::TransientRecord::kVector;
        EXPECT_EQ(vectors % 2, 0);
    }
};

TEST_F(ClassicPullTest, APickNearAStakeDragsThatPointAtAnyHeight) {
    CSqxDlg& dialog = Sketched();
    Pull(dialog, 1245, dialog.m_nMinElev, {At(dialog, L"drag ", 1250, 104.5), At(dialog, L"drag ", 1260, 105),
                                            At(dialog, L"point ", 1260, 105)});
    ExpectNear(Points(dialog), {{1000, 100}, {1260, 105}, {1480, 101}});
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 0), L"1260.000");
    ExpectRubberGone();
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, APickOnASegmentInsertsAPoint) {
    CSqxDlg& dialog = Sketched();
    Pull(dialog, 1100, 101, {At(dialog, L"drag ", 1100, 103), At(dialog, L"point ", 1100, 103)});
    ExpectNear(Points(dialog), {{1000, 100}, {1100, 103}, {1240, 104}, {1480, 101}});
    EXPECT_EQ(dialog.m_listGcp.GetItemCount(), 4);
    ExpectRubberGone();
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, AFixedLengthLongerThanTheSegmentDragsItsEndVertically) {
    CSqxDlg& dialog = Sketched();
    Step(dialog, step::Check(CSqxDlg::IDC_MODE_LENGTH));
    Step(dialog, step::Set(CSqxDlg::IDC_FIX_LENGTH, L"239.5"));
    Pull(dialog, 1100, 101, {At(dialog, L"drag ", 1300, 106), At(dialog, L"point ", 1300, 106)});
    ExpectNear(Points(dialog), {{1000, 100}, {1240, 106}, {1480, 101}});
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, APointStaysAMetreFromItsNeighbours) {
    CSqxDlg& dialog = Sketched();
    Pull(dialog, 1240, 104, {At(dialog, L"drag ", 1479.8, 104), At(dialog, L"point ", 1479.8, 104)});
    ExpectNear(Points(dialog), {{1000, 100}, {1479, 104}, {1480, 101}});
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, EscOrAKeyAfterAMoveEndsWithoutAChangeAndAKeyBeforeIsIgnored) {
    const struct {
        const char* label;
        std::vector<std::wstring> input;
        double elevation;
    } rows[] = {
        {"Esc after a move", {L"drag+", L"<Esc>"}, 104},
        {"a key after a move", {L"drag+", L"key 13"}, 104},
        {"a key before a move", {L"key 13", L"drag+", L"pick+"}, 105},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        std::vector<std::wstring> input;
        for (const std::wstring& line : row.input)
            input.push_back(line == L"drag+"   ? At(dialog, L"drag ", 1240, 105)
                            : line == L"pick+" ? At(dialog, L"point ", 1240, 105)
                                               : line);
        ed::ClearTransientGraphics();
        platform::Interaction::Instance().Push(At(dialog, L"", 1240, 104));
        for (const std::wstring& line : input) platform::Interaction::Instance().Push(line);
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
        EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].elevation, row.elevation);
        EXPECT_FALSE(dialog.m_bCommandRunning);
        ExpectRubberGone();
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(ClassicPullTest, ACurveThatNoLongerFitsAfterAPullIsRemoved) {
    CSqxDlg& dialog = Sketched();
    // The first point moved up to 107 puts it on the grade after 1240
    // (-1.25 %): no grade changes there, so no curve fits.
    Pull(dialog, 1000, 100, {At(dialog, L"drag ", 1000, 107), At(dialog, L"point ", 1000, 107)});
    ExpectNear(Points(dialog), {{1000, 107}, {1240, 104}, {1480, 101}});
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].radius, 0);
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
}

TEST_F(ClassicPullTest, AReferencePointAtAnEndMovesItAndOneAtAnInteriorPointChangesNothing) {
    const struct {
        const char* label;
        double stake;
        double firstElevation;
    } rows[] = {
        {"at the first point: the line through the second point", 1000, 101},
        {"within 9 of the interior point", 1245, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Sketched();
        dialog.m_arrRfd.RemoveAll();
        dialog.m_arrRfd.Add(ZDM::CRfdData(row.stake, 99, L""));
        dialog.FillRefPointCombo();
        Step(dialog, step::Check(CSqxDlg::IDC_MODE_REFPOINT));
        Step(dialog, step::Set(CSqxDlg::IDC_ELEV_DIFF, L"2"));
        Step(dialog, step::Click(CSqxDlg::IDC_PULL_GRADE));
        ExpectNear(Points(dialog), {{1000, row.firstElevation}, {1240, 104}, {1480, 101}});
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

} // namespace
