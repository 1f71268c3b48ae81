// The sheet dialogs' stake segment lists: the fixed-length division and its
// refusals, the cut-line segments, the cells edited by hand, the rows read
// back, and the stake segment file in both forms.
#include "planworks/sheets/sheetsegments.h"

#include "plantest.h"
#include "sheettest.h"

#include "planworks/sheets/cutdialog.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
using SegForm = planworks::CSheetSegmentList::Form;
using SegRows = std::vector<std::pair<std::wstring, std::wstring>>;

TEST(DivideStakeRange, RowsOverlapByTwiceTheOverlapAndTheLastEndsAtTheRangesEnd) {
    const struct {
        const char* name;
        double s, e, L, P, W;
        std::vector<std::pair<double, double>> rows;
    } rows[] = {
        {"L 200, W 10 on 0-500", 0, 500, 200, 0, 10, {{0, 200}, {180, 380}, {360, 500}}},
        {"L 200, P 20 on 100-400", 100, 400, 200, 20, 0, {{100, 280}, {280, 400}}},
        {"a range shorter than a sheet", 0, 150, 200, 0, 0, {{0, 150}}},
    };
    for (const auto& row : rows) {
        bool tooMany = true;
        std::vector<std::pair<double, double>> got;
        for (const StakeSeg& seg : planworks::DivideStakeRange(row.s, row.e, row.L, row.P, row.W, 0.001, tooMany))
            got.emplace_back(seg.start, seg.end);
        EXPECT_EQ(got, row.rows) << row.name;
        EXPECT_FALSE(tooMany) << row.name;
    }
    bool tooMany = false;
    EXPECT_TRUE(planworks::DivideStakeRange(0, 1e6, 2, 0, 0, 0.001, tooMany).empty());
    EXPECT_TRUE(tooMany) << "more than the rows a list takes";
}

// A list of each form over a road staked 0 to 1000, in a window of its own.
class SheetSegmentListTest : public plantest::PlanBoxTest {
protected:
    class SegOwner : public CWnd {
    public:
        SegOwner() { CreateEx(0, L"TestHost", L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    };
    void SetUp() override {
        PlanBoxTest::SetUp();
        for (CKVListCtrl* list : {&m_textList, &m_numberList})
            ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 250}, &m_owner, 1));
        for (planworks::CSheetSegmentList* segs : {&m_text, &m_number}) {
            segs->SetUpColumns(70);
            segs->SetRoad(0, 1000, CBrokenChain());
        }
    }
    void TearDown() override {
        m_textList.DestroyWindow();
        m_numberList.DestroyWindow();
        PlanBoxTest::TearDown();
    }
    static SegRows Rows(CKVListCtrl& list) {
        SegRows rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.emplace_back(list.GetItemText(i, 0).GetString(), list.GetItemText(i, 1).GetString());
        return rows;
    }
    SegOwner m_owner;
    CKVListCtrl m_textList, m_numberList;
    planworks::CSheetSegmentList m_text{m_textList, SegForm::kStakeText};
    planworks::CSheetSegmentList m_number{m_numberList, SegForm::kNumber};
};

TEST_F(SheetSegmentListTest, TheDivisionRefusesOverlapsAndExtensionsThatTurnRowsBack) {
    const struct {
        const char* name;
        double L, P, W;
        bool accepted;
        const wchar_t* message;
    } rows[] = {
        {"W 100 with L 200", 200, 0, 100, false, L"分图长度应大于重叠长度的两倍"},
        {"W 99.999 with L 200", 200, 0, 99.999, true, nullptr},
        {"P 190 with L 200, W 10", 200, 190, 10, false, L"首桩延伸长度"},
        {"L 1", 1, 0, 0, false, L"分图长度过小"},
    };
    // A road short enough for the rows that advance by 0.002.
    m_number.SetRoad(0, 210, CBrokenChain());
    for (const auto& row : rows) {
        m_numberList.DeleteAllItems();
        EXPECT_EQ(m_number.DivideRoad(&m_owner, 420, row.L, row.P, row.W), row.accepted) << row.name;
        if (row.message != nullptr) {
            EXPECT_NE(plantest::LastMessageBox().find(row.message), std::wstring::npos) << row.name;
            EXPECT_EQ(m_numberList.GetItemCount(), 0) << row.name;
        }
    }
    EXPECT_FALSE(m_number.DivideRoad(&m_owner, 150, 200, 0, 0)) << "longer than the frame";
    ASSERT_TRUE(m_text.DivideRange(&m_owner, L"100", L"400", nullptr, nullptr, 200, 20, 0));
    EXPECT_EQ(Rows(m_textList), (SegRows{{L"100", L"280"}, {L"280", L"400"}}));
    planworks::CSheetSegmentList none(m_textList, SegForm::kStakeText);
    EXPECT_FALSE(none.DivideRange(&m_owner, L"0", L"500", nullptr, nullptr, 200, 0, 0));
    EXPECT_NE(plantest::LastMessageBox().find(L"请先选择道路!         "), std::wstring::npos);
}

TEST_F(SheetSegmentListTest, EditedCellsKeepToTheRoadAndTheirRow) {
    m_text.FillRows({{100, 300}});
    m_text.EndEdit(0, 0, L"350");
    EXPECT_EQ(m_textList.GetItemText(0, 0), L"100") << "a start at or after the row's end is dropped";
    m_text.EndEdit(0, 0, L"150");
    EXPECT_EQ(m_textList.GetItemText(0, 0), L"150");
    m_text.EndEdit(0, 1, L"120");
    EXPECT_EQ(m_textList.GetItemText(0, 1), L"120") << "the end is not compared with the start";
    std::vector<StakeSeg> segs;
    EXPECT_FALSE(m_text.ReadSegments(&m_owner, segs));
    EXPECT_NE(plantest::LastMessageBox().find(L"结束桩号应大于开始桩号!"), std::wstring::npos);
    const int empty = m_textList.InsertItem(1, L"");
    m_text.EndEdit(empty, 1, L"5000");
    EXPECT_EQ(m_textList.GetItemText(empty, 1), L"1000") << "an empty cell off the road takes the road's end";
    m_numberList.DeleteAllItems();
    m_number.FillRows({{100, 300}});
    m_number.EndEdit(0, 1, L"250.5");
    m_number.EndEdit(0, 0, L"-5");
    EXPECT_EQ(Rows(m_numberList), (SegRows{{L"100.000", L"250.5"}})) << "as typed; off the road kept";
}

TEST_F(SheetSegmentListTest, TheFileKeepsEachFormAndReadsTheOther) {
    const CString path = L"T:\\Prj\\K.sseg";
    ASSERT_TRUE(m_text.WriteFile(path, {{0, 280}, {280, 500}}));
    ASSERT_TRUE(m_number.ReadFile(path));
    EXPECT_EQ(Rows(m_numberList), (SegRows{{L"0.000", L"280.000"}, {L"280.000", L"500.000"}}));
    ASSERT_TRUE(planworks::WriteStakeSegmentFile(path, {{10, 290}})); // the cutting dialog's numbers
    ASSERT_TRUE(m_text.ReadFile(path));
    EXPECT_EQ(Rows(m_textList), (SegRows{{L"10", L"290"}}));
    m_numberList.DeleteAllItems();
    EXPECT_FALSE(m_number.SaveFile(&m_owner, L"K"));
    EXPECT_NE(plantest::LastMessageBox().find(L"没有分段桩号!         "), std::wstring::npos);
}

// Cut lines across a road staked 0 to 1000 along x.
class CutLineSegmentsTest : public plantest::PlanTest {};

TEST_F(CutLineSegmentsTest, StakesWithinThePrecisionOfOneTakenAreDropped) {
    AddLayer(L"kv-ctx");
    AcDbObjectIdArray pieces;
    pieces.append(StakedAxis(P(0, 0), P(1000, 0), 0, 1000));
    CRoadStake road;
    ASSERT_TRUE(road.Set(pieces, false));
    const struct {
        const char* name;
        std::vector<double> at;
        std::vector<std::pair<double, double>> segs;
    } rows[] = {
        {"300, 100, 300.0004", {300, 100, 300.0004}, {{100, 300}}},
        {"300 then 299.9996", {300, 299.9996}, {}},
    };
    for (const auto& row : rows) {
        std::wstring picks;
        std::vector<AcDbObjectId> lines;
        for (const double x : row.at) {
            lines.push_back(Line(P(x, -20), P(x, 20), L"kv-ctx"));
            picks += L"handle " + sheettest::Handle(lines.back()) + L"\n";
        }
        Script(picks + L"\n");
        std::vector<StakeSeg> segs{{1, 2}};
        ASSERT_TRUE(planworks::CutLineSheetSegments(road, segs)) << row.name;
        std::vector<std::pair<double, double>> got;
        for (const StakeSeg& seg : segs)
            got.emplace_back(seg.start, seg.end);
        ASSERT_EQ(got.size(), row.segs.size()) << row.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, row.segs[i].first, 1e-6) << row.name;
            EXPECT_NEAR(got[i].second, row.segs[i].second, 1e-6) << row.name;
        }
        for (const AcDbObjectId& id : lines) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
                e->erase();
                e->close();
            }
        }
    }
    Script(L"\n");
    std::vector<StakeSeg> kept{{1, 2}};
    EXPECT_FALSE(planworks::CutLineSheetSegments(road, kept));
    EXPECT_EQ(kept.size(), 1u) << "nothing picked leaves the list";
    EXPECT_NE(suitetest::CommandLineText().find(L"未选中裁图线!"), std::wstring::npos);
}

} // namespace
