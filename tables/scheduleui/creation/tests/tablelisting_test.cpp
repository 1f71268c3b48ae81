// "TableGetData": one block a picked road table, in the order picked; a line
// that is no table asked again without a message; a table entity without
// its page named as not to be opened.
#include "scheduleuitest.h"

#include "scheduleui/creation/zzzbbdrawdlg.h"
#include "testkit/dialogsteps.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;

// Checks what "TableGetData" prints for tables that the creating commands have just drawn. Each
// test draws through scripted dialog answers, collects the CTableEntity objects from the drawing,
// scripts picks on them and searches the printed text. The fixture lays out the roads and the
// widening file first, because the table commands read them. Answers must be scripted before the
// Eval that consumes them.
class TableListingTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.jk", L"VORL40&K1\r\nJD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n");
        m_expectDry = true; // Esc at the last pick ends the listing
    }
    static size_t Count(const std::wstring& text, const std::wstring& part) {
        // The search resumes one character after each hit, so overlapping matches count too: "aa"
        // is found twice in "aaa".
        size_t count = 0;
        for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
    std::wstring PickCorner(AcDbObjectId table) { return Pick(table, CellPointOf(table, 1, 0, false)); }
};

TEST_F(TableListingTest, EachPickedTableGivesOneBlockAndAPlainLineIsAskedAgain) {
    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateWidenTable\")");
    Script(L"ok\n500000,2999000\n");
    Eval(L"(command \"CreateWidenTable\")");
    const auto tables = suitetest::EntitiesOf<CTableEntity>(Db());
    ASSERT_EQ(tables.size(), 2u);
    const AcDbObjectId plain = DrawPlainLine(5000.0);
    // The result is dropped on purpose: the counts below must cover the listing's output, not that
    // of the two drawing commands.
    Printed();
    // The plain line comes first, so both tables can be listed only if the command keeps asking
    // after a wrong pick.
    Script(Pick(plain, AcGePoint3d(kX + 50, kY + 5000, 0)) + L"\n" + PickCorner(tables[0]) + L"\n" +
           PickCorner(tables[1]) + L"\n");
    Eval(L"(command \"TableGetData\")");
    const std::wstring printed = Printed();
    // The leading line break ties the match to a line start. Without it, a rule one dash longer
    // than this text would count twice, as Count moves on by one character.
    EXPECT_EQ(Count(printed, L"\n-------------------------------------------------------"), 2u);
    EXPECT_EQ(Count(printed, L"\n表格类型：   路面加宽表"), 2u);
    EXPECT_EQ(Count(printed, L"\n工程名称：    Prj"), 2u);
    EXPECT_EQ(Count(printed, L"\n所属桩号：    K1"), 2u);
    EXPECT_EQ(Count(printed, L"\n关联文件：    T:\\Prj\\K1.jk"), 2u);
    EXPECT_EQ(Count(printed, L"\n页索引号：    0 总 1"), 2u);
    EXPECT_EQ(Count(printed, L"请重新选择"), 0u);
    EXPECT_NE(printed.find(L"\n插入基点：    500000.000,3000000.000,0.000"), std::wstring::npos);
}

TEST_F(TableListingTest, TheStakeRangeIsTheTablesRowsFirstToLast) {
    // A road of 428.005 m: the stake coordinate table's rows run over the
    // whole road, the vertical curve table's over its grade points.
    DrawRoad(L"K1", L"主路", 0.0, 428.005);
    // The last grade point lies at the road's own end, 428.005, so both kinds of table must print
    // the same range.
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100 0\r\n200 104 3000\r\n428.005 101 0\r\n");
    const struct {
        const char* what;
        const wchar_t* command;
        std::wstring steps;
        const wchar_t* kind;
    } cases[] = {
        {"the stake coordinate table", L"CreateStkCoordTable",
         step::Lines({step::Click(scheduleui::CZzzbbDrawDlg::IDC_DRAW), L"500000,3001000"}), L"逐桩坐标表"},
        {"the vertical curve table", L"CreateVCurveTable", L"ok\n500000,3002000", L"竖曲线表"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = suitetest::EntitiesOf<CTableEntity>(Db());
        Script(c.steps + L"\n");
        Eval((L"(command \"" + std::wstring(c.command) + L"\")").c_str());
        const auto tables = suitetest::EntitiesOf<CTableEntity>(Db());
        // Guards the pick below: had the command drawn nothing, tables.back() would be the
        // previous case's table, or be called on an empty list in the first case.
        ASSERT_GT(tables.size(), before.size());
        Printed();
        Script(PickCorner(tables.back()) + L"\n");
        Eval(L"(command \"TableGetData\")");
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(std::wstring(L"\n表格类型：   ") + c.kind), std::wstring::npos) << printed;
        EXPECT_NE(printed.find(L"\n桩号范围：    0.000 - 428.005"), std::wstring::npos) << printed;
    }
}

TEST_F(TableListingTest, ATableEntityWithoutItsPageCannotBeOpened) {
    Eval(L"(command \"TableTest\")");
    const auto tables = suitetest::EntitiesOf<CTableEntity>(Db());
    ASSERT_EQ(tables.size(), 1u);
    Printed();
    Script(PickCorner(tables[0]) + L"\n");
    Eval(L"(command \"TableGetData\")");
    const std::wstring printed = Printed();
    // The text stops at "es=", so the test does not depend on which error code follows.
    EXPECT_NE(printed.find(L"选择实体无法打开 es="), std::wstring::npos);
    EXPECT_EQ(printed.find(L"表格类型"), std::wstring::npos);
}

} // namespace
} // namespace scheduleuitest
