// The road crown dialog: the input checks as a table, and through the UI
// driver the segment panel that widens the dialog, a segment listed and
// drawn at one decimal, a segment edited to 0 refused, and the same dialog
// object shown again with its segments in the order they were entered.
#include "sectionwork/roadcrown/roadcovedlg.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using CoveDlg = CRoadCoveDlg;

// The caller's list: slide and shape code, in its order.
const struct {
    const wchar_t* slide;
    int coveType;
} kCoveTestShapes[] = {{L"zxlg", 0},   {L"pwlg", 1},   {L"pwlg3", 2},  {L"pwlg2", 7},
                       {L"zxpwlg", 8}, {L"zxyqlg", 3}, {L"plinelg", 9}};
constexpr int kCovePolylineRow = 6;

class RoadCoveDlgTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        DrawingTest::TearDown();
    }
    static void Fill(CoveDlg& dialog) {
        for (const auto& shape : kCoveTestShapes) {
            CoveInfo entry;
            entry.strSlide = shape.slide;
            entry.nCoveType = shape.coveType;
            dialog.m_arrCoveInfo.Add(entry);
        }
    }
    std::vector<std::wstring> DimensionTexts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbDimension>(
            Db(), [&](const AcDbDimension& dim) { texts.push_back(dim.dimensionText().kwszPtr()); });
        return texts;
    }
    static std::vector<std::wstring> Rows(const CoveDlg& dialog) {
        std::vector<std::wstring> rows;
        for (int row = 0; row < dialog.m_listPLPt.GetItemCount(); ++row)
            rows.push_back(std::wstring(dialog.m_listPLPt.GetItemText(row, 0).GetString()) + L" " +
                           dialog.m_listPLPt.GetItemText(row, 1).GetString());
        return rows;
    }
    static std::wstring Point(double x, double y) { return std::to_wstring(x) + L"," + std::to_wstring(y); }

    suitetest::OnOpenDriver<CoveDlg> m_driver;
};

TEST_F(RoadCoveDlgTest, TheChecksRefuseInTheirOrder) {
    const struct {
        const char* name;
        int coveType;
        double width, curveWidth, power;
        int horz, vert;
        double widths;
        const wchar_t* message;
    } rows[] = {
        {"horizontal scale", 0, 30, 5, 1.5, 0, 10, 0, L"横向比例必须是正整数"},
        {"vertical scale", 0, 30, 5, 1.5, 100, 0, 0, L"纵向比例必须是正整数"},
        {"road width", 0, 0, 5, 1.5, 100, 10, 0, L"路宽必须是正数"},
        {"n 1.5", 8, 30, 5, 1.5, 100, 10, 0, L""},
        {"n 1.8", 8, 30, 5, 1.8, 100, 10, 0, L"抛物线方次太大(0.5m处割线坡度小于0.3%)."},
        {"n 1.05", 8, 30, 5, 1.05, 100, 10, 0, L""},
        {"n 2.5 kept from shape 7", 8, 30, 5, 2.5, 100, 10, 0, L"抛物线方次必须是 >1.0 且 <=2.0 的数"},
        {"n 2.5 for shape 7", 7, 30, 5, 2.5, 100, 10, 0, L""},
        {"B 0.4", 8, 0.4, 0.1, 2, 100, 10, 0, L"抛物线方次太小(0.5m处割线坡度大与2倍路横坡)."},
        {"XT half the road", 3, 30, 15, 1.5, 100, 10, 0, L""},
        {"XT past half the road", 3, 30, 15.1, 1.5, 100, 10, 0, L"曲线段宽(XT)不能大于路宽的一半"},
        {"XT 0", 3, 30, 0, 1.5, 100, 10, 0, L"曲线段宽必须是正数"},
        {"XT unused by shape 0", 0, 30, 0, 1.5, 100, 10, 0, L""},
        {"widths 15.0", 9, 30, 5, 1.5, 100, 10, 15.0, L""},
        {"widths 15.1", 9, 30, 5, 1.5, 100, 10, 15.1, L"折线宽总和不能大于路宽的一半"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::wstring(CoveDlg::CheckValues(row.coveType, row.width, row.curveWidth, 2, row.power, row.horz,
                                                    row.vert, row.widths)
                                   .GetString()),
                  row.message);
    }
}

TEST_F(RoadCoveDlgTest, TheSegmentPanelWidensTheDialogForShapeNineOnly) {
    CoveDlg dialog;
    Fill(dialog);
    m_driver.onOpen = [&](CoveDlg& open) {
        CRect narrow, wide, again;
        open.GetWindowRect(&narrow);
        EXPECT_FALSE(open.GetDlgItem(CoveDlg::IDC_COVE_SEGMENTS)->IsWindowVisible());
        EXPECT_TRUE(ui::ApplyStep(open, step::Choose(CoveDlg::IDC_COVE_TYPES, kCovePolylineRow)));
        open.GetWindowRect(&wide);
        EXPECT_TRUE(open.GetDlgItem(CoveDlg::IDC_COVE_SEGMENTS)->IsWindowVisible());
        EXPECT_EQ(wide.Width() - narrow.Width(), CoveDlg::kPanelWidth);
        EXPECT_EQ(narrow.left - wide.left, CoveDlg::kPanelWidth);
        EXPECT_EQ(narrow.right, wide.right);
        EXPECT_TRUE(ui::ApplyStep(open, step::Choose(CoveDlg::IDC_COVE_TYPES, 1)));
        open.GetWindowRect(&again);
        EXPECT_EQ(again, narrow);
        EXPECT_FALSE(open.GetDlgItem(CoveDlg::IDC_COVE_CURVEWIDTH)->IsWindowEnabled());
        EXPECT_TRUE(ui::ApplyStep(open, step::Choose(CoveDlg::IDC_COVE_TYPES, 4)));
        EXPECT_TRUE(open.GetDlgItem(CoveDlg::IDC_COVE_CURVEWIDTH)->IsWindowEnabled());
        EXPECT_TRUE(open.GetDlgItem(CoveDlg::IDC_COVE_POWER)->IsWindowEnabled());
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL)));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_bPLinePanel, 0);

    // Shown again narrow, as at its first opening.
    CRect first;
    m_driver.onOpen = [&](CoveDlg& open) {
        open.GetWindowRect(&first);
        EXPECT_FALSE(open.GetDlgItem(CoveDlg::IDC_COVE_SEGMENTS)->IsWindowVisible());
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL)));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CoveDlg fresh;
    Fill(fresh);
    CRect narrow;
    m_driver.onOpen = [&](CoveDlg& open) {
        open.GetWindowRect(&narrow);
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL)));
    };
    EXPECT_EQ(fresh.DoModal(), IDCANCEL);
    EXPECT_EQ(first.Width(), narrow.Width());
}

TEST_F(RoadCoveDlgTest, ASegmentIsListedAndDrawnAtOneDecimalAndKeptForTheNextDrawing) {
    CoveDlg dialog;
    Fill(dialog);
    dialog.m_nCurSel = kCovePolylineRow;
    Script(step::Lines({step::Set(CoveDlg::IDC_COVE_SEGWIDTH, L"2.26"), step::Set(CoveDlg::IDC_COVE_SEGSLOPE, L"1"),
                        step::Click(CoveDlg::IDC_COVE_ADD), step::Set(CoveDlg::IDC_COVE_SEGWIDTH, L"3"),
                        step::Click(CoveDlg::IDC_COVE_ADD), step::Click(CoveDlg::IDC_COVE_DRAW),
                        Point(500000, 3000000), Point(500000, 2999900)}) +
           L"\n");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The formula block's file is not installed here: the drawing goes without it.
    EXPECT_EQ(dialog.m_strBlockPath.Right(13), CString(L"\\GS-PLINE.dwg"));
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbBlockReference>(Db()).empty());
    ASSERT_EQ(dialog.m_arrPLPt.GetSize(), 2);
    // Innermost first: the row entered last.
    EXPECT_EQ(dialog.m_arrPLPt[0].dSegWidth, 3.0);
    EXPECT_EQ(dialog.m_arrPLPt[1].dSegWidth, 2.3);
    EXPECT_EQ(DimensionTexts(), (std::vector<std::wstring>{L"XT1=2.3", L"XT2=3.0", L"B/2=15.0m", L"h=0.300m"}));

    // Shown again: the rows as they were entered, drawn the same.
    m_driver.onOpen = [&](CoveDlg& open) {
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"2.3 1.0", L"3.0 1.0"}));
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL)));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(RoadCoveDlgTest, ASegmentEditedToZeroIsRefusedAndTheDialogStaysOpen) {
    CoveDlg dialog;
    Fill(dialog);
    dialog.m_nCurSel = kCovePolylineRow;
    m_driver.onOpen = [&](CoveDlg& open) {
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(CoveDlg::IDC_COVE_ADD)));
        suitetest::EditListCell(open.m_listPLPt, 0, 0, L"0");
        EXPECT_EQ(Rows(open), (std::vector<std::wstring>{L"0 1.0"}));
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(CoveDlg::IDC_COVE_DRAW)));
        CString prompt;
        open.GetDlgItemText(CoveDlg::IDC_COVE_PROMPT, prompt);
        EXPECT_EQ(std::wstring(prompt.GetString()), L"折线宽必须大于 0");
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL)));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(DimensionTexts().empty());
}

TEST_F(RoadCoveDlgTest, ACancelledBasePointDrawsNothing) {
    CoveDlg dialog;
    Fill(dialog);
    m_expectDry = true;
    Script(step::Lines({step::Click(CoveDlg::IDC_COVE_DRAW), L"cancel"}) + L"\n");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
