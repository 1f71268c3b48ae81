// arx_tsfb by the UI driver: the checks of a new stretch (range, the sum in
// the table's tenths, the order of its ends, overlaps), the sorted table,
// deleting rows, the label digits and the list handed back.
#include "cutfill/soilsplit/tsfbdlg.h"

#include "earthworktest.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <string>
#include <vector>

namespace {

using D = cutfill::CBl_tsfbDlg;
namespace step = suitetest::step;

// Looks for a part of a line, so the first line of a two-line message is enough. It sees the
// transcript as it stands, so it has to be asked after the run it is about and before the next
// one.
bool Shown(const std::wstring& text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// The steps that add a stretch with its six shares.
std::wstring Add(const wchar_t* start, const wchar_t* end, std::vector<const wchar_t*> shares) {
    // Sets all six share boxes, with "0" for those not given, because the dialog keeps its values
    // after an add and a second stretch would otherwise inherit the first one's shares.
    std::wstring steps = step::Set(D::IDC_START, start) + L"\n" + step::Set(D::IDC_END, end);
    for (size_t i = 0; i < 6; ++i)
        steps +=
            L"\n" + step::Set(static_cast<int>(D::IDC_CLASS_1 + i), i < shares.size() ? shares[i] : L"0");
    return steps + L"\n" + step::Click(D::IDC_ADD);
}

// In tenths these are 390 + 2 + 186 + 17 + 271 + 134 = 1000, so the sum check passes exactly.
const std::vector<const wchar_t*> kExample = {L"39.0", L"0.2", L"18.6", L"1.7", L"27.1", L"13.4"};
const std::vector<const wchar_t*> kWhole = {L"100"};

constexpr const wchar_t* kSumMessage = L"数据输入有误，总和不等于100!";
constexpr const wchar_t* kRangeMessage = L"数据输入有误，应该是大于等于零且小于等于100!";

class TsfbTest : public earthworktest::EarthworkTest {
protected:
    // The reset comes first so that messages of an earlier run can't satisfy or spoil a check on
    // this one. The two arguments in the call have no effect on the result, as TsfbFn reads none.
    std::wstring Run(const std::wstring& steps) {
        platform::Interaction::Instance().Reset();
        Script(steps);
        return Eval(L"(arx_tsfb 1 \"x\")");
    }
};

TEST_F(TsfbTest, ANewStretchIsCheckedBeforeItJoinsTheSortedTable) {
    // The leading blanks belong to the result: the stakes are formatted to a width of six and the
    // shares to four, and OK copies the table's texts unchanged.
    const std::wstring exampleRow =
        L"(\"  0.00\" \"100.00\" \"39.0\" \" 0.2\" \"18.6\" \" 1.7\" \"27.1\" \"13.4\")";
    // In the scripts "OK" answers a message box and "ok" closes the dialog, so rows that expect a
    // message have both. The sum cases miss by one tenth: 500 + 499 and 333 + 333 + 333 both give
    // 999. 100.1 fails the range check before a sum is compared.
    const struct {
        const char* label;
        std::wstring steps;
        const wchar_t* message; // shown, or null
        std::wstring result;
    } rows[] = {
        {"the example shares", Add(L"0", L"100", kExample) + L"\nok", nullptr,
         L"(\"0\" \"\" " + exampleRow + L")"},
        {"50 and 49.9", Add(L"0", L"100", {L"50", L"49.9"}) + L"\nOK\nok", kSumMessage, L"(\"0\" \"\")"},
        {"33.33, 33.33 and 33.34", Add(L"0", L"100", {L"33.33", L"33.33", L"33.34"}) + L"\nOK\nok",
         kSumMessage, L"(\"0\" \"\")"},
        {"100.1", Add(L"0", L"100", {L"100.1"}) + L"\nOK\nok", kRangeMessage, L"(\"0\" \"\")"},
        {"an end below the start", Add(L"200", L"100", kWhole) + L"\nOK\nok", L"起点桩号应该小于终点桩号!",
         L"(\"0\" \"\")"},
        {"a stretch starting where row 1 ends",
         Add(L"0", L"100", kWhole) + L"\n" + Add(L"100", L"200", kWhole) + L"\nOK\nok",
         L"第1行与添加的桩号段重叠!",
         L"(\"0\" \"\" (\"  0.00\" \"100.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\"))"},
        {"a stretch ending where row 1 starts, sorted first",
         Add(L"0", L"100", kWhole) + L"\n" + Add(L"-100", L"0", kWhole) + L"\nok", nullptr,
         L"(\"0\" \"\" (\"-100.00\" \"  0.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\") "
         L"(\"  0.00\" \"100.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\"))"},
        {"300 … 400, then 100 … 200",
         Add(L"300", L"400", kWhole) + L"\n" + Add(L"100", L"200", kWhole) + L"\nok", nullptr,
         L"(\"0\" \"\" (\"100.00\" \"200.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\") "
         L"(\"300.00\" \"400.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\"))"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Run(row.steps), row.result) << row.label;
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message)) << row.label;
        } else {
            // No message box of any kind may appear here, hence the search for the general mark
            // rather than one text.
            EXPECT_FALSE(Shown(L"[msgbox")) << row.label;
        }
    }
}

// The second delete click follows without a new choice, so it works only if DeleteRow has marked
// the new last row itself. Indexes 2 and 1 go, and 0 to 10 remains.
TEST_F(TsfbTest, DeletingTheLastRowSelectsTheNewLastAndNoMarkIsTold) {
    // Stretches apart: one starting where another ends overlaps it.
    const std::wstring three =
        Add(L"0", L"10", kWhole) + L"\n" + Add(L"20", L"30", kWhole) + L"\n" + Add(L"40", L"50", kWhole);
    // The last deleted, then the one selected after it.
    EXPECT_EQ(Run(three + L"\n" + step::Choose(D::IDC_TABLE, 2) + L"\n" + step::Click(D::IDC_DELETE) + L"\n" +
                  step::Click(D::IDC_DELETE) + L"\nok"),
              L"(\"0\" \"\" (\"  0.00\" \" 10.00\" \"100.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\" \" 0.0\"))");
    EXPECT_FALSE(Shown(L"对不起！您还没有进行选择"));
    // A fresh dialog has an empty table, so DeleteRow refuses whatever the mark holds.
    EXPECT_EQ(Run(step::Click(D::IDC_DELETE) + L"\nOK\nok"), L"(\"0\" \"\")");
    EXPECT_TRUE(Shown(L"对不起！您还没有进行选择"));
}

// The 7 is refused while the dialog stays open, which lets the same script go on with 2. Cancel
// discards a row that was already added, and OK on an empty table still returns the digits and the
// road.
TEST_F(TsfbTest, OkHandsBackTheDigitsTheRoadAndTheRowsAndCancelGivesNil) {
    EXPECT_EQ(
        Run(step::Set(D::IDC_DIGITS, L"7") + L"\nok\nOK\n" + step::Set(D::IDC_DIGITS, L"2") + L"\n" +
            step::Set(D::IDC_ROAD, L"二环路") + L"\n" + Add(L"100", L"200", kExample) + L"\nok"),
        L"(\"2\" \"二环路\" (\"100.00\" \"200.00\" \"39.0\" \" 0.2\" \"18.6\" \" 1.7\" \"27.1\" \"13.4\"))");
    EXPECT_TRUE(Shown(L"标注位数应该大于等于0 且小于5"));
    EXPECT_EQ(Run(Add(L"0", L"100", kExample) + L"\ncancel"), L"nil");
    EXPECT_EQ(Run(L"ok"), L"(\"0\" \"\")");
}

} // namespace
