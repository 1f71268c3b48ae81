// The green-belt edit dialog: the openings' stake ranges pending and
// refreshed at OK, an edit the processor took back and the distances
// refused.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/facilities/greenbeltedit.h"
#include "planworks/greenbelts/greenbeltproc.h"
#include "planworks/junctiontools/sectionrefresh.h"
#include "planworks/junctiontools/toolbox.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using BeltDlg = planworks::CEditLhdDlg;

// Stands in for the processor's break and cut: an opening of the clear gap
// plus the belt width 2 about the middle of the two points, its corners
// from the second point's end; `keep` false takes the edit back (the corners
// stay, as a cut records them before it splits).
struct BeltEditsFake {
    bool keep = true;
    std::vector<double> gaps;
    planworks::GreenBeltEdits Edits() {
        planworks::GreenBeltEdits edits;
        const auto open = [this](CLHDProc& processor, const AcGePoint3d& a, const AcGePoint3d& b, double gap) {
            gaps.push_back(gap);
            const AcGePoint3d mid = a + (b - a) * 0.5;
            for (const double along : {gap / 2 + 1, gap / 2, -gap / 2, -gap / 2 - 1})
                processor.openingCorners.append(mid + AcGeVector3d(along, 0, 0));
            return keep;
        };
        edits.cutAlong = open;
        edits.breakBetween = [open](CLHDProc& processor, const AcGePoint3d& a, const AcGePoint3d& b) {
            return open(processor, a, b, 0);
        };
        return edits;
    }
};

class GreenBeltEditTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
    }
    void Run(BeltDlg& dialog, const std::vector<std::wstring>& answers) {
        dialog.m_centreLine.append(suitetest::EntitiesOf<AcDbLine>(Db(), L"Axis").front());
        for (const std::wstring& a : answers)
            Script(a);
        dialog.DoModal();
    }
    // Two cuts of clear gap 5 across the belt at 50 and 150, the dialog
    // ended by the answer given.
    static std::vector<std::wstring> TwoCuts(const std::wstring& end) {
        return {step::Lines({step::Choose(BeltDlg::IDC_STYLE, 2), step::Set(BeltDlg::IDC_EDIT_GAP, L"5"),
                             step::Click(BeltDlg::IDC_DESIGN)}),
                At(50, 10),
                At(50, -10),
                At(150, 10),
                At(150, -10),
                L"<esc>",
                end};
    }
};

TEST_F(GreenBeltEditTest, TwoCutsAddTwoPendingRangesThatACancelKeeps) {
    BeltEditsFake fake;
    const planworks::GreenBeltEdits edits = fake.Edits();
    BeltDlg dialog;
    dialog.m_edits = &edits;
    Run(dialog, TwoCuts(L"cancel"));
    EXPECT_EQ(fake.gaps, (std::vector<double>{5, 5}));
    std::vector<int> kinds;
    EXPECT_EQ(facilitytest::PendingRanges(&kinds), (std::vector<std::pair<double, double>>{{46.5, 53.5}, {146.5, 153.5}}))
        << "each opening's first and fourth corner, the smaller stake first";
    EXPECT_EQ(kinds, (std::vector<int>{2, 2}));
}

TEST_F(GreenBeltEditTest, OkRefreshesBothCutsOnceWithTheGreenBeltKind) {
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K1.hdm", L"sections");
    BeltEditsFake fake;
    const planworks::GreenBeltEdits edits = fake.Edits();
    facilitytest::RefreshRecorder recorder;
    BeltDlg dialog;
    dialog.m_edits = &edits;
    dialog.m_refreshTarget = &recorder;
    Run(dialog, TwoCuts(step::Click(IDOK)));
    EXPECT_EQ(recorder.refreshed, (std::vector<std::pair<double, double>>{{46.5, 53.5}, {146.5, 153.5}}));
    EXPECT_EQ(recorder.updates, std::vector<CDynUpdate::EDataType>{CDynUpdate::eLvHuaDai});
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(facilitytest::PendingListPath()))) << "nothing left pending";
}

TEST_F(GreenBeltEditTest, ABreakTheProcessorTookBackRecordsNothing) {
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K1.hdm", L"sections");
    BeltEditsFake fake;
    fake.keep = false; // the points lay outside the belt
    const planworks::GreenBeltEdits edits = fake.Edits();
    facilitytest::RefreshRecorder recorder;
    BeltDlg dialog;
    dialog.m_edits = &edits;
    dialog.m_refreshTarget = &recorder;
    Run(dialog, {step::Lines({step::Choose(BeltDlg::IDC_STYLE, 1), step::Click(BeltDlg::IDC_DESIGN)}), At(50, 20),
                 At(60, 20), L"", L"cancel"});
    EXPECT_EQ(fake.gaps.size(), 1u) << "an empty first point ends the breaks";
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(facilitytest::PendingListPath())));
    EXPECT_TRUE(recorder.refreshed.empty());
}

TEST_F(GreenBeltEditTest, DistancesThatAreNoLengthAreRefused) {
    const struct {
        int style;
        const wchar_t *gap, *spacing, *message;
    } rows[] = {
        {BeltDlg::kCut, L"0", L"20", L"断口净距值输入不合适，请重新输入"},
        {BeltDlg::kAutoBreak, L"-1", L"20", L"断口净距值输入不合适，请重新输入"},
        {BeltDlg::kAutoBreak, L"5", L"0", L"分割间距值输入不合适，请重新输入"},
    };
    for (const auto& row : rows) {
        BeltEditsFake fake;
        planworks::GreenBeltEdits edits = fake.Edits();
        bool ran = false;
        edits.autoBreak = [&ran](CLHDProc&, double, double, int) { ran = true; };
        BeltDlg dialog;
        dialog.m_edits = &edits;
        // The spacing is set before the style hides it.
        Run(dialog, {step::Lines({step::Set(BeltDlg::IDC_EDIT_SPACING, row.spacing),
                                  step::Choose(BeltDlg::IDC_STYLE, row.style), step::Set(BeltDlg::IDC_EDIT_GAP, row.gap),
                                  step::Click(BeltDlg::IDC_DESIGN)}),
                     L"ok", L"cancel"});
        EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos) << row.style;
        EXPECT_FALSE(ran);
        EXPECT_TRUE(fake.gaps.empty());
    }
}

TEST_F(GreenBeltEditTest, TheAutomaticBreakGetsTheDistancesAndTheRange) {
    planworks::GreenBeltEdits edits;
    std::vector<double> got;
    edits.autoBreak = [&got](CLHDProc& processor, double interval, double gap, int whole) {
        got = {interval, gap, static_cast<double>(whole), static_cast<double>(processor.roadIds.length())};
        for (const double x : {10.0, 12.0, 18.0, 20.0})
            processor.openingCorners.append(P(x, 3));
    };
    BeltDlg dialog;
    dialog.m_edits = &edits;
    Run(dialog, {step::Lines({step::Set(BeltDlg::IDC_EDIT_GAP, L"6"), step::Set(BeltDlg::IDC_EDIT_SPACING, L"30"),
                              step::Choose(BeltDlg::IDC_SPLIT_RANGE, 1), step::Click(BeltDlg::IDC_DESIGN)}),
                 L"cancel"});
    EXPECT_EQ(got, (std::vector<double>{30, 6, 1, 1})) << "interval, clear gap, whole road, the road's pieces";
    EXPECT_EQ(facilitytest::PendingRanges(), (std::vector<std::pair<double, double>>{{10, 20}}));
}

} // namespace
