// The rule editor: its layout by road kind, a new speed applied, refusals
// that write nothing, applies that write only changes, deleting a speed, a
// failed statement that takes the whole apply back, and rows at full
// precision.
#include "routeplan/superelevation/ruledlg.h"

#include "roadstore/stkcd.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/interaction.h"
#include "ui/commctrl.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kDb = L"T:\\rules\\criterion.mdb";

// The headers of the widening list's columns 1 to 3.
std::vector<std::wstring> WidenHeaders(CListCtrl& list) {
    std::vector<std::wstring> headers;
    for (int c = 1; c <= 3; ++c) {
        wchar_t buffer[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = buffer;
        column.cchTextMax = 64;
        headers.emplace_back(list.GetColumn(c, &column) ? buffer : L"(none)");
    }
    return headers;
}

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

// A copy of the shipped criterion database without the interchange ramps'
// speeds. Its speed codes the tests use: 主干路 60 km/h 13, 快速路 100 km/h
// 11, 高速公路 80 km/h 3; codes run to 17.
class RuleDlgTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        m_checkMessageBoxes = false;
        m_expectDry = true;
        ASSERT_TRUE(suitetest::CopyShippedDatabase(
            L"Sys\\criterion.mdb", kDb,
            {L"DELETE FROM Road_Min_Rad WHERE Speed_Code IN (SELECT Speed_Code FROM Speed WHERE Road_Grade IN (9, 10))",
             L"DELETE FROM City_Max_Super WHERE Speed_Code IN (SELECT Speed_Code FROM Speed WHERE Road_Grade IN (9, 10))",
             L"DELETE FROM Road_Super WHERE Speed_Code IN (SELECT Speed_Code FROM Speed WHERE Road_Grade IN (9, 10))",
             L"DELETE FROM Road_Max_Super WHERE Road_Grade IN (9, 10)",
             L"DELETE FROM Speed WHERE Road_Grade IN (9, 10)"}));
        db.AllowShowCntErr(false);
        ASSERT_EQ(db.OpenAccess(kDb), 1);
        CgJkRule::SetStatementObserver([this](const wchar_t* sql) { statements.emplace_back(sql); });
    }
    void TearDown() override {
        CgJkRule::SetStatementObserver({});
        dlg.reset();
        KitTest::TearDown();
    }
    void Open(int grade, int speed) {
        dlg = std::make_unique<CRuleDlg>(&db, &host);
        dlg->SetGradeAndSpeed(grade, speed);
        ASSERT_TRUE(dlg->Create(CRuleDlg::IDD, &host));
        statements.clear();
    }
    CWnd& Item(int id) { return *dlg->GetDlgItem(id); }
    CString Text(int id) {
        CString text;
        Item(id).GetWindowText(text);
        return text;
    }
    void Apply() { dlg->SendMessage(WM_COMMAND, IDOK, 0); }
    int Count(const wchar_t* sql) {
        CStringArray values;
        return db.GetRecordFromDB(sql, values);
    }
    // Statements that change rows.
    std::vector<std::wstring> Writes() const {
        std::vector<std::wstring> writes;
        for (const std::wstring& s : statements)
            if (s.rfind(L"SELECT", 0) != 0) writes.push_back(s);
        return writes;
    }
    bool Shown(const std::wstring& text) const {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(), [&](const std::wstring& l) {
            return l.rfind(L"[msgbox", 0) == 0 && l.find(text) != std::wstring::npos;
        });
    }
    int BoxCount() const {
        const auto lines = platform::Interaction::Instance().Transcript();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::wstring& l) {
            return l.rfind(L"[msgbox 0x", 0) == 0;
        }));
    }
    void EndEdit(CRulePage& page, int row, int column, const wchar_t* text) {
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = page.List().m_hWnd;
        info.hdr.idFrom = static_cast<UINT_PTR>(page.ListId());
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        std::wstring buffer = text;
        info.item.pszText = buffer.data();
        page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(page.ListId()), reinterpret_cast<LPARAM>(&info));
    }
    void NewRow(CRulePage& page, std::vector<const wchar_t*> cells) {
        page.OnNewRow();
        const int row = page.List().GetItemCount() - 1;
        for (std::size_t c = 0; c < cells.size(); ++c)
            page.List().SetItemText(row, static_cast<int>(c + 1), cells[c]);
    }
    void Select(CRulePage& page, int row) {
        for (int r = 0; r < page.List().GetItemCount(); ++r)
            page.List().SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    Host host;
    CAdoForDL db;
    std::unique_ptr<CRuleDlg> dlg;
    std::vector<std::wstring> statements;
};

TEST_F(RuleDlgTest, TheLayoutFollowsTheRoadKind) {
    // Without the general area's maximum superelevation of the highways.
    ASSERT_NE(db.ExecuteSQL(L"DELETE FROM Road_Max_Super WHERE Road_Grade = 1 AND Area_Code = 0"), 0);
    Open(0, 60);
    CComboBox* grade = static_cast<CComboBox*>(&Item(CRuleDlg::IDC_GRADE));
    CString name;
    grade->GetLBText(grade->GetCurSel(), name);
    EXPECT_EQ(name, L"主干路");
    EXPECT_EQ(Text(CRuleDlg::IDC_SPEED), L"60");
    EXPECT_EQ(dlg->SuperPage().List().GetHeaderCtrl()->GetItemCount(), 4) << "no area column";
    EXPECT_EQ(WidenHeaders(dlg->WidenPage().List()),
              (std::vector<std::wstring>{L"车型", L"最大半径(包括)", L"最小半径(不包括)"}));
    EXPECT_FALSE(Item(CRuleDlg::IDC_NSM2).GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Text(CRuleDlg::IDC_NSM_LABEL), L"最小半径：");
    EXPECT_FALSE(Item(CRuleDlg::IDC_MAX_SUPER_SNOW).GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Text(CRuleDlg::IDC_MAX_SUPER_LABEL), L"最大超高横坡");
    CRect wide, snow;
    Item(CRuleDlg::IDC_MAX_SUPER).GetWindowRect(&wide);
    Item(CRuleDlg::IDC_MAX_SUPER_SNOW).GetWindowRect(&snow);
    EXPECT_EQ(wide.right, snow.right) << "1029 widened to where 1030 ends";
    EXPECT_EQ(Text(CRuleDlg::IDC_MAX_SUPER), L"4");
    const auto* maxSuper = dynamic_cast<CNumEdit*>(&Item(CRuleDlg::IDC_MAX_SUPER));
    ASSERT_NE(maxSuper, nullptr) << "a numeric box";
    EXPECT_EQ(maxSuper->GetMinimum(), 0);
    EXPECT_EQ(maxSuper->GetMaximum(), 12);
    EXPECT_EQ(maxSuper->GetDefault(), 2);
    EXPECT_EQ(Text(CRuleDlg::IDC_LM), L"150");
    EXPECT_EQ(Text(CRuleDlg::IDC_NSM), L"600");
    EXPECT_EQ(dlg->SuperPage().List().GetItemCount(), 3);
    EXPECT_EQ(dlg->SuperPage().List().GetItemText(2, 3), L"4");
    EXPECT_EQ(dlg->WidenPage().List().GetItemCount(), 27) << "the city vehicle types 1 to 3";
    EXPECT_EQ(dlg->WidenPage().List().GetItemText(0, 1), L"小型车");
    EXPECT_EQ(dlg->WidenPage().List().GetItemText(9, 1), L"普通车");

    grade->SetCurSel(grade->FindStringExact(-1, L"高速公路"));
    dlg->OnSelchangeGrade();
    LVCOLUMN area{};
    wchar_t buffer[64] = {};
    area.mask = LVCF_TEXT;
    area.pszText = buffer;
    area.cchTextMax = 64;
    ASSERT_TRUE(dlg->SuperPage().List().GetColumn(4, &area));
    EXPECT_STREQ(buffer, L"地区情况");
    EXPECT_TRUE(Item(CRuleDlg::IDC_NSM2).GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Text(CRuleDlg::IDC_NSM2_LABEL), L"路拱＞2%：");
    EXPECT_EQ(Text(CRuleDlg::IDC_NSM_LABEL), L"路拱≤2%：");
    EXPECT_EQ(Text(CRuleDlg::IDC_MAX_SUPER_LABEL), L"最大超高横坡(一般)");
    EXPECT_TRUE(Item(CRuleDlg::IDC_MAX_SUPER_SNOW).GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(Item(CRuleDlg::IDC_MAX_SUPER).GetStyle() & ES_READONLY) << "nothing writes Road_Max_Super";
    EXPECT_TRUE(Item(CRuleDlg::IDC_MAX_SUPER_SNOW).GetStyle() & ES_READONLY);
    EXPECT_EQ(Text(CRuleDlg::IDC_MAX_SUPER), L"") << "only the snowy row";
    EXPECT_EQ(Text(CRuleDlg::IDC_MAX_SUPER_SNOW), L"6");
    EXPECT_EQ(Text(CRuleDlg::IDC_NSM2), L"3350") << "the grade's lowest speed, 80 km/h";
    EXPECT_EQ(dlg->SuperPage().List().GetItemText(0, 4), L"一般地区");
    EXPECT_EQ(dlg->SuperPage().List().GetItemText(7, 4), L"积雪冰冻地区");
    EXPECT_EQ(dlg->WidenPage().List().GetItemText(0, 1), L"一类");
    EXPECT_EQ(dlg->WidenPage().List().GetItemText(9, 1), L"二类");
    // The highways' widening rows hold their smaller radius, the first row
    // its larger (250 m) too.
    EXPECT_EQ(WidenHeaders(dlg->WidenPage().List()),
              (std::vector<std::wstring>{L"加宽类别", L"最大半径(不包括,首行包括)", L"最小半径(包括)"}));

    // A grade without speeds (this copy gives the ramps none) shows
    // nothing of the grade before.
    grade->SetCurSel(grade->FindStringExact(-1, L"城市立交匝道"));
    dlg->OnSelchangeGrade();
    EXPECT_EQ(dlg->SpeedCode(), 0);
    EXPECT_EQ(dlg->SuperPage().List().GetItemCount(), 0);
    EXPECT_EQ(Text(CRuleDlg::IDC_LM), L"");
}

TEST_F(RuleDlgTest, ANewSpeedIsAddedWithItsRadiiAndRows) {
    Open(0, 60);
    Item(CRuleDlg::IDC_SPEED).SetWindowText(L"45");
    NewRow(dlg->SuperPage(), {L"100", L"90", L"5"});
    Apply();
    CStringArray code;
    ASSERT_EQ(db.GetRecordFromDB(L"SELECT Speed_Code FROM Speed WHERE Road_Grade = 0 AND Speed = 45", code),
              1);
    EXPECT_EQ(code[0], L"18") << "the code after the highest";
    EXPECT_EQ(dlg->SpeedCode(), 18);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Min_Rad WHERE Speed_Code = 18 AND LM_Radius = 150 AND "
                    L"NSM_Radius_LessOrEqual2 = 600"),
              1);
    EXPECT_EQ(Count(L"SELECT * FROM City_Max_Super WHERE Speed_Code = 18 AND Max_Super = 4"), 1);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 18 AND Max_Radius = 100"), 1);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 18"), 1) << "only the new range";
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 13"), 3) << "60 km/h keeps its own";
    EXPECT_EQ(Text(CRuleDlg::IDC_SPEED), L"45") << "the speed box keeps the speed";
    EXPECT_EQ(BoxCount(), 0);
}

TEST_F(RuleDlgTest, RefusalsWriteNothingAndSelectTheFailingRow) {
    struct Case {
        const wchar_t* what;
        int superRow, superColumn; // a cell emptied, -1 none
        const wchar_t* nsm;
        const wchar_t* lm;
        int widenColumn; // a widening cell emptied, 0 none
        const wchar_t* message;
        int selectedSuper, selectedWiden, page;
    } cases[] = {
        {L"an empty cell", 1, 2, L"600", L"150", 0, L"超高表中第2行第3列没有输入数据！", 1, -1, 0},
        {L"a first row beside NSM", -1, 0, L"700", L"150", 0,
         L"根据规范要求，建议修改不设超高的最小半径与表格中的最大半径相同！", 0, -1, 0},
        {L"LM not below NM", -1, 0, L"600", L"300", 0, L"输入半径的相对关系有误!!!", -1, -1, 0},
        {L"an empty widening cell", -1, 0, L"600", L"150", 3, L"加宽表中第1行第4列没有输入数据！", -1, 0, 1},
    };
    for (const Case& c : cases) {
        platform::Interaction::Instance().Reset();
        Open(0, 60);
        if (c.superRow >= 0) dlg->SuperPage().List().SetItemText(c.superRow, c.superColumn, L"");
        if (c.widenColumn > 0) dlg->WidenPage().List().SetItemText(0, c.widenColumn, L"");
        Item(CRuleDlg::IDC_NSM).SetWindowText(c.nsm);
        Item(CRuleDlg::IDC_LM).SetWindowText(c.lm);
        Apply();
        EXPECT_TRUE(Shown(c.message)) << c.what;
        EXPECT_EQ(BoxCount(), 1) << c.what;
        EXPECT_TRUE(Writes().empty()) << c.what;
        EXPECT_EQ(dlg->SuperPage().List().GetNextItem(-1, LVNI_SELECTED), c.selectedSuper) << c.what;
        EXPECT_EQ(dlg->WidenPage().List().GetNextItem(-1, LVNI_SELECTED), c.selectedWiden) << c.what;
        EXPECT_EQ(dlg->Sheet().GetActiveIndex(), c.page) << c.what;
    }
}

TEST_F(RuleDlgTest, OnlyChangesAreWrittenAndDeletingASpeedKeepsTheWidening) {
    Open(6, 100);
    Apply();
    for (const std::wstring& w : Writes())
        EXPECT_EQ(w.find(L"Road_Super"), std::wstring::npos) << w;
    for (const std::wstring& w : Writes())
        EXPECT_EQ(w.find(L"City_Widen"), std::wstring::npos) << w;

    statements.clear();
    NewRow(dlg->WidenPage(), {L"小型车", L"90", L"80", L"1"});
    Select(dlg->WidenPage(), 27);
    dlg->WidenPage().OnDeleteRows();
    EXPECT_EQ(dlg->WidenPage().DeletedIds(), std::vector<int>{0});
    Apply();
    for (const std::wstring& w : Writes())
        EXPECT_EQ(w.find(L"City_Widen"), std::wstring::npos) << w;
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 54);

    Script(L"yes");
    dlg->SendMessage(WM_COMMAND, CRuleDlg::IDC_DELETE_SPEED, 0);
    EXPECT_TRUE(Shown(L"真的要删除车速相关信息？"));
    EXPECT_EQ(Count(L"SELECT * FROM City_Max_Super WHERE Speed_Code = 11"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Min_Rad WHERE Speed_Code = 11"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 11"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Speed WHERE Speed_Code = 11"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 54) << "widening rows do not hang on a speed";
    EXPECT_EQ(Count(L"SELECT * FROM Speed"), 23);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 12"), 5) << "80 km/h keeps its ranges";
}

TEST_F(RuleDlgTest, AFailedInsertTakesTheWholeApplyBack) {
    // One range per speed, maximum radius and area in this copy, so that a
    // doubled row fails to insert.
    ASSERT_NE(db.ExecuteSQL(L"CREATE UNIQUE INDEX OneRange ON Road_Super (Speed_Code, Max_Radius, Area_Code)"), 0);
    Open(0, 60);
    Item(CRuleDlg::IDC_SPEED).SetWindowText(L"45");
    NewRow(dlg->SuperPage(), {L"100", L"90", L"5"});
    NewRow(dlg->SuperPage(), {L"100", L"80", L"6"}); // the same range again: refused by the table
    Apply();
    EXPECT_EQ(Count(L"SELECT * FROM Speed"), 24) << "the new speed taken back";
    EXPECT_EQ(Count(L"SELECT * FROM Road_Min_Rad"), 14);
    EXPECT_EQ(Count(L"SELECT * FROM City_Max_Super"), 7);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super"), 103);
    EXPECT_TRUE(Shown(L"规范数据库写入Road_Super表失败,未作任何修改"));
    const auto lines = platform::Interaction::Instance().Transcript();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::wstring& l) {
                                return l.rfind(L"[msgbox 0x", 0) == 0 &&
                                       l.find(L"规范数据库写入") != std::wstring::npos;
                            }),
              1);
    EXPECT_EQ(dlg->SpeedCode(), 13);
}

TEST_F(RuleDlgTest, ARowAtFullPrecisionIsUpdatedAndDeleted) {
    const double sum = 0.1 + 0.2;
    ASSERT_TRUE(CgJkRule::InsertSuperRow(db, 13, 150, sum, 4, 0));
    Open(0, 60);
    CCgPage& page = dlg->SuperPage();
    ASSERT_EQ(page.List().GetItemCount(), 4);
    EndEdit(page, 3, 3, L"5");
    Apply();
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 13 AND Super_Grade = 5"), 1);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 13 AND Super_Grade = 4"), 1)
        << "the shipped range of 4 % alone";
    ASSERT_EQ(page.List().GetItemCount(), 4);
    Select(page, 3);
    page.OnDeleteRows();
    Apply();
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 13"), 3);
    EXPECT_EQ(BoxCount(), 0);
}

} // namespace
